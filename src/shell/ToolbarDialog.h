// TToolbarDialog: the tool bar customising dialog. Lists every command by
// category with one check box per tool bar; checking adds the command's
// button at the end of that bar, unchecking removes it. Stays on top while
// open; the changes last until the program ends.
#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrel {

class TToolbarDialog : public QDialog {
    Q_OBJECT
public:
    TToolbarDialog(const QList<QAction*>& actions, const QList<QToolBar*>& toolBars,
                   QWidget* parent = nullptr);

    // Re-reads the captions and which buttons each bar holds.
    void Refresh();
    // Adds (on) or removes (off) the button of an action on a bar.
    void SetOnToolBar(QAction* action, int bar, bool on);
    QTreeWidget* List() const { return FList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The caption a command is listed under.
    static QString Caption(const QAction* action);
    void ItemChanged(QTreeWidgetItem* item, int column);

    QList<QAction*> FActions;
    QList<QToolBar*> FToolBars;
    QTreeWidget* FList = nullptr;
    bool FFilling = false;
};

} // namespace kestrel
