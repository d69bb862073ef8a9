// TPropertyGridView: the owner-drawn property grid "PropGrid". Column 0 holds
// the property names, column 1 the values: numbers, switch, orientation and
// direction icons, or the button colour's swatch. A click on a value goes
// to the editing engine; dragging a grid line resizes a column or a row.
#pragma once

#include "Editor.h"

#include <QRect>
#include <QWidget>
#include <vector>

namespace kestrel {

class TPropertyGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 60;
    static constexpr int DefaultRowHeight = 20;
    static constexpr int LineWidth = 1;
    static constexpr int Border = 2;

    explicit TPropertyGridView(TEditor& editor, QWidget* parent = nullptr);

    // The name column: 60 pixels, or wider where the font needs more room
    // for the longest property name.
    int NameColWidth() const;

    // The name column keeps the width the user dragged it to; the value
    // column takes the rest of the grid's width.
    int ColWidth(int col) const;
    void SetNameColWidth(int width);
    // Rows keep the height a drag gave them, like the columns their width.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    // What the rows drawn need beyond the default row height.
    int ExtraRowHeight() const;
    // Rows drawn: the property rows, or one empty row when there are none.
    int RowCount() const;
    // The rectangle of a cell; right and bottom are the cell's last pixels.
    QRect CellRect(int col, int row) const;
    // The row whose value cell holds the point, bounds included, or -1.
    int ValueRowAt(const QPoint& p) const;

signals:
    void RowHeightsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The name column's width as now: NameColWidth until the user drags it.
    int NameColumnWidth() const;
    void DrawCell(QPainter& painter, int col, int row, const QRect& r) const;
    bool OnColumnEdge(int x) const;
    // The property row whose bottom grid line is at y, or -1.
    int RowEdgeAt(int y) const;

    TEditor& FEditor;
    // Not measured yet while negative.
    mutable int FNameColWidth = -1;
    std::vector<int> FRowHeights;
    bool FResizing = false;
    int FResizingRow = -1;
};

} // namespace kestrel
