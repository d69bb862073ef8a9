// TReplaceBricksWindow: the non-modal "Replace" window. "Find" and "Replace
// with" each take a brick value (typed, clicked in the brush picker or
// picked from the map with the eyedropper), the scope is the whole map or
// the rectangle selected in brick-array mode, and "Swap" exchanges the two
// values in one pass. While it is open the map view highlights every cell
// that would change and the window counts them; nothing is written before
// "Replace All", which is one recorded edit.
#pragma once

#include "Editor.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace kestrel {

class TMapRenderer;

class TReplaceBricksWindow : public QDialog {
    Q_OBJECT
public:
    TReplaceBricksWindow(TEditor& editor, const TMapRenderer& renderer, QWidget* parent = nullptr);
    ~TReplaceBricksWindow() override;

    // Shows the window and starts its search: Find is the brick Select Same
    // Brick marks (and Replace with the brush), else the brush; the scope
    // is the selected rectangle when a block floats, else the whole map.
    void Open();
    // A brick clicked in the brush picker goes to the field chosen by the
    // radio buttons ("Find" unless "Replace with" is chosen).
    void BrushPicked(uint8_t value);

    int FindValue() const;
    int ReplaceValue() const;
    void SetFindValue(int value);
    void SetReplaceValue(int value);

    QSpinBox* FindEdit() const { return FFind.Value; }
    QSpinBox* ReplaceEdit() const { return FReplace.Value; }
    QToolButton* FindPickButton() const { return FFind.Pick; }
    QToolButton* ReplacePickButton() const { return FReplace.Pick; }
    QRadioButton* FindTarget() const { return FFind.Target; }
    QRadioButton* ReplaceTarget() const { return FReplace.Target; }
    QCheckBox* SwapBox() const { return FSwap; }
    QRadioButton* WholeMapButton() const { return FWholeMap; }
    QRadioButton* SelectionButton() const { return FSelection; }
    QLabel* CountLabel() const { return FCount; }
    QPushButton* ReplaceAllButton() const { return FReplaceAll; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // One brick field: the radio button that names it, the value, the
    // brick's picture and text, the eyedropper.
    struct TField {
        QRadioButton* Target = nullptr;
        QSpinBox* Value = nullptr;
        QLabel* Picture = nullptr;
        QLabel* Text = nullptr;
        QToolButton* Pick = nullptr;
    };
    TField MakeField(const QString& name, const QString& caption);
    void ShowBrick(const TField& field);
    void PickInto(TField& field);
    // The editor's search follows the fields, the swap and the scope.
    void Search();
    // After any change of the editor: a new selected rectangle, a brick
    // Select Same Brick marks, the count.
    void EditorChanged();
    void UpdateScope();
    void UpdateCount();
    void ReplaceAll();

    TEditor& FEditor;
    const TMapRenderer& FRenderer;
    TChangeSignal::TSubscription FChanges;
    TField FFind, FReplace;
    QCheckBox* FSwap = nullptr;
    QRadioButton* FWholeMap = nullptr;
    QRadioButton* FSelection = nullptr;
    QLabel* FCount = nullptr;
    QPushButton* FReplaceAll = nullptr;
    // The rectangle last selected in brick-array mode: it stays the scope
    // after the block has been dropped there.
    std::optional<TCellRect> FSelectedArea;
    bool FSearching = false;
};

} // namespace kestrel
