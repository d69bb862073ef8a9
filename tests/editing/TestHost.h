// A window stand-in for the editing tests: records what the engine asks of
// the window, answers the dialogs as the test tells it to, and counts what
// the engine's Changed signal tells the views.
#pragma once

#include "Editor.h"
#include "EditorHost.h"
#include "MapFile.h"

#include <QStringList>
#include <functional>

using namespace kestrel;

class TTestHost : public TEditorHost {
public:
    int CursorUpdates = 0;
    int ObjectLimitMessages = 0;
    TCursorShape Cursor = TCursorShape::Arrow;
    QStringList Calls; // dialogs and window commands, in order
    std::vector<TCmd> WindowCommands;

    // Answers of the dialogs: return true for OK.
    std::function<bool(TMapObject&, int)> ObjectDialog = [](TMapObject&, int) { return false; };
    std::function<bool(TLocation&, int)> LocationDialog = [](TLocation&, int) { return false; };
    std::function<void(const std::vector<TMapObject*>&)> TriggerDialog =
        [](const std::vector<TMapObject*>&) {};

    int ScrollPosition = 0;
    int ViewHeight = 200;
    int PickerHeight = 0;

    void SetCursorShape(TCursorShape shape) override {
        ++CursorUpdates;
        Cursor = shape;
    }
    bool EditObjectProp(TMapObject& object, int prop) override {
        Calls << QStringLiteral("EditObjectProp %1").arg(prop);
        return ObjectDialog(object, prop);
    }
    bool EditLocationProp(TLocation& location, int row) override {
        Calls << QStringLiteral("EditLocationProp %1").arg(row);
        return LocationDialog(location, row);
    }
    void EditTriggerTarget(const std::vector<TMapObject*>& selection) override {
        Calls << QStringLiteral("EditTriggerTarget %1").arg(selection.size());
        TriggerDialog(selection);
    }
    int PickerScrollPosition() const override { return ScrollPosition; }
    int PickerViewHeight() const override { return ViewHeight; }
    void SetPickerScrollPosition(int position) override { ScrollPosition = position; }
    void PickerHeightChanged(int height) override { PickerHeight = height; }
    void ObjectLimitReached() override { ++ObjectLimitMessages; }
    void RunWindowCommand(TCmd cmd) override { WindowCommands.push_back(cmd); }
};

// Counts, flag by flag, how often the editor's Changed signal fired.
class TChangeRecorder {
public:
    explicit TChangeRecorder(TEditor& editor)
        : FSubscription(editor.Changed.Subscribe([this](TChanges what) { Count(what); })) {}

    int Redraws = 0;         // the map view
    int PickerPaints = 0;    // the brush picker
    int StatusUpdates = 0;   // the status texts
    int PropGridUpdates = 0; // the property rows
    int ActionUpdates = 0;   // the command states
    int HistoryUpdates = 0;  // the history
    int ProblemUpdates = 0;  // a newer result of the live checker (not in Total)
    int PaletteUpdates = 0;  // the map's palette

    int Total() const {
        return Redraws + PickerPaints + StatusUpdates + PropGridUpdates + ActionUpdates +
               HistoryUpdates + PaletteUpdates;
    }

private:
    void Count(TChanges what) {
        Redraws += (what & chMapView) ? 1 : 0;
        PickerPaints += (what & chPicker) ? 1 : 0;
        PaletteUpdates += (what & chPalette) ? 1 : 0;
        StatusUpdates += (what & chStatus) ? 1 : 0;
        PropGridUpdates += (what & chPropRows) ? 1 : 0;
        ActionUpdates += (what & chCommands) ? 1 : 0;
        HistoryUpdates += (what & chHistory) ? 1 : 0;
        ProblemUpdates += (what & chProblems) ? 1 : 0;
    }

    TChangeSignal::TSubscription FSubscription;
};

// Drives an editor with the events a user makes: the mouse goes to the
// centre of a cell (through the viewport, so scrolling is honoured), the
// buttons go down and up with the held modifiers.
class TUser {
public:
    explicit TUser(TEditor& editor) : E(editor) {}

