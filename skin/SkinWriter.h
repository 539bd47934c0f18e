#pragma once
// Writes the skin into an application folder: pictures and help always, the starter book
// lists and the link pictures only where the reader has none yet.
#include <QString>
#include <QStringList>

namespace skin {

// Returns the problems met; empty when every file was written.
QStringList WriteSkin(const QString& folder);

} // namespace skin
