// TCommandSearch: the small search field over every command of the main
// window (Ctrl+Shift+P). Typing part of a name lists the commands that
// match, each with its menu, its shortcuts and whether it can run now;
// Enter runs the one picked, unless it is disabled. It lists the window's
// live actions, those the command table made, so a new row of the table is
// found without a change here.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace kestrel {

class TCommandSearch : public QFrame {
    Q_OBJECT
public:
    TCommandSearch(const QList<QAction*>& actions, QWidget* parent);

    // Shows it over the top of the window, the field empty and focused.
    void Open();
    // Hides it and gives the focus back to where it was.
    void Dismiss();
    // Runs the picked command when it is enabled (the search closes first);
    // false, with a note in the search, when nothing could run.
    bool RunCurrent();

    // The commands listed now, best match first.
    QList<QAction*> Matches() const;
    QLineEdit* Field() const { return FField; }
    QTreeWidget* List() const { return FList; }
    QLabel* Note() const { return FNote; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill();
    void PlaceOverParent();
    // How well the command matches the words typed: 0 not at all, higher
    // is better.
    static int MatchRank(const QAction& action, const QStringList& words);

    QList<QAction*> FActions;
    QLineEdit* FField = nullptr;
    QTreeWidget* FList = nullptr;
    QLabel* FNote = nullptr;
    QPointer<QWidget> FFocusBefore;
};

} // namespace kestrel
