// The archive library is chosen by the file's first bytes, never by its name.
#include "archive/ArchiveFormat.h"

#include "ArchiveTestSupport.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a file's first bytes with the expected format. The explicit lengths are needed
// because several rows hold zero bytes that would end a plain C string. Rows that start like a
// signature but differ later, stop short, or are empty must give Unknown.
TEST(ArchiveFormatTest, SignaturesPickTheFormat) {
    const std::pair<QByteArray, ArchiveFormat> cases[] = {
        {QByteArray("Rar!\x1A\x07\x00\xCF", 8), ArchiveFormat::Rar},
        {QByteArray("Rar!\x1A\x07\x01\x00\x33", 9), ArchiveFormat::Rar},
        {QByteArray("PK\x03\x04\x14\x00", 6), ArchiveFormat::Zip},
        {QByteArray("PK\x05\x06", 4), ArchiveFormat::Zip},
        {QByteArray("7z\xBC\xAF\x27\x1C\x00\x04", 8), ArchiveFormat::SevenZip},
        {QByteArray("Rar!\x1A\x07\x02", 7), ArchiveFormat::Unknown},
        {QByteArray("Rar!", 4), ArchiveFormat::Unknown},
        {QByteArray("PK\x07\x08", 4), ArchiveFormat::Unknown},
        {QByteArray("\xFF\xD8\xFF\xE0", 4), ArchiveFormat::Unknown},
        {QByteArray(), ArchiveFormat::Unknown},
    };
    // The row's hex is printed so that a failing case can be told apart.
    for (const auto& [head, format] : cases)
        EXPECT_EQ(FormatFromSignature(head), format) << head.toHex().toStdString();
}

// Names and extensions contradict the contents, so only the bytes decide. Plain text gives
// Unknown.
TEST(ArchiveFormatTest, TheNameDoesNotMatter) {
    Sandbox sandbox;
    const std::vector<ArchiveItem> items{ArchiveItem::File(QStringLiteral("p.jpg"), "x")};
    EXPECT_EQ(SniffArchiveFormat(sandbox.Write(QStringLiteral("a.cbr"), WriteZip(items))),
              ArchiveFormat::Zip);
    EXPECT_EQ(SniffArchiveFormat(sandbox.Write(QStringLiteral("b.cbr"), Write7z(items))),
              ArchiveFormat::SevenZip);
    EXPECT_EQ(SniffArchiveFormat(sandbox.Write(QStringLiteral("e.cbr"), WriteTar(items))),
              ArchiveFormat::Tar);
    EXPECT_EQ(SniffArchiveFormat(
                  sandbox.Write(QStringLiteral("c.zip"), WriteRar(RarFormat::Rar5, items))),
              ArchiveFormat::Rar);
    EXPECT_EQ(SniffArchiveFormat(sandbox.Write(QStringLiteral("d.rar"), "no archive")),
              ArchiveFormat::Unknown);
}

TEST(ArchiveFormatTest, ARarArchiveBehindAStubIsSelfExtracting) {
    Sandbox sandbox;
    const QByteArray rar =
        WriteRar(RarFormat::Rar4, {ArchiveItem::File(QStringLiteral("p.jpg"), "sfx page")});
    // 70 000 bytes of filler precede the RAR data, so its signature must be found past the start
    // of the file and the entry listed from there.
    const QString path = sandbox.Write(QStringLiteral("book.exe"), QByteArray(70000, 'M') + rar);
    EXPECT_EQ(SniffArchiveFormat(path), ArchiveFormat::Rar);
    TArchiveReader reader;
    EXPECT_EQ(ListEntries(reader, path).Names(), QStringList{"p.jpg"});
}

} // namespace
