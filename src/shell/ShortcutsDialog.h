// TShortcutsDialog: "Help > Keyboard Shortcuts", every shortcut of the
// window in one table (command, menu, shortcuts). It lists the window's
// live actions, those the command table made, so a new command's shortcut
// is listed without a change here.
#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QTableWidget;

namespace kestrel {

class TShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    TShortcutsDialog(const QList<QAction*>& actions, QWidget* parent = nullptr);

    // Re-reads the commands and their shortcuts.
    void Refresh();
    QTableWidget* Table() const { return FTable; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QAction*> FActions;
    QTableWidget* FTable = nullptr;
};

} // namespace kestrel
