#pragma once
// A file name's bytes as Qt text and back, without loss. Linux names are bytes; Qt would turn
// each one that is no UTF-8 (a Latin-1 0xE9 from an old disc) into U+FFFD, and open another
// file or none by that name. Here valid UTF-8 reads as usual and each byte of an invalid
// sequence becomes U+DC80 + its value (lone low surrogates, which no UTF-8 text yields), so
// NativePath gives back exactly the bytes PathFromNative was given.
//
// A path that may come from outside (the command line, a second launch) is stat'ed and opened
// through NativePath, never through QFile or QFileInfo, which encode it lossily.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString PathFromNative(QByteArrayView bytes);
QByteArray NativePath(const QString& path);
// The path as a user may read it: each byte kept from a name that is no UTF-8 shows as U+FFFD.
QString DisplayPath(const QString& path);
// Whether `path` names a regular file (through links).
bool IsRegularFile(const QString& path);
