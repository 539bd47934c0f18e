#pragma once
// Unpacked pages live in the temporary folder only while they are decoded: a page that comes
// back on show is unpacked again, so nothing piles up there however many comics are read.
#include <QString>

// Removes the page unpacked at `file` below `folder` when it goes out of scope, together with
// the sub-folders its entry name made that are left empty. Nothing outside `folder` is ever
// touched; a `file` outside it, or empty, is left alone.
class TemporaryPage {
public:
    TemporaryPage(const QString& folder, const QString& file);
    ~TemporaryPage();
    TemporaryPage(const TemporaryPage&) = delete;
    TemporaryPage& operator=(const TemporaryPage&) = delete;

private:
    QString folder_;
    QString file_;
};

// Empties the private pages folder of what an earlier run left when it ended without
// cleaning up. Links inside it are removed, never followed; the folder itself stays.
void ClearPagesFolder(const QString& folder);
