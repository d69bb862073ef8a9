// TClipboard: the editor's own clipboard (objects, a location or a block
// of bricks) with copy, cut, paste and the palette paste, the flips of the
// floating block and the fill template. A part of TEditor: the clipboard's
// content lives in the editor's state, so it outlives New and Open.
#pragma once

#include "EditorState.h"

namespace kestrel {

class TBrushTools;
class TEditor;

class TClipboard {
public:
    TClipboard(TEditor& editor, TBrushTools& brushes);
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    void Copy();
    void Cut();
    void Paste();
    // The map's palette as a floating block at the cursor.
    void PastePalette();
    void FlipX();
    void FlipY();
    // The floating block becomes the template, and the template is used.
    void SetTemplate();
    void UseTemplateSwitched();

private:
    void PasteObjects();
    void PasteLocation();
    void FloatBlockAtCursor();

    TEditor& FEditor;
    TMap& FMap;
    TEditorState& FState;
    TBrushTools& FBrushes;
};

} // namespace kestrel
