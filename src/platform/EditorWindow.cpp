#include "platform/EditorWindow.h"

#include <QApplication>
#include <QEvent>

EditorWindow::EditorWindow(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(caption);
    // Input to the main window is held back while an editor is up: a click meant to dismiss
    // the editor would otherwise also open the book under the pointer. An editor shown from
    // another (the theme editor from the library editor) is the newest modal window and takes
    // the input itself.
    setWindowModality(Qt::ApplicationModal);
}

void EditorWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void EditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !isVisible()) return;
    // The open dialogs and message boxes are modal: while one is up the focus is only lent.
    // Another editor window is modal too, but takes the focus for good.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && !dynamic_cast<EditorWindow*>(modal)) return;
    Deactivated();
}

void EditorWindow::Deactivated() {
    close();
}
