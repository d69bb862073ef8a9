// The problems' marks, sorted for drawing.
#include "ProblemMarks.h"

#include <algorithm>
#include <tuple>

namespace kestrel {

// Turns checker problems into marks sorted by top row, then the other edges and severity, so
// drawing can binary-search its first mark and two lists compare in one walk.
bool TProblemMark::operator<(const TProblemMark& other) const {
    return std::tie(Cells.Top, Cells.Left, Cells.Bottom, Cells.Right, Error) <
           std::tie(other.Cells.Top, other.Cells.Left, other.Cells.Bottom, other.Cells.Right,
                    other.Error);
}

std::shared_ptr<const TProblemMarks> TProblemMarks::Of(const std::vector<TMapProblem>& problems) {
    auto marks = std::make_shared<TProblemMarks>();
    marks->Marks.reserve(problems.size());
    for (const TMapProblem& p : problems) {
        marks->Marks.push_back({p.Cells, p.Severity == TProblemSeverity::Error});
        // Bottom is inclusive: rows 3 to 5 make 3. Drawing starts its search this many rows above
        // the clip, so too small a value would drop tall marks.
        marks->TallestRows = std::max(marks->TallestRows, p.Cells.Bottom - p.Cells.Top + 1);
    }
    std::sort(marks->Marks.begin(), marks->Marks.end());
    return marks;
}

} // namespace kestrel
