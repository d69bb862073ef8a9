// TFindObjectsWindow: the non-modal "Find Objects" window. A kind (or any)
// and, optionally, one property with its value make the query ("every DOOR
// with targetname 3"); the window counts the matching objects as the map
// changes, and "Select" selects them all in object mode.
#pragma once

#include "Editor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kestrel {

class TFindObjectsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TFindObjectsWindow(TEditor& editor, QWidget* parent = nullptr);
    ~TFindObjectsWindow() override;

    void Open();
    TObjectQuery Query() const;

    QComboBox* KindBox() const { return FKind; }
    QComboBox* PropertyBox() const { return FProperty; }
    QSpinBox* ValueEdit() const { return FValue; }
    QLabel* CountLabel() const { return FCount; }
    QPushButton* SelectButton() const { return FSelect; }

private:
    // The properties the kind has (all of them for any kind).
    void FillProperties();
    void PropertyChosen();
    void UpdateCount();
    void SelectMatches();

    TEditor& FEditor;
    TChangeSignal::TSubscription FChanges;
    QComboBox* FKind = nullptr;
    QComboBox* FProperty = nullptr;
    QSpinBox* FValue = nullptr;
    QLabel* FCount = nullptr;
    QPushButton* FSelect = nullptr;
};

} // namespace kestrel
