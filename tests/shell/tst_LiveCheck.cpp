// Live checking through the real window: the problems panel of the status
// bar following edits, undo, redo and Open, a click on it opening "Map
// Problems"; the marks in the view's pixels as the window shows them and
// Show > Problems with its setting; the tool-tip over a marked cell; the
// "Fix" button and the row's context menu; an edit made while a check runs.
#include "MapFile.h"
#include "MapProblemsWindow.h"
#include "ShellFixture.h"
#include "StatusPanel.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolTip>
#include <QTreeWidget>

using namespace kestrel;

namespace {

constexpr QRgb ErrorRed = 0xFFFF2828;
constexpr QRgb WarningAmber = 0xFFFFB400;

// A 40 x 30 map, walled, one respawn: no problems.
void MakeClean(TMap& map) {
    map.Resize(40, 30);
    map.FillBorder(182);
    map.SetBrick(10, 20, 34);
}

QString WriteClean(TShellFixture& fx, const QString& name) {
    TMap map;
    MakeClean(map);
    const QString file = fx.Path(name);
    SaveMapFile(map, file);
    return file;
}

// With an unknown brick at (5, 4) and a teleport out of the map at (12, 8)
// (its cells 11 to 13, 6 to 8).
QString WriteBroken(TShellFixture& fx) {
    TMap map;
    MakeClean(map);
    map.SetBrick(5, 4, 47);
    TMapObject* teleport = map.AddObject();
    teleport->FromRecord(DefaultRecord(okTeleport));
    teleport->SetX(12);
    teleport->SetY(8);
    teleport->SetProp(propGotoX, 90);
    const QString file = fx.Path(QStringLiteral("broken.mapa"));
    SaveMapFile(map, file);
    return file;
}

QWidget* View(TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

QPoint CellPoint(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    return {(s.CellLeft(column) + s.CellLeft(column + 1)) / 2,
            (s.CellTop(row) + s.CellTop(row + 1)) / 2};
}

// A pen click on a cell through the view, recorded at the release.
void PaintAt(TMainWindow& form, int column, int row, uint8_t brush) {
    form.Action(TCmd::Pen)->trigger();
    form.Editor().State.Brush = brush;
    const QPoint p = CellPoint(form, column, row);
    QTest::mouseMove(View(form), p);
    QTest::mousePress(View(form), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(View(form), Qt::LeftButton, Qt::NoModifier, p);
}

// The view's pixels as the window's backing store holds them: what the
// partial repaints drew.
QImage WindowPixels(TMainWindow& form) {
    QWidget* view = View(form);
    const QPoint origin = view->mapTo(&form, QPoint(0, 0));
    return form.screen()
        ->grabWindow(form.winId(), origin.x(), origin.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixel just left of the cell, where its mark's frame lies.
QRgb LeftOfCell(TMainWindow& form, const QImage& pixels, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    return pixels.pixel(s.CellLeft(column) - 1, (s.CellTop(row) + s.CellTop(row + 1)) / 2);
}

QStringList Rows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(1);
    return rows;
}

int RowOf(const QTreeWidget* list, const QString& start) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1).startsWith(start))
            return i;
    return -1;
}

// Checks the test finishes itself, in any order.
struct THeldChecks {
    struct TJob {
        TLiveChecker::TWork Work;
        TLiveChecker::TDone Done;
        TLiveChecker::TResultPtr Result;
    };
    std::vector<TJob> Jobs;
    TLiveChecker::TRunner Runner() {
        return [this](TLiveChecker::TWork work, TLiveChecker::TDone done) {
            Jobs.push_back({std::move(work), std::move(done), nullptr});
        };
    }
};

} // namespace

class TstLiveCheck : public QObject {
    Q_OBJECT
private slots:
    void panel_followsEditsUndoRedoAndOpen();
    void clickOnThePanel_opensMapProblems();
    void panel_givesWayOnANarrowWindow();
    void marks_areInTheWindowsPixelsAfterEachEdit();
    void showProblems_hidesTheMarksAndIsKept();
    void toolTip_overAMarkedCellGivesItsMessage();
    void fixButton_fixesTheChosenRowInOneUndoStep();
    void contextMenu_offersTheFix_data();
    void contextMenu_offersTheFix();
    void editWhileACheckRuns_theNewerResultStays();
};

void TstLiveCheck::panel_followsEditsUndoRedoAndOpen() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteClean(fx, QStringLiteral("clean.mapa"))});
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("No problems"));
    auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusProblems"));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->text(), form.ProblemsStatusText());

    PaintAt(form, 5, 4, 47);
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("0 errors, 1 warning"));
    form.ExecuteCommand(TCmd::Undo);
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("No problems"));
    form.ExecuteCommand(TCmd::Redo);
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("0 errors, 1 warning"));

    // Open: the question about the unsaved brick, then the other map.
    fx.Answers << WriteBroken(fx);
    fx.ModalAnswers << AnswerBox(QStringLiteral("Discard"));
    form.ExecuteCommand(TCmd::Open);
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("1 error, 1 warning"));
    form.ExecuteCommand(TCmd::New);
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("1 error, 4 warnings"));
}

