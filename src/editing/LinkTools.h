// TLinkTools: following the links between objects. "Go to Target" selects
// what the selected buttons, triggers and door triggers open (or centres a
// teleport's destination), "Go to Sources" selects what opens the selected
// doors; the first press selects them all, each press after it the next
// one alone, round and round. Also "Go to Cell" and the scrolling that
// brings cells into view. A part of TEditor.
#pragma once

#include "CellRect.h"

#include <cstddef>
#include <vector>

namespace kestrel {

class TEditor;
class TMapObject;

class TLinkTools {
public:
    explicit TLinkTools(TEditor& editor);
    TLinkTools(const TLinkTools&) = delete;
    TLinkTools& operator=(const TLinkTools&) = delete;

    bool CanGoToTarget() const;
    bool CanGoToSources() const;
    void GoToTarget();
    void GoToSources();
    // Centres the cell and puts the cursor there.
    void GoToCell(int x, int y);
    // Scrolls so the cells are in view: centred on them when they are not
    // wholly shown already (at the current zoom level).
    void ShowCells(const TCellRect& cells);
    void CentreOn(const TCellRect& cells);
    // The next press starts anew.
    void Forget();

private:
    // One press of a cycle: the objects it selects (none: the selection
    // stays) and the cells it brings into view.
    struct TStep {
        std::vector<TMapObject*> Select;
        TCellRect Cells;
        bool Centre = false;
    };
    void Follow(bool sources);
    std::vector<TStep> StepsFor(bool sources) const;
    bool Continues(bool sources) const;
    void Take(TStep step); // a copy: the refresh may start a new cycle

    TEditor& FEditor;
    // The cycle under way and the selection its last press left; a press
    // with another selection starts a new one.
    bool FSources = false;
    std::vector<TStep> FSteps;
    size_t FNext = 0;
    std::vector<TMapObject*> FLeft;
};

} // namespace kestrel
