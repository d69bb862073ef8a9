// The "Objects" window: its rows, sorting, filter and the selection both ways.
#include "ObjectListWindow.h"

#include "ImageStrips.h"
#include "KestrelMessage.h"
#include "MapChecker.h"
#include "MapLinks.h"
#include "MapProblemsWindow.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel {

namespace {

// What a row stands for, kept in its first column.
constexpr int RowKindRole = Qt::UserRole + 1;  // the object's kind, 0 for a location
// The index is the one the last Rebuild saw, so code that reads it back compares it with the map's
// current count first.
constexpr int RowIndexRole = Qt::UserRole + 2; // its index in the map's list
// The number a column sorts and filters by.
constexpr int NumberRole = Qt::UserRole;

// Rows sort by a column's number where it has one, by its text otherwise.
class TObjectRow : public QTreeWidgetItem {
public:
    // A missing number counts as -1, so in ascending order a row with no target comes before one
    // with target 0. Text decides only when neither row has a number. A row outside a tree has no
    // sort column and compares by the first one.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, NumberRole), b = other.data(column, NumberRole);
        if (a.isValid() || b.isValid())
            return (a.isValid() ? a.toLongLong() : -1) < (b.isValid() ? b.toLongLong() : -1);
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The sort key is stored apart from the shown text, so that 10 sorts after 9; as text, "10" would
// come first.
void SetNumber(QTreeWidgetItem& row, int column, qlonglong sortBy, const QString& text) {
    row.setText(column, text);
    row.setData(column, NumberRole, sortBy);
}

// Cells sort row by row: cell 3, 2 gets 131075 and comes before cell 0, 3 with 196608. This holds
// while x stays within 0 to 65535. Sizes sort by area, so 2x3 and 3x2 tie. HasNumber splits both
// texts at ", " and "x", so the formats here and there must change together.
void SetCell(QTreeWidgetItem& row, int x, int y, int w, int h) {
    SetNumber(row, TObjectListWindow::ColCell, qlonglong(y) * 65536 + x,
              QStringLiteral("%1, %2").arg(x).arg(y));
    SetNumber(row, TObjectListWindow::ColSize, qlonglong(w) * h,
              QStringLiteral("%1x%2").arg(w).arg(h));
}

// The worst problem of each object and location, with the messages.
struct TRowProblems {
    // Each table maps an index in the map's list to a level, 1 for a warning and 2 for an error,
    // and the messages.
    QHash<int, std::pair<int, QStringList>> Objects, Locations;
};

// Checks the whole map once and groups the results by index, so that Rebuild can look up each row
// without running the checker again.
TRowProblems ProblemsOf(const TMap& map) {
    TRowProblems found;
    for (const TMapProblem& p : CheckMap(map)) {
        // A problem that names an object is filed under it even if it names a location too. One
        // that names neither has no row to mark and is passed over.
        auto* table = p.Object >= 0 ? &found.Objects : p.Location >= 0 ? &found.Locations : nullptr;
        if (!table)
            continue;
        // The first problem of an index creates its entry with level 0, which the next line
        // raises. A warning followed by an error ends at 2, and a later warning leaves it there.
        auto& entry = (*table)[p.Object >= 0 ? p.Object : p.Location];
        entry.first = std::max(entry.first, p.Severity == TProblemSeverity::Error ? 2 : 1);
        entry.second << p.Message;
    }
    return found;
}

void SetProblem(QTreeWidgetItem& row, const std::pair<int, QStringList>* problem) {
    const int level = problem ? problem->first : 0;
    // Rows without a problem get the number 0 as well, so sorting by this column orders them 0,
    // then warnings 1, then errors 2.
    row.setData(TObjectListWindow::ColProblem, NumberRole, level);
    if (level == 0)
        return;
    const TProblemSeverity severity =
        level == 2 ? TProblemSeverity::Error : TProblemSeverity::Warning;
    row.setIcon(TObjectListWindow::ColProblem, TMapProblemsWindow::SeverityIcon(severity));
    row.setText(TObjectListWindow::ColProblem, SeverityName(severity));
    row.setToolTip(TObjectListWindow::ColProblem, problem->second.join(QLatin1Char('\n')));
}

// A number typed in the filter: an exact match of one of the row's numbers.
bool HasNumber(const QTreeWidgetItem& row, const QString& word) {
    bool ok = false;
    const int n = word.toInt(&ok);
    if (!ok)
        return false;
    // An empty cell must be passed over, because converting empty text gives 0 and the word 0
    // would then match rows that have no target.
    for (const int column : {TObjectListWindow::ColTarget, TObjectListWindow::ColTargetName})
        if (!row.text(column).isEmpty() && row.text(column).toInt() == n)
            return true;
    // This undoes the texts made by SetCell: "12, 7" and "2x3" give the parts 12, 7, 2 and 3. The
    // word 12 matches here, but 1 does not.
    const QStringList cell = row.text(TObjectListWindow::ColCell).split(QStringLiteral(", "));
    const QStringList size = row.text(TObjectListWindow::ColSize).split(QLatin1Char('x'));
    for (const QString& part : cell + size)
        if (part.toInt(&ok) == n && ok)
            return true;
    return false;
}

} // namespace

// Builds the widgets and connects the signals but fills in no rows. FStale starts out true, so the
// rows are built when the window is first shown, or at a recorded edit while it is visible.
TObjectListWindow::TObjectListWindow(TEditor& editor, std::function<void(TCmd)> runCommand,
                                     QWidget* parent)
    : QDockWidget(QStringLiteral("Objects"), parent), FEditor(editor),
      FRunCommand(std::move(runCommand)) {
    setObjectName(QStringLiteral("ObjectListWindow"));
    auto* body = new QWidget(this);
    FFilter = new QLineEdit(body);
    FFilter->setObjectName(QStringLiteral("ObjectFilter"));
    FFilter->setPlaceholderText(QStringLiteral("Filter: kind names, numbers"));
    FFilter->setClearButtonEnabled(true);
    connect(FFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });

