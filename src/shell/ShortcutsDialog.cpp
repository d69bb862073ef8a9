// The list of every keyboard shortcut.
#include "ShortcutsDialog.h"

#include "CommandTexts.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kestrel {

// Shows the shortcuts of a list of actions in a read-only table that can be sorted by its headers.
// The constructor builds the table before it calls Refresh, which fills it, and each showing fills
// it again, so shortcuts changed while the dialog was hidden are current. The dialog keeps
// pointers to the actions without owning them, so they must outlive its last Refresh.
TShortcutsDialog::TShortcutsDialog(const QList<QAction*>& actions, QWidget* parent)
    : QDialog(parent), FActions(actions) {
    setObjectName(QStringLiteral("ShortcutsDialog"));
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    setModal(false);

    FTable = new QTableWidget(0, 3, this);
    FTable->setObjectName(QStringLiteral("ShortcutsTable"));
    FTable->setHorizontalHeaderLabels(
        {QStringLiteral("Command"), QStringLiteral("Menu"), QStringLiteral("Shortcut")});
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    FTable->setShowGrid(false);
    FTable->setAlternatingRowColors(true);
    FTable->setWordWrap(false);
    FTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTable);
    layout->addWidget(buttons);
    resize(440, 640);
    Refresh();
}

void TShortcutsDialog::Refresh() {
    // With sorting on, setting an item could move its row at once, and the next setItem would
    // write into another command's row.
    FTable->setSortingEnabled(false);
    FTable->setRowCount(0);
    for (const QAction* action : FActions) {
        const QString keys = CommandShortcuts(*action);
        // Skipped actions take no row, which is why the row number comes from the table and not
        // from a loop counter.
        if (keys.isEmpty() || !IsListedCommand(*action))
            continue;
        const int row = FTable->rowCount();
        FTable->insertRow(row);
        auto* command = new QTableWidgetItem(action->icon(), CommandCaption(*action));
        FTable->setItem(row, 0, command);
        FTable->setItem(row, 1, new QTableWidgetItem(CommandMenu(*action)));
        FTable->setItem(row, 2, new QTableWidgetItem(keys));
    }
    // In the command table's order until a header is clicked.
    FTable->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts by the indicated column at once; -1 names none, so the order of
    // FActions stays. A sort the user chose is dropped by each Refresh.
    FTable->setSortingEnabled(true);
}

void TShortcutsDialog::showEvent(QShowEvent* event) {
    Refresh();
    QDialog::showEvent(event);
}

} // namespace kestrel
