/*
 * Makes one temporary application folder per process, with Data, Library and Temp inside, and on
 * the first call points the app folder and the pages folder at it; inputs are written below it,
 * and a failed check prints its detail and aborts so the engine keeps the input.
 */
#include "FuzzSupport.h"

#include "platform/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

const QString& FuzzFolder() {
    // Function-local statics run once per process, and the QTemporaryDir removes the folder when
    // the process exits.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quillzen-fuzz-XXXXXX"));
    static const QString path = [] {
        if (!dir.isValid()) FuzzFailure("a temporary folder for the harness");
        for (const char* sub : {"Data", "Library", "Temp"})
            QDir(dir.path()).mkpath(QLatin1String(sub));
        SetAppFolder(dir.path());
        SetPagesTempFolder(dir.path() + QStringLiteral("/Temp"));
        return dir.path();
    }();
    return path;
}

QString WriteFuzzFile(const QString& relative, const std::uint8_t* data, std::size_t size) {
    const QString path = FuzzFolder() + QLatin1Char('/') + relative;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        FuzzFailure("writing the input to a file", path);
    return path;
}

void FuzzFailure(const char* what, const QString& detail) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}
