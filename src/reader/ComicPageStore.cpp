#include "reader/ComicPageStore.h"

#include "archive/ComicPages.h"
#include "imaging/PictureBounds.h"
#include "platform/AppFolder.h"
#include "platform/FileIdentity.h"
#include "platform/FreedMemory.h"
#include "reader/PageLoading.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

ComicPageStore::ComicPageStore() : tempFolder_(PagesTempFolder()) {}

ComicPageStore::~ComicPageStore() {
    preparer_.Stop();
}

const ComicLoading& ComicPageStore::Open(const QString& path, int showing) {
    Close();
    // Taken first: a file replaced while it is listed then shows as changed at the next look.
    const Result<FileIdentity> identity = FileIdentityOf(path);
    Result<ComicContents, ComicFailure> comic = OpenComic(reader_, path, tempFolder_);
    if (!comic) {
        WarnFailure(QStringLiteral("Cannot open the comic %1").arg(path), comic.error().why);
        loading_ = {ComicLoading::State::LoadingFailed, comic.error().problem, comic.error().why};
        return loading_;
    }
    archive_ = path;
    identity_ = identity.value_or(FileIdentity{});
    pagesArchive_ = comic->pagesArchive;
    inner_ = std::move(comic->inner);
    QStringList& pages = comic->pages;
    pages.prepend(kBlankPage);
    if (pages.size() % 2 != 0) pages.append(kBlankPage);
    pages_ = std::move(pages);
    const int count = static_cast<int>(pages_.size());
    wide_.assign(static_cast<size_t>(count), false);
    sizes_.assign(static_cast<size_t>(count), QSize());
    measured_.assign(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
        if (IsBlank(i)) measured_[static_cast<size_t>(i)] = true;
    // Opening waits only for the shapes the first spread depends on: a pass over the whole
    // archive takes seconds for a large solid one.
    MeasureThrough(std::max(showing, 0) + 1);
    std::vector<int> rest;
    for (int i = 0; i < count; ++i)
        if (!measured_[static_cast<size_t>(i)]) rest.push_back(i);
    if (!rest.empty() && !shapeReader_.Start(pagesArchive_, pages_, rest))
        MeasureThrough(count - 1);
    ApplyShapes({});
    loading_ = {ComicLoading::State::Loaded, {}, {}};
    return loading_;
}

bool ComicPageStore::ApplyShapes(const PageShapes& shapes) {
    bool changed = false;
    for (const MeasuredPage& page : shapes) {
        const auto at = static_cast<size_t>(page.index);
        if (at >= measured_.size() || measured_[at]) continue;
        measured_[at] = true;
        changed = changed || page.wide;
        wide_[at] = page.wide;
        sizes_[at] = page.size;
    }
    if (!changed && !pairing_.Spreads().empty()) return false;
    std::vector<bool> blank;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
        blank.push_back(IsBlank(i));
    pairing_ = SpreadPairing(wide_, blank);
    return true;
}

bool ComicPageStore::MeasureThrough(int index) {
    std::vector<int> wanted;
    for (int i = 0; i <= std::min(index, static_cast<int>(measured_.size()) - 1); ++i)
        if (!measured_[static_cast<size_t>(i)]) wanted.push_back(i);
    if (wanted.empty()) return false;
    const PageShapes shapes = MeasurePages(pagesArchive_, pages_, wanted);
    // Shapes read from another file would pair this comic's pages as that one's.
    if (FileChanged()) return false;
    return ApplyShapes(shapes);
}

bool ComicPageStore::FileChanged() {
    if (archive_.isEmpty()) return false;
    // Once changed, always changed: a file put back is still not known to be the one read.
    if (!changed_) changed_ = !(FileIdentityOf(archive_) == identity_);
    return changed_;
}

// A spread the worker made: from the file opened, and that file still in its place. Checked
// after the pages were unpacked, so a file replaced while they were cannot pass.
bool ComicPageStore::FromThisFile(const PreparedSpread& spread) {
    return spread.key.archive == archive_ && spread.key.identity == identity_ && !FileChanged();
}

// Every page measured before is at or before the spread on show (each spread shown had its
// pages measured first), so what arrives changes the pairing only after it.
void ComicPageStore::ShapesArrived(PageShapes&& shapes) {
    if (FileChanged()) return;
    if (ApplyShapes(shapes) && onPairingChanged) onPairingChanged();
}

void ComicPageStore::Close() {
    preparer_.Stop();
    shapeReader_.Stop();
    wide_.clear();
    sizes_.clear();
    measured_.clear();
    next_.reset();
    previous_.reset();
    beside_ = {};
    refitting_ = false;
    pendingAhead_.reset();
    pages_.clear();
    pairing_ = {};
    archive_.clear();
    loading_ = {};
    identity_ = {};
    changed_ = false;
    // The workers that read it are stopped.
    pagesArchive_.clear();
    inner_.reset();
    onShow_ = {};
    held_ = {};
    // The worker is stopped: nothing sets the flag for the comic that went.
    noRoom_ = false;
    noRoomTold_ = false;
    // The comic's pages are freed now, mostly in the worker threads' arenas, which would keep
    // them: read comic after comic, resident memory would only grow.
    ReturnFreedMemory();
}

bool ComicPageStore::TakeNoRoomNotice() {
    if (noRoomTold_ || !noRoom_) return false;
    noRoomTold_ = true;
    return true;
}

int ComicPageStore::PageCount() const {
    if (pages_.isEmpty()) return 0;
    return static_cast<int>(pages_.size()) - (pages_.back() == kBlankPage ? 2 : 1);
}

bool ComicPageStore::IsBlank(int index) const {
    return index < 0 || index >= pages_.size() || pages_.at(index) == kBlankPage;
}

void ComicPageStore::LoadPage(int index, int slotWidth, HeldPage& held) {
    held.index = index;
    held.loadedFor = slotWidth;
    held.picture = Bitmap();
    held.decoded = QSize();
    held.standIn = false;
    if (IsBlank(index)) return;
    // A page that cannot be unpacked or decoded is held empty: the slot's previous picture
    // may be another page, or a page of another comic. The turn waits for this page, so a
    // helper thread fits it while it decodes.
    held.decoded = LoadArchivePage(reader_.Reader, tempFolder_, pages_.at(index), slotWidth,
                                   held.picture, PageFittingSink::Helper::Thread, {}, &noRoom_);
    // Unpacked from a file that is no longer the one listed: a page of another comic, or
    // nothing past a cut. It is not shown; the owner opens the comic again.
    if (FileChanged()) {
        held.picture = Bitmap();
        held.decoded = QSize();
    }
}

bool ComicPageStore::Holds(const Spread& spread) const {
    auto holds = [&](int index, const HeldPage& held) {
        return IsBlank(index) || (held.index == index && held.loadedFor == spread.slotWidth);
    };
    return holds(spread.first, held_[0]) && holds(spread.second, held_[1]);
}

void ComicPageStore::Load(const Spread& spread) {
    // The spread being prepared is superseded by the one loaded here.
    StopPreparing();
    refitting_ = false;
    pendingAhead_.reset();
    LoadPage(spread.first, spread.slotWidth, held_[0]);
    if (spread.second >= 0) LoadPage(spread.second, spread.slotWidth, held_[1]);
    onShow_ = spread;
}

bool ComicPageStore::Scalable(int index, const HeldPage& held) const {
    return IsBlank(index) || (held.index == index && !held.picture.IsEmpty());
}

// The page fitted for another width, scaled to this one the quick way: on show only until
// its decode for this width arrives. Its height is the one that decode will fit it to.
void ComicPageStore::ScaleHeld(int index, int slotWidth, HeldPage& held) {
    held.index = index;
    held.loadedFor = slotWidth;
    held.standIn = !IsBlank(index);
    if (!held.standIn) {
        held.picture = Bitmap();
        return;
    }
    const QSize from = held.decoded.isEmpty() ? held.picture.Rect().size() : held.decoded;
    const long long height =
        std::max(1LL, static_cast<long long>(from.height()) * slotWidth / from.width());
    Bitmap scaled;
    if (PictureSizeAcceptable(slotWidth, height))
        scaled.Assign(held.picture.Image().scaled(slotWidth, static_cast<int>(height),
                                                  Qt::IgnoreAspectRatio, Qt::FastTransformation));
    held.picture = std::move(scaled);
}

QString ComicPageStore::NameOf(int index) const {
    return IsBlank(index) ? QString() : pages_.at(index);
}

void ComicPageStore::Refit(const Spread& spread) {
    if (Holds(spread)) return;
    const bool scalable = Scalable(spread.first, held_[0]) &&
                          (spread.second < 0 || Scalable(spread.second, held_[1]));
    // Without an application no worker runs: the decode is made here.
    if (!scalable || !QCoreApplication::instance()) {
        Load(spread);
        return;
    }
    // A refit for the width before, finished, is the better picture to scale from.
    StopPreparing();
    ScaleHeld(spread.first, spread.slotWidth, held_[0]);
    if (spread.second >= 0) ScaleHeld(spread.second, spread.slotWidth, held_[1]);
    onShow_ = spread;
    refitting_ = true;
    pendingAhead_.reset();
    StartRefit();
}

void ComicPageStore::StartRefit() {
    // The user looks at the stand-ins meanwhile: both cores go to their decode.
    preparer_.Start(Key(onShow_), reader_.Reader, tempFolder_, NameOf(onShow_.first),
                    NameOf(onShow_.second), PageFittingSink::Helper::Thread);
}

// Puts the decoded pages of the spread on show in place of its stand-ins; false when
// `spread` is not that.
bool ComicPageStore::TakeRefit(PreparedSpread& spread) {
    if (!refitting_ || spread.key != Key(onShow_)) return false;
    ShowPrepared(std::move(spread));
    return true;
}

void ComicPageStore::Ready(PreparedSpread&& spread) {
    if (!FromThisFile(spread)) {
        // Stand-ins stay on show until the comic is opened again from the new file.
        refitting_ = false;
        pendingAhead_.reset();
        return;
    }
    if (!TakeRefit(spread)) {
        Keep(std::move(spread));
        return;
    }
    if (std::optional<Spread> ahead = std::exchange(pendingAhead_, std::nullopt)) Prepare(*ahead);
    if (onRefitted) onRefitted();
}

void ComicPageStore::TurnTo(const Spread& spread, const Beside& beside) {
    std::optional<PreparedSpread> prepared = TakeBeside(spread);
    // Stand-ins still waiting for their decode are no spread to keep for a turn back.
    const bool standIns = refitting_;
    PreparedSpread leaving = TakeOnShow();
    beside_ = beside;
    if (prepared)
        ShowPrepared(std::move(*prepared));
    else
        Load(spread);
    // The spread left behind is the one a turn back shows.
    if (!standIns) Keep(std::move(leaving));
}

void ComicPageStore::KeepBeside(const Beside& beside) {
    beside_ = beside;
    auto stays = [this](const std::optional<PreparedSpread>& held,
                        const std::optional<Spread>& place) {
        return held && place && held->key == Key(*place);
    };
    if (!stays(next_, beside_.next)) next_.reset();
    if (!stays(previous_, beside_.previous)) previous_.reset();
}

void ComicPageStore::Prepare(const Spread& spread) {
    if (Empty() || spread.slotWidth <= 0) return;
    // The pages on show come first: this spread waits for them.
    if (refitting_) {
        pendingAhead_ = spread;
        if (!preparer_.Busy()) StartRefit();
        return;
    }
    const SpreadKey key = Key(spread);
    if (HeldBeside(key) || (preparer_.Busy() && preparer_.Key() == key)) return;
    preparer_.Start(key, reader_.Reader, tempFolder_, NameOf(spread.first), NameOf(spread.second));
}

void ComicPageStore::DropBeside() {
    // Stand-ins whose decode is done still get it.
    StopPreparing();
    next_.reset();
    previous_.reset();
}

void ComicPageStore::StopPreparing() {
    std::optional<PreparedSpread> done = preparer_.Stop();
    if (done && FromThisFile(*done)) Keep(std::move(*done));
}

void ComicPageStore::Keep(PreparedSpread&& spread) {
    if (TakeRefit(spread)) return;
    if (beside_.next && spread.key == Key(*beside_.next))
        next_ = std::move(spread);
    else if (beside_.previous && spread.key == Key(*beside_.previous))
        previous_ = std::move(spread);
}

bool ComicPageStore::HeldBeside(const SpreadKey& key) const {
    return (next_ && next_->key == key) || (previous_ && previous_->key == key);
}

std::optional<PreparedSpread> ComicPageStore::TakeBeside(const Spread& spread) {
    const SpreadKey key = Key(spread);
    if (preparer_.Busy() && preparer_.Key() == key) {
        std::optional<PreparedSpread> done = preparer_.Finish();
        if (done && FromThisFile(*done)) Keep(std::move(*done));
    } else {
        StopPreparing();
    }
    for (std::optional<PreparedSpread>* held : {&next_, &previous_})
        if (*held && (*held)->key == key) return std::exchange(*held, std::nullopt);
    return std::nullopt;
}

// The pages on show as a prepared spread, to be kept for a turn back. Only pages fitted to
// their slot are taken: a blank or failed slot is empty, as a prepared one would be.
PreparedSpread ComicPageStore::TakeOnShow() {
    auto take = [this](int index, HeldPage& held) {
        if (IsBlank(index) || held.index != index || !held.FittedFor(onShow_.slotWidth))
            return Bitmap();
        return std::exchange(held.picture, Bitmap());
    };
    PreparedSpread spread{Key(onShow_), {}, {}, held_[0].decoded, held_[1].decoded};
    spread.first = take(onShow_.first, held_[0]);
    if (onShow_.second >= 0) spread.second = take(onShow_.second, held_[1]);
    return spread;
}

void ComicPageStore::ShowPrepared(PreparedSpread&& spread) {
    const Spread& shown = spread.key.spread;
    // A page that failed stays failed for this slot width; a fitted one is loaded again only
    // for another width.
    auto take = [&shown](int index, Bitmap& prepared, QSize decoded, HeldPage& held) {
        held.index = index;
        held.picture = std::move(prepared);
        held.decoded = held.picture.IsEmpty() ? QSize() : decoded;
        held.loadedFor = shown.slotWidth;
        held.standIn = false;
    };
    take(shown.first, spread.first, spread.firstDecoded, held_[0]);
    if (shown.second >= 0) take(shown.second, spread.second, spread.secondDecoded, held_[1]);
    onShow_ = shown;
    refitting_ = false;
}
