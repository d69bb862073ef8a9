// Drawing of the map view and the brush picker. The whole view is drawn
// into the back buffer on every paint, in a fixed order: background,
// bricks, highlighted cells, objects, locations, the map frame,
// crosslines, the marks of a comparison and of team maps (CompareLayer.cpp,
// SymmetryLayer.cpp), the problem marks (ProblemLayer.cpp), the cursor cell
// and the outlines of the current tool. Outlines, lines and fills are
// written straight into the pixels (one-pixel pens, no smoothing, the last
// point of a line left out); pictures and text go through one painter.
#include "MapRenderer.h"

#include "Canvas.h"
#include "CompareLayer.h"
#include "HighlightLayer.h"
#include "ImageStrips.h"
#include "LinkLayer.h"
#include "ProblemLayer.h"
#include "SymmetryLayer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace kestrel {

namespace {

// QRgb values read 0xAARRGGBB, with alpha at 0xFF because they are written straight into 32-bit
// pixels: SkyBlue 0xFFA6CAF0 is red 0xA6, green 0xCA, blue 0xF0. The view's background colour
// arrives with its bytes in the opposite order and must go through FromBgr first.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Cyan = 0xFF00FFFF;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb Purple = 0xFF800080;
constexpr QRgb SkyBlue = 0xFFA6CAF0;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb PickerGrey = 0xFF808080;
constexpr QRgb Black = 0xFF000000;

// Division that rounds down instead of towards zero, needed for pixels left of or above the map.
// FloorDiv(-1, 32) has quotient 0, remainder -1 and unlike signs, so it gives -1, where plain
// division would give cell 0. FloorDiv(-32, 32) has no remainder and stays -1. The divisor must
// not be 0, which is why callers clamp cell sizes to at least 1.
template <class T> T FloorDiv(T a, T b) {
    const T q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Red sits in the lowest byte and blue in the third; the top byte is ignored and qRgb sets full
// alpha. For example 0x00FF8000 has red 0x00, green 0x80 and blue 0xFF, and becomes 0xFF0080FF.
QRgb FromBgr(uint32_t bgr) {
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// DrawObject uses this pen for the outline and again for the two diagonals of the kinds from
// okTrigger to okDoorTrigger, so a colour changed here changes both.
QRgb OutlineColor(int kind) {
    switch (kind) {
    case okAreaPain:
        return Red;
    case okTrickArenaEnd:
        return SkyBlue;
    case okAreaWaterIllusion:
        return Blue;
    default:
        return White;
    }
}

// The icon of an area kind in ObjectsList, -1 for none.
int AreaIcon(int kind) {
    // The result goes to DrawTile unchecked; -1 is below its index range, so a kind without an
    // icon simply draws none.
    switch (kind) {
    case okTrigger:
        return 3;
    case okTrickArenaEnd:
        return 6;
    case okAreaTeleport:
        return 7;
    default:
        return -1;
    }
}

// An empty string means the kind has no name, and DrawObject then skips the text altogether.
QString AreaName(int kind) {
    switch (kind) {
    case okTrigger:
        return QStringLiteral("TRIGGER");
    case okAreaPush:
        return QStringLiteral("AREA PUSH");
    case okAreaPain:
        return QStringLiteral("AREA PAIN");
    case okTrickArenaEnd:
        return QStringLiteral("TRICKARENA END");
    case okAreaTeleport:
        return QStringLiteral("AREA TELEPORT");
    default:
        return QString();
    }
}

// The view's font; at 200 % twice as large, like everything else.
QFont ViewFont(int zoom) {
    QFont font = qGuiApp ? QGuiApplication::font() : QFont();
    // The zoom is raised to at least ZoomFull, so the size does not fall below 8 points: 100 %
    // gives 8 and 200 % gives 16. Names are left out below 100 %, so no smaller size is needed.
    font.setPointSize(8 * std::max(zoom, ZoomFull) / ZoomFull);
    // Crisp one-colour text, as on the game's own tools.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Whether a teleport's or area teleport's destination mark is drawn:
// besides the switch and the selection, the overlay may ask for every one
// or for the one under the mouse.
bool DestinationAsked(const TViewOverlay& overlay, const TMapObject& object) {
    // The hovered object is recognised by its address. The answer is also stored as a bit of the
    // object's look, so that moving the mouse onto or off a teleport counts as a change of that
    // object.
    return (object.Kind == okTeleport || object.Kind == okAreaTeleport) &&
           (overlay.AllDestinations || overlay.HoveredObject == &object);
}

// ObjectBounds and DrawObject both ask here, which keeps the bounds covering the line whenever it
// is drawn. Kept bounds depend on the same three conditions: the switch is part of
// ObjectBoundsKey, the other two are in the look's marks. A further condition would have to join
// one of them, or outdated bounds would be reused.
bool DestinationShown(const TRenderInputs& in, const TMapObject& object, bool selected) {
    return in.Show.TeleportLines || selected || DestinationAsked(in.Overlay, object);
}

} // namespace

// Turns pictures into tiles ready for the pixel loops: one pixel format, direct access to the
// pixels, and a kind that tells the drawing code whether to copy, mask or skip. The order is kept,
// so a tile's index is its picture's index in the strip.
TMapRenderer::TTiles TMapRenderer::Prepare(const QList<QImage>& images) {
    TTiles tiles;
    tiles.reserve(images.size());
    for (const QImage& source : images) {
        TTile tile;
        tile.Image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        tile.Width = int(tile.Image.width());
        tile.Height = int(tile.Image.height());
        // Bits points into Image's own pixels. constBits does not detach, and copies of a QImage
        // share their data, so the pointer still holds after the tile is appended to the list.
        // Writing to Image later could detach it and leave Bits behind.
        tile.Bits = reinterpret_cast<const uint32_t*>(tile.Image.constBits());
        // The stride is counted in pixels, not bytes, and can be far larger than the tile's width:
        // images cut by TImageStrips share the strip's rows, so a 32-pixel brick from a strip of
        // 43 has a stride of 43 * 32 = 1376.
        tile.Stride = tile.Image.bytesPerLine() / 4;
        // The ANDed and ORed pixels tell whether every or any alpha is set: a
        // branch-free scan, as every tile is classified at start-up.
        QRgb all = 0xFFFFFFFF, any = 0;
        for (int y = 0; y < tile.Image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(tile.Image.constScanLine(y));
            for (int x = 0; x < tile.Image.width(); ++x) {
                all &= line[x];
                any |= line[x];
            }
        }
        // An alpha other than 0 in the ORed value means some pixel shows; an alpha below 255 in
        // the ANDed value means some pixel is not fully opaque. Alphas 255 and 128 give OR 255 and
        // AND 128, hence Masked. With alpha 0 throughout, or with no pixels, the OR stays 0 and
        // the tile is Empty.
        const bool anyOpaque = qAlpha(any) != 0;
        const bool anyTransparent = qAlpha(all) != 255;
        tile.Kind = !anyOpaque ? TTile::Empty : anyTransparent ? TTile::Masked : TTile::Opaque;
        if (tile.Kind == TTile::Masked)
            FindRuns(tile);
        tiles.append(tile);
    }
    return tiles;
}

// Width and height are maximised separately, so the result may match no single tile: 24 x 24 and
// 16 x 32 give 24 x 32. An empty list gives Qt's invalid size, -1 by -1.
QSize TMapRenderer::LargestTile(const TTiles& tiles) {
    QSize size;
    for (const TTile& tile : tiles)
        size = size.expandedTo(tile.Image.size());
    return size;
}

// Collects the opaque stretches of a masked tile row by row, so that DrawMasked can copy them
// without blending. A row with alphas 0, 255, 255, 0, 255 gives the runs (left 1, length 2) and
// (left 4, length 1).
void TMapRenderer::FindRuns(TTile& tile) {
    tile.Cutout = true;
    for (int y = 0; y < tile.Image.height() && tile.Cutout; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(tile.Image.constScanLine(y));
        for (int x = 0; x < tile.Image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // One half-transparent pixel rules out plain copying for the whole tile. The break
            // leaves this row, and the outer loop stops on Cutout.
            if (alpha != 0 && alpha != 255) {
                tile.Cutout = false;
                break;
            }
            if (alpha == 0)
                continue;
            // The row must match as well as the column. If the previous row ended with a run
            // covering only column 0, an opaque pixel at column 1 of this row would otherwise be
            // counted into it.
            if (!tile.Runs.empty() && tile.Runs.back().Row == y &&
                tile.Runs.back().Left + tile.Runs.back().Length == x)
                ++tile.Runs.back().Length;
            else
                tile.Runs.push_back({y, x, 1});
        }
    }
    // Runs gathered before the half-transparent pixel turned up describe only part of the tile, so
    // they are dropped; DrawMasked blends such a tile through the painter instead.
    if (!tile.Cutout)
        tile.Runs.clear();
}

// The pictures scaled to a zoom level: smoothly down, pixel for pixel up,
// so bricks stay crisp at 200 %.
TMapRenderer::TTiles TMapRenderer::Scaled(const TTiles& tiles, int zoom) {
    // Sizes are whole pixels, rounded down: at half of ZoomFull a 32 x 16 brick becomes 16 x 8.
    QList<QImage> images;
    images.reserve(tiles.size());
    for (const TTile& tile : tiles)
        images.append(
            tile.Image.scaled(tile.Image.width() * zoom / ZoomFull,
                              tile.Image.height() * zoom / ZoomFull, Qt::IgnoreAspectRatio,
                              zoom < ZoomFull ? Qt::SmoothTransformation : Qt::FastTransformation));
    // The scaled pictures are classified afresh, because smooth scaling can mix opaque and clear
    // pixels into half-transparent ones. A tile that was a cutout at 100 % may therefore need
    // blending when smaller.
    return Prepare(images);
}

// Returns the tile set for a zoom level, building it on first use and keeping it until the
// pictures change. A zoom that is not among ZoomLevels gets the 100 % pictures.
const TMapRenderer::TTileSet& TMapRenderer::TilesAt(int zoom) const {
    const auto level = std::find(std::begin(ZoomLevels), std::end(ZoomLevels), zoom);
    if (zoom == ZoomFull || level == std::end(ZoomLevels))
        return FTiles;
    std::optional<TTileSet>& cached = FScaledTiles[size_t(level - std::begin(ZoomLevels))];
    if (!cached) {
        const TTileSet& full = FTiles;
        const Qt::TransformationMode mode =
            zoom < ZoomFull ? Qt::SmoothTransformation : Qt::FastTransformation;
        // The set is created in its slot and filled there through a reference, so the cache owns
        // it from the start. FTiles serves as the source for every list, which avoids scaling an
        // already scaled picture.
        cached.emplace();
        TTileSet& set = *cached;
        set.Bricks1 = Scaled(full.Bricks1, zoom);
        set.BricksT1 = Scaled(full.BricksT1, zoom);
        set.BricksT2 = Scaled(full.BricksT2, zoom);
        set.Custom = Scaled(full.Custom, zoom);
        set.Teleports = Scaled(full.Teleports, zoom);
        set.Buttons = Scaled(full.Buttons, zoom);
        set.Doors = Scaled(full.Doors, zoom);
        set.DoorTriggers = Scaled(full.DoorTriggers, zoom);
        set.ObjectIcons = Scaled(full.ObjectIcons, zoom);
        set.Flags = Scaled(full.Flags, zoom);
        // The water tile is a plain image rather than a tile list, since it is ORed over the view
        // instead of drawn, so it is scaled here with the same choice of mode as Scaled makes.
        set.WaterTile = full.WaterTile.scaled(full.WaterTile.width() * zoom / ZoomFull,
                                              full.WaterTile.height() * zoom / ZoomFull,
                                              Qt::IgnoreAspectRatio, mode);
        // This comes last: the brick table stores addresses of tiles inside the lists, and the
        // sizes are measured from them, so the lists must be final by now.
        Complete(set, zoom);
    }
    return *cached;
}

// Works out what is derived from a set's lists: the picture for each of the 256 brick values, once
// without and once with a map palette, and the largest picture sizes. It must run again after a
// list is replaced, since the table would otherwise point at tiles that are gone.
void TMapRenderer::Complete(TTileSet& set, int zoom) {
    for (int palette = 0; palette < 2; ++palette) {
        for (int value = 0; value <= 255; ++value)
            set.BrickTable[size_t(palette)][size_t(value)] =
                FindBrickTile(value, palette == 1, set);
    }
    // The largest picture of a list stands for all of them, so an object's bounds do not depend on
    // which index its properties select.
    set.TeleportSize = LargestTile(set.Teleports);
    set.ButtonSize = LargestTile(set.Buttons);
    set.IconSize = LargestTile(set.ObjectIcons);
    // A location's marker and its one-cell outlines.
    set.LocationSize =
        LargestTile(set.Flags).expandedTo(QSize(32 * zoom / ZoomFull, 16 * zoom / ZoomFull));
}

// Indices come from object properties and tags as well as from fixed numbers, so one outside the
// list is expected and draws nothing. An Empty tile matches neither branch and draws nothing
// either.
void TMapRenderer::DrawTile(TCanvas& canvas, int x, int y, const TTiles& tiles, int index) {
    if (index < 0 || index >= tiles.size())
        return;
    const TTile& tile = tiles[index];
    if (tile.Kind == TTile::Opaque)
        canvas.Blit(x, y, tile.Image);
    else if (tile.Kind == TTile::Masked)
        DrawMasked(canvas, x, y, tile);
}

void TMapRenderer::DrawMasked(TCanvas& canvas, int x, int y, const TTile& tile) {
    if (!canvas.Intersects(x, y, x + tile.Image.width(), y + tile.Image.height()))
        return;
    // Half-transparent pixels have to be blended with what is already on the canvas, which is the
    // painter's work. For a cutout, the runs hold fully opaque pixels, so copying them gives the
    // same result as blending.
    if (!tile.Cutout) {
        canvas.Painter().drawImage(x, y, tile.Image);
        return;
    }
    for (const TTile::TRun& run : tile.Runs)
        canvas.CopyRun(x, y, tile.Image, run.Row, run.Left, run.Length);
}

// The delegated constructor loads the pictures and sets fixed text heights; measuring afterwards
// replaces those with the heights of the real font.
TMapRenderer::TMapRenderer() : TMapRenderer(TWithoutText{}) {
    MeasureText();
}

void TMapRenderer::MeasureText() {
    // Font metrics need a QGuiApplication; without one a fixed height of 32 is used, so bounds can
    // still be computed.
    FTextHeight = qGuiApp ? QFontMetrics(ViewFont(ZoomFull)).height() : 32;
    // The larger font is loaded when a zoom first needs it: a start at
    // 100 % does not wait for it.
    FBigTextHeight = 0;
}

// A height of 0 means not measured yet. The value is kept after the first call, and MeasureText
// sets it back to 0 when the fonts are to be measured again.
int TMapRenderer::BigTextHeight() const {
    if (FBigTextHeight == 0)
        FBigTextHeight = qGuiApp ? QFontMetrics(ViewFont(2 * ZoomFull)).height() : 64;
    return FBigTextHeight;
}

TMapRenderer::TMapRenderer(TWithoutText) {
    const TImageStrips& strips = TImageStrips::Instance();
    FTiles.Bricks1 = Prepare(strips.Strip(QStringLiteral("Bricks_1")));
    FTiles.BricksT1 = Prepare(strips.Strip(QStringLiteral("Bricks_t1")));
    FTiles.BricksT2 = Prepare(strips.Strip(QStringLiteral("Bricks_t2")));
    FTiles.Teleports = Prepare(strips.Strip(QStringLiteral("TeleportList")));
    FTiles.Buttons = Prepare(strips.Strip(QStringLiteral("ButtonList")));
    FTiles.Doors = Prepare(strips.Strip(QStringLiteral("DoorList")));
    FTiles.DoorTriggers = Prepare(strips.Strip(QStringLiteral("DoorTriggerList")));
    FTiles.ObjectIcons = Prepare(strips.Strip(QStringLiteral("ObjectsList")));
    FTiles.Flags = Prepare(strips.Strip(QStringLiteral("FlagList")));
    // Fixed heights that need no font. As the second one is not 0, BigTextHeight returns it
    // without loading anything until MeasureText resets it.
    FTextHeight = 32;
    FBigTextHeight = 64;
    // The Custom list is still empty here, so in the table's palette half the values 54 to 181
    // have no picture until SetCustomBricks supplies them.
    Complete(FTiles, ZoomFull);
    // The water tile: image 0 of WaterList drawn once into a black 32 x 16
    // bitmap, so its colour bits can be ORed over the view. Premultiplied
    // pixels over black are their own colour bits; composed by hand, as a
    // QPainter would need the application's font before it began.
    FTiles.WaterTile = QImage(32, 16, QImage::Format_RGB32);
    FTiles.WaterTile.fill(Qt::black);
    const QList<QImage>& water = strips.Strip(QStringLiteral("WaterList"));
    if (!water.isEmpty()) {
        const QImage source = water[0].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A picture larger than the tile is cut off and a smaller one leaves the rest black, which
        // changes nothing when it is ORed over the view.
        const int w = std::min(source.width(), 32), h = std::min(source.height(), 16);
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(FTiles.WaterTile.scanLine(y));
            // Premultiplied colour is already weighted by its alpha: half-transparent red,
            // 0x80800000, becomes 0xFF800000, just what blending it over black would give.
            for (int x = 0; x < w; ++x)
                out[x] = 0xFF000000u | (in[x] & 0x00FFFFFFu);
        }
    }
}

void TMapRenderer::SetAlternativeWallBricks(bool on) {
    // The counter is part of the keys of the cell sources, the small cells and the object bounds,
    // and of the scene's Whole part. Raising it therefore drops those caches at their next use and
    // makes the next update redraw the whole view.
    ++FPictures;
    // These images are filed under the address of their tile. The tiles are about to be replaced
    // and a new one may land on an old address, so the old entries must go first.
    FOverBack.clear();
    FTiles.BricksT2 = Prepare(TImageStrips::Instance().Strip(on ? QStringLiteral("HLBricks_T2")
                                                                : QStringLiteral("Bricks_t2")));
    Complete(FTiles, ZoomFull);
    // The other zoom levels were scaled from the old pictures; emptied, they are rebuilt by
    // TilesAt when next needed.
    FScaledTiles = {};
}

// Replaces the bricks shown for maps with a palette, following the same steps as
// SetAlternativeWallBricks. The first tile stands for brick value 54 and the 128th for 181; values
// beyond a shorter list have no picture.
void TMapRenderer::SetCustomBricks(const QList<QImage>& tiles) {
    ++FPictures;
    FOverBack.clear();
    FTiles.Custom = Prepare(tiles);
    Complete(FTiles, ZoomFull);
    FScaledTiles = {};
}

// A lookup in the table that Complete filled. Null means the value has no picture to draw,
// including values outside 0 to 255, and callers treat it as an empty cell.
const TMapRenderer::TTile* TMapRenderer::BrickTile(int value, bool hasPalette,
                                                   const TTileSet& set) {
    return value >= 0 && value <= 255 ? set.BrickTable[hasPalette ? 1 : 0][size_t(value)] : nullptr;
}

const TMapRenderer::TTile* TMapRenderer::FindBrickTile(int value, bool hasPalette,
                                                       const TTileSet& set) {
    const TTiles* tiles = nullptr;
    int index = 0;
    // The first group uses the value itself as index, so image 0 of that strip is not reached. The
    // others count from their first value: 54 gives 0, 181 gives 127, 182 gives 0 and 255 gives
    // 73. The value 0 and those from 43 to 53 belong to no group and get no picture.
    if (value >= 1 && value <= 42) {
        tiles = &set.Bricks1;
        index = value;
    } else if (value >= 54 && value <= 181) {
        tiles = hasPalette ? &set.Custom : &set.BricksT1;
        index = value - 54;
    } else if (value >= 182 && value <= 255) {
        tiles = &set.BricksT2;
        index = value - 182;
    }
    // A strip may hold fewer images than its range of values, and an image may be fully
    // transparent; both are reported as no picture, so callers need just one test.
    if (!tiles || index >= tiles->size() || (*tiles)[index].Kind == TTile::Empty)
        return nullptr;
    return &(*tiles)[index];
}

// Draws with the 100 % pictures whatever zoom the view has, and leaves the painter's target
// untouched for a value without a picture.
void TMapRenderer::DrawBrick(QPainter& painter, int x, int y, int value, bool hasPalette) const {
    if (const TTile* tile = BrickTile(value, hasPalette, FTiles))
        painter.drawImage(x, y, tile->Image);
}

void TMapRenderer::RedrawMap(QImage& backBuffer, const TRenderInputs& in) const {
    const int width = in.Viewport ? std::max(in.Viewport->ViewWidth, 0) : 0;
    const int height = in.Viewport ? std::max(in.Viewport->ViewHeight, 0) : 0;
    // The buffer is kept while its size and format fit. Without a viewport the size is 0 x 0, the
    // image is null and RedrawRects returns at once.
    if (backBuffer.size() != QSize(width, height) || backBuffer.format() != QImage::Format_RGB32)
        backBuffer = QImage(width, height, QImage::Format_RGB32);
    RedrawRects(backBuffer, in, {backBuffer.rect()});
}

// Redraws just the given view rectangles. The object bounds and the links are prepared once for
// the call, then the whole layer sequence runs for each rectangle under its clip, so overlapping
// layers come out as in a full redraw.
void TMapRenderer::RedrawRects(QImage& target, const TRenderInputs& in,
                               const QList<QRect>& rects) const {
    // The canvas writes whole 32-bit pixels, so a target of another depth is left alone.
    if (target.isNull() || target.depth() != 32)
        return;
    TCanvas canvas(target, ViewFont(in.Viewport ? in.Viewport->Zoom : ZoomFull));
    // Each object's bounds once, not once for every rectangle and band.
    FObjectBounds.clear();
    if (in.Map && in.Viewport && in.Show.Objects) {
        // The last scene's bounds where they still hold, back in view pixels.
        const TViewOverlay& overlay = in.Overlay;
        // The kept bounds come from the last DescribeScene. They are usable while the zoom, cell
        // size, switches, pictures and text heights in the key are unchanged; each object's look
        // is then checked separately.
        const bool reuse = ObjectBoundsKey(in) == FSceneObjectsKey;
        // ViewX(0) is where the map's first pixel lies in the view, so its negative is the scroll
        // offset: at -40 the offset is 40, and map pixel 100 is at view pixel 60.
        const int sx = -in.Viewport->ViewX(0), sy = -in.Viewport->ViewY(0);
        // Stays true only if the count, the looks and the addresses of the objects all match the
        // last scene; the kept link lines may be used on no weaker condition.
        bool same = reuse && size_t(in.Map->ObjectCount()) == FSceneObjects.size();
        for (int i = 0; i < in.Map->ObjectCount(); ++i) {
            const TMapObject& o = *in.Map->GetObject(i);
            const size_t at = size_t(i);
            if (reuse && at < FSceneObjects.size() && LooksSo(FSceneObjects[at].Look, overlay, o)) {
                const QRect& b = FSceneObjects[at].Bounds;
                // QRect's right and bottom are the last pixel inside, while TViewRect's are one
                // past it, hence the + 1. Bounds from 10 to 42 at offset 100 are kept as 110 to
                // 141 and come back as 141 + 1 - 100 = 42.
                FObjectBounds.push_back(
                    {b.left() - sx, b.top() - sy, b.right() + 1 - sx, b.bottom() + 1 - sy});
                // Links name their objects by address, so an object that looks alike but lives
                // elsewhere still means the links must be worked out anew.
                same = same && FSceneObjectPointers[at] == &o;
            } else {
                FObjectBounds.push_back(ObjectBounds(in, o));
                same = false;
            }
        }
        // The links the last scene worked out, while nothing they join
        // moved; both in map pixels.
        FLinkShift = QPoint(-sx, -sy);
        if (same && FLinksKept && overlay.Links == FKeptLinks) {
            FDrawnLinks = &FKeptLines;
        } else {
            // LinkLines answers in view pixels. The lines are moved to map pixels here so that
            // DrawView can treat both lists alike and move them back by FLinkShift.
            LinkLines(in, FLinkLines);
            for (TLinkLine& line : FLinkLines)
                line = Shifted(line, sx, sy);
            FDrawnLinks = &FLinkLines;
        }
    } else {
        // Links are drawn only together with the objects; null tells DrawView to leave them out.
        FDrawnLinks = nullptr;
    }
    for (const QRect& rect : rects) {
        // SetClip takes edges one past the last pixel, while QRect's right and bottom lie inside
        // the rectangle.
        canvas.SetClip(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        if (canvas.ClipLeft() < canvas.ClipRight() && canvas.ClipTop() < canvas.ClipBottom())
            DrawView(canvas, in);
    }
}

// Brings a kept picture up to date with as little drawing as the change allows, and returns the
// view pixels the caller has to show again. The target must still hold what was drawn for the
// scene in `drawn`, for the comparison speaks of that scene and not of the pixels.
QList<QRect> TMapRenderer::UpdateMap(QImage& target, const TRenderInputs& in,
                                     TDrawnScene& drawn) const {
    // Describing the scene also refreshes the kept object bounds and link lines, which RedrawRects
    // below then finds ready.
    TDrawnScene now = DescribeScene(in);
    const QSize size(in.Viewport ? std::max(in.Viewport->ViewWidth, 0) : 0,
                     in.Viewport ? std::max(in.Viewport->ViewHeight, 0) : 0);
    TMapDamage damage = Damage(drawn, now);
    // A new image holds none of the old pixels, so the comparison's result is replaced: everything
    // is drawn and nothing is scrolled.
    if (target.size() != size || target.depth() != 32) {
        target = QImage(size, QImage::Format_RGB32);
        damage = TMapDamage{true, 0, 0, {target.rect()}};
    }
    // The scroll must come before the drawing: the damage rectangles are in the new scene's view
    // pixels, and moving the image afterwards would shift what was just drawn.
    ScrollPixels(target, damage.Dx, damage.Dy);
    RedrawRects(target, in, damage.Rects);
    drawn = std::move(now);
    // After a scroll the pixels that stayed visible have moved too, so the whole image must be
    // shown again even though just the damaged parts were redrawn.
    if (damage.Dx != 0 || damage.Dy != 0)
        return {target.rect()};
    return damage.Rects;
}

// The order of the whole view, from the bottom up; each layer draws only
// inside the clip.
void TMapRenderer::DrawView(TCanvas& canvas, const TRenderInputs& in) const {
    // Relies on RedrawRects having filled the object bounds and chosen the link list for the same
    // inputs. Without a map or a viewport, the background colour is the whole picture.
    if (!in.Map || !in.Viewport) {
        canvas.Fill(0, 0, canvas.Width, canvas.Height, FromBgr(in.BackColor));
        return;
    }
    const TViewport& scroll = *in.Viewport;
    DrawBricks(canvas, in);
    DrawHighlight(canvas, in);

    const bool cursorFirst = in.Overlay.CursorUnderItems;
    if (cursorFirst)
        DrawCursorCell(canvas, in);
    if (in.Show.Objects)
        DrawObjects(canvas, in);
    if (in.Show.Locations)
        DrawLocations(canvas, in);
    // The links over everything they join.
    if (FDrawnLinks) {
        const int dx = FLinkShift.x(), dy = FLinkShift.y();
        for (const TLinkLine& line : *FDrawnLinks) {
            // Links are kept in map pixels. Shifting the bounds alone is enough for the test, so
            // the full shifted copy is made just for links that meet the clip.
            const TViewRect b = LinkBounds(line);
            if (canvas.Intersects(b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy))
                DrawLink(canvas, Shifted(line, dx, dy));
        }
    }

    // The map frame: one pixel past the map's last column and row.
    const int left = scroll.ViewX(0), top = scroll.ViewY(0);
    const int right = scroll.ViewX(scroll.TotalWidth()) + 1;
    const int bottom = scroll.ViewY(scroll.TotalHeight()) + 1;
    canvas.Outline(left, top, right, bottom, White);
    // Crosslines: the map's two diagonals.
    if (in.Show.Crosslines) {
        canvas.Line(left, top, right, bottom, White);
        canvas.Line(left, bottom, right, top, White);
    }
    DrawCompareMarks(canvas, in);
    // The marks of team maps.
    DrawMarkedCells(canvas, in);
    DrawSymmetryAxis(canvas, in);
    DrawProblemMarks(canvas, in);
    // The cursor cell and the tool's rectangle over everything else.
    if (!cursorFirst)
        DrawCursorCell(canvas, in);
    DrawEditOutlines(canvas, in);
}

// The background goes only where no opaque brick will cover it: around the
// map, and under empty cells and pictures with transparent parts.
void TMapRenderer::DrawBricks(TCanvas& canvas, const TRenderInputs& in) const {
    const TMap& map = *in.Map;
    const TViewport& scroll = *in.Viewport;
    const TViewOverlay& overlay = in.Overlay;
    const QRgb back = FromBgr(in.BackColor);
    const TTileSet& tiles = TilesAt(scroll.Zoom);
    // These sizes divide the map pixels that MapX and MapY return; the clamp to 1 keeps that
    // division defined. Distances on the view are taken from CellLeft and CellTop instead, which
    // include the zoom.
    const int cw = std::max(scroll.CellWidth, 1), ch = std::max(scroll.CellHeight, 1);
    // A cell's size in view pixels.
    const int vcw = scroll.CellLeft(1) - scroll.CellLeft(0);
    const int vch = scroll.CellTop(1) - scroll.CellTop(0);

    // The clipped part of the view that the map's cells cover.
    const TCellRect visible = scroll.VisibleCells();
    const int firstColumn = std::max(visible.Left, FloorDiv(scroll.MapX(canvas.ClipLeft()), cw));
    // The clip's right edge is one past its last pixel, so 1 is taken off. With 32-pixel cells at
    // 100 % and no scroll, a clip ending at 64 has its last pixel at 63, in column 1; without the
    // - 1 column 2 would be drawn too.
    const int lastColumn =
        std::min(visible.Right, FloorDiv(scroll.MapX(canvas.ClipRight() - 1), cw));
    const int firstRow = std::max(visible.Top, FloorDiv(scroll.MapY(canvas.ClipTop()), ch));
    const int lastRow =
        std::min(visible.Bottom, FloorDiv(scroll.MapY(canvas.ClipBottom() - 1), ch));
    const int cellsL = std::max(scroll.CellLeft(firstColumn), canvas.ClipLeft());
    const int cellsR = std::min(scroll.CellLeft(lastColumn + 1), canvas.ClipRight());
    const int cellsT = std::max(scroll.CellTop(firstRow), canvas.ClipTop());
    const int cellsB = std::min(scroll.CellTop(lastRow + 1), canvas.ClipBottom());
    // No cell meets the clip, for instance when it lies wholly beside the map, so the background
    // fills it all.
    if (firstColumn > lastColumn || firstRow > lastRow || cellsL >= cellsR || cellsT >= cellsB) {
        canvas.Fill(0, 0, canvas.Width, canvas.Height, back);
        return;
    }
    // Four fills surround the block of cells without overlapping: full-width bands above and below
    // it, then the pieces left and right of it between those bands.
    canvas.Fill(0, 0, canvas.Width, cellsT, back);
    canvas.Fill(0, cellsB, canvas.Width, canvas.Height, back);
    canvas.Fill(0, cellsT, cellsL, cellsB, back);
    canvas.Fill(cellsR, cellsT, canvas.Width, cellsB, back);

    // A floating block shows its non-zero cells over the map.
    const bool floating = overlay.FloatingBlock != nullptr;
    const TCellRect& floatCells = overlay.FloatCells;
    const bool hasPalette = map.HasPalette();
    // Below 100 % each brick value has a ready-made cell in one table. At 100 % and above this is
    // null, and the cells are copied from the pictures themselves further down.
    const uint32_t* small =
        scroll.Zoom < ZoomFull ? SmallCells(tiles, hasPalette, back, vcw, vch) : nullptr;
    // The brick a cell shows: the floating block's where it covers the cell and is not 0, else the
    // map's. With the block's left edge at column 5, map column 7 reads the block's column 2.
    auto brickAt = [&](int column, int row) {
        int value = map.GetBrick(column, row);
        if (floating && column >= floatCells.Left && column <= floatCells.Right &&
            row >= floatCells.Top && row <= floatCells.Bottom) {
            const int lifted =
                overlay.FloatingBlock->Get(column - floatCells.Left, row - floatCells.Top);
            if (lifted != 0)
                value = lifted;
        }
        return value;
    };
    const int columns = lastColumn - firstColumn + 1;
    const int left = scroll.CellLeft(firstColumn);
    if (small) {
        // Every value has its cell, made over the background; the values
        // come straight from the map's row where no block floats over it.
        const TBrickGrid& bricks = map.Bricks();
        const int cellPixels = vcw * vch;
        FRowValues.resize(size_t(columns));
        for (int row = firstRow; row <= lastRow; ++row) {
            const uint8_t* values = nullptr;
            // The row is read through a raw pointer, so the last column and the row must lie
            // inside the grid. Otherwise, or where the floating block crosses the row, the values
            // are gathered cell by cell through brickAt.
            const bool inMap = lastColumn < bricks.Width() && row < bricks.Height();
            if (inMap && (!floating || row < floatCells.Top || row > floatCells.Bottom)) {
                values = bricks.Data() + size_t(row) * size_t(bricks.Width()) + firstColumn;
            } else {
                for (int k = 0; k < columns; ++k)
                    FRowValues[size_t(k)] = uint8_t(brickAt(firstColumn + k, row));
                values = FRowValues.data();
            }
            // The table is one run of cells, each stored row by row. With cells of 16 x 8 pixels,
            // row 2 of value 3 starts at 3 * 128 + 2 * 16 = pixel 416.
            canvas.CopyCellRow(left, scroll.CellTop(row), vcw, vch, columns, [&](int k, int r) {
                return small + values[k] * cellPixels + r * vcw;
            });
        }
        return;
    }
    // Cells whose picture fills them exactly are copied; the others are
    // drawn one by one afterwards.
    KeepCellSources(scroll.Zoom, hasPalette, back, vcw, vch);
    FRowSources.resize(size_t(columns));
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = scroll.CellTop(row);
        bool others = false;
        for (int k = 0; k < columns; ++k) {
            const int value = brickAt(firstColumn + k, row);
            if (!FCellSourceMade[size_t(value)])
                MakeCellSource(value, tiles, hasPalette, back, vcw, vch);
            FRowSources[size_t(k)] = FCellSources[size_t(value)];
            // A source without Bits marks a cell that cannot be copied; one such cell is enough to
            // send the row through the second loop below.
            others |= !FRowSources[size_t(k)].Bits;
        }
        canvas.CopyCellRow(left, y, vcw, vch, columns, [&](int k, int r) {
            const TCellSource& source = FRowSources[size_t(k)];
            return source.Bits ? source.Bits + r * source.Stride : nullptr;
        });
        if (!others)
            continue;
        for (int k = 0; k < columns; ++k) {
            if (FRowSources[size_t(k)].Bits)
                continue;
            const int column = firstColumn + k, value = brickAt(column, row);
            const int x = scroll.CellLeft(column);
            const TTile* tile = BrickTile(value, hasPalette, tiles);
            // A cell gets here because its picture has another size than the cell, so the picture
            // may leave part of it uncovered; the background goes down first.
            canvas.Fill(x, y, x + vcw, y + vch, back);
            if (tile && tile->Kind == TTile::Opaque)
                canvas.Blit(x, y, tile->Image);
            else if (tile)
                DrawMasked(canvas, x, y, *tile);
        }
    }
}

// What each brick value's cell is copied from at one cell size: its picture,
// a masked one over the background, the background alone for an empty cell,
// or nothing for a picture of another size. Each is worked out when a cell
// first shows it (MakeCellSource); the table holds while the key does.
void TMapRenderer::KeepCellSources(int zoom, bool hasPalette, QRgb back, int width,
                                   int height) const {
    // The sources hold bare pointers into the tiles and into the OverBack images. Both are
    // replaced only when the pictures or the background colour change, and both of these are in
    // the key, so the pointers are given up before they are used again.
    const std::array<int, 6> key{zoom, width, height, int(back), int(hasPalette), FPictures};
    if (FCellSourcesKey == key && FCellSourcesValid)
        return;
    FCellSourcesKey = key;
    FCellSourcesValid = true;
    FCellSourceMade.fill(false);
    // One row of background pixels is enough for an empty cell of whatever height, as its source
    // is read with a stride of 0.
    FBackRow.assign(size_t(width), back);
}

void TMapRenderer::MakeCellSource(int value, const TTileSet& tiles, bool hasPalette, QRgb back,
                                  int width, int height) const {
    TCellSource& source = FCellSources[size_t(value)];
    FCellSourceMade[size_t(value)] = true;
    const TTile* tile = value == 0 ? nullptr : BrickTile(value, hasPalette, tiles);
    if (!tile) {
        // With stride 0 every pixel row of the cell reads the same background row.
        source = {FBackRow.data(), 0};
    } else if (tile->Width != width || tile->Height != height) {
        // Null Bits tell DrawBricks to fill and draw this cell by itself.
        source = {};
    } else if (tile->Kind == TTile::Opaque) {
        source = {tile->Bits, tile->Stride};
    } else {
        const QImage& image = OverBack(*tile, back);
        source = {reinterpret_cast<const uint32_t*>(image.constBits()), image.bytesPerLine() / 4};
    }
}

// Returns the table of finished cells for the zoom levels below 100 %: 256 cells in a row, indexed
// by brick value. It is rebuilt as a whole when the cell size, background, palette use or pictures
// change, and the pointer is good until then.
const uint32_t* TMapRenderer::SmallCells(const TTileSet& tiles, bool hasPalette, QRgb back,
                                         int width, int height) const {
    // The cell size stands for the level.
    const std::array<int, 5> key{width, height, int(back), int(hasPalette), FPictures};
    if (FSmallCells.empty() || key != FSmallCellsKey) {
        FSmallCellsKey = key;
        // Every cell starts as plain background, so 0 and values without a picture need no further
        // work. For cells of 16 x 8 pixels the table holds 256 * 128 = 32768 pixels.
        FSmallCells.assign(size_t(256 * width * height), back);
        for (int value = 1; value <= 255; ++value) {
            const TTile* tile = BrickTile(value, hasPalette, tiles);
            if (!tile)
                continue;
            // This QImage wraps the value's part of the table without copying it, so drawing on
            // the canvas writes the table itself. The vector must not be resized while the image
            // is in use.
            QImage cell(reinterpret_cast<uchar*>(FSmallCells.data() + value * width * height),
                        width, height, width * 4, QImage::Format_RGB32);
            TCanvas canvas(cell);
            if (tile->Kind == TTile::Opaque)
                canvas.Blit(0, 0, tile->Image);
            else
                DrawMasked(canvas, 0, 0, *tile);
        }
    }
    return FSmallCells.data();
}

// A masked brick picture drawn over the background once, the same way a
// cell draws it, so the cell becomes a plain copy.
const QImage& TMapRenderer::OverBack(const TTile& tile, QRgb back) const {
    // Images are kept for one background colour at a time; another colour makes them all useless.
    if (FOverBackColor != back) {
        FOverBack.clear();
        FOverBackColor = back;
    }
    // Looking up a tile for the first time inserts a null image, which is the sign to draw it now.
    QImage& image = FOverBack[&tile];
    if (image.isNull()) {
        image = QImage(tile.Image.size(), QImage::Format_RGB32);
        TCanvas canvas(image);
        canvas.Fill(0, 0, image.width(), image.height(), back);
        DrawMasked(canvas, 0, 0, tile);
    }
    return image;
}

// What an object's bounds depend on besides its look. Bounds are kept in
// map pixels, which a scroll does not move: cell edges fall on whole view
// pixels at every zoom level.
std::array<int, 6> TMapRenderer::ObjectBoundsKey(const TRenderInputs& in) const {
    const TViewport& scroll = *in.Viewport;
    // The last entry packs two text heights into one number: 15 and 30 give 15 * 65536 + 30 =
    // 983070. The large height is asked for above 100 % only, so the key does not cause that font
    // to be loaded early.
    return {int(scroll.Zoom),
            scroll.CellLeft(1) - scroll.CellLeft(0),
            scroll.CellTop(1) - scroll.CellTop(0),
            int(in.Show.TeleportLines),
            FPictures,
            FTextHeight * 65536 + (scroll.Zoom > ZoomFull ? BigTextHeight() : 0)};
}

// An object that a plain move drags along looks as it would on the cells
// it is drawn on (its destination does not move with it).
TItemLook TMapRenderer::ObjectLook(const TViewOverlay& overlay, const TMapObject& o) {
    // The test for an empty selection comes first and spares the search through it for each object
    // in the usual case of nothing selected.
    const bool selected = !overlay.Selection.empty() && overlay.IsSelected(&o);
    const QPoint shift = selected ? overlay.DragShift : QPoint();
    const int marks = int(selected) | int(DestinationAsked(overlay, o)) << 1;
    // Slots 0 and 1 hold the position as dragged, 2 to 9 the object's values, 10 its kind, and 11
    // the marks: bit 0 for selected, bit 1 for a destination asked for, so both together give 3.
    // LooksSo compares the same slots in the same order and must change along with this.
    return {o.X + shift.x(), o.Y + shift.y(), int(o.W1), int(o.W2), int(o.W3),   int(o.W4),
            int(o.W5),       int(o.W6),       int(o.W7), int(o.W8), int(o.Kind), marks};
}

// The same as comparing with ObjectLook, field by field: a look just
// stored and read back whole would wait for the stores.
bool TMapRenderer::LooksSo(const TItemLook& look, const TViewOverlay& overlay,
                           const TMapObject& o) {
    const bool selected = !overlay.Selection.empty() && overlay.IsSelected(&o);
    const QPoint shift = selected ? overlay.DragShift : QPoint();
    // XOR gives 0 exactly where two numbers are equal, and the ORs collect every difference: a
    // stored X of 10 against 12 leaves 6, so the look no longer holds.
    const int differ = (look[0] ^ (o.X + shift.x())) | (look[1] ^ (o.Y + shift.y())) |
                       (look[2] ^ int(o.W1)) | (look[3] ^ int(o.W2)) | (look[4] ^ int(o.W3)) |
                       (look[5] ^ int(o.W4)) | (look[6] ^ int(o.W5)) | (look[7] ^ int(o.W6)) |
                       (look[8] ^ int(o.W7)) | (look[9] ^ int(o.W8)) | (look[10] ^ int(o.Kind)) |
                       (look[11] ^ (int(selected) | int(DestinationAsked(overlay, o)) << 1));
    return differ == 0;
}

TDrawnScene TMapRenderer::DescribeScene(const TRenderInputs& in) const {
    TDrawnScene scene;
    DescribeScene(in, scene);
    return scene;
}

void TMapRenderer::DescribeScene(const TRenderInputs& in, TDrawnScene& scene) const {
    // Every part is set again; the lists keep their storage.
    scene.Valid = false;
    // Clearing keeps the vectors' memory, so describing into the same scene again seldom
    // allocates.
    scene.Objects.clear();
    scene.Locations.clear();
    scene.Links.clear();
    scene.Float = TBrickGrid();
    scene.FloatWrap = false;
    scene.FloatCells = QRect();
    scene.Marked.reset();
    scene.Problems = nullptr;
    // Without a map or viewport the scene stays marked as not valid, and the kept bounds and links
    // are left as they were.
    if (!in.Map || !in.Viewport)
        return;
    const TMap& map = *in.Map;
    const TViewport& scroll = *in.Viewport;
    const TViewOverlay& overlay = in.Overlay;
    scene.Valid = true;
    // Scenes are described at the zoom level: the cell size and the map
    // pixels in view pixels, the offsets as the view's origin on the map.
    const int cw = scroll.CellLeft(1) - scroll.CellLeft(0);
    const int ch = scroll.CellTop(1) - scroll.CellTop(0);
    // A difference in this part redraws the whole view. The switches are packed one bit each:
    // objects (2) and locations (4) alone give 6. The comparison's generation is raised by 1 so
    // that generation 0 differs from no comparison at all.
    scene.Whole = {scroll.ViewWidth,
                   scroll.ViewHeight,
                   cw,
                   ch,
                   scroll.MapColumns,
                   scroll.MapRows,
                   map.Width(),
                   map.Height(),
                   in.BackColor,
                   int(in.Show.Crosslines) | int(in.Show.Objects) << 1 |
                       int(in.Show.Locations) << 2 | int(in.Show.TeleportLines) << 3 |
                       int(in.Show.Problems) << 4,
                   map.HasPalette(),
                   FPictures,
                   int(overlay.CursorUnderItems) | int(overlay.SelectionOutlined) << 1,
                   overlay.Compare ? 1 + overlay.Compare->Generation : 0,
                   int(overlay.SymmetryAxis)};
    scene.Marked = overlay.MarkedCells;
    scene.ScrollX = -scroll.ViewX(0);
    scene.ScrollY = -scroll.ViewY(0);
    if (in.Show.Problems)
        scene.Problems = in.Overlay.Problems;
    const TBrickGrid& bricks = map.Bricks();
    const TCellRect visible = scroll.VisibleCells();
    // The visible cells are cut to the brick grid, since the rows are copied from its memory
    // without further checks.
    scene.BrickCells = {std::max(visible.Left, 0), std::max(visible.Top, 0),
                        std::min(visible.Right, bricks.Width() - 1),
                        std::min(visible.Bottom, bricks.Height() - 1)};
    const TCellRect& cells = scene.BrickCells;
    if (cells.Left <= cells.Right && cells.Top <= cells.Bottom) {
        const size_t count = size_t(cells.Right - cells.Left + 1);
        scene.Bricks.resize(count * size_t(cells.Bottom - cells.Top + 1));
        for (int row = cells.Top; row <= cells.Bottom; ++row)
            std::memcpy(scene.Bricks.data() + size_t(row - cells.Top) * count,
                        bricks.Data() + size_t(row) * size_t(bricks.Width()) + size_t(cells.Left),
                        count);
    } else {
        // An empty area takes this one form however it came about; DescribeHighlight sees left
        // past right and clears its list.
        scene.BrickCells = {0, 0, -1, -1};
    }
    DescribeHighlight(in, scene.BrickCells, scene.Highlight);
    scene.HighlightColor = HighlightColorOf(in);

    // Bounds come in view pixels; this takes them to map pixels.
    const QPoint toMap(scene.ScrollX, scene.ScrollY);
    auto mapRect = [&](const TViewRect& r) {
        // TViewRect's edges lie one past the last pixel and QRect's corners are the pixels
        // themselves, so 10 to 42 becomes 10 to 41. RedrawRects adds the 1 back when it reuses
        // these bounds.
        return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)).translated(toMap);
    };
    if (in.Show.Objects) {
        const std::array<int, 6> key = ObjectBoundsKey(in);
        const bool reuse = key == FSceneObjectsKey;
        bool same = reuse && size_t(map.ObjectCount()) == FSceneObjects.size();
        scene.Objects.reserve(size_t(map.ObjectCount()));
        // Resizing keeps the addresses from the last scene, which the loop compares before it
        // overwrites each of them.
        FSceneObjectPointers.resize(size_t(map.ObjectCount()));
        for (int i = 0; i < map.ObjectCount(); ++i) {
            const TMapObject& o = *map.GetObject(i);
            const size_t at = size_t(i);
            if (reuse && at < FSceneObjects.size() && LooksSo(FSceneObjects[at].Look, overlay, o)) {
                scene.Objects.push_back(FSceneObjects[at]);
                same = same && FSceneObjectPointers[at] == &o;
            } else {
                scene.Objects.push_back({ObjectLook(overlay, o), mapRect(ObjectBounds(in, o))});
                same = false;
            }
            FSceneObjectPointers[at] = &o;
        }
        // The list and its key are stored together; RedrawRects and the next description trust the
        // bounds on the strength of that key.
        FSceneObjects = scene.Objects;
        FSceneObjectsKey = key;
        // Every object where it was, the same links: the same lines. They
        // are kept in map pixels, which a scroll does not move.
        if (!(same && FLinksKept && overlay.Links == FKeptLinks)) {
            LinkLines(in, FKeptLines);
            FKeptItems.clear();
            for (TLinkLine& line : FKeptLines) {
                // DrawnLink adds the scroll offsets itself, so it has to see the line while it is
                // still in view pixels. Shifting the line first would add them twice.
                FKeptItems.push_back(DrawnLink(line, scene.ScrollX, scene.ScrollY));
                line = Shifted(line, scene.ScrollX, scene.ScrollY);
            }
            FKeptLinks = overlay.Links;
            FLinksKept = true;
        }
        scene.Links = FKeptItems;
    }
    if (in.Show.Locations) {
        const QSize size = TilesAt(scroll.Zoom).LocationSize.expandedTo(QSize(cw, ch));
        for (int i = 0; i < map.LocationCount(); ++i) {
            const TLocation* l = map.GetLocation(i);
            // Selection and hover are part of the look, so a location whose outline changes counts
            // as changed although it has not moved. The slots not given here stay 0.
            scene.Locations.push_back({{l->X, l->Y, l->Tag(), l == overlay.SelectedLocation,
                                        l == overlay.HoveredLocation},
                                       QRect(QPoint(l->X * cw, l->Y * ch), size)});
        }
    }

