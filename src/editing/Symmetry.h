// TSymmetry: symmetry mode. While it is on, every brick edit is also made
// at the mirrored cells with team pairs swapped, and objects added, moved,
// resized, rotated or deleted take their mirror-image twin along, all in
// the same recorded step. Any edit calls it before it records: a cell
// written directly (MirrorCell), or the cells an edit changed since a
// grid taken before it (MirrorChangedCells). It also marks on the view the
// cells that differ from their mirror image. A part of TEditor; the rules
// of the mirrors themselves are the document's (MapSymmetry.h).
#pragma once

#include "BrickGrid.h"
#include "MapRecords.h"
#include "MapSymmetry.h"
#include "ViewOverlay.h"

#include <QPoint>
#include <memory>
#include <vector>

namespace kestrel {

class TEditor;
class TMap;
class TMapObject;
class TMapSnapshot;

class TSymmetry {
public:
    explicit TSymmetry(TEditor& editor);
    TSymmetry(const TSymmetry&) = delete;
    TSymmetry& operator=(const TSymmetry&) = delete;

    // The mirror of symmetry mode, kept in the settings.
    TMirror Mirror() const;
    bool On() const { return Mirror() != TMirror::Off; }

    // ---- Bricks -------------------------------------------------------------
    // A cell an edit has just written: its mirror image gets the value with
    // team pairs swapped. A cell on the axis is written once.
    void MirrorCell(int x, int y);
    // The map's grid now, for MirrorChangedCells after the edit; empty
    // while symmetry is off (then there is nothing to mirror).
    TBrickGrid GridBefore() const;
    // Every cell that differs from `before` is made at its mirror image too.
    // Where a cell and its mirror image both changed, the one on the side
    // of `origin` (where the edit began) decides. Nothing when the map's
    // size is not the size of `before`.
    void MirrorChangedCells(const TBrickGrid& before, QPoint origin);
    void MirrorChangedCells(const TMapSnapshot& before, QPoint origin);

    // ---- Objects ------------------------------------------------------------
    // An object about to be edited, its twin and its record before the edit.
    struct TTwin {
        TMapObject* Object = nullptr;
        TMapObject* Twin = nullptr;
        TObjectRecord Before;
    };
    // The twins of objects about to be edited: for each, another object of
    // its kind on its mirrored rectangle. None for an object that is its
    // own mirror image, or whose twin is edited along with it. Empty while
    // symmetry is off.
    std::vector<TTwin> TwinsOf(const std::vector<TMapObject*>& objects) const;
    // After the edit: every twin whose object changed takes the mirrored
    // place, size, direction and destination; its other words stay.
    void FollowObjects(const std::vector<TTwin>& twins);
    // Objects just added get a mirror-image twin, unless one stands there
    // already or the object is its own mirror image. When the map has no
    // room for all of them, the window is told and none is added.
    void AddTwins(const std::vector<TMapObject*>& added);
    // Deletes the twins of objects that were deleted.
    void DeleteTwins(const std::vector<TTwin>& twins);

    // ---- The view -----------------------------------------------------------
    // The mirror whose differing cells the view marks (Off: none).
    TMirror MarkedMirror() const { return FMarked; }
    void MarkAsymmetry(TMirror mirror);
    // The axis of symmetry mode and the marked cells.
    void FillOverlay(TViewOverlay& overlay) const;

private:
    void MirrorChangedCells(const uint8_t* before, int width, int height, QPoint origin);
    bool InMap(const TMapObject* object) const;

    TEditor& FEditor;
    TMap& FMap;
    TMirror FMarked = TMirror::Off;
    // The marked cells are worked out again only when the bricks changed.
    mutable TBrickGrid FMarkedGrid;
    mutable TMirror FMarkedFor = TMirror::Off;
    mutable std::shared_ptr<const std::vector<QPoint>> FMarkedCells;
};

} // namespace kestrel
