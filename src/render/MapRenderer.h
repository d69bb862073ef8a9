// TMapRenderer: draws the map view (bricks, objects, locations, the map
// frame and the editor's overlay) into an off-screen image, and the brush
// picker into its own image.
#pragma once

#include "DrawnScene.h"
#include "LinkLayer.h"
#include "Map.h"
#include "NamePicture.h"
#include "RenderInputs.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

class QPainter;
namespace kestrel {

class TCanvas; // the back buffer being drawn (Canvas.h)

// Where a cell's pixels are copied from: rows `Stride` pixels apart (0: the
// same row again); no bits: the cell is drawn another way.
struct TCellSource {
    const uint32_t* Bits = nullptr;
    qsizetype Stride = 0;
};

class TMapRenderer {
public:
    TMapRenderer();
    // A renderer made off the GUI thread, before the application object
    // exists (the editor's start makes it alongside the display connection):
    // MeasureText must then run on the GUI thread before it draws text.
    struct TWithoutText {};
    explicit TMapRenderer(TWithoutText);
    // The heights of location names, from the application's font.
    void MeasureText();
    // The brick table points into the strips.
    TMapRenderer(const TMapRenderer&) = delete;
    TMapRenderer& operator=(const TMapRenderer&) = delete;
    // "PALHLxALPHA": the second wall set shows the alternative pictures.
    void SetAlternativeWallBricks(bool on);
    // The tiles of the map's custom palette (CmBricks).
    void SetCustomBricks(const QList<QImage>& tiles);
    // Sizes backBuffer to (ViewWidth, ViewHeight) and draws the whole view.
    void RedrawMap(QImage& backBuffer, const TRenderInputs& in) const;
    // Draws the view rectangles `rects` of target (32 bits a pixel, the
    // view's size) and nothing outside them; the pixels come out as
    // RedrawMap draws them.
    void RedrawRects(QImage& target, const TRenderInputs& in, const QList<QRect>& rects) const;
    // Brings target from the scene `drawn` (what it shows) to the current one:
    // moves what stays visible after a scroll and draws only what changed.
    // Returns the rectangles drawn (everything after a move); drawn becomes
    // the current scene.
    QList<QRect> UpdateMap(QImage& target, const TRenderInputs& in, TDrawnScene& drawn) const;
    // What the view shows, in the compact form that tells what changed.
    TDrawnScene DescribeScene(const TRenderInputs& in) const;
    // The same into `scene`, reusing its storage.
    void DescribeScene(const TRenderInputs& in, TDrawnScene& scene) const;
    // The whole map and its frame at a zoom level, from its top left, with
    // no overlay: the command-line render and the tests draw maps so.
    QImage DrawWholeMap(const TMap& map, int zoom, const TShowSwitches& show,
                        uint32_t backColor) const;
    // The same with marks over it (links, say).
    QImage DrawWholeMap(const TMap& map, int zoom, const TShowSwitches& show, uint32_t backColor,
                        const TViewOverlay& overlay) const;
    // The brush picker into backBuffer of width x height: the layout's
    // bricks on grey cells, the cell (highlightColumn, highlightRow) in red.
    void PaintPicker(QImage& backBuffer, int width, int height, const TBrickGrid& layout,
                     int highlightColumn, int highlightRow, bool hasPalette) const;
    // The picture of one brick value at (x, y), as the map view draws it.
    void DrawBrick(QPainter& painter, int x, int y, int value, bool hasPalette) const;

private:
    // A strip image with how it can be drawn: skipped, copied row by row,
    // or blended through its mask.
    struct TTile {
        QImage Image;
        enum TKind : uint8_t { Empty, Opaque, Masked } Kind = Empty;
        int Width = 0, Height = 0;
        // The image's pixels, read without a call per cell; the image is
        // shared, never written, so they stay where they are.
        const uint32_t* Bits = nullptr;
        qsizetype Stride = 0;
        // A mask of only clear and solid pixels: the runs of solid ones,
        // which are copied as the painter would blend them.
        struct TRun {
            int Row, Left, Length;
        };
        bool Cutout = false;
        std::vector<TRun> Runs;
    };
    using TTiles = QList<TTile>;
    // Every picture the map view draws at one zoom level, with what is
    // worked out from them.
    struct TTileSet {
        TTiles Bricks1;
        TTiles BricksT1;
        TTiles BricksT2;
        TTiles Custom;
        TTiles Teleports;
        TTiles Buttons;
        TTiles Doors;
        TTiles DoorTriggers;
        TTiles ObjectIcons;
        TTiles Flags;
        QImage WaterTile; // image 0 of WaterList, opaque, for the OR combine
        // The picture of every brick value, without and with a custom palette.
        std::array<std::array<const TTile*, 256>, 2> BrickTable{};
        QSize TeleportSize, ButtonSize, IconSize, LocationSize; // for bounds
    };
    static TTiles Prepare(const QList<QImage>& images);
    static TTiles Scaled(const TTiles& tiles, int zoom);
    // Draws image `index` of `tiles` at (x, y); an index outside draws nothing.
    static void DrawTile(TCanvas& canvas, int x, int y, const TTiles& tiles, int index);
    static void DrawMasked(TCanvas& canvas, int x, int y, const TTile& tile);
    static void FindRuns(TTile& tile);
    static QSize LargestTile(const TTiles& tiles);

