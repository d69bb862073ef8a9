// TViewOverlay: what the editor draws over the map, as plain values the
// renderer reads: the cursor cell, the tool's rectangle, a floating block,
// the selection's marks, a drag under way, the location marks, the
// highlighted cells, the mirror axis, the cells marked as differing from
// their mirror image, the checker's problems and the links between
// objects. The editor builds it from its state; the renderer knows no
// editor rules.
#pragma once

#include "BrickGrid.h"
#include "CellRect.h"
#include "MapLinks.h"
#include "MapSymmetry.h"
#include "ProblemMarks.h"

#include <QPoint>
#include <QRgb>
#include <algorithm>
#include <memory>
#include <vector>

namespace kestrel {

class TMapObject;
class TLocation;
struct TCompareMarks;

// Map cells marked in a colour over the bricks (the matches of a search,
// say): the non-zero cells of Cells, a grid of the map's size, cell for
// cell. Not owned; none while Cells is null.
struct TCellHighlight {
    const TBrickGrid* Cells = nullptr;
    QRgb Color = qRgb(255, 255, 0);
};

struct TViewOverlay {
    // The cell under the mouse, outlined in white. Under the objects and
    // locations when CursorUnderItems, so their marks stay visible.
    bool CursorShown = false;
    bool CursorUnderItems = false;
    int CursorX = 0, CursorY = 0;

    // The tool's rectangle in lime (a rubber band, a rectangle being
    // dragged, a floating block's cells) and, for a frame being dragged,
    // the outline of its inside as well.
    bool RectangleShown = false;
    bool RectangleInsideShown = false;
    TCellRect Rectangle{0, 0, -1, -1};

    // A block floating over the map: its non-zero cells cover the map's,
    // the block's first cell on FloatCells' top left. Not owned.
    const TBrickGrid* FloatingBlock = nullptr;
    TCellRect FloatCells{0, 0, -1, -1};

    // The selected objects, outlined in cyan when SelectionOutlined, and how
    // many cells a move being dragged carries them.
    std::vector<const TMapObject*> Selection;
    bool SelectionOutlined = false;
    QPoint DragShift;

    // The location marks: cyan for the selected one, yellow for the one
    // under the mouse.
    const TLocation* SelectedLocation = nullptr;
    const TLocation* HoveredLocation = nullptr;

    // A comparison with another map: what differs, outlined over the map
    // (CompareLayer.h). Not owned.
    const TCompareMarks* Compare = nullptr;
    // Cells tinted and outlined in a colour, over the bricks and under
    // everything else.
    TCellHighlight Highlight;
    // The mirror whose axis is drawn over the map (Off: none), and the
    // cells marked as differing from their mirror image, row by row. The
    // cells are shared, not copied: a full map has tens of thousands.
    TMirror SymmetryAxis = TMirror::Off;
    std::shared_ptr<const std::vector<QPoint>> MarkedCells;
    // The map checker's latest problems, framed at their cells (when the
    // view shows problems); null before the first result.
    std::shared_ptr<const TProblemMarks> Problems;
    // The links drawn over the objects, from a source's middle to the
    // middle of what it opens, or a red stub at a source that opens
    // nothing. Not owned.
    std::vector<TMapLink> Links;
    // Teleport destinations shown besides the selected ones: every one, or
    // the one under the mouse. Not owned.
    bool AllDestinations = false;
    const TMapObject* HoveredObject = nullptr;

    bool IsSelected(const TMapObject* object) const {
        return std::find(Selection.begin(), Selection.end(), object) != Selection.end();
    }
};

} // namespace kestrel
