import QtQuick
import QtWebEngine

WebEngineView {
    // The page's title on the window that shows it: the reader's side reads it from there.
    onTitleChanged: Window.window.title = title
}
