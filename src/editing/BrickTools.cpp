// TEditor: the brick tools (pen, clear, erase, pick, frame, bar, flood fill,
// replace all), the floating block of brick-array mode and the brush picker.
#include "BrushText.h"
#include "Editor.h"

#include <algorithm>

namespace kestrel {

namespace {

// One picker cell: a 32 x 16 picture and a one-pixel gap right and below.
constexpr int PickerCellWidth = 33;
constexpr int PickerCellHeight = 17;
// The custom palette's values 54 to 181 at most.
constexpr int MaxCustomBricks = 128;

int RowsFor(int values, int columns) {
    return (values + columns - 1) / columns;
}

} // namespace

// ---- Pen, clear, erase, pick -----------------------------------------------

// Pen and clear strokes and the eraser write straight into the grid, never
// through the template.
void TEditor::PaintCursorCell(uint8_t value) {
    Map.SetBrick(State.CursorX, State.CursorY, value);
    State.StrokeChanged = true;
}

void TEditor::PenPress() {
    PaintCursorCell(State.Brush);
}

void TEditor::PickBrush() {
    SetBrush(Map.GetBrick(State.CursorX, State.CursorY));
}

// The highlight follows a brush taken from outside the picker, so the red
// frame and the label never disagree while the brush is on show.
void TEditor::SetBrush(uint8_t value) {
    State.Brush = value;
    if (value == 0) {
        // The empty brick is the items' first cell, the picker's first.
        State.PickerCol = 0;
        State.PickerRow = 0;
    } else {
        HighlightBrush();
    }
    Changed.Emit(chPicker);
}

// Moves the highlight to the cell showing Brush; false when no cell does
// (Brush 0 or a value the picker does not offer), leaving it where it was.
bool TEditor::HighlightBrush() {
    if (State.Brush == 0)
        return false;
    const TBrickGrid& layout = State.PickerLayout;
    bool found = false;
    // Column by column; a value the picker offers occurs once anyway.
    for (int j = 0; j < layout.Width(); ++j)
        for (int i = 0; i < layout.Height(); ++i)
            if (layout.Get(j, i) == State.Brush) {
                State.PickerCol = j;
                State.PickerRow = i;
                found = true;
            }
    return found;
}

// ---- Frame and bar --------------------------------------------------------

void TEditor::StartRectangle() {
    State.SelX1 = State.SelX2 = State.CursorX;
    State.SelY1 = State.SelY2 = State.CursorY;
    State.StrokeChanged = true;
}

void TEditor::FinishRectangle() {
    if (State.EditMode == emFrame)
        Map.FrameRect(State.SelX1, State.SelY1, State.SelX2, State.SelY2, State.Brush);
    else
        Map.FillRect(State.SelX1, State.SelY1, State.SelX2, State.SelY2, State.Brush);
    Snapshot(QStringLiteral("Bar Paint"));
}

// ---- Fills ----------------------------------------------------------------

// Two passes: the clicked region is first marked 255 without the template,
// then the marked region (with any 255 cells touching it) gets the brush or
// the template pattern.
void TEditor::FloodFillAtCursor() {
    const int cx = State.CursorX;
    const int cy = State.CursorY;
    const bool useTemplate = Map.UseTemplate();
    Map.SetUseTemplate(false);
    const uint8_t old = Map.GetBrick(cx, cy);
    Map.FloodFill(cx, cy, 255, old);
    Map.SetUseTemplate(useTemplate);
    if (Map.FloodFill(cx, cy, State.Brush, 255))
        Snapshot(QStringLiteral("Fill"));
}

void TEditor::ReplaceAllAtCursor() {
    const uint8_t old = Map.GetBrick(State.CursorX, State.CursorY);
    if (Map.ReplaceAll(State.Brush, old))
        Snapshot(QStringLiteral("Fill"));
}

// ---- The floating block ---------------------------------------------------

// The band's bricks leave empty cells behind; nothing is recorded until the
// block is dropped.
void TEditor::LiftBlock() {
    TBrickGrid& block = State.FloatBricks;
    block.SetSize(State.SelX2 - State.SelX1 + 1, State.SelY2 - State.SelY1 + 1);
    block.CopyFrom(State.SelX1, State.SelY1, Map.Bricks(), false);
    FloatStarts();
    Map.Bricks().FillRect(State.SelX1, State.SelY1, State.SelX2, State.SelY2, 0);
    State.FloatTransparent = true;
    State.EditMode = emBrickArray;
}

void TEditor::BlockPress() {
    const int cx = State.CursorX;
    const int cy = State.CursorY;
    if (cx >= State.SelX1 && cx <= State.SelX2 && cy >= State.SelY1 && cy <= State.SelY2) {
        State.Dragging = true;
        State.DragAnchorX = cx - State.SelX1;
        State.DragAnchorY = cy - State.SelY1;
        return;
    }
    // Outside the block: drop it and go on as a pen stroke.
    ChangeEditMode(TCmd::Pen);
}

void TEditor::PlaceBlock() {
    State.SelX1 = State.CursorX - State.DragAnchorX;
    State.SelY1 = State.CursorY - State.DragAnchorY;
    State.SelX2 = State.SelX1 + State.FloatBricks.Width() - 1;
    State.SelY2 = State.SelY1 + State.FloatBricks.Height() - 1;
}

// The block may be pushed until only its first column or row is left on
// the map.
void TEditor::NudgeBlock(int key) {
    switch (key) {
    case vkLeft:
        if (State.SelX1 > 0)
            --State.SelX1;
        break;
    case vkUp:
        if (State.SelY1 > 0)
            --State.SelY1;
        break;
    case vkRight:
        if (State.SelX1 < Map.Width() - 1)
            ++State.SelX1;
        break;
    case vkDown:
        if (State.SelY1 < Map.Height() - 1)
            ++State.SelY1;
        break;
    default:
        return;
    }
    State.SelX2 = State.SelX1 + State.FloatBricks.Width() - 1;
    State.SelY2 = State.SelY1 + State.FloatBricks.Height() - 1;
}

void TEditor::FloatStarts() {
    FBeforeFloat = SnapshotNow();
}

// Every block cell on the map overwrites the cell under it, zero cells
// included; cells off the map are lost. A block put back where it was
// lifted from changes nothing and records nothing.
void TEditor::DropBlock() {
    Map.Bricks().Paste(State.SelX1, State.SelY1, State.FloatBricks, false);
    const bool changed = !FBeforeFloat || ChangedFrom(*FBeforeFloat);
    FBeforeFloat.reset();
    if (changed)
        Snapshot(QStringLiteral("moved bricks"));
}

// ---- Brush picker ---------------------------------------------------------

// Items first, then the custom palette (with an empty row after it) or the
// first wall set, then the second wall set, each from a new row.
void TEditor::LayoutPickerCells() {
    const int columns = std::max((FPickerWidth + 1) / PickerCellWidth, 1);
    const bool custom = Map.HasPalette();
    const TBrickGrid& middle = custom ? State.PickerCustom : State.PickerBricks;
    const int middleCount = middle.Width() * middle.Height();
    const int rows = RowsFor(State.PickerItems.Width(), columns) + RowsFor(middleCount, columns) +
                     (custom ? 1 : 0) + RowsFor(State.PickerBricks2.Width(), columns);
    FPickerHeight = rows * PickerCellHeight - 1;
    State.PickerLayout.SetSize(columns, rows);
    int row = State.PickerLayout.FlowFrom(0, State.PickerItems);
    row = State.PickerLayout.FlowFrom(row, middle) + (custom ? 1 : 0);
    State.PickerLayout.FlowFrom(row, State.PickerBricks2);
}

void TEditor::LayoutPicker() {
    LayoutPickerCells();
    Host().PickerHeightChanged(FPickerHeight);
}

void TEditor::PickerResized(int pickerWidth) {
    const int oldColumns = State.PickerLayout.Width();
    FPickerWidth = pickerWidth;
    LayoutPicker();
    if (State.Brush == 0) {
        // Keep the highlight's place in reading order.
        const int k = oldColumns * State.PickerRow + State.PickerCol;
        const int columns = State.PickerLayout.Width();
        State.PickerCol = k % columns;
        State.PickerRow = k / columns;
    } else {
        HighlightBrush();
    }
    Changed.Emit(chPicker);
}

void TEditor::PickerPress(TMouseButton, TShiftState, int x, int y) {
    State.PickerCol = x / PickerCellWidth;
    State.PickerRow = y / PickerCellHeight;
    const uint8_t value = State.PickerLayout.Get(State.PickerCol, State.PickerRow);
    if (!IsBrickMode(State.EditMode))
        Execute(TCmd::Pen);
    State.Brush = value;
    Changed.Emit(chPicker);
}

void TEditor::PickerKey(int key) {
    const int columns = State.PickerLayout.Width();
    const int rows = State.PickerLayout.Height();
    int& col = State.PickerCol;
    int& row = State.PickerRow;
    switch (key) {
    case vkLeft:
        if (col > 0) {
            --col;
        } else if (row > 0) {
            --row;
            col = columns - 1;
        }
        break;
    case vkRight:
        if (col < columns - 1) {
            ++col;
        } else if (row < rows - 1) {
            ++row;
            col = 0;
        }
        break;
    case vkUp:
        if (row > 0)
            --row;
        break;
    case vkDown:
        if (row < rows - 1)
            ++row;
        break;
    default:
        return;
    }
    State.Brush = State.PickerLayout.Get(col, row);
    KeepPickerRowVisible();
    Changed.Emit(chPicker);
}

// Scrolls the picker just far enough that the whole highlighted row shows.
// (Stepping a fixed 16 pixels per key, one less than a row, would let the
// row slip out of view a pixel per key.)
void TEditor::KeepPickerRowVisible() {
    const int top = State.PickerRow * PickerCellHeight;
    const int bottom = top + PickerCellHeight;
    int position = Host().PickerScrollPosition();
    const int height = Host().PickerViewHeight();
    if (height + position < bottom)
        position = bottom - height;
    if (top < position)
        position = top;
    if (position != Host().PickerScrollPosition())
        Host().SetPickerScrollPosition(position);
}

void TEditor::RebuildPickerCustom() {
    if (Map.HasPalette()) {
        // The tile count comes from the file; the custom values end at 181.
        const int n = std::clamp(Map.Palette()->TileCount(), 0, MaxCustomBricks);
        State.PickerCustom.SetSize(n, 1);
        State.PickerCustom.FillSequence(54);
    }
    LayoutPicker();
    Changed.Emit(chPicker);
}

QString TEditor::BrickLabel() const {
    return QString::number(State.Brush) + QStringLiteral(": ") + BrushDescription(State.Brush);
}

} // namespace kestrel
