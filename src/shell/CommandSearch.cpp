// The command search: a field and the list of matching commands.
#include "CommandSearch.h"

#include "CommandTexts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrel {

namespace {

// Filters a given set of actions by typed words and runs the one picked. Each change of the text
// leads to Refill, which ranks the actions, rebuilds the rows, selects the first and refits the
// frame to them. The keys stay with the field, whose event filter moves the selection in the list
// and starts or closes the search. Rows show captions and states as they were at the last refill,
// while RunCurrent asks the action itself whether it is enabled.
enum TColumn { ColCommand, ColMenu, ColShortcut, ColState };

QAction* ActionOf(const QTreeWidgetItem* item) {
    return item ? qobject_cast<QAction*>(item->data(ColCommand, Qt::UserRole).value<QObject*>())
                : nullptr;
}

// Disabled wins over checked: a checked action that cannot run reads "disabled".
QString StateText(const QAction& action) {
    if (!action.isEnabled())
        return QStringLiteral("disabled");
    if (action.isCheckable() && action.isChecked())
        return QStringLiteral("on");
    return QString();
}

} // namespace

TCommandSearch::TCommandSearch(const QList<QAction*>& actions, QWidget* parent)
    : QFrame(parent), FActions(actions) {
    setObjectName(QStringLiteral("CommandSearch"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    FField = new QLineEdit(this);
    FField->setObjectName(QStringLiteral("CommandSearchField"));
    FField->setPlaceholderText(QStringLiteral("Type a command"));
    FField->setClearButtonEnabled(true);
    FField->installEventFilter(this);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("CommandSearchList"));
    FList->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("Menu"),
                            QStringLiteral("Shortcut"), QStringLiteral("State")});
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setAllColumnsShowFocus(true);
    FList->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    FList->header()->setSectionResizeMode(ColCommand, QHeaderView::Stretch);
    for (int column : {ColMenu, ColShortcut, ColState})
        FList->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    connect(FList, &QTreeWidget::itemActivated, this, [this] { RunCurrent(); });

    FNote = new QLabel(this);
    FNote->setObjectName(QStringLiteral("CommandSearchNote"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(FField);
    layout->addWidget(FList, 1);
    layout->addWidget(FNote);

    connect(FField, &QLineEdit::textChanged, this, [this] { Refill(); });
    // A click elsewhere in the window closes the search.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null `now` means no widget of the application has the focus, as when the user switches
        // to another program; the search then stays open. It is hidden without Dismiss, which
        // would pull the focus back from the widget just clicked.
        if (isVisible() && now && !isAncestorOf(now))
            hide();
    });
    hide();
}

void TCommandSearch::Open() {
    // When the search is already open the focus is usually in its own field; storing that would
    // lose the widget to return to.
    if (!isVisible())
        FFocusBefore = QApplication::focusWidget();
    FField->clear();
    // clear() emits textChanged only when there was text, so an empty field needs this call to
    // refresh the states of the commands.
    Refill();
    PlaceOverParent();
    show();
    raise();
    FField->setFocus(Qt::ShortcutFocusReason);
}

void TCommandSearch::Dismiss() {
    hide();
    // The QPointer is null if that widget was deleted while the search was open.
    if (FFocusBefore)
        FFocusBefore->setFocus(Qt::OtherFocusReason);
}

void TCommandSearch::PlaceOverParent() {
    const QWidget* area = parentWidget();
    if (!area)
        return;
    // As tall as its rows, up to a dozen; the list scrolls past that.
    const int rows = std::clamp(FList->topLevelItemCount(), 1, 12);
    // sizeHintForRow gives -1 when the list is empty; the font's height then stands in, so one
    // blank row keeps its place.
    const int rowHeight = std::max(FList->sizeHintForRow(0), fontMetrics().height() + 2);
    const int list =
        FList->header()->sizeHint().height() + rows * rowHeight + 2 * FList->frameWidth() + 2;
    // The 8 is the layout's top and bottom margin of 4 each; two spacings separate the three
    // widgets.
    const int h = FField->sizeHint().height() + list + FNote->sizeHint().height() +
                  2 * layout()->spacing() + 8 + 2 * frameWidth();
    // A parent 1000 wide gives 560, one 500 wide gives 460, and the width never drops below 200.
    // The height leaves 40 above and below, but may be up to 120 in a low parent.
    const int w = std::min(560, std::max(200, area->width() - 40));
    setGeometry((area->width() - w) / 2, 40, w, std::min(h, std::max(120, area->height() - 80)));
}

