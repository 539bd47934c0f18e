// What a ComicInfo.xml says, and which files are ignored: damaged, oversized or hostile ones
// count as no metadata at all, never as an error.
#include "archive/ComicInfo.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Wraps fields in an XML declaration and a root element carrying a namespace attribute, so each
// case varies only the fields and a root attribute has to be accepted.
QByteArray Document(const QByteArray& fields) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<ComicInfo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" +
           fields + "\n</ComicInfo>\n";
}

struct ReadCase {
    const char* name;
    QByteArray xml;
    // nullopt where the file must be ignored; otherwise the four fields it should read as.
    std::optional<ComicInfo> expected;
};

// A table of files and what each says; nothing where the file is to be ignored.
std::vector<ReadCase> ReadCases() {
    // Each entity repeats the one before ten times, so lol4 would expand to 10,000 copies of
    // "lol", 30,000 characters; it is ignored for having a DTD at all.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE ComicInfo [\n"
        "<!ENTITY lol \"lol\">\n"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
        "]>\n<ComicInfo><Title>&lol4;</Title></ComicInfo>\n";
    // Well-formed: only its depth is wrong with it.
    const QByteArray deep = "<ComicInfo>" + QByteArray("<Pages>").repeated(10000) +
                            QByteArray("</Pages>").repeated(10000) + "</ComicInfo>";
    // The byte 0xE9 is not valid UTF-8 on its own, so it reads as "é" only if the declared
    // encoding is honoured.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "<ComicInfo><Series>Caf\xe9</Series><Number>2</Number></ComicInfo>\n";
    // Over the bound by spaces alone: a well-formed document, refused for its size.
    const QByteArray huge = Document("<Series>Big</Series>" + QByteArray(kMaxComicInfoBytes, ' '));
    // Expected values are series, number, title and rightToLeft. An absent field reads as empty,
    // so "no field we use" gives an all-empty ComicInfo. Only YesAndRightToLeft, in any case, sets
    // rightToLeft; Yes, No and Unknown leave it false.
    return {
        {"all fields",
         Document("<Title>The Long Night</Title><Series>Night Watch</Series><Number>3</Number>"
                  "<Manga>YesAndRightToLeft</Manga><Writer>Someone</Writer>"
                  "<Pages><Page Image=\"0\" Type=\"FrontCover\"/></Pages>"),
         ComicInfo{"Night Watch", "3", "The Long Night", true}},
        {"blanks folded, entities of XML itself read",
         Document("<Series>\n  Tom &amp; Jerry  \n</Series><Title><![CDATA[<One>]]></Title>"),
         ComicInfo{"Tom & Jerry", "", "<One>", false}},
        {"no field we use", Document("<Writer>Someone</Writer>"), ComicInfo{}},
        {"an empty root", "<ComicInfo/>", ComicInfo{}},
        {"a field far too long is cut", Document("<Title>" + QByteArray(5000, 'x') + "</Title>"),
         ComicInfo{"", "", QString(kMaxComicInfoFieldChars, u'x'), false}},
        {"Manga in any case", Document("<Manga>yesandrighttoleft</Manga>"),
         ComicInfo{"", "", "", true}},
        {"Manga Yes reads left to right", Document("<Manga>Yes</Manga>"), ComicInfo{}},
        {"Manga No", Document("<Manga>No</Manga>"), ComicInfo{}},
        {"Manga Unknown", Document("<Manga>Unknown</Manga>"), ComicInfo{}},
        {"Latin-1 as declared", latin1, ComicInfo{QStringLiteral("Caf\u00e9"), "2", "", false}},
        {"not closed", "<ComicInfo><Series>Cut</Series>", std::nullopt},
        {"tags crossed", "<ComicInfo><Series>A<Title>B</Series></Title></ComicInfo>", std::nullopt},
        {"a field holding elements", Document("<Title><b>Bold</b></Title>"), std::nullopt},
        {"not XML", "ComicInfo: Series=A", std::nullopt},
        {"empty", "", std::nullopt},
        {"wrong root", "<ComicBookInfo><Series>Other</Series></ComicBookInfo>", std::nullopt},
        {"a second root", "<ComicInfo/><ComicInfo/>", std::nullopt},
        {"billion laughs", laughs, std::nullopt},
        {"any DTD",
         "<?xml version=\"1.0\"?><!DOCTYPE ComicInfo SYSTEM \"file:///etc/passwd\">"
         "<ComicInfo><Series>A</Series></ComicInfo>",
         std::nullopt},
        {"an undeclared entity", Document("<Series>&what;</Series>"), std::nullopt},
        {"deep nesting", deep, std::nullopt},
        {"over 1 MB", huge, std::nullopt},
        {"an encoding nobody knows",
         "<?xml version=\"1.0\" encoding=\"x-no-such\"?><ComicInfo><Series>A</Series></ComicInfo>",
         std::nullopt},
    };
}

TEST(ComicInfoFile, ReadsWhatItSaysAndIgnoresAnyFileThatIsOdd) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<ComicInfo> read = ParseComicInfo(c.xml);
        // Presence is checked first, and the ASSERT ends the case before an empty result is
        // dereferenced.
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (!read) continue;
        // Fields are compared one at a time so a failure names the field that differs.
        EXPECT_EQ(read->series, c.expected->series);
        EXPECT_EQ(read->number, c.expected->number);
        EXPECT_EQ(read->title, c.expected->title);
        EXPECT_EQ(read->rightToLeft, c.expected->rightToLeft);
    }
}

TEST(ComicInfoFile, TheBoundItselfStillReads) {
    QByteArray atBound = Document("<Series>Edge</Series>");
    // Pads to exactly the bound; if Document's text were already longer, the size check below
    // would fail instead.
    atBound.append(QByteArray(kMaxComicInfoBytes - atBound.size(), ' '));
    ASSERT_EQ(atBound.size(), kMaxComicInfoBytes);
    const std::optional<ComicInfo> read = ParseComicInfo(atBound);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->series, QStringLiteral("Edge"));
    // One byte more is refused, so the bound is inclusive.
    EXPECT_FALSE(ParseComicInfo(atBound + ' '));
}

TEST(ComicInfoFile, TheCaptionShowsThePartsThatExist) {
    struct Case {
        ComicInfo info;
        const char* caption;
    };
    // Parts join as series, then " #" and the number, then ": " and the title. For example, an
    // empty series with number 3 gives "#3: The Long Night", while a number with no title or
    // series gives nothing.
    const Case cases[] = {
        {{"Night Watch", "3", "The Long Night", false}, "Night Watch #3: The Long Night"},
        {{"Night Watch", "3", "", false}, "Night Watch #3"},
        {{"Night Watch", "", "The Long Night", false}, "Night Watch: The Long Night"},
        {{"Night Watch", "", "", false}, "Night Watch"},
        {{"", "3", "The Long Night", false}, "#3: The Long Night"},
        {{"", "", "The Long Night", false}, "The Long Night"},
        // A number alone says less than the file name does.
        {{"", "3", "", false}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // The caption is the trace label, so the two cases expecting "" share a blank label.
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ComicInfoCaption(c.info), QString::fromUtf8(c.caption));
    }
}

} // namespace
