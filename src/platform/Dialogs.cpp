#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
std::unique_ptr<Dialogs>& Current() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}
} // namespace

Dialogs& AppDialogs() {
    return *Current();
}

std::unique_ptr<Dialogs> SetAppDialogs(std::unique_ptr<Dialogs> dialogs) {
    std::swap(Current(), dialogs);
    return dialogs;
}

void QtDialogs::ShowMessage(const QString& text) {
    QMessageBox::information(ActiveWindow(), kApplicationTitle, text);
}

bool QtDialogs::Ask(const QString& text) {
    return QMessageBox::question(ActiveWindow(), kApplicationTitle, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QStringList QtDialogs::OpenFiles(const QString& title, const QString& filter, bool many) {
    if (many) return QFileDialog::getOpenFileNames(ActiveWindow(), title, QString(), filter);
    const QString one = QFileDialog::getOpenFileName(ActiveWindow(), title, QString(), filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

bool ScriptedDialogs::Ask(const QString& text) {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QStringList ScriptedDialogs::OpenFiles(const QString& title, const QString& filter, bool many) {
    openRequests.push_back({title, filter, many});
    if (openAnswers.empty()) return {};
    QStringList answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}