    // The pictures at a zoom level, scaled from the full-size ones the
    // first time the level is drawn.
    const TTileSet& TilesAt(int zoom) const;
    static const TTile* BrickTile(int value, bool hasPalette, const TTileSet& set);
    static const TTile* FindBrickTile(int value, bool hasPalette, const TTileSet& set);
    // The brick table and the sizes; the set is in its final place.
    static void Complete(TTileSet& set, int zoom);
    void DrawView(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawBricks(TCanvas& canvas, const TRenderInputs& in) const;
    const QImage& OverBack(const TTile& tile, QRgb back) const;
    void KeepCellSources(int zoom, bool hasPalette, QRgb back, int width, int height) const;
    void MakeCellSource(int value, const TTileSet& tiles, bool hasPalette, QRgb back, int width,
                        int height) const;
    // Below 100 %: every brick value's cell, drawn over the background, as
    // one run of pixels each (a cell is a few pixels, a call costs more).
    const uint32_t* SmallCells(const TTileSet& tiles, bool hasPalette, QRgb back, int width,
                               int height) const;
    // Every pixel DrawObject may write lies inside this view rectangle.
    TViewRect ObjectBounds(const TRenderInputs& in, const TMapObject& object) const;
    // The object's cells, shifted (with its anchor) while a move is dragged.
    static TCellRect DrawnCells(const TViewOverlay& overlay, const TMapObject& object,
                                bool selected, int& anchorX, int& anchorY);
    void DrawObjects(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawObject(TCanvas& canvas, const TRenderInputs& in, const TMapObject& object) const;
    void DrawDestination(TCanvas& canvas, const TRenderInputs& in, int x, int y,
                         const TMapObject& object) const;
    // An area's name drawn once for the canvas's font and resolution.
    const TNamePicture& NamePicture(const QString& name, TCanvas& canvas) const;
    std::array<int, 6> ObjectBoundsKey(const TRenderInputs& in) const;
    static TItemLook ObjectLook(const TViewOverlay& overlay, const TMapObject& object);
    static bool LooksSo(const TItemLook& look, const TViewOverlay& overlay,
                        const TMapObject& object);
    void DrawLocations(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawCursorCell(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawEditOutlines(TCanvas& canvas, const TRenderInputs& in) const;

    TTileSet FTiles; // the full size
    mutable std::array<std::optional<TTileSet>, std::size(ZoomLevels)> FScaledTiles;
    int FTextHeight = 0; // at 100 %
    // At 200 %; not measured yet while 0.
    mutable int FBigTextHeight = 0;
    int BigTextHeight() const;
    // Masked brick pictures over the background colour, made when first drawn.
    mutable QHash<const TTile*, QImage> FOverBack;
    mutable QRgb FOverBackColor = 0;
    mutable std::vector<TNamePicture> FNames;
    mutable std::vector<TViewRect> FObjectBounds; // of the objects RedrawRects draws
    // The links RedrawRects draws, in map pixels, and the shift to the view.
    mutable std::vector<TLinkLine> FLinkLines;
    mutable const std::vector<TLinkLine>* FDrawnLinks = nullptr;
    mutable QPoint FLinkShift;
    // The objects of FSceneObjects by index, and the links last described:
    // the overlay's, their lines in map pixels and their scene items.
    mutable std::vector<const TMapObject*> FSceneObjectPointers;
    mutable bool FLinksKept = false;
    mutable std::vector<TMapLink> FKeptLinks;
    mutable std::vector<TLinkLine> FKeptLines;
    mutable std::vector<TDrawnItem> FKeptItems;
    // The objects of the last scene described and what their bounds depend on
    // besides the object's look, so the next scene computes only the changed.
    mutable std::vector<TDrawnItem> FSceneObjects;
    mutable std::array<int, 6> FSceneObjectsKey{};
    mutable std::vector<uint32_t> FSmallCells;
    mutable std::array<TCellSource, 256> FCellSources{};
    mutable std::array<bool, 256> FCellSourceMade{};
    mutable std::array<int, 6> FCellSourcesKey{};
    mutable bool FCellSourcesValid = false;
    mutable std::vector<uint32_t> FBackRow;       // an empty cell's pixel row
    mutable std::vector<TCellSource> FRowSources; // of the cell row being drawn
    mutable std::vector<uint8_t> FRowValues;      // a row under a floating block
    mutable std::array<int, 5> FSmallCellsKey{};  // what FSmallCells were made for
    int FPictures = 0; // counts changes of the strips, so a scene can tell
};

} // namespace kestrel
