// TEditor: the editing engine of the main window. It owns the map document,
// the viewport, the undo history, the editing state, the settings and the
// property rows, and carries out every mouse event, key and command that
// edits the map. It knows no widgets: events arrive as values and
// everything it needs from the window goes through TEditorHost.
#pragma once

#include "Commands.h"
#include "EditorHost.h"
#include "EditorState.h"
#include "Map.h"
#include "MapComparison.h"
#include "Settings.h"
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

// One row of the property grid: the name shown and, in object mode, the
// property number (0 for the location rows).
struct TPropRow {
    QString Name;
    int Prop = 0;
};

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
    std::array<QString, 6> StatusTexts;
    // The longest texts each status panel shows (a location text aside).
    static std::array<QStringList, 6> StatusTextSamples();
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
    void Undo();
    void Redo();
    // ShowCrosslines, ShowObjects, ShowLocations, ShowTeleportLines after they flipped.
    void ShowSwitched(TCmd showCommand);
    // Drops every reference into the map's objects and locations.
    void ClearSelection();
    // Records the document in the history; Undo and Redo follow.
    void Snapshot(const QString& caption);
    // Runs an edit (a dialog, say) and records the document under caption
    // when the edit changed it; returns what the edit returned.
    bool RecordEdit(const QString& caption, const std::function<bool()>& edit);
    // Notes the map as a block starts to float over it (before a lift
    // clears the cells), so the drop can tell whether anything changed.
    void FloatStarts();

    // ---- Brick tools and brush picker -------------------------------------
    int PickerWidth() const { return FPickerWidth; }
    int PickerHeight() const { return FPickerHeight; }
    void LayoutPicker();
    void PickerResized(int pickerWidth);
    void PickerPress(TMouseButton button, TShiftState shift, int x, int y);
    // PickerCustom from the map's palette (54 onwards), then LayoutPicker.
    void RebuildPickerCustom();
    // "54: Brush: brick"
    QString BrickLabel() const;
    // Takes a new brush from outside the picker (Alt-pick, FillBorder): the
    // highlight moves to the brush's cell when the picker shows it, then
    // the picker is repainted.
    void SetBrush(uint8_t value);

    // ---- Objects and locations --------------------------------------------
    uint8_t HandleAt(int px, int py, const TMapObject* object) const;
    TLocation* NearestLocation(int px, int py) const;
    void AddObject(int kind);
    void AddLocation();
    void DeleteSelection();
    void Rotate();

    // ---- Clipboard, templates and whole-map operations --------------------
    void Copy();
    void Cut();
    void Paste();
    void PastePalette();
    void FlipX();
    void FlipY();
    void SetTemplate();
    void UseTemplateSwitched();
    void FillBorder(); // FillBorder

    // ---- Comparison with another map (MapComparison.cpp) -------------------
    // Compares the map with the content of `other` (taken over) and shows
    // the differences.
    void CompareWith(TMap& other, const QString& fileName);
    void StopComparing();
    // The differences again after a change of the map; the history calls
    // it, so do changes outside it (the palette).
    void UpdateComparison();

    // ---- Property grid ----------------------------------------------------
    void BuildPropList();
    void FillPropValues();
    // A click on the value cell of a row (-1: no row was hit).
    void PropertyClick(int row);
    void EditPropRow(int row);
    int GetSelectionProp(int prop) const;
    void SetSelectionProp(int prop, int value);
    // rows * 22 + 4 pixels.
    int PropGridHeight() const { return int(PropNames.size()) * 22 + 4; }
    // After the splitter moved: the grid shows no rows until its next rebuild.
    void EmptyPropGrid();
    void UpdateActionStates();

    TEditorHost& Host() { return FHost; }

private:
    // Brick tools (BrickTools.cpp)
    void PenPress();
    void PaintCursorCell(uint8_t value);
    void PickBrush();
    void StartRectangle();
    void FinishRectangle();
    void FloodFillAtCursor();
    void ReplaceAllAtCursor();
    void LiftBlock();
    void BlockPress();
    void PlaceBlock();
    void NudgeBlock(int key);
    void DropBlock();
    void PickerKey(int key);
    void LayoutPickerCells();
    bool HighlightBrush();
    void KeepPickerRowVisible();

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
    bool StampCursorCell();
    // Whether the document's recorded content differs from `before`.
    TMapSnapshot SnapshotNow() const;
    bool ChangedFrom(const TMapSnapshot& before) const;
    // Records the document when an edit changed it from `before`.
    bool RecordIfDiffers(const TMapSnapshot& before, const QString& caption);
    // Consecutive nudges of one selection make one history entry.
    void RecordNudge(const TMapSnapshot& before, const QString& caption);
    // The history holds another state of the map: the comparison follows,
    // then the window hears of it.
    void HistoryMoved();

    // Objects and locations (ObjectTools.cpp)
    void ObjectPress(int x, int y);
    void ObjectToggle();
    void BandSelect();
    void DragStep();
    void DragFinish();
    void SetTeleportDestination();
    void NudgeObjects(int key);
    void LocationPress();
    void NudgeLocation(int key);
    void SetSelection(TMapObject* only);

    bool HasPropRow(const QString& name) const;
    // The step or dialog of EditPropRow on a valid row.
    void ChangePropRow(int row);

    TEditorHost& FHost;
    std::array<TCommandState, CommandCount> Commands{};
    int FPickerWidth = 0;
    int FPickerHeight = 0;

    // Past start-up: recording refreshes the command states.
    bool FStarted = false;
    // The document when the object or location drag in progress began.
    TMapSnapshot FDragStart;
    // The document when the floating block started to float.
    std::optional<TMapSnapshot> FBeforeFloat;
    // The selection the last recorded nudge moved, while its entry is the
    // newest one; any other recording or a change of selection ends it.
    struct TNudgeEntry {
        bool Open = false;
        std::vector<TMapObject*> Objects;
        TLocation* Location = nullptr;
    } FNudge;
};

} // namespace kestrel
