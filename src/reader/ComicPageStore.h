#pragma once
// The pages of the comic on show, apart from any widget: the archive session, the page list,
// the pages held for the spread on show, fitted to their slots, and the spreads beside it,
// kept from before or prepared ahead on a worker, so that a turn to either starts at once.
// Only the pages of the spreads it is given are ever unpacked and decoded; a whole comic
// never is. Everything but the preparation runs on the user-interface thread.
//
// Which spread shows which pages, in which slots and in which order is the widget's layout:
// the store loads, holds and prepares the spreads it is told, whatever they hold.
#include "archive/ArchivePageNames.h"
#include "archive/ComicProblem.h"
#include "archive/UnpackedArchive.h"
#include "reader/ComicLoading.h"
#include "reader/PagePreparer.h"
#include "reader/PageShapes.h"
#include "reader/PageSpread.h"
#include "reader/SpreadPairing.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The blank page: nothing is unpacked for it; it shows in the widget's background colour.
inline const QString kBlankPage = QStringLiteral("@BLACK");

// One page held for a slot of the spread on show.
struct HeldPage {
    int index = -1; // entry of the page list; -1: nothing held
    // The page fitted to the slot it was loaded for; empty for a blank page. A page that could
    // not be unpacked, decoded or fitted holds its placeholder (PagePlaceholder.h).
    Bitmap picture;
    // The slot width it was last loaded for, fitted or failed (0: never). A page that failed
    // is not tried again for the same width.
    int loadedFor = 0;
    // The size the page was decoded at; empty when it was not.
    QSize decoded;
    // A quick scale of the page fitted for another width, on show until the worker's decode
    // for this width replaces it.
    bool standIn = false;

    bool FittedFor(int slotWidth) const {
        return slotWidth > 0 && loadedFor == slotWidth && !picture.IsEmpty();
    }
};

class ComicPageStore {
public:
    // Pages are unpacked into the temporary pages folder, fixed here.
    ComicPageStore();
    ~ComicPageStore();
    ComicPageStore(const ComicPageStore&) = delete;
    ComicPageStore& operator=(const ComicPageStore&) = delete;

    // Lists the archive's pages (those of the one comic archive it wraps, when that is all it
    // holds: OpenComic): "@BLACK" first, the real pages in reading order, and a
    // second "@BLACK" when that makes the count even. Whatever was held before is forgotten
    // first, so a failed open holds no comic at all. The shapes of the pages through entry
    // `showing` + 1 (what the spread that holds `showing` depends on) are measured now, the
    // rest on a worker. Returns how it went (Loading()); a failure goes to standard error too.
    const ComicLoading& Open(const QString& path, int showing = 0);
    // True once the file at Archive() is no longer the one opened: replaced, changed in place,
    // cut short or gone. Nothing of a changed file is shown: pages unpacked or measured from
    // it since are dropped, and the owner opens the comic again from the new file.
    bool FileChanged();
    // How the last Open went; NoComic again once the comic is closed.
    const ComicLoading& Loading() const { return loading_; }
    // Forgets the comic: no archive, no pages, nothing held or under way.
    void Close();

    // The archive open, empty when none is.
    const QString& Archive() const { return archive_; }
    const QStringList& Pages() const { return pages_; }
    bool Empty() const { return pages_.isEmpty(); }
    // The real pages: the list less its blank pages in front and at the end.
    int PageCount() const;
    // True for the blank page and for an index outside the list.
    bool IsBlank(int index) const;
    // Which pages share a spread in two-page mode, from the page sizes their headers declared
    // (a page whose header could not be read counts as upright). Pages not measured yet count
    // as upright until they are; the pairing then changes only after the pages measured.
    const SpreadPairing& Pairing() const { return pairing_; }
    // The size a page's header declares, once the page is measured; empty before, for a blank
    // page, an index outside the list or a header that could not be read.
    QSize MeasuredSize(int index) const {
        return index >= 0 && index < static_cast<int>(sizes_.size())
                   ? sizes_[static_cast<size_t>(index)]
                   : QSize();
    }
    // Measures now whatever pages through entry `index` are not measured yet: before a
    // spread is shown, so that it pairs as its pages are. True when the pairing changed.
    bool MeasureThrough(int index);
    // True while the worker measures the pages the open left.
    bool Measuring() const { return shapeReader_.Busy(); }
    // Told on the user-interface thread when the worker's shapes changed the pairing.
    std::function<void()> onPairingChanged;

