#pragma once
// Runs a helper program (a fixture generator, localedef) and waits for it, for tests.
//
// Through plain fork and exec rather than QProcess: Qt starts a child with a vfork-style
// clone that ThreadSanitizer does not see, so the child runs through TSan's hooks on the
// parent's own state and TSan reports races on data that is correctly locked. A test that
// starts a program through this runs under ThreadSanitizer like any other.
#include <QString>
#include <QStringList>
#include <chrono>

// True when `program` (a path, or a name looked up in PATH) ran and exited with status 0
// within `limit`; a program still running then is killed. Its output goes where the test's
// goes.
bool RunProgram(const QString& program, const QStringList& arguments,
                std::chrono::milliseconds limit);
