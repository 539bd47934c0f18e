#pragma once
// A temporary folder per test that becomes the application folder while the test runs.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Sandbox {
public:
    // Creates the folder with empty Data, Library and Help subfolders, points AppFolder()
    // and PagesTempFolder() into it, and restores nothing: every test makes its own.
    Sandbox();
    QString Path(const QString& relative = {}) const;
    // Writes bytes to a file below the sandbox, making folders as needed.
    QString Write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Every file still below the pages folder, at any depth: what an unpacking left behind.
QStringList PagesLeft();

// The shared fixtures folder (real RAR archives and tools), or empty when it is absent.
QString SharedDir();