    FList = new QTreeWidget(body);
    FList->setObjectName(QStringLiteral("ObjectList"));
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setAllColumnsShowFocus(true);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Cell"), QStringLiteral("Size"),
                            QStringLiteral("Target"), QStringLiteral("Targetname"),
                            QStringLiteral("Links out"), QStringLiteral("Links in"),
                            QStringLiteral("Problem"), QStringLiteral("Text")});
    FList->header()->setStretchLastSection(true);
    FList->setColumnWidth(ColKind, 170);
    for (int column = ColCell; column < ColText; ++column)
        FList->setColumnWidth(column, column == ColProblem ? 80 : 70);
    FList->setSortingEnabled(true);
    FList->sortByColumn(ColCell, Qt::AscendingOrder);
    // The window sees the list's key presses before the list does, which is how eventFilter
    // catches Delete. The filter box is not watched, so Delete still edits its text.
    FList->installEventFilter(this);
    // The signal also comes when code changes the selection. FSyncing is set during such changes,
    // so that a selection copied from the map is not sent back to it.
    connect(FList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!FSyncing)
            RunGuarded(this, [this] { RowsSelected(); });
    });

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FFilter);
    layout->addWidget(FList);
    setWidget(body);
    resize(760, 260);

    // The subscription is held in the last member of the class, which is destroyed before the row
    // lists that the handler uses.
    FChanges = editor.Changed.Subscribe([this](TChanges what) { EditorChanged(what); });
    // Edits made while the window was hidden only set FStale; they are caught up here with one
    // rebuild, however many there were.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && FStale)
            Rebuild();
    });
}

// Goes by the map's index and not by the position in the list, which changes with sorting. An
// object outside the map's list, or beyond the rows built so far, gives null.
QTreeWidgetItem* TObjectListWindow::RowOf(const TMapObject* object) const {
    const int i = FEditor.Map.IndexOfObject(object);
    return i >= 0 && size_t(i) < FObjectRows.size() ? FObjectRows[size_t(i)] : nullptr;
}

QTreeWidgetItem* TObjectListWindow::RowOf(const TLocation* location) const {
    const int i = FEditor.Map.IndexOfLocation(location);
    return i >= 0 && size_t(i) < FLocationRows.size() ? FLocationRows[size_t(i)] : nullptr;
}

// A recorded edit can add, remove or renumber objects, so the rows are built anew; Rebuild also
// follows the selection, hence the early return. A change of the property rows alone only needs
// the selection, and is ignored while this window is itself changing it.
void TObjectListWindow::EditorChanged(TChanges what) {
    if (what & chHistory) {
        if (isVisible())
            Rebuild();
        else
            FStale = true;
        return;
    }
    if ((what & chPropRows) && isVisible() && !FSyncing)
        FollowSelection();
}

