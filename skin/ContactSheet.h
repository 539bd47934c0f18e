#pragma once
// Review sheets of the whole skin, for the eye of whoever changes it.
#include <QString>

namespace skin {

// Writes screen.png (the screens put together, with every hover look) and parts.png (every
// picture enlarged, keyed ones both raw and on their bar) into the folder. True on success.
bool WriteContactSheets(const QString& folder);

} // namespace skin
