#pragma once
// The order in which a comic's pages are read, shared by the reader and the cover maker so
// that a book's cover is always its first page.
#include <QStringList>

// Sorts page names (folder path included) in natural order: names are compared part by part,
// a run of digits as a number ("2.jpg" before "10.jpg"), the rest in the user's collation
// ignoring case. Names whose parts are all equal ("10.jpg", "010.jpg") fall back to the
// user's collation of the whole names, and names equal there too keep their stored order.
void SortPages(QStringList& pages);
