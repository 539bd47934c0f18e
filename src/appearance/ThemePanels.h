#pragma once
// The theme editor's panels: one shows a colour, the other a picture shrunk to fit it.
#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QFrame>

// Shows one colour over its whole face.
class ColourPanel : public QFrame {
public:
    explicit ColourPanel(QWidget* parent = nullptr);
    TColor Color() const { return colour_; }
    void SetColor(TColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colour_ = 0;
};

// Shows a picture stretched, with area averaging, to the panel's inside.
class PreviewPanel : public QFrame {
public:
    explicit PreviewPanel(QWidget* parent = nullptr);
    // An empty picture leaves the panel as it was.
    void ShowPicture(const Bitmap& picture);
    // What the panel shows, at the size of its inside.
    const Bitmap& Picture() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bitmap shown_;
};
