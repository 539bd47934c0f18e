// Regression: the page preparer dropped the result of listing its archive, so an archive that
// could no longer be read went on to unpack pages from it with the listing's reason lost.
#include "reader/PagePlaceholder.h"
#include "reader/PagePreparer.h"
#include "support/CapturedWarnings.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(PagePreparerListing, AnArchiveThatCannotBeListedIsReportedAndShowsPlaceholdersSayingWhy) {
    const Sandbox box;
    const QString junk = box.Write(QStringLiteral("comics/junk.cbz"), "no archive at all");
    const CapturedWarnings warnings;
    PagePreparer preparer([](PreparedSpread&&) {});
    preparer.Start(SpreadKey{junk, Spread{0, 1, 120}}, box.Path(QStringLiteral("pages")),
                   QStringLiteral("01.jpg"), QStringLiteral("02.jpg"));
    const std::optional<PreparedSpread> spread = preparer.Finish();
    ASSERT_TRUE(spread.has_value());
    for (const Bitmap* page : {&spread->first, &spread->second}) {
        ASSERT_FALSE(page->IsEmpty());
        EXPECT_EQ(page->Width(), 120);
        EXPECT_EQ(page->Image().pixel(1, 1), kPlaceholderPaper);
    }
    EXPECT_EQ(warnings.LinesWith({QStringLiteral("Cannot list the pages of"), junk}).size(), 1)
        << warnings.Lines().join('\n').toStdString();
}

} // namespace