    // The middle of the cell at any zoom level.
    int X(int column) const {
        return (E.Viewport.CellLeft(column) + E.Viewport.CellLeft(column + 1)) / 2;
    }
    int Y(int row) const { return (E.Viewport.CellTop(row) + E.Viewport.CellTop(row + 1)) / 2; }

    static TShiftState Flag(TMouseButton button) {
        switch (button) {
        case TMouseButton::Left:
            return ssLeft;
        case TMouseButton::Right:
            return ssRight;
        case TMouseButton::Middle:
            return ssMiddle;
        }
        return 0;
    }

    // A move with the buttons that are down.
    void Move(int column, int row, TShiftState modifiers = 0) {
        E.MapMove(TShiftState(modifiers | Held), X(column), Y(row));
    }
    // Moves there with nothing pressed, then presses.
    void Press(int column, int row, TShiftState modifiers = 0,
               TMouseButton button = TMouseButton::Left) {
        Move(column, row, modifiers);
        Held = TShiftState(Held | Flag(button));
        E.MapPress(button, TShiftState(modifiers | Held), X(column), Y(row));
    }
    void Release(TShiftState modifiers = 0, TMouseButton button = TMouseButton::Left) {
        Held = TShiftState(Held & ~Flag(button));
        E.MapRelease(button, TShiftState(modifiers | Held), E.State.LastMouseX, E.State.LastMouseY);
    }
    // Press at the first cell, move through the others, release at the last.
    void Stroke(std::initializer_list<std::pair<int, int>> cells, TShiftState modifiers = 0,
                TMouseButton button = TMouseButton::Left) {
        bool first = true;
        for (const auto& [c, r] : cells) {
            if (first)
                Press(c, r, modifiers, button);
            else
                Move(c, r, modifiers);
            first = false;
        }
        Release(modifiers, button);
    }
    void Click(int column, int row, TShiftState modifiers = 0) {
        Press(column, row, modifiers);
        Release(modifiers);
    }
    // The second press of a double click, after a first click.
    void DoubleClick(int column, int row, TShiftState modifiers = 0) {
        Click(column, row, modifiers);
        Held = ssLeft;
        E.MapPress(TMouseButton::Left, TShiftState(modifiers | ssLeft | ssDouble), X(column),
                   Y(row));
        Release(modifiers);
    }
    void Key(int key, TShiftState modifiers = 0) {
        E.KeyDown(key, modifiers);
        E.KeyUp(key, modifiers);
    }

    TShiftState Held = 0;

private:
    TEditor& E;
};

// The history's captions, oldest first.
inline QStringList Captions(const TUndoHistory& history) {
    QStringList list;
    for (int i = 0; i < history.Count(); ++i)
        list << history.Caption(i);
    return list;
}

// A snapshot of the history as the file stores it, without the palette
// (the history does not keep it). The one place that reads snapshots.
inline QByteArray SnapshotBytes(const TUndoHistory& history, int index) {
    TMap snapshot;
    snapshot.Assign(history.Item(index));
    return WriteMapData(snapshot);
}

// The document as a snapshot of it would be stored.
inline QByteArray DocumentBytes(const TMap& document) {
    TMap recorded;
    recorded.Assign(TMapSnapshot(document));
    return WriteMapData(recorded);
}

inline bool MatchesSnapshot(const TMap& document, const TUndoHistory& history, int index) {
    return DocumentBytes(document) == SnapshotBytes(history, index);
}

// An editor over the default 20 x 30 map in a view of the map's size, so
// nothing is scrolled, with a user to drive it. Suites derive their own rig
// from it.
struct TUserRig {
    TTestHost Host;
    TEditor E{Host};
    TChangeRecorder Changes{E};
    TUser User{E};
    TUserRig() { E.UpdateViewport(640, 480); }
    // Enters a brick mode with the given brush.
    void Mode(TCmd cmd, uint8_t brush) {
        E.Execute(cmd);
        E.State.Brush = brush;
    }
    QString Last() const { return E.History.Caption(E.History.CurrentIndex()); }
};
