// The editing state of the main window: the edit mode, the brush, the cell
// under the mouse, the current rectangle, drags, the selection, the floating
// block, the clipboard, the template and the brush picker's grids.
#pragma once

#include "BrickGrid.h"
#include "Map.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrel {

enum TEditMode : uint8_t {
    emPen = 0,
    emClear = 1,
    emFrame = 2,
    emBar = 3,
    emFill = 4,
    emFillAll = 5,
    emSelObj = 6,
    emSelLoc = 7,
    emBrickArray = 8,
};

inline bool IsBrickMode(TEditMode mode) {
    return mode <= emFillAll;
}

// Buttons and modifiers held during a mouse or key event. A press already
// holds the pressed button; a release no longer holds the released one.
enum TShiftFlag : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = uint8_t;

enum class TMouseButton { Left, Right, Middle };

// Key codes the dispatch looks at.
enum TKeyCode : int {
    vkSpace = 32,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
};

// Roles of the map view's mouse cursor.
// Pick: the next left press takes the brick under it (an eyedropper).
enum class TCursorShape { Arrow, HandPoint, SizeAll, SizeWE, SizeNS, SizeNWSE, SizeNESW, Pick };

// DragHandle values besides the eight edges and corners 0 to 7.
constexpr uint8_t HandleMove = 255;
constexpr uint8_t HandleOutside = 254;

// What a press (or Space) started and the moves carry on until its release
// or TEditor::EndGesture. The button held after a gesture has ended does
// nothing until the next press.
enum class TGesture : uint8_t {
    None,
    Stroke,      // pen, clear or erase with the left button
    SpaceStroke, // Space held in Pen, Clear or brick-array mode
    Rectangle,   // Frame or Bar
    Band,        // Ctrl rubber band
    ObjectDrag,  // move or resize
    LocationDrag,
    BlockDrag,
    Pan, // middle button
};

// ClipKind: what the editor's own clipboard holds.
constexpr uint8_t ClipEmpty = 9;

struct TEditorState {
    TEditMode EditMode = emSelObj;
    uint8_t Brush = 1;
    int PickerCol = 0;
    int PickerRow = 0;
    int CursorX = 0;
    int CursorY = 0;
    int SelX1 = 0, SelY1 = 0, SelX2 = 0, SelY2 = 0;
    bool BandActive = false;
    bool Dragging = false;
    uint8_t DragHandle = HandleMove;
    int DragAnchorX = 0, DragAnchorY = 0;
    int PanStartX = 0, PanStartY = 0;
    bool StrokeChanged = false;
    bool SpaceHeld = false;
    TGesture Gesture = TGesture::None;
    int LastMouseX = 0, LastMouseY = 0;
    TShiftState LastShift = 0;

    // Not owned: everything here belongs to the current map.
    std::vector<TMapObject*> Selection;
    TMapObject* PrimaryObject = nullptr;
    TLocation* SelLocation = nullptr;
    TLocation* HoverLocation = nullptr;

    TBrickGrid FloatBricks;
    bool FloatTransparent = true;

    uint8_t ClipKind = ClipEmpty;
    std::vector<std::unique_ptr<TMapObject>> ClipObjects;
    std::unique_ptr<TLocation> ClipLocation;
    TBrickGrid ClipBricks;
    TBrickGrid Template;

    TBrickGrid PickerItems;
    TBrickGrid PickerBricks;
    TBrickGrid PickerBricks2;
    TBrickGrid PickerCustom;
    TBrickGrid PickerLayout;

    bool IsSelected(const TMapObject* object) const;
};

} // namespace kestrel
