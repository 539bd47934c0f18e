// Entry names and archive paths come out as the same Unicode text whatever the process
// locale, the plain C locale included.
#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "support/Sandbox.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

// Switches the whole process to another C locale for its lifetime and switches back when
// destroyed. Active tells whether the requested locale exists.
class ProcessLocale {
public:
    // previous_ is declared first, so it is filled before the switch. The name is copied into a
    // std::string because the text setlocale returns may be overwritten by the next setlocale
    // call.
    explicit ProcessLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // This restores even when the switch failed; in that case it just sets the same locale again.
    ~ProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

class ArchiveLocaleTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!locale_.Active()) GTEST_SKIP() << "locale " << GetParam() << " is not installed";
    }
    // Built when the fixture is constructed, before SetUp runs, so the locale holds for the whole
    // test and is undone when the fixture is destroyed.
    ProcessLocale locale_{GetParam()};
};

TEST_P(ArchiveLocaleTest, BuiltArchivesKeepUnicodeNamesAndPaths) {
    // Mixes accented Latin, CJK, a folder part and a character outside the BMP (a surrogate pair
    // in QString), so both decoding and path handling are exercised.
    const QString name = QStringLiteral("Ünïcödé/表紙 01 \U0001D400.jpg");
    for (TestFormat format : AllTestFormats()) {
        SCOPED_TRACE(FormatName(format));
        QByteArray bytes;
        {
            // libarchive's writers need a UTF-8 locale; only the reading is under test.
            ProcessLocale utf8("C.UTF-8");
            bytes = BuildArchive(format, {ArchiveItem::File(name, "page")});
        }
        // The UTF-8 locale ended with the block above, so the archive is read under the locale
        // under test. Its own path is non-ASCII too.
        Sandbox sandbox;
        const QString path = sandbox.Write(QStringLiteral("Comics/Bücher/été.cbr"), bytes);
        TArchiveReader reader;
        const Listing listing = ListEntries(reader, path);
        EXPECT_TRUE(listing.ok);
        EXPECT_EQ(listing.Names(), QStringList{name});
        EXPECT_TRUE(reader.ExtractEntries(PagesTempFolder(), true, {name}));
        EXPECT_EQ(ReadAll(TArchiveReader::ExtractionPath(PagesTempFolder(), name)), "page");
    }
}

TEST_P(ArchiveLocaleTest, RealArchivesGiveTheirUnicodeNames) {
    // The real archives come from an outside catalogue. Without it the test is skipped rather than
    // failed.
    if (SharedDir().isEmpty()) GTEST_SKIP() << "the shared RAR catalogue is absent";
    const QString dir = SharedDir() + QStringLiteral("/testdata/rar/");
    const std::pair<const char*, QStringList> cases[] = {
        // 8-bit UTF-8 names without RAR's own Unicode field, in a solid archive
        {"rarfile/unicode.rar", {"уииоотивл.txt", "\U0001D400\U0001D401\U0001D401\U0001D402.txt"}},
        // UTF-16 names with surrogate pairs
        {"rarfile/unicode2.rar", {"\U0001D400\U0001D401\U0001D401\U0001D402.txt", "уииоотивл.txt"}},
        {"rarfile/rar5-subdirs.rar",
         {"sub/dir2/file2.txt", "sub/with space/long fn.txt", "sub/üȵĩöḋè/file.txt",
          "sub/dir1/file1.txt", "sub/dir2", "sub/with space", "sub/empty", "sub/üȵĩöḋè", "sub/dir1",
          "sub"}},
    };
    for (const auto& [archive, names] : cases) {
        SCOPED_TRACE(archive);
        TArchiveReader reader;
        const Listing listing = ListEntries(reader, dir + QString::fromUtf8(archive));
        EXPECT_TRUE(listing.ok);
        EXPECT_EQ(listing.Names(), names);
    }

    TArchiveReader reader;
    const Listing listing =
        ListEntries(reader, dir + QStringLiteral("libarchive/test_read_format_rar_unicode.rar"));
    // Guards the back() call below against an empty listing.
    ASSERT_FALSE(listing.entries.empty());
    EXPECT_EQ(listing.entries.back().FileName, QStringLiteral("abcdefghijklmnopqrsテスト.txt"));
    Sandbox sandbox;
    const QString page = QStringLiteral("表だよ/漢字長いファイル名long-filename-in-漢字.txt");
    // The exact name must find its entry, so the decoded text has to match what the lookup
    // compares against.
    EXPECT_TRUE(reader.ExtractEntries(PagesTempFolder(), true, {page}));
    EXPECT_EQ(ReadAll(TArchiveReader::ExtractionPath(PagesTempFolder(), page)).size(), 5);
}

// Test name parts may hold only letters, digits and underscores, so C.UTF-8 needs a name of its
// own. Any value but "C" maps to CUtf8, which covers the two values instantiated below.
std::string LocaleParamName(const testing::TestParamInfo<const char*>& param) {
    return std::string(param.param) == "C" ? "C" : "CUtf8";
}

INSTANTIATE_TEST_SUITE_P(Locales, ArchiveLocaleTest, testing::Values("C", "C.UTF-8"),
                         LocaleParamName);

} // namespace
