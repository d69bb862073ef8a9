// The tool bar customising dialog.
#include "ToolbarDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrel {

// Builds a two-level tree: a row for each category, and under it a row for each action, with the
// caption in column 0 and a check box column for each bar. Captions and check marks are left to
// the closing Refresh. Actions and bars are kept as plain pointers, so they must outlive the
// dialog's use of them.
TToolbarDialog::TToolbarDialog(const QList<QAction*>& actions, const QList<QToolBar*>& toolBars,
                               QWidget* parent)
    : QDialog(parent), FActions(actions), FToolBars(toolBars) {
    setObjectName(QStringLiteral("CustomizeDlg"));
    setWindowTitle(QStringLiteral("Customize"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    FList = new QTreeWidget(this);
    QStringList headers{QStringLiteral("Command")};
    for (QToolBar* bar : FToolBars)
        headers << bar->windowTitle();
    FList->setHeaderLabels(headers);
    FList->setRootIsDecorated(true);
    FList->setUniformRowHeights(true);

    // Categories in the order their first command appears.
    QMap<QString, QTreeWidgetItem*> categories;
    for (QAction* action : FActions) {
        const QString category = action->property("category").toString();
        // A reference into the map: a new category yields null here, and the assignment below
        // stores its row for later actions.
        QTreeWidgetItem*& parentItem = categories[category];
        if (!parentItem) {
            parentItem = new QTreeWidgetItem(FList, QStringList{category});
            parentItem->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(parentItem);
        item->setIcon(0, action->icon());
        // Stored as QObject*, the type Refresh and ItemChanged read back before casting to
        // QAction.
        item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(action));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    FList->expandAll();
    FList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Connected only after the rows are built, so setting icons and data does not reach
    // ItemChanged.
    connect(FList, &QTreeWidget::itemChanged, this, &TToolbarDialog::ItemChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so clicking it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FList);
    layout->addWidget(buttons);
    resize(460, 520);
    Refresh();
}

QString TToolbarDialog::Caption(const QAction* action) {
    QString caption = action->text();
    caption.remove(QLatin1Char('&'));
    return caption.isEmpty() ? action->objectName() : caption;
}

// Setting texts and check states emits itemChanged; FFilling makes ItemChanged ignore these, or
// filling the list would call back into SetOnToolBar.
void TToolbarDialog::Refresh() {
    FFilling = true;
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = FList->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* item = category->child(j);
            auto* action = qobject_cast<QAction*>(item->data(0, Qt::UserRole).value<QObject*>());
            // The recent-file slots change their captions as files are opened.
            item->setText(0, Caption(action));
            for (int bar = 0; bar < FToolBars.size(); ++bar)
                item->setCheckState(bar + 1, FToolBars[bar]->actions().contains(action)
                                                 ? Qt::Checked
                                                 : Qt::Unchecked);
        }
    }
    FFilling = false;
}

// Ignores a null action or a bar index out of range. An action already on the bar is not added
// again, which would move its button to the end. The closing Refresh brings the check boxes into
// line when the call comes from code.
void TToolbarDialog::SetOnToolBar(QAction* action, int bar, bool on) {
    if (bar < 0 || bar >= FToolBars.size() || !action)
        return;
    QToolBar* toolBar = FToolBars[bar];
    const bool present = toolBar->actions().contains(action);
    if (on && !present)
        toolBar->addAction(action);
    else if (!on && present)
        toolBar->removeAction(action);
    Refresh();
}

// Column 0 is the caption, so a check in column 2 changes FToolBars[1].
void TToolbarDialog::ItemChanged(QTreeWidgetItem* item, int column) {
    if (FFilling || column < 1)
        return;
    auto* action = qobject_cast<QAction*>(item->data(0, Qt::UserRole).value<QObject*>());
    SetOnToolBar(action, column - 1, item->checkState(column) == Qt::Checked);
}

// Bars and captions may have changed while the dialog was hidden.
void TToolbarDialog::showEvent(QShowEvent* event) {
    Refresh();
    QDialog::showEvent(event);
}

} // namespace kestrel
