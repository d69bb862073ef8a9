// TEditor: the editing engine of the main window. It owns the map document,
// the viewport, the undo history, the editing state and the settings,
// dispatches every mouse event, key and command that edits the map, and
// records the edits. The tools are its parts: TBrushTools (bricks and the
// brush picker), TObjectTools (objects and locations), TClipboard,
// TPropertyRows, TBrickFinder (find and replace), TSymmetry (edits made at
// their mirror images too) and TLinkTools (following links). It knows no
// widgets: events arrive as values, what it needs from the window goes
// through TEditorHost, and the views hear of what they show through Changed.
#pragma once

#include "BrickFinder.h"
#include "BrushTools.h"
#include "ChangeSignal.h"
#include "Clipboard.h"
#include "Commands.h"
#include "EditorHost.h"
#include "EditorState.h"
#include "LinkTools.h"
#include "LiveChecker.h"
#include "Map.h"
#include "MapComparison.h"
#include "ObjectQuery.h"
#include "ObjectTools.h"
#include "PropertyRows.h"
#include "Settings.h"
#include "Symmetry.h"
#include "UndoHistory.h"
#include "ViewOverlay.h"
#include "Viewport.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kestrel {

// "54 bricks", "1 brick": how many cells a search marks.
QString BricksText(int count);

class TEditor {
public:
    explicit TEditor(TEditorHost& host);
    TEditor(const TEditor&) = delete;
    TEditor& operator=(const TEditor&) = delete;

    TMap Map;
    TViewport Viewport;
    TUndoHistory History;
    TEditorState State;
    TSettings Settings;
    // Tells the views what changed after each step of an edit.
    TChangeSignal Changed;
    // Checks the map again after every recorded edit, undo, redo and new
    // history; each newer result tells chProblems and chMapView.
    TLiveChecker Checker;
    std::array<QString, 6> StatusTexts;
    // The longest texts each status panel shows (a location text aside).
    static std::array<QStringList, 6> StatusTextSamples();
    // The rows the property grid shows; TPropertyRows fills them.
    std::vector<TPropRow> PropNames;
    QStringList PropValues;
    // The other map of "Compare With…" (MapComparison.cpp).
    TMapComparison Comparison;

    // ---- Commands ---------------------------------------------------------
    TCommandState& Command(TCmd cmd) { return Commands[size_t(cmd)]; }
    const TCommandState& Command(TCmd cmd) const { return Commands[size_t(cmd)]; }
    // Runs a command as the user would: nothing when it is disabled; a mode
    // command becomes the checked one of its group, a switch flips; window
    // commands go to the host. Returns whether it ran.
    bool Execute(TCmd cmd);
    TShowSwitches Show() const;
    void SetShow(const TShowSwitches& show);
    // What the view draws over the map for the current state: the cursor
    // cell, the tool's rectangle, a floating block, the selection's marks
    // and a drag under way (EditorOverlay.cpp).
    TViewOverlay Overlay() const;
    // What is enabled follows the mode, the selection, the clipboard, the
    // template, the palette and the history.
    void UpdateActionStates();