// Replaces all the rows instead of patching them, since indexes, link counts and problems can
// change together. FSyncing covers the time when the old rows go, because clearing the list may
// report a changed selection.
void TObjectListWindow::Rebuild() {
    const TMap& map = FEditor.Map;
    FStale = false;
    FSyncing = true;
    // How many doors each source opens and how many sources open each door.
    QHash<const TMapObject*, int> out, in;
    // A link with no target object counts on neither side. A source linked to two objects gets 2
    // out, and each of those objects gets 1 in from it.
    for (const TMapLink& link : FindLinks(map)) {
        if (!link.To)
            continue;
        ++out[link.From];
        ++in[link.To];
    }
    const TRowProblems problems = ProblemsOf(map);
    const TImageStrips& strips = TImageStrips::Instance();
    // With sorting on, the tree could reorder itself as rows arrive. It is switched back on once
    // they are all in, which sorts them by the column the user last chose.
    FList->setSortingEnabled(false);
    // Clearing deletes the row items, so the pointers to them in both vectors must be dropped as
    // well.
    FList->clear();
    FObjectRows.clear();
    FLocationRows.clear();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TMapObject& o = *map.GetObject(i);
        auto* row = new TObjectRow;
        row->setText(ColKind, o.KindName());
        // Kinds 1 to 10 use the icons 12 to 21, so kind 3 gets 14. The clamp keeps a kind outside
        // that range on one of these icons.
        row->setIcon(ColKind, strips.CommandIcon(12 + std::clamp(int(o.Kind), 1, 10) - 1));
        row->setData(ColKind, RowKindRole, int(o.Kind));
        row->setData(ColKind, RowIndexRole, i);
        const TCellRect r = o.GetRect();
        // The rectangle's right and bottom are its last cells, hence the + 1: from 4 to 5 is a
        // width of 2.
        SetCell(*row, o.X, o.Y, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
        // Other objects keep an empty cell, which sorts before every target of 0 or more and which
        // the number filter skips.
        if (IsLinkSource(o) || o.HasProp(propTarget))
            SetNumber(*row, ColTarget, o.GetProp(propTarget),
                      QString::number(o.GetProp(propTarget)));
        if (IsLinkTarget(o))
            SetNumber(*row, ColTargetName, o.GetProp(propTargetName),
                      QString::number(o.GetProp(propTargetName)));
        // A source that opens nothing shows 0, while an object that is no source stays blank, so
        // the two can be told apart.
        if (IsLinkSource(o))
            SetNumber(*row, ColLinksOut, out.value(&o), QString::number(out.value(&o)));
        if (IsLinkTarget(o))
            SetNumber(*row, ColLinksIn, in.value(&o), QString::number(in.value(&o)));
        const auto found = problems.Objects.constFind(i);
        SetProblem(*row, found == problems.Objects.cend() ? nullptr : &*found);
        rows << row;
        // Pushed in map order, so the position in this vector equals the object's index, as RowOf
        // expects. Sorting the tree moves the items but leaves these pointers valid.
        FObjectRows.push_back(row);
    }
    for (int i = 0; i < map.LocationCount(); ++i) {
        const TLocation& l = *map.GetLocation(i);
        auto* row = new TObjectRow;
        row->setText(ColKind, QStringLiteral("LOCATION"));
        row->setIcon(ColKind, strips.CommandIcon(5));
        row->setData(ColKind, RowKindRole, 0);
        row->setData(ColKind, RowIndexRole, i);
        SetCell(*row, l.X, l.Y, 1, 1);
        row->setText(ColText, l.Text());
        const auto found = problems.Locations.constFind(i);
        SetProblem(*row, found == problems.Locations.cend() ? nullptr : &*found);
        rows << row;
        FLocationRows.push_back(row);
    }
    FList->addTopLevelItems(rows);
    FList->setSortingEnabled(true);
    FSyncing = false;
    // New rows start out visible, so the filter has to be applied again before the map's selection
    // is put on them.
    ApplyFilter();
    FollowSelection();
}

// Works out which rows the map's selection calls for and touches the list only if it differs. In a
// mode that selects neither objects nor locations, no row is called for and the list's selection
// is cleared.
void TObjectListWindow::FollowSelection() {
    const TEditorState& state = FEditor.State;
    std::vector<QTreeWidgetItem*> chosen;
    QTreeWidgetItem* current = nullptr;
    if (state.EditMode == emSelObj) {
        for (const TMapObject* o : state.Selection)
            if (QTreeWidgetItem* row = RowOf(o))
                chosen.push_back(row);
        current = RowOf(state.PrimaryObject);
    } else if (state.EditMode == emSelLoc && state.SelLocation) {
        current = RowOf(state.SelLocation);
        if (current)
            chosen.push_back(current);
    }
    std::vector<QTreeWidgetItem*> now;
    for (QTreeWidgetItem* row : FList->selectedItems())
        now.push_back(row);
    // The pointers are sorted only so that the two sets can be compared; their order means
    // nothing. Returning when they agree avoids scrolling the list for no reason.
    std::sort(chosen.begin(), chosen.end());
    std::sort(now.begin(), now.end());
    if (chosen == now && (!current || FList->currentItem() == current))
        return;
    FSyncing = true;
    FList->clearSelection();
    for (QTreeWidgetItem* row : chosen)
        row->setSelected(true);
    if (current) {
        // NoUpdate moves the current row without touching the selection; the usual call would
        // replace the rows just selected.
        FList->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        FList->scrollToItem(current);
    }
    FSyncing = false;
}

