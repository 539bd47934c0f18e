#include "reader/ReaderGroup.h"

#include "platform/AppFolder.h"
#include "platform/VirtualKeys.h"
#include "widgets/DetachedFromParent.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

namespace {
// How much of the view Space scrolls: a few lines of the part just read stay in sight.
constexpr int kSpaceScrollPercent = 90;

QString CounterText(int page, int count) {
    return QStringLiteral("%1 of %2").arg(page).arg(count);
}

std::unique_ptr<TSliderGroup> MakeSlider(int width, int height, int x, int y, const char* knob) {
    auto slider = std::make_unique<TSliderGroup>();
    slider->Resize(width, height);
    slider->SetX(x);
    slider->SetY(y);
    slider->Track->SetJpgBmpOrPngFile(DataFile("SliderBase.bmp"));
    slider->Slider->SetSliderFile(DataFile(knob));
    return slider;
}
} // namespace

TReaderGroup::TReaderGroup() {
    auto bar = std::make_unique<TTiledBoxWidget>();
    bar->Resize(800, 35);
    bar->SetTileFile(DataFile("bar1.bmp"));
    bar->SetEdgeRadius(0);
    Bar = Add(std::move(bar));

    auto modeSwitch = std::make_unique<TSwitchWidget>();
    modeSwitch->Resize(30, 30);
    modeSwitch->SetX(80);
    modeSwitch->SetY(4);
    modeSwitch->SetSwitchOnFile(DataFile("switch_on.bmp"));
    modeSwitch->SetSwitchOffFile(DataFile("switch_off.bmp"));
    modeSwitch->SetSwitched(true);
    modeSwitch->SetTransparentWidget(true);
    PageModeSwitch = Add(std::move(modeSwitch));

    auto comic = std::make_unique<TComicBookWidget>();
    comic->Resize(800, 500);
    comic->SetX(-1);
    comic->SetY(35);
    comic->SetDoublePage(true);
    comic->Speed = 25;
    comic->BGColor = 0xFFFFFF;
    Comic = Add(std::move(comic));

    ZoomSlider = Add(MakeSlider(207, 32, 124, 4, "slider2.bmp"));
    PageSlider = Add(MakeSlider(266, 34, 314, 5, "slider1.bmp"));

    auto counter = std::make_unique<TLabelWidget>();
    counter->Resize(200, 24);
    counter->SetX(506);
    counter->SetY(8);
    counter->SetFontSize(16);
    counter->SetText(QStringLiteral("0"));
    counter->SetFontColor(RGBColor(166, 202, 240));
    counter->SetBGColor(0xFFFFFF);
    counter->SetFontName(QStringLiteral("Times New Roman"));
    counter->SetTransparentWidget(true);
    Counter = Add(std::move(counter));

    auto back = std::make_unique<TSButtonWidget>();
    back->Resize(58, 26);
    back->SetX(9);
    back->SetY(4);
    back->SetBaseFile(DataFile("backbutton1.bmp"));
    back->SetHoverFile(DataFile("backbutton2.bmp"));
    back->SetTransparentWidget(true);
    BackButton = Add(std::move(back));

    auto direction = std::make_unique<TSwitchWidget>();
    direction->Resize(30, 30);
    direction->SetX(712);
    direction->SetY(4);
    direction->SetSwitchOnFile(DataFile("rtl_on.bmp"));
    direction->SetSwitchOffFile(DataFile("rtl_off.bmp"));
    direction->SetTransparentWidget(true);
    DirectionSwitch = Add(std::move(direction));

    PageModeSwitch->onSwitchChange = [this](TWidget*, bool p) { SwitchChanged(p); };
    DirectionSwitch->onSwitchChange = [this](TWidget*, bool p) { DirectionSwitched(p); };
    Comic->onPageChanged = [this](TWidget*, int i) { PageChanged(i); };
    // Counter and knob would otherwise keep the previous comic's page until the first turn.
    Comic->onComicOpened = [this](TWidget*) { ComicOpened(); };
    Comic->onPagesMeasured = [this](TWidget*) { PlaceComicForItsPages(); };
    comicWheelDown_ = Comic->onMouseWheelDown;
    comicWheelUp_ = Comic->onMouseWheelUp;
    Comic->onMouseWheelDown = [this](TWidget*, int, int, int, int) { ComicWheel(true); };
    Comic->onMouseWheelUp = [this](TWidget*, int, int, int, int) { ComicWheel(false); };
    Comic->onKeyDown = [this](TWidget*, int key) { KeyDown(key); };
    Comic->onKeyUp = [this](TWidget*, int key) { KeyUp(key); };
    ZoomSlider->Slider->onEndSliding = [this](TWidget*, int z) { Zoom(z); };
    PageSlider->Slider->onPositionChanged = [this](TWidget*, int q) { PageSliderMoving(q); };
    PageSlider->Slider->onEndSliding = [this](TWidget*, int q) { PageSliderReleased(q); };
}

