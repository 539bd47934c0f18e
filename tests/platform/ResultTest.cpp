/*
 * Checks Result, which holds either a value or a Failure with a reason text and a FailureKind, and
 * checks WarnFailure, which reports a failure through Qt's warning channel. Half is a small
 * function that returns either kind of result, and one test installs a message handler to collect
 * what WarnFailure writes.
 */
#include "platform/Result.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

Result<int> Half(int n) {
    // An odd n becomes a Failure that converts into Result<int>, and an even n such as 8 converts
    // 8 / 2 = 4 into a success.
    if (n % 2 != 0) return Failure{QStringLiteral("%1 is odd").arg(n)};
    return n / 2;
}

TEST(Result, HoldsTheValueOrTheReason) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half, 4);
    EXPECT_EQ(half.value_or(-1), 4);

    const Result<int> odd = Half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error().reason, QStringLiteral("7 is odd"));
    EXPECT_FALSE(odd == 7) << "a failure equals no value";
    EXPECT_EQ(odd.value_or(-1), -1);

    const Result<void> done;
    EXPECT_TRUE(done);
    const Result<void> failed = Failure{QStringLiteral("why")};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().reason, QStringLiteral("why"));
}

// A failure carries its kind for callers to branch on; one given only a reason is of no kind
// anybody treats apart.
TEST(Result, AFailureHasAKindBesideItsReason) {
    const Result<int> missing = Failure{FailureKind::NotFound, QStringLiteral("/c.cbr: gone")};
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, FailureKind::NotFound);
    EXPECT_EQ(missing.error().reason, QStringLiteral("/c.cbr: gone"));

    const Result<void> plain = Failure{QStringLiteral("why")};
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.error().kind, FailureKind::Other);
}

QStringList* g_warnings = nullptr;

// The handler is a plain function, so it reaches the test's list through this global, and it keeps
// warnings only while the global is set.
void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && g_warnings) g_warnings->append(message);
}

TEST(Result, WarnFailureWritesOneLineNamingWhatFailed) {
    QStringList warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    WarnFailure(QStringLiteral("Cannot open the comic /c.cbr"),
                Failure{QStringLiteral("libarchive: bad\nheader")});
    // The earlier handler is put back before the checks, so that a failed expectation is reported
    // the usual way.
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    // The newline in the reason becomes a space, and the context and the reason are joined by ": "
    // into one line.
    EXPECT_EQ(warnings, QStringList{"Cannot open the comic /c.cbr: libarchive: bad header"});
}

} // namespace
