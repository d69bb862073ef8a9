// TEditorState: the editing state's own helper, whether an object is selected.
#include "EditorState.h"

#include <algorithm>

bool TEditorState::IsSelected(const TMyObj* object) const {
    return std::find(Selection.begin(), Selection.end(), object) != Selection.end();
}
