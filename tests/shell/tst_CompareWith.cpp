// "File > Compare With…" through the real window: the file dialog, the
// orange outlines in the map view's own pixels, the switch that turns them
// off, an edit that resolves a difference, and what ends a comparison.
#include "MapFile.h"
#include "MapViewProbe.h"
#include "ShellFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

using namespace kestrel;

namespace {

// The tests compare this value with grabbed pixels for exact equality, so the outline has to be
// painted in this very colour at the probed pixels, with no blending.
const QRgb Orange = qRgb(255, 128, 0);

// The top-left pixel of a cell's outline in the view.
QPoint CellCorner(TMainWindow& form, int column, int row) {
    // The position is worked out from the viewport at each call, so a probe stays right after the
    // view scrolls. Do not keep the point across a scroll.
    const TViewport& s = form.Editor().Viewport;
    return QPoint(s.CellLeft(column), s.CellTop(row));
}

// The second ring of the outline, which the cursor's outline leaves alone.
QPoint InsideCorner(TMainWindow& form, int column, int row) {
    // The edit test probes here because ClickCell leaves the mouse over the cell, where the
    // cursor's outline can cover the corner pixel.
    return CellCorner(form, column, row) + QPoint(1, 1);
}

// The search runs by object name in the first menu of the menu bar, so File has to stay first.
// Without a match the result is null.
QAction* FileMenuItem(TMainWindow& form, const QString& name) {
    QMenu* file = form.menuBar()->actions().value(0)->menu();
    for (QAction* action : file->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// The map of WriteMap with the bricks (4,3) and (6,5) changed.
QString WriteOtherMap(TShellFixture& fx, const QString& mine) {
    // Starting from the saved file keeps the two maps equal in everything but the two bricks set
    // below, so exactly two cells should be outlined. The file `mine` must exist before this is
    // called.
    TMap map;
    LoadMapFile(map, mine);
    map.SetBrick(4, 3, 54);
    map.SetBrick(6, 5, 55);
    const QString file = fx.Path(QStringLiteral("theirs.mapa"));
    SaveMapFile(map, file);
    return file;
}

// The offset of 16 and 8 pixels puts the point inside the cell, away from the corner that the
// probes read. The move comes before the click, as with a real mouse, and the pointer stays over
// the cell afterwards.
void ClickCell(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    const QPoint p(s.CellLeft(column) + 16, s.CellTop(row) + 8);
    QTest::mouseMove(View(form), p);
    QTest::mouseClick(View(form), Qt::LeftButton, Qt::NoModifier, p);
}

// A Ctrl drag over the cells in pen mode: they float as a block.
void LiftBlock(TMainWindow& form, int x1, int y1, int x2, int y2) {
    form.Action(TCmd::Pen)->trigger();
    const TViewport& s = form.Editor().Viewport;
    QWidget* view = View(form);
    const QPoint from(s.CellLeft(x1) + 16, s.CellTop(y1) + 8);
    const QPoint to(s.CellLeft(x2) + 16, s.CellTop(y2) + 8);
    QTest::mouseMove(view, from);
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, from);
    // QTest::mouseMove takes no modifier, so the drag's move is built by hand: no button caused
    // the event, but the left one is held down together with Ctrl.
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    // sendEvent returns after the view has handled the move, so the drag has reached the last cell
    // before the button is released.
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, to);
}

} // namespace

// Each test builds its own fixture and window. The answer goes into fx.Answers before the command
// is triggered, because the file dialog is asked and answered inside the trigger; the results can
// be checked as soon as it returns. Pixels are the exception, since painting comes later.
class TstCompareWith : public QObject {
    Q_OBJECT
private slots:
    void menuItemOpensItsDialogAndOutlinesTheChanges();
    void showDifferencesTurnsTheOutlinesOff();
    void anEditThatResolvesADifferenceRemovesItsOutline();
    void cancelChangesNothing();
    void aFloatingBlockKeepsFloating();
    void notAMapShowsTheMessage();
    void sameContentSaysSo();
    void openingAnotherMapEndsTheComparison();
};

