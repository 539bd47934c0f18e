#pragma once
// What the benchmarks share: a clock, summaries of samples, the process's memory figures,
// programs run as separate processes, the Huffman-only decode of the floor, and a table.
#include <QString>
#include <QStringList>
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double MsBetween(BenchClock::time_point from, BenchClock::time_point to);
double MsSince(BenchClock::time_point from);

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    int count = 0;
};
Summary Summarise(std::vector<double> samples);

// "12.3" or "n/a" for a negative figure (a step that could not be run).
QString Ms(double ms);
// "12.3 (11.0–15.2, n=20)".
QString Ms(const Summary& s);
QString Ratio(double ratio);
QString MiB(long kilobytes);

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKb(const char* key);
// A figure of /proc/<pid>/<file> in kB ("VmRSS" of status, "Pss" of smaps_rollup), or -1.
long ProcKb(pid_t pid, const char* file, const char* key);
// Every process below `root` (a web engine's zygotes, renderers and utility processes).
std::vector<pid_t> Descendants(pid_t root);

// Starts a new peak-memory window: VmHWM drops to the present resident size.
bool ResetPeakMemory();

// Runs a program as a separate process, its standard output going to stdoutPath, and
// returns the wall time from start to exit in ms; -1 when it cannot start or fails.
double RunProcessMs(const std::vector<std::string>& argv,
                    const std::string& stdoutPath = "/dev/null");

// Reads every DCT coefficient of a JPEG file (entropy decoding only, no inverse DCT, no
// colour conversion): the least work that touches every byte of a page. False on error.
bool ReadJpegCoefficients(const QString& fileName);
// The whole decode to 32-bit pixels at 1/denominator of the size, row by row into `rows`
// (grown as needed and reused, so that no fresh memory is measured).
bool DecodeJpegPixels(const QString& fileName, unsigned denominator,
                      std::vector<unsigned char>& rows);

// A plain text table: a header row, then rows of cells, columns padded to their widest cell.
class Table {
public:
    explicit Table(QStringList header) { rows_.push_back(std::move(header)); }
    void Row(QStringList cells) { rows_.push_back(std::move(cells)); }
    void Print() const;

private:
    std::vector<QStringList> rows_;
};
