#include "platform/EditorWindow.h"

#include <QApplication>
#include <QEvent>

EditorWindow::EditorWindow(const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setWindowTitle(caption);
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
    if (QApplication::activeModalWidget()) return;
    Deactivated();
}

void EditorWindow::Deactivated() {
    close();
}
