// Settings and theme files: any bytes read without a fault, the values stay within their
// ranges, and once written back they read back exactly as they were.
#include "FuzzSupport.h"
#include "app/AppSettings.h"
#include "app/SettingsFiles.h"

#include <QFile>
#include <cmath>
#include <optional>

namespace {

struct Snapshot {
    double menu, comicMenu, bookIcon, linkIcon;
    QString linkServer;
    ThemeValues theme;
    std::optional<WindowPlacement> window;

    bool operator==(const Snapshot& o) const {
        const ThemeValues& a = theme;
        const ThemeValues& b = o.theme;
        return menu == o.menu && comicMenu == o.comicMenu && bookIcon == o.bookIcon &&
               linkIcon == o.linkIcon && linkServer == o.linkServer && a.shadeLeft == b.shadeLeft &&
               a.shadeRight == b.shadeRight && a.background == b.background &&
               a.library == b.library && a.url == b.url &&
               a.backgroundStretched == b.backgroundStretched &&
               a.libraryStretched == b.libraryStretched && a.urlStretched == b.urlStretched &&
               window == o.window;
    }
};

Snapshot Read() {
    // A file that cannot be read leaves the defaults: the values are what the harness compares.
    IgnoreFailure(ReadSettings(), "damaged files are what the harness feeds");
    IgnoreFailure(ReadTheme(), "damaged files are what the harness feeds");
    return {MenuSpeed,  ComicBookMenuSpeed, BookIconSpeed,      LinkIconSpeed,
            LinkServer, ThemeVariables(),   MainWindowPlacement};
}

void Write() {
    WriteSettings();
    WriteTheme(ThemeVariables());
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-13 * std::max(1.0, std::fabs(a));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    ResetAppSettings();
    // The same bytes as both files: the keys of either can turn up anywhere.
    WriteFuzzFile(QStringLiteral("Data/Settings.ini"), data, size);
    WriteFuzzFile(QStringLiteral("Data/Theme.ini"), data, size);

    const Snapshot first = Read();
    FUZZ_CHECK(first.menu >= 0 && first.menu <= 5, QString::number(first.menu));
    FUZZ_CHECK(first.comicMenu >= 0 && first.comicMenu <= 5, QString::number(first.comicMenu));
    FUZZ_CHECK(first.bookIcon >= 0 && first.bookIcon <= 10, QString::number(first.bookIcon));
    FUZZ_CHECK(first.theme.shadeLeft <= 0xFFFFFF && first.theme.shadeRight <= 0xFFFFFF, {});

    Write();
    const Snapshot second = Read();
    // Speeds are written with 15 significant digits; everything else exactly.
    FUZZ_CHECK(Near(first.menu, second.menu) && Near(first.comicMenu, second.comicMenu) &&
                   Near(first.bookIcon, second.bookIcon),
               {});
    Snapshot expected = first;
    expected.menu = second.menu;
    expected.comicMenu = second.comicMenu;
    expected.bookIcon = second.bookIcon;
    expected.linkIcon = second.linkIcon;
    FUZZ_CHECK(second == expected, second.linkServer + u'|' + second.theme.background);

    Write();
    FUZZ_CHECK(Read() == second, QStringLiteral("a second write changed the values"));
    QFile::remove(SettingsFilePath());
    QFile::remove(ThemeFilePath());
    return 0;
}
