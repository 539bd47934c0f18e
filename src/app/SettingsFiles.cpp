#include "app/SettingsFiles.h"

#include "platform/AppFolder.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// The packaged SimpleIni keeps its template bodies behind SI_IMPLEMENTATION and lacks the
// wide-character converter's header; the narrow, case-ignoring parser is all we use.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

constexpr const char* kSection = "settings";

// No value the files hold comes near this; a longer one is damage, and parsing a megabyte of
// digits as a number would hold up the start for seconds.
constexpr std::size_t kMaxValueLength = 4096;

// The files hold a dozen short keys, under a kilobyte. One past a megabyte is damage: parsing
// it would take hundreds of megabytes and seconds before the window shows.
constexpr qint64 kMaxIniFileBytes = 1 << 20;

// One INI file: loaded whole, changed in memory, saved in one step.
class IniFile {
public:
    explicit IniFile(const QString& path) : path_(path) {
        ini_.SetUnicode(true); // skips a UTF-8 byte-order mark
        ini_.SetSpaces(false); // key=value, as the files have always been written
        loaded_ = Load();
    }

    // False when the file exists but could not be read: saving would lose what it holds.
    bool Readable() const { return loaded_.has_value(); }
    // Why it could not be read, the file named.
    const Result<void>& Loaded() const { return loaded_; }

    std::optional<QString> Value(const char* key) const {
        const char* value = ini_.GetValue(kSection, key, nullptr);
        if (!value || std::strlen(value) > kMaxValueLength) return std::nullopt;
        // A value may begin with U+FEFF: kept as a character, not dropped as a byte-order
        // mark, so that what was written reads back the same.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(value));
    }

    void SetValue(const char* key, const QString& value) {
        ini_.SetValue(kSection, key, value.toUtf8().constData());
    }

    // Replaces the file; a failure names it. One that could not be read is never written over.
    Result<void> Save() const {
        if (!loaded_)
            return Failure{FailureKind::Refused,
                           path_ + QStringLiteral(": not written, since it could not be read")};
        std::string text;
        if (ini_.Save(text) < 0)
            return Failure{path_ + QStringLiteral(": the settings could not be put into text")};
        const Result<void> written =
            WriteFileAtomically(path_, QByteArrayView(text.data(), std::ssize(text)));
        if (written) return {};
        return Failure{written.error().kind, path_ + QStringLiteral(": ") + written.error().reason};
    }

private:
    Result<void> Load() {
        const Result<QByteArray> read = ReadBoundedFile(path_, kMaxIniFileBytes);
        if (!read) {
            if (read.error().kind == FailureKind::NotFound) return {};
            // Too large, no regular file (a link to a device) or refused by the system: not
            // ours to replace, so it is neither read nor written over. The reason names it.
            return read.error();
        }
        QByteArray bytes = *read;
        // The parser stops at a NUL byte; a damaged file may hold one, and the values after
        // it must survive the next write.
        bytes.removeIf([](char c) { return c == '\0'; });
        if (ini_.LoadData(bytes.constData(), static_cast<size_t>(bytes.size())) < 0)
            return Failure{path_ + QStringLiteral(": not a settings file")};
        return {};
    }

    QString path_;
    CSimpleIniA ini_;
    Result<void> loaded_;
};

double NumberOr(const IniFile& ini, const char* key, double fallback) {
    const std::optional<QString> text = ini.Value(key);
    return text ? ParseIniNumber(*text).value_or(fallback) : fallback;
}

// A speed as the library editor offers it: a file that says 60000 would otherwise turn one
// page in minutes with the window frozen. A fraction inside the range stays as it is.
double SpeedOr(const IniFile& ini, const char* key, double fallback, double most) {
    return std::clamp(NumberOr(ini, key, fallback), 0.0, most);
}

