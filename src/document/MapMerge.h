// A three-way merge of maps: what one side changed from the common base is
// taken, what both changed alike is taken once, and what both changed
// differently is a conflict that keeps our side.
#pragma once

#include "MapDiff.h"

#include <QString>
#include <variant>
#include <vector>

namespace kestrel {

enum class TConflictKind { Header, Palette, Brick, Object, Location };
// "header", "palette", "brick", "object", "location".
const char* ConflictKindName(TConflictKind kind);

// A value on one side of a conflict: none (deleted, or no palette), a
// number, a text (a palette is described by one), an object or a location.
using TMergeValue = std::variant<std::monostate, int, QString, TObjectValue, TLocationValue>;

struct TMergeConflict {
    TConflictKind What = TConflictKind::Brick;
    // The cell: of the brick, or of the object or location in the base
    // (or on our side for an addition); -1 for the header and the palette.
    int X = -1, Y = -1;
    // The header field; "x", "y", "w1" to "w8" or "text" of an object or
    // location; "count" when the objects would not fit a file; empty for a
    // brick, the palette and a deletion against a change.
    QString Field;
    TMergeValue Base, Ours, Theirs;
    // The kind of the object in question (0 for the others).
    uint8_t Kind = 0;
};

// Merges into `out` (its content is replaced; its template stays) and
// returns the conflicts, header first, then the palette, the bricks row by
// row, the objects and the locations. At every conflict `out` holds our
// side. More objects than a file holds keep only ours: their additions go.
std::vector<TMergeConflict> MergeMaps(const TMap& base, const TMap& ours, const TMap& theirs,
                                      TMap& out);

// A short description of a palette for conflict reports: "none", or its
// size, tile count, transparency and a digest of its pixels.
QString DescribePalette(const TBrickPalette* palette);

} // namespace kestrel
