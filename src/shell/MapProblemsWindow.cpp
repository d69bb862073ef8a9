// The "Map Problems" window: the checker's problems as a list of rows.
#include "MapProblemsWindow.h"

#include "ProblemFixes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrel {

namespace {

// Keeps a list widget in step with FProblems, the window's own copy of the problems: row N of the
// list stands for FProblems[N], and the handlers find their problem through that index.
// SetProblems replaces both sides together and then chooses the earlier row again. A change of the
// current row ends in CurrentChanged, which sets the Fix button's state. The button and the row
// menu share FixCurrent, and the window itself changes no map: it only emits signals.
enum TColumn { ColCell, ColMessage };

// A red disc for an error, an amber triangle for a warning, a white mark.
QPixmap DrawSeverity(TProblemSeverity severity, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are given as fractions of the size, so one drawing serves all sizes. At 16 pixels the
    // outline is 1 pixel wide and the disc runs from 0.96 to 15.04, which leaves room for the
    // outline's outer half.
    const qreal s = size;
    p.setPen(QPen(QColor(0x50, 0x20, 0x10), s / 16));
    if (severity == TProblemSeverity::Error) {
        p.setBrush(QColor(0xD0, 0x30, 0x28));
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    } else {
        QPainterPath triangle;
        triangle.moveTo(s * 0.5, s * 0.06);
        triangle.lineTo(s * 0.96, s * 0.92);
        triangle.lineTo(s * 0.04, s * 0.92);
        triangle.closeSubpath();
        p.setBrush(QColor(0xF0, 0xB0, 0x20));
        p.drawPath(triangle);
    }
    const bool error = severity == TProblemSeverity::Error;
    p.setPen(Qt::NoPen);
    // The mark is white on the red disc and dark brown on the amber triangle.
    p.setBrush(error ? Qt::white : QColor(0x30, 0x20, 0x00));
    // The bar starts lower in the triangle, which is narrow at the top, but ends at 0.60 in both
    // shapes. At size 32 it runs from 7.04 to 19.2 for an error and from 10.88 to 19.2 for a
    // warning.
    const qreal top = error ? 0.22 : 0.34;
    p.drawRoundedRect(QRectF(s * 0.43, s * top, s * 0.14, s * (0.60 - top)), s * 0.05, s * 0.05);
    p.drawEllipse(QRectF(s * 0.42, s * 0.66, s * 0.16, s * 0.16));
    return pixmap;
}

} // namespace