void TstCompareWith::menuItemOpensItsDialogAndOutlinesTheChanges() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    const QString theirs = WriteOtherMap(fx, mine);
    TMainWindow& form = fx.MakeShown({mine});
    QAction* item = FileMenuItem(form, QStringLiteral("CompareWithAct"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Compare With\u2026"));
    QVERIFY(!form.Action(TCmd::ShowDifferences)->isEnabled());
    fx.Answers << theirs;
    item->trigger();
    // A failed QCOMPARE leaves the test, so the count has to be checked before the first call is
    // indexed.
    QCOMPARE(fx.DialogCalls.size(), 1);
    QCOMPARE(fx.DialogCalls[0].Name, QStringLiteral("CompareDialog"));
    QCOMPARE(fx.DialogCalls[0].Title, QStringLiteral("Compare With"));
    QCOMPARE(fx.DialogCalls[0].Filters,
             QStringList({"QZR maps (*.mapa)", "QZR demo (*.qdm)", "All Files (*)"}));
    QCOMPARE(QDir(fx.DialogCalls[0].Directory).absolutePath(), QDir(fx.Dir.path()).absolutePath());
    QCOMPARE(fx.Messages, QStringList());
    QCOMPARE(form.Editor().Comparison.FileName(), theirs);
    QVERIFY(form.Action(TCmd::ShowDifferences)->isEnabled());
    QVERIFY(form.Action(TCmd::ShowDifferences)->isChecked());
    // Painting waits for the event loop, so this check polls. Once the first outline is there, the
    // second is expected in the same picture and is compared without waiting.
    QTRY_COMPARE(WindowPixels(form).pixel(CellCorner(form, 4, 3)), Orange);
    QCOMPARE(WindowPixels(form).pixel(CellCorner(form, 6, 5)), Orange);
    // The two probes cover single pixels. This compares the complete picture with WholeRedraw, so
    // a region left stale by a partial update shows up as well.
    QCOMPARE(WindowPixels(form), WholeRedraw(form));
}

void TstCompareWith::showDifferencesTurnsTheOutlinesOff() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    TMainWindow& form = fx.MakeShown({mine});
    fx.Answers << WriteOtherMap(fx, mine);
    form.Action(TCmd::CompareWith)->trigger();
    QTRY_COMPARE(WindowPixels(form).pixel(CellCorner(form, 4, 3)), Orange);
    // The mode is remembered to show that the switch is no tool: turning the outlines off must
    // leave the current tool in place.
    const TEditMode mode = form.Editor().State.EditMode;
    FileMenuItem(form, QStringLiteral("ShowDifferencesAct"))->trigger();
    QVERIFY(!form.Action(TCmd::ShowDifferences)->isChecked());
    QTRY_VERIFY(WindowPixels(form).pixel(CellCorner(form, 4, 3)) != Orange);
    QCOMPARE(form.Editor().State.EditMode, mode);
    QCOMPARE(WindowPixels(form), WholeRedraw(form));
    // No second answer is queued, so the outline can come back only if the comparison was kept
    // while its outlines were hidden.
    form.Action(TCmd::ShowDifferences)->trigger();
    QTRY_COMPARE(WindowPixels(form).pixel(CellCorner(form, 4, 3)), Orange);
}

void TstCompareWith::anEditThatResolvesADifferenceRemovesItsOutline() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    TMainWindow& form = fx.MakeShown({mine});
    fx.Answers << WriteOtherMap(fx, mine);
    form.Action(TCmd::CompareWith)->trigger();
    QTRY_COMPARE(WindowPixels(form).pixel(InsideCorner(form, 4, 3)), Orange);
    form.Action(TCmd::Pen)->trigger();
    // 54 is the brick WriteOtherMap put at (4,3), so drawing it makes the cells equal. Cell (6,5)
    // still differs and must keep its outline.
    form.Editor().State.Brush = 54;
    ClickCell(form, 4, 3);
    QCOMPARE(form.Editor().Map.GetBrick(4, 3), uint8_t(54));
    QTRY_VERIFY(WindowPixels(form).pixel(InsideCorner(form, 4, 3)) != Orange);
    QCOMPARE(WindowPixels(form).pixel(CellCorner(form, 6, 5)), Orange);
    QCOMPARE(WindowPixels(form), WholeRedraw(form));
    // Undo brings the difference back.
    form.Action(TCmd::Undo)->trigger();
    QTRY_COMPARE(WindowPixels(form).pixel(InsideCorner(form, 4, 3)), Orange);
}

