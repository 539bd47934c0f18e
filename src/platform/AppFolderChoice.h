#pragma once
// Which folder is the application folder. A build folder or a portable copy keeps its skin,
// settings, lists and thumbnails beside the executable; an installed reader cannot write
// there, so each user gets a folder of their own, filled from the installed copy.
#include <QString>

struct AppFolderPlaces {
    // Named on the command line; used whatever it holds, created and filled like the
    // per-user folder.
    QString explicitFolder;
    // The executable's folder: chosen when it holds Data/ and is writable.
    QString executableFolder;
    // The user's data home ($XDG_DATA_HOME, by default ~/.local/share).
    QString userDataHome;
    // The installed copy of the skin, help page and starter lists (<prefix>/share/quillzen).
    QString installedFolder;
};

// The places of this process; call once the application object exists.
AppFolderPlaces ThisProcessAppFolderPlaces(const QString& explicitFolder);

// The application folder for `places`. The per-user folder, userDataHome + "/quillzen" (or
// the named one), is created (mode 0700) and given every installed file it lacks; when the
// per-user folder cannot be made, the executable's folder is the answer, as before.
QString ChooseAppFolder(const AppFolderPlaces& places);

// Copies into `to` every file below `from` that `to` does not have yet, making folders as
// needed. Never replaces or changes a file already there; the copies belong to the user
// (read-write for them) even when the installed files are read-only. False when a copy failed.
bool CopyMissingFiles(const QString& from, const QString& to);
