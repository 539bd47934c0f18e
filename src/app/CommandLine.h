#pragma once
// What the reader was asked to do on its command line. Read before the application object
// exists, so that --help and --version answer without a display, a window or the
// single-instance lock.
#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, BadUsage };
    Action action = Action::Run;
    // From --app-folder, made absolute; empty when not given.
    QString appFolder;
    // The first file argument as an absolute local path (a relative path is taken from the
    // working folder, a file:// URL becomes its path); empty when there is none or it names
    // something that is not a local file. A name that is no UTF-8 keeps its bytes
    // (PathFromNative): open and stat it through NativePath, show it through DisplayPath.
    QString comic;
    // Why the arguments were refused, for BadUsage.
    QString problem;
};

// `arguments` are the program's arguments without the program name. Options the toolkit
// reads itself ("-platform offscreen", "-style fusion") are passed over.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder);
CommandLine ParseCommandLine(int argc, char** argv);

QString CommandLineUsage();
QString VersionText();

// For every action but Run: prints what it asks for (the usage goes to standard error after
// a refusal) and returns the process's exit status, 0 or 2.
int AnswerCommandLine(const CommandLine& commandLine);
