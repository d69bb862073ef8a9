// Zoom through the real window: Ctrl+wheel over the map view around the
// mouse, the shortcuts around the view's centre, the level in its status
// panel and in the settings, the pop-up menu key at the cursor cell.
#include "MapView.h"
#include "ShellFixture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QWheelEvent>

using namespace kestrel;

namespace {

QWidget* View(TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

QString ZoomPanel(TMainWindow& form) {
    return form.findChild<QLabel*>(QStringLiteral("StatusZoom"))->text();
}

// A map larger than the view at every level but 12.5 %, scrolled inside,
// at a zoom level.
void LargeMap(TMainWindow& form, int zoom = ZoomFull) {
    TEditor& ed = form.Editor();
    ed.Viewport.SetZoom(zoom);
    ed.Map.Resize(200, 200);
    form.UpdateViewport();
    ed.Viewport.SetScrollX(3000);
    ed.Viewport.SetScrollY(1500);
}

void CtrlWheel(QWidget* view, QPoint at, int delta) {
    QWheelEvent e(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
}

} // namespace

class TstViewZoom : public QObject {
    Q_OBJECT
private slots:
    void startsAtFullSize() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        QCOMPARE(form.Editor().Viewport.Zoom, 8);
        QCOMPARE(ZoomPanel(form), QStringLiteral("100%"));
    }

    // Each notch a level; the cell under the mouse stays under it, and the
    // cursor cell is that cell.
    void ctrlWheelZoomsAroundTheCellUnderTheMouse() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        LargeMap(form);
        TEditor& ed = form.Editor();
        QWidget* view = View(form);
        const QPoint at(view->width() / 3, view->height() / 4);
        QTest::mouseMove(view, at);
        const int column = ed.Viewport.ColumnAt(at.x()), row = ed.Viewport.RowAt(at.y());
        CtrlWheel(view, at, -120); // towards the user: out
        QCOMPARE(ed.Viewport.Zoom, 4);
        QCOMPARE(ZoomPanel(form), QStringLiteral("50%"));
        QCOMPARE(ed.Viewport.ColumnAt(at.x()), column);
        QCOMPARE(ed.Viewport.RowAt(at.y()), row);
        CtrlWheel(view, at, -240);
        QCOMPARE(ed.Viewport.Zoom, 1);
        QCOMPARE(ZoomPanel(form), QStringLiteral("12.5%"));
        // The map's 400 rows of pixels are centred now: another cell.
        const int centredRow = ed.Viewport.RowAt(at.y());
        CtrlWheel(view, at, 480);
        QCOMPARE(ed.Viewport.Zoom, 16);
        QCOMPARE(ZoomPanel(form), QStringLiteral("200%"));
        QCOMPARE(ed.Viewport.ColumnAt(at.x()), column);
        QCOMPARE(ed.Viewport.RowAt(at.y()), centredRow);
        QCOMPARE(ed.State.CursorX, column);
        QCOMPARE(ed.State.CursorY, centredRow);
        QCOMPARE(ed.History.Count(), 1); // zooming records nothing
    }

    void shortcutsZoomAroundTheViewsCentre_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("panel");
        QTest::newRow("Ctrl+- out") << int(Qt::Key_Minus) << 8 << 4 << "50%";
        QTest::newRow("Ctrl++ in") << int(Qt::Key_Plus) << 8 << 16 << "200%";
        QTest::newRow("Ctrl+= in") << int(Qt::Key_Equal) << 4 << 8 << "100%";
        QTest::newRow("Ctrl+- stops at 12.5 %") << int(Qt::Key_Minus) << 1 << 1 << "12.5%";
        QTest::newRow("Ctrl+0 full size") << int(Qt::Key_0) << 2 << 8 << "100%";
        // 200 x 200 cells fit at no level: the smallest.
        QTest::newRow("Ctrl+9 to fit") << int(Qt::Key_9) << 16 << 1 << "12.5%";
    }
    void shortcutsZoomAroundTheViewsCentre() {
        QFETCH(int, key);
        QFETCH(int, start);
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        LargeMap(form, start);
        QWidget* view = View(form);
        view->setFocus();
        const QPoint centre(ed.Viewport.ViewWidth / 2, ed.Viewport.ViewHeight / 2);
        const int column = ed.Viewport.ColumnAt(centre.x()), row = ed.Viewport.RowAt(centre.y());
        QTest::keyClick(view, Qt::Key(key), Qt::ControlModifier);
        QTEST(ed.Viewport.Zoom, "zoom");
        QTEST(ZoomPanel(form), "panel");
        QCOMPARE(ed.State.EditMode, emSelObj); // the digits kept their meaning
        if (ed.Viewport.FitZoom() != ed.Viewport.Zoom) {
            QCOMPARE(ed.Viewport.ColumnAt(centre.x()), column);
            QCOMPARE(ed.Viewport.RowAt(centre.y()), row);
        }
    }

    // The largest level that shows the whole map, centred.
    void zoomToFitShowsTheWholeMap() {
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        ed.Map.Resize(40, 80); // 1280 x 1280 pixels at 100 %
        form.UpdateViewport();
        const TViewport& s = ed.Viewport;
        QVERIFY(s.ViewWidth >= 640 && s.ViewHeight >= 640 && s.ViewHeight < 1280);
        form.Action(TCmd::ZoomFit)->trigger();
        QCOMPARE(s.Zoom, 4);
        QCOMPARE(s.CellLeft(0), (s.ViewWidth - 640) / 2);
        QCOMPARE(s.CellTop(0), (s.ViewHeight - 640) / 2);
    }

    void levelIsKeptInTheSettings() {
        TShellFixture fx;
        {
            TMainWindow& form = fx.Make();
            form.Action(TCmd::ZoomOut)->trigger();
            form.Action(TCmd::ZoomOut)->trigger();
            QVERIFY(form.close());
        }
        QCOMPARE(QSettings(fx.SettingsFile(), QSettings::IniFormat).value("Zoom").toInt(), 250);
        TMainWindow& again = fx.Make();
        QCOMPARE(again.Editor().Viewport.Zoom, 2);
        QCOMPARE(ZoomPanel(again), QStringLiteral("25%"));
    }

    // The menu key opens the pop-up menu over the middle of the cursor cell.
    void menuKeyOpensThePopupAtTheCursorCellAtEveryLevel_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("%d/8", zoom) << zoom;
    }
    void menuKeyOpensThePopupAtTheCursorCellAtEveryLevel() {
        QFETCH(int, zoom);
        TShellFixture fx;
        TMainWindow& form = fx.MakeShown();
        TEditor& ed = form.Editor();
        LargeMap(form, zoom);
        QWidget* view = View(form);
        const TViewport& s = ed.Viewport;
        const int column = s.ColumnAt(view->width() / 2), row = s.RowAt(view->height() / 2);
        QTest::mouseMove(view, QPoint(s.CellLeft(column), s.CellTop(row)));
        QCOMPARE(ed.State.CursorX, column);
        // Where the view asks for the menu (the menu itself may be moved to
        // fit the screen).
        QPoint asked(-1, -1);
        qobject_cast<TMapView*>(view)->PopupRequested = [&](const QPoint& p) { asked = p; };
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(view, &menuKey);
        const QPoint at = view->mapFromGlobal(asked);
        QCOMPARE(s.ColumnAt(at.x()), column);
        QCOMPARE(s.RowAt(at.y()), row);
    }
};

QTEST_MAIN(TstViewZoom)
#include "tst_ViewZoom.moc"
