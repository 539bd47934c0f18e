#pragma once
// A worker's own folder below the pages folder. Each worker that unpacks (a spread prepared
// ahead, covers) unpacks into one of these, so a page it unpacks never meets a file of the
// same name that another thread unpacks or removes meanwhile, whatever order they run in.
//
// Its name starts with ".": entries below a hidden folder are never pages, so no page the
// user-interface thread unpacks into the pages folder itself can land inside it.
#include "platform/Result.h"

#include <QString>

class ScratchFolder {
public:
    // Makes a new private folder of a name of its own directly below `parent`, which must
    // exist. When it cannot be made, Path() is empty and Made() holds the reason.
    explicit ScratchFolder(const QString& parent);
    // Removes the folder with everything left below it; links inside are removed, never
    // followed.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, ending in "/"; empty when it could not be made.
    const QString& Path() const { return path_; }
    const Result<void>& Made() const { return made_; }

private:
    QString path_;
    Result<void> made_;
};