    // ---- Editor state, modes and input dispatch ---------------------------
    void ChangeEditMode(TCmd modeCommand);
    // Ends the gesture in progress (stroke, Space painting, rectangle, band,
    // object, location or block drag, pan) and records what it changed, as
    // its release would; a band is dropped. Every input that interrupts a
    // gesture runs it first: another press, a command, a dialog, losing the
    // window's focus.
    void EndGesture();
    void MapPress(TMouseButton button, TShiftState shift, int x, int y);
    void MapMove(TShiftState shift, int x, int y);
    void MapRelease(TMouseButton button, TShiftState shift, int x, int y);
    void KeyDown(int key, TShiftState shift);
    void KeyUp(int key, TShiftState shift);
    void KeyPress(QChar ch);
    // The 100 ms timer: scrolls while the left button is held near an edge.
    void AutoScrollStep();
    void ResetEditorState();
    void ResetHistory();
    void RefreshEditorUI();
    void UpdateStatusBar();
    void UpdateCursorShape();
    // Map size from the document, view size from the window, offsets
    // re-applied X then Y.
    void UpdateViewport(int viewWidth, int viewHeight);
    // A newly opened or new map starts at its top-left (clamped).
    void ScrollToTopLeft();
    // After a scroll the cursor cell is the one now under the mouse.
    void CursorFollowsScroll();
    // While a block floats, Undo puts it back where it was lifted from (a
    // pasted one back to the clipboard), a step of its own; Redo puts it
    // back before it redoes.
    void Undo();
    void Redo();
    // The floating block goes back where it came from; Pen is the mode.
    void PutBackFloatingBlock();
    // Goes to a step of the history as repeated Undo or Redo would: a
    // gesture ends, a floating block is put back, then the step's map.
    void GoToStep(int index);
    // ShowCrosslines, ShowObjects, ShowLocations, ShowTeleportLines after they flipped.
    void ShowSwitched(TCmd showCommand);
    // Drops every reference into the map's objects and locations.
    void ClearSelection();
    // Records the document in the history; Undo and Redo follow.
    void Snapshot(const QString& caption);
    // Runs an edit (a dialog, say) and records the document under caption
    // when the edit changed it; returns what the edit returned.
    bool RecordEdit(const QString& caption, const std::function<bool()>& edit);
    // The document now, sharing what the history's current snapshot holds.
    TMapSnapshot SnapshotNow() const;
    // Whether the document's recorded content differs from `before`.
    bool ChangedFrom(const TMapSnapshot& before) const;
    // Records the document when an edit changed it from `before`.
    bool RecordIfDiffers(const TMapSnapshot& before, const QString& caption);
    // Consecutive nudges of one selection make one history entry.
    void RecordNudge(const TMapSnapshot& before, const QString& caption);
    // The live checker looks at the document again (after a change the
    // history does not hold, such as the palette's).
    void CheckMapAgain();

    // ---- Brick tools and brush picker (BrushTools.cpp) --------------------
    int PickerWidth() const { return FBrushTools.PickerWidth(); }
    int PickerHeight() const { return FBrushTools.PickerHeight(); }
    void LayoutPicker() { FBrushTools.LayoutPicker(); }
    void PickerResized(int pickerWidth) { FBrushTools.PickerResized(pickerWidth); }
    void PickerPress(TMouseButton button, TShiftState shift, int x, int y) {
        FBrushTools.PickerPress(button, shift, x, y);
    }
    void RebuildPickerCustom() { FBrushTools.RebuildPickerCustom(); }
    QString BrickLabel() const { return FBrushTools.BrickLabel(); }
    void SetBrush(uint8_t value) { FBrushTools.SetBrush(value); }

    // ---- Objects and locations (ObjectTools.cpp) --------------------------
    uint8_t HandleAt(int px, int py, const TMapObject* object) const {
        return FObjectTools.HandleAt(px, py, object);
    }
    TLocation* NearestLocation(int px, int py) const {
        return FObjectTools.NearestLocation(px, py);
    }
    void DeleteSelection() { FObjectTools.DeleteSelection(); }

    // ---- Property grid (PropertyRows.cpp) ---------------------------------
    void BuildPropList() { FPropertyRows.BuildPropList(); }
    void PropertyClick(int row) { FPropertyRows.PropertyClick(row); }
    int GetSelectionProp(int prop) const { return FPropertyRows.GetSelectionProp(prop); }
    void SetSelectionProp(int prop, int value) { FPropertyRows.SetSelectionProp(prop, value); }

    // ---- Comparison with another map (MapComparison.cpp) -------------------
    // Compares the map with the content of `other` (taken over) and shows
    // the differences.
    void CompareWith(TMap& other, const QString& fileName);
    void StopComparing();
    // The differences again after a change of the map; the history calls
    // it, so do changes outside it (the palette).
    void UpdateComparison();

