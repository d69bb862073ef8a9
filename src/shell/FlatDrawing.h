// TFlatDrawing: a style's drawing of a bar, recorded and drawn again with
// cheaper strokes. Qt's painter hands a semi-transparent line of a thousand
// pixels to its thread pool as a thousand one-pixel pieces, and a fill of
// a hundred rows or more as pieces of sixty-four rows; waking the pool
// made the tool bar's paint twenty times the cost of the bar alone and a
// scroll bar's four times. Drawn again as rectangles of at most sixty-four
// rows, the same pixels are painted on the spot. Only drawings made of
// rectangle fills and outlines, straight lines along rows or columns,
// unscaled pictures and rectangular clips are taken; anything else is left
// to the style to draw as it does.
#pragma once

#include <QBrush>
#include <QPixmap>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

namespace kestrel {

class TFlatDrawing {
public:
    // Records what `draw` paints, starting from the state of `like` and
    // its device; false when it used anything but the strokes this
    // replays, or changed the transform, the blending or the opacity.
    bool Record(const QPainter& like, const std::function<void(QPainter&)>& draw);
    // Draws the recording on `painter` in its present state.
    void Replay(QPainter& painter) const;

private:
    friend class TFlatRecorder;
    struct TFill {
        QRect Rect;
        QBrush Brush;
    };
    struct TPicture {
        QPoint At;
        QPixmap Pixmap;
        QRect Source;
    };
    // In the order drawn: a picture follows the fills before it.
    struct TStep {
        bool IsPicture = false;
        size_t Index = 0;
    };
    std::vector<TFill> FFills;
    std::vector<TPicture> FPictures;
    std::vector<TStep> FSteps;
    bool FSupported = true;
};

} // namespace kestrel
