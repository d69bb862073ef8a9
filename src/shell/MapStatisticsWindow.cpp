// The "Statistics" window: the asymmetry figures as buttons, and a tab each
// for the items by half, the bricks and the objects.
#include "MapStatisticsWindow.h"

#include "BrushText.h"
#include "MapObject.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrel {

namespace {

// Shows one set of map statistics, which SetStatistics copies to FStats before it rewrites the
// button texts, the three lists and the summary. The Figures table and the FFigures buttons run in
// parallel, so an index means the same mirror in both. FMarked holds the marked figure and the
// buttons' checked states follow it. FigureClicked is where it changes and where MarkRequested is
// sent, and hiding the window takes the same path to clear the mark.
struct TFigure {
    TMirror Mirror;
    const char* Name;
    const char* Caption;
};

// The loops run to FFigures.size(), which is 3, and index this table with it, so the two lengths
// must stay equal. Captions hold a non-ASCII dash and are read as UTF-8, while the object names
// are plain Latin-1.
const TFigure Figures[] = {{TMirror::LeftRight, "AsymmetryLeftRight", "Left–Right"},
                           {TMirror::TopBottom, "AsymmetryTopBottom", "Top–Bottom"},
                           {TMirror::HalfTurn, "AsymmetryHalfTurn", "Half-Turn"}};

// The brick's text without the picker label's "Brush: ".
QString BrickName(int value) {
    QString text = BrushDescription(value);
    text.remove(QStringLiteral("Brush: "));
    return text;
}

QTreeWidget* MakeList(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise set this one back. It also needs
    // the header labels in place, since they create the sections. Column 1 holds the name and
    // takes the spare width.
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    return list;
}

// Counts line up on the right.
QTreeWidgetItem* Row(const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    // Column 1 is the name and keeps its default alignment on the left.
    for (int column = 0; column < texts.size(); ++column)
        if (column != 1)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TMapStatisticsWindow::TMapStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MapStatisticsForm"));
    setWindowTitle(QStringLiteral("Statistics"));
    setModal(false);
    resize(460, 440);

    auto* caption = new QLabel(QStringLiteral("Cells that differ from their mirror image "
                                              "(click a figure to mark them):"),
                               this);
    caption->setObjectName(QStringLiteral("AsymmetryCaption"));
    caption->setWordWrap(true);
    auto* figures = new QHBoxLayout;
    for (size_t i = 0; i < FFigures.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(Figures[i].Name));
        // Qt flips a checkable button by itself before it sends clicked; FigureClicked then sets
        // the state of all the buttons from FMarked.
        button->setCheckable(true);
        // A copy for each button, so the lambda does not depend on the loop variable.
        const TMirror mirror = Figures[i].Mirror;
        connect(button, &QPushButton::clicked, this, [this, mirror] { FigureClicked(mirror); });
        figures->addWidget(button);
        FFigures[i] = button;
    }

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("StatisticsTabs"));
    FHalves = MakeList(QStringLiteral("HalvesList"),
                       {QStringLiteral("Value"), QStringLiteral("Item"), QStringLiteral("Left"),
                        QStringLiteral("Right")},
                       FTabs);
    FBricks = MakeList(QStringLiteral("BricksList"),
                       {QStringLiteral("Value"), QStringLiteral("Brick"), QStringLiteral("Cells")},
                       FTabs);
    FObjects = MakeList(QStringLiteral("ObjectsList"),
                        {QStringLiteral("Kind"), QStringLiteral("Object"), QStringLiteral("Count")},
                        FTabs);
    FTabs->addTab(FHalves, QStringLiteral("Items by half"));
    FTabs->addTab(FBricks, QStringLiteral("Bricks"));
    FTabs->addTab(FObjects, QStringLiteral("Objects"));

    FSummary = new QLabel(this);
    FSummary->setObjectName(QStringLiteral("StatisticsSummary"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(caption);
    layout->addLayout(figures);
    layout->addWidget(FTabs, 1);
    layout->addWidget(FSummary);
    // Comes last because it writes to the buttons, lists and summary made above. It gives the
    // figure buttons their first text, from the default statistics.
    SetStatistics(FStats);
}

QPushButton* TMapStatisticsWindow::AsymmetryButton(TMirror mirror) const {
    // TMirror::Off has no entry in the table, so asking for it gives null.
    for (size_t i = 0; i < FFigures.size(); ++i)
        if (Figures[i].Mirror == mirror)
            return FFigures[i];
    return nullptr;
}

void TMapStatisticsWindow::SetStatistics(const TMapStatistics& stats) {
    // Stored first, because the Fill methods read FStats and not the parameter. The constructor
    // passes FStats itself, which makes this a harmless self-assignment.
    FStats = stats;
    for (size_t i = 0; i < FFigures.size(); ++i)
        FFigures[i]->setText(QStringLiteral("%1: %2")
                                 .arg(QString::fromUtf8(Figures[i].Caption))
                                 .arg(stats.AsymmetryOf(Figures[i].Mirror)));
    FillHalves();
    FillBricks();
    FillObjects();
    // Adds up the counts of all kinds: two kinds with 3 and 5 objects show as "8 objects".
    int objects = 0;
    for (const auto& [kind, count] : stats.Objects)
        objects += count;
    FSummary->setText(QStringLiteral("%1 objects, %2 locations").arg(objects).arg(stats.Locations));
}

// A row where the halves differ stands out: that is what a designer looks for.
void TMapStatisticsWindow::FillHalves() {
    FHalves->clear();
    QList<QTreeWidgetItem*> rows;
    // The value is the index into both arrays; slot 0 is not listed. Values found in neither half
    // get no row.
    for (int value = 1; value <= 42; ++value) {
        const int left = FStats.LeftItems[size_t(value)];
        const int right = FStats.RightItems[size_t(value)];
        if (left == 0 && right == 0)
            continue;
        QTreeWidgetItem* row = Row({QString::number(value), BrickName(value), QString::number(left),
                                    QString::number(right)});
        // With 3 on the left and 0 on the right the row is listed and coloured; with 3 and 3 it
        // stays plain. The colour is set per column, hence the loop over all four.
        if (left != right)
            for (int column = 0; column < 4; ++column)
                row->setForeground(column, QBrush(QColor(0xB0, 0x10, 0x10)));
        rows << row;
    }
    FHalves->addTopLevelItems(rows);
}

void TMapStatisticsWindow::FillBricks() {
    FBricks->clear();
    QList<QTreeWidgetItem*> rows;
    // Slot 0 is skipped here too, so the listed cells need not add up to the size of the map.
    for (int value = 1; value <= 255; ++value)
        if (const int cells = FStats.Bricks[size_t(value)]; cells != 0)
            rows << Row({QString::number(value), BrickName(value), QString::number(cells)});
    FBricks->addTopLevelItems(rows);
}

void TMapStatisticsWindow::FillObjects() {
    FObjects->clear();
    QList<QTreeWidgetItem*> rows;
    for (const auto& [kind, count] : FStats.Objects) {
        // A kind without a name still gets its row, and its number in the first column tells it
        // from other unknown ones.
        const QString name = KindNameOf(kind);
        rows << Row({QString::number(kind), name.isEmpty() ? QStringLiteral("unknown") : name,
                     QString::number(count)});
    }
    FObjects->addTopLevelItems(rows);
}

// One figure at most is marked; a click on the marked one takes it back.
void TMapStatisticsWindow::FigureClicked(TMirror mirror) {
    // With LeftRight marked, a click on HalfTurn moves the mark there, and a second click on
    // HalfTurn gives Off. Off matches no table entry, so the loop then unchecks every button.
    // setChecked does not send clicked, so this method is not entered again.
    FMarked = FMarked == mirror ? TMirror::Off : mirror;
    for (size_t i = 0; i < FFigures.size(); ++i)
        FFigures[i]->setChecked(Figures[i].Mirror == FMarked);
    // Sent after the state is settled, so a receiver that asks Marked() gets the new value.
    emit MarkRequested(FMarked);
}

// Passing the marked mirror back to FigureClicked acts as a second click on it: FMarked becomes
// Off, the buttons are unchecked and MarkRequested goes out. The test for Off avoids a signal when
// nothing was marked. Qt also sends hide events when the window system hides the window, such as
// on minimizing, and the mark is dropped then too.
void TMapStatisticsWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (FMarked != TMirror::Off)
        FigureClicked(FMarked);
}

} // namespace kestrel
