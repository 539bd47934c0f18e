#pragma once
// The receiver every row decoder (JPEG, PNG, WebP and the whole-picture ones) writes into.
#include <QImage>
#include <QRgb>

// Receives a picture's rows while they are decoded, so that a caller can work on the first
// rows before the last are made, and need not hold the whole picture at all.
class PictureRowSink {
public:
    virtual ~PictureRowSink() = default;
    // The size the picture decodes to; false refuses it before a row is decoded.
    virtual bool Begin(int width, int height) = 0;
    // Where row y goes: width 32-bit pixels. Rows are asked for in order from 0; when row y
    // is asked for, every row before it is complete.
    virtual QRgb* Row(int y) = 0;
    // Checked between rows: true gives the picture up.
    virtual bool Cancelled() const { return false; }
};

// Collects the rows into one whole picture; a cancel of `outer` (when given) gives it up.
class PictureImageSink : public PictureRowSink {
public:
    explicit PictureImageSink(const PictureRowSink* outer = nullptr) : outer_(outer) {}
    bool Begin(int width, int height) override {
        image = QImage(width, height, QImage::Format_RGB32);
        return !image.isNull();
    }
    QRgb* Row(int y) override { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
    bool Cancelled() const override { return outer_ && outer_->Cancelled(); }
    QImage image;

private:
    const PictureRowSink* outer_;
};
