// TPropertyRows: the rows of the property grid (names and values of the
// selection) and clicks on their values. The grid widget only shows the
// editor's PropNames and PropValues.
#include "PropertyRows.h"

#include "Editor.h"

#include <vector>

namespace kestrel {

namespace {

// The three rows of a selected location.
const char* const LocationRowNames[] = {"pos x", "pos y", "text"};
constexpr int LocationRowCount = 3;

// Switches, orientation, direction and colour step on a click; the other
// properties open the value dialog.
bool IsSteppedProp(int prop) {
    return PropInfo(prop).Editor != TPropEditor::Number;
}

// The value text of a row for the current mode and selection.
QString PropRowValue(const TEditor& e, int row) {
    if (e.State.EditMode == emSelObj) {
        const int v = e.GetSelectionProp(e.PropNames[size_t(row)].Prop);
        return v < 0 ? QString() : QString::number(v);
    }
    if (e.State.EditMode == emSelLoc && e.State.SelLocation) {
        switch (row) {
        case 0:
            return QString::number(e.State.SelLocation->X);
        case 1:
            return QString::number(e.State.SelLocation->Y);
        case 2:
            return e.State.SelLocation->Text();
        default:
            break;
        }
    }
    return {};
}

// The rows the current mode and selection show: in object mode the
// properties all selected objects share, in property-number order; in
// location mode the three location rows; otherwise none.
std::vector<TPropRow> SelectionRows(const TEditor& e) {
    std::vector<TPropRow> rows;
    if (e.State.EditMode == emSelObj && e.State.PrimaryObject) {
        uint32_t common = e.State.PrimaryObject->PropMask();
        for (const TMapObject* o : e.State.Selection)
            common &= o->PropMask();
        for (int prop = 0; prop < PropCount; ++prop)
            if ((common >> prop) & 1u)
                rows.push_back({QString::fromLatin1(PropInfo(prop).Name), prop});
    } else if (e.State.EditMode == emSelLoc && e.State.SelLocation) {
        for (const char* name : LocationRowNames)
            rows.push_back({QString::fromLatin1(name), 0});
    }
    return rows;
}

} // namespace

TPropertyRows::TPropertyRows(TEditor& editor) : FEditor(editor), FState(editor.State) {}

void TPropertyRows::BuildPropList() {
    FEditor.PropNames = SelectionRows(FEditor);
    FillPropValues();
}

void TPropertyRows::FillPropValues() {
    // One value per existing row, so both lists stay parallel.
    FEditor.PropValues.clear();
    for (int row = 0; row < int(FEditor.PropNames.size()); ++row)
        FEditor.PropValues << PropRowValue(FEditor, row);
    FEditor.Changed.Emit(chPropRows);
}

void TPropertyRows::PropertyClick(int row) {
    // A step or a dialog is an edit of its own.
    FEditor.EndGesture();
    FillPropValues();
    if (row >= 0)
        EditPropRow(row);
}

void TPropertyRows::EditPropRow(int row) {
    // A step, or a dialog closed with OK on a new value, is one edit.
    if (row >= 0 && row < int(FEditor.PropNames.size()))
        FEditor.RecordEdit(QStringLiteral("Edit property"), [&] {
            ChangePropRow(row);
            return true;
        });
    FillPropValues();
    FEditor.Changed.Emit(chMapView);
}

void TPropertyRows::ChangePropRow(int row) {
    if (FState.EditMode == emSelObj && FState.PrimaryObject) {
        const int prop = FEditor.PropNames[size_t(row)].Prop;
        if (!IsSteppedProp(prop)) {
            // The dialog writes into the primary object; the others
            // follow it.
            if (FEditor.Host().EditObjectProp(*FState.PrimaryObject, prop))
                SetSelectionProp(prop, FState.PrimaryObject->GetProp(prop));
        } else {
            const QString text =
                row < FEditor.PropValues.size() ? FEditor.PropValues[row] : QString();
            const int highest = PropInfo(prop).Max;
            int next = 0;
            if (!text.isEmpty()) {
                const int c = text.toInt();
                next = c > highest ? 0 : (c + 1) % (highest + 1);
            }
            SetSelectionProp(prop, next);
        }
    } else if (FState.EditMode == emSelLoc && FState.SelLocation && row < LocationRowCount) {
        FEditor.Host().EditLocationProp(*FState.SelLocation, row);
    }
}

int TPropertyRows::GetSelectionProp(int prop) const {
    if (FState.Selection.empty())
        return -1;
    const int value = FState.Selection.front()->GetProp(prop);
    for (const TMapObject* o : FState.Selection)
        if (o->GetProp(prop) != value)
            return -1;
    return value;
}

void TPropertyRows::SetSelectionProp(int prop, int value) {
    for (TMapObject* o : FState.Selection)
        o->SetProp(prop, value);
}

void TPropertyRows::EmptyPropGrid() {
    FEditor.PropNames.clear();
    FEditor.PropValues.clear();
    FEditor.Changed.Emit(chPropRows);
}

// Asks the selection, whose rows PropNames normally holds: after a splitter
// move the grid shows no rows until its next rebuild, and Alt+press, Rotate
// and the double click must keep working meanwhile.
bool TPropertyRows::HasPropRow(const QString& name) const {
    for (const TPropRow& row : SelectionRows(FEditor))
        if (row.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace kestrel