// For "Save As..." in the menu "File": "save" ranks 4, "as" 3, "as sav" 2 (both words, but not as
// one phrase), "file save" 1 and "print" 0. With no words every command ranks 1, so the whole list
// appears in its given order.
int TCommandSearch::MatchRank(const QAction& action, const QStringList& words) {
    const QString caption = CommandCaption(action);
    const QString haystack = CommandMenu(action) + QLatin1Char(' ') + caption;
    for (const QString& word : words)
        if (!haystack.contains(word, Qt::CaseInsensitive))
            return 0;
    const QString typed = words.join(QLatin1Char(' '));
    if (typed.isEmpty())
        return 1;
    if (caption.startsWith(typed, Qt::CaseInsensitive))
        return 4;
    if (caption.contains(typed, Qt::CaseInsensitive))
        return 3;
    // Every word in the caption, or some only in the menu's name.
    for (const QString& word : words)
        if (!caption.contains(word, Qt::CaseInsensitive))
            return 1;
    return 2;
}

QList<QAction*> TCommandSearch::Matches() const {
    QList<QAction*> matches;
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        matches << ActionOf(FList->topLevelItem(i));
    return matches;
}

void TCommandSearch::Refill() {
    const QStringList words = FField->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Best rank first; within a rank, the command table's order.
    QList<std::pair<int, QAction*>> ranked;
    for (QAction* action : FActions)
        if (IsListedCommand(*action))
            if (const int rank = MatchRank(*action, words); rank > 0)
                ranked.append({rank, action});
    // The sort must be stable to keep that order among equal ranks.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    FList->clear();
    const QBrush disabled = palette().brush(QPalette::Disabled, QPalette::Text);
    for (const auto& [rank, action] : ranked) {
        auto* item = new QTreeWidgetItem(FList, {CommandCaption(*action), CommandMenu(*action),
                                                 CommandShortcuts(*action), StateText(*action)});
        item->setIcon(ColCommand, action->icon());
        // Stored as QObject* because ActionOf reads the variant back as that type.
        item->setData(ColCommand, Qt::UserRole, QVariant::fromValue<QObject*>(action));
        // Disabled commands are only greyed; they can still be picked, so that RunCurrent can say
        // why nothing happens.
        if (!action->isEnabled())
            for (int column = 0; column < FList->columnCount(); ++column)
                item->setForeground(column, disabled);
    }
    // Without rows this passes null, which leaves no current item, and RunCurrent returns false.
    FList->setCurrentItem(FList->topLevelItem(0));
    FNote->setText(ranked.isEmpty() ? QStringLiteral("No command matches.") : QString());
    PlaceOverParent();
}

bool TCommandSearch::RunCurrent() {
    QAction* action = ActionOf(FList->currentItem());
    if (!action)
        return false;
    if (!action->isEnabled()) {
        FNote->setText(QStringLiteral("\"%1\" cannot run now.").arg(CommandCaption(*action)));
        return false;
    }
    // Closing first puts the focus back before the command runs, so a command that moves the focus
    // itself has the last word.
    Dismiss();
    action->trigger();
    return true;
}

bool TCommandSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FField || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int rows = FList->topLevelItemCount();
    // With no current row this is -1, so Down goes to row 0.
    const int row = FList->currentItem() ? FList->indexOfTopLevelItem(FList->currentItem()) : -1;
    const auto moveTo = [this, rows](int target) {
        // Clamping stops at the ends: with 5 rows, Page Down from row 2 aims at 12 and lands on 4.
        // An empty list is skipped, as std::clamp needs its upper bound not below the lower.
        if (rows > 0)
            FList->setCurrentItem(FList->topLevelItem(std::clamp(target, 0, rows - 1)));
        return true;
    };
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The result is ignored: Enter is consumed even when nothing could run, and the search
        // stays open with its note.
        RunCurrent();
        return true;
    case Qt::Key_Escape:
        Dismiss();
        return true;
    case Qt::Key_Down:
        return moveTo(row + 1);
    case Qt::Key_Up:
        return moveTo(row - 1);
    case Qt::Key_PageDown:
        return moveTo(row + 10);
    case Qt::Key_PageUp:
        return moveTo(row - 10);
    default:
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace kestrel
