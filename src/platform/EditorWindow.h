#pragma once
// A window of the reader's own beside the main window (the library and theme editors): it
// stays above the other windows and closes as soon as it loses the focus, so it never lingers
// half-hidden behind the screen it edits. A modal dialog it opens takes the focus without
// closing it.
#include <QString>
#include <QWidget>

class EditorWindow : public QWidget {
public:
    explicit EditorWindow(const QString& caption, QWidget* parent = nullptr);

    // Shows the window in front and gives it the focus.
    void ShowInFront();

protected:
    void changeEvent(QEvent* event) override;
    // Runs when another window took the focus; closes the window.
    virtual void Deactivated();
};
