// Reading order of page names over real naming schemes.
#include "archive/PageOrder.h"

#include <QCollator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList Sorted(QStringList names) {
    SortPages(names);
    return names;
}

// The order pages had before numbers were read as numbers: the user's collation of the whole
// name, ignoring case.
QStringList CollatedWhole(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}

QStringList Reversed(QStringList names) {
    std::reverse(names.begin(), names.end());
    return names;
}

TEST(PageOrderTest, NumbersReadAsNumbers) {
    struct Case {
        const char* scheme;
        QStringList reading; // the names in reading order
    };
    const Case cases[] = {
        {"bare numbers", {"1.jpg", "2.jpg", "9.jpg", "10.jpg", "11.jpg", "100.jpg"}},
        {"words and numbers", {"Page 1.png", "Page 2.png", "Page 10.png", "Page 12.png"}},
        {"prefix", {"p1.jpg", "p2.jpg", "p10.jpg", "P11.jpg", "p20.jpg"}},
        {"chapters", {"ch1/1.jpg", "ch1/2.jpg", "ch1/10.jpg", "ch2/1.jpg", "ch10/1.jpg"}},
        {"cover among numbers", {"0.jpg", "1.jpg", "2.jpg", "10.jpg", "cover.jpg"}},
        {"mixed case", {"a2.jpg", "A10.jpg", "b1.JPG", "B3.jpg"}},
        {"padding ties", {"010.jpg", "10.jpg", "11.jpg"}},
        {"long runs", {"2.jpg", "99999999999999999999.jpg", "100000000000000000000.jpg"}},
        {"mixed types", {"1.jpg", "2.jpeg", "3.png", "4.webp", "5.gif", "6.JPG"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(Reversed(c.reading)), c.reading) << c.scheme;
        EXPECT_EQ(Sorted(c.reading), c.reading) << c.scheme;
    }
}

// Collections numbered with leading zeros read exactly as they always have.
TEST(PageOrderTest, ZeroPaddedCollectionsKeepTheirOrder) {
    const QStringList schemes[] = {
        {"001.jpg", "002.jpg", "010.jpg", "099.jpg", "100.jpg"},
        {"Page 01.jpg", "Page 02.jpg", "Page 10.jpg", "page 11.jpg"},
        {"p001.jpg", "p002.jpg", "p010.jpg", "P011.jpg"},
        {"ch01/01.jpg", "ch01/02.jpg", "ch01/10.jpg", "ch02/01.jpg", "ch02/02.jpg"},
        {"000.jpg", "001.jpg", "002.jpg", "cover.jpg", "credits.jpg"},
        {"Book_c001_p001.jpg", "Book_c001_p002.jpg", "Book_c002_p001.jpg", "extra/001.jpg"},
    };
    for (const QStringList& reading : schemes) {
        EXPECT_EQ(Sorted(Reversed(reading)), reading);
        EXPECT_EQ(Sorted(Reversed(reading)), CollatedWhole(Reversed(reading)));
    }
}

TEST(PageOrderTest, NamesEqualInEveryWayKeepTheirStoredOrder) {
    const QStringList stored = {"b.jpg", "a.jpg", "b.jpg", "a.jpg"};
    QStringList names = stored;
    SortPages(names);
    EXPECT_EQ(names, (QStringList{"a.jpg", "a.jpg", "b.jpg", "b.jpg"}));
    // Collated equal but spelt differently: stable, whatever the order they came in.
    EXPECT_EQ(Sorted({"x.jpg", "X.jpg"}), (QStringList{"x.jpg", "X.jpg"}));
    EXPECT_EQ(Sorted({"X.jpg", "x.jpg"}), (QStringList{"X.jpg", "x.jpg"}));
}

} // namespace
