#pragma once
// The comic book files the reader opens: RAR comics (".cbr") and ZIP comics (".cbz"). The
// archive layer tells the real format from the content, so the name only decides whether a
// file is offered to it at all.
#include <QString>

// Whether a path names a comic the reader opens: ".cbr" or ".cbz" in any letter case.
bool IsComicFileName(const QString& path);

// The Qt name filter of an open dialog for comics, under `caption`: the comic types plus
// ".rar", which the dialogs have always offered ("Comic Files (*.cbr *.cbz *.rar)").
QString ComicDialogFilter(const QString& caption);
