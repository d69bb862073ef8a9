// What the editing engine needs from the window around it: dialogs, the
// cursor shape, the picker's scroll box, messages and the window's own
// commands. What changed is told through TEditor::Changed instead. The main
// window implements it; the tests implement it with a recorder.
#pragma once

#include "Commands.h"
#include "EditorState.h"

#include <vector>

namespace kestrel {

class TEditorHost {
public:
    virtual ~TEditorHost() = default;

    virtual void SetCursorShape(TCursorShape shape) = 0;

    // The value dialog on one object property; true when closed with OK
    // (the dialog has then written the value into the object).
    virtual bool EditObjectProp(TMapObject& object, int prop) = 0;
    // The value dialog on a location row (0 pos x, 1 pos y, 2 text).
    virtual bool EditLocationProp(TLocation& location, int row) = 0;
    // The trigger target dialog on the selected objects.
    virtual void EditTriggerTarget(const std::vector<TMapObject*>& selection) = 0;

    // The brush picker's scroll box: its vertical position and height.
    virtual int PickerScrollPosition() const = 0;
    virtual int PickerViewHeight() const = 0;
    virtual void SetPickerScrollPosition(int position) = 0;
    // LayoutPicker gave the picker a new height in pixels.
    virtual void PickerHeightChanged(int height) = 0;

    // An object could not be added: the map holds the most the file stores.
    virtual void ObjectLimitReached() = 0;
    // A command the window carries out itself (IsWindowCommand).
    virtual void RunWindowCommand(TCmd cmd) = 0;
};

} // namespace kestrel
