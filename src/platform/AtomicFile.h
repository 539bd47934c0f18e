#pragma once
// Replacing a file in one step, for every file the reader writes (book lists, the INI files,
// the reading places, thumbnails).
#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>

// Writes bytes to a temporary file beside path, which takes path's name only once it is
// complete: a crash or a full disk never leaves half a file that would later pass for a
// finished one. On failure the file that was at path, if any, is untouched, no temporary
// file is left behind, and the failure says why (without the path), of the kind its errno gives
// (a full disk is NoRoom).
// The folder must exist; it is not created.
//
// The reader's files are replaced in their own folder, never through a symbolic link: a link
// standing at path is itself replaced by the new file, and whatever it pointed at is left as it
// was. A link there is no file of ours, and writing through it would put our text into some
// other file of the user's. A regular file that is replaced keeps its permission bits.
Result<void> WriteFileAtomically(const QString& path, QByteArrayView bytes);

// Moves the file at path aside, to path + ".damaged" (a file already there is replaced), so that
// a file that does not read as ours is kept for the user before a new one takes its name.
// Succeeds when nothing is left at path; fails, saying why, when the file could not be moved.
Result<void> KeepDamagedFileAside(const QString& path);

// The name the file at path is kept under by KeepDamagedFileAside.
QString DamagedFilePath(const QString& path);
