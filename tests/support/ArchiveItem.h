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

    static ArchiveItem File(const QString& name, const QByteArray& data) {
        return {name, data, Kind::File, {}};
    }
    static ArchiveItem Folder(const QString& name) { return {name, {}, Kind::Folder, {}}; }
    static ArchiveItem Link(Kind kind, const QString& name, const QString& target) {
        return {name, {}, kind, target};
    }
};
