#include "links/FormHidden.h"

#include <vector>

namespace {
std::vector<TFormHidden*>& LiveForms() {
    static std::vector<TFormHidden*> live;
    return live;
}
} // namespace

TFormHidden::TFormHidden(BrowserViewFactory makeView) {
    setWindowTitle(QStringLiteral("FormHidden"));
    resize(426, 286);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    frame_ = new TFrameWebBrowser(this, std::move(makeView));
    LiveForms().push_back(this);
}

TFormHidden::~TFormHidden() {
    std::erase(LiveForms(), this);
    // A frame still shown in another window goes with this one, not with that window.
    delete frame_.data();
}

TFormHidden* FormHidden() {
    return LiveForms().empty() ? nullptr : LiveForms().back();
}
