// TEditorState: the editing state's own helper, whether an object is selected.
#include "EditorState.h"

#include <algorithm>

namespace kestrel {

bool TEditorState::IsSelected(const TMapObject* object) const {
    return std::find(Selection.begin(), Selection.end(), object) != Selection.end();
}

} // namespace kestrel
