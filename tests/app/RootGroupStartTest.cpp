// What a start builds, built with less work: each skin picture read once, and every group
// composed once per resize rather than once per part.
#include "RootFixtures.h"
#include "imaging/Pictures.h"
#include "support/ImageCompare.h"

#include <QDir>
#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Every group below `group`, the deepest first. A group without a size was never laid out
// (the hidden reader until a comic opens): it is composed when it is.
void GroupsBelow(TWidgetGroup& group, std::vector<TWidgetGroup*>& out) {
    for (const TChildEntry& entry : group.Children())
        if (auto* child = dynamic_cast<TWidgetGroup*>(entry.Widget.get());
            child && !child->IsEmpty())
            GroupsBelow(*child, out);
    out.push_back(&group);
}

} // namespace

TEST_F(RootGroupTest, AStartReadsEachSkinPictureOnce) {
    const QDir data(box.Path(QStringLiteral("Data")));
    std::map<QString, int> before;
    for (const QString& name : data.entryList(QDir::Files))
        before[data.filePath(name)] = PictureFileDecodes(data.filePath(name));
    MakeRoot();
    for (const auto& [file, decodes] : before)
        EXPECT_LE(PictureFileDecodes(file) - decodes, 1) << qPrintable(file);
    // Shown by every screen, and the page sliders' track by both.
    for (const char* name : {"bar1.bmp", "SliderBase.bmp"}) {
        const QString file = data.filePath(QString::fromLatin1(name));
        EXPECT_EQ(PictureFileDecodes(file) - before[file], 1) << name;
    }
}

// The screens and their parts are resized first and composed once at the end: what the window
// shows is what composing every group again from its parts gives.
TEST_F(RootGroupTest, AResizeLeavesEveryGroupComposedFromItsParts) {
    MakeRoot();
    ASSERT_TRUE(root->ReaderScreen->IsEmpty());
    for (const QSize size : {QSize(950, 725), QSize(1280, 800), QSize(950, 725)}) {
        board.SetSize(size.width(), size.height());
        root->Resize(size.width(), size.height());
        std::vector<TWidgetGroup*> groups;
        GroupsBelow(board, groups);
        // Hidden screens too: they show as they are once a comic opens or the pane shows.
        std::vector<std::pair<QImage, QImage>> composed;
        for (const TWidgetGroup* group : groups)
            composed.emplace_back(group->Image().copy(), group->HitMap.Image().copy());
        const QImage shown = host.Front().Image().copy();
        for (TWidgetGroup* group : groups)
            group->DrawGroup();
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_TRUE(ImagesMatch(composed[i].first, groups[i]->Image(), 0))
                << typeid(*groups[i]).name() << " at " << size.width();
            EXPECT_TRUE(ImagesMatch(composed[i].second, groups[i]->HitMap.Image(), 0))
                << typeid(*groups[i]).name() << " at " << size.width();
        }
        EXPECT_TRUE(ImagesMatch(shown, host.Front().Image(), 0)) << size.width();
    }
}
