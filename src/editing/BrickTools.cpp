// TEditor: the brick tools, the floating block and the brush picker.
#include "Editor.h"

void TEditor::LayoutPicker() {}
void TEditor::ScrollBrkResize(int) {}
void TEditor::BrkImageMouseDown(TMouseButton, TShiftState, int, int) {}
void TEditor::RebuildPickerCustom() {}
QString TEditor::BrickLabel() const { return {}; }
