// A book's tile title from its ComicInfo.xml, kept with its cover: read where the cover is made,
// shown again from the cover without opening the archive, and the file name wherever the
// comic says nothing we read.
#include "ShelfFixtures.h"
#include "library/CoverStamp.h"
#include "library/CoverThumbnails.h"
#include "library/ShelfTileLook.h"
#include "support/LibarchiveWriter.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Wraps the given elements in a ComicInfo root after an XML declaration;
// InfoXml("<Number>3</Number>") is a whole ComicInfo.xml holding only a number.
QByteArray InfoXml(const QByteArray& fields) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ComicInfo>" + fields + "</ComicInfo>\n";
}

// A CBZ of one page and, unless empty, a ComicInfo.xml of `xml`.
QString WriteCbz(const Sandbox& box, const QString& name, const QByteArray& xml) {
    // The one page means every book can make a cover. Only a null xml leaves ComicInfo.xml out; a
    // non-null empty array would still be written.
    std::vector<ArchiveItem> items{ArchiveItem::File("01.jpg", SolidJpegBytes(40, 60, 0x2060C0))};
    if (!xml.isNull()) items.push_back(ArchiveItem::File("ComicInfo.xml", xml));
    return box.Write(QStringLiteral("comics/") + name, WriteZip(items));
}

// The title is "Series #Number: Title", each missing part dropped with its mark. A number alone,
// unread fields, a cut-off document or one whose DOCTYPE defines entities all fall back to the
// file name without its extension, and &amp; is decoded to &.
TEST(ComicInfoCaption, TheTileTitleIsWhatTheComicSaysElseItsFileName) {
    struct Case {
        const char* file;
        QByteArray xml; // null for none
        const char* title;
    };
    const Case cases[] = {
        {"Full.cbz",
         InfoXml("<Series>Night Watch</Series><Number>3</Number><Title>The Long Night</Title>"),
         "Night Watch #3: The Long Night"},
        {"NoTitle.cbz", InfoXml("<Series>Night Watch</Series><Number>3</Number>"),
         "Night Watch #3"},
        {"NoNumber.cbz", InfoXml("<Series>Night Watch</Series><Title>Dawn</Title>"),
         "Night Watch: Dawn"},
        {"TitleOnly.cbz", InfoXml("<Title>Dawn &amp; Dusk</Title>"), "Dawn & Dusk"},
        {"Unicode.cbz", InfoXml("<Series>\xe5\xa4\x9c</Series><Number>1</Number>"),
         "\xe5\xa4\x9c #1"},
        {"Plain Issue.cbz", QByteArray(), "Plain Issue"},
        {"Nothing Used.cbz", InfoXml("<Writer>Someone</Writer>"), "Nothing Used"},
        {"Number Only.cbz", InfoXml("<Number>5</Number>"), "Number Only"},
        {"Damaged.cbz", "<ComicInfo><Series>Cut", "Damaged"},
        {"Hostile.cbz",
         "<!DOCTYPE ComicInfo [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
         "<ComicInfo><Series>&b;</Series></ComicInfo>",
         "Hostile"},
    };
    Sandbox box;
    SkinTilePictures skin{box};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString book = WriteCbz(box, QString::fromUtf8(c.file), c.xml);
        // Asking the shelves for the cover makes it here, since no cover exists yet.
        const std::optional<QString> cover = ShelfCoverPicture(book);
        ASSERT_TRUE(cover) << "every book here makes its cover, whatever its metadata";
        const QString expected = QString::fromUtf8(c.title);
        // MadeCoverLook gives the look as the cover maker read it, straight after making the
        // cover.
        EXPECT_EQ(MadeCoverLook(book, cover).title, expected) << "as the cover maker tells it";
        // The next time the shelves show, from the cover alone.
        const ShelfTileLook look = ShelfTileLookOf(book);
        // The second look comes from the cover file alone: the same picture, no cover asked for,
        // and the same title as the archive gave.
        EXPECT_EQ(look.picture, *cover);
        EXPECT_FALSE(look.coverWanted);
        EXPECT_EQ(look.title, expected);
        EXPECT_TRUE(look.text.isEmpty()) << "a book's caption shows only while it is zoomed";
    }
}