    const TCellRect& band = overlay.Rectangle;
    scene.ToolLook = {int(overlay.CursorShown),
                      overlay.CursorX,
                      overlay.CursorY,
                      int(overlay.RectangleShown),
                      int(overlay.RectangleInsideShown),
                      band.Left,
                      band.Top,
                      band.Right,
                      band.Bottom};
    scene.CursorCell = QRect(overlay.CursorX * cw, overlay.CursorY * ch, cw, ch);
    // The right and bottom cells belong to the band, hence the + 1. Columns 2 to 4 with 32-pixel
    // cells start at 64 and are 96 wide.
    scene.Band = QRect(band.Left * cw, band.Top * ch, (band.Right - band.Left + 1) * cw,
                       (band.Bottom - band.Top + 1) * ch);
    // One cell in from each side, the same inner rectangle that DrawEditOutlines outlines.
    scene.InnerBand = scene.Band.adjusted(cw, ch, -cw, -ch);
    if (const TBrickGrid* block = overlay.FloatingBlock) {
        const TCellRect& under = overlay.FloatCells;
        // The block itself is copied, not its address, so that a later change of its bricks shows
        // up when two scenes are compared.
        scene.Float = *block;
        scene.FloatWrap = block->Wrap();
        scene.FloatCells =
            QRect(under.Left * cw, under.Top * ch, (under.Right - under.Left + 1) * cw,
                  (under.Bottom - under.Top + 1) * ch);
    }
}

