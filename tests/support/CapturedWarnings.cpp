/*
 * Gathers Qt warning messages into a shared list while a CapturedWarnings lives: construction
 * empties the list and installs Collect, destruction restores the previous handler. The mutex
 * guards the list against concurrent logging.
 */
#include "support/CapturedWarnings.h"

#include <mutex>

namespace {

std::mutex g_mutex;
QStringList g_lines;

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtWarningMsg) return;
    const std::lock_guard lock(g_mutex);
    g_lines.append(message);
}

} // namespace

CapturedWarnings::CapturedWarnings() {
    {
        const std::lock_guard lock(g_mutex);
        g_lines.clear();
    }
    previous_ = qInstallMessageHandler(Collect);
}

CapturedWarnings::~CapturedWarnings() {
    qInstallMessageHandler(previous_);
}

QStringList CapturedWarnings::Lines() const {
    const std::lock_guard lock(g_mutex);
    return g_lines;
}

// Keeps each line that contains every part; an empty parts list keeps every line.
QStringList CapturedWarnings::LinesWith(const QStringList& parts) const {
    QStringList found;
    for (const QString& line : Lines()) {
        bool all = true;
        for (const QString& part : parts)
            all = all && line.contains(part);
        if (all) found.append(line);
    }
    return found;
}
