// TGoToCellDialog: "Go to Cell", the column and row to centre the map view
// on, each within the map's bounds.
#pragma once

#include <QDialog>

class QPushButton;

namespace kestrel {

class TSpinEdit;

class TGoToCellDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGoToCellDialog(QWidget* parent = nullptr);

    // Starts at (x, y) on a map of width x height; on OK (true) x and y
    // hold the chosen cell.
    bool Execute(int width, int height, int& x, int& y);

    TSpinEdit* ColumnSpin() const { return XUD; }
    TSpinEdit* RowSpin() const { return YUD; }

private:
    TSpinEdit* XUD = nullptr;
    TSpinEdit* YUD = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

} // namespace kestrel
