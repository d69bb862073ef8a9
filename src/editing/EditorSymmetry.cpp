// TEditor: symmetry mode and Mirror Map, the whole-map edit of team maps.
#include "Editor.h"

namespace kestrel {

void TEditor::SetSymmetry(TMirror mirror) {
    Settings.Symmetry = mirror;
    for (TMirror m : {TMirror::Off, TMirror::LeftRight, TMirror::TopBottom, TMirror::HalfTurn})
        Command(CommandOfMirror(m)).Checked = m == mirror;
    Changed.Emit(TChanges(chMapView | chCommands));
}

void TEditor::MirrorWholeMap(TMirror mirror, TMirrorSource source) {
    EndGesture();
    // The block is part of the map once it is down, and mirrored with it.
    if (State.EditMode == emBrickArray)
        ChangeEditMode(TCmd::Pen);
    // Objects of the target half go: nothing may point at them.
    ClearSelection();
    RecordEdit(QStringLiteral("Mirror map"), [&] {
        MirrorMap(Map, mirror, source);
        return true;
    });
    RefreshEditorUI();
    Changed.Emit(chMapView);
}

} // namespace kestrel
