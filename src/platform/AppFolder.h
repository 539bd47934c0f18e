#pragma once
// Where the reader finds its Data, Library and Help folders, and where pages are unpacked.
#include <QString>

// The application folder (the executable's, a per-user one or one named on the command
// line: see AppFolderChoice.h), without a trailing separator. Tests point it elsewhere.
QString AppFolder();
void SetAppFolder(const QString& folder);

// The folder of the running executable, whatever the application folder is.
QString ExecutableFolder();

// AppFolder() joined with a relative part written with "/" ("Data/Settings.ini").
QString AppPath(const QString& relative);

// A skin picture of the Data folder by its file name ("bar1.bmp").
QString DataFile(const char* name);

// The private per-user folder that extracted pages go to, with a trailing "/".
// Created with mode 0700 and checked to be a real folder owned by us; when that fails
// the fallback is AppFolder() + "/Temp/Pages/". Tests may point it elsewhere.
QString PagesTempFolder();
void SetPagesTempFolder(const QString& folder);
