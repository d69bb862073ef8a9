// THistoryView: the undo history's steps by caption, the oldest at the top;
// the current step is the selected row, in bold, the saved one is marked,
// and the steps Redo would bring back are grey. A click on a row asks for
// that step.
#pragma once

#include <QListWidget>
#include <functional>

namespace kestrel {

class TUndoHistory;

class THistoryView : public QListWidget {
    Q_OBJECT
public:
    THistoryView(const TUndoHistory& history, QWidget* parent);

    // The rows follow the history: after every recorded edit, Undo, Redo,
    // a trim, a file opened, a save.
    void Refresh();
    // The row's text for a step.
    static QString StepText(const QString& caption, bool saved);

    // A row was clicked: the step to go to.
    std::function<void(int index)> StepChosen;

private:
    const TUndoHistory& FHistory;
    bool FRefreshing = false;
};

} // namespace kestrel
