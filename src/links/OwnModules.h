#pragma once
// Code of our own that the reader loads the first time it is needed (the web engine view, the
// HTTP client), each in a module of its own: linked into the program, their libraries would
// be mapped and relocated at every start, though many runs never use them.
#include "platform/Result.h"

#include <QStringList>
#include <QtGlobal>

// Where such a module is taken from: beside the executable in a build folder or a portable
// copy; <prefix>/lib/quillzen when installed. Never the application folder (it may be the
// user's data folder) nor a search path: code is only taken from where the program was put.
QStringList OwnModuleFolders();

// The exported function `entry` of the module `name` (a file name without its suffix) from the
// first of `folders` whose module has it. The module stays loaded until the process ends. When
// none has it, the failure holds what each folder's attempt said.
Result<QFunctionPointer> ResolveOwnModule(const QStringList& folders, const char* name,
                                          const char* entry);
