/*
 * Unpacks one entry of an outer archive into a fresh QTemporaryDir below the scratch folder and
 * records where that entry landed; the temporary folder is a member, so it goes away with the
 * object.
 */
#include "archive/UnpackedArchive.h"

#include <QDir>

UnpackedArchive::UnpackedArchive(const QString& scratchFolder)
    : folder_(QDir(scratchFolder).filePath(QStringLiteral(".comic-inside-XXXXXX"))) {}

Result<std::unique_ptr<UnpackedArchive>> UnpackedArchive::Unpack(TArchiveReader& outer,
                                                                 const ArchiveEntry& entry,
                                                                 const QString& scratchFolder) {
    // QTemporaryDir cannot be made below a folder that does not exist, so the scratch folder is
    // created first.
    QDir().mkpath(scratchFolder);
    std::unique_ptr<UnpackedArchive> unpacked(new UnpackedArchive(scratchFolder));
    if (!unpacked->folder_.isValid())
        return Failure{QStringLiteral("cannot make a folder in %1: %2")
                           .arg(scratchFolder, unpacked->folder_.errorString())};
    const QString folder = unpacked->folder_.path();
    if (Result<void> written = outer.ExtractEntries(folder, false, {entry.FileName}); !written)
        return written.error();
    // The path is worked out from the same folder and name that extraction used; an empty result
    // refuses the entry.
    unpacked->path_ = TArchiveReader::ExtractionPath(folder, entry.FileName, false);
    if (unpacked->path_.isEmpty())
        return Failure{FailureKind::Refused, QStringLiteral("%1: unsafe name").arg(entry.FileName)};
    return unpacked;
}
