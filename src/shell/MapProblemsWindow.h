// TMapProblemsWindow: the non-modal "Map Problems" window, one row per problem
// of the map checker (severity icon, cell, message) and a count below. A
// double click or Enter on a row asks the main window to show the problem.
#pragma once

#include "MapChecker.h"

#include <QDialog>
#include <QIcon>
#include <vector>

class QLabel;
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

    // The severity icons, drawn here.
    static QIcon SeverityIcon(TProblemSeverity severity);

signals:
    // The user double-clicked a row (or pressed Enter on it).
    void ProblemActivated(const TMapProblem& problem);

private:
    void RowActivated(QTreeWidgetItem* item);

    std::vector<TMapProblem> FProblems;
    QTreeWidget* FList = nullptr;
    QLabel* FSummary = nullptr;
};

} // namespace kestrel