    // The spread on show: the one last loaded or turned to.
    const Spread& OnShow() const { return onShow_; }
    // The pages held for it, 0 the first in reading order and 1 the second. A spread of one
    // page leaves the second slot as it was.
    const HeldPage& Held(int slot) const { return held_.at(static_cast<size_t>(slot)); }
    // True when every page of `spread` is held, loaded for its slot width (fitted or failed).
    bool Holds(const Spread& spread) const;
    // Unpacks and fits the pages of `spread` now, on this thread, and shows it.
    void Load(const Spread& spread);
    // Shows `spread`, the one on show laid out for another slot width, without waiting for a
    // decode: its pages held for the old width are scaled to the new one as stand-ins, and
    // the worker decodes them at the new width first of all, ahead of any other spread. A
    // page with nothing to scale from (or no worker to decode it) is loaded now instead.
    void Refit(const Spread& spread);
    // True while stand-ins are on show, waiting for their decode.
    bool Refitting() const { return refitting_; }
    // Told on the user-interface thread when the decoded pages replaced the stand-ins.
    std::function<void()> onRefitted;
    // Shows `spread`: taken from the spreads held beside when one was kept or prepared (a
    // preparation under way for it is waited for), otherwise loaded now. `beside` are the
    // spreads next to it; the spread that was on show is kept when it is one of them.
    void TurnTo(const Spread& spread, const Beside& beside);

    // The spreads beside the one on show from now on; held spreads that are neither go.
    void KeepBeside(const Beside& beside);
    // Starts preparing `spread` on the worker unless it is held beside or under way already.
    // A finished spread is kept when it is beside the one on show by then.
    void Prepare(const Spread& spread);
    // Stops the preparation and drops every spread held beside: for another layout.
    void DropBeside();
    // True while a spread is being prepared.
    bool Preparing() const { return preparer_.Busy(); }
    // The spreads held beside the one on show (none, one or two).
    int SpreadsHeld() const { return next_.has_value() + previous_.has_value(); }
    // True once per comic: the first time it is asked after a page of the comic could not be
    // unpacked, here or on the worker, because the disk had no room for it. A full disk would
    // otherwise show as blank pages without a word.
    bool TakeNoRoomNotice();

private:
    void LoadPage(int index, int slotWidth, HeldPage& held);
    void StopPreparing();
    void Keep(PreparedSpread&& spread);
    bool HeldBeside(const SpreadKey& key) const;
    std::optional<PreparedSpread> TakeBeside(const Spread& spread);
    PreparedSpread TakeOnShow();
    void ShowPrepared(PreparedSpread&& spread);
    bool TakeRefit(PreparedSpread& spread);
    void StartRefit();
    void Ready(PreparedSpread&& spread);
    bool Scalable(int index, const HeldPage& held) const;
    void ScaleHeld(int index, int slotWidth, HeldPage& held);
    QString NameOf(int index) const;
    SpreadKey Key(const Spread& spread) const { return {archive_, spread, identity_}; }
    bool FromThisFile(const PreparedSpread& spread);
    bool ApplyShapes(const PageShapes& shapes);
    void ShapesArrived(PageShapes&& shapes);

    TArchivePageNames reader_;
    const QString tempFolder_;
    QString archive_;
    // The file as it was before it was listed: whatever was read of it since belongs to this
    // identity, or the file is found changed.
    FileIdentity identity_;
    bool changed_ = false;
    // Where the pages are unpacked from: archive_, or the comic archive it wraps, unpacked and
    // kept by inner_ while the comic is open.
    QString pagesArchive_;
    std::unique_ptr<UnpackedArchive> inner_;
    QStringList pages_;
    SpreadPairing pairing_;
    std::vector<bool> wide_, measured_; // per entry of the page list
    std::vector<QSize> sizes_;          // as the headers declare, once measured
    ComicLoading loading_;
    Spread onShow_;
    std::array<HeldPage, 2> held_;
    Beside beside_;
    std::optional<PreparedSpread> next_, previous_;
    std::atomic<bool> noRoom_{false}; // set by either thread's page loads
    bool noRoomTold_ = false;
    bool refitting_ = false;
    // The spread asked to be prepared while the one on show was being refitted: it waits.
    std::optional<Spread> pendingAhead_;
    // Its worker is stopped before anything it hands over to goes.
    PageShapeReader shapeReader_{[this](PageShapes&& shapes) { ShapesArrived(std::move(shapes)); }};
    // Last, so that it goes first: its worker is stopped before anything it hands over to.
    PagePreparer preparer_{[this](PreparedSpread&& spread) { Ready(std::move(spread)); }, &noRoom_};
};