void TstCompareWith::cancelChangesNothing() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    fx.Answers << QString();
    form.Action(TCmd::CompareWith)->trigger();
    // This shows that the command got as far as asking. Without it the checks below would also
    // pass for a command that does nothing.
    QCOMPARE(fx.DialogCalls.size(), 1);
    QVERIFY(!form.Editor().Comparison.Active());
    QVERIFY(!form.Action(TCmd::ShowDifferences)->isEnabled());
    QCOMPARE(fx.Messages, QStringList());
}

void TstCompareWith::aFloatingBlockKeepsFloating() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    TMainWindow& form = fx.MakeShown({mine});
    LiftBlock(form, 1, 1, 2, 2);
    // The block must really float before the comparison starts, or the same check after it would
    // prove nothing.
    QCOMPARE(form.Editor().State.EditMode, emBrickArray);
    fx.Answers << WriteOtherMap(fx, mine);
    form.Action(TCmd::CompareWith)->trigger();
    QVERIFY(form.Editor().Comparison.Active());
    QCOMPARE(form.Editor().State.EditMode, emBrickArray);
    // The block was lifted from (1,1), so its own cell (0,0) holds that cell's brick, 60, if the
    // comparison left it alone.
    QCOMPARE(form.Editor().State.FloatBricks.Get(0, 0), uint8_t(60));
}

void TstCompareWith::notAMapShowsTheMessage() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QFile text(fx.Path(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a map");
    // Closing writes out the buffered text; the command reads the file by its name.
    text.close();
    fx.Answers << text.fileName();
    form.Action(TCmd::CompareWith)->trigger();
    QCOMPARE(fx.Messages, QStringList({"Message: error: unknown map format"}));
    QVERIFY(!form.Editor().Comparison.Active());
}

void TstCompareWith::sameContentSaysSo() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    TMainWindow& form = fx.MakeShown({mine});
    fx.Answers << mine;
    form.Action(TCmd::CompareWith)->trigger();
    QCOMPARE(fx.Messages, QStringList({"Message: The maps hold the same content."}));
    // Equal maps still start a comparison, one with no marks, so a later edit has something to be
    // compared with.
    QVERIFY(form.Editor().Comparison.Active());
    QVERIFY(form.Editor().Comparison.Marks().Empty());
}

void TstCompareWith::openingAnotherMapEndsTheComparison() {
    TShellFixture fx;
    const QString mine = fx.WriteMap(QStringLiteral("mine.mapa"));
    TMainWindow& form = fx.MakeShown({mine});
    const QString theirs = WriteOtherMap(fx, mine);
    fx.Answers << theirs;
    form.Action(TCmd::CompareWith)->trigger();
    QVERIFY(form.Editor().Comparison.Active());
    form.OpenFile(theirs);
    QVERIFY(!form.Editor().Comparison.Active());
    QVERIFY(!form.Action(TCmd::ShowDifferences)->isEnabled());
    QVERIFY(!form.Action(TCmd::ShowDifferences)->isChecked());
    // The overlay refers to the comparison separately from the Active flag, so both have to be
    // cleared when the document is replaced.
    QCOMPARE(form.Editor().Overlay().Compare, nullptr);
    // A second comparison, now of `theirs` against `mine`, is needed because opening the map ended
    // the first. It shows that New ends one too.
    fx.Answers << mine;
    form.Action(TCmd::CompareWith)->trigger();
    QVERIFY(form.Editor().Comparison.Active());
    form.Action(TCmd::New)->trigger();
    QVERIFY(!form.Editor().Comparison.Active());
}

// The macro supplies main with the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstCompareWith)
#include "tst_CompareWith.moc"
