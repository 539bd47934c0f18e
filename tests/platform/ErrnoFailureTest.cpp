// The system's error numbers become kinds in one place: callers branch on the kind (a full disk,
// a missing file, a refusal), never on strerror's words.
#include "platform/ErrnoFailure.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(ErrnoFailure, EachErrnoMapsToTheKindACallerActsOn) {
    const struct {
        int error;
        FailureKind kind;
    } cases[] = {
        {ENOENT, FailureKind::NotFound}, {ENOTDIR, FailureKind::NotFound},
        {EACCES, FailureKind::Refused},  {EPERM, FailureKind::Refused},
        {EROFS, FailureKind::Refused},   {ENOSPC, FailureKind::NoRoom},
        {EDQUOT, FailureKind::NoRoom},   {EFBIG, FailureKind::NoRoom},
        {EILSEQ, FailureKind::Damaged},  {ECANCELED, FailureKind::Cancelled},
        {EIO, FailureKind::Other},       {EINVAL, FailureKind::Other},
        {0, FailureKind::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureKindOfErrno(c.error), c.kind) << std::strerror(c.error);
        const Failure failure = ErrnoFailure(QStringLiteral("open /x"), c.error);
        EXPECT_EQ(failure.kind, c.kind) << std::strerror(c.error);
        EXPECT_EQ(failure.reason,
                  QStringLiteral("open /x: ") + QString::fromLocal8Bit(std::strerror(c.error)));
    }
}

} // namespace