void TstLiveCheck::clickOnThePanel_opensMapProblems() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusProblems"));
    QTRY_COMPARE(panel->text(), QStringLiteral("1 error, 1 warning"));
    QVERIFY(!form.ProblemsWindow());
    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(form.ProblemsWindow() && form.ProblemsWindow()->isVisible());
    QCOMPARE(form.ProblemsWindow()->List()->topLevelItemCount(), 2);
}

// The panel comes after the others and gives way first: the bar asks for
// hardly more width with it than without it; with room it shows its text
// (short of room, its text is cut and the tool-tip gives it whole).
void TstLiveCheck::panel_givesWayOnANarrowWindow() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    auto* bar = form.findChild<QStatusBar*>(QStringLiteral("Status"));
    auto* panel = form.findChild<TStatusPanel*>(QStringLiteral("StatusProblems"));
    QTRY_COMPARE(panel->text(), QStringLiteral("1 error, 1 warning"));
    form.resize(1200, form.height());
    QTRY_COMPARE(panel->ShownText(), panel->text());
    const int with = bar->minimumSizeHint().width();
    panel->hide();
    const int without = bar->minimumSizeHint().width();
    panel->show();
    QVERIFY2(with - without <= 40, qPrintable(QStringLiteral("%1 %2").arg(with).arg(without)));
}

void TstLiveCheck::marks_areInTheWindowsPixelsAfterEachEdit() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    // The teleport's error frame and the brick's warning frame.
    QTRY_COMPARE(LeftOfCell(form, WindowPixels(form), 11, 8), ErrorRed);
    QCOMPARE(LeftOfCell(form, WindowPixels(form), 5, 4), WarningAmber);
    // A new unknown brick gets its frame; the painted-over one loses its.
    PaintAt(form, 20, 6, 50);
    QTRY_COMPARE(LeftOfCell(form, WindowPixels(form), 20, 6), WarningAmber);
    PaintAt(form, 5, 4, 0);
    QTRY_VERIFY(LeftOfCell(form, WindowPixels(form), 5, 4) != WarningAmber);
    QCOMPARE(LeftOfCell(form, WindowPixels(form), 20, 6), WarningAmber);
    // What the partial repaints left is a whole redraw's picture.
    QImage whole;
    TRenderInputs in;
    in.Map = &form.Editor().Map;
    in.Viewport = &form.Editor().Viewport;
    in.Show = form.Editor().Show();
    in.BackColor = form.Editor().Settings.BackColor;
    in.Overlay = form.Editor().Overlay();
    form.Renderer().RedrawMap(whole, in);
    QCOMPARE(WindowPixels(form), whole);
}

void TstLiveCheck::showProblems_hidesTheMarksAndIsKept() {
    TShellFixture fx;
    const QString file = WriteBroken(fx);
    {
        TMainWindow& form = fx.MakeShown({file});
        QTRY_COMPARE(LeftOfCell(form, WindowPixels(form), 5, 4), WarningAmber);
        QVERIFY(form.Action(TCmd::ShowProblems)->isChecked());
        QMenu* show = form.menuBar()->actions()[4]->menu();
        QAction* item = nullptr;
        for (QAction* action : show->actions())
            if (action->text() == QStringLiteral("&Problems"))
                item = action;
        QVERIFY(item && item->isCheckable() && item->isChecked());
        const TEditMode mode = form.Editor().State.EditMode;
        item->trigger();
        QVERIFY(!form.Action(TCmd::ShowProblems)->isChecked());
        QTRY_VERIFY(LeftOfCell(form, WindowPixels(form), 5, 4) != WarningAmber);
        // Unlike the other switches it leaves the mode alone.
        QCOMPARE(form.Editor().State.EditMode, mode);
        // The panel still counts.
        QCOMPARE(form.ProblemsStatusText(), QStringLiteral("1 error, 1 warning"));
        QVERIFY(form.close());
    }
    QCOMPARE(QSettings(fx.SettingsFile(), QSettings::IniFormat).value("ShowProblems").toString(),
             QStringLiteral("0"));
    TMainWindow& again = fx.MakeShown({file});
    QVERIFY(!again.Action(TCmd::ShowProblems)->isChecked());
    QTRY_VERIFY(again.Editor().Checker.Current());
    QVERIFY(LeftOfCell(again, WindowPixels(again), 5, 4) != WarningAmber);
}