    // rows * 22 + 4 pixels.
    int PropGridHeight() const { return int(PropNames.size()) * 22 + 4; }
    void EmptyPropGrid() { FPropertyRows.EmptyPropGrid(); }

    // ---- Find and replace (BrickFinder.cpp, EditorFind.cpp) ---------------
    TBrickFinder& BrickFinder() { return FBrickFinder; }
    const TBrickFinder& BrickFinder() const { return FBrickFinder; }
    // The cells of the floating block while one floats (the rectangle
    // selected in brick-array mode).
    std::optional<TCellRect> SelectedArea() const;
    // Selects every object the query finds, in object mode (entered as
    // its command would); returns how many.
    int SelectMatchingObjects(const TObjectQuery& query);
    // The next left press on the map hands the brick it shows to `picked`
    // and does nothing else; Escape or CancelCellPick gives up.
    void PickCell(std::function<void(uint8_t)> picked);
    void CancelCellPick();
    bool PickingCell() const { return bool(FCellPick); }
    // Escape: gives up a cell pick, else ends Select Same Brick's marks;
    // whether it had anything to end.
    bool EscapeKey();
    // ---- Following links (LinkTools.cpp) ----------------------------------
    // Centres the cell (clamped to the map) and puts the cursor there.
    void GoToCell(int x, int y) { FLinkTools.GoToCell(x, y); }
    // Scrolls so the cells are in view, at the current zoom level.
    void ShowCells(const TCellRect& cells) { FLinkTools.ShowCells(cells); }

    // ---- Team maps (EditorSymmetry.cpp) ------------------------------------------
    TSymmetry& Symmetry() { return FSymmetry; }
    const TSymmetry& Symmetry() const { return FSymmetry; }
    // Symmetry mode: the mirror kept in the settings, and the checked one
    // of the four commands.
    void SetSymmetry(TMirror mirror);
    // "Mirror map": the other half becomes the source's mirror image, as one
    // recorded edit. A floating block is put down first.
    void MirrorWholeMap(TMirror mirror, TMirrorSource source);

    TEditorHost& Host() { return FHost; }

private:
    // Dispatch and status (Editor.cpp, EditorInput.cpp)
    bool FillStatusTexts();
    QString SelectionHint() const;
    TCursorShape CursorShapeNow();
    void LeftPress(int x, int y);
    void LeftMove(TShiftState shift, bool cellChanged, bool& redraw);
    void StartDrag(TGesture gesture);
    bool ReleaseEndsGesture(TMouseButton button) const;
    void FinishGesture();
    void SpaceKey();
    // The history holds another state of the map: the comparison follows,
    // then the window hears of it.
    void HistoryMoved();
    // Undo, Redo: the document becomes the history's snapshot at `index`.
    void RestoreStep(int index);

    TEditorHost& FHost;
    std::array<TCommandState, CommandCount> Commands{};
    // The parts, each holding the editor; in the order they need each other.
    TSymmetry FSymmetry{*this};
    TBrushTools FBrushTools{*this};
    TPropertyRows FPropertyRows{*this};
    TObjectTools FObjectTools{*this, FPropertyRows};
    TClipboard FClipboard{*this, FBrushTools};
    TBrickFinder FBrickFinder{*this};
    std::function<void(uint8_t)> FCellPick;
    TLinkTools FLinkTools{*this};
    // The map's links for Overlay(), worked out again only when they change.
    mutable TLinkFinder FLinkFinder;

    // Past start-up: recording refreshes the command states.
    bool FStarted = false;
    // The selection the last recorded nudge moved, while its entry is the
    // newest one; any other recording or a change of selection ends it.
    struct TNudgeEntry {
        bool Open = false;
        std::vector<TMapObject*> Objects;
        TLocation* Location = nullptr;
    } FNudge;
};

} // namespace kestrel
