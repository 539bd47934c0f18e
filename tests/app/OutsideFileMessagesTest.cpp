// What the user is told when a comic named from outside cannot be opened: a missing file said
// "This kind of file is not a comic archive.", and one source said "File error!" where the
// others said "File Error!".
#include "RootFixtures.h"
#include "platform/ComicFiles.h"

namespace {

struct MessageCase {
    const char* name;
    QString path;
    QString message;
};

TEST_F(RootGroupTest, EachPathThatCannotBeOpenedIsNamedWithItsOwnMessage) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites")});
    MakeRoot();
    const QString missing = box.Path(QStringLiteral("comics/Missing.cbz"));
    const QString folder = box.Path(QStringLiteral("comics/Folder.cbr"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString junk = box.Write(QStringLiteral("comics/Junk.cbz"), "not an archive");
    const MessageCase cases[] = {
        {"missing", missing, missing + QStringLiteral(" : File Not Found.")},
        {"folder", folder, folder + QStringLiteral(" : This kind of file cannot be opened.")},
        {"not an archive", junk,
         QStringLiteral("File Error!\nThis kind of file is not a comic archive.")},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted().messages.clear();
        root->OpenComic(c.path);
        EXPECT_EQ(Scripted().messages, QStringList{c.message});
        EXPECT_TRUE(root->LibraryVisible());
        EXPECT_EQ(ReadListLines(kMainListFile), QStringList{QStringLiteral("favorites")})
            << "nothing added";
        EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 0) << "no comic taken";
    }
}

TEST_F(RootGroupTest, EverySourceSpellsFileErrorTheSameWay) {
    const QString junk = box.Write(QStringLiteral("comics/Junk.cbr"), "not an archive");
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites"), junk});
    MakeRoot();
    const QString expected =
        QStringLiteral("File Error!\nThis kind of file is not a comic archive.");
    root->OpenComic(junk);
    Scripted().openAnswers.push_back({junk});
    root->Opener->OpenFromDialog();
    root->BookTileClicked(&Tile(2));
    EXPECT_EQ(Scripted().messages, QStringList({expected, expected, expected}));
}

} // namespace
