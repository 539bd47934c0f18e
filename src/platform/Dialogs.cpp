#include "platform/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace {
std::unique_ptr<Dialogs>& Current() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

// A message belongs over the window the user works in. A window just shown may not be active
// yet (the window manager decides): then over the program's window on show, never over
// nothing while there is one.
QWidget* ActiveWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window) return window;
    return nullptr;
}

// What a message box says cannot be read off the screen by a test driving the real program
// (X11 knows the box's caption only), so the text also goes, one a line, to the file that
// QUILLZEN_MESSAGE_LOG names, when it names one.
void LogMessage(const QString& text) {
    const QString log = qEnvironmentVariable("QUILLZEN_MESSAGE_LOG");
    if (log.isEmpty()) return;
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(text.toUtf8() + '\n');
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
    LogMessage(text);
    QMessageBox::information(ActiveWindow(), kApplicationTitle, text);
}

bool QtDialogs::Ask(const QString& text) {
    LogMessage(text);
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

class HeldMessages::Holding : public Dialogs {
public:
    explicit Holding(Dialogs& forward) : forward_(forward) {}
    void ShowMessage(const QString& text) override { held.push_back(text); }
    bool Ask(const QString& text) override { return forward_.Ask(text); }
    QStringList OpenFiles(const QString& title, const QString& filter, bool many) override {
        return forward_.OpenFiles(title, filter, many);
    }
    QStringList held;

private:
    Dialogs& forward_;
};

HeldMessages::HeldMessages() {
    auto holding = std::make_unique<Holding>(AppDialogs());
    holding_ = holding.get();
    previous_ = SetAppDialogs(std::move(holding));
}

HeldMessages::~HeldMessages() {
    SetAppDialogs(std::move(previous_));
}

QStringList HeldMessages::Take() {
    return std::exchange(holding_->held, {});
}
