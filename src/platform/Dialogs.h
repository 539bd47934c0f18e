#pragma once
// Modal messages and file dialogs go through one interface, so tests script the answers
// instead of blocking on a window. Message boxes carry the application title.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const QString& text) = 0;
    // True for "Yes".
    virtual bool Ask(const QString& text) = 0;
    // Empty when the user cancels. `filter` is a Qt name filter ("Comic books (*.cbr)").
    virtual QStringList OpenFiles(const QString& title, const QString& filter, bool many) = 0;
};

// The dialogs in use; a real one on Qt windows unless replaced. The real one also appends the
// text of every message and question to the file named by QUILLZEN_MESSAGE_LOG, if any.
Dialogs& AppDialogs();
// Replaces the dialogs in use; the previous ones are returned to the caller.
std::unique_ptr<Dialogs> SetAppDialogs(std::unique_ptr<Dialogs> dialogs);

inline const QString kApplicationTitle = QStringLiteral("Quillzen CBR Reader");

class QtDialogs : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    bool Ask(const QString& text) override;
    QStringList OpenFiles(const QString& title, const QString& filter, bool many) override;
};

// Records every message and answers from queues filled by the test.
class ScriptedDialogs : public Dialogs {
public:
    void ShowMessage(const QString& text) override { messages.push_back(text); }
    bool Ask(const QString& text) override;
    QStringList OpenFiles(const QString& title, const QString& filter, bool many) override;

    struct OpenRequest {
        QString title;
        QString filter;
        bool many = false;
    };

    QStringList messages;
    QStringList questions;
    std::deque<bool> answers;            // Ask returns false when empty
    std::deque<QStringList> openAnswers; // OpenFiles returns nothing when empty
    std::vector<OpenRequest> openRequests;
};

// While it lives, messages are held back instead of shown, and questions and file dialogs go
// to the dialogs that were in use: a message said while the main window is still being built
// would stand on an empty screen. Take() hands the held texts over, to be shown once there is
// a window to show them over.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    QStringList Take();

private:
    class Holding;
    Holding* holding_;
    std::unique_ptr<Dialogs> previous_;
};
