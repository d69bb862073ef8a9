/*
 * Runs a drawing through a QPainter whose device paints nothing and whose engine notes each stroke
 * as filled rectangles or pictures, then paints those notes on a real painter. Record() empties
 * the lists, copies the state of the given painter and calls the drawing; strokes are clipped as
 * they arrive and stored in FFills or FPictures, while FSteps keeps their common order. A stroke
 * or state that can't be noted clears FSupported, but the drawing runs on to its end, so the lists
 * may then be incomplete. Replay() does not look at that flag: call it only after Record() has
 * returned true.
 */
#include "FlatDrawing.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <optional>

namespace kestrel {

// Takes the strokes a bar is drawn with and refuses the rest.
class TFlatRecorder final : public QPaintEngine {
public:
    // AllFeatures tells QPainter that the engine copes with everything, so strokes and states
    // arrive as they were given instead of being emulated by other strokes first.
    explicit TFlatRecorder(TFlatDrawing& into) : QPaintEngine(AllFeatures), FInto(into) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // QPainter reports only what changed since the last report, marked by the dirty flags. The
    // pen, brush, hints and clip are therefore kept in members for the strokes that follow.
    void updateState(const QPaintEngineState& changed) override {
        const DirtyFlags dirty = changed.state();
        if (dirty & DirtyPen)
            FPen = changed.pen();
        if (dirty & DirtyBrush)
            FBrush = changed.brush();
        if (dirty & DirtyHints)
            FAntialiased = changed.renderHints().testFlag(QPainter::Antialiasing);
        // The first origin reported is the one the recording works with. A different one later is
        // refused, since a TFill has no place for an origin and Replay() paints all of them under
        // the painter's own.
        if (dirty & DirtyBrushOrigin) {
            if (!FOriginSeen)
                FOrigin = changed.brushOrigin();
            else if (changed.brushOrigin() != FOrigin)
                Refuse();
            FOriginSeen = true;
        }
        if ((dirty & DirtyTransform) && !changed.transform().isIdentity())
            Refuse();
        if (dirty & DirtyClipPath)
            Refuse();
        if (dirty & DirtyClipRegion)
            Clip(changed.clipOperation(), changed.clipRegion());
        // Handled after the clip region, because Clip() switches clipping on: when both changed,
        // the painter's own flag has the last word. The rectangle is kept while clipping is off.
        if (dirty & DirtyClipEnabled)
            FClipEnabled = changed.isClipEnabled();
        if ((dirty & DirtyCompositionMode) &&
            changed.compositionMode() != QPainter::CompositionMode_SourceOver)
            Refuse();
        if ((dirty & DirtyOpacity) && changed.opacity() != 1.0)
            Refuse();
        if ((dirty & DirtyBackgroundMode) && changed.backgroundMode() != Qt::TransparentMode)
            Refuse();
    }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i)
            Fill(rects[i]);
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // Rounds and compares back, so only whole coordinates pass: a left edge of 2.5 becomes
            // 3, differs from the original and is refused.
            const QRect whole = rects[i].toRect();
            if (QRectF(whole) != rects[i])
                return Refuse();
            Fill(whole);
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            Line(lines[i]);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLine whole = lines[i].toLine();
            if (QLineF(whole) != lines[i])
                return Refuse();
            Line(whole);
        }
    }

    void drawPath(const QPainterPath&) override { Refuse(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { Refuse(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { Refuse(); }
    void drawEllipse(const QRectF&) override { Refuse(); }
    void drawEllipse(const QRect&) override { Refuse(); }
    void drawPoints(const QPointF*, int) override { Refuse(); }
    void drawPoints(const QPoint*, int) override { Refuse(); }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        const QRect at = target.toRect();
        const QRect from = source.toRect();
        // Unscaled and on whole pixels only.
        if (QRectF(at) != target || QRectF(from) != source || at.size() != from.size() ||
            pixmap.devicePixelRatio() != 1.0)
            return Refuse();
        // The picture is clipped now, and its source is moved by the same amount. A 16 by 16
        // picture at x 10 under a clip starting at x 14 is stored at x 14, its source starting 4
        // pixels further in and 12 wide.
        QRect shown = at;
        if (FClipEnabled && FClip)
            shown &= *FClip;
        if (shown.isEmpty())
            return;
        // Pushed before the picture itself, so that the present size is the index the picture is
        // about to get.
        FInto.FSteps.push_back({true, FInto.FPictures.size()});
        const QPoint cut = shown.topLeft() - at.topLeft();
        FInto.FPictures.push_back(
            {shown.topLeft(), pixmap, QRect(from.topLeft() + cut, shown.size())});
    }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        Refuse();
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { Refuse(); }
    void drawTextItem(const QPointF&, const QTextItem&) override { Refuse(); }

private:
    void Refuse() { FInto.FSupported = false; }

    void Clip(Qt::ClipOperation operation, const QRegion& region) {
        if (operation == Qt::NoClip) {
            FClip.reset();
            return;
        }
        // An empty region has no rectangles and passes this test. FClip then holds an empty
        // rectangle, which hides everything, whereas an FClip without a value hides nothing.
        if (region.rectCount() > 1)
            return Refuse();
        const QRect rect = region.boundingRect();
        if (operation == Qt::IntersectClip && FClip)
            FClip = *FClip & rect;
        else
            FClip = rect;
        FClipEnabled = true;
    }

    // Fills and lines all end here. They are stored already clipped, so Replay() needs no clip of
    // its own, and what falls wholly outside leaves no step behind.
    void Add(QRect rect, const QBrush& brush) {
        if (FClipEnabled && FClip)
            rect &= *FClip;
        if (rect.isEmpty())
            return;
        FInto.FSteps.push_back({false, FInto.FFills.size()});
        FInto.FFills.push_back({rect, brush});
    }

    // A solid pen one pixel wide, not smoothed: it covers whole pixels.
    bool PlainPen() const {
        return FPen.style() == Qt::SolidLine && FPen.widthF() <= 1.0 &&
               FPen.brush().style() == Qt::SolidPattern && !FAntialiased;
    }

    // A rectangle's fill covers it; its outline runs along its right and
    // bottom edges one pixel outside, each pixel of it drawn once.
    void Fill(const QRect& rect) {
        // Tested before the fill is stored: a pen is either absent or plain.
        if (FPen.style() != Qt::NoPen && !PlainPen())
            return Refuse();
        if (FBrush.style() != Qt::NoBrush) {
            // A gradient laid over the filled rectangle itself would change
            // when the fill is drawn in bands.
            const bool plainGradient =
                FBrush.style() == Qt::LinearGradientPattern &&
                FBrush.gradient()->coordinateMode() == QGradient::LogicalMode;
            if (FBrush.style() != Qt::SolidPattern && !plainGradient)
                return Refuse();
            Add(rect, FBrush);
        }
        if (FPen.style() == Qt::NoPen)
            return;
        // A 10 by 5 rectangle at 0,0 gets an outline of 11 by 6: rows 0 and 5 in full, then
        // columns 0 and 10 for rows 1 to 4 only. Were the corners drawn twice, a semi-transparent
        // pen would show them darker.
        const QRect outline = rect.adjusted(0, 0, 1, 1);
        const QBrush pen = FPen.brush();
        Add(QRect(outline.left(), outline.top(), outline.width(), 1), pen);
        if (outline.height() > 1)
            Add(QRect(outline.left(), outline.bottom(), outline.width(), 1), pen);
        if (outline.height() > 2) {
            Add(QRect(outline.left(), outline.top() + 1, 1, outline.height() - 2), pen);
            // In an outline one pixel wide the left and right columns are the same one.
            if (outline.width() > 1)
                Add(QRect(outline.right(), outline.top() + 1, 1, outline.height() - 2), pen);
        }
    }

    // A line along a row or a column covers, ends included (a square cap),
    // the pixels of a rectangle one pixel thick.
    void Line(const QLine& line) {
        // Other caps are refused because the rectangle below includes both end pixels. Slanted
        // lines have no such rectangle.
        if (!PlainPen() || FPen.capStyle() != Qt::SquareCap || (line.dx() != 0 && line.dy() != 0))
            return Refuse();
        // A QRect made from two points contains both, so a line from 2,4 to 9,4 becomes 8 pixels
        // by 1.
        Add(QRect(line.p1(), line.p2()).normalized(), FPen.brush());
    }

    TFlatDrawing& FInto;
    QPen FPen;
    QBrush FBrush;
    QPointF FOrigin;
    bool FOriginSeen = false;
    bool FAntialiased = false;
    std::optional<QRect> FClip;
    bool FClipEnabled = false;
};

namespace {

// A device of the painter's size and resolution that paints nothing.
class TRecordingDevice final : public QPaintDevice {
public:
    TRecordingDevice(const QPaintDevice& like, QPaintEngine& engine)
        : FLike(like), FEngine(engine) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }

protected:
    // Answers what the drawing may ask of its device with the real device's figures, so that sizes
    // and fonts come out alike. The pixel ratio is fixed at 1, the only one Record() accepts; the
    // scaled form is the same ratio in Qt's fixed-point units.
    int metric(PaintDeviceMetric which) const override {
        switch (which) {
        case PdmWidth:
            return FLike.width();
        case PdmHeight:
            return FLike.height();
        case PdmWidthMM:
            return FLike.widthMM();
        case PdmHeightMM:
            return FLike.heightMM();
        case PdmNumColors:
            return FLike.colorCount();
        case PdmDepth:
            return FLike.depth();
        case PdmDpiX:
            return FLike.logicalDpiX();
        case PdmDpiY:
            return FLike.logicalDpiY();
        case PdmPhysicalDpiX:
            return FLike.physicalDpiX();
        case PdmPhysicalDpiY:
            return FLike.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Both are borrowed and must outlive this device. In Record() the engine is declared first and
    // so is destroyed last.
    const QPaintDevice& FLike;
    QPaintEngine& FEngine;
};

} // namespace

bool TFlatDrawing::Record(const QPainter& like, const std::function<void(QPainter&)>& draw) {
    FFills.clear();
    FPictures.clear();
    FSteps.clear();
    FSupported = true;
    const QPaintDevice* device = like.device();
    // Scaled, blended or see-through painting is left to the style, and
    // so is a clip the recording would not see.
    if (!device || device->devicePixelRatioF() != 1.0 || like.opacity() != 1.0 ||
        like.compositionMode() != QPainter::CompositionMode_SourceOver ||
        like.worldTransform().type() > QTransform::TxTranslate || like.hasClipping())
        return false;
    TFlatRecorder engine(*this);
    TRecordingDevice recording(*device, engine);
    {
        // The inner block ends the painter before the device and the engine it uses go away.
        QPainter painter(&recording);
        // A new painter starts with default settings, so the state is copied by hand. The
        // translation is left out on purpose: coordinates are noted unshifted, and the painter
        // given to Replay() applies its own.
        painter.setPen(like.pen());
        painter.setBrush(like.brush());
        painter.setBrushOrigin(like.brushOrigin());
        painter.setRenderHints(like.renderHints());
        painter.setBackground(like.background());
        painter.setBackgroundMode(like.backgroundMode());
        painter.setFont(like.font());
        draw(painter);
    }
    return FSupported;
}

void TFlatDrawing::Replay(QPainter& painter) const {
    // Qt paints a fill of up to 95 rows on the spot and shares a taller one
    // out to its threads in pieces of 64 rows.
    constexpr int BandRows = 64;
    for (const TStep& step : FSteps) {
        if (step.IsPicture) {
            const TPicture& picture = FPictures[step.Index];
            painter.drawPixmap(picture.At, picture.Pixmap, picture.Source);
            continue;
        }
        const TFill& fill = FFills[step.Index];
        // A fill of 150 rows is painted as 64, 64 and 22. QRect's bottom() is the last row inside,
        // hence the <= here and the + 1 below.
        for (int top = fill.Rect.top(); top <= fill.Rect.bottom(); top += BandRows) {
            const int rows = std::min(BandRows, fill.Rect.bottom() + 1 - top);
            painter.fillRect(QRect(fill.Rect.left(), top, fill.Rect.width(), rows), fill.Brush);
        }
    }
}

} // namespace kestrel