void TReaderGroup::Resize(int width, int height) {
    Reshape(width, height); // composed whole below
    Bar->Resize(width, Bar->Height());
    // The zoom on the knob holds at every size: a new window size fits the page (or spread)
    // anew rather than falling back to the full width.
    LayOutComic(ZoomSlider->Slider->Position());
    {
        // Each slider's redraws would recompose the whole screen: it is composed once, below.
        const DetachedFromParent quietZoom(*ZoomSlider);
        const DetachedFromParent quietPages(*PageSlider);
        ZoomSlider->Resize(ZoomSlider->Width(), ZoomSlider->Height());
        PageSlider->Resize(PageSlider->Width(), PageSlider->Height());
    }
    DrawGroup();
}

void TReaderGroup::FocusComic() {
    if (TWidgetBoard* board = BoardOf(this)) board->SetKeyboardInputWidget(Comic);
}

void TReaderGroup::Zoom(int z) {
    if (Comic->PageCount() == 0) return;
    Comic->ScrollOffset = 0;
    LayOutComic(z);
    Comic->Refresh();
    FocusComic();
}

void TReaderGroup::SetLayout(bool doublePage, int zoom) {
    {
        const QScopedValueRollback quiet(restoringSwitch_, true);
        PageModeSwitch->SetSwitched(doublePage);
    }
    zoom = std::clamp(zoom, 0, 100);
    ZoomSlider->Slider->SetPosition(zoom);
    {
        // The zoom below lays out again at once.
        DetachedFromParent quiet(*Comic);
        Comic->SetDoublePage(doublePage);
    }
    LayOutComic(zoom);
    Comic->Refresh();
}

void TReaderGroup::SetRightToLeft(bool rightToLeft) {
    {
        const QScopedValueRollback quiet(restoringSwitch_, true);
        DirectionSwitch->SetSwitched(rightToLeft);
    }
    Comic->SetRightToLeft(rightToLeft);
    if (Comic->PageCount() > 0) PageChanged(Comic->PageIndex());
}

void TReaderGroup::DirectionSwitched(bool rightToLeft) {
    if (restoringSwitch_) return;
    Comic->SetRightToLeft(rightToLeft);
    // The knob stands where the page is on a slider that now runs the other way.
    if (Comic->PageCount() > 0) PageChanged(Comic->PageIndex());
    if (onDirectionChanged) onDirectionChanged(rightToLeft);
    FocusComic();
}

int TReaderGroup::ZoomLevel() const {
    return ZoomSlider->Slider->Position();
}

// The pages on show by their proportions; none without a comic.
std::optional<ShownPages> TReaderGroup::ShownShapes() const {
    if (Comic->PageCount() == 0) return std::nullopt;
    if (!Comic->DoublePage())
        return ShownPages{false, Comic->PageShape(Comic->PageIndex() == 0), {}};
    return ShownPages{true, Comic->PageShape(false), Comic->PageShape(true)};
}

QRect TReaderGroup::ComicBounds(int z) const {
    const PageViewport viewport(Width(), Height() - Bar->Height(), Comic->Y());
    return viewport.ComicRect(ShownShapes(), z);
}

void TReaderGroup::LayOutComic(int z) {
    const QRect bounds = ComicBounds(z);
    Comic->SetPosition(bounds.x(), bounds.y());
    // Not laid out yet (no size): nothing to show, and no picture to hold.
    Comic->Resize(bounds.width(), bounds.height());
}

void TReaderGroup::SwitchChanged(bool position) {
    if (restoringSwitch_) return;
    if (Comic->PageCount() == 0) {
        const QScopedValueRollback quiet(restoringSwitch_, true);
        PageModeSwitch->SetSwitched(!position);
        return;
    }
    {
        // The setter's own redraw would paint a layout the zoom below replaces at once.
        DetachedFromParent quiet(*Comic);
        Comic->SetDoublePage(position);
    }
    Comic->ScrollOffset = 0;
    Zoom(0);
    ZoomSlider->Slider->SetPosition(0);
    if (!Comic->DoublePage() && Comic->PageIndex() == 0) Comic->SetPageIndex(1);
    FocusComic();
}

// Another comic keeps the zoom, fitted to its own pages, and shows in the page mode it was
// left in.
void TReaderGroup::ComicOpened() {
    if (PageModeSwitch->Switched() != Comic->DoublePage()) {
        const QScopedValueRollback quiet(restoringSwitch_, true);
        PageModeSwitch->SetSwitched(Comic->DoublePage());
    }
    // After the switch: the counter's redraw takes in the switch's new picture.
    PageChanged(Comic->PageIndex());
    const int z = ZoomSlider->Slider->Position();
    // Laid out for these pages before they were decoded: nothing more to show.
    if (const QRect place = ComicBounds(z);
        place.x() == Comic->X() && place.width() == Comic->Width())
        return;
    LayOutComic(z);
    Comic->Refresh();
}

