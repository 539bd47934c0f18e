/*
 * Each setter goes through Change, which ignores an equal value and otherwise re-runs Resize at
 * the current size and refreshes. Resize measures the text in the current font, makes the
 * background the colour key, optionally fits the size to the text, fills, draws at the origin and
 * rebuilds the hit map.
 */
#include "widgets/LabelWidget.h"

template <typename T> void TLabelWidget::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Resize(Width(), Height());
    Refresh();
}

void TLabelWidget::Resize(int width, int height) {
    SetSize(width, height);
    TransparentColor = bgColor_;
    const QFont font = MakeFont(fontName_, fontSize_, bold_, italic_, underline_);
    const QSize measured = MeasureText(text_, font);
    textWidth_ = measured.width();
    textHeight_ = measured.height();
    // Measuring first lets AutoSize replace the requested size: text measured 40×20 gives 45×25.
    if (autoSize_) SetSize(textWidth_ + 5, textHeight_ + 5);
    Fill(bgColor_);
    DrawText(0, 0, text_, font, fontColor_, bgColor_);
    RebuildHitMap();
}

void TLabelWidget::SetFontSize(int points) {
    // A value below 1 returns without redrawing or refreshing.
    if (points >= 1) Change(fontSize_, points);
}
void TLabelWidget::SetText(const QString& text) {
    Change(text_, text);
}
void TLabelWidget::SetFontColor(TColor colour) {
    Change(fontColor_, colour);
}
void TLabelWidget::SetBGColor(TColor colour) {
    Change(bgColor_, colour);
}
void TLabelWidget::SetFontName(const QString& name) {
    Change(fontName_, name);
}
void TLabelWidget::SetBold(bool bold) {
    Change(bold_, bold);
}
void TLabelWidget::SetItalic(bool italic) {
    Change(italic_, italic);
}
void TLabelWidget::SetUnderline(bool underline) {
    Change(underline_, underline);
}
void TLabelWidget::SetAutoSize(bool autoSize) {
    Change(autoSize_, autoSize);
}
