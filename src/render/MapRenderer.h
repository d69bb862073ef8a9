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
    const QList<QImage>* FBricks1;
    const QList<QImage>* FBricksT1;
    const QList<QImage>* FBricksT2;
    QList<QImage> FCustom;
};
