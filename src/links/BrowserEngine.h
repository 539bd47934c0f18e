#pragma once
// The web engine lives in a module of its own ("quillzen_webengine"), loaded the
// first time the browser pane shows: linked into the reader, its libraries would cost every
// start tens of megabytes that most runs never use. (The OpenGL composition its view needs
// comes with the main window: see PrepareWindowForBrowserEngine.)
class BrowserView;
class QWidget;

// Call first thing in main, while the process has one thread: Chromium's sandbox cannot
// start for root, so it is turned off for root only (an explicit QTWEBENGINE_DISABLE_SANDBOX
// is left as it is). Does nothing in a build without the web engine.
void PrepareBrowserEngine();

// Call on the window the pane will show in, before its native window exists (before it is
// first shown). The engine's view is drawn through OpenGL composition, which Qt gives a window
// only when it makes the window's native window: a window made without it is destroyed and
// made anew when the view first enters it, under a new native window id (an unmap and a map
// on screen, and whatever held the old id loses the window). With the engine's module
// installed the window is given it from the start, and keeps its native window for good.
// Does nothing in a build without the engine or when its module is not installed.
void PrepareWindowForBrowserEngine(QWidget& window);

// What the module exports: a new web engine view whose widget is a child of `parent`.
using EngineViewMaker = BrowserView* (*)(QWidget* parent);
inline constexpr char kEngineViewMakerName[] = "QuillzenMakeWebEngineView";
inline constexpr char kEngineModuleName[] = "quillzen_webengine";

// Loads the module from the executable's folder (or <prefix>/lib/quillzen) once and returns its
// view maker; null in a build without the engine, or when the module is missing or unusable (then
// again null on every later call, without another attempt).
EngineViewMaker LoadBrowserEngine();