// The stamp keeps the file identity and, when given, each ComicInfo field exactly, even symbols,
// quotes, colons, characters beyond the basic plane and a field shaped like the stamp's own
// comment. An absent ComicInfo reads back as absent, not as empty fields.
TEST(ComicInfoCaption, TheCoverKeepsEveryFieldWhateverItHolds) {
    Sandbox box;
    // The comic's bytes do not matter; only its identity goes into the stamp.
    const FileIdentity comic = *FileIdentityOf(box.Write(QStringLiteral("comics/a.cbz"), "x"));
    const ComicInfo odd{QStringLiteral("A & B = 100% \u00e9\u00e8 \U0001F600"),
                        QStringLiteral("1/2: \"x\""), QStringLiteral("QuillzenComic: 1 2 3"), true};
    const QByteArray jpeg = SolidJpegBytes(20, 30, 0x102030);
    struct Case {
        const char* name;
        std::optional<ComicInfo> info;
    };
    for (const Case& c :
         {Case{"odd text", odd}, Case{"empty fields", ComicInfo{}}, Case{"none", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> stamped = StampedJpeg(jpeg, comic, c.info);
        ASSERT_TRUE(stamped);
        const QString cover = box.Write(QStringLiteral("Library/a.jpg"), *stamped);
        // The stamped bytes are written under Library first, since the readers take a path.
        EXPECT_EQ(CoverStamp(cover), comic);
        if (c.info)
            EXPECT_EQ(CoverComicInfo(cover), c.info);
        else
            EXPECT_FALSE(CoverComicInfo(cover));
        EXPECT_FALSE(QImage(cover).isNull()) << "decoders pass over the comments";
    }
}

// Covers made before the shelves read ComicInfo.xml say nothing of it; kept as they were, such
// a library would never show what its comics say.
TEST(ComicInfoCaption, ACoverThatDoesNotSayWhatTheComicInfoSaidIsMadeAgain) {
    Sandbox box;
    SkinTilePictures skin{box};
    // The archive has a ComicInfo.xml, but the cover built by hand below records only the
    // identity.
    const QString book =
        WriteCbz(box, QStringLiteral("Old.cbz"), InfoXml("<Series>Night Watch</Series>"));
    // The comment the cover carried alone before: "QuillzenComic: <identity>".
    const QByteArray text = "QuillzenComic: " + FileIdentityOf(book)->ToText().toLatin1();
    // A JPEG comment segment is FF FE then a two-byte big-endian length that counts its own two
    // bytes, hence the text size plus 2.
    const int length = static_cast<int>(text.size()) + 2;
    const QByteArray jpeg = SolidJpegBytes(115, 160, 0x00FF00);
    // The segment goes right after the start-of-image marker, the first two bytes, so the rest of
    // the picture is untouched and still decodes.
    QByteArray old = jpeg.left(2);
    old.append(char(0xFF)).append(char(0xFE));
    old.append(char(length >> 8)).append(char(length & 0xFF));
    old += text + jpeg.mid(2);
    const QString target = box.Write(QStringLiteral("Library/Old.jpg"), old);
    ASSERT_FALSE(QImage(target).isNull());

    // A cover that says nothing of the ComicInfo is not current, even though its identity matches
    // the book.
    EXPECT_FALSE(CurrentShelfCover(book)) << "the old cover is not current";
    const ShelfTileLook waiting = ShelfTileLookOf(book);
    EXPECT_TRUE(waiting.coverWanted);
    // The cover is made again at the same path, and the title then comes from the new stamp.
    EXPECT_EQ(ShelfCoverPicture(book), target);
    EXPECT_EQ(ShelfTileLookOf(book).title, QStringLiteral("Night Watch"));
}

} // namespace
