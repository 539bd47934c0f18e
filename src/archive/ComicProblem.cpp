#include "archive/ComicProblem.h"

#include "archive/ArchiveFormat.h"
#include "archive/ContentCensus.h"
#include "archive/PageLimits.h"

#include <QRegularExpression>

namespace {

// The libraries say a password is the trouble only in their words: UnRAR's codes as we name
// them ("password needed", "wrong password"), libarchive's messages about encrypted headers
// or entries and a missing passphrase.
bool NeedsPassword(const Failure& failure) {
    static const QRegularExpression words(QStringLiteral("password|passphrase|encrypt"),
                                          QRegularExpression::CaseInsensitiveOption);
    return failure.reason.contains(words);
}

} // namespace

ComicProblem WhyNoPages(const QString& archivePath, const Result<void>& listing) {
    if (SniffArchiveFormat(archivePath) == ArchiveFormat::Unknown) return ComicProblem::NotAComic;
    if (!listing) {
        if (NeedsPassword(listing.error())) return ComicProblem::Password;
        // An archive read to its end without a single entry (TArchiveReader's "no entries") is
        // whole, only empty.
        if (listing.error().reason == QLatin1String("no entries")) return ComicProblem::NoPictures;
        return ComicProblem::Damaged;
    }
    // Listed, yet no page: pictures that need a password are no pages either.
    ContentCensus census;
    TArchiveReader reader;
    reader.OnListFile = [&census](TArchiveReader*, const ArchiveEntry& entry) {
        census.Count(entry);
    };
    (void)reader.ListArchive(archivePath);
    return ProblemOf(census);
}

ComicProblem ProblemOf(const ContentCensus& census) {
    if (census.lockedPages) return ComicProblem::Password;
    if (census.unreadPictures) return ComicProblem::UnreadPictures;
    return ComicProblem::NoPictures;
}

bool OutOfRoom(const Failure& failure) {
    return failure.reason.contains(kNoRoomReason);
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
    return QStringLiteral("This kind of file is not a comic archive.");
}