void TstLiveCheck::toolTip_overAMarkedCellGivesItsMessage() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    QTRY_COMPARE(form.ProblemsStatusText(), QStringLiteral("1 error, 1 warning"));
    QWidget* view = View(form);
    const auto tip = [&](int column, int row) {
        QToolTip::hideText();
        QTest::qWait(0);
        if (QToolTip::isVisible())
            QTest::qWait(400); // the tip fades out
        const QPoint p = CellPoint(form, column, row);
        QHelpEvent help(QEvent::ToolTip, p, view->mapToGlobal(p));
        QApplication::sendEvent(view, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QTRY_COMPARE(tip(5, 4), QStringLiteral("brick 47 at (5, 4) has no meaning"));
    QTRY_VERIFY(tip(12, 8).startsWith(QStringLiteral("TELEPORT at (12, 8) leads to (90, ")));
    QCOMPARE(tip(6, 4), QString());
    form.ExecuteCommand(TCmd::ShowProblems);
    QCOMPARE(tip(5, 4), QString());
}

void TstLiveCheck::fixButton_fixesTheChosenRowInOneUndoStep() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    form.ExecuteCommand(TCmd::CheckMap);
    TMapProblemsWindow* window = form.ProblemsWindow();
    QTreeWidget* list = window->List();
    QPushButton* fix = window->FixButton();
    QCOMPARE(fix->text(), QStringLiteral("Fix"));
    QVERIFY(!fix->isEnabled()); // no row chosen
    // A teleport out of the map has no one remedy.
    list->setCurrentItem(list->topLevelItem(RowOf(list, QStringLiteral("TELEPORT"))));
    QVERIFY(!fix->isEnabled());
    list->setCurrentItem(list->topLevelItem(RowOf(list, QStringLiteral("brick 47"))));
    QVERIFY(fix->isEnabled());
    const int entries = form.Editor().History.Count();
    QTest::mouseClick(fix, Qt::LeftButton);
    QCOMPARE(form.Editor().Map.GetBrick(5, 4), uint8_t(0));
    QCOMPARE(form.Editor().History.Count(), entries + 1);
    QVERIFY(form.IsModified());
    QTRY_COMPARE(Rows(list).size(), 1);
    QVERIFY(Rows(list)[0].startsWith(QStringLiteral("TELEPORT")));
    form.ExecuteCommand(TCmd::Undo);
    QCOMPARE(form.Editor().Map.GetBrick(5, 4), uint8_t(47));
    QTRY_COMPARE(Rows(list).size(), 2);
    QVERIFY(!form.IsModified());
}

void TstLiveCheck::contextMenu_offersTheFix_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("offered");
    QTest::newRow("unknown brick") << "brick 47" << true;
    QTest::newRow("teleport off the map") << "TELEPORT" << false;
}

void TstLiveCheck::contextMenu_offersTheFix() {
    QFETCH(QString, row);
    QFETCH(bool, offered);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteBroken(fx)});
    form.ExecuteCommand(TCmd::CheckMap);
    QTreeWidget* list = form.ProblemsWindow()->List();
    QVERIFY(QTest::qWaitForWindowExposed(form.ProblemsWindow()));
    const QPoint at = list->visualItemRect(list->topLevelItem(RowOf(list, row))).center();
    QMenu* menu = form.ProblemsWindow()->RowMenu(at);
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction* fix = menu->actions().first();
    QCOMPARE(fix->text(), QStringLiteral("Fix"));
    QCOMPARE(fix->isEnabled(), offered);
    const QByteArray before = WriteMapData(form.Editor().Map);
    fix->trigger();
    QCOMPARE(WriteMapData(form.Editor().Map) != before, offered);
    QVERIFY(!form.ProblemsWindow()->RowMenu(QPoint(5, list->viewport()->height() - 2)));
}

// The panel and the marks keep the newer edit's result when the check of
// the edit before ends late.
void TstLiveCheck::editWhileACheckRuns_theNewerResultStays() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown({WriteClean(fx, QStringLiteral("clean.mapa"))});
    QTRY_VERIFY(form.Editor().Checker.Current());
    THeldChecks held;
    form.Editor().Checker.SetRunner(held.Runner());
    PaintAt(form, 5, 4, 47); // a check starts on it
    QCOMPARE(held.Jobs.size(), size_t(1));
    held.Jobs[0].Result = held.Jobs[0].Work();
    QVERIFY(held.Jobs[0].Result);
    PaintAt(form, 6, 4, 48); // edited while it runs
    QCOMPARE(held.Jobs.size(), size_t(2));
    held.Jobs[1].Result = held.Jobs[1].Work();
    held.Jobs[1].Done(held.Jobs[1].Result);
    QCOMPARE(form.ProblemsStatusText(), QStringLiteral("0 errors, 2 warnings"));
    held.Jobs[0].Done(held.Jobs[0].Result);
    QCOMPARE(form.ProblemsStatusText(), QStringLiteral("0 errors, 2 warnings"));
    QTRY_COMPARE(LeftOfCell(form, WindowPixels(form), 6, 4), WarningAmber);
    QCOMPARE(LeftOfCell(form, WindowPixels(form), 5, 4), WarningAmber);
}

QTEST_MAIN(TstLiveCheck)
#include "tst_LiveCheck.moc"
