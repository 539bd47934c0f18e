#pragma once
// A window of the reader's own beside the main window (the library and theme editors): it
// stays above the other windows, and while it is up the screens beneath take no input, so a
// click outside it never reaches a tile or button under the pointer. It may close when it
// loses the focus, so it never lingers half-hidden behind the screen it edits; a modal dialog
// it opens takes the focus without closing it.
#include <QString>
#include <QWidget>

class EditorWindow : public QWidget {
public:
    explicit EditorWindow(const QString& caption, QWidget* parent = nullptr);

    // Shows the window in front and gives it the focus.
    void ShowInFront();

protected:
    void changeEvent(QEvent* event) override;
    // Runs when another window took the focus: another editor window, or the main window
    // when the window manager gives it the focus on a click. Closes the window.
    virtual void Deactivated();
};
