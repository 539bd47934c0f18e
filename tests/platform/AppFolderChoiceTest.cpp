#include "platform/AppFolderChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installed reader: <prefix>/bin without Data, <prefix>/share/quillzen with the skin,
// read-only as a system install is; and the data homes of two users.
struct InstalledCopy {
    QTemporaryDir root;
    QString Bin() const { return root.path() + "/prefix/bin"; }
    QString Share() const { return root.path() + "/prefix/share/quillzen"; }
    QString Home(const char* user) const { return root.path() + "/" + user + "/share"; }

    InstalledCopy() {
        QDir().mkpath(Bin());
        WriteFile(Share() + "/Data/bar1.bmp", "installed picture");
        WriteFile(Share() + "/Data/Settings.ini", "[settings]\nmenuspeed=5\n");
        WriteFile(Share() + "/Library/main.bks", "favorites\r\n");
        WriteFile(Share() + "/Help/help.htm", "<html>help</html>");
        for (const char* file :
             {"/Data/bar1.bmp", "/Data/Settings.ini", "/Library/main.bks", "/Help/help.htm"})
            QFile::setPermissions(Share() + file, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    ~InstalledCopy() {
        // Let the temporary folder remove what was made read-only.
        for (const char* file :
             {"/Data/bar1.bmp", "/Data/Settings.ini", "/Library/main.bks", "/Help/help.htm"})
            QFile::setPermissions(Share() + file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    AppFolderPlaces For(const char* user) const {
        return AppFolderPlaces{{}, Bin(), Home(user), Share()};
    }
};

} // namespace

TEST(AppFolderChoice, AnInstalledCopyGivesEachUserAFilledFolderOfTheirOwn) {
    InstalledCopy copy;
    const QString ann = ChooseAppFolder(copy.For("ann"));
    EXPECT_EQ(ann, copy.Home("ann") + "/quillzen");
    EXPECT_EQ(ReadFile(ann + "/Data/bar1.bmp"), "installed picture");
    EXPECT_EQ(ReadFile(ann + "/Library/main.bks"), "favorites\r\n");
    EXPECT_EQ(ReadFile(ann + "/Help/help.htm"), "<html>help</html>");
    EXPECT_EQ(QFileInfo(ann).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    // Copies of read-only installed files are the user's to change.
    EXPECT_TRUE(QFileInfo(ann + "/Data/Settings.ini").permissions() & QFileDevice::WriteOwner);

    const QString bob = ChooseAppFolder(copy.For("bob"));
    EXPECT_EQ(bob, copy.Home("bob") + "/quillzen");
    EXPECT_NE(ann, bob);
    EXPECT_EQ(ReadFile(bob + "/Library/main.bks"), "favorites\r\n");
}

TEST(AppFolderChoice, TheUsersOwnFilesAreNeverReplaced) {
    InstalledCopy copy;
    const QString user = copy.Home("ann") + "/quillzen";
    WriteFile(user + "/Library/main.bks", "my list");
    WriteFile(user + "/Data/Settings.ini", "[settings]\nmenuspeed=9\n");
    WriteFile(user + "/Library/Issue 1.cbr.jpg", "my thumbnail");
    EXPECT_EQ(ChooseAppFolder(copy.For("ann")), user);
    EXPECT_EQ(ReadFile(user + "/Library/main.bks"), "my list");
    EXPECT_EQ(ReadFile(user + "/Data/Settings.ini"), "[settings]\nmenuspeed=9\n");
    EXPECT_EQ(ReadFile(user + "/Library/Issue 1.cbr.jpg"), "my thumbnail");
    // What the user lacks arrives, also on a later start.
    EXPECT_EQ(ReadFile(user + "/Data/bar1.bmp"), "installed picture");
    QFile::remove(user + "/Help/help.htm");
    ChooseAppFolder(copy.For("ann"));
    EXPECT_EQ(ReadFile(user + "/Help/help.htm"), "<html>help</html>");
}

TEST(AppFolderChoice, ExplicitThenPortableThenPerUser) {
    InstalledCopy copy;
    QTemporaryDir portable;
    QDir(portable.path()).mkdir("Data");

    AppFolderPlaces places = copy.For("ann");
    places.explicitFolder = copy.root.path() + "/chosen/./";
    EXPECT_EQ(ChooseAppFolder(places), copy.root.path() + "/chosen");
    EXPECT_FALSE(QFileInfo::exists(copy.Home("ann") + "/quillzen")) << "nothing made for ann";
    EXPECT_EQ(ReadFile(copy.root.path() + "/chosen/Help/help.htm"), "<html>help</html>")
        << "a new named folder starts with the installed skin";
    // Named while a portable folder is beside the executable: the name still wins.
    places.executableFolder = portable.path();
    EXPECT_EQ(ChooseAppFolder(places), copy.root.path() + "/chosen");

    places = copy.For("ann");
    places.executableFolder = portable.path();
    EXPECT_EQ(ChooseAppFolder(places), portable.path());

    // A folder with Data that the user cannot write is an installed one, not a portable one.
    QFile::setPermissions(portable.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(portable.path()).isWritable()) {
        EXPECT_EQ(ChooseAppFolder(places), copy.Home("ann") + "/quillzen");
    }
    QFile::setPermissions(portable.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Without Data beside it, the executable's folder is not the application folder.
    places.executableFolder = copy.Bin();
    EXPECT_EQ(ChooseAppFolder(places), copy.Home("ann") + "/quillzen");
}

TEST(AppFolderChoice, AUserFolderThatCannotBeMadeFallsBackToTheExecutablesFolder) {
    InstalledCopy copy;
    // The data home is a file: no folder can be made below it.
    WriteFile(copy.Home("ann"), "not a folder");
    EXPECT_EQ(ChooseAppFolder(copy.For("ann")), copy.Bin());
}
