// A stop asked for while an archive is unpacked ends the pass at the next entry or block of
// data, with the stop as its reason, and leaves no part of a page behind: a worker that is
// stopped never waits through the rest of a large solid archive.
#include "ArchiveTestSupport.h"
#include "platform/AppFolder.h"
#include "platform/Worker.h"
#include "support/NoiseBytes.h"
#include "support/Sandbox.h"
#include "support/Watchdog.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

constexpr int kSmallEntries = 48;
constexpr qsizetype kSmallBytes = qsizetype(1) << 16;
constexpr qsizetype kLargeBytes = qsizetype(6) << 20;

QByteArray SolidRar(const std::vector<ArchiveItem>& items) {
    return WriteSolidRar(items);
}
QByteArray Rar5(const std::vector<ArchiveItem>& items) {
    return WriteRar(RarFormat::Rar5, items);
}

// Many pages before the one wanted: the stop comes while the pass goes through them.
std::vector<ArchiveItem> ManyPagesBeforeTheLast() {
    std::vector<ArchiveItem> items;
    for (int page = 1; page <= kSmallEntries; ++page)
        items.push_back(ArchiveItem::File(QStringLiteral("%1.jpg").arg(page, 3, 10, QChar('0')),
                                          NoiseBytes(kSmallBytes, static_cast<quint32>(page))));
    return items;
}

// One large page: the stop comes while its data is written.
std::vector<ArchiveItem> OneLargePage() {
    return {ArchiveItem::File(QStringLiteral("big.jpg"), NoiseBytes(kLargeBytes, 7))};
}

// Answers false until it was asked `trueFrom` times, then true; counts every ask.
class CountedStop {
public:
    explicit CountedStop(int trueFrom) : trueFrom_(trueFrom) {}
    bool operator()() { return ++asks_ >= trueFrom_; }
    int Asks() const { return asks_; }

private:
    int trueFrom_;
    int asks_ = 0;
};

struct Case {
    const char* name;
    QByteArray (*write)(const std::vector<ArchiveItem>&);
    std::vector<ArchiveItem> (*items)();
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

class ExtractionStop : public testing::TestWithParam<Case> {};

TEST_P(ExtractionStop, StopMidwayEndsAtTheNextCheckAndLeavesNoPartialPage) {
    Sandbox box;
    const std::vector<ArchiveItem> items = GetParam().items();
    const QString wanted = items.back().name;
    const QString path = box.Write(QStringLiteral("book.cbr"), GetParam().write(items));
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path).has_value());

    // A pass that is never stopped tells how often a pass asks.
    CountedStop never(INT_MAX);
    const Result<void> whole =
        reader.ExtractEntries(box.Path(QStringLiteral("whole")), true, {wanted}, std::ref(never));
    ASSERT_TRUE(whole.has_value()) << whole.error().reason.toStdString();
    const int asksOfAWholePass = never.Asks();
    ASSERT_GE(asksOfAWholePass, 6) << "the pass asks between entries and blocks of data";

    const int stopAt = asksOfAWholePass / 2;
    CountedStop halfway(stopAt);
    const Result<void> stopped =
        reader.ExtractEntries(PagesTempFolder(), true, {wanted}, std::ref(halfway));
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error().reason, QString(kStoppedReason));
    // Once the stop answered, the pass asked no more than the end of the entry and the end of
    // the pass ask: it went no further.
    EXPECT_LE(halfway.Asks(), stopAt + 2);
    EXPECT_EQ(PagesLeft(), QStringList()) << "a page cut short is removed";
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtractionStop,
                         testing::Values(Case{"SolidRarManyPages", SolidRar,
                                              ManyPagesBeforeTheLast},
                                         Case{"SolidRarLargePage", SolidRar, OneLargePage},
                                         Case{"Rar5ManyPages", Rar5, ManyPagesBeforeTheLast},
                                         Case{"ZipLargePage", WriteZip, OneLargePage},
                                         Case{"ZipManyPages", WriteZip, ManyPagesBeforeTheLast},
                                         Case{"Solid7zLargePage", WriteQuick7z, OneLargePage}),
                         CaseName);

// The user-interface thread stops a worker that unpacks the last page of a large solid
// archive: the stop returns once the pass reaches its next check, not at the archive's end.
TEST(ExtractionStopOnWorker, StopOfAWorkerMidwayReturnsWithTheStop) {
    const Watchdog watchdog(std::chrono::seconds(60), "stopping an unpacking worker");
    Sandbox box;
    const std::vector<ArchiveItem> items = ManyPagesBeforeTheLast();
    const QString path = box.Write(QStringLiteral("book.cbr"), WriteSolidRar(items));
    TArchiveReader reader;
    ASSERT_TRUE(reader.ListArchive(path).has_value());

    Worker worker;
    std::atomic<bool> underWay{false};
    std::atomic<int> asksAfterStop{0};
    std::optional<Result<void>> outcome;
    worker.Start([&] {
        int asks = 0;
        const auto stop = [&] {
            if (++asks == 3) {
                // Midway: hold the pass here until the stop was asked for.
                underWay = true;
                while (!worker.StopRequested())
                    std::this_thread::yield();
            }
            if (worker.StopRequested()) ++asksAfterStop;
            return worker.StopRequested();
        };
        outcome = reader.ExtractEntries(PagesTempFolder(), true, {items.back().name}, stop);
    });
    while (!underWay)
        std::this_thread::yield();
    worker.Stop();

    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(outcome->has_value());
    EXPECT_EQ(outcome->error().reason, QString(kStoppedReason));
    EXPECT_LE(asksAfterStop.load(), 2);
    EXPECT_EQ(PagesLeft(), QStringList());
}

} // namespace
