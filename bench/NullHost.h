// TNullHost: a window for the editing engine that does nothing, for the
// benchmarks that drive the engine alone.
#pragma once

#include "Editor.h"

namespace kestrel {

class TNullHost : public TEditorHost {
public:
    void SetCursorShape(TCursorShape) override {}
    bool EditObjectProp(TMapObject&, int) override { return false; }
    bool EditLocationProp(TLocation&, int) override { return false; }
    void EditTriggerTarget(const std::vector<TMapObject*>&) override {}
    int PickerScrollPosition() const override { return 0; }
    int PickerViewHeight() const override { return 0; }
    void SetPickerScrollPosition(int) override {}
    void PickerHeightChanged(int) override {}
    void ObjectLimitReached() override {}
    void RunWindowCommand(TCmd) override {}
};

} // namespace kestrel
