// OverlayOf: the editor's rules for what the view shows over the map (the
// cursor cell, the tool's rectangle, a floating block, the selection's
// marks, a drag under way), turned into the plain values the renderer draws.
#pragma once

#include "EditorState.h"
#include "ViewOverlay.h"

namespace kestrel {

TViewOverlay OverlayOf(const TEditorState& state);

} // namespace kestrel
