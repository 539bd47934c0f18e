#include "archive/PageOrder.h"

#include <QCollator>
#include <QStringView>
#include <algorithm>

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The part of `name` that starts at `from`: a run of digits or a run of anything else.
QStringView PartAt(const QString& name, qsizetype from) {
    const bool digits = IsAsciiDigit(name.at(from));
    qsizetype end = from + 1;
    while (end < name.size() && IsAsciiDigit(name.at(end)) == digits)
        ++end;
    return QStringView(name).mid(from, end - from);
}

// Two runs of digits by their value, however long they are: leading zeros dropped, then the
// longer is the larger, then digit by digit.
int CompareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int CompareNatural(const QCollator& collator, const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView partA = PartAt(a, i), partB = PartAt(b, j);
        const bool numbers = IsAsciiDigit(partA.front()) && IsAsciiDigit(partB.front());
        const int order = numbers ? CompareNumbers(partA, partB) : collator.compare(partA, partB);
        if (order != 0) return order;
        i += partA.size();
        j += partB.size();
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

} // namespace

void SortPages(QStringList& pages) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::stable_sort(pages.begin(), pages.end(), [&](const QString& a, const QString& b) {
        const int natural = CompareNatural(collator, a, b);
        if (natural != 0) return natural < 0;
        // Equal part by part ("10" and "010"): the whole names decide, so the order is total.
        return collator.compare(a, b) < 0;
    });
}
