#pragma once
// The benchmark comic: 40 generated pages of 1988 × 3056 at JPEG quality 90, packed in a
// stored RAR, made once and kept in the data folder for later runs. Also the two reference
// figures every page is measured against.
#include "archive/ArchiveReader.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <vector>

inline constexpr int kBenchPages = 40;
inline constexpr int kBenchPageWidth = 1988;
inline constexpr int kBenchPageHeight = 3056;
inline constexpr int kBenchQuality = 90;

struct BenchComic {
    QString archive;   // the stored RAR
    QStringList pages; // its entry names in reading order
};

// Uses the comic in dataFolder when it is complete, otherwise generates the pages with the
// shared page generator and packs them. Prints why on failure.
std::optional<BenchComic> PrepareComic(const QString& dataFolder);

// The same pages as another picture type ("png" or "webp"), converted from the generated
// JPEG pages with the imaging library of Debian's python (python3-pil, lossless PNG, WebP at
// quality 90) and packed the same way into comic-<type>.cbr; kept in dataFolder for later
// runs. Prints why on failure.
std::optional<BenchComic> PrepareFormatComic(const QString& dataFolder, const QString& type);

// The default data folder (inside the build folder) unless the first argument names one.
QString DataFolderFromArguments(int argc, char** argv);

// A throw-away application folder with Library and Temp, made the process's own.
class BenchAppFolder {
public:
    BenchAppFolder();
    bool IsValid() const { return dir_.isValid(); }
    QString Path(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// The floor of showing one page: unpacking its entry in-process (the archive already listed)
// plus the entropy-only decode of it. Milliseconds, or -1 on failure.
class PageFloor {
public:
    explicit PageFloor(const QString& archive);
    double Measure(const QString& entry);
    // The same unpacking followed by the whole decode to pixels at 1/denominator of the size:
    // what showing the page costs at least once it is to be decoded, not only read.
    double MeasureDecode(const QString& entry, unsigned denominator);

private:
    std::vector<unsigned char> rows_;
    QTemporaryDir dir_;
    TArchiveReader reader_;
    bool listed_ = false;
};

// The floor of showing one PNG or WebP page: unpacking its entry in-process plus the
// format's own library decoding it to pixels (Qt's PNG reader at full size, as PNG cannot
// scale; libwebp scaled to `width` while it decodes, full size for 0). Milliseconds, or -1.
class FormatFloor {
public:
    explicit FormatFloor(const QString& archive);
    double Measure(const QString& entry, int width);

private:
    QTemporaryDir dir_;
    TArchiveReader reader_;
    bool listed_ = false;
};

// The command-line baseline of one page: `bsdtar -xOf` of the entry to a file, then
// `djpeg -ppm` of that file, each a separate process. Milliseconds, or -1 when a tool is
// missing.
struct CommandLineFigures {
    double bsdtar = -1;
    double djpeg = -1;
    double Sum() const { return bsdtar < 0 || djpeg < 0 ? -1 : bsdtar + djpeg; }
};
CommandLineFigures MeasureCommandLine(const QString& archive, const QString& entry,
                                      const QString& scratchFile);
