#pragma once
// Collects the warning lines written while it lives, from any thread, so a test can pin that
// a failure was reported on standard error rather than swallowed. Only one lives at a time.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CapturedWarnings {
public:
    CapturedWarnings();
    ~CapturedWarnings();
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    QStringList Lines() const;
    // The lines that hold every one of `parts`.
    QStringList LinesWith(const QStringList& parts) const;

private:
    QtMessageHandler previous_;
};
