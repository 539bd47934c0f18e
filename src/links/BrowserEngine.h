#pragma once
// What the web engine needs of the process before the application object exists.

// Call first thing in main, before the QApplication is made: the engine shares OpenGL
// contexts with Qt, and Chromium's sandbox cannot start for root, so it is turned off for
// root only (an explicit QTWEBENGINE_DISABLE_SANDBOX is left as it is). Does nothing in a
// build without the web engine.
void PrepareBrowserEngine();
