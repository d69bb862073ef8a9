// TObjectTools: the tools of object and location modes: selecting with a
// click, Shift or a band, moving and resizing by the handles, nudging,
// adding, deleting and rotating, and the teleport destination. A part of
// TEditor: it works on the editor's map and state and records through the
// editor's history.
#pragma once

#include "EditorState.h"
#include "MapSnapshot.h"
#include "Symmetry.h"

#include <cstdint>
#include <vector>

namespace kestrel {

class TEditor;
class TPropertyRows;

class TObjectTools {
public:
    TObjectTools(TEditor& editor, TPropertyRows& rows);
    TObjectTools(const TObjectTools&) = delete;
    TObjectTools& operator=(const TObjectTools&) = delete;

    // The handle of the object at view pixel (px, py): 0 to 7 for the
    // edges and corners, HandleMove inside, HandleOutside off it. Teleports
    // and buttons do not resize: HandleMove anywhere.
    uint8_t HandleAt(int px, int py, const TMapObject* object) const;
    // The location whose cell centre lies nearest to the view pixel.
    TLocation* NearestLocation(int px, int py) const;

    // ---- Objects ----------------------------------------------------------
    void ObjectPress(int x, int y);
    void ObjectToggle();
    void BandSelect();
    void DragStep();
    void DragFinish();
    void SetTeleportDestination();
    void NudgeObjects(int key);
    void AddObject(int kind);

    // ---- Locations --------------------------------------------------------
    void LocationPress();
    void LocationDragFinish();
    void NudgeLocation(int key);
    void AddLocation();

    // An object or location drag records what it changed from here.
    void DragStarts();
    void DeleteSelection();
    void Rotate();

private:
    void SetSelection(TMapObject* only);

    TEditor& FEditor;
    TMap& FMap;
    TEditorState& FState;
    TPropertyRows& FRows;
    // The document when the object or location drag in progress began.
    TMapSnapshot FDragStart;
    // In symmetry mode, the twins the dragged objects take along.
    std::vector<TSymmetry::TTwin> FDragTwins;
};

} // namespace kestrel
