#pragma once
// One line of text on a background colour; with TransparentWidget the background is
// see-through and only the text pixels show and react to the mouse.
#include "widgets/Widget.h"

class TLabelWidget : public TWidget {
public:
    TLabelWidget() = default;

    // Takes the size (or the text's size plus 5 each way with AutoSize) and draws the text.
    void Resize(int width, int height) override;

    int FontSize() const { return fontSize_; }
    void SetFontSize(int points); // below 1 is refused
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor colour);
    // Also the colour key: it becomes TransparentColor at every Resize.
    TColor BGColor() const { return bgColor_; }
    void SetBGColor(TColor colour);
    const QString& FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    bool Italic() const { return italic_; }
    void SetItalic(bool italic);
    bool Underline() const { return underline_; }
    void SetUnderline(bool underline);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // The text's measured size at the last Resize.
    int TextWidth() const { return textWidth_; }
    int TextHeight() const { return textHeight_; }

private:
    template <typename T> void Change(T& field, const T& value);

    int fontSize_ = 24;
    QString text_ = QStringLiteral("Text");
    TColor fontColor_ = 0x000000;
    TColor bgColor_ = 0xFFFFFF;
    QString fontName_ = QStringLiteral("Times New Roman");
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool autoSize_ = false;
    int textWidth_ = 0;
    int textHeight_ = 0;
};
