// TBrushTools: the brick tools (pen, clear, erase, pick, frame, bar, flood
// fill, replace all), the floating block of brick-array mode and the brush
// picker.
#include "BrushTools.h"

#include "BrushText.h"
#include "Editor.h"

#include <algorithm>

namespace kestrel {

namespace {

// One picker cell: a 32 x 16 picture and a one-pixel gap right and below.
constexpr int PickerCellWidth = 33;
constexpr int PickerCellHeight = 17;
// Wall bricks start here.
constexpr uint8_t FirstWallBrick = 54;
// The custom palette's values 54 to 181 at most.
constexpr int MaxCustomBricks = 128;

int RowsFor(int values, int columns) {
    return (values + columns - 1) / columns;
}

} // namespace

TBrushTools::TBrushTools(TEditor& editor)
    : FEditor(editor), FMap(editor.Map), FState(editor.State) {}

// ---- Pen, clear, erase, pick -----------------------------------------------

// Pen and clear strokes and the eraser write straight into the grid, never
// through the template.
void TBrushTools::PaintCursorCell(uint8_t value) {
    FMap.SetBrick(FState.CursorX, FState.CursorY, value);
    FEditor.Symmetry().MirrorCell(FState.CursorX, FState.CursorY);
    FState.StrokeChanged = true;
}

void TBrushTools::PenPress() {
    PaintCursorCell(FState.Brush);
}

// Pen: the brush over a smaller value; Clear: 0 over anything else.
bool TBrushTools::StampCursorCell() {
    const int cx = FState.CursorX;
    const int cy = FState.CursorY;
    const uint8_t value = FState.EditMode == emPen ? FState.Brush : 0;
    const uint8_t old = FMap.GetBrick(cx, cy);
    if (FState.EditMode == emPen ? old >= value : old == 0)
        return false;
    FMap.SetBrick(cx, cy, value);
    FEditor.Symmetry().MirrorCell(cx, cy);
    FEditor.Changed.Emit(chMapView);
    return true;
}

void TBrushTools::PickBrush() {
    SetBrush(FMap.GetBrick(FState.CursorX, FState.CursorY));
}

// The highlight follows a brush taken from outside the picker, so the red
// frame and the label never disagree while the brush is on show.
void TBrushTools::SetBrush(uint8_t value) {
    FState.Brush = value;
    if (value == 0) {
        // The empty brick is the items' first cell, the picker's first.
        FState.PickerCol = 0;
        FState.PickerRow = 0;
    } else {
        HighlightBrush();
    }
    FEditor.Changed.Emit(chPicker);
}

// Moves the highlight to the cell showing Brush; false when no cell does
// (Brush 0 or a value the picker does not offer), leaving it where it was.
bool TBrushTools::HighlightBrush() {
    if (FState.Brush == 0)
        return false;
    const TBrickGrid& layout = FState.PickerLayout;
    bool found = false;
    // Column by column; a value the picker offers occurs once anyway.
    for (int j = 0; j < layout.Width(); ++j)
        for (int i = 0; i < layout.Height(); ++i)
            if (layout.Get(j, i) == FState.Brush) {
                FState.PickerCol = j;
                FState.PickerRow = i;
                found = true;
            }
    return found;
}

// ---- Frame and bar --------------------------------------------------------

void TBrushTools::StartRectangle() {
    FState.SelX1 = FState.SelX2 = FState.CursorX;
    FState.SelY1 = FState.SelY2 = FState.CursorY;
    FState.StrokeChanged = true;
}

void TBrushTools::FinishRectangle() {
    const TBrickGrid before = FEditor.Symmetry().GridBefore();
    if (FState.EditMode == emFrame)
        FMap.FrameRect(FState.SelX1, FState.SelY1, FState.SelX2, FState.SelY2, FState.Brush);
    else
        FMap.FillRect(FState.SelX1, FState.SelY1, FState.SelX2, FState.SelY2, FState.Brush);
    // Where the rectangle crosses the axis, the side it was started on decides.
    FEditor.Symmetry().MirrorChangedCells(before, {FState.SelX1, FState.SelY1});
    FEditor.Snapshot(QStringLiteral("Bar Paint"));
}

// ---- Fills ----------------------------------------------------------------

// Two passes: the clicked region is first marked 255 without the template,
// then the marked region (with any 255 cells touching it) gets the brush or
// the template pattern.
void TBrushTools::FloodFillAtCursor() {
    const int cx = FState.CursorX;
    const int cy = FState.CursorY;
    const TBrickGrid before = FEditor.Symmetry().GridBefore();
    const bool useTemplate = FMap.UseTemplate();
    FMap.SetUseTemplate(false);
    const uint8_t old = FMap.GetBrick(cx, cy);
    FMap.FloodFill(cx, cy, 255, old);
    FMap.SetUseTemplate(useTemplate);
    const bool filled = FMap.FloodFill(cx, cy, FState.Brush, 255);
    FEditor.Symmetry().MirrorChangedCells(before, {cx, cy});
    if (filled)
        FEditor.Snapshot(QStringLiteral("Fill"));
}

void TBrushTools::ReplaceAllAtCursor() {
    const TBrickGrid before = FEditor.Symmetry().GridBefore();
    const uint8_t old = FMap.GetBrick(FState.CursorX, FState.CursorY);
    const bool replaced = FMap.ReplaceAll(FState.Brush, old);
    FEditor.Symmetry().MirrorChangedCells(before, {FState.CursorX, FState.CursorY});
    if (replaced)
        FEditor.Snapshot(QStringLiteral("Fill"));
}

// The border takes wall bricks only, never an item or an empty cell.
void TBrushTools::FillBorder() {
    if (FState.Brush < FirstWallBrick)
        SetBrush(FirstWallBrick);
    FMap.FillBorder(FState.Brush);
    FEditor.Snapshot(QStringLiteral("fill border"));
    // Undo is available from now on.
    FEditor.UpdateActionStates();
    FEditor.Changed.Emit(chMapView);
}

// ---- The floating block ---------------------------------------------------

// The band's bricks leave empty cells behind; nothing is recorded until the
// block is dropped.
void TBrushTools::LiftBlock() {
    TBrickGrid& block = FState.FloatBricks;
    block.SetSize(FState.SelX2 - FState.SelX1 + 1, FState.SelY2 - FState.SelY1 + 1);
    block.CopyFrom(FState.SelX1, FState.SelY1, FMap.Bricks(), false);
    FloatStarts();
    FLifted = TLifted{FState.SelX1, FState.SelY1, block};
    FMap.Bricks().FillRect(FState.SelX1, FState.SelY1, FState.SelX2, FState.SelY2, 0);
    FState.FloatTransparent = true;
    FState.EditMode = emBrickArray;
}

void TBrushTools::BlockPress() {
    const int cx = FState.CursorX;
    const int cy = FState.CursorY;
    if (cx >= FState.SelX1 && cx <= FState.SelX2 && cy >= FState.SelY1 && cy <= FState.SelY2) {
        FState.Dragging = true;
        FState.DragAnchorX = cx - FState.SelX1;
        FState.DragAnchorY = cy - FState.SelY1;
        return;
    }
    // Outside the block: drop it and go on as a pen stroke.
    FEditor.ChangeEditMode(TCmd::Pen);
}

void TBrushTools::PlaceBlock() {
    FState.SelX1 = FState.CursorX - FState.DragAnchorX;
    FState.SelY1 = FState.CursorY - FState.DragAnchorY;
    FState.SelX2 = FState.SelX1 + FState.FloatBricks.Width() - 1;
    FState.SelY2 = FState.SelY1 + FState.FloatBricks.Height() - 1;
}

// The block may be pushed until only its first column or row is left on
// the map.
void TBrushTools::NudgeBlock(int key) {
    switch (key) {
    case vkLeft:
        if (FState.SelX1 > 0)
            --FState.SelX1;
        break;
    case vkUp:
        if (FState.SelY1 > 0)
            --FState.SelY1;
        break;
    case vkRight:
        if (FState.SelX1 < FMap.Width() - 1)
            ++FState.SelX1;
        break;
    case vkDown:
        if (FState.SelY1 < FMap.Height() - 1)
            ++FState.SelY1;
        break;
    default:
        return;
    }
    FState.SelX2 = FState.SelX1 + FState.FloatBricks.Width() - 1;
    FState.SelY2 = FState.SelY1 + FState.FloatBricks.Height() - 1;
}

void TBrushTools::FloatStarts() {
    FBeforeFloat = FEditor.SnapshotNow();
    FLifted.reset();
}

// Every block cell on the map overwrites the cell under it, zero cells
// included; cells off the map are lost. A block put back where it was
// lifted from changes nothing and records nothing.
void TBrushTools::DropBlock() {
    FMap.Bricks().Paste(FState.SelX1, FState.SelY1, FState.FloatBricks, false);
    // The lift and the drop together, made at their mirror images too; the
    // block's middle tells its side.
    if (FBeforeFloat)
        FEditor.Symmetry().MirrorChangedCells(
            *FBeforeFloat, {(FState.SelX1 + FState.SelX2) / 2, (FState.SelY1 + FState.SelY2) / 2});
    const bool changed = !FBeforeFloat || FEditor.ChangedFrom(*FBeforeFloat);
    FBeforeFloat.reset();
    // Dropped, the lifted area belongs to the map as it now is.
    FLifted.reset();
    if (changed)
        FEditor.Snapshot(QStringLiteral("moved bricks"));
}

void TBrushTools::PutBackBlock() {
    if (FLifted)
        FMap.Bricks().Paste(FLifted->X, FLifted->Y, FLifted->Bricks, false);
    ForgetBlock();
}

void TBrushTools::ForgetBlock() {
    FState.FloatBricks.SetSize(0, 0);
    FBeforeFloat.reset();
    FLifted.reset();
}

void TBrushTools::WithLiftedBricksInPlace(const std::function<void()>& record) {
    if (!FLifted) {
        record();
        return;
    }
    // What an edit during the float wrote into the hole comes back after.
    TBrickGrid under;
    under.SetSize(FLifted->Bricks.Width(), FLifted->Bricks.Height());
    under.CopyFrom(FLifted->X, FLifted->Y, FMap.Bricks(), false);
    FMap.Bricks().Paste(FLifted->X, FLifted->Y, FLifted->Bricks, false);
    record();
    FMap.Bricks().Paste(FLifted->X, FLifted->Y, under, false);
}

// ---- Brush picker ---------------------------------------------------------

// Items first, then the custom palette (with an empty row after it) or the
// first wall set, then the second wall set, each from a new row.
void TBrushTools::LayoutPickerCells() {
    const int columns = std::max((FPickerWidth + 1) / PickerCellWidth, 1);
    const bool custom = FMap.HasPalette();
    const TBrickGrid& middle = custom ? FState.PickerCustom : FState.PickerBricks;
    const int middleCount = middle.Width() * middle.Height();
    const int rows = RowsFor(FState.PickerItems.Width(), columns) + RowsFor(middleCount, columns) +
                     (custom ? 1 : 0) + RowsFor(FState.PickerBricks2.Width(), columns);
    FPickerHeight = rows * PickerCellHeight - 1;
    FState.PickerLayout.SetSize(columns, rows);
    int row = FState.PickerLayout.FlowFrom(0, FState.PickerItems);
    row = FState.PickerLayout.FlowFrom(row, middle) + (custom ? 1 : 0);
    FState.PickerLayout.FlowFrom(row, FState.PickerBricks2);
}

void TBrushTools::LayoutPicker() {
    LayoutPickerCells();
    FEditor.Host().PickerHeightChanged(FPickerHeight);
}

void TBrushTools::PickerResized(int pickerWidth) {
    const int oldColumns = FState.PickerLayout.Width();
    FPickerWidth = pickerWidth;
    LayoutPicker();
    if (FState.Brush == 0) {
        // Keep the highlight's place in reading order.
        const int k = oldColumns * FState.PickerRow + FState.PickerCol;
        const int columns = FState.PickerLayout.Width();
        FState.PickerCol = k % columns;
        FState.PickerRow = k / columns;
    } else {
        HighlightBrush();
    }
    FEditor.Changed.Emit(chPicker);
}

void TBrushTools::PickerPress(TMouseButton, TShiftState, int x, int y) {
    FState.PickerCol = x / PickerCellWidth;
    FState.PickerRow = y / PickerCellHeight;
    const uint8_t value = FState.PickerLayout.Get(FState.PickerCol, FState.PickerRow);
    if (!IsBrickMode(FState.EditMode))
        FEditor.Execute(TCmd::Pen);
    FState.Brush = value;
    FEditor.Changed.Emit(chPicker);
}

void TBrushTools::PickerKey(int key) {
    const int columns = FState.PickerLayout.Width();
    const int rows = FState.PickerLayout.Height();
    int& col = FState.PickerCol;
    int& row = FState.PickerRow;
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
    FState.Brush = FState.PickerLayout.Get(col, row);
    KeepPickerRowVisible();
    FEditor.Changed.Emit(chPicker);
}

// Scrolls the picker just far enough that the whole highlighted row shows.
// (Stepping a fixed 16 pixels per key, one less than a row, would let the
// row slip out of view a pixel per key.)
void TBrushTools::KeepPickerRowVisible() {
    const int top = FState.PickerRow * PickerCellHeight;
    const int bottom = top + PickerCellHeight;
    int position = FEditor.Host().PickerScrollPosition();
    const int height = FEditor.Host().PickerViewHeight();
    if (height + position < bottom)
        position = bottom - height;
    if (top < position)
        position = top;
    if (position != FEditor.Host().PickerScrollPosition())
        FEditor.Host().SetPickerScrollPosition(position);
}

void TBrushTools::RebuildPickerCustom() {
    if (FMap.HasPalette()) {
        // The tile count comes from the file; the custom values end at 181.
        const int n = std::clamp(FMap.Palette()->TileCount(), 0, MaxCustomBricks);
        FState.PickerCustom.SetSize(n, 1);
        FState.PickerCustom.FillSequence(54);
    }
    LayoutPicker();
    FEditor.Changed.Emit(chPicker);
}

QString TBrushTools::BrickLabel() const {
    return QString::number(FState.Brush) + QStringLiteral(": ") + BrushDescription(FState.Brush);
}

} // namespace kestrel
