// TPropertyValueDialog: the dialog that edits one property value of an object or of a
// location.
#pragma once

#include "Map.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel {

class TPropertyValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPropertyValueDialog(QWidget* parent = nullptr);

    // Object form on property `prop` of `object`; on OK the checked value
    // has been written into the object. The map bounds "pos x" and "pos y".
    // When the selected objects' values differ the edit starts empty, as
    // the grid shows them.
    bool EditObject(TMapObject& object, int prop, int mapWidth, int mapHeight,
                    bool valuesDiffer = false);
    // Location form on row 0 "pos x", 1 "pos y" or 2 "text".
    bool EditLocation(TLocation& location, int row);

    // Result codes of a showing.
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    // Cancel, Escape and the close box all end with ResultCancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class TForm { Object, Location };

    void CreateControls();
    QWidget* CreateTagPanel();
    bool RunModal();
    void FormShow();
    void BitBtn1Click();
    void TagLblClick(int tag);
    bool PropEdKeyPress(const QKeyEvent& event) const;
    bool IsLocationText() const { return FForm == TForm::Location && FRow == 2; }
    bool CheckObjectValue(const QString& text, int& value) const;

    // Inputs of the current showing (not owned).
    TForm FForm = TForm::Object;
    TMapObject* FObject = nullptr;
    int FProp = 0;
    bool FValuesDiffer = false;
    int FMapWidth = 0;
    int FMapHeight = 0;
    TLocation* FLocation = nullptr;
    int FRow = 0;

    QLabel* Label1 = nullptr;
    QLineEdit* PropEd = nullptr;
    QLabel* HelpLbl = nullptr;
    QWidget* TagPnl = nullptr;
    QList<QLabel*> TagLabels;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

} // namespace kestrel
