#pragma once
// Empties a folder tree however deep it goes. Removal by path stops at PATH_MAX ("file name too
// long") and one open descriptor per level stops at the descriptor limit, while a hostile
// archive, or an older run that unpacked one, can leave tens of thousands of nested folders.

// Removes everything below the folder open at `folder`, the folder itself staying. Each level
// is reached from its parent's descriptor and left through "..", checked to lead back to the
// parent it came from, so only two folders are open at a time and no path is ever built. Links
// are removed, never followed. True when the folder ends up empty.
bool EmptyFolderAt(int folder);
