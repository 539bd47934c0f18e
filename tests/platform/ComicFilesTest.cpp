// Which files are offered to the archive layer as comics, by name.
#include "platform/ComicFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(ComicFilesTest, EveryComicKindInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"/c/a.cbr", true},  {"/c/a.CBZ", true}, {"/c/a.cb7", true},      {"/c/a.CBT", true},
        {"/c/a.Rar", true},  {"a.cbr", true},    {"/c/a.zip", false},     {"/c/a.7z", false},
        {"/c/a.tar", false}, {"/c/cbr", false},  {"/c/a.cbr.txt", false}, {"", false},
    };
    for (const auto& [path, comic] : cases)
        EXPECT_EQ(IsComicFileName(QString::fromUtf8(path)), comic) << path;
    EXPECT_EQ(ComicDialogFilter(QStringLiteral("Comic Files")),
              QStringLiteral("Comic Files (*.cbr *.cbz *.cb7 *.cbt *.rar)"));
}

} // namespace
