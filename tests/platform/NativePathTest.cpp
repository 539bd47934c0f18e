// A file name's bytes survive the trip through Qt text: valid UTF-8 reads as the text it is,
// every byte of an invalid sequence comes back as that byte, and only those show as U+FFFD.
// Qt alone read a Latin-1 0xE9 as U+FFFD and opened no file by that name.
#include "platform/NativePath.h"

#include "support/ByteNamedFile.h"
#include "support/Sandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    QByteArray bytes;
    // The text as read, with each escaped byte as U+DC80 + its value.
    std::u16string read;
    // What a user is shown.
    std::u16string shown;
};

TEST(NativePath, EveryNameRoundTripsToItsBytesAndOnlyTheBadBytesAreEscaped) {
    const MappingCase cases[] = {
        {"ascii", "/comics/a.cbz", u"/comics/a.cbz", u"/comics/a.cbz"},
        {"valid UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC", u"caf\u00E9 \u20AC"},
        {"four bytes", "\xF0\x9F\x93\x9A.cbr", u"\U0001F4DA.cbr", u"\U0001F4DA.cbr"},
        {"Latin-1 0xE9 alone", "caf\xE9.cbz", u"caf\xDCE9.cbz", u"caf\uFFFD.cbz"},
        {"0xFF", "\xFF", u"\xDCFF", u"\uFFFD"},
        {"stray continuation", "a\x80z", u"a\xDC80z", u"a\uFFFDz"},
        {"cut two-byte", "a\xC3", u"a\xDCC3", u"a\uFFFD"},
        {"cut three-byte", "\xE2\x82z", u"\xDCE2\xDC82z", u"\uFFFD\uFFFDz"},
        {"cut four-byte at end", "\xF0\x9F\x93", u"\xDCF0\xDC9F\xDC93", u"\uFFFD\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"mixed", "\xC3\xA9\xE9\xF0\x9F\x93\x9A\xE9", u"\u00E9\xDCE9\U0001F4DA\xDCE9",
         u"\u00E9\uFFFD\U0001F4DA\uFFFD"},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString read = PathFromNative(c.bytes);
        EXPECT_EQ(read, QString::fromStdU16String(c.read));
        EXPECT_EQ(NativePath(read), c.bytes);
        EXPECT_EQ(DisplayPath(read), QString::fromStdU16String(c.shown));
    }
}

// A name read from text that holds no escaped byte is written as its UTF-8, as Qt writes it.
TEST(NativePath, TextWithoutEscapedBytesIsItsUtf8) {
    const QString text = QStringLiteral("/comics/Caf\u00E9 \U0001F4DA.cbz");
    EXPECT_EQ(NativePath(text), text.toUtf8());
    EXPECT_EQ(NativePath(text), QFile::encodeName(text));
}

TEST(NativePath, AFileWhoseNameIsNotUtf8IsFoundByItsBytes) {
    Sandbox box;
    const ByteNamedFile file(box.Write(QStringLiteral("plain.cbz"), "PK"), box.Path(),
                             "caf\xE9.cbz");
    ASSERT_TRUE(file.Moved());
    const QString path = file.Path();
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_FALSE(IsRegularFile(DisplayPath(path))) << "the name Qt would have made of it";
    EXPECT_FALSE(IsRegularFile(box.Path(QString())));
    EXPECT_FALSE(IsRegularFile(QString()));
}

} // namespace
