// Every archive of the shared catalogue, written by RAR itself or crafted to be malformed,
// against what a complete RAR reader reports for it (CATALOG.md and listing.txt).
#include "ArchiveTestSupport.h"
#include "archive/ArchiveReader.h"
#include "platform/AppFolder.h"
#include "support/FailureReason.h"
#include "support/Sandbox.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>

namespace {

// One entry line of listing.txt. Keys missing from the line stay 0, because ReadListing reads them
// through map lookups that default to 0.
struct CatalogEntry {
    QString name;
    bool folder = false;
    qint64 size = 0;
    int redir = 0;
    bool encrypted = false;
    int test = 0;

    // Only a plain file that is not a link, not encrypted and has a test value of 0 is expected to
    // be written by extraction.
    bool Extractable() const { return !folder && redir == 0 && !encrypted && test == 0; }
};

struct CatalogRow {
    QString archive; // relative to testdata/rar; empty when the catalogue is absent
    bool openFails = false;
    // The number from the row's "  end=N" line. A value of 22 is expected to fail like openFails,
    // 10 is expected to list cleanly, and any other value is expected to fail with an UnRAR code.
    int end = 0;
    std::vector<CatalogEntry> entries;

    // Rows with an encrypted entry are checked more loosely, because the catalogue's own walk
    // stopped at the first such entry.
    bool HasEncrypted() const {
        for (const CatalogEntry& e : entries)
            if (e.encrypted) return true;
        return false;
    }
};

void PrintTo(const CatalogRow& row, std::ostream* out) {
    *out << row.archive.toStdString();
}

// Ends with a slash, so a catalogue-relative archive name can be appended to it directly.
QString RarDir() {
    return SharedDir() + QStringLiteral("/testdata/rar/");
}

// Crafted archives whose entries the catalogue passes only because they carry no checksum:
// the library delivers none of the declared bytes, so nothing may be written for them.
bool Undecodable(const QString& archive) {
    // Matched against one exact path relative to testdata/rar.
    return archive == QLatin1String("libarchive/test_read_format_rar5_loop_bug.rar");
}

// "ARCHIVE <name> ...", then "  <name>\t<file|dir> size=.. redir=.. enc=.. test=..", "  end=N".
std::map<QString, CatalogRow> ReadListing() {
    std::map<QString, CatalogRow> rows;
    QFile file(RarDir() + QStringLiteral("listing.txt"));
    // Without listing.txt, every row keeps only what CATALOG.md gives it.
    if (!file.open(QIODevice::ReadOnly)) return rows;
    static const QRegularExpression field(QStringLiteral("(\\w+)=(\\d+)"));
    // Stays null until the first ARCHIVE line, so entry lines that come before it are ignored.
    CatalogRow* row = nullptr;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("ARCHIVE "))) {
            const QString name = line.section(QLatin1Char(' '), 1, 1);
            // A repeated archive name reuses its existing row, and its entries are appended to
            // those already there.
            row = &rows[name];
            row->archive = name;
            row->openFails = line.contains(QLatin1String("open-error="));
        } else if (row && line.startsWith(QLatin1String("  end="))) {
            row->end = line.mid(6).toInt();
        } else if (row && line.startsWith(QLatin1String("  ")) &&
                   line.contains(QLatin1Char('\t'))) {
            CatalogEntry entry;
            // mid(2) drops the two-space indent and the first tab ends the name. For example, "
            // a/x.jpg\tfile size=12 redir=0 enc=1 test=0" gives the name "a/x.jpg", a file of 12
            // bytes that is encrypted.
            entry.name = line.mid(2).section(QLatin1Char('\t'), 0, 0);
            // Everything after the first tab, so a value is never read out of the name itself.
            const QString rest = line.section(QLatin1Char('\t'), 1);
            entry.folder = rest.startsWith(QLatin1String("dir"));
            std::map<QString, qint64> values;
            for (auto it = field.globalMatch(rest); it.hasNext();) {
                const auto match = it.next();
                values[match.captured(1)] = match.captured(2).toLongLong();
            }
            entry.size = values["size"];
            entry.redir = static_cast<int>(values["redir"]);
            entry.encrypted = values["enc"] != 0;
            entry.test = static_cast<int>(values["test"]);
            row->entries.push_back(entry);
        }
    }
    return rows;
}

