#pragma once
// A shelf tile: a picture with an optional caption in a rounded box, which grows smoothly
// while the pointer rests on it and may then show a caption of its own. The zoom is 16 frames
// played by a thread of its own that paints them straight onto the window; the board keeps the
// tile's resting look. Book tiles and link tiles are this one tile under two names
// (TBookWidget, TURLWidget).
#include "widgets/Widget.h"
#include "widgets/ZoomAnimationThread.h"

#include <QRect>
#include <array>

// The settings' default pause between two zoom frames, in milliseconds.
inline constexpr double kDefaultZoomDelay = 5;

// Where frame k (0 at rest to 15 fully grown) shows the picture inside a tile of the given
// size: it grows from maxWidth × maxHeight, centred, by zoomPercentage percent at frame 15.
// Every part is truncated toward zero, never rounded.
QRect ZoomFrameRect(int k, QSize tile, int maxWidth, int maxHeight, int zoomPercentage);

// The caption box of a tile of the given size: its outline, and the area the text may use.
QRect CaptionBoxRect(QSize tile);
QRect CaptionTextRect(QSize tile);

// The box a tile fits its picture into: a cover thumbnail's size, which link pictures share.
inline constexpr int kTilePictureWidth = 115;
inline constexpr int kTilePictureHeight = 160;

class TZoomTileWidget : public TWidget {
public:
    static constexpr int kFrameCount = 16;
    static constexpr int kLastFrame = kFrameCount - 1;

    // Takes its size from the defaults below (138 × 192); later changes of maxWidth,
    // maxHeight or ZoomPercentage do not resize it. Zooms in on onMouseEnter and out on
    // onMouseLeave.
    TZoomTileWidget();
    // Stops the zoom and waits for its thread before the frames go.
    ~TZoomTileWidget() override;

    // With a picture loaded, the tile takes the size and pixels of frame 0 (the arguments
    // are not used); without one, nothing happens.
    void Resize(int width, int height) override;

    // Stored only; read when the frames are rendered or a zoom starts.
    int maxWidth = kTilePictureWidth;
    int maxHeight = kTilePictureHeight;
    int ZoomPercentage = 20;
    // The caption, on every frame; empty for none.
    QString Text;
    // The caption while the pointer rests on the tile: on the zoomed frames (1 to 15) only,
    // when there is no Text. Read when the frames are rendered.
    QString HoverText;
    // What frame k's caption box says, elided to the box's width; empty when it has no box.
    QString CaptionOfFrame(int k) const;
    // Milliseconds between two frames of a zoom, truncated when a zoom starts; the owner
    // keeps it equal to the user's icon speed.
    double ZoomDelay = kDefaultZoomDelay;

    // Renders the 16 frames from the picture, the caption and what the group's background
    // (its first child) shows under the tile. The tile's own bitmap is not touched. Only
    // frame 0, the resting look, is kept at once: each zoomed frame is frame 0 with the
    // picture grown over it and the zoomed caption, made from what this call found when a
    // zoom (or Frame) first asks for it, and let go when the tile is back at rest; a shelf
    // of idle tiles holds one frame each, not sixteen.
    void RenderFrames();
    // The two halves of the hover zoom. Nothing happens without a picture or while a group
    // above the tile is hidden; zooming out also needs the tile itself visible. A new zoom
    // supersedes the running one, which paints no frame after that.
    void ZoomIn();
    void ZoomOut();
    // Paints frame k straight onto the window at the tile's board position (colour-keyed
    // when the tile is transparent), unless the tile is not shown on the board.
    void PaintFrame(int k);

    bool HasPicture() const { return !picture_.IsEmpty(); }
    const Bitmap& Picture() const { return picture_; }
    const Bitmap& Frame(int k) const;
    // How many of the 16 frames are held now.
    int FramesHeld() const;
    const TZoomAnimationThread& Animation() const { return animation_; }
    bool Zooming() const { return animation_.Running(); }

protected:
    // The picture's file. Setting a name equal to the current one, or one that cannot be
    // loaded, changes nothing; otherwise the frames are rendered and the tile takes frame 0
    // (the group is not recomposed: its owner does that once it has changed every tile).
    const QString& PictureFile() const { return pictureFile_; }
    void SetPictureFile(const QString& fileName);
    // Loads the picture file again although its name did not change (the file did). A file
    // that cannot be loaded leaves the tile as it was.
    void ReloadPictureFile();

private:
    bool LoadPictureFile(const QString& fileName);
    void CopyBackground(Bitmap& frame) const;
    void DrawCaption(Bitmap& frame, const QString& caption) const;
    void StartZoom(int firstStep, bool backward);
    void RenderZoomedFrame(int k) const;
    void DropZoomedFrames();

    // What the zoomed frames are made of, as RenderFrames found it.
    struct ZoomRecipe {
        int maxWidth = 0;
        int maxHeight = 0;
        int zoomPercentage = 0;
        QString caption;
    };

    Bitmap picture_;
    ZoomRecipe recipe_;
    // Frame 0 always (with a picture); the others only while a zoom shows them. Made on
    // demand by the const Frame, on the user-interface thread only.
    mutable std::array<Bitmap, kFrameCount> frames_;
    QString pictureFile_;
    // Owned and stopped by the tile before anything else of it goes, so the frames it paints
    // can refer to the tile itself: the zoom never outlives the tile.
    TZoomAnimationThread animation_;
};
