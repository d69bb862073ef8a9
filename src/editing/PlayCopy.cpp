// The copy of the map the game starts on at the cursor.
#include "PlayCopy.h"

#include "Editor.h"
#include "MapChecker.h"

namespace kestrel {

namespace {
// Fills a separate map from the editor, then swaps its respawns for a single one at the first
// empty cell downwards. PutPlayRespawn changes the map it is given, so it belongs on the copy,
// after CopyShownMap.
constexpr uint8_t NeutralRespawn = 34;
} // namespace

void CopyShownMap(const TEditor& editor, TMap& copy) {
    const TMap& map = editor.Map;
    copy.Assign(map);
    // Dropped first, so that a document without a palette leaves none in the copy.
    copy.RemovePalette();
    if (map.HasPalette()) {
        copy.SetPalette();
        copy.Palette()->Assign(*map.Palette());
    }
    const TEditorState& state = editor.State;
    if (state.EditMode == emBrickArray)
        copy.Bricks().Paste(state.SelX1, state.SelY1, state.FloatBricks, false);
}

std::optional<QPoint> PlayStartCell(const TMap& map, int x, int y) {
    if (x < 0 || x >= map.Width() || y < 0)
        return std::nullopt;
    for (int row = y; row < map.Height(); ++row)
        if (map.GetBrick(x, row) == 0)
            return QPoint(x, row);
    return std::nullopt;
}

std::optional<QPoint> PutPlayRespawn(TMap& map, int x, int y) {
    TBrickGrid& bricks = map.Bricks();
    for (int row = 0; row < bricks.Height(); ++row)
        for (int column = 0; column < bricks.Width(); ++column)
            if (IsRespawnBrick(bricks.Get(column, row)))
                bricks.Set(column, row, 0);
    // Searched after the respawns are cleared, so a cell that held one counts as empty and can be
    // the start.
    const std::optional<QPoint> start = PlayStartCell(map, x, y);
    if (start)
        map.SetBrick(start->x(), start->y(), NeutralRespawn);
    return start;
}

} // namespace kestrel
