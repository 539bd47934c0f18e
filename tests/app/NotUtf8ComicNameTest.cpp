// A comic whose file name is not UTF-8 (a Latin-1 0xE9 from an old disc) was read with U+FFFD
// in place of the byte and answered with "File Error!". Named on the command line, it opens
// by its own bytes; the caption shows the byte as U+FFFD.
#include "RootFixtures.h"
#include "app/CommandLine.h"
#include "platform/NativePath.h"
#include "support/ByteNamedFile.h"

namespace {

TEST_F(RootGroupTest, AComicWhoseNameIsNotUtf8OpensFromTheCommandLine) {
    WriteList(QStringLiteral("main"), {QStringLiteral("favorites")});
    MakeRoot();
    const ByteNamedFile comic(WritePagedComic(box, QStringLiteral("plain.cbr"), 3),
                              box.Path(QStringLiteral("comics")), "Caf\xE9.cbr");
    ASSERT_TRUE(comic.Moved());

    QByteArray program("quillzen");
    QByteArray bytes = comic.Bytes();
    char* argv[] = {program.data(), bytes.data()};
    const CommandLine line = ParseCommandLine(2, argv);
    root->OpenComic(line.comic);

    EXPECT_EQ(Scripted().messages, QStringList{}) << "no File Error!";
    EXPECT_EQ(root->ReaderScreen->Comic->PageCount(), 3);
    EXPECT_EQ(NativePath(root->ReaderScreen->Comic->ComicBook()), comic.Bytes());
    EXPECT_EQ(host.Caption(), QStringLiteral("quillzen - Caf\uFFFD.cbr"));
}

} // namespace
