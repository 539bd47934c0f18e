/*
 * Builds the reader screen from fixed positions in an 800-wide layout, then routes the comic's,
 * switch's and sliders' events through private handlers that keep the switch, zoom knob, page
 * slider and counter in step with the comic. The comic's own wheel handlers are saved before being
 * replaced, so the Up and Down keys and an unzoomed wheel still scroll through them. Holding
 * Control in single-page mode enters zoom mode: wheel steps only change a pending zoom, which is
 * applied once when a key is released. `restoringSwitch_` makes the switch handler ignore changes
 * the code itself makes.
 */
#include "reader/ReaderGroup2.h"

#include "platform/AppFolder.h"
#include "platform/VirtualKeys.h"
#include "reader/PageSliderScale.h"
#include "widgets/DetachedFromParent.h"
#include "widgets/WidgetBoard.h"
#include "widgets/WidgetTree.h"
#include "widgets/WindowPainting.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Gives, for example, "3 of 24" for page 3 of a 24-page comic.
QString CounterText(int page, int count) {
    return QStringLiteral("%1 of %2").arg(page).arg(count);
}

// Both sliders share the track image and differ only in size, place and knob file.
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

// The widgets are added in painting order, so the comic, added third, lies under the sliders,
// counter and back button added after it. The switch starts on to match the comic's double-page
// mode.
TReaderGroup2::TReaderGroup2() {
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

    PageModeSwitch->onSwitchChange = [this](TWidget*, bool p) { SwitchChanged(p); };
    Comic->onPageChanged = [this](TWidget*, int i) { PageChanged(i); };
    Comic->onComicOpened = [this](TWidget*) { ComicOpened(); };
    // The saved handlers are the comic's own scrolling. They must be copied before the lambdas
    // below overwrite them.
    comicWheelDown_ = Comic->onMouseWheelDown;
    comicWheelUp_ = Comic->onMouseWheelUp;
    Comic->onMouseWheelDown = [this](TWidget*, int, int, int, int) { ComicWheel(true); };
    Comic->onMouseWheelUp = [this](TWidget*, int, int, int, int) { ComicWheel(false); };
    Comic->onKeyDown = [this](TWidget*, int key) { KeyDown(key); };
    Comic->onKeyUp = [this](TWidget*, int) { KeyUp(); };
    ZoomSlider->Slider->onEndSliding = [this](TWidget*, int z) { Zoom(z); };
    PageSlider->Slider->onPositionChanged = [this](TWidget*, int q) { PageSliderMoving(q); };
    PageSlider->Slider->onEndSliding = [this](TWidget*, int q) { PageSliderReleased(q); };
}

// The comic stays at its current Y and fills the full width below the bar. Any earlier zoom offset
// is dropped here.
void TReaderGroup2::Resize(int width, int height) {
    SetSize(width, height);
    Fill(TransparentColor);
    Bar->Resize(width, Bar->Height());
    Comic->SetPosition(0, Comic->Y());
    Comic->Resize(width, height - Bar->Height());
    ZoomSlider->Resize(ZoomSlider->Width(), ZoomSlider->Height());
    PageSlider->Resize(PageSlider->Width(), PageSlider->Height());
    DrawGroup();
}

// Does nothing while the group is on no board.
void TReaderGroup2::FocusComic() {
    if (TWidgetBoard* board = BoardOf(this)) board->SetKeyboardInputWidget(Comic);
}

// In single-page mode the page is fitted to the area's height, and z widens it toward the full
// width, centred. Example: w 800, area 465, page 600x900: 900*800/600 = 1200 > 465, so fitted =
// 600*465/900 = 310. At z 0 this gives x 245 and width 310; at z 50, x 122 and width 555; at z
// 100, x 0 and width 800.
void TReaderGroup2::Zoom(int z) {
    if (Comic->PageCount() == 0) return;
    Comic->ScrollOffset = 0;
    const int w = Width(), area = Height() - Bar->Height();
    if (Comic->DoublePage()) {
        Comic->SetPosition(0, Comic->Y());
        Comic->Resize(w, area);
    } else {
        const QSize page = Comic->PageShape(Comic->PageIndex() == 0);
        int fitted = w;
        // The 64-bit products keep height*width from overflowing int. An empty page shape keeps
        // the full width.
        if (!page.isEmpty() && static_cast<long long>(page.height()) * w / page.width() > area)
            fitted = static_cast<int>(static_cast<long long>(page.width()) * area / page.height());
        Comic->SetPosition((w - fitted) * (100 - z) / 100 / 2, Comic->Y());
        Comic->Resize(fitted + (w - fitted) * z / 100, area);
    }
    Comic->Refresh();
    FocusComic();
}

