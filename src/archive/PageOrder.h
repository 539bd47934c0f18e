#pragma once
// The order in which a comic's pages are read, shared by the reader and the cover maker so
// that a book's cover is always its first page.
#include <QStringList>

// Sorts page names in the user's collation, ignoring case, with digits compared as characters
// ("10.jpg" before "9.jpg"). Names that collate equal keep their stored order.
void SortPages(QStringList& pages);
