#pragma once
// Writing a file whole or not at all.
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// Replaces (or creates) the file at path with bytes in one step: they go to a temporary file
// beside it, which then takes the name (a symbolic link there is itself replaced; what it
// pointed at is untouched). On failure the old file is untouched and no temporary file is
// left; the reason names the file.
[[nodiscard]] Result<void> ReplaceFileContent(const QString& path, const QByteArray& bytes);
