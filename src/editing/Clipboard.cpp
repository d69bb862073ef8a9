// TClipboard: the editor's own clipboard (objects, a location or a block
// of bricks), block flips and the fill template. The clipboard
// keeps copies made through the records, so it shares nothing with the map
// and outlives New and Open.
#include "Clipboard.h"

#include "Editor.h"

#include <algorithm>
#include <memory>

namespace kestrel {

namespace {

// ClipKind values: the edit mode in which the content was copied.
constexpr uint8_t ClipObjectsKind = emSelObj;
constexpr uint8_t ClipLocationKind = emSelLoc;
constexpr uint8_t ClipBricksKind = emBrickArray;

} // namespace

TClipboard::TClipboard(TEditor& editor, TBrushTools& brushes)
    : FEditor(editor), FMap(editor.Map), FState(editor.State), FBrushes(brushes) {}

void TClipboard::PasteObjects() {
    if (FState.ClipObjects.empty()) {
        FState.ClipKind = ClipEmpty;
        return;
    }
    // The file stores the object count in one byte: a group that does not
    // fit as a whole is not pasted at all.
    if (FMap.ObjectCount() + int(FState.ClipObjects.size()) > TMap::MaxObjects) {
        FEditor.Host().ObjectLimitReached();
        return;
    }
    FState.Selection.clear();
    int mx = 255;
    int my = 255;
    for (const auto& c : FState.ClipObjects) {
        mx = std::min(mx, c->X.Value());
        my = std::min(my, c->Y.Value());
    }
    // The group keeps its arrangement with its top-left corner at the
    // cursor; each object is clamped on its own.
    for (const auto& c : FState.ClipObjects) {
        TMapObject* o = FMap.AddObject();
        o->FromRecord(c->ToRecord());
        o->SetXClamped(c->X + FState.CursorX - mx);
        o->SetYClamped(c->Y + FState.CursorY - my);
        FState.Selection.push_back(o);
    }
    FState.PrimaryObject = FState.Selection.front();
    FEditor.Symmetry().AddTwins(FState.Selection);
    FEditor.Snapshot(QStringLiteral("Paste object"));
    FEditor.Execute(TCmd::SelectObjects);
    FEditor.RefreshEditorUI();
}

void TClipboard::PasteLocation() {
    if (!FState.ClipLocation) {
        FState.ClipKind = ClipEmpty;
        return;
    }
    TLocation* location = FMap.AddLocation();
    FState.SelLocation = location;
    location->FromRecord(FState.ClipLocation->ToRecord());
    location->SetX(FState.CursorX);
    location->SetY(FState.CursorY);
    FEditor.Execute(TCmd::SelectLocations);
    FEditor.Snapshot(QStringLiteral("Paste location"));
    // Undo is available from now on.
    FEditor.UpdateActionStates();
}

void TClipboard::FloatBlockAtCursor() {
    FBrushes.FloatStarts();
    FState.EditMode = emBrickArray;
    FState.SelX1 = FState.CursorX;
    FState.SelY1 = FState.CursorY;
    FState.SelX2 = FState.SelX1 + FState.FloatBricks.Width() - 1;
    FState.SelY2 = FState.SelY1 + FState.FloatBricks.Height() - 1;
    // The status bar and the block commands show the new mode at once.
    FEditor.RefreshEditorUI();
}

void TClipboard::Copy() {
    if (FState.EditMode == emSelObj && !FState.Selection.empty()) {
        FState.ClipObjects.clear();
        for (const TMapObject* o : FState.Selection) {
            auto copy = std::make_unique<TMapObject>();
            copy->FromRecord(o->ToRecord());
            FState.ClipObjects.push_back(std::move(copy));
        }
        FState.ClipKind = ClipObjectsKind;
    } else if (FState.EditMode == emSelLoc && FState.SelLocation) {
        if (!FState.ClipLocation)
            FState.ClipLocation = std::make_unique<TLocation>();
        FState.ClipLocation->FromRecord(FState.SelLocation->ToRecord());
        FState.ClipKind = ClipLocationKind;
    } else if (FState.EditMode == emBrickArray) {
        FState.ClipBricks.Assign(FState.FloatBricks);
        FState.ClipKind = ClipBricksKind;
    }
    FEditor.UpdateActionStates();
}

void TClipboard::Cut() {
    FEditor.Execute(TCmd::Copy);
    FEditor.Execute(TCmd::Delete);
}

void TClipboard::Paste() {
    switch (FState.ClipKind) {
    case ClipObjectsKind:
        PasteObjects();
        break;
    case ClipLocationKind:
        PasteLocation();
        break;
    case ClipBricksKind:
        // A current block is dropped first; the map is not touched until
        // the pasted one is dropped too.
        FEditor.Execute(TCmd::Pen);
        FState.FloatBricks.Assign(FState.ClipBricks);
        FloatBlockAtCursor();
        break;
    default:
        break;
    }
    FEditor.Changed.Emit(chMapView);
}

void TClipboard::PastePalette() {
    const TBrickPalette* palette = FMap.Palette();
    if (!palette || palette->Columns() < 1 || palette->Rows() < 1)
        return;
    // Drop the current block before the palette takes its place.
    FEditor.Execute(TCmd::Pen);
    FState.FloatBricks.SetSize(palette->Columns(), palette->Rows());
    FState.FloatBricks.FlowFrom(0, FState.PickerCustom);
    FloatBlockAtCursor();
    FEditor.Changed.Emit(chMapView);
}

void TClipboard::FlipX() {
    if (FState.EditMode != emBrickArray)
        return;
    FState.FloatBricks.FlipHorizontal();
    FEditor.Changed.Emit(chMapView);
}

void TClipboard::FlipY() {
    if (FState.EditMode != emBrickArray)
        return;
    FState.FloatBricks.FlipVertical();
    FEditor.Changed.Emit(chMapView);
}

void TClipboard::SetTemplate() {
    if (FState.EditMode != emBrickArray)
        return;
    FState.Template.Assign(FState.FloatBricks);
    // The template repeats over the whole map.
    FState.Template.SetWrap(true);
    FMap.SetUseTemplate(true);
    FEditor.Command(TCmd::UseTemplate).Checked = true;
    FEditor.UpdateActionStates();
}

void TClipboard::UseTemplateSwitched() {
    // The switch has already flipped.
    FMap.SetUseTemplate(FEditor.Command(TCmd::UseTemplate).Checked);
    FState.Template.SetWrap(true);
}

} // namespace kestrel
