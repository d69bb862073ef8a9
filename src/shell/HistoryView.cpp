// The history's list: one row per snapshot, refreshed in place.
#include "HistoryView.h"

#include "UndoHistory.h"

#include <QPalette>

namespace kestrel {

// Shows the undo history as a list in which row i stands for snapshot i. Refresh reads the count,
// captions, save point and current index from FHistory, and a click hands its row to StepChosen.
// The view holds only a reference, so the history must outlive it, and Refresh has to be called
// after a change to the history.
THistoryView::THistoryView(const TUndoHistory& history, QWidget* parent)
    : QListWidget(parent), FHistory(history) {
    setObjectName(QStringLiteral("HistoryList"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // A click, not a change of the current row: the keys only look.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!FRefreshing && StepChosen)
            StepChosen(row(item));
    });
}

// A caption of nothing but spaces counts as unnamed; "Fill" when saved gives "Fill (saved)".
QString THistoryView::StepText(const QString& caption, bool saved) {
    const QString text = caption.trimmed().isEmpty() ? QStringLiteral("(no name)") : caption;
    return saved ? text + QStringLiteral(" (saved)") : text;
}

void THistoryView::Refresh() {
    FRefreshing = true;
    const int count = FHistory.Count();
    // takeItem gives the item up without freeing it, so the delete is needed. With 5 rows and 3
    // snapshots the last two rows go.
    while (this->count() > count)
        delete takeItem(this->count() - 1);
    while (this->count() < count)
        addItem(new QListWidgetItem);
    const int current = FHistory.CurrentIndex();
    const QColor later = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (int i = 0; i < count; ++i) {
        QListWidgetItem* step = item(i);
        const QString text = StepText(FHistory.Caption(i), i == FHistory.SavePoint());
        if (step->text() != text)
            step->setText(text);
        QFont font = step->font();
        font.setBold(i == current);
        step->setFont(font);
        step->setForeground(i > current ? later : normal);
    }
    if (current >= 0) {
        setCurrentRow(current);
        scrollToItem(item(current));
    } else {
        clearSelection();
    }
    FRefreshing = false;
}

} // namespace kestrel