void TMapRenderer::DrawObjects(TCanvas& canvas, const TRenderInputs& in) const {
    // From the last to the first, so the first object of the list is on top.
    for (int i = in.Map->ObjectCount() - 1; i >= 0; --i) {
        // The bounds are listed in the map's object order by RedrawRects, so the same index fits
        // both.
        const TViewRect& bounds = FObjectBounds[size_t(i)];
        if (canvas.Intersects(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom))
            DrawObject(canvas, in, *in.Map->GetObject(i));
    }
}

// Keep in step with DrawObject and DrawDestination.
TViewRect TMapRenderer::ObjectBounds(const TRenderInputs& in, const TMapObject& object) const {
    // The view rectangle an object may draw in, used to skip objects outside the clip and to find
    // what must be repainted. Too large a rectangle costs some extra drawing; one too small would
    // leave old pixels behind or cut the object off.
    const TViewport& scroll = *in.Viewport;
    const bool selected = in.Overlay.IsSelected(&object);
    int anchorX = object.X, anchorY = object.Y;
    const TCellRect cells = DrawnCells(in.Overlay, object, selected, anchorX, anchorY);
    const TViewRect view = scroll.CellRectToScreen(cells);
    const int l = view.Left, t = view.Top, r = view.Right, b = view.Bottom;
    const int x = scroll.CellLeft(anchorX), y = scroll.CellTop(anchorY);

    TViewRect box = {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
    auto add = [&box](int left, int top, int right, int bottom) {
        box = {std::min(box.Left, left), std::min(box.Top, top), std::max(box.Right, right),
               std::max(box.Bottom, bottom)};
    };
    auto addTile = [&](int left, int top, const QSize& size) {
        add(left, top, left + size.width(), top + size.height());
    };
    auto addDestination = [&](int fromX, int fromY) {
        const int gotoX = object.GetProp(propGotoX), gotoY = object.GetProp(propGotoY);
        // The destination mark is three cells high: for row 10 it runs from the top of row 8 to
        // the top of row 11. The line towards it ends in the middle of the top edge of row 10.
        const int p = scroll.CellLeft(gotoX), q = scroll.CellTop(gotoY - 2);
        const int endX = p + scroll.Scaled(16), endY = scroll.CellTop(gotoY);
        add(p, q, scroll.CellLeft(gotoX + 1), scroll.CellTop(gotoY + 1));
        add(std::min(fromX, endX), std::min(fromY, endY), std::max(fromX, endX),
            std::max(fromY, endY));
    };
    const TTileSet& tiles = TilesAt(scroll.Zoom);
    const int kind = object.Kind;
    const bool lines = DestinationShown(in, object, selected);
    // A kind without a branch here, such as a door, keeps the rectangle of its cells, as what it
    // draws is laid out cell by cell inside it.
    if (kind == okTeleport) {
        addTile(l, t, tiles.TeleportSize);
        if (lines)
            addDestination(x + scroll.Scaled(16), y);
    } else if (kind == okButton) {
        addTile(x + scroll.Scaled(4), y - scroll.Scaled(4), tiles.ButtonSize);
    } else if (kind >= okTrigger && kind <= okDoorTrigger) {
        const int cx = (l + r) / 2, cy = (t + b) / 2;
        addTile(cx - scroll.Scaled(8), cy - scroll.Scaled(8), tiles.IconSize);
        // The kind's name: never wider than the area, a few pixels for the
        // glyphs' overhang; none below 100 %.
        const int textHeight = scroll.Zoom > ZoomFull ? BigTextHeight() : FTextHeight;
        // With a text height of 15 at 100 % the box reaches down to t + 2 + 15 + 4 = t + 21, which
        // matters for areas only one cell high.
        if (scroll.Zoom >= ZoomFull)
            add(l - 4, t, r + 4, t + scroll.Scaled(2) + textHeight + 4);
        if (kind == okAreaTeleport && lines)
            addDestination(cx, cy);
    }
    // Lines end one pixel short of their last point, but a diagonal drawn
    // upwards starts on the bottom edge.
    return {box.Left, box.Top, box.Right + 1, box.Bottom + 1};
}

TCellRect TMapRenderer::DrawnCells(const TViewOverlay& overlay, const TMapObject& object,
                                   bool selected, int& anchorX, int& anchorY) {
    const TCellRect cells = object.GetRect();
    if (!selected)
        return cells;
    // The shift is in cells. The anchor comes in as the object's own position and is moved by the
    // same amount, so pictures hung from it stay with the rectangle.
    const QPoint shift = overlay.DragShift;
    anchorX += shift.x();
    anchorY += shift.y();
    return {cells.Left + shift.x(), cells.Top + shift.y(), cells.Right + shift.x(),
            cells.Bottom + shift.y()};
}

void TMapRenderer::DrawObject(TCanvas& canvas, const TRenderInputs& in,
                              const TMapObject& object) const {
    const TViewport& scroll = *in.Viewport;
    const bool selected = in.Overlay.IsSelected(&object);
    const TTileSet& tiles = TilesAt(scroll.Zoom);

    // The cell rectangle, shifted while a move is dragged, in view pixels,
    // and the anchor the pictures hang from.
    int anchorX = object.X, anchorY = object.Y;
    const TCellRect cells = DrawnCells(in.Overlay, object, selected, anchorX, anchorY);
    const TViewRect view = scroll.CellRectToScreen(cells);
    const int l = view.Left, t = view.Top, r = view.Right, b = view.Bottom;
    int x = scroll.CellLeft(anchorX), y = scroll.CellTop(anchorY);
    // The cells of the rectangle that the view shows.
    const int cw = std::max(scroll.CellWidth, 1), ch = std::max(scroll.CellHeight, 1);
    // The loops below run over cells that are both in the object and on the view, so the cost of a
    // large door or water area is limited by the view's size.
    const int firstColumn = std::max(cells.Left, FloorDiv(scroll.MapX(0), cw));
    const int lastColumn = std::min(cells.Right, FloorDiv(scroll.MapX(canvas.Width - 1), cw));
    const int firstRow = std::max(cells.Top, FloorDiv(scroll.MapY(0), ch));
    const int lastRow = std::min(cells.Bottom, FloorDiv(scroll.MapY(canvas.Height - 1), ch));

    // The outline in the kind's colour, then what the kind draws inside.
    const QRgb pen = OutlineColor(object.Kind);
    canvas.Outline(l, t, r, b, pen);

    const int kind = object.Kind;
    if (kind == okTeleport) {
        // The destination line starts here, 16 pixels at 100 % from the anchor; ObjectBounds
        // assumes the same start.
        x += scroll.Scaled(16);
        DrawTile(canvas, l, t, tiles.Teleports, 0);
        if (DestinationShown(in, object, selected))
            DrawDestination(canvas, in, x, y, object);
    } else if (kind == okButton) {
        // The colour property picks the button's picture; a value past the end of the list draws
        // none.
        DrawTile(canvas, x + scroll.Scaled(4), y - scroll.Scaled(4), tiles.Buttons,
                 object.GetProp(propColor));
    } else if (kind == okDoor) {
        const int orientation = object.GetProp(propOrientation);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                DrawTile(canvas, scroll.CellLeft(column), scroll.CellTop(row), tiles.Doors,
                         orientation);
        }
    } else if (kind >= okTrigger && kind <= okDoorTrigger) {
        canvas.Line(l, t, r, b, pen);
        canvas.Line(l, b, r, t, pen);
        // From here on x and y are the middle of the area, shared by the icon, the name and the
        // start of the destination line.
        x = (l + r) / 2;
        y = (t + b) / 2;
        DrawTile(canvas, x - scroll.Scaled(8), y - scroll.Scaled(8), tiles.ObjectIcons,
                 AreaIcon(kind));
        const int d = object.GetProp(propDirection);
        if (kind == okDoorTrigger) {
            // The edge cells on the side the trigger faces.
            const bool column = d == 0 || d == 2;
            const int edge = d == 0   ? cells.Left
                             : d == 1 ? cells.Top
                             : d == 2 ? cells.Right
                                      : cells.Bottom;
            // The loop follows the edge: down the rows for a left or right edge, along the columns
            // for a top or bottom one. For direction 2 and cells 3 to 5 by 7 to 9, the edge is
            // column 5 and k runs from 7 to 9.
            const int from = column ? firstRow : firstColumn;
            const int to = column ? lastRow : lastColumn;
            for (int k = from; k <= to; ++k) {
                const int cx = column ? edge : k, cy = column ? k : edge;
                DrawTile(canvas, scroll.CellLeft(cx), scroll.CellTop(cy), tiles.DoorTriggers, d);
            }
        } else if (kind == okAreaPush) {
            const bool horizontal = d % 2 == 0;
            // The hatch lines are fixed to the map's first pixel.
            const int ox = -scroll.ViewX(0), oy = -scroll.ViewY(0);
            // The hatch is a band along one side of the area, 24 pixels wide at the left or right
            // and 12 high at the top or bottom, scaled with the zoom. Directions 0 to 3 mean left,
            // top, right and bottom; another value draws no band.
            const int across = scroll.Scaled(24), down = scroll.Scaled(12);
            switch (d) {
            case 0:
                canvas.Hatch(l, t, l + across, b, Magenta, horizontal, ox, oy);
                break;
            case 1:
                canvas.Hatch(l, t, r, t + down, Magenta, horizontal, ox, oy);
                break;
            case 2:
                canvas.Hatch(r - across, t, r, b, Magenta, horizontal, ox, oy);
                break;
            case 3:
                canvas.Hatch(l, b - down, r, b, Magenta, horizontal, ox, oy);
                break;
            default:
                break;
            }
        }
        // Below 100 % the names would be too small to read.
        const QString name = scroll.Zoom >= ZoomFull ? AreaName(kind) : QString();
        // The pointer refers to an entry of FNames, which a later NamePicture call may clear, so
        // it is used just within this drawing step.
        const TNamePicture* picture =
            !name.isEmpty() && canvas.Intersects(l, t, r, b) ? &NamePicture(name, canvas) : nullptr;
        if (picture && picture->Exact()) {
            // A name wider than its area is left out rather than cut. One that fits is centred: 60
            // pixels in an area of 96 start 48 - 30 = 18 pixels from the left edge.
            if (picture->Width() <= r - l)
                canvas.Name(*picture, x - picture->Width() / 2,
                            t + scroll.Scaled(2) + picture->Ascent(),
                            QRect(l + 1, t + 1, r - l - 2, b - t - 2));
        } else if (picture) {
            const QFontMetrics metrics = canvas.Painter().fontMetrics();
            const int textWidth = metrics.horizontalAdvance(name);
            if (textWidth <= r - l) {
                // A black rim, inside the outline, keeps the red name
                // readable over any brick.
                const int tx = x - textWidth / 2, ty = t + scroll.Scaled(2) + metrics.ascent();
                // The narrower clip is meant for the rim alone, and save and restore confine it to
                // that. Qt::IntersectClip narrows the clip the painter already has; replacing it
                // would let the text spill outside the part being redrawn.
                canvas.Painter().save();
                canvas.Painter().setClipRect(QRect(l + 1, t + 1, r - l - 2, b - t - 2),
                                             Qt::IntersectClip);
                canvas.Painter().setPen(QColor::fromRgb(Black));
                for (const QPoint rim : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    canvas.Painter().drawText(tx + rim.x(), ty + rim.y(), name);
                canvas.Painter().restore();
                // The red text goes on after the four black copies, each one pixel off, so that it
                // covers them and only their edges show as the rim.
                canvas.Painter().setPen(QColor::fromRgb(Red));
                canvas.Painter().drawText(tx, ty, name);
            }
        }
        if (kind == okAreaTeleport && DestinationShown(in, object, selected))
            DrawDestination(canvas, in, x, y, object);
    } else if (kind == okAreaWaterIllusion) {
        // ORing adds the water's colour bits and removes none, so the bricks show through:
        // 0xFF101000 with a water pixel 0xFF000080 gives 0xFF101080.
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                canvas.OrTile(scroll.CellLeft(column), scroll.CellTop(row), tiles.WaterTile);
        }
    }

    // The selection mark over the rest.
    if (in.Overlay.SelectionOutlined && selected)
        canvas.Outline(l, t, r, b, Cyan);
}

