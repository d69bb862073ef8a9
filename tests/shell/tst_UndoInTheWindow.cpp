// Undo and the history through the real window: keys pressed on the map
// view, drags with the mouse, the palette dialog answered by its buttons.
// The map after every sequence is a state of the history.
#include "HistoryView.h"
#include "MapViewProbe.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QListWidget>

using namespace kestrel;

namespace {

const QString Caption = QStringLiteral("QZR Kestrel Pro 0.60 SE - ");

void Click(TMainWindow& form, int column, int row) {
    Drag(form, QPoint(column, row), QPoint(column, row));
}

// A key pressed on the map view of the active window (a dialog closed just
// now may have left none active).
void Key(TMainWindow& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (!form.isActiveWindow()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QTest::keyClick(View(form), Qt::Key(key), mods);
}

// The history list's rows as shown: text, "*" after the bold (current)
// one, "~" after the grey ones Redo would bring back.
QStringList Rows(TMainWindow& form) {
    QStringList rows;
    const QListWidget* list = form.HistoryView();
    const QColor grey = list->palette().color(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        QString row = item->text();
        if (item->font().bold())
            row += QLatin1Char('*');
        if (item->foreground().color() == grey)
            row += QLatin1Char('~');
        rows << row;
    }
    return rows;
}

void ClickRow(TMainWindow& form, int row) {
    QListWidget* list = form.HistoryView();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

bool AtAStateOfTheHistory(TEditor& ed) {
    const TUndoHistory& h = ed.History;
    return TMapSnapshot(ed.Map).SameContent(h.Current());
}

} // namespace

class TstUndoInTheWindow : public QObject {
    Q_OBJECT
private slots:
    void undoWhileABlockFloatsPutsItBack();
    void thePaletteDialogsChangeIsAStepOfItsOwn_data();
    void thePaletteDialogsChangeIsAStepOfItsOwn();
    void spaceAfterAnUndoThatShrankTheMapStampsTheCellUnderThePointer();
    void theHistoryListShowsAndGoesToEveryStep();
    void theHistoryListFollowsTheTrimAndAFileOpened();
    void aClickInTheHistoryPutsAFloatingBlockBackFirst();
};

// One edit; a block lifted from a platform with Ctrl and dragged away;
// Ctrl+Z; then a mode key. The platform is whole, the block was not
// written a second time, and the next Ctrl+Z takes back the edit.
void TstUndoInTheWindow::undoWhileABlockFloatsPutsItBack() {
    TShellFixture fx;
    TMap map;
    map.Resize(30, 20);
    for (int x = 2; x <= 6; ++x)
        map.SetBrick(x, 8, 60);
    const QString file = fx.Path(QStringLiteral("platform.mapa"));
    SaveMapFile(map, file);
    TMainWindow& form = fx.MakeShown(QStringList{file});
    TEditor& ed = form.Editor();
    Key(form, Qt::Key_1);
    ed.State.Brush = 54;
    Click(form, 12, 3);
    QCOMPARE(int(ed.Map.GetBrick(12, 3)), 54);
    Drag(form, QPoint(3, 8), QPoint(5, 8), Qt::ControlModifier);
    QCOMPARE(ed.State.EditMode, emBrickArray);
    Drag(form, QPoint(4, 8), QPoint(4, 14));
    QCOMPARE(ed.State.SelY1, 14);

    Key(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ed.State.EditMode, emPen);
    QVERIFY(form.Action(TCmd::Pen)->isChecked());
    Key(form, Qt::Key_2);
    QCOMPARE(ed.State.EditMode, emSelObj);
    for (int x = 2; x <= 6; ++x) {
        QCOMPARE(int(ed.Map.GetBrick(x, 8)), 60);
        QCOMPARE(int(ed.Map.GetBrick(x, 14)), 0);
    }
    QCOMPARE(int(ed.Map.GetBrick(12, 3)), 54);
    QVERIFY(AtAStateOfTheHistory(ed));
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Brick Paint"));
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));

    Key(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(ed.Map.GetBrick(12, 3)), 0);
    QVERIFY(AtAStateOfTheHistory(ed));
    QCOMPARE(form.windowTitle(), Caption + file);
    QVERIFY(fx.Messages.isEmpty());
}

void TstUndoInTheWindow::thePaletteDialogsChangeIsAStepOfItsOwn_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Clear") << "ClearBtn";
    QTest::newRow("Transparent") << "TransparentBox";
}

