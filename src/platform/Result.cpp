#include "platform/Result.h"

#include <QDebug>

void WarnFailure(const QString& what, const Failure& failure) {
    QString line = what + QStringLiteral(": ") + failure.reason;
    // One line, whatever a back end's message holds.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qWarning().noquote() << line;
}
