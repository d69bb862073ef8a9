// TMapProblemsWindow: the non-modal "Map Problems" window, one row per problem
// of the map checker (severity icon, cell, message) and a count below. A
// double click or Enter on a row asks the main window to show the problem;
// "Fix" (a button, and the row's context menu) asks it to fix a problem
// that has one obvious remedy.
#pragma once

#include "MapChecker.h"

#include <QDialog>
#include <QIcon>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrel {

class TMapProblemsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TMapProblemsWindow(QWidget* parent = nullptr);

    // Refills the rows when the problems differ from those shown; the row
    // chosen stays chosen when it is still there.
    void SetProblems(const std::vector<TMapProblem>& problems);
    const std::vector<TMapProblem>& Problems() const { return FProblems; }
    QTreeWidget* List() const { return FList; }
    QLabel* Summary() const { return FSummary; }
    QPushButton* FixButton() const { return FFix; }
    // The context menu of the row at a point of the list's viewport, as it
    // would pop up there (null off the rows); made for the tests too.
    QMenu* RowMenu(const QPoint& at);

    // The severity icons, drawn here.
    static QIcon SeverityIcon(TProblemSeverity severity);

signals:
    // The user double-clicked a row (or pressed Enter on it).
    void ProblemActivated(const TMapProblem& problem);
    // The user chose "Fix" for a problem that has a fix.
    void FixRequested(const TMapProblem& problem);

private:
    void RowActivated(QTreeWidgetItem* item);
    // The problem of the current row, when it has a fix.
    const TMapProblem* FixableCurrent() const;
    void FixCurrent();
    void CurrentChanged();

    std::vector<TMapProblem> FProblems;
    QTreeWidget* FList = nullptr;
    QLabel* FSummary = nullptr;
    QPushButton* FFix = nullptr;
    QMenu* FRowMenu = nullptr;
};

} // namespace kestrel