// A map with a palette of eight tiles; a brick painted; the palette dialog
// changed and closed with OK. Ctrl+Z takes back the palette alone, the next
// one the brick; Ctrl+Shift+Z brings both back.
void TstUndoInTheWindow::thePaletteDialogsChangeIsAStepOfItsOwn() {
    QFETCH(QString, button);
    TShellFixture fx;
    TMap map;
    map.Resize(30, 20);
    QImage tiles(128, 32, QImage::Format_RGB32);
    tiles.fill(QColor(0x20, 0x90, 0x40));
    map.SetPalette(tiles);
    const QString file = fx.Path(QStringLiteral("tiles.mapa"));
    SaveMapFile(map, file);
    TMainWindow& form = fx.MakeShown(QStringList{file});
    TEditor& ed = form.Editor();
    Key(form, Qt::Key_1);
    ed.State.Brush = 55;
    Click(form, 4, 4);
    fx.ModalAnswers << [button](QWidget* w) {
        auto* first = w->findChild<QAbstractButton*>(button);
        auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
        QTimer::singleShot(0, w, [first, ok] {
            first->click();
            ok->click();
        });
    };
    form.Action(TCmd::MapPalette)->trigger();
    QTRY_VERIFY(fx.ModalAnswers.isEmpty() && !QApplication::activeModalWidget());
    const bool cleared = button == QLatin1String("ClearBtn");
    QCOMPARE(ed.Map.HasPalette(), !cleared);
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("Map palette"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    QCOMPARE(form.Action(TCmd::PastePalette)->isEnabled(), !cleared);

    Key(form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(ed.Map.HasPalette());
    QVERIFY(!ed.Map.Palette()->Transparent());
    QCOMPARE(ed.Map.Palette()->TileCount(), 8);
    QCOMPARE(ed.State.PickerCustom.Width(), 8); // the picker offers the tiles again
    QVERIFY(form.Action(TCmd::PastePalette)->isEnabled());
    QCOMPARE(int(ed.Map.GetBrick(4, 4)), 55); // the brick stays
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    Key(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(ed.Map.GetBrick(4, 4)), 0);
    QCOMPARE(form.windowTitle(), Caption + file);
    QVERIFY(AtAStateOfTheHistory(ed));

    Key(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Key(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ed.Map.HasPalette(), !cleared);
    if (!cleared)
        QVERIFY(ed.Map.Palette()->Transparent());
    QCOMPARE(int(ed.Map.GetBrick(4, 4)), 55);
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    QVERIFY(fx.Messages.isEmpty());
}

// A 30 x 20 map made 200 x 200 (a recorded change, as the map properties
// dialog makes it) and scrolled to its far corner; the mouse rests in the
// view; Ctrl+Z brings the small map back, which scrolls the view; Space
// stamps the cell now under the mouse.
void TstUndoInTheWindow::spaceAfterAnUndoThatShrankTheMapStampsTheCellUnderThePointer() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown(QStringList{fx.WriteMap(QStringLiteral("size.mapa"))});
    TEditor& ed = form.Editor();
    ed.RecordEdit(QStringLiteral("Map properties"), [&] {
        ed.Map.Resize(200, 200);
        return true;
    });
    form.UpdateViewport();
    Key(form, Qt::Key_1);
    ed.State.Brush = 70;
    ed.Viewport.SetScrollX(ed.Viewport.TotalWidth());
    ed.Viewport.SetScrollY(ed.Viewport.TotalHeight());
    const QPoint mouse(View(form)->width() / 3, View(form)->height() / 3);
    QTest::mouseMove(View(form), mouse);
    QVERIFY(ed.State.CursorX > 100 && ed.State.CursorY > 100);
    Key(form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(ed.Map.Width()), 30);
    const int column = ed.Viewport.ColumnAt(mouse.x());
    const int row = ed.Viewport.RowAt(mouse.y());
    QCOMPARE(ed.State.CursorX, column);
    QCOMPARE(ed.State.CursorY, row);
    QCOMPARE(form.StatusText(4), QStringLiteral("X:%1 Y:%2").arg(column).arg(row));
    Key(form, Qt::Key_Space);
    QCOMPARE(int(ed.Map.GetBrick(column, row)), 70);
    QCOMPARE(ed.History.Caption(ed.History.CurrentIndex()), QStringLiteral("use pen"));
}

// "Show > History" docks the list; it follows edits and a save, and a click
// goes to a step as Undo or Redo would, the caption and commands following.
void TstUndoInTheWindow::theHistoryListShowsAndGoesToEveryStep() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("steps.mapa"));
    TMainWindow& form = fx.MakeShown(QStringList{file});
    TEditor& ed = form.Editor();
    // Not made until first shown: the start does not wait for it.
    QVERIFY(!form.findChild<QDockWidget*>(QStringLiteral("HistoryDock")));
    QAction* show = form.findChild<QAction*>(QStringLiteral("ShowHistoryAct"));
    QVERIFY(show && show->isCheckable() && !show->isChecked());
    show->trigger();
    auto* dock = form.findChild<QDockWidget*>(QStringLiteral("HistoryDock"));
    QVERIFY(dock && dock->isVisible());
    QCOMPARE(dock->windowTitle(), QStringLiteral("History"));
    QVERIFY(show->isChecked());
    QCOMPARE(Rows(form), QStringList{"current map (saved)*"});

    form.Action(TCmd::AddButton)->trigger();
    form.Action(TCmd::FillBorder)->trigger();
    QCOMPARE(Rows(form), (QStringList{"current map (saved)", "Add Object", "fill border*"}));
    form.Action(TCmd::Save)->trigger();
    QCOMPARE(Rows(form), (QStringList{"current map", "Add Object", "fill border (saved)*"}));

    ClickRow(form, 0);
    QCOMPARE(ed.Map.ObjectCount(), 0);
    QCOMPARE(int(ed.Map.GetBrick(0, 0)), 0);
    QVERIFY(AtAStateOfTheHistory(ed));
    QCOMPARE(Rows(form), (QStringList{"current map*", "Add Object~", "fill border (saved)~"}));
    QCOMPARE(form.windowTitle(), Caption + file + QLatin1Char('*'));
    QVERIFY(!form.Action(TCmd::Undo)->isEnabled());
    QVERIFY(form.Action(TCmd::Redo)->isEnabled());
    ClickRow(form, 2);
    QCOMPARE(ed.Map.ObjectCount(), 1);
    QCOMPARE(int(ed.Map.GetBrick(0, 0)), 54);
    QCOMPARE(form.windowTitle(), Caption + file);
    ClickRow(form, 1);
    Key(form, Qt::Key_Z, Qt::ControlModifier); // Undo moves the highlight too
    QCOMPARE(Rows(form), (QStringList{"current map*", "Add Object~", "fill border (saved)~"}));
    form.Action(TCmd::AddDoor)->trigger(); // a new edit ends the redo chain
    QCOMPARE(Rows(form), (QStringList{"current map", "Add Object*"}));

    // The dock's own close button unchecks the command; the next start
    // shows the list again as it was left.
    dock->close();
    QVERIFY(!show->isChecked());
    show->trigger();
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    QVERIFY(form.close());
    TMainWindow& again = fx.MakeShown();
    QVERIFY(again.findChild<QDockWidget*>(QStringLiteral("HistoryDock"))->isVisible());
    QVERIFY(again.Action(TCmd::ShowHistory)->isChecked());
    QCOMPARE(Rows(again), QStringList{"current map (saved)*"});
}

