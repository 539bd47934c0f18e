#pragma once
// The comic book files the reader opens: RAR (".cbr", ".rar"), ZIP (".cbz"), 7z (".cb7") and
// tar (".cbt") comics. The archive layer tells the real format from the content, so the name only
// decides whether a file is offered to it at all.
#include <QString>

// Whether a path names a comic the reader opens: ".cbr", ".cbz", ".cb7", ".cbt" or ".rar" in
// any letter case.
bool IsComicFileName(const QString& path);

// The Qt name filter of an open dialog for comics, under `caption`: every comic type
// ("Comic Files (*.cbr *.cbz *.cb7 *.cbt *.rar)").
QString ComicDialogFilter(const QString& caption);
