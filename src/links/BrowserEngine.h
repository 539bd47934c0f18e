#pragma once
// The web engine lives in a module of its own ("quillzen_webengine"), loaded the
// first time the browser pane shows: linked into the reader, its libraries would cost every
// start tens of megabytes that most runs never use. Its view draws through OpenGL in a native
// window of its own inside the pane, so the windows it shows in need nothing prepared for it.
class BrowserView;
class QWidget;

// Call first thing in main, while the process has one thread: Chromium's sandbox cannot
// start for root, so it is turned off for root only (an explicit QTWEBENGINE_DISABLE_SANDBOX
// is left as it is). Does nothing in a build without the web engine.
void PrepareBrowserEngine();

// What the module exports: a new web engine view whose widget is a child of `parent`.
using EngineViewMaker = BrowserView* (*)(QWidget* parent);
inline constexpr char kEngineViewMakerName[] = "QuillzenMakeWebEngineView";
inline constexpr char kEngineModuleName[] = "quillzen_webengine";

// Loads the module from the executable's folder (or <prefix>/lib/quillzen) once and returns its
// view maker; null in a build without the engine, or when the module is missing or unusable (then
// again null on every later call, without another attempt).
EngineViewMaker LoadBrowserEngine();

// A new web engine view whose widget is a child of `parent`, from the module (loaded on the
// first call); null without the module, or when it could not make its view (the reason on
// standard error).
BrowserView* MakeEngineView(QWidget* parent);
