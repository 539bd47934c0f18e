// Memory freed inside the heap, below blocks still in use, goes back to the system on request.
#include "platform/FreedMemory.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
} // namespace

TEST(FreedMemory, PagesFreedBelowALiveBlockLeaveResidentMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory itself";
#endif
    // Blocks below the size the C library maps on their own, so they come from the heap; the
    // block after them keeps the heap's top in use, where a free alone would give nothing back.
    constexpr std::size_t kBlock = 64 * 1024, kBlocks = 512;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        char* block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
        asm volatile("" : : "r"(block) : "memory"); // the pages really are written
        blocks.push_back(block);
    }
    char* top = static_cast<char*>(std::malloc(kBlock));
    asm volatile("" : : "r"(top) : "memory");
    for (char* block : blocks)
        std::free(block);

    const long before = ResidentKb();
    ReturnFreedMemory();
    const long after = ResidentKb();
    std::free(top);
    ASSERT_GT(before, 0);
    EXPECT_GT(before - after, 16 * 1024)
        << "resident " << before << " KiB before, " << after << " KiB after";
}