// The painter's font on the canvas's resolution, as the view draws names.
const TNamePicture& TMapRenderer::NamePicture(const QString& name, TCanvas& canvas) const {
    const QFont& font = canvas.Painter().font();
    // The font and resolution are compared as well as the name, because the canvas's font grows
    // with the zoom and an image may have a resolution of its own.
    for (const TNamePicture& picture : FNames) {
        if (picture.Name() == name && picture.DotsPerMeter() == canvas.DotsPerMeter &&
            picture.Font() == font)
            return picture;
    }
    // A handful of names at two sizes; anything beyond means the fonts
    // changed, so the old pictures go.
    if (FNames.size() >= 32)
        FNames.clear();
    return FNames.emplace_back(name, font, canvas.DotsPerMeter);
}

void TMapRenderer::DrawDestination(TCanvas& canvas, const TRenderInputs& in, int x, int y,
                                   const TMapObject& object) const {
    // The destination cell and the two above it; the destination itself
    // never moves with a drag, only the start point does.
    const TViewport& scroll = *in.Viewport;
    const int gotoX = object.GetProp(propGotoX), gotoY = object.GetProp(propGotoY);
    const int p = scroll.CellLeft(gotoX), q = scroll.CellTop(gotoY - 2);
    canvas.DashDotOutline(p, q, scroll.CellLeft(gotoX + 1), scroll.CellTop(gotoY + 1), Purple);
    // Starts at the teleport or the middle of its area and ends at the top middle of the
    // destination cell. addDestination in ObjectBounds repeats these points and must follow a
    // change here.
    canvas.Line(x, y, p + scroll.Scaled(16), scroll.CellTop(gotoY), Red);
}