// The rows of CATALOG.md's table, completed from listing.txt.
std::vector<CatalogRow> LoadCatalog() {
    // Rows follow the order of CATALOG.md. Each table line of the form "| `name` |" makes one row,
    // filled in from listing.txt when that listing has the name.
    std::vector<CatalogRow> rows;
    if (!SharedDir().isEmpty()) {
        const std::map<QString, CatalogRow> listing = ReadListing();
        QFile file(RarDir() + QStringLiteral("CATALOG.md"));
        if (file.open(QIODevice::ReadOnly)) {
            static const QRegularExpression archive(QStringLiteral("^\\| `([^`]+)` \\|"));
            for (const QByteArray& raw : file.readAll().split('\n')) {
                const auto match = archive.match(QString::fromUtf8(raw));
                if (!match.hasMatch()) continue;
                const auto found = listing.find(match.captured(1));
                CatalogRow row = found != listing.end() ? found->second : CatalogRow{};
                row.archive = match.captured(1);
                // The table's words "open fails" mark the row as failing even when listing.txt
                // does not say so.
                if (raw.contains("open fails")) row.openFails = true;
                rows.push_back(row);
            }
        }
    }
    // With no catalogue, one empty row keeps the parameterised suite from being empty; SetUp then
    // skips it.
    if (rows.empty()) rows.push_back(CatalogRow{});
    return rows;
}

// A nonzero redir makes the entry a link, even when it is also marked as a folder.
ArchiveEntry::Kind ExpectedKind(const CatalogEntry& entry) {
    if (entry.redir != 0) return ArchiveEntry::Kind::Link;
    return entry.folder ? ArchiveEntry::Kind::Folder : ArchiveEntry::Kind::File;
}

// True for U+FFFD, U+FFFE and the private-use range U+E000 to U+F8FF.
bool IsOddChar(QChar c) {
    const char16_t u = c.unicode();
    return u == 0xFFFD || u == 0xFFFE || (u >= 0xE000 && u <= 0xF8FF);
}

// The catalogue was printed under a non-UTF-8 locale, where a few names came out as
// placeholders; such a name must match around them, and ours must hold no placeholder.
void ExpectSameName(const QString& expected, const QString& actual) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!IsOddChar(expected.at(i))) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0) {
        EXPECT_EQ(actual, expected);
        return;
    }
    EXPECT_TRUE(actual.startsWith(expected.left(first))) << actual.toStdString();
    EXPECT_TRUE(actual.endsWith(expected.mid(last + 1))) << actual.toStdString();
    for (QChar c : actual)
        EXPECT_FALSE(IsOddChar(c)) << actual.toStdString();
}

