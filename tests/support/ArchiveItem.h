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
    // Only the RAR writer knows these two. The unpacked size its header declares (-1: the
    // data's own size), and the dictionary it asks for as RAR 5's power of two above 128 KB
    // (RAR 4 headers carry no such field and ignore it).
    qint64 declaredSize = -1;
    int dictionaryLog = 0;

    static ArchiveItem File(const QString& name, const QByteArray& data) {
        return {name, data, Kind::File, {}, false, -1, 0};
    }
    static ArchiveItem EncryptedFile(const QString& name, const QByteArray& data) {
        return {name, data, Kind::File, {}, true, -1, 0};
    }
    static ArchiveItem Declaring(const QString& name, const QByteArray& data, qint64 size,
                                 int dictionaryLog = 0) {
        return {name, data, Kind::File, {}, false, size, dictionaryLog};
    }
    static ArchiveItem Folder(const QString& name) {
        return {name, {}, Kind::Folder, {}, false, -1, 0};
    }
    static ArchiveItem Link(Kind kind, const QString& name, const QString& target) {
        return {name, {}, kind, target, false, -1, 0};
    }
};
