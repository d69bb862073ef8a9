// Drives a TEditor the way a user does: mouse moves, presses and releases
// on map cells (turned into view pixels), keys and commands. The object,
// clipboard and property-grid suites share it.
#pragma once

#include "Editor.h"
#include "TestHost.h"

#include <QStringList>
#include <memory>

using namespace kestrel;

class TEditorDriver {
public:
    TTestHost Host;
    std::unique_ptr<TEditor> EditorPtr;
    TEditor& E;
    TChangeRecorder Changes;

    // A fresh editor on an empty map of the given size, after start-up's
    // resets; the view is smaller than the map so it is not centred.
    explicit TEditorDriver(int width = 40, int height = 40)
        : EditorPtr(std::make_unique<TEditor>(Host)), E(*EditorPtr), Changes(E) {
        E.Map.Resize(width, height);
        E.ResetEditorState();
        E.ResetHistory();
        E.UpdateViewport(320, 160);
        E.RefreshEditorUI();
    }

    // View pixel of a cell, plus an offset inside it (the cell centre by
    // default).
    int PixelX(int column, int dx = 16) const { return E.Viewport.CellLeft(column) + dx; }
    int PixelY(int row, int dy = 8) const { return E.Viewport.CellTop(row) + dy; }

    void MovePixel(int px, int py, TShiftState shift = 0) { E.MapMove(shift, px, py); }
    void Move(int column, int row, TShiftState shift = 0) {
        MovePixel(PixelX(column), PixelY(row), shift);
    }
    void PressPixel(int px, int py, TShiftState shift = 0) {
        E.MapPress(TMouseButton::Left, TShiftState(shift | ssLeft), px, py);
    }
    void ReleasePixel(int px, int py, TShiftState shift = 0) {
        E.MapRelease(TMouseButton::Left, shift, px, py);
    }
    // Moves to a pixel and presses there: takes hold of what lies under it.
    void GrabPixel(int px, int py) {
        MovePixel(px, py);
        PressPixel(px, py);
    }
    // Move there, press and release: a plain click.
    void Click(int column, int row, TShiftState shift = 0) {
        Move(column, row);
        PressPixel(PixelX(column), PixelY(row), shift);
        ReleasePixel(PixelX(column), PixelY(row), shift);
    }
    // Press at one cell, move with the button held to another, release.
    void Drag(int c1, int r1, int c2, int r2, TShiftState shift = 0) {
        Move(c1, r1);
        PressPixel(PixelX(c1), PixelY(r1), shift);
        Move(c2, r2, TShiftState(shift | ssLeft));
        ReleasePixel(PixelX(c2), PixelY(r2), shift);
    }
    // A Ctrl rubber band from one cell to another.
    void Band(int c1, int r1, int c2, int r2) { Drag(c1, r1, c2, r2, ssCtrl); }
    void Key(int key, TShiftState shift = 0) {
        E.KeyDown(key, shift);
        E.KeyUp(key, shift);
    }
    bool Run(TCmd cmd) { return E.Execute(cmd); }
    bool Enabled(TCmd cmd) const { return E.Command(cmd).Enabled; }

    // An object of a kind with its default record, anchored at (x, y),
    // sorted into the map.
    TMapObject* AddObject(int kind, int x, int y) {
        TMapObject* o = E.Map.AddObject();
        o->FromRecord(DefaultRecord(kind));
        o->SetX(x);
        o->SetY(y);
        E.Map.SortObjects();
        return o;
    }
    // A trigger area of w x h cells whose top-left cell is (x, y), sorted into
    // the map at its default size.
    TMapObject* AddArea(int x, int y, int w, int h) {
        TMapObject* o = AddObject(okTrigger, x, y);
        o->SetWord(1, uint16_t(w));
        o->SetWord(2, uint16_t(h));
        return o;
    }
    TLocation* AddLocation(int x, int y, const QString& text) {
        TLocation* l = E.Map.AddLocation();
        l->SetX(x);
        l->SetY(y);
        l->SetText(text);
        return l;
    }

    QStringList Captions() const { return ::Captions(E.History); }
    QString LastCaption() const { return E.History.Caption(E.History.CurrentIndex()); }
    QStringList RowNames() const {
        QStringList names;
        for (const TPropRow& row : E.PropNames)
            names << row.Name;
        return names;
    }
    int RowOf(const QString& name) const {
        for (size_t i = 0; i < E.PropNames.size(); ++i)
            if (E.PropNames[i].Name == name)
                return int(i);
        return -1;
    }
};
