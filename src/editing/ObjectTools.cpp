// TEditor: selecting, moving, resizing, adding, deleting and rotating
// objects and locations.
#include "Editor.h"

uint8_t TEditor::HandleAt(int, int, const TMyObj*) const { return HandleOutside; }
TLocation* TEditor::NearestLocation(int, int) const { return nullptr; }
void TEditor::AddAction(int) {}
void TEditor::NewLocActExecute() {}
void TEditor::DelObjActExecute() {}
void TEditor::RotateActExecute() {}
