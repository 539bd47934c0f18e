/*
 * Tests name a format by TestFormat and run once per value of AllTestFormats, with FormatName
 * giving each case a readable label through PrintTo and FormatParamName. BuildArchive turns a
 * format and a list of items into archive bytes for a test to write to disk. ListEntries then
 * gathers what a reader reports for that file, and ReadAll, Crc32Of and TreeOf inspect what
 * extraction wrote. The format list is built once on first use; no other helper keeps state
 * between calls.
 */
#pragma once
// Helpers shared by the archive tests: building archives of every format the reader takes,
// listing them, and looking at what extraction left on disk.
#include "archive/ArchiveReader.h"
#include "support/LibarchiveWriter.h"
#include "support/RarWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <zlib.h>

enum class TestFormat { Rar4, Rar5, Zip, SevenZip };

inline const std::vector<TestFormat>& AllTestFormats() {
    // Built once and returned by reference, so every ValuesIn over it sees the same four formats
    // in this order.
    static const std::vector<TestFormat> formats{TestFormat::Rar4, TestFormat::Rar5,
                                                 TestFormat::Zip, TestFormat::SevenZip};
    return formats;
}

inline std::string FormatName(TestFormat format) {
    switch (format) {
    case TestFormat::Rar4:
        return "Rar4";
    case TestFormat::Rar5:
        return "Rar5";
    case TestFormat::Zip:
        return "Zip";
    case TestFormat::SevenZip:
        return "SevenZip";
    }
    // Reached only for a value outside the four enumerators; it keeps the function returning on
    // every path.
    return "Unknown";
}

// Found by googletest through argument lookup and used to print a format by name in failure
// messages.
inline void PrintTo(TestFormat format, std::ostream* out) {
    *out << FormatName(format);
}

inline std::string FormatParamName(const testing::TestParamInfo<TestFormat>& param) {
    return FormatName(param.param);
}

inline QByteArray BuildArchive(TestFormat format, const std::vector<ArchiveItem>& items) {
    switch (format) {
    case TestFormat::Rar4:
        return WriteRar(RarFormat::Rar4, items);
    case TestFormat::Rar5:
        return WriteRar(RarFormat::Rar5, items);
    case TestFormat::Zip:
        return WriteZip(items);
    case TestFormat::SevenZip:
        return Write7z(items);
    }
    // An empty archive for a format value that has no writer.
    return {};
}

struct Listing {
    Result<void> ok; // how the listing ended, with the library's reason when it failed
    std::vector<ArchiveEntry> entries;

    // Names in listing order with duplicates kept, in the form ExtractEntries takes as the list to
    // unpack.
    QStringList Names() const {
        QStringList names;
        for (const ArchiveEntry& entry : entries)
            names.append(entry.FileName);
        return names;
    }
};

inline Listing ListEntries(TArchiveReader& reader, const QString& path) {
    Listing listing;
    // The lambda holds a reference to the local listing and appends each entry in the order the
    // reader reports it.
    reader.OnListFile = [&listing](TArchiveReader*, const ArchiveEntry& entry) {
        listing.entries.push_back(entry);
    };
    listing.ok = reader.ListArchive(path);
    // Cleared before returning: the callback refers to the local listing, and a later listing on
    // the same reader must not write through it.
    reader.OnListFile = nullptr;
    return listing;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one compare
    // alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline quint32 Crc32Of(const QByteArray& bytes) {
    // Seeded with 0, this is the CRC-32 of the whole array; an empty array gives 0.
    return static_cast<quint32>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

// Every path below `folder`, relative, with "/" after folders and "@" after links; links are
// listed, never followed.
inline QStringList TreeOf(const QString& folder) {
    QStringList tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString relative = QDir(folder).relativeFilePath(info.filePath());
        // The link test comes first because isDir follows a link to a folder, which would
        // otherwise be marked "/".
        if (info.isSymLink())
            relative += QLatin1Char('@');
        else if (info.isDir())
            relative += QLatin1Char('/');
        tree.append(relative);
    }
    // Sorted so the comparison does not depend on the order the iterator walks the folder.
    tree.sort();
    return tree;
}
