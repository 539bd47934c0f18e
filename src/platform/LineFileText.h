#pragma once
// The text of the reader's line files: book lists (".bks") and the link files and server
// answers the link updater reads and writes. Lines in, bytes out, and back.
#include <QByteArray>
#include <QStringList>

// Lines of a line file. CR LF, a lone LF and a lone CR all end a line; an empty line is an
// entry; a line end at the very end adds no entry. Text is UTF-8; a file that is not valid
// UTF-8 is taken as Windows-1252, the code page older lists were written in.
QStringList ParseLineFile(const QByteArray& bytes);

// How many lines ParseLineFile finds in bytes, counted without decoding them.
qsizetype CountLineFileLines(const QByteArray& bytes);

// The file's bytes: every line, the last included, in UTF-8 followed by CR LF.
QByteArray FormatLineFile(const QStringList& lines);
