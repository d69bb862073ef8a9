// TEditor: commands, modes, reset, status bar, cursor shape and viewport.
#include "Editor.h"

TEditor::TEditor(TEditorHost& host) : FHost(host) {}

bool TEditor::Execute(TCmd) { return false; }
TShowSwitches TEditor::Show() const { return {}; }
void TEditor::SetShow(const TShowSwitches&) {}
void TEditor::ChangeEditMode(TCmd) {}
void TEditor::AutoScrollStep() {}
void TEditor::ResetEditorState() {}
void TEditor::ResetHistory() {}
void TEditor::RefreshEditorUI() {}
void TEditor::UpdateStatusBar() {}
void TEditor::UpdateCursorShape() {}
void TEditor::UpdateViewport(int, int) {}
void TEditor::EditUndo1Execute() {}
void TEditor::EditRedo1Execute() {}
void TEditor::ShowExecute(TCmd) {}
void TEditor::ClearSelection() {}
void TEditor::Snapshot(const QString&) {}