// The rows chosen become the map's selection: objects in object mode, or
// the location of the current row in location mode.
void TObjectListWindow::RowsSelected() {
    TEditor& ed = FEditor;
    const QList<QTreeWidgetItem*> selected = FList->selectedItems();
    QTreeWidgetItem* current = FList->currentItem();
    // The current row can be unselected, for instance after a Ctrl+click that takes it out. The
    // first selected row then decides between object and location mode.
    if (current && !current->isSelected())
        current = selected.isEmpty() ? nullptr : selected.first();
    const auto locationRow = [](const QTreeWidgetItem* row) {
        return row && row->data(ColKind, RowKindRole).toInt() == 0;
    };
    // The command and the signals below can come back to EditorChanged, which must not copy a
    // half-changed map selection onto the rows.
    FSyncing = true;
    if (locationRow(current)) {
        const int index = current->data(ColKind, RowIndexRole).toInt();
        // The mode is switched before the location is stored, so the choice is written into the
        // state that the command leaves behind.
        if (ed.State.EditMode != emSelLoc)
            FRunCommand(TCmd::SelectLocations);
        if (index < ed.Map.LocationCount()) {
            TLocation* location = ed.Map.GetLocation(index);
            ed.State.SelLocation = location;
            ed.ShowCells({location->X, location->Y, location->X, location->Y});
        }
    } else {
        // Location rows selected along with objects are skipped, since the two kinds belong to
        // different modes. The current row's object is kept apart so that it can go first and
        // become the primary one.
        std::vector<TMapObject*> objects;
        TMapObject* primary = nullptr;
        for (const QTreeWidgetItem* row : selected) {
            const int index = row->data(ColKind, RowIndexRole).toInt();
            if (locationRow(row) || index >= ed.Map.ObjectCount())
                continue;
            TMapObject* o = ed.Map.GetObject(index);
            if (row == current)
                primary = o;
            else
                objects.push_back(o);
        }
        if (primary)
            objects.insert(objects.begin(), primary);
        if (!objects.empty() && ed.State.EditMode != emSelObj)
            FRunCommand(TCmd::SelectObjects);
        // An empty selection does not switch modes, so it clears the map's objects only if object
        // mode is already on. In other modes the editor's selection is left alone.
        if (ed.State.EditMode == emSelObj) {
            ed.State.Selection = objects;
            ed.State.PrimaryObject = objects.empty() ? nullptr : objects.front();
        }
        if (!objects.empty()) {
            // Grows one rectangle around all the chosen objects: columns 2 to 3 and 8 to 9 give 2
            // to 9.
            TCellRect all = objects.front()->GetRect();
            for (const TMapObject* o : objects) {
                const TCellRect r = o->GetRect();
                all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top),
                       std::max(all.Right, r.Right), std::max(all.Bottom, r.Bottom)};
            }
            // The first chosen, when they do not all fit.
            const TViewport& s = ed.Viewport;
            const TViewRect v = s.CellRectToScreen(all);
            ed.ShowCells(v.Right - v.Left <= s.ViewWidth && v.Bottom - v.Top <= s.ViewHeight
                             ? all
                             : objects.front()->GetRect());
        }
    }
    ed.CursorFollowsScroll();
    ed.RefreshEditorUI();
    ed.Changed.Emit(chMapView);
    FSyncing = false;
}

// Rows are hidden and not removed, so the row vectors stay valid. An empty filter has no words and
// shows every row.
void TObjectListWindow::ApplyFilter() {
    const QStringList words = FFilter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = FList->topLevelItem(i);
        row->setHidden(!Matches(*row, words));
    }
}

// Every word matches: a number one of the row's numbers, other words the
// kind's name, the location's text or the problem.
bool TObjectListWindow::Matches(const QTreeWidgetItem& row, const QStringList& words) const {
    // The first word that fails rejects the row. A word that reads as a number is never looked for
    // in the texts, so 12 does not find a location whose text contains 12. Since locations are
    // 1x1, the word 1 matches all of them.
    for (const QString& word : words) {
        bool number = false;
        word.toInt(&number);
        const bool found = number ? HasNumber(row, word)
                                  : row.text(ColKind).contains(word, Qt::CaseInsensitive) ||
                                        row.text(ColText).contains(word, Qt::CaseInsensitive) ||
                                        row.text(ColProblem).contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

// Delete in the list deletes what it selects, as the Delete command does.
bool TObjectListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the list itself; everything else takes the usual way.
    if (watched == FList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        FRunCommand(TCmd::Delete);
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace kestrel
