#pragma once
// Why a file gives the reader no page, in the terms a user can act on: the reasons the
// message under "File Error!" names. The archive library's own reason goes to standard error.
#include "platform/Result.h"

#include <QString>

enum class ComicProblem {
    NoPictures,     // an archive that holds no page picture
    Password,       // its pictures, or its whole listing, need a password
    Damaged,        // an archive of a kind we read that cannot be read through
    NotAComic,      // no RAR, ZIP, 7z or tar archive at all
    NoRoom,         // a page could not be unpacked: the temporary folder's disk is full
    UnreadPictures, // pictures of a kind the reader does not read (HEIF, TIFF, ...)
    TooManyPages,   // more pages than kMaxComicPages
    InnerTooLarge   // its one comic archive inside is beyond the size a page may have
};

// The problem a failure of listing or unpacking an archive of a kind we read means to a user,
// from its kind alone.
ComicProblem ProblemOfFailure(const Failure& failure);

// Tells the problem of the file at `archivePath`, given how listing it ended (`listing`); a
// listing that succeeded means the archive held no page. Reads the archive's headers again
// to tell pictures that need a password or of a kind the reader does not read from no
// pictures at all.
ComicProblem WhyNoPages(const QString& archivePath, const Result<void>& listing);

// The line a user reads for the problem.
QString ComicProblemText(ComicProblem problem);

struct ContentCensus;
// The problem of an archive listed whole without a page, from what its listing met.
ComicProblem ProblemOf(const ContentCensus& census);