void TMapRenderer::DrawLocations(TCanvas& canvas, const TRenderInputs& in) const {
    const TViewport& scroll = *in.Viewport;
    const TViewOverlay& overlay = in.Overlay;
    const TTileSet& tiles = TilesAt(scroll.Zoom);
    // The same size as DescribeScene gives a location, so the test against the clip agrees with
    // the area reported as changed.
    const QSize size = tiles.LocationSize.expandedTo(
        QSize(scroll.CellLeft(1) - scroll.CellLeft(0), scroll.CellTop(1) - scroll.CellTop(0)));
    for (int i = 0; i < in.Map->LocationCount(); ++i) {
        const TLocation* location = in.Map->GetLocation(i);
        const int x = scroll.CellLeft(location->X), y = scroll.CellTop(location->Y);
        if (!canvas.Intersects(x, y, x + size.width(), y + size.height()))
            continue;
        DrawTile(canvas, x, y, tiles.Flags, location->Tag());
        const int r = scroll.CellLeft(location->X + 1), b = scroll.CellTop(location->Y + 1);
        // A location that is both selected and hovered gets both outlines on the same pixels; the
        // yellow one is drawn last and shows.
        if (location == overlay.SelectedLocation)
            canvas.Outline(x, y, r, b, Cyan);
        if (location == overlay.HoveredLocation)
            canvas.Outline(x, y, r, b, Yellow);
    }
}

