/*
 * Checks the rules that book-list lines follow. An entry is a book by one character of its text.
 * Trimming strips only codes 32 and below, case is ignored for ASCII letters alone, and the
 * built-in list names match in any case but not with blanks.
 */
#include "library/BookListEntries.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    QString entry;
    bool book;
};

// The character is the fourth from the end, or the first one when the entry is shorter than four;
// a '.' there makes a book. "Vol.123" has '.' at index 3 of 7 and counts as a book. In "x.cbr "
// the trailing blank moves that position onto 'c', so it does not.
TEST(BookListEntries, KindIsTheFourthCharacterFromTheEndOrTheFirstOfShortEntries) {
    const KindCase cases[] = {
        {"C:\\Comics\\Issue 7.cbr", true},
        {"/home/ann/comics/x.rar", true},
        {"Comics", false},
        {"Vol.123", true}, // a list name with a dot four from the end is taken for a file
        {"abc", false},    // three letters: the first character decides
        {".ab", true},
        {".", true},
        {"a.b", false},
        {"a.cb", false}, // four characters: position 1 is the fourth from the end
        {"", false},     // an empty line is a list entry with an empty name
        {"x.cbr ", false},
        {"main", false},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(IsBookEntry(c.entry), c.book) << c.entry.toStdString();
}

// TrimEntry returns a new string, so the shelves can test the trimmed form while the stored line
// keeps its blank.
TEST(BookListEntries, ShelvesTestTheTrimmedEntryButKeepTheLine) {
    const QString line = QStringLiteral("/home/ann/x.cbr ");
    EXPECT_FALSE(IsBookEntry(line)) << "the editor tests the line as stored";
    EXPECT_TRUE(IsBookEntry(TrimEntry(line))) << "the shelves test the trimmed entry";
    EXPECT_EQ(line, QStringLiteral("/home/ann/x.cbr ")) << "the path keeps its blank";
}

// Blanks inside the name stay. An entry of blanks only trims to an empty string.
TEST(BookListEntries, TrimRemovesCodes32AndBelowOnly) {
    EXPECT_EQ(TrimEntry(u"\t\x01 Comics \r\x1F"), QStringLiteral("Comics"));
    EXPECT_EQ(TrimEntry(u"\u00A0Comics\u3000"), QStringLiteral("\u00A0Comics\u3000"))
        << "wider white space is part of the name";
    EXPECT_EQ(TrimEntry(u" a b "), QStringLiteral("a b"));
    EXPECT_EQ(TrimEntry(u"   "), QString());
}

// Only a–z and A–Z are folded, so é and É stay different, and a trailing blank makes two names
// differ.
TEST(BookListEntries, CaseIsIgnoredForAsciiLettersOnly) {
    EXPECT_EQ(UpperAscii(u"main äöü ß é"), QStringLiteral("MAIN äöü ß é"));
    EXPECT_TRUE(SameIgnoringCase(u"/home/Ann/X.cbr", u"/HOME/ann/x.CBR"));
    EXPECT_FALSE(SameIgnoringCase(u"/home/é.cbr", u"/home/É.cbr"));
    EXPECT_FALSE(SameIgnoringCase(u"main", u"main "));
}

TEST(BookListEntries, BuiltInNamesIgnoreCaseButNotBlanks) {
    EXPECT_TRUE(IsMainListName(u"MAIN"));
    EXPECT_TRUE(IsMainListName(u"Main"));
    EXPECT_FALSE(IsMainListName(u"main "));
    EXPECT_TRUE(IsFavoritesListName(u"FAVORITES"));
    EXPECT_FALSE(IsFavoritesListName(u"favourites"));
}

// Both sides are trimmed before the case-blind compare, but a blank inside a name still counts.
TEST(BookListEntries, NewListNamesCompareTrimmedAndWithoutCase) {
    EXPECT_TRUE(SameTrimmedIgnoringCase(u" Comics\t", u"comics"));
    EXPECT_FALSE(SameTrimmedIgnoringCase(u"Comics", u"Comic s"));
}

} // namespace
