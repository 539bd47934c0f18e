#pragma once
// One entry of an archive that a test builds in memory.
#include <QByteArray>
#include <QString>

struct ArchiveItem {
    enum class Kind { File, Folder, Symlink, Hardlink, FileCopy };

    QString name; // stored as given, separators included
    QByteArray data;
    Kind kind = Kind::File;
    QString target; // what a link points to
    // Marked as needing a password: only the RAR writer knows this. It sets the header's
    // encryption mark and keeps the data plain (a listing never reads it, and without a
    // password nothing can be unpacked anyway). The ZIP and 7z writers store the entry plain.
    bool encrypted = false;

    static ArchiveItem File(const QString& name, const QByteArray& data) {
        return {name, data, Kind::File, {}, false};
    }
    static ArchiveItem EncryptedFile(const QString& name, const QByteArray& data) {
        return {name, data, Kind::File, {}, true};
    }
    static ArchiveItem Folder(const QString& name) { return {name, {}, Kind::Folder, {}, false}; }
    static ArchiveItem Link(Kind kind, const QString& name, const QString& target) {
        return {name, {}, kind, target, false};
    }
};
