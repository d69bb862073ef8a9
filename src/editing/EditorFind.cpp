// TEditor: finding objects, the selected area, the eyedropper and Escape.
#include "Editor.h"

namespace kestrel {

std::optional<TCellRect> TEditor::SelectedArea() const {
    // The same four fields also hold the corners of a band or rectangle drag, so in other modes
    // they mark no selected area.
    if (State.EditMode != emBrickArray)
        return std::nullopt;
    return TCellRect{State.SelX1, State.SelY1, State.SelX2, State.SelY2};
}

int TEditor::SelectMatchingObjects(const TObjectQuery& query) {
    if (State.EditMode != emSelObj)
        Execute(TCmd::SelectObjects);
    const std::vector<TMapObject*> found = FindObjects(Map, query);
    ClearSelection();
    State.Selection = found;
    // With no match the old selection is still gone and the primary object is null.
    State.PrimaryObject = found.empty() ? nullptr : found.front();
    RefreshEditorUI();
    UpdateCursorShape();
    Changed.Emit(chMapView);
    return int(found.size());
}

void TEditor::PickCell(std::function<void(uint8_t)> picked) {
    EndGesture();
    // A pick still waiting is replaced, and its callback is never called.
    FCellPick = std::move(picked);
    UpdateCursorShape();
}

void TEditor::CancelCellPick() {
    if (!FCellPick)
        return;
    FCellPick = nullptr;
    UpdateCursorShape();
}

bool TEditor::EscapeKey() {
    // One Escape ends one thing: a waiting pick goes first, and the marks need a second press.
    if (FCellPick) {
        CancelCellPick();
        return true;
    }
    if (FBrickFinder.Owner() == TBrickFinder::TOwner::SameBrick) {
        FBrickFinder.Stop();
        return true;
    }
    return false;
}

} // namespace kestrel
