#pragma once
// Replacing a file in one step, for every file the reader writes (book lists, the INI files,
// thumbnails, the link files).
#include <QByteArrayView>
#include <QString>

// Writes bytes to a temporary file beside path, which takes path's name only once it is
// complete: a crash or a full disk never leaves half a file that would later pass for a
// finished one. On failure the file that was at path, if any, is untouched, no temporary
// file is left behind, false is returned and error, when given, says why (without the path).
// The folder must exist; it is not created.
[[nodiscard]] bool WriteFileAtomically(const QString& path, QByteArrayView bytes,
                                       QString* error = nullptr);
