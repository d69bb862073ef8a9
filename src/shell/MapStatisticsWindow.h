// TMapStatisticsWindow: the non-modal "Statistics" window: how many cells
// differ from each mirror image (a click on a figure asks the main window
// to mark those cells in the view), the items of each half side by side,
// the cells of every brick value and the objects of every kind.
#pragma once

#include "MapStatistics.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kestrel {

class TMapStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit TMapStatisticsWindow(QWidget* parent = nullptr);

    void SetStatistics(const TMapStatistics& stats);
    const TMapStatistics& Statistics() const { return FStats; }

    // The figure whose cells are marked, Off for none.
    TMirror Marked() const { return FMarked; }
    QPushButton* AsymmetryButton(TMirror mirror) const;
    QTreeWidget* Halves() const { return FHalves; }
    QTreeWidget* Bricks() const { return FBricks; }
    QTreeWidget* Objects() const { return FObjects; }
    QTabWidget* Tabs() const { return FTabs; }
    QLabel* Summary() const { return FSummary; }

signals:
    // The cells of this mirror's figure are to be marked (Off: none); also
    // sent with Off when the window is closed.
    void MarkRequested(TMirror mirror);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FigureClicked(TMirror mirror);
    void FillHalves();
    void FillBricks();
    void FillObjects();

    TMapStatistics FStats;
    TMirror FMarked = TMirror::Off;
    std::array<QPushButton*, 3> FFigures{};
    QTabWidget* FTabs = nullptr;
    QTreeWidget* FHalves = nullptr;
    QTreeWidget* FBricks = nullptr;
    QTreeWidget* FObjects = nullptr;
    QLabel* FSummary = nullptr;
};

} // namespace kestrel