TMapProblemsWindow::TMapProblemsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MapProblemsForm"));
    setWindowTitle(QStringLiteral("Map Problems"));
    setModal(false);
    resize(620, 300);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("ProblemList"));
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setAllColumnsShowFocus(true);
    FList->setHeaderLabels({QStringLiteral("Cell"), QStringLiteral("Problem")});
    FList->header()->setStretchLastSection(true);
    FList->setColumnWidth(ColCell, 100);
    connect(FList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { RowActivated(item); });
    // Follows the current row however it moves: by mouse, by keyboard or through setCurrentItem.
    connect(FList, &QTreeWidget::currentItemChanged, this, [this] { CurrentChanged(); });
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = RowMenu(at))
            menu->popup(FList->viewport()->mapToGlobal(at));
    });

    FSummary = new QLabel(this);
    FSummary->setObjectName(QStringLiteral("ProblemSummary"));
    FFix = new QPushButton(QStringLiteral("Fix"), this);
    FFix->setObjectName(QStringLiteral("FixButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // Fix as well as activate the row.
    FFix->setAutoDefault(false);
    connect(FFix, &QPushButton::clicked, this, [this] { FixCurrent(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FList);
    auto* below = new QHBoxLayout;
    below->addWidget(FSummary, 1);
    below->addWidget(FFix);
    layout->addLayout(below);
    // SetProblems returns early for an empty list on a new window, so the summary and the disabled
    // Fix button have to be set here.
    FSummary->setText(ProblemSummary(FProblems));
    CurrentChanged();
}

QIcon TMapProblemsWindow::SeverityIcon(TProblemSeverity severity) {
    QIcon icon;
    for (const int size : {16, 24, 32})
        icon.addPixmap(DrawSeverity(severity, size));
    return icon;
}

void TMapProblemsWindow::SetProblems(const std::vector<TMapProblem>& problems) {
    // Returning early leaves the rows, the current row and the scroll position untouched. The row
    // count is compared too, because the indexes are only usable while rows and problems match.
    if (problems == FProblems && FList->topLevelItemCount() == int(problems.size()))
        return;
    const int current =
        FList->currentItem() ? FList->indexOfTopLevelItem(FList->currentItem()) : -1;
    // A copy, taken while the old rows and the old FProblems still match; the assignment below
    // overwrites the element it came from.
    const TMapProblem chosen = current >= 0 ? FProblems[size_t(current)] : TMapProblem();
    FProblems = problems;
    FList->clear();
    const QIcon icons[] = {SeverityIcon(TProblemSeverity::Error),
                           SeverityIcon(TProblemSeverity::Warning)};
    QList<QTreeWidgetItem*> items;
    for (const TMapProblem& p : FProblems) {
        auto* item = new QTreeWidgetItem;
        item->setIcon(ColCell, icons[p.Severity == TProblemSeverity::Error ? 0 : 1]);
        item->setText(ColCell, QStringLiteral("%1, %2").arg(p.X).arg(p.Y));
        item->setText(ColMessage, p.Message);
        item->setToolTip(ColMessage, SeverityName(p.Severity) + QStringLiteral(" [") +
                                         QLatin1String(p.Code) + QLatin1Char(']'));
        items << item;
    }
    // Added in the order of FProblems, which is what makes a row's index a problem's index. The
    // list owns the items from here on.
    FList->addTopLevelItems(items);
    if (current >= 0) {
        // Looks the problem up by value, since its row may have moved: if row 4 was chosen and the
        // problem in row 1 is gone, it is found at 3. Among equal problems the first is taken.
        const auto same = std::find(FProblems.begin(), FProblems.end(), chosen);
        if (same != FProblems.end())
            FList->setCurrentItem(FList->topLevelItem(int(same - FProblems.begin())));
    }
    FSummary->setText(ProblemSummary(FProblems));
    // Called directly as well, so that the Fix button is right even when no row was chosen again.
    CurrentChanged();
}

// The pointer leads into FProblems and is valid only until SetProblems next replaces the contents.
// Null means no current row, or a problem without a fix.
const TMapProblem* TMapProblemsWindow::FixableCurrent() const {
    const int row = FList->currentItem() ? FList->indexOfTopLevelItem(FList->currentItem()) : -1;
    if (row < 0 || row >= int(FProblems.size()) || !HasFix(FProblems[size_t(row)]))
        return nullptr;
    return &FProblems[size_t(row)];
}

void TMapProblemsWindow::CurrentChanged() {
    FFix->setEnabled(FixableCurrent() != nullptr);
}

void TMapProblemsWindow::FixCurrent() {
    if (const TMapProblem* problem = FixableCurrent()) {
        // The fix refills the rows: the signal carries a copy.
        const TMapProblem p = *problem;
        emit FixRequested(p);
    }
}

QMenu* TMapProblemsWindow::RowMenu(const QPoint& at) {
    QTreeWidgetItem* item = FList->itemAt(at);
    if (!item)
        return nullptr;
    // Made current before anything else, because both the enabled state below and FixCurrent work
    // on the current row, not on the point clicked.
    FList->setCurrentItem(item);
    if (!FRowMenu) {
        FRowMenu = new QMenu(this);
        FRowMenu->setObjectName(QStringLiteral("ProblemMenu"));
        QAction* fix = FRowMenu->addAction(QStringLiteral("Fix"));
        fix->setObjectName(QStringLiteral("FixAct"));
        connect(fix, &QAction::triggered, this, [this] { FixCurrent(); });
    }
    // The menu is built once and reused, so its action still has the state of the row it was last
    // opened for.
    FRowMenu->actions().first()->setEnabled(FixableCurrent() != nullptr);
    return FRowMenu;
}

void TMapProblemsWindow::RowActivated(QTreeWidgetItem* item) {
    // The signal passes a reference into FProblems. A receiver that causes a refill must copy the
    // problem first, as TMainWindow::ShowProblem does.
    const int row = FList->indexOfTopLevelItem(item);
    if (row >= 0 && row < int(FProblems.size()))
        emit ProblemActivated(FProblems[size_t(row)]);
}

} // namespace kestrel
