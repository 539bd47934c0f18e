#pragma once
// The text of a book list file (".bks"): lines in, bytes out, and back.
#include <QByteArray>
#include <QStringList>

// Lines of a list file. CR LF, a lone LF and a lone CR all end a line; an empty line is an
// entry; a line end at the very end adds no entry. Text is UTF-8; a file that is not valid
// UTF-8 is taken as Windows-1252, the code page older lists were written in.
QStringList ParseBookList(const QByteArray& bytes);

// The file's bytes: every line, the last included, in UTF-8 followed by CR LF.
QByteArray FormatBookList(const QStringList& lines);
