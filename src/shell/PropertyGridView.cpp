// The property grid: drawing the cells, clicks on values, column and row
// sizing.
#include "PropertyGridView.h"

#include "ImageStrips.h"
#include "KestrelMessage.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kestrel {

namespace {

// Draws the editor's properties as a two-column grid and turns mouse input into value clicks or
// size changes. Names, values and the row count are read from FEditor at each paint or hit test;
// the grid itself keeps just the name column's width, the row heights and the drag in progress.
// CellRect turns those sizes into pixels for both the painting and the row hit tests, so a change
// there moves them together. A press either starts a drag, which lasts until the release, or goes
// to the editor with the row under it.
enum class TDisplayKind { Number, Switch, Orientation, Direction, Colour };

// DrawCell asks this in emSelObj mode; in other modes it prints the value's text. A property
// without a case here is shown as a number.
TDisplayKind DisplayKindOf(int prop) {
    switch (prop) {
    case 6:
        return TDisplayKind::Orientation;
    case 10:
        return TDisplayKind::Colour;
    case 11:
    case 12:
    case 13:
        return TDisplayKind::Switch;
    case 15:
        return TDisplayKind::Direction;
    default:
        return TDisplayKind::Number;
    }
}

// The swatches of the button colours 0 to 6.
QColor ButtonColour(int value) {
    static const QColor colours[] = {QColor(0x00, 0x80, 0x00), QColor(0xFF, 0x00, 0x00),
                                     QColor(0x00, 0x00, 0xFF), QColor(0x00, 0xFF, 0xFF),
                                     QColor(0x80, 0x00, 0x80), QColor(0xFF, 0xFF, 0x00),
                                     QColor(0xFF, 0xFF, 0xFF)};
    // Out-of-range values take the nearest end, so 9 gives the last swatch and -1 the first, and
    // the index stays inside the array.
    return colours[std::clamp(value, 0, 6)];
}

} // namespace

TPropertyGridView::TPropertyGridView(TEditor& editor, QWidget* parent)
    : QWidget(parent), FEditor(editor) {
    setObjectName(QStringLiteral("PropGrid"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive just while a button is down, and the cursor could not change
    // over a grid line.
    setMouseTracking(true);
    // Qt then leaves the background unerased, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TPropertyGridView::NameColWidth() const {
    int widest = 0;
    for (int prop = 0; prop < PropCount; ++prop)
        widest = std::max(
            widest, fontMetrics().horizontalAdvance(QString::fromLatin1(PropInfo(prop).Name)));
    // The 6 spare pixels cover the 2 pixel text inset and some room on the right: a widest name of
    // 70 gives 76, while one of 50 gives 56 and falls back to 60.
    return std::max(DefaultColWidth, widest + 6);
}

// Measured when first needed, so that making the grid asks nothing of the
// fonts yet.
int TPropertyGridView::NameColumnWidth() const {
    if (FNameColWidth < 0)
        FNameColWidth = NameColWidth();
    return FNameColWidth;
}

int TPropertyGridView::ColWidth(int col) const {
    return col == 0 ? NameColumnWidth() : std::max(1, width() - NameColumnWidth());
}

void TPropertyGridView::SetNameColWidth(int width) {
    // This overwrites the measured width, so the font is not measured again afterwards. The
    // minimum of 1 also keeps the field from going negative, which would mean "not measured".
    FNameColWidth = std::max(1, width);
    update();
}

int TPropertyGridView::RowHeight(int row) const {
    // Heights belong to row positions, not to properties: when the list changes, row 3 keeps its
    // height whatever it now shows. Rows past the end of the vector were not sized yet.
    return row >= 0 && row < int(FRowHeights.size()) ? FRowHeights[size_t(row)] : DefaultRowHeight;
}

void TPropertyGridView::SetRowHeight(int row, int height) {
    if (row < 0)
        return;
    // The vector grows just as far as needed: sizing row 3 first makes four entries, the first
    // three at the default of 20.
    if (row >= int(FRowHeights.size()))
        FRowHeights.resize(size_t(row) + 1, DefaultRowHeight);
    FRowHeights[size_t(row)] = std::max(1, height);
    update();
    emit RowHeightsChanged();
}

int TPropertyGridView::ExtraRowHeight() const {
    int extra = 0;
    // Differences are summed with their sign: a row at 35 adds 15 and one at 12 takes off 8. The
    // empty row drawn for an empty list is not counted.
    for (int row = 0; row < int(FEditor.PropNames.size()); ++row)
        extra += RowHeight(row) - DefaultRowHeight;
    return extra;
}

int TPropertyGridView::RowCount() const {
    return std::max(1, int(FEditor.PropNames.size()));
}

QRect TPropertyGridView::CellRect(int col, int row) const {
    const int left = Border + (col == 0 ? 0 : NameColumnWidth() + LineWidth);
    int top = Border;
    // Each row above takes its height plus one grid line. With default sizes row 2 starts at 2 +
    // 21 + 21 = 44, and the value column at 2 + 60 + 1 = 63.
    for (int above = 0; above < row; ++above)
        top += RowHeight(above) + LineWidth;
    return QRect(left, top, ColWidth(col), RowHeight(row));
}

int TPropertyGridView::ValueRowAt(const QPoint& p) const {
    const int rows = int(FEditor.PropNames.size());
    for (int row = 0; row < rows; ++row) {
        const QRect r = CellRect(1, row);
        // Both edges belong to the cell.
        if (p.x() >= r.left() && p.x() <= r.right() + 1 && p.y() >= r.top() &&
            p.y() <= r.bottom() + 1)
            return row;
    }
    return -1;
}

bool TPropertyGridView::OnColumnEdge(int x) const {
    const int edge = Border + NameColumnWidth();
    // The grid line and the two pixels left of it can be grabbed: with a 60 pixel name column that
    // is x from 60 to 62, at any height in the grid.
    return x >= edge - 2 && x <= edge;
}

int TPropertyGridView::RowEdgeAt(int y) const {
    for (int row = 0; row < int(FEditor.PropNames.size()); ++row) {
        const int line = CellRect(0, row).bottom() + 1;
        if (y >= line - 2 && y <= line)
            return row;
    }
    return -1;
}

void TPropertyGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    // The sunken frame of the grid.
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    // The value column is as wide as the grid less the name column, with border and grid line not
    // taken off, so its cells run past the right edge. The clip keeps them off the frame.
    painter.setClipRect(rect().adjusted(Border, Border, -Border, -Border));
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < 2; ++col) {
            const QRect r = CellRect(col, row);
            // Background and grid lines first, then the cell's content.
            painter.fillRect(r, col == 0 ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
            painter.fillRect(QRect(r.right() + 1, r.top(), LineWidth, r.height() + LineWidth),
                             pal.color(QPalette::Mid));
            painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + LineWidth, LineWidth),
                             pal.color(QPalette::Mid));
            if (!FEditor.PropNames.empty())
                DrawCell(painter, col, row, r);
        }
    }
}

