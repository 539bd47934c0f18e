#pragma once
// What a book's ComicInfo.xml says, for the reader as it opens the book.
#include <QString>

// True when the book's ComicInfo.xml says it reads right to left (Manga="YesAndRightToLeft").
// Taken from the book's current cover, which keeps what the file said; a book the shelves
// have no current cover of has its archive read for it (user-interface thread).
bool ComicInfoReadsRightToLeft(const QString& archivePath);
