// TDrawnScene: a compact description of what the map view shows (the
// switches, the scroll offsets, the bricks and their highlight, every
// object and location with the map pixels it covers, the cursor and the
// tool outlines), and Damage: the parts of the view that differ between two
// of them. Comparing what was drawn with what is there now finds every
// change, whoever made it.
#pragma once

#include "BrickGrid.h"
#include "CellRect.h"
#include "ProblemMarks.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace kestrel {

using TItemLook = std::array<int, 12>;

// Without a library call: a scene compares hundreds of them.
inline bool SameLook(const TItemLook& a, const TItemLook& b) {
    int differ = 0;
    for (size_t k = 0; k < a.size(); ++k)
        differ |= a[k] ^ b[k];
    return differ == 0;
}

// An object, location or link as drawn: what it looks like and the map pixels it
// may cover (map pixels do not move with the scroll offsets).
struct TDrawnItem {
    TItemLook Look{};
    QRect Bounds;
    bool operator==(const TDrawnItem& other) const {
        return SameLook(Look, other.Look) && Bounds == other.Bounds;
    }
};

struct TDrawnScene {
    // Any change here draws the whole view.
    struct TWhole {
        int ViewWidth = 0, ViewHeight = 0, CellWidth = 0, CellHeight = 0;
        int MapColumns = 0, MapRows = 0, MapWidth = 0, MapHeight = 0;
        uint32_t BackColor = 0;
        int Show = 0; // the show switches, one bit each
        bool HasPalette = false;
        int Pictures = 0; // the renderer's strip changes
        // The overlay's switches that reorder or mark every item: the cursor
        // under the items, the selection outlined.
        int OverlayStyle = 0;
        // The comparison's marks: 0 for none, else 1 + their generation.
        int CompareMarks = 0;
        // The mirror axis of symmetry mode (a TMirror).
        int SymmetryAxis = 0;
        bool operator==(const TWhole&) const = default;
    };

    bool Valid = false;
    TWhole Whole;
    int ScrollX = 0, ScrollY = 0;
    // The map's cells the view shows (cells leaving or entering the view
    // lie in the strips a scroll uncovers), and their bricks row by row.
    TCellRect BrickCells{0, 0, -1, -1};
    std::vector<uint8_t> Bricks;
    // The highlighted cells among them, in the same order (0: none), and
    // the highlight's colour (0 while there is no highlight).
    std::vector<uint8_t> Highlight;
    QRgb HighlightColor = 0;
    std::vector<TDrawnItem> Objects;
    std::vector<TDrawnItem> Locations;
    // The links between objects.
    std::vector<TDrawnItem> Links;
    // What the cursor cell and the lime rectangles depend on, and their
    // cells in map pixels (drawn or not).
    std::array<int, 9> ToolLook{};
    QRect CursorCell, Band, InnerBand;
    // The floating block and the cells it covers, while one floats.
    TBrickGrid Float;
    bool FloatWrap = false;
    QRect FloatCells;
    // The cells marked as differing from their mirror image (shared with
    // the overlay; the same list means the same cells).
    std::shared_ptr<const std::vector<QPoint>> Marked;
    // The problem marks shown, null when none are.
    std::shared_ptr<const TProblemMarks> Problems;
};

// What must be drawn again to go from one scene to the next.
struct TMapDamage {
    bool Whole = false;
    // The scroll offsets grew by (Dx, Dy): the pixels that stay visible move
    // by (-Dx, -Dy) before Rects are drawn.
    int Dx = 0, Dy = 0;
    QList<QRect> Rects; // view pixels of the new scene
};

TMapDamage Damage(const TDrawnScene& before, const TDrawnScene& now);

// Moves image's pixels by (-dx, -dy), as a scroll by (dx, dy) moves what
// stays visible; the pixels uncovered keep what they held.
void ScrollPixels(QImage& image, int dx, int dy);

} // namespace kestrel
