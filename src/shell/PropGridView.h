// TPropGridView: the owner-drawn property grid "PropGrid". Column 0 holds
// the property names, column 1 the values: numbers, switch, orientation and
// direction icons, or the button colour's swatch. A click on a value goes
// to the editing engine.
#pragma once

#include "Editor.h"

#include <QRect>
#include <QWidget>

class TPropGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 60;
    static constexpr int DefaultRowHeight = 20;
    static constexpr int LineWidth = 1;
    static constexpr int Border = 2;

    explicit TPropGridView(TEditor& editor, QWidget* parent = nullptr);

    // The name column: 60 pixels, or wider where the font needs more room
    // for the longest property name.
    int NameColWidth() const;

    int ColWidth(int col) const { return col == 0 ? FColWidths[0] : FColWidths[1]; }
    void SetColWidths(int first, int second);
    // Rows drawn: the property rows, or one empty row when there are none.
    int RowCount() const;
    // The rectangle of a cell; right and bottom are the cell's last pixels.
    QRect CellRect(int col, int row) const;
    // The row whose value cell holds the point, bounds included, or -1.
    int ValueRowAt(const QPoint& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void DrawCell(QPainter& painter, int col, int row, const QRect& r) const;
    bool OnColumnEdge(int x) const;

    TEditor& FEditor;
    int FColWidths[2] = {DefaultColWidth, DefaultColWidth};
    bool FResizing = false;
};
