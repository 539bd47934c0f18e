// Shows the two editor windows in a real window system, bound the way the application binds
// them, over an application folder that holds a drawn skin: the library editor opens on a few
// lists; its "Change Theme" shows the theme editor, whose previews show a library screen made
// of the skin's backgrounds. Prints where the "Change Theme", the left "Import Files", "Down"
// and "Save" buttons and the main list's first row are, and "closed Edit" when the library
// editor closes.
//
// usage: quillzen_editors_demo APP-FOLDER [FONT-POINTS]
#include "appearance/FormTheme.h"
#include "library/BookList.h"
#include "library/FormFolder.h"
#include "platform/AppFolder.h"
#include "widgets/ShadedBox2Widget.h"
#include "widgets/TiledBoxWidget.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void WriteSampleLists() {
    const auto write = [](const QString& listFile, const QStringList& lines) {
        if (const std::optional<QString> path = ListFilePath(listFile))
            (void)WriteBookList(*path, lines);
    };
    write(kMainListFile,
          {QStringLiteral("favorites"), QStringLiteral("/home/reader/comics/Harbour Lights 01.cbr"),
           QStringLiteral("Westerns"), QStringLiteral("/home/reader/comics/Night Train.cbr"),
           QStringLiteral("Science Fiction"),
           QStringLiteral("/home/reader/comics/The Long Winter 03.rar")});
    write(ListFileOfName(QStringLiteral("Westerns")),
          {QStringLiteral("main"), QStringLiteral("/home/reader/comics/Dust Road 01.cbr"),
           QStringLiteral("/home/reader/comics/Dust Road 02.cbr")});
    write(ListFileOfName(QStringLiteral("Science Fiction")),
          {QStringLiteral("main"), QStringLiteral("/home/reader/comics/Orbit 7.cbr")});
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s APP-FOLDER [FONT-POINTS]\n", argv[0]);
        return 2;
    }
    SetAppFolder(QString::fromLocal8Bit(argv[1]));
    if (argc > 2) {
        QFont font = QApplication::font();
        font.setPointSize(QString::fromLocal8Bit(argv[2]).toInt());
        QApplication::setFont(font);
    }
    WriteSampleLists();

    // Stand-ins for the application's shared gradient and the library screen's boxes.
    TShadedbox2Widget shade;
    shade.SetHorizontal(false);
    shade.SetEdgeRadius(1);
    shade.SetLeftColor(0x774F2D);
    shade.SetRightColor(0);
    shade.Resize(200, 200);
    TTiledBoxWidget background;
    background.Resize(950, 725);
    background.SetTileFile(AppPath(QStringLiteral("Data/02.png")));
    TTiledBoxWidget shelves;
    shelves.Resize(748, 600);
    shelves.SetTileFile(AppPath(QStringLiteral("Data/JR1.png")));
    TTiledBoxWidget links;
    links.Resize(158, 600);
    links.SetTileFile(AppPath(QStringLiteral("Data/JR1.png")));

    double menuSpeed = 1, comicBookMenuSpeed = 1, bookIconSpeed = 5, linkIconSpeed = 5;
    bool rightToLeft = false;
    TFormFolder folder({menuSpeed, comicBookMenuSpeed, bookIconSpeed, linkIconSpeed, rightToLeft});
    folder.onClose = [](TFormFolder*) {
        std::puts("closed Edit");
        std::fflush(stdout);
    };

    ThemeBinding binding;
    binding.topColor = [&] { return shade.LeftColor(); };
    binding.bottomColor = [&] { return shade.RightColor(); };
    binding.setTopColor = [&](TColor c) { shade.SetLeftColor(c); };
    binding.setBottomColor = [&](TColor c) { shade.SetRightColor(c); };
    auto setter = [](TTiledBoxWidget& box) {
        return [&box](const QString& file, bool stretched) {
            box.SetTileFile(file);
            box.SetStretched(stretched);
        };
    };
    binding.setBackground = setter(background);
    binding.setShelvesBackground = setter(shelves);
    binding.setLinksBackground = setter(links);
    binding.libraryPicture = [&] {
        Bitmap screen(950, 725);
        screen.Draw(background, 0, 0);
        screen.Draw(shelves, 178, 50);
        screen.Draw(links, 10, 50);
        return screen;
    };
    binding.shadePicture = [&] { return Bitmap(shade); };
    TFormTheme theme(binding);
    folder.onChangeTheme = [&](TFormFolder*) { theme.ShowEditor(); };

    folder.ShowEditor();
    // Where to click, once the window has its place.
    QTimer::singleShot(700, &folder, [&] {
        for (const auto& [name, button] : {std::pair{"theme-button", folder.SpeedButtonTheme},
                                           std::pair{"import-button", folder.SpeedButtonMainImport},
                                           std::pair{"down-button", folder.SpeedButtonToDown},
                                           std::pair{"save-button", folder.SpeedButtonSave}}) {
            const QPoint centre = button->mapToGlobal(button->rect().center());
            std::printf("%s %d %d\n", name, centre.x(), centre.y());
        }
        QListView* main = folder.ListBoxMain;
        const QRect first = main->visualRect(main->model()->index(0, 0));
        const QPoint row = main->viewport()->mapToGlobal(first.center());
        std::printf("main-first-row %d %d\n", row.x(), row.y());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
