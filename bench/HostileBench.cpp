// Hostile inputs: peak memory of the pictures whose headers claim 10000 × 10000 pixels (a
// few kilobytes each), and the time until a ZIP entry of 1 GiB, packed into about 1 MB, is
// refused. Every step starts a fresh peak-memory window.
#include "BenchSupport.h"
#include "archive/ArchiveReader.h"
#include "imaging/PageDecoder.h"
#include "imaging/Pictures.h"
#include "platform/AppFolder.h"
#include "support/ClaimingJpeg.h"
#include "support/DeflatedZipWriter.h"
#include "support/PagePictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

// A ZIP of one deflated entry of `size` zero bytes, deflated in steps: the entry is never
// held unpacked.
QByteArray ZipOfZeros(qint64 size) {
    z_stream stream{};
    // Window bits of -15 give raw deflate with no zlib header or trailer, which is the form a ZIP
    // entry holds. The CRC is therefore computed separately.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray packed;
    QByteArray out(1 << 16, '\0');
    uLong crc = crc32(0L, nullptr, 0);
    // Zeros go in 1 MiB at a time, 1024 steps for 1 GiB, so memory holds only the packed bytes
    // plus two buffers.
    for (qint64 done = 0; done < size; done += zeros.size()) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), zeros.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        // The last chunk is sent with Z_FINISH so the stream ends. For 1 GiB that is the step
        // where done is 1023 MiB.
        const int flush = done + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The declared size is the true unpacked size, so the entry is consistent and only its ratio
    // is extreme.
    return ZipOfDeflatedEntry(QStringLiteral("page.jpg"), packed, static_cast<quint32>(crc), size);
}

// Takes each row into one row of its own, as a page fitted band by band holds little more.
class FittingSink : public PictureRowSink {
public:
    bool Begin(int width, int) override {
        // Only one row is ever allocated, and every Row call returns the same buffer to be
        // overwritten. The peak memory therefore shows the decoder's cost, not the sink's.
        row_.resize(static_cast<size_t>(width));
        return true;
    }
    QRgb* Row(int) override { return row_.data(); }

private:
    std::vector<QRgb> row_;
};

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // The reader and decoders under test work inside the temporary folder rather than a real
    // application folder.
    SetAppFolder(dir.path());
    SetPagesTempFolder(dir.path() + QStringLiteral("/Temp"));

    std::printf("| picture claiming 10000 x 10000 | size | decode | loaded | peak memory |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const bool progressive : {false, true}) {
        const QByteArray bytes = ClaimingJpeg(10000, 10000, progressive, true);
        const QString file = Write(dir.filePath(progressive ? "prog.jpg" : "base.jpg"), bytes);
        for (const bool scaled : {false, true}) {
            // Each load starts a fresh peak window, so VmHWM covers that load alone. Its
            // difference from the resident size just before is the load's own cost.
            ResetPeakMemory();
            const long before = StatusKb("VmRSS");
            Bitmap picture;
            // The scaled path asks only for a 950 × 725 slot, while LoadPicture asks for every
            // pixel.
            const bool loaded =
                scaled ? LoadJpegScaled(picture, file, 950, 725) : LoadPicture(picture, file);
            const long peak = StatusKb("VmHWM");
            std::printf(
                "| %s | %lld B | %s | %s | %s (+%s) |\n", progressive ? "progressive" : "baseline",
                static_cast<long long>(bytes.size()), scaled ? "for a 950 x 725 slot" : "full size",
                loaded ? "yes" : "refused", qPrintable(MiB(peak)), qPrintable(MiB(peak - before)));
        }
    }

    // Pages that only come whole from their readers: refused by their headers beyond the
    // whole-page bound, and what one just inside it costs.
    std::printf("\n| page that only comes whole | size | decoded | peak memory |\n");
    std::printf("|---|---|---|---|\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } wholePages[] = {
        {"interlaced PNG claiming 10000 x 10000", ClaimingPage("png-interlaced", 10000, 10000)},
        {"GIF claiming 10000 x 10000", ClaimingPage("gif", 10000, 10000)},
        {"GIF claiming 6300 x 6300 (inside the bound)", ClaimingPage("gif", 6300, 6300)},
    };
    for (const auto& page : wholePages) {
        // Every page is written to the same file, replacing the previous one.
        const QString file = Write(dir.filePath("whole.page"), page.bytes);
        ResetPeakMemory();
        const long before = StatusKb("VmRSS");
        FittingSink sink;
        // Any returned value counts as decoded. The sink keeps one row only, so the peak shows the
        // decoder's own buffers.
        const bool decoded = DecodePageFileRows(file, 950, 1, 2, sink).has_value();
        const long peak = StatusKb("VmHWM");
        std::printf("| %s | %lld B | %s | %s (+%s) |\n", page.what,
                    static_cast<long long>(page.bytes.size()), decoded ? "yes" : "refused",
                    qPrintable(MiB(peak)), qPrintable(MiB(peak - before)));
    }

    // The entry is 1 << 30 zero bytes, i.e. 1 GiB.
    const QString zip = Write(dir.filePath("gib.cbr"), ZipOfZeros(qint64(1) << 30));
    std::printf("\n1 GiB entry in a ZIP of %lld bytes\n",
                static_cast<long long>(QFile(zip).size()));
    TArchiveReader reader;
    // The clock spans both listing and extraction, which together are the time until the entry is
    // refused.
    const auto start = BenchClock::now();
    const bool listed = reader.ListArchive(zip).has_value();
    // The result reports whether the extraction produced the entry; the printout after it also
    // checks the temporary folder for a leftover page.
    const bool written = reader.ExtractEntries(PagesTempFolder(), true, {"page.jpg"}).has_value();
    std::printf("listed %s, extracted %s, %s ms from listing to refusal; temporary folder %s\n",
                listed ? "yes" : "no", written ? "yes" : "no", qPrintable(Ms(MsSince(start))),
                QFile::exists(PagesTempFolder() + QStringLiteral("page.jpg")) ? "holds the page"
                                                                              : "empty");
    return 0;
}
