// TEditor: the dispatch of mouse and key events to the tools.
#include "Editor.h"

void TEditor::ImageMouseDown(TMouseButton, TShiftState, int, int) {}
void TEditor::ImageMouseMove(TShiftState, int, int) {}
void TEditor::ImageMouseUp(TMouseButton, TShiftState, int, int) {}
void TEditor::FormKeyDown(int, TShiftState) {}
void TEditor::FormKeyUp(int, TShiftState) {}
void TEditor::FormKeyPress(QChar) {}