void TMapRenderer::DrawCursorCell(TCanvas& canvas, const TRenderInputs& in) const {
    const TViewport& scroll = *in.Viewport;
    // DrawView calls this once per redraw, either right after the highlight or over the marks,
    // depending on CursorUnderItems.
    if (in.Overlay.CursorShown) {
        const int c = in.Overlay.CursorX, r = in.Overlay.CursorY;
        canvas.Outline(scroll.CellLeft(c), scroll.CellTop(r), scroll.CellLeft(c + 1),
                       scroll.CellTop(r + 1), White);
    }
}

void TMapRenderer::DrawEditOutlines(TCanvas& canvas, const TRenderInputs& in) const {
    const TViewport& scroll = *in.Viewport;
    const TViewOverlay& overlay = in.Overlay;
    if (!overlay.RectangleShown)
        return;
    const TCellRect& cells = overlay.Rectangle;
    const TViewRect outer = scroll.CellRectToScreen(cells);
    canvas.Outline(outer.Left, outer.Top, outer.Right, outer.Bottom, Lime);

    // The inside of the one-cell frame that the frame tool paints (only
    // when there is an inside).
    if (overlay.RectangleInsideShown && cells.Right - cells.Left >= 2 &&
        cells.Bottom - cells.Top >= 2) {
        // A difference of 2 means three cells across, the least that leaves an inside: columns 3
        // to 5 leave column 4, while 3 to 4 leave none.
        const TViewRect inner = scroll.CellRectToScreen(
            {cells.Left + 1, cells.Top + 1, cells.Right - 1, cells.Bottom - 1});
        canvas.Outline(inner.Left, inner.Top, inner.Right, inner.Bottom, Lime);
    }
}