// Test names may hold only letters, digits and underscores, so "libarchive/x.rar" becomes
// "libarchive_x_rar".
std::string RowName(const testing::TestParamInfo<CatalogRow>& info) {
    std::string name =
        info.param.archive.isEmpty() ? "NoCatalog" : info.param.archive.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class RarCatalogTest : public testing::TestWithParam<CatalogRow> {
protected:
    void SetUp() override {
        if (GetParam().archive.isEmpty()) GTEST_SKIP() << "the shared RAR catalogue is absent";
    }
    QString ArchivePath() const { return RarDir() + GetParam().archive; }
};

TEST_P(RarCatalogTest, ListsEveryEntryTheCatalogueShows) {
    const CatalogRow& row = GetParam();
    TArchiveReader reader;
    const Listing listing = ListEntries(reader, ArchivePath());

    // Such archives are expected to fail at opening and to list no entry at all.
    if (row.openFails || row.end == 22) {
        EXPECT_TRUE(FailedWith(listing.ok, "UnRAR code"));
        EXPECT_TRUE(listing.entries.empty());
        return;
    }
    // The catalogue's walk test-extracted every entry and stopped at the first one that
    // needed a password; ours only reads headers, so it may see further.
    if (row.HasEncrypted()) {
        // At least the catalogue's entries, so the loop below may index every one of them.
        ASSERT_GE(listing.entries.size(), row.entries.size());
    } else {
        if (row.end == 10) {
            EXPECT_TRUE(listing.ok);
        } else {
            EXPECT_TRUE(FailedWith(listing.ok, "UnRAR code"));
        }
        ASSERT_EQ(listing.entries.size(), row.entries.size())
            << listing.Names().join(u'|').toStdString();
    }
    // Only the catalogue's entries are compared; any extra entries seen past an encrypted one go
    // unchecked here.
    for (size_t i = 0; i < row.entries.size(); ++i) {
        const CatalogEntry& expected = row.entries[i];
        const ArchiveEntry& actual = listing.entries[i];
        SCOPED_TRACE(expected.name.toStdString());
        ExpectSameName(expected.name, actual.FileName);
        EXPECT_EQ(actual.Type, ExpectedKind(expected));
        EXPECT_EQ(actual.Encrypted, expected.encrypted);
        // Sizes are compared only for files, because the catalogue's size for folders and links is
        // not compared with ours.
        if (actual.Type == ArchiveEntry::Kind::File) {
            EXPECT_EQ(actual.UnpackedSize, expected.size);
        }
    }
}

TEST_P(RarCatalogTest, ExtractsEveryPlainFileAndNothingElse) {
    const CatalogRow& row = GetParam();
    Sandbox sandbox;
    const QString dest = PagesTempFolder();
    // A snapshot taken before extraction, so the test can show later that nothing was written
    // outside the temporary folder.
    const QStringList before = TreeOf(sandbox.Path());

    TArchiveReader reader;
    const Listing listing = ListEntries(reader, ArchivePath());
    // Everything the archive names, folders, links and encrypted entries included, plus a
    // name it does not hold.
    QStringList requested = listing.Names();
    // A name the archive does not hold, so that the extraction must report entries that were not
    // written even when every real entry is written.
    requested.append(QStringLiteral("not-in-the-archive.jpg"));
    EXPECT_TRUE(FailedWith(reader.ExtractEntries(dest, true, requested), "entries not written; "));

    QSet<QString> written;
    for (size_t i = 0; i < listing.entries.size(); ++i) {
        const ArchiveEntry& entry = listing.entries[i];
        // Entries past the catalogue's own, which occur only in encrypted rows, fall back to the
        // reader's type and encryption flag.
        const bool extractable =
            !Undecodable(row.archive) &&
            (i < row.entries.size() ? row.entries[i].Extractable()
                                    : entry.Type == ArchiveEntry::Kind::File && !entry.Encrypted);
        if (!extractable) continue;
        SCOPED_TRACE(entry.FileName.toStdString());
        const QString path = TArchiveReader::ExtractionPath(dest, entry.FileName);
        ASSERT_FALSE(path.isEmpty());
        const QByteArray data = ReadAll(path);
        EXPECT_EQ(data.size(), entry.UnpackedSize);
        // The checksum is compared only when the entry carries one.
        if (entry.Crc32) {
            EXPECT_EQ(Crc32Of(data), *entry.Crc32);
        }
        written.insert(QDir(dest).relativeFilePath(path));
    }

    // Only those files (and their folders) lie in the destination; no link, nothing outside.
    for (const QString& path : TreeOf(dest)) {
        // Paths ending in '/' are folders, which are allowed as parents of the written files.
        if (path.endsWith(QLatin1Char('/'))) continue;
        EXPECT_TRUE(written.contains(path)) << "unexpected " << path.toStdString();
    }
    QStringList after = TreeOf(sandbox.Path());
    // Paths under Temp/ are left out of both snapshots; everything else in the sandbox must be
    // exactly as it was before.
    after.removeIf([](const QString& p) { return p.startsWith(QLatin1String("Temp/")); });
    QStringList beforeOutside = before;
    beforeOutside.removeIf([](const QString& p) { return p.startsWith(QLatin1String("Temp/")); });
    EXPECT_EQ(after, beforeOutside);
}

// One test case per catalogue row, named by RowName.
INSTANTIATE_TEST_SUITE_P(Catalogue, RarCatalogTest, testing::ValuesIn(LoadCatalog()), RowName);

} // namespace
