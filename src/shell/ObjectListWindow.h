// TObjectListWindow: "Objects", a dockable window listing every object and
// location of the map: kind with its icon, cell, size, target, targetname,
// the links out and in, and the checker's problem marker. Rows sort by any
// column and a filter narrows them (kind names, numbers). Selecting rows
// selects on the map, in the right mode, and scrolls there; selecting on
// the map selects the rows. The rows follow every recorded edit, Undo and
// Redo, and a file opened.
#pragma once

#include "Editor.h"

#include <QDockWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrel {

class TObjectListWindow : public QDockWidget {
    Q_OBJECT
public:
    // `runCommand` carries out a command as the window's menus do.
    TObjectListWindow(TEditor& editor, std::function<void(TCmd)> runCommand,
                      QWidget* parent = nullptr);

    enum TColumn {
        ColKind,
        ColCell,
        ColSize,
        ColTarget,
        ColTargetName,
        ColLinksOut,
        ColLinksIn,
        ColProblem,
        ColText,
        ColumnCount
    };

    QTreeWidget* List() const { return FList; }
    QLineEdit* Filter() const { return FFilter; }
    // The row of an object or location (null when there is none).
    QTreeWidgetItem* RowOf(const TMapObject* object) const;
    QTreeWidgetItem* RowOf(const TLocation* location) const;

    // The rows from the map as it is now, and the map's selection on them.
    void Rebuild();
    void FollowSelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditorChanged(TChanges what);
    void RowsSelected();
    void ApplyFilter();
    bool Matches(const QTreeWidgetItem& row, const QStringList& words) const;

    TEditor& FEditor;
    std::function<void(TCmd)> FRunCommand;
    QLineEdit* FFilter = nullptr;
    QTreeWidget* FList = nullptr;
    std::vector<QTreeWidgetItem*> FObjectRows;   // by object index
    std::vector<QTreeWidgetItem*> FLocationRows; // by location index
    bool FSyncing = false;
    bool FStale = true; // an edit came while the window was hidden
    TChangeSignal::TSubscription FChanges;
};

} // namespace kestrel
