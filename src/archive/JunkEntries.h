#pragma once
// Entries that other systems leave in an archive beside its pictures: never pages, never a
// comic's cover, never counted as its content.
#include <QString>

// True for a name a system wrote for itself rather than for the reader: anything below a
// "__MACOSX" folder (the resource forks a Mac adds to a ZIP, "._01.jpg" among them, named
// like the pictures they describe but holding none), any hidden file or folder (a part that
// starts with "."; "." itself is no part and "./01.jpg" is a page), and the folder caches of
// file managers ("Thumbs.db", "desktop.ini", ".DS_Store"). Letter case is ignored, as the
// systems that write these ignore it.
bool IsJunkEntryName(const QString& entryName);