void TstUndoInTheWindow::theHistoryListFollowsTheTrimAndAFileOpened() {
    TShellFixture fx;
    const QString file = fx.WriteMap(QStringLiteral("trim.mapa"));
    TMainWindow& form = fx.MakeShown();
    form.ShowHistory(true);
    for (int i = 0; i < 52; ++i)
        form.Action(TCmd::FillBorder)->trigger();
    const QStringList rows = Rows(form);
    QCOMPARE(rows.size(), 50);
    QCOMPARE(rows.first(), QStringLiteral("fill border")); // the oldest went
    QCOMPARE(rows.last(), QStringLiteral("fill border*"));
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    form.OpenFile(file);
    QCOMPARE(Rows(form), QStringList{"current map (saved)*"});
}

// A block lifted and dragged away, then a click on the first step: the
// block goes back first, then the map is that step's.
void TstUndoInTheWindow::aClickInTheHistoryPutsAFloatingBlockBackFirst() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown(QStringList{fx.WriteMap(QStringLiteral("lift.mapa"))});
    TEditor& ed = form.Editor();
    form.ShowHistory(true);
    form.Action(TCmd::AddButton)->trigger();
    Key(form, Qt::Key_1);
    Drag(form, QPoint(1, 1), QPoint(1, 1), Qt::ControlModifier);
    Drag(form, QPoint(1, 1), QPoint(6, 6));
    QCOMPARE(ed.State.EditMode, emBrickArray);
    ClickRow(form, 0);
    QCOMPARE(ed.State.EditMode, emPen);
    QCOMPARE(int(ed.Map.GetBrick(1, 1)), 60);
    QCOMPARE(int(ed.Map.GetBrick(6, 6)), 0);
    QCOMPARE(ed.Map.ObjectCount(), 0);
    QVERIFY(AtAStateOfTheHistory(ed));
    QCOMPARE(Rows(form), (QStringList{"current map (saved)*", "Add Object~"}));
}

QTEST_MAIN(TstUndoInTheWindow)
#include "tst_UndoInTheWindow.moc"
