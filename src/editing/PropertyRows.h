// TPropertyRows: the rows of the property grid, the names and values of
// what is selected, and what a click on a value does: a step, or a dialog
// through the window. A part of TEditor: it fills the editor's PropNames
// and PropValues, which the grid widget shows.
#pragma once

#include "EditorState.h"

#include <QString>

namespace kestrel {

class TEditor;

// One row of the property grid: the name shown and, in object mode, the
// property number (0 for the location rows).
struct TPropRow {
    QString Name;
    int Prop = 0;
};

class TPropertyRows {
public:
    explicit TPropertyRows(TEditor& editor);
    TPropertyRows(const TPropertyRows&) = delete;
    TPropertyRows& operator=(const TPropertyRows&) = delete;

    void BuildPropList();
    void FillPropValues();
    // A click on the value cell of a row (-1: no row was hit).
    void PropertyClick(int row);
    void EditPropRow(int row);
    // A property's value shared by every selected object; -1 when they
    // differ or nothing is selected.
    int GetSelectionProp(int prop) const;
    void SetSelectionProp(int prop, int value);
    // After the splitter moved: the grid shows no rows until its next rebuild.
    void EmptyPropGrid();
    // Whether the selection has a row of this name, shown or not.
    bool HasPropRow(const QString& name) const;

private:
    // The step or dialog of EditPropRow on a valid row.
    void ChangePropRow(int row);

    TEditor& FEditor;
    TEditorState& FState;
};

} // namespace kestrel