std::optional<int> IntegerOf(const IniFile& ini, const char* key) {
    const std::optional<QString> text = ini.Value(key);
    if (!text) return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Only 0x00BBGGRR values are colours; anything else in the file is taken as unreadable.
TColor ColorOr(const IniFile& ini, const char* key, TColor fallback) {
    const std::optional<int> value = IntegerOf(ini, key);
    if (!value || *value < 0 || *value > 0xFFFFFF) return fallback;
    return static_cast<TColor>(*value);
}

bool BoolOr(const IniFile& ini, const char* key, bool fallback) {
    const std::optional<int> value = IntegerOf(ini, key);
    return value ? *value != 0 : fallback;
}

// The zoom as the reader's knob offers it.
int ZoomOr(const IniFile& ini, const char* key, int fallback) {
    const std::optional<int> value = IntegerOf(ini, key);
    return value ? std::clamp(*value, 0, 100) : fallback;
}

QString TextOr(const IniFile& ini, const char* key, const QString& fallback) {
    return ini.Value(key).value_or(fallback);
}

// X11 keeps window coordinates and sizes in 16 bits; anything past that is damage.
constexpr int kMaxWindowCoordinate = 32767;

struct ShowName {
    WindowShow show;
    const char* name;
};
constexpr ShowName kShowNames[] = {{WindowShow::Normal, "normal"},
                                   {WindowShow::Maximized, "maximized"},
                                   {WindowShow::FullScreen, "fullscreen"}};

// The windowed rectangle, or an empty one when any of its four numbers is missing or out of
// what a window can be.
QRect WindowBoundsOf(const IniFile& ini) {
    const std::optional<int> left = IntegerOf(ini, "windowleft");
    const std::optional<int> top = IntegerOf(ini, "windowtop");
    const std::optional<int> width = IntegerOf(ini, "windowwidth");
    const std::optional<int> height = IntegerOf(ini, "windowheight");
    if (!left || !top || !width || !height) return {};
    const auto coordinate = [](int v) { return std::abs(v) <= kMaxWindowCoordinate; };
    const auto side = [](int v) { return v > 0 && v <= kMaxWindowCoordinate; };
    if (!coordinate(*left) || !coordinate(*top) || !side(*width) || !side(*height)) return {};
    return QRect(*left, *top, *width, *height);
}

// Nothing when the file says nothing of the window (a first run, a file of an older build).
std::optional<WindowPlacement> WindowPlacementOf(const IniFile& ini) {
    const std::optional<QString> state = ini.Value("windowstate");
    const QRect bounds = WindowBoundsOf(ini);
    if (!state && bounds.isEmpty()) return std::nullopt;
    WindowPlacement placement;
    placement.bounds = bounds;
    for (const ShowName& known : kShowNames)
        if (state && state->trimmed().compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            placement.show = known.show;
    return placement;
}

void SetWindowPlacement(IniFile& ini, const WindowPlacement& placement) {
    for (const ShowName& known : kShowNames)
        if (known.show == placement.show) ini.SetValue("windowstate", QLatin1String(known.name));
    if (placement.bounds.isEmpty()) return;
    ini.SetValue("windowleft", QString::number(placement.bounds.x()));
    ini.SetValue("windowtop", QString::number(placement.bounds.y()));
    ini.SetValue("windowwidth", QString::number(placement.bounds.width()));
    ini.SetValue("windowheight", QString::number(placement.bounds.height()));
}

QString BoolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString SettingsFilePath() {
    return AppPath(QStringLiteral("Data/Settings.ini"));
}

QString ThemeFilePath() {
    return AppPath(QStringLiteral("Data/Theme.ini"));
}

Result<void> ReadSettings(Settings& settings) {
    const IniFile ini(SettingsFilePath());
    settings.menuSpeed = SpeedOr(ini, "menuspeed", kDefaultMenuSpeed, 5);
    settings.comicBookMenuSpeed = SpeedOr(ini, "comicbookmenuspeed", kDefaultComicBookMenuSpeed, 5);
    settings.bookIconSpeed = SpeedOr(ini, "bookIconspeed", kDefaultBookIconSpeed, 10);
    settings.linkIconSpeed = settings.bookIconSpeed;
    settings.linkServer = TextOr(ini, "linkserver", QString()).trimmed();
    settings.readerZoom = ZoomOr(ini, "readerzoom", kDefaultReaderZoom);
    settings.readerDoublePage = BoolOr(ini, "readerdoublepage", true);
    settings.readRightToLeft = BoolOr(ini, "righttoleft", false);
    settings.mainWindowPlacement = WindowPlacementOf(ini);
    return ini.Loaded();
}

Result<void> WriteSettings(const Settings& settings) {
    IniFile ini(SettingsFilePath());
    ini.SetValue("menuspeed", FormatIniNumber(settings.menuSpeed));
    ini.SetValue("bookIconspeed", FormatIniNumber(settings.bookIconSpeed));
    ini.SetValue("comicbookmenuspeed", FormatIniNumber(settings.comicBookMenuSpeed));
    ini.SetValue("linkserver", settings.linkServer);
    ini.SetValue("readerzoom", QString::number(std::clamp(settings.readerZoom, 0, 100)));
    ini.SetValue("readerdoublepage", BoolText(settings.readerDoublePage));
    ini.SetValue("righttoleft", BoolText(settings.readRightToLeft));
    if (settings.mainWindowPlacement) SetWindowPlacement(ini, *settings.mainWindowPlacement);
    return ini.Save();
}

Result<void> ReadTheme(ThemeValues& theme) {
    const IniFile ini(ThemeFilePath());
    theme.shadeLeft = ColorOr(ini, "shadeleft", kDefaultThemeShadeLeft);
    theme.shadeRight = ColorOr(ini, "shaderight", kDefaultThemeShadeRight);
    theme.background = TextOr(ini, "Background", DefaultThemeBackground());
    theme.library = TextOr(ini, "Library", DefaultThemeLibrary());
    theme.url = TextOr(ini, "URL", DefaultThemeURL());
    theme.backgroundStretched = BoolOr(ini, "BackgroundStretched", false);
    theme.libraryStretched = BoolOr(ini, "LibraryStretched", false);
    theme.urlStretched = BoolOr(ini, "URLStretched", false);
    return ini.Loaded();
}

Result<void> WriteTheme(const ThemeValues& theme) {
    IniFile ini(ThemeFilePath());
    ini.SetValue("shadeleft", QString::number(theme.shadeLeft));
    ini.SetValue("shaderight", QString::number(theme.shadeRight));
    ini.SetValue("Background", theme.background);
    ini.SetValue("Library", theme.library);
    ini.SetValue("URL", theme.url);
    ini.SetValue("BackgroundStretched", BoolText(theme.backgroundStretched));
    ini.SetValue("LibraryStretched", BoolText(theme.libraryStretched));
    ini.SetValue("URLStretched", BoolText(theme.urlStretched));
    return ini.Save();
}

QString FormatIniNumber(double value, const QLocale& locale) {
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers.toString(value, 'g', 15);
}

std::optional<double> ParseIniNumber(const QString& text, const QLocale& locale) {
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = numbers.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}
