// OverlayOf: the editor's rules for what the view shows over the map (the
// cursor cell, the tool's rectangle, a floating block, the selection's
// marks, a drag under way, the links), turned into the plain values the renderer draws.
#pragma once

#include "EditorState.h"
#include "ViewOverlay.h"

namespace kestrel {

TViewOverlay OverlayOf(const TEditorState& state);
// The links the view draws: every link of the map when `every` (the switch
// "Show Links"); otherwise, in object mode, those of the selection and of
// the object under the mouse, both ways, and that object's destination.
// A finder, when given, keeps the map's links from one call to the next.
void AddLinks(TViewOverlay& overlay, const TMap& map, const TEditorState& state, bool every,
              TLinkFinder* finder = nullptr);

} // namespace kestrel
