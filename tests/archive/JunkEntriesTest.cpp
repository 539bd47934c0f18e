// Entries other systems leave beside the pictures of a comic: never pages, never its cover.
#include "archive/JunkEntries.h"

#include "ArchiveTestSupport.h"
#include "archive/ComicPages.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(JunkEntryNames, SystemFilesAreJunkAndPagesAreNot) {
    struct Case {
        const char* name;
        bool junk;
    };
    const Case cases[] = {
        {"__MACOSX/._01.jpg", true},
        {"__MACOSX/Book/01.jpg", true},
        {"Book/__MACOSX/01.jpg", true},
        {"__macosx/01.jpg", true},
        {"._01.jpg", true},
        {"Book/._01.jpg", true},
        {".hidden/01.jpg", true},
        {"Book/.thumbs/01.jpg", true},
        {".01.jpg", true},
        {".DS_Store", true},
        {"Book/.ds_store", true},
        {"Thumbs.db", true},
        {"Book/THUMBS.DB", true},
        {"desktop.ini", true},
        {"Book/Desktop.ini", true},
        {"Book\\._02.jpg", true},
        {"01.jpg", false},
        {"./01.jpg", false},
        {"Book/01.jpg", false},
        {"Book.1/01.jpg", false},
        {"MACOSX/01.jpg", false},
        {"__MACOSX.jpg", false},
        {"Thumbs.db.jpg", false},
        {"my.desktop.ini.png", false},
        {"a._b.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsJunkEntryName(QString::fromUtf8(c.name)), c.junk) << c.name;
}

// A ZIP made on a Mac carries an AppleDouble file named like the first picture: it became
// page 1, a blank page, and the count was 11 instead of 10.
TEST(JunkEntryArchive, MacResourceForkWasPageOneOfElevenPages) {
    Sandbox box;
    std::vector<ArchiveItem> items;
    items.push_back(ArchiveItem::File(QStringLiteral("__MACOSX/._01.jpg"), "resource fork"));
    items.push_back(ArchiveItem::File(QStringLiteral("__MACOSX/Book/._01.jpg"), "fork"));
    items.push_back(ArchiveItem::File(QStringLiteral("Book/.DS_Store"), "finder"));
    items.push_back(ArchiveItem::File(QStringLiteral("Book/Thumbs.db"), "cache"));
    for (int page = 1; page <= 10; ++page)
        items.push_back(
            ArchiveItem::File(QStringLiteral("Book/%1.jpg").arg(page, 2, 10, QChar('0')),
                              "page " + QByteArray::number(page)));
    const QString path = box.Write(QStringLiteral("book.cbz"), WriteZip(items));

    TArchivePageNames rar;
    const Result<QStringList> pages = ListPages(rar, path);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->size(), 10);
    EXPECT_EQ(pages->first(), QStringLiteral("Book/01.jpg"));

    // The cover is the same first page.
    const Result<QString> cover = ExtractFirstPage(path, PagesTempFolder());
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(ReadAll(*cover), "page 1");
}

} // namespace