// Where ComicOpened would lay the comic out, taken before its pages are decoded: they are then
// decoded at the size they show at. The widget draws itself at that size once they are.
void TReaderGroup::PlaceComicForItsPages() {
    const QRect bounds = ComicBounds(ZoomSlider->Slider->Position());
    Comic->SetPosition(bounds.x(), bounds.y());
    Comic->Reshape(bounds.width(), bounds.height());
}

void TReaderGroup::SetCounterQuietly(int page) {
    DetachedFromParent quiet(*Counter);
    Counter->SetText(CounterText(page, Comic->PageCount()));
}

void TReaderGroup::PageChanged(int index) {
    SetCounterQuietly(index);
    const int count = Comic->PageCount();
    if (count > 0) PageSlider->Slider->SetRange(count, Comic->Navigator().SliderPlace(index));
    // The knob repaints the counter with it only when it moves: the counter of a page whose
    // knob stands still (after a Home from the first page, a release on the page on show) is
    // painted here.
    Counter->Refresh();
}

void TReaderGroup::KeyDown(int key) {
    if (zoomMode_) return;
    switch (key & 0xFF) {
    case vk::Back:
    case vk::Escape:
        if (BackButton->onMouseClick) BackButton->onMouseClick(BackButton, 0, 0, 0, 0);
        break;
    case vk::Left:
        Turn(Step::Leftward);
        break;
    case vk::Right:
        Turn(Step::Rightward);
        break;
    case vk::Next:
        Turn(Step::Forward);
        break;
    case vk::Prior:
        Turn(Step::Back);
        break;
    case vk::Space:
        ReadOn(!shiftHeld_);
        break;
    case vk::Home:
        Turn(Step::First);
        break;
    case vk::End:
        Turn(Step::Last);
        break;
    case vk::Shift:
        shiftHeld_ = true;
        break;
    case vk::Up:
        if (comicWheelUp_) comicWheelUp_(Comic, 0, 0, 0, 0);
        break;
    case vk::Down:
        if (comicWheelDown_) comicWheelDown_(Comic, 0, 0, 0, 0);
        break;
    case vk::Control:
        zoomMode_ = true;
        pendingZoom_ = ZoomSlider->Slider->Position();
        zoomChanged_ = false;
        break;
    default:
        break;
    }
}

void TReaderGroup::Turn(Step step) {
    if (Comic->PageCount() == 0) return;
    Comic->SetPageIndex(Comic->Navigator().Target(step));
}

// Space reads on the way a page is read: down the page a view at a time, then the next page.
void TReaderGroup::ReadOn(bool forward) {
    const int view = Comic->Height() * kSpaceScrollPercent / 100;
    if (Comic->ScrollBy(forward ? -view : view)) return;
    const int target = forward ? Comic->NextPageIndex() : Comic->PreviousPageIndex();
    if (Comic->PageCount() == 0 || target < Comic->FirstPageIndex() ||
        target > Comic->LastPageIndex())
        return;
    // A spread keeps the scroll position of the one before it; read on, the next spread
    // starts at its top and the previous one at its bottom. A single page glides to its top
    // after every turn by itself.
    if (Comic->DoublePage()) Comic->ScrollOffset = forward ? 0 : std::numeric_limits<int>::min();
    Comic->SetPageIndex(target);
}

void TReaderGroup::KeyUp(int key) {
    if ((key & 0xFF) == vk::Shift) shiftHeld_ = false;
    zoomMode_ = false;
    if (!zoomChanged_) return;
    zoomChanged_ = false;
    ZoomSlider->Slider->SetPosition(pendingZoom_);
    Zoom(pendingZoom_);
}

void TReaderGroup::ComicWheel(bool down) {
    if (!zoomMode_) {
        const TonMouseEvent& scroll = down ? comicWheelDown_ : comicWheelUp_;
        if (scroll) scroll(Comic, 0, 0, 0, 0);
        return;
    }
    pendingZoom_ = std::clamp(pendingZoom_ + (down ? 10 : -10), 0, 100);
    zoomChanged_ = true;
}

void TReaderGroup::PageSliderMoving(int position) {
    Bitmap beneath;
    SnapshotBeneath(Counter, beneath);
    {
        DetachedFromParent quiet(*Counter);
        // The page the release shows, as the counter says it once it is on show.
        const int page =
            Comic->PageCount() > 0 ? Comic->Navigator().IndexAtSliderPlace(position) : 0;
        Counter->SetText(CounterText(page, Comic->PageCount()));
        beneath.DrawKeyed(*Counter, 0, 0, Counter->TransparentColor);
        Counter->Assign(beneath);
    }
    PaintToWindow(Counter);
}

void TReaderGroup::PageSliderReleased(int position) {
    if (Comic->PageCount() > 0) {
        Comic->SetPageIndex(Comic->Navigator().IndexAtSliderPlace(position));
        // The page on show may be the one the drag began on, which tells of no change: the
        // knob still goes back to its page's place.
        PageChanged(Comic->PageIndex());
    }
    FocusComic();
}
