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

// What a path given from outside (the command line, a second launch) names, before the
// archive layer is asked to open it.
enum class OutsideFile {
    Comic,     // a regular file (or a link to one) with a comic's file name
    Missing,   // nothing at the path
    NotAComic, // a folder, a device, or a file of another kind (a PDF, a text)
};
OutsideFile KindOfOutsideFile(const QString& path);

// What the user is told of a path that is not a comic to open, naming it; empty for a comic.
// The texts are the fixed ones: path + " : File Not Found." and path + " : This kind of file
// cannot be opened.".
QString OutsideFileMessage(const QString& path);
QString FileNotFoundMessage(const QString& path);
QString CannotOpenMessage(const QString& path);
