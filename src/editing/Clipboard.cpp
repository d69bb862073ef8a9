// TEditor: the editor's own clipboard (objects, a location or a block of
// bricks), block flips, the fill template and FillBorder. The clipboard
// keeps copies made through the records, so it shares nothing with the map
// and outlives New and Open.
#include "Editor.h"

#include <algorithm>
#include <memory>

namespace kestrel {

namespace {

// ClipKind values: the edit mode in which the content was copied.
constexpr uint8_t ClipObjectsKind = emSelObj;
constexpr uint8_t ClipLocationKind = emSelLoc;
constexpr uint8_t ClipBricksKind = emBrickArray;

// Wall bricks start here; the border is never an item or an empty cell.
constexpr uint8_t FirstWallBrick = 54;

void PasteObjects(TEditor& e) {
    if (e.State.ClipObjects.empty()) {
        e.State.ClipKind = ClipEmpty;
        return;
    }
    // The file stores the object count in one byte: a group that does not
    // fit as a whole is not pasted at all.
    if (e.Map.ObjectCount() + int(e.State.ClipObjects.size()) > TMap::MaxObjects) {
        e.Host().ObjectLimitReached();
        return;
    }
    e.State.Selection.clear();
    int mx = 255;
    int my = 255;
    for (const auto& c : e.State.ClipObjects) {
        mx = std::min(mx, c->X);
        my = std::min(my, c->Y);
    }
    // The group keeps its arrangement with its top-left corner at the
    // cursor; each object is clamped on its own.
    for (const auto& c : e.State.ClipObjects) {
        TMapObject* o = e.Map.AddObject();
        o->FromRecord(c->ToRecord());
        o->SetXClamped(c->X + e.State.CursorX - mx);
        o->SetYClamped(c->Y + e.State.CursorY - my);
        e.State.Selection.push_back(o);
    }
    e.State.PrimaryObject = e.State.Selection.front();
    e.Snapshot(QStringLiteral("Paste object"));
    e.Execute(TCmd::SelectObjects);
    e.RefreshEditorUI();
}

void PasteLocation(TEditor& e) {
    if (!e.State.ClipLocation) {
        e.State.ClipKind = ClipEmpty;
        return;
    }
    TLocation* location = e.Map.AddLocation();
    e.State.SelLocation = location;
    location->FromRecord(e.State.ClipLocation->ToRecord());
    location->SetX(e.State.CursorX);
    location->SetY(e.State.CursorY);
    e.Execute(TCmd::SelectLocations);
    e.Snapshot(QStringLiteral("Paste location"));
    // Undo is available from now on.
    e.UpdateActionStates();
}

void FloatBlockAtCursor(TEditor& e) {
    e.FloatStarts();
    e.State.EditMode = emBrickArray;
    e.State.SelX1 = e.State.CursorX;
    e.State.SelY1 = e.State.CursorY;
    e.State.SelX2 = e.State.SelX1 + e.State.FloatBricks.Width() - 1;
    e.State.SelY2 = e.State.SelY1 + e.State.FloatBricks.Height() - 1;
    // The status bar and the block commands show the new mode at once.
    e.RefreshEditorUI();
}

} // namespace

void TEditor::Copy() {
    if (State.EditMode == emSelObj && !State.Selection.empty()) {
        State.ClipObjects.clear();
        for (const TMapObject* o : State.Selection) {
            auto copy = std::make_unique<TMapObject>();
            copy->FromRecord(o->ToRecord());
            State.ClipObjects.push_back(std::move(copy));
        }
        State.ClipKind = ClipObjectsKind;
    } else if (State.EditMode == emSelLoc && State.SelLocation) {
        if (!State.ClipLocation)
            State.ClipLocation = std::make_unique<TLocation>();
        State.ClipLocation->FromRecord(State.SelLocation->ToRecord());
        State.ClipKind = ClipLocationKind;
    } else if (State.EditMode == emBrickArray) {
        State.ClipBricks.Assign(State.FloatBricks);
        State.ClipKind = ClipBricksKind;
    }
    UpdateActionStates();
}

void TEditor::Cut() {
    Execute(TCmd::Copy);
    Execute(TCmd::Delete);
}

void TEditor::Paste() {
    switch (State.ClipKind) {
    case ClipObjectsKind:
        PasteObjects(*this);
        break;
    case ClipLocationKind:
        PasteLocation(*this);
        break;
    case ClipBricksKind:
        // A current block is dropped first; the map is not touched until
        // the pasted one is dropped too.
        Execute(TCmd::Pen);
        State.FloatBricks.Assign(State.ClipBricks);
        FloatBlockAtCursor(*this);
        break;
    default:
        break;
    }
    Changed.Emit(chMapView);
}

void TEditor::PastePalette() {
    const TBrickPalette* palette = Map.Palette();
    if (!palette || palette->Columns() < 1 || palette->Rows() < 1)
        return;
    // Drop the current block before the palette takes its place.
    Execute(TCmd::Pen);
    State.FloatBricks.SetSize(palette->Columns(), palette->Rows());
    State.FloatBricks.FlowFrom(0, State.PickerCustom);
    FloatBlockAtCursor(*this);
    Changed.Emit(chMapView);
}

void TEditor::FlipX() {
    if (State.EditMode != emBrickArray)
        return;
    State.FloatBricks.FlipHorizontal();
    Changed.Emit(chMapView);
}

void TEditor::FlipY() {
    if (State.EditMode != emBrickArray)
        return;
    State.FloatBricks.FlipVertical();
    Changed.Emit(chMapView);
}

void TEditor::SetTemplate() {
    if (State.EditMode != emBrickArray)
        return;
    State.Template.Assign(State.FloatBricks);
    // The template repeats over the whole map.
    State.Template.SetWrap(true);
    Map.SetUseTemplate(true);
    Command(TCmd::UseTemplate).Checked = true;
    UpdateActionStates();
}

void TEditor::UseTemplateSwitched() {
    // The switch has already flipped.
    Map.SetUseTemplate(Command(TCmd::UseTemplate).Checked);
    State.Template.SetWrap(true);
}

void TEditor::FillBorder() {
    if (State.Brush < FirstWallBrick)
        SetBrush(FirstWallBrick);
    Map.FillBorder(State.Brush);
    Snapshot(QStringLiteral("fill border"));
    // Undo is available from now on.
    UpdateActionStates();
    Changed.Emit(chMapView);
}

} // namespace kestrel