void TPropertyGridView::DrawCell(QPainter& painter, int col, int row, const QRect& r) const {
    const QRect textRect = r.adjusted(2, 2, 0, 0);
    const auto drawText = [&](const QString& text) {
        painter.setPen(Qt::black);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    if (row >= int(FEditor.PropNames.size()))
        return;
    if (col == 0) {
        drawText(FEditor.PropNames[size_t(row)].Name);
        return;
    }
    const QString value = FEditor.PropValues.value(row);
    // Tested before toInt, which would turn the empty text into 0 and show a real-looking icon or
    // colour.
    if (value.isEmpty())
        return; // the selected objects differ
    if (FEditor.State.EditMode != emSelObj) {
        drawText(value);
        return;
    }
    const int v = value.toInt();
    const QList<QImage>& icons = TImageStrips::Instance().Strip(QStringLiteral("PropList1"));
    const auto drawIcon = [&](int index) {
        // The strip holds the icons of several kinds in a row, each kind with its own offset: a
        // direction of 1 draws icon 5. A value beyond the strip draws nothing.
        if (index >= 0 && index < icons.size())
            painter.drawImage(r.left() + 2, r.top() + (r.height() - 16) / 2, icons[index]);
    };
    switch (DisplayKindOf(FEditor.PropNames[size_t(row)].Prop)) {
    case TDisplayKind::Number:
        drawText(value);
        break;
    case TDisplayKind::Switch:
        drawIcon(v);
        break;
    case TDisplayKind::Orientation:
        drawIcon(v + 2);
        break;
    case TDisplayKind::Direction:
        drawIcon(v + 4);
        break;
    case TDisplayKind::Colour:
        painter.fillRect(r, ButtonColour(v));
        if (v == 6)
            drawText(QStringLiteral("invisible"));
        break;
    }
}

void TPropertyGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The column edge is tested before the rows, so where two grid lines cross the drag sizes the
    // column.
    if (event->button() == Qt::LeftButton && OnColumnEdge(p.x())) {
        FResizing = true;
        return;
    }
    if (event->button() == Qt::LeftButton && RowEdgeAt(p.y()) >= 0) {
        FResizingRow = RowEdgeAt(p.y());
        return;
    }
    // Any press that starts no drag ends here, whichever button it was. Outside the value cells
    // the editor receives -1.
    RunGuarded(this, [&] { FEditor.PropertyClick(ValueRowAt(p)); });
}

void TPropertyGridView::mouseMoveEvent(QMouseEvent* event) {
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    if (FResizing) {
        // A drag stops at 8 pixels, although the setter itself accepts 1, so the column stays wide
        // enough to grab again.
        SetNameColWidth(std::max(8, x - Border));
        return;
    }
    if (FResizingRow >= 0) {
        // The height is measured from the row's own top, which the drag does not move: with row 0
        // at 2, a mouse at 37 gives 35.
        SetRowHeight(FResizingRow, std::max(8, y - CellRect(0, FResizingRow).top()));
        return;
    }
    setCursor(OnColumnEdge(x)     ? Qt::SplitHCursor
              : RowEdgeAt(y) >= 0 ? Qt::SplitVCursor
                                  : Qt::ArrowCursor);
}

void TPropertyGridView::mouseReleaseEvent(QMouseEvent*) {
    FResizing = false;
    FResizingRow = -1;
}

// Entering the grid rebuilds its rows, so they are current before a click.
void TPropertyGridView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    RunGuarded(this, [&] { FEditor.BuildPropList(); });
}

} // namespace kestrel
