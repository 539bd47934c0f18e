#pragma once
// The three links' files in the Data folder: "URL0n.txt" (line 0 is the address a link tile
// opens), "URL0n.jpg" (its picture), and the two the updater keeps beside them. Everything
// here runs on the user-interface thread, which the link tiles read these files on.
#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int kLinkCount = 3;

// Names of link n (1 to 3) on the link server: "URL01.txt", "URL01.jpg".
QString LinkTextName(int n);
QString LinkPictureName(int n);

// Full paths of link n's files in the application folder's Data.
QString LinkTextPath(int n);       // "Data/URL01.txt"
QString LinkPicturePath(int n);    // "Data/URL01.jpg"
QString LinkNewTextPath(int n);    // "Data/URL01.bck", the new text until it takes the .txt's place
QString LinkOldPicturePath(int n); // "Data/URL01.old", the first picture a replacement displaced

// Gives every link that has no text file one holding the single line "none", a placeholder
// that differs from every real address. A file that cannot be made is a line on standard
// error.
void CheckLinkFiles();

// The lines of link n's text file, or nothing when it is missing or cannot be read.
std::optional<QStringList> ReadLinkText(int n);

// Puts a fetched link in place of link n's files: the picture is written first and the text
// last, each in one step, so that an interrupted replacement leaves either the old text
// (and the next run tries again) or the whole new link, never a link without its text. The
// picture it displaces is kept as ".old" only when no ".old" exists yet (a copy that fails is
// a line on standard error). A failure, naming the file and why, when the link's text was
// not replaced.
[[nodiscard]] Result<void> ReplaceLink(int n, const QStringList& lines, const QByteArray& picture);
