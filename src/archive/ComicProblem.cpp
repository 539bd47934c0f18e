#include "archive/ComicProblem.h"

#include "archive/ArchiveFormat.h"
#include "archive/CustomRar.h"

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
        // An archive read to its end without a single entry (TRAR's "no entries") is whole,
        // only empty.
        if (listing.error().reason == QLatin1String("no entries")) return ComicProblem::NoPictures;
        return ComicProblem::Damaged;
    }
    // Listed, yet no page: pictures that need a password are no pages either.
    bool locked = false;
    TRAR reader;
    reader.OnListFile = [&locked](TRAR*, const ArchiveEntry& entry) {
        locked = locked || (entry.Encrypted && TCustomRar::IsPageName(entry.FileName));
    };
    (void)reader.ListArchive(archivePath);
    return locked ? ComicProblem::Password : ComicProblem::NoPictures;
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
    case ComicProblem::NotAComic:
        break;
    }
    return QStringLiteral("This kind of file is not a comic archive.");
}
