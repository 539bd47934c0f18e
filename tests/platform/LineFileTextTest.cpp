/*
 * Checks the line-list format. ParseLineFile splits on CR LF, lone LF and lone CR, and reads UTF-8
 * with or without a byte order mark, falling back to Windows-1252. CountLineFileLines must agree
 * with ParseLineFile, and FormatLineFile ends every line with CR LF.
 */
#include "platform/LineFileText.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

TEST(LineFileText, EveryLineEndSplitsAndAFinalOneAddsNoEntry) {
    // A final line end closes the last line instead of opening an empty one, so "\r\n" alone is
    // one empty line and "" is none. Only a CR directly followed by LF is a single end, so LF then
    // CR, or CR then CR LF, leaves an empty line between.
    const LineCase cases[] = {
        {"empty file", "", {}},
        {"no line end", "main", {"main"}},
        {"CR LF", "main\r\na.cbr\r\n", {"main", "a.cbr"}},
        {"lone LF", "main\na.cbr\n", {"main", "a.cbr"}},
        {"lone CR", "main\ra.cbr\r", {"main", "a.cbr"}},
        {"mixed", "main\r\na\nb\rc", {"main", "a", "b", "c"}},
        {"only a line end", "\r\n", {""}},
        {"empty line inside", "main\r\n\r\nb\r\n", {"main", "", "b"}},
        {"LF then CR is two ends", "main\n\rb", {"main", "", "b"}},
        {"CR then CR LF is two ends", "main\r\r\nb", {"main", "", "b"}},
        {"empty last line", "main\r\n\r\n", {"main", ""}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ParseLineFile(c.bytes), c.lines) << c.name;
        // Lists are bounded by this count before they are parsed: it must agree.
        EXPECT_EQ(CountLineFileLines(c.bytes), c.lines.size()) << c.name;
    }
}

TEST(LineFileText, WritesCrLfAfterEveryLineAndReadsItBack) {
    const QStringList lines = {"main", "", "/home/ann/Bücher/Ünïcode €.cbr", "Comics"};
    const QByteArray bytes = FormatLineFile(lines);
    EXPECT_TRUE(bytes.endsWith("Comics\r\n"));
    // Four lines give four CR LF pairs, the empty line included.
    EXPECT_EQ(bytes.count("\r\n"), lines.size());
    EXPECT_EQ(bytes.count('\n'), lines.size()) << "no lone line ends";
    EXPECT_EQ(ParseLineFile(bytes), lines);
    EXPECT_TRUE(FormatLineFile({}).isEmpty());
}

TEST(LineFileText, Utf8WithOrWithoutByteOrderMark) {
    const QString path = QStringLiteral("/home/ann/Bücher/Ærø.cbr");
    EXPECT_EQ(ParseLineFile(path.toUtf8()), QStringList{path});
    // The leading bytes EF BB BF are the UTF-8 byte order mark, which is dropped and does not
    // become part of the first line.
    EXPECT_EQ(ParseLineFile("\xEF\xBB\xBF" + path.toUtf8() + "\r\n"), QStringList{path});
}

TEST(LineFileText, BytesThatAreNotUtf8AreWindows1252) {
    // "Café" and a euro sign as a Western code page writes them: not valid UTF-8.
    const QByteArray bytes = "main\r\nC:\\Comics\\Caf\xE9 \x80 \x9F.cbr\r\n";
    const QStringList lines = ParseLineFile(bytes);
    ASSERT_EQ(lines.size(), 2);
    // In Windows-1252, 0xE9, 0x80 and 0x9F read as é, € and Ÿ.
    EXPECT_EQ(lines.at(1), QStringLiteral("C:\\Comics\\Café € Ÿ.cbr"));
}

TEST(LineFileText, Windows1252AgreesWithTheSystemConverterOnEveryHighByte) {
    QStringDecoder reference("windows-1252");
    if (!reference.isValid()) GTEST_SKIP() << "this Qt has no Windows-1252 converter";
    // Covers all 128 high bytes, so every entry of the high half of the mapping must match the
    // reference converter.
    for (int b = 0x80; b <= 0xFF; ++b) {
        // A leading 0xFF keeps the bytes invalid as UTF-8 whatever b is.
        const QByteArray bytes = QByteArray("\xFF") + char(b);
        const QString expected = reference.decode(bytes);
        // ASSERT stops at the first mismatch, and the message names that byte.
        ASSERT_EQ(ParseLineFile(bytes), QStringList{expected}) << "byte " << b;
    }
}

} // namespace