void TReaderGroup2::SwitchChanged(bool position) {
    if (restoringSwitch_) return;
    // With no comic open the switch is turned back. The flag makes this handler ignore any change
    // that setting reports.
    if (Comic->PageCount() == 0) {
        restoringSwitch_ = true;
        PageModeSwitch->SetSwitched(!position);
        restoringSwitch_ = false;
        return;
    }
    {
        // The setter's own redraw would paint a layout the zoom below replaces at once.
        DetachedFromParent quiet(*Comic);
        Comic->SetDoublePage(position);
    }
    Comic->ScrollOffset = 0;
    // A change of mode always restarts at zoom 0, so the knob is set back to match.
    Zoom(0);
    ZoomSlider->Slider->SetPosition(0);
    // In single-page mode, index 0 is left for page 1.
    if (!Comic->DoublePage() && Comic->PageIndex() == 0) Comic->SetPageIndex(1);
    FocusComic();
}

// Called once a comic is open.
void TReaderGroup2::ComicOpened() {
    // Counter and knob would otherwise keep the previous comic's page until the first turn.
    PageChanged(Comic->PageIndex());
    // When the switch already matches the mode, the current layout stands.
    if (PageModeSwitch->Switched() == Comic->DoublePage()) return;
    // The comic opened in the mode its reader left it in: the switch says so, and the page
    // is laid out as a change of mode with the switch lays it out.
    {
        const QScopedValueRollback quiet(restoringSwitch_, true);
        PageModeSwitch->SetSwitched(Comic->DoublePage());
    }
    Zoom(0);
    ZoomSlider->Slider->SetPosition(0);
}

void TReaderGroup2::SetCounterQuietly(int page) {
    DetachedFromParent quiet(*Counter);
    Counter->SetText(CounterText(page, Comic->PageCount()));
}

void TReaderGroup2::PageChanged(int index) {
    SetCounterQuietly(index);
    const int count = Comic->PageCount();
    if (count > 0) PageSlider->Slider->SetPosition(SliderPositionOfPage(index, count));
}

void TReaderGroup2::KeyDown(int key) {
    if (zoomMode_) return;
    const int step = Comic->DoublePage() ? 2 : 1;
    // Only the key code's low byte is compared. Left and Right move by a whole spread (2) in
    // double-page mode.
    switch (key & 0xFF) {
    case vk::Back:
    case vk::Escape:
        // Back and Escape act as a click on the back button, when it has a click handler.
        if (BackButton->onMouseClick) BackButton->onMouseClick(BackButton, 0, 0, 0, 0);
        break;
    case vk::Left:
        if (Comic->PageCount() > 0) Comic->SetPageIndex(Comic->PageIndex() - step);
        break;
    case vk::Right:
        Comic->SetPageIndex(Comic->PageIndex() + step);
        break;
    case vk::Up:
        if (comicWheelUp_) comicWheelUp_(Comic, 0, 0, 0, 0);
        break;
    case vk::Down:
        if (comicWheelDown_) comicWheelDown_(Comic, 0, 0, 0, 0);
        break;
    case vk::Control:
        // Zoom mode starts from the knob's position and only outside double-page mode.
        if (Comic->DoublePage()) break;
        zoomMode_ = true;
        pendingZoom_ = ZoomSlider->Slider->Position();
        zoomChanged_ = false;
        break;
    default:
        break;
    }
}

// Any key release ends zoom mode. The pending zoom is applied only if the wheel changed it.
void TReaderGroup2::KeyUp() {
    zoomMode_ = false;
    if (!zoomChanged_) return;
    zoomChanged_ = false;
    ZoomSlider->Slider->SetPosition(pendingZoom_);
    Zoom(pendingZoom_);
}

void TReaderGroup2::ComicWheel(bool down) {
    if (!zoomMode_) {
        const TonMouseEvent& scroll = down ? comicWheelDown_ : comicWheelUp_;
        if (scroll) scroll(Comic, 0, 0, 0, 0);
        return;
    }
    // Each step is 10 and is kept within 0..100. Example: from 30, three steps down give 60; from
    // 95, one step down gives 100.
    pendingZoom_ = std::clamp(pendingZoom_ + (down ? 10 : -10), 0, 100);
    zoomChanged_ = true;
}

// The counter is transparent, so its new text is keyed over a snapshot of what lies beneath. The
// result goes straight to the window while detached, so no group redraw runs while dragging.
void TReaderGroup2::PageSliderMoving(int position) {
    Bitmap beneath;
    SnapshotBeneath(Counter, beneath);
    {
        DetachedFromParent quiet(*Counter);
        const int count = Comic->PageCount();
        Counter->SetText(CounterText(PageAtSliderPosition(count, position), count));
        beneath.DrawKeyed(*Counter, 0, 0, Counter->TransparentColor);
        Counter->Assign(beneath);
    }
    PaintToWindow(Counter);
}

void TReaderGroup2::PageSliderReleased(int position) {
    const int page = PageAtSliderPosition(Comic->PageCount(), position);
    // In double-page mode an odd page rounds down to the even index before it (7 shows 6). The
    // counter still shows the slider's page.
    Comic->SetPageIndex(Comic->DoublePage() && page % 2 != 0 ? page - 1 : page);
    Counter->SetText(CounterText(page, Comic->PageCount()));
    FocusComic();
}
