// TEditor: the editor's own clipboard, block flips, templates, FillBorder.
#include "Editor.h"

void TEditor::EditCopy1Execute() {}
void TEditor::EditCut1Execute() {}
void TEditor::EditPaste1Execute() {}
void TEditor::PastePalExecute() {}
void TEditor::FlipXActExecute() {}
void TEditor::FlipYActExecute() {}
void TEditor::SetTempExecute() {}
void TEditor::UseTempExecute() {}
void TEditor::Action1Execute() {}