QImage TMapRenderer::DrawWholeMap(const TMap& map, int zoom, const TShowSwitches& show,
                                  uint32_t backColor) const {
    return DrawWholeMap(map, zoom, show, backColor, TViewOverlay());
}

QImage TMapRenderer::DrawWholeMap(const TMap& map, int zoom, const TShowSwitches& show,
                                  uint32_t backColor, const TViewOverlay& overlay) const {
    // The viewport is made to cover the whole map, so the image gets the map's full size at this
    // zoom, whatever the view on screen shows. The inputs hold only pointers to the map and to
    // this local viewport, which is enough as the drawing ends before the function returns.
    const TViewport whole = TViewport::WholeMap(map.Width(), map.Height(), zoom);
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &whole;
    in.Show = show;
    in.BackColor = backColor;
    in.Overlay = overlay;
    QImage image;
    // No scene is described here, so the kept bounds stay those of the last described view; an
    // object takes one of them only when the key and its look match.
    RedrawMap(image, in);
    return image;
}

void TMapRenderer::PaintPicker(QImage& backBuffer, int width, int height, const TBrickGrid& layout,
                               int highlightColumn, int highlightRow, bool hasPalette) const {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (backBuffer.size() != QSize(width, height) || backBuffer.format() != QImage::Format_RGB32)
        backBuffer = QImage(width, height, QImage::Format_RGB32);
    backBuffer.fill(Black);
    // A width or height of 0 gives a null image, on which there is nothing to draw.
    if (backBuffer.isNull())
        return;
    TCanvas canvas(backBuffer);
    for (int i = 0; i < layout.Height(); ++i) {
        for (int j = 0; j < layout.Width(); ++j) {
            // Cells are 32 x 16 pixels with one pixel between them: column 2 of row 1 starts at
            // (66, 17).
            const int x = j * 33, y = i * 17;
            // The red block is one pixel larger than the cell on every side, and the grey fill
            // that follows covers its middle, leaving a red frame in the gaps. Neighbouring cells
            // end at x - 1 and begin at x + 33, so they do not paint over it. A position outside
            // the layout, such as -1, highlights nothing.
            if (j == highlightColumn && i == highlightRow)
                canvas.Fill(x - 1, y - 1, x + 33, y + 17, Red);
            canvas.Fill(x, y, x + 32, y + 16, PickerGrey);
            const int value = layout.Get(j, i);
            if (value == 0)
                continue;
            // The picker uses the 100 % pictures at every zoom of the view. Pictures with clear
            // parts are blended by the painter, so the grey shows through them.
            if (const TTile* tile = BrickTile(value, hasPalette, FTiles)) {
                if (tile->Kind == TTile::Opaque)
                    canvas.Blit(x, y, tile->Image);
                else
                    canvas.Painter().drawImage(x, y, tile->Image);
            }
        }
    }
}

} // namespace kestrel
