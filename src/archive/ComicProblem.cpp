/*
 * Maps how a listing ended, or what it met, to the ComicProblem a user sees, and each problem to
 * its line of text. WhyNoPages lists the archive again on a fresh reader with only a census
 * attached. That second pass tells pictures behind a password, or of an unread kind, from no
 * pictures at all.
 */
#include "archive/ComicProblem.h"

#include "archive/ArchiveFormat.h"
#include "archive/ContentCensus.h"
#include "archive/PageLimits.h"

ComicProblem ProblemOfFailure(const Failure& failure) {
    // Only Password, NoRoom and Empty map to a problem of their own; every other kind, Cancelled
    // and TooLarge included, reads as Damaged.
    switch (failure.kind) {
    case FailureKind::Password:
        return ComicProblem::Password;
    case FailureKind::NoRoom:
        return ComicProblem::NoRoom;
    // An archive read to its end without a single entry is whole, only empty.
    case FailureKind::Empty:
        return ComicProblem::NoPictures;
    case FailureKind::Other:
    case FailureKind::NotFound:
    case FailureKind::Refused:
    case FailureKind::Damaged:
    case FailureKind::Unsupported:
    case FailureKind::TooLarge:
    case FailureKind::Cancelled:
        break;
    }
    return ComicProblem::Damaged;
}

ComicProblem WhyNoPages(const QString& archivePath, const Result<void>& listing) {
    // Sniffing comes first, so a file of unknown kind is NotAComic whatever its listing returned.
    if (SniffArchiveFormat(archivePath) == ArchiveFormat::Unknown) return ComicProblem::NotAComic;
    if (!listing) return ProblemOfFailure(listing.error());
    // Listed, yet no page: pictures that need a password are no pages either.
    ContentCensus census;
    // A reader of its own leaves the caller's reader and its hooks untouched.
    TArchiveReader reader;
    reader.OnListFile = [&census](TArchiveReader*, const ArchiveEntry& entry) {
        census.Count(entry);
    };
    // The census counts what the listing met up to a failure, which the caller's listing has
    // reported already.
    IgnoreFailure(reader.ListArchive(archivePath), "the first listing of the file succeeded");
    return ProblemOf(census);
}

ComicProblem ProblemOf(const ContentCensus& census) {
    // The order decides: an archive with both encrypted pages and HEIF pictures is reported as
    // Password.
    if (census.lockedPages) return ComicProblem::Password;
    if (census.unreadPictures) return ComicProblem::UnreadPictures;
    return ComicProblem::NoPictures;
}

QString ComicProblemText(ComicProblem problem) {
    switch (problem) {
    case ComicProblem::NoPictures:
        return QStringLiteral("No pictures were found in this archive.");
    case ComicProblem::Password:
        return QStringLiteral("This archive is protected by a password.");
    case ComicProblem::Damaged:
        return QStringLiteral("This archive is damaged.");
    case ComicProblem::NoRoom:
        return QStringLiteral("There is no room left on the disk to unpack its pages.");
    case ComicProblem::UnreadPictures:
        return QStringLiteral("Its pictures are of a kind this reader does not read.");
    case ComicProblem::TooManyPages:
        return QStringLiteral("This comic has more than %1 pages.").arg(kMaxComicPages);
    case ComicProblem::InnerTooLarge:
        return QStringLiteral("The comic archive inside this archive is too large to open.");
    case ComicProblem::NotAComic:
        break;
    }
    // NotAComic, and any value outside the enum, get this line.
    return QStringLiteral("This kind of file is not a comic archive.");
}
