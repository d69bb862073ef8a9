// TEditor: the rows of the property grid (names and values of the
// selection), clicks on their values, and which editing commands are
// enabled. The grid widget only shows PropNames and PropValues.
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

void TEditor::BuildPropList() {
    PropNames = SelectionRows(*this);
    FillPropValues();
}

void TEditor::FillPropValues() {
    // One value per existing row, so both lists stay parallel.
    PropValues.clear();
    for (int row = 0; row < int(PropNames.size()); ++row)
        PropValues << PropRowValue(*this, row);
    Host().PropGridChanged();
}

void TEditor::PropertyClick(int row) {
    // A step or a dialog is an edit of its own.
    EndGesture();
    FillPropValues();
    if (row >= 0)
        EditPropRow(row);
}

void TEditor::EditPropRow(int row) {
    // A step, or a dialog closed with OK on a new value, is one edit.
    if (row >= 0 && row < int(PropNames.size()))
        RecordEdit(QStringLiteral("Edit property"), [&] {
            ChangePropRow(row);
            return true;
        });
    FillPropValues();
    Host().RedrawMap();
}

void TEditor::ChangePropRow(int row) {
    if (State.EditMode == emSelObj && State.PrimaryObject) {
        const int prop = PropNames[size_t(row)].Prop;
        if (!IsSteppedProp(prop)) {
            // The dialog writes into the primary object; the others
            // follow it.
            if (Host().EditObjectProp(*State.PrimaryObject, prop))
                SetSelectionProp(prop, State.PrimaryObject->GetProp(prop));
        } else {
            const QString text = row < PropValues.size() ? PropValues[row] : QString();
            const int highest = PropInfo(prop).Max;
            int next = 0;
            if (!text.isEmpty()) {
                const int c = text.toInt();
                next = c > highest ? 0 : (c + 1) % (highest + 1);
            }
            SetSelectionProp(prop, next);
        }
    } else if (State.EditMode == emSelLoc && State.SelLocation && row < LocationRowCount) {
        Host().EditLocationProp(*State.SelLocation, row);
    }
}

int TEditor::GetSelectionProp(int prop) const {
    if (State.Selection.empty())
        return -1;
    const int value = State.Selection.front()->GetProp(prop);
    for (const TMapObject* o : State.Selection)
        if (o->GetProp(prop) != value)
            return -1;
    return value;
}

void TEditor::SetSelectionProp(int prop, int value) {
    for (TMapObject* o : State.Selection)
        o->SetProp(prop, value);
}

void TEditor::EmptyPropGrid() {
    PropNames.clear();
    PropValues.clear();
    Host().PropGridChanged();
}

// Asks the selection, whose rows PropNames normally holds: after a splitter
// move the grid shows no rows until its next rebuild, and Alt+press, Rotate
// and the double click must keep working meanwhile.
bool TEditor::HasPropRow(const QString& name) const {
    for (const TPropRow& row : SelectionRows(*this))
        if (row.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TEditor::UpdateActionStates() {
    const TEditMode mode = State.EditMode;
    const bool blockMode = mode == emBrickArray;
    const bool objectSelected = mode == emSelObj && State.PrimaryObject;
    const bool locationSelected = mode == emSelLoc && State.SelLocation;

    const bool canCopy = objectSelected || locationSelected || blockMode;
    Command(TCmd::Copy).Enabled = canCopy;
    Command(TCmd::Delete).Enabled = canCopy;
    Command(TCmd::Rotate).Enabled = objectSelected && (HasPropRow(QStringLiteral("orientation")) ||
                                                       HasPropRow(QStringLiteral("direction")));

    Command(TCmd::FlipX).Enabled = blockMode;
    Command(TCmd::FlipY).Enabled = blockMode;
    Command(TCmd::SetTemplate).Enabled = blockMode;
    Command(TCmd::UseTemplate).Enabled = State.Template.Width() >= 1;

    Command(TCmd::Cut).Enabled = canCopy;
    Command(TCmd::Paste).Enabled = State.ClipKind != ClipEmpty;
    Command(TCmd::PastePalette).Enabled = Map.HasPalette();

    Command(TCmd::Undo).Enabled = History.CurrentIndex() > 0;
    Command(TCmd::Redo).Enabled = History.CurrentIndex() < History.Count() - 1;
    Command(TCmd::ShowDifferences).Enabled = Comparison.Active();

    Host().ActionStatesChanged();
}

} // namespace kestrel
