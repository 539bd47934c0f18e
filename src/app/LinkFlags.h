#pragma once
// Set by the link updater when it has replaced a link's files; read by the main window
// when it reloads the link tiles. Only touched on the user-interface thread.
inline bool LinkChanged1 = false;
inline bool LinkChanged2 = false;
inline bool LinkChanged3 = false;
