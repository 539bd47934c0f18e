/*
 * Entry kind tests and comparisons for book list lines: the kind test looks at one character only,
 * and every case-blind comparison goes through UpperAscii, so only ASCII letters fold and all
 * other characters must match exactly.
 */
#include "library/BookListEntries.h"

bool IsBookEntry(QStringView entry) {
    if (entry.isEmpty()) return false;
    // For "a.cbz" (size 5) index 1 is checked and holds "."; a short entry such as "ab" has index
    // 0 checked.
    const qsizetype at = entry.size() > 3 ? entry.size() - 4 : 0;
    return entry.at(at) == u'.';
}

QString TrimEntry(QStringView entry) {
    qsizetype begin = 0;
    qsizetype end = entry.size();
    while (begin < end && entry.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && entry.at(end - 1).unicode() <= 32)
        --end;
    return entry.sliced(begin, end - begin).toString();
}

QString UpperAscii(QStringView text) {
    QString upper = text.toString();
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return upper;
}

bool SameIgnoringCase(QStringView a, QStringView b) {
    // UpperAscii keeps the length, so differing sizes can never match and skip the uppercasing.
    return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

bool SameTrimmedIgnoringCase(QStringView a, QStringView b) {
    return SameIgnoringCase(TrimEntry(a), TrimEntry(b));
}

bool IsMainListName(QStringView entry) {
    return SameIgnoringCase(entry, kMainListName);
}

bool IsFavoritesListName(QStringView entry) {
    return SameIgnoringCase(entry, kFavoritesListName);
}
