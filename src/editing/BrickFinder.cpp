// TBrickFinder: the search, its marks kept up to date row by row, Select
// Same Brick and Replace All.
#include "BrickFinder.h"

#include "Editor.h"

#include <cstring>

namespace kestrel {

TBrickFinder::TBrickFinder(TEditor& editor) : FEditor(editor) {}

void TBrickFinder::Find(const TBrickReplace& pairs, const std::optional<TCellRect>& area,
                        TOwner owner) {
    FPairs = pairs;
    FArea = area;
    FOwner = owner;
    FStale = true;
    FEditor.Changed.Emit(TChanges(chMapView | chStatus));
    FEditor.UpdateStatusBar();
}

void TBrickFinder::Stop() {
    if (FOwner == TOwner::None)
        return;
    FOwner = TOwner::None;
    FPairs = TBrickReplace();
    FArea.reset();
    FStale = true;
    FEditor.Changed.Emit(chMapView);
    FEditor.UpdateStatusBar();
}

int TBrickFinder::Count() const {
    if (!Active())
        return 0;
    Refresh();
    return FCount;
}

const TBrickGrid& TBrickFinder::Marks() const {
    Refresh();
    return FMarks;
}

void TBrickFinder::SelectSameBrick() {
    const uint8_t value = ShownBrick(FEditor.State.CursorX, FEditor.State.CursorY);
    TBrickReplace pairs;
    pairs.Add(value, value);
    Find(pairs, std::nullopt, TOwner::SameBrick);
}

uint8_t TBrickFinder::ShownBrick(int x, int y) const {
    const TEditorState& state = FEditor.State;
    if (state.EditMode == emBrickArray && x >= state.SelX1 && x <= state.SelX2 &&
        y >= state.SelY1 && y <= state.SelY2)
        return state.FloatBricks.Get(x - state.SelX1, y - state.SelY1);
    return FEditor.Map.GetBrick(x, y);
}

int TBrickFinder::ReplaceAll() {
    if (!Active())
        return 0;
    // A stroke half done is recorded first, as before any command.
    FEditor.EndGesture();
    // The block's cells become the map's, as they do when the mode changes.
    if (FEditor.State.EditMode == emBrickArray)
        FEditor.ChangeEditMode(TCmd::Pen);
    TBrickGrid& bricks = FEditor.Map.Bricks();
    const TBrickGrid before = FEditor.Symmetry().GridBefore();
    const TCellRect area = AreaOn(bricks);
    const int changed = FPairs.Apply(bricks, area);
    // In symmetry mode the replaced cells are made at their mirror images
    // too, in the same step; the scope's first corner decides on the axis.
    FEditor.Symmetry().MirrorChangedCells(before, {area.Left, area.Top});
    if (changed > 0)
        FEditor.Snapshot(QStringLiteral("Replace bricks"));
    FEditor.Changed.Emit(chMapView);
    FEditor.RefreshEditorUI();
    return changed;
}

const TBrickGrid& TBrickFinder::Source() const {
    const TEditorState& state = FEditor.State;
    if (state.EditMode != emBrickArray)
        return FEditor.Map.Bricks();
    FShown.Assign(FEditor.Map.Bricks());
    FShown.Paste(state.SelX1, state.SelY1, state.FloatBricks, false);
    return FShown;
}

TCellRect TBrickFinder::AreaOn(const TBrickGrid& grid) const {
    return FArea ? *FArea : TBrickReplace::Whole(grid);
}

// Nearly every look finds the map as it was; a pen stroke changes a row.
void TBrickFinder::Refresh() const {
    if (!Active()) {
        if (FMarks.Width() != 0)
            FMarks.SetSize(0, 0);
        return;
    }
    const TBrickGrid& source = Source();
    const TCellRect area = TBrickReplace::Clipped(source, AreaOn(source));
    const size_t width = size_t(source.Width());
    const size_t cells = width * size_t(source.Height());
    if (FStale || FSeen.Width() != source.Width() || FSeen.Height() != source.Height()) {
        FMarks.SetSize(source.Width(), source.Height());
        FCount = FPairs.Mark(source, area, FMarks);
        FSeen.Assign(source);
        FStale = false;
        return;
    }
    if (cells == 0 || std::memcmp(FSeen.Data(), source.Data(), cells) == 0)
        return;
    for (int y = 0; y < source.Height(); ++y) {
        const size_t at = size_t(y) * width;
        if (std::memcmp(FSeen.Data() + at, source.Data() + at, width) == 0)
            continue;
        std::memcpy(FSeen.Data() + at, source.Data() + at, width);
        if (y < area.Top || y > area.Bottom)
            continue;
        const uint8_t* marks = FMarks.Data() + at;
        for (int x = area.Left; x <= area.Right; ++x)
            FCount -= marks[x] ? 1 : 0;
        FCount += FPairs.Mark(source, {area.Left, y, area.Right, y}, FMarks);
    }
}

} // namespace kestrel
