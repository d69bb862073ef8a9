// TBrushTools: the brick tools of the editing engine (pen, clear, erase,
// pick, frame, bar, flood fill, replace all), the floating block of
// brick-array mode and the brush picker. A part of TEditor: it works on the
// editor's map and state and records through the editor's history.
#pragma once

#include "EditorState.h"
#include "MapSnapshot.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrel {

class TEditor;

class TBrushTools {
public:
    explicit TBrushTools(TEditor& editor);
    TBrushTools(const TBrushTools&) = delete;
    TBrushTools& operator=(const TBrushTools&) = delete;

    // ---- Pen, clear, erase, pick ------------------------------------------
    void PenPress();
    void PaintCursorCell(uint8_t value);
    // Space's stamp at the cursor cell; whether it changed the cell.
    bool StampCursorCell();
    void PickBrush();
    // Takes a new brush from outside the picker (Alt-pick, FillBorder): the
    // highlight moves to the brush's cell when the picker shows it, then
    // the picker is repainted.
    void SetBrush(uint8_t value);
    bool HighlightBrush();

    // ---- Frame, bar, fills and border -------------------------------------------
    void StartRectangle();
    void FinishRectangle();
    void FloodFillAtCursor();
    void ReplaceAllAtCursor();
    // Fills the map's edge cells with the brush, which first becomes a
    // wall brick when it is not one.
    void FillBorder();

    // ---- The floating block -----------------------------------------------
    void LiftBlock();
    void BlockPress();
    void PlaceBlock();
    void NudgeBlock(int key);
    // Notes the map as a block starts to float over it (before a lift
    // clears the cells), so the drop can tell whether anything changed.
    void FloatStarts();
    void DropBlock();
    // The block goes back where it was lifted from (a pasted one back to
    // the clipboard) and floats no more; the map is then as it was before
    // the block began to float. The mode is left to the caller.
    void PutBackBlock();
    // A New or Open forgets the floating block without writing it.
    void ForgetBlock();
    // Runs `record` with the lifted bricks back in their cells, so that
    // what the history keeps of a map never holds the hole a floating
    // block left: undone to it, the block can go back there.
    void WithLiftedBricksInPlace(const std::function<void()>& record);

    // ---- Brush picker -----------------------------------------------------
    int PickerWidth() const { return FPickerWidth; }
    int PickerHeight() const { return FPickerHeight; }
    // The layout alone, without telling the window its new height.
    void LayoutPickerCells();
    void LayoutPicker();
    void PickerResized(int pickerWidth);
    void PickerPress(TMouseButton button, TShiftState shift, int x, int y);
    void PickerKey(int key);
    // PickerCustom from the map's palette (54 onwards), then LayoutPicker.
    void RebuildPickerCustom();
    // "54: Brush: brick"
    QString BrickLabel() const;

private:
    void KeepPickerRowVisible();

    TEditor& FEditor;
    TMap& FMap;
    TEditorState& FState;
    int FPickerWidth = 0;
    int FPickerHeight = 0;
    // The document when the floating block started to float.
    std::optional<TMapSnapshot> FBeforeFloat;
    // Where a lifted block came from, as it was lifted; none for a pasted
    // block.
    struct TLifted {
        int X = 0;
        int Y = 0;
        TBrickGrid Bricks;
    };
    std::optional<TLifted> FLifted;
};

} // namespace kestrel
