// TProblemMarks: the checker's problems as the view marks them, a red frame
// around each error's cells and an amber one around each warning's, kept in
// the order the renderer looks them up in.
#pragma once

#include "CellRect.h"
#include "MapChecker.h"

#include <memory>
#include <vector>

namespace kestrel {

struct TProblemMark {
    TCellRect Cells;
    bool Error = false;
    bool operator==(const TProblemMark&) const = default;
    // By top row first, so the marks a band of rows meets lie together.
    bool operator<(const TProblemMark& other) const;
};

struct TProblemMarks {
    std::vector<TProblemMark> Marks; // sorted
    int TallestRows = 1;             // the most rows a mark covers

    // Shared, never changed once made: every overlay of a result holds the
    // same marks, and a scene tells a new result by its address.
    static std::shared_ptr<const TProblemMarks> Of(const std::vector<TMapProblem>& problems);
};

} // namespace kestrel
