// TEditor: the rows of the property grid and which commands are enabled.
#include "Editor.h"

void TEditor::BuildPropList() {}
void TEditor::FillPropValues() {}
void TEditor::PropGridMouseDown(int) {}
void TEditor::EditPropRow(int) {}
int TEditor::GetSelectionProp(int) const { return -1; }
void TEditor::SetSelectionProp(int, int) {}
void TEditor::EmptyPropGrid() {}
void TEditor::UpdateActionStates() {}
