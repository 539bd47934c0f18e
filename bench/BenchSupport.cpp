/*
 * Holds the helpers the benchmarks share: millisecond timing on a steady clock, a median summary,
 * text formatting, memory figures read from /proc, timed child processes, two libjpeg decodes and
 * a text table. A negative number means "could not measure" throughout: Summarise drops such
 * values and the formatters print them as n/a. Both JPEG functions wrap libjpeg in
 * BenchDecompressor, which reads the header when built and destroys the decompressor when it goes
 * out of scope.
 */
#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <jpeglib.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

// posix_spawnp is passed the current environment explicitly through this.
extern char** environ;

double MsBetween(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double MsSince(BenchClock::time_point from) {
    return MsBetween(from, BenchClock::now());
}

Summary Summarise(std::vector<double> samples) {
    // Failed runs (-1) are dropped first, so the median covers successes only. If every run
    // failed, the result is count 0 with -1 figures.
    std::erase_if(samples, [](double s) { return s < 0; });
    if (samples.empty()) return {-1, -1, -1, 0};
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    // An even count averages the two middle values, e.g. {2, 4, 6, 8} gives (4 + 6) / 2 = 5.
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, samples.front(), samples.back(), static_cast<int>(n)};
}

QString Ms(double ms) {
    return ms < 0 ? QStringLiteral("n/a") : QString::number(ms, 'f', 1);
}

QString Ms(const Summary& s) {
    if (s.count == 0) return QStringLiteral("n/a");
    // A single sample has no range worth showing, so only its value is printed.
    if (s.count == 1) return Ms(s.median);
    return QStringLiteral("%1 (%2–%3, n=%4)").arg(Ms(s.median), Ms(s.min), Ms(s.max)).arg(s.count);
}

QString Ratio(double ratio) {
    return ratio < 0 ? QStringLiteral("n/a") : QStringLiteral("%1×").arg(ratio, 0, 'f', 2);
}

QString MiB(long kilobytes) {
    // Converts to MiB with one decimal, e.g. 1536 kB prints as "1.5 MiB".
    return kilobytes < 0 ? QStringLiteral("n/a")
                         : QStringLiteral("%1 MiB").arg(kilobytes / 1024.0, 0, 'f', 1);
}

long StatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

long ProcKb(pid_t pid, const char* file, const char* key) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

std::vector<pid_t> Descendants(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // The state and then the parent pid follow ") " after the command name. Searching for the
        // last parenthesis keeps a name holding spaces or parentheses from shifting the fields, so
        // fields[1] is the parent pid.
        const qsizetype close = text.lastIndexOf(')'); // the name may hold spaces
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1) children.emplace(fields[1].toInt(), pid);
    }
    // A stack walks down from root, so grandchildren and deeper processes are found too. The order
    // is depth-first, not sorted.
    std::vector<pid_t> found, queue{root};
    while (!queue.empty()) {
        const pid_t parent = queue.back();
        queue.pop_back();
        for (auto [it, end] = children.equal_range(parent); it != end; ++it) {
            found.push_back(it->second);
            queue.push_back(it->second);
        }
    }
    return found;
}

bool ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Success needs the open to work and the write to report exactly one byte.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double RunProcessMs(const std::vector<std::string>& argv, const std::string& stdoutPath) {
    std::vector<char*> args;
    // The exec-style argument array takes non-const char*. The strings in argv outlive the spawn,
    // so these pointers stay valid.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1, standard output, is opened in the child with truncation, so earlier content of
    // the file is lost.
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The clock starts before the spawn, so process start-up is part of the figure.
    const auto start = BenchClock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The file actions are destroyed on both the success and the failure path.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double ms = MsSince(start);
    // Death by a signal counts as failure, just like a non-zero exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

namespace {

// A decompressor over an open file; the pages are our own generated ones, so the library's
// default error handler, which ends the program, is good enough here.
struct BenchDecompressor {
    explicit BenchDecompressor(FILE* file) {
        // libjpeg needs the error manager set before jpeg_create_decompress is called.
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, file);
        // The header is read in the constructor, so callers can set output parameters right away.
        jpeg_read_header(&cinfo, TRUE);
    }
    ~BenchDecompressor() { jpeg_destroy_decompress(&cinfo); }
    BenchDecompressor(const BenchDecompressor&) = delete;
    BenchDecompressor& operator=(const BenchDecompressor&) = delete;

    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
};

std::unique_ptr<FILE, int (*)(FILE*)> OpenForReading(const QString& fileName) {
    // A failed fopen yields an empty pointer, and unique_ptr only calls fclose on a non-null one.
    return {std::fopen(QFile::encodeName(fileName).constData(), "rb"), &std::fclose};
}

} // namespace

bool ReadJpegCoefficients(const QString& fileName) {
    const auto file = OpenForReading(fileName);
    if (!file) return false;
    BenchDecompressor d(file.get());
    // jpeg_read_coefficients stops after the entropy stage. jpeg_finish_decompress then completes
    // the cycle before the destructor runs.
    const bool read = jpeg_read_coefficients(&d.cinfo) != nullptr;
    jpeg_finish_decompress(&d.cinfo);
    return read;
}

bool DecodeJpegPixels(const QString& fileName, unsigned denominator,
                      std::vector<unsigned char>& rows) {
    const auto file = OpenForReading(fileName);
    if (!file) return false;
    BenchDecompressor d(file.get());
    jpeg_decompress_struct& cinfo = d.cinfo;
    // JCS_EXT_BGRA is a libjpeg-turbo extension with four bytes per pixel, hence a stride of width
    // × 4.
    cinfo.out_color_space = JCS_EXT_BGRA;
    cinfo.scale_num = 1;
    // libjpeg derives the output size from scale_num/scale_denom and rounds up, e.g. denominator 4
    // on 1988 × 3056 gives 497 × 764.
    cinfo.scale_denom = denominator;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t(cinfo.output_width) * 4;
    // The buffer only grows, so a smaller decode after a larger one reuses the memory already
    // there.
    rows.resize(std::max(rows.size(), stride * cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rows.data() + stride * cinfo.output_scanline;
        // Each scanline lands at its own offset, so rows holds the whole picture when the loop
        // ends.
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

void Table::Print() const {
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows_)
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Rows may differ in length, so widths grows to the length of the longest row.
            if (i >= qsizetype(widths.size())) widths.push_back(0);
            widths[size_t(i)] = std::max(widths[size_t(i)], row[i].size());
        }
    for (size_t r = 0; r < rows_.size(); ++r) {
        QString line;
        for (qsizetype i = 0; i < rows_[r].size(); ++i)
            line += rows_[r][i].leftJustified(widths[size_t(i)] + 2);
        std::printf("%s\n", line.trimmed().toUtf8().constData());
        if (r == 0) {
            qsizetype total = 0;
            for (qsizetype w : widths)
                total += w + 2;
            // The rule under the header spans every column plus the gaps between them, leaving out
            // the final two-space gap.
            std::printf("%s\n", QString(total - 2, u'-').toUtf8().constData());
        }
    }
}
