// TMapRenderer: draws the map view (bricks, objects, locations, the map
// frame and the outlines of the current edit mode) into an off-screen image,
// and the brush picker into its own image.
#pragma once

#include "EditorState.h" // TEditorState, TEditMode
#include "MyClasses.h"
#include "MyScroll.h"
#include "RegUnit.h" // TShowSwitches

#include <QImage>
#include <QList>

class QPainter;
class TCanvas; // the back buffer being drawn, inside MapRenderer.cpp

struct TRenderInputs {
    const TMap* Map = nullptr;
    const TMyScroll* Scroll = nullptr;
    const TEditorState* State = nullptr;
    TShowSwitches Show;
    uint32_t BackColor = 0;     // 0x00BBGGRR
    bool ShowCursorCell = true; // the command-line render draws none
};

class TMapRenderer {
public:
    TMapRenderer();
    // "PALHLxALPHA": the second wall set shows the alternative pictures.
    void SetAlternativeWallBricks(bool on);
    // The tiles of the map's custom palette (CmBricks).
    void SetCustomBricks(const QList<QImage>& tiles);
    // Sizes backBuffer to (ViewWidth, ViewHeight) and draws the whole view.
    void RedrawMap(QImage& backBuffer, const TRenderInputs& in) const;
    // The brush picker into backBuffer of width x height (grey cells, red highlight).
    void PaintPicker(QImage& backBuffer, int width, int height, const TEditorState& state,
                     bool hasPalette) const;
    // The picture of one brick value at (x, y), as the map view draws it.
    void DrawBrick(QPainter& painter, int x, int y, int value, bool hasPalette) const;

private:
    // A strip image with how it can be drawn: skipped, copied row by row,
    // or blended through its mask.
    struct TTile {
        QImage Image;
        enum TKind : uint8_t { Empty, Opaque, Masked } Kind = Empty;
    };
    using TTiles = QList<TTile>;
    static TTiles Prepare(const QList<QImage>& images);
    // Draws image `index` of `tiles` at (x, y); an index outside draws nothing.
    static void DrawTile(TCanvas& canvas, int x, int y, const TTiles& tiles, int index);

    const TTile* BrickTile(int value, bool hasPalette) const;
    void DrawObjects(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawObject(TCanvas& canvas, const TRenderInputs& in, const TMyObj& object) const;
    void DrawDestination(TCanvas& canvas, const TRenderInputs& in, int x, int y,
                         const TMyObj& object) const;
    void DrawLocations(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawCursorCell(TCanvas& canvas, const TRenderInputs& in) const;
    void DrawEditOutlines(TCanvas& canvas, const TRenderInputs& in) const;

    TTiles FBricks1;
    TTiles FBricksT1;
    TTiles FBricksT2;
    TTiles FCustom;
    TTiles FTeleports;
    TTiles FButtons;
    TTiles FDoors;
    TTiles FDoorTriggers;
    TTiles FObjectIcons;
    TTiles FFlags;
    QImage FWaterTile; // image 0 of WaterList, opaque, for the OR combine
};
