// Settings and theme files: any bytes read without a fault, the values stay within their
// ranges, and once written back they read back exactly as they were.
#include "FuzzSupport.h"
#include "app/SettingsFiles.h"

#include <QFile>
#include <cmath>
#include <optional>

namespace {

// Both files into one value, as the root group reads them at start.
Settings Read() {
    Settings settings;
    IgnoreFailure(ReadSettings(settings), "damaged files are what the harness feeds");
    IgnoreFailure(ReadTheme(settings.theme), "damaged files are what the harness feeds");
    return settings;
}

void Write(const Settings& settings) {
    IgnoreFailure(WriteSettings(settings), "a file the harness damaged may refuse the write");
    IgnoreFailure(WriteTheme(settings.theme), "a file the harness damaged may refuse the write");
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-13 * std::max(1.0, std::fabs(a));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    // The same bytes as both files: the keys of either can turn up anywhere.
    WriteFuzzFile(QStringLiteral("Data/Settings.ini"), data, size);
    WriteFuzzFile(QStringLiteral("Data/Theme.ini"), data, size);

    const Settings first = Read();
    FUZZ_CHECK(first.menuSpeed >= 0 && first.menuSpeed <= 5, QString::number(first.menuSpeed));
    FUZZ_CHECK(first.comicBookMenuSpeed >= 0 && first.comicBookMenuSpeed <= 5,
               QString::number(first.comicBookMenuSpeed));
    FUZZ_CHECK(first.bookIconSpeed >= 0 && first.bookIconSpeed <= 10,
               QString::number(first.bookIconSpeed));
    FUZZ_CHECK(first.theme.shadeLeft <= 0xFFFFFF && first.theme.shadeRight <= 0xFFFFFF, {});

    Write(first);
    const Settings second = Read();
    // Speeds are written with 15 significant digits; everything else exactly.
    FUZZ_CHECK(Near(first.menuSpeed, second.menuSpeed) &&
                   Near(first.comicBookMenuSpeed, second.comicBookMenuSpeed) &&
                   Near(first.bookIconSpeed, second.bookIconSpeed),
               {});
    Settings expected = first;
    expected.menuSpeed = second.menuSpeed;
    expected.comicBookMenuSpeed = second.comicBookMenuSpeed;
    expected.bookIconSpeed = second.bookIconSpeed;
    expected.linkIconSpeed = second.linkIconSpeed;
    FUZZ_CHECK(second == expected, second.linkServer + u'|' + second.theme.background);

    Write(second);
    FUZZ_CHECK(Read() == second, QStringLiteral("a second write changed the values"));
    QFile::remove(SettingsFilePath());
    QFile::remove(ThemeFilePath());
    return 0;
}
