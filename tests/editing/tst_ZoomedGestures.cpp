// Every tool at every zoom level: the same gestures on the same cells give
// the same map at 12.5, 25 and 200 % as at 100 %; edge scrolling, the
// middle-button pan and the keys move the view by view pixels.
#include "MapFile.h"
#include "TestHost.h"

#include <QTest>
#include <functional>

using namespace kestrel;

namespace {

using TGesture = std::function<void(TEditor&, TUser&)>;

// A 40 x 30 map with a pattern of walls, a trigger area, a teleport and a
// location, in a 1000 x 600 view at the given level, scrolled to the top.
struct TZoomRig {
    TTestHost Host;
    TEditor E{Host};
    TUser User{E};

    explicit TZoomRig(int zoom) {
        E.Map.Resize(40, 30);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                E.Map.SetBrick(x, y, (x + y) % 3 == 0 ? 60 : 0);
        TMapObject* area = E.Map.AddObject();
        area->FromRecord(DefaultRecord(okTrigger));
        area->SetKind(okTrigger);
        area->SetX(3);
        area->SetY(3);
        area->SetProp(propLengthX, 4);
        area->SetProp(propLengthY, 3);
        TMapObject* teleport = E.Map.AddObject();
        teleport->FromRecord(DefaultRecord(okTeleport));
        teleport->SetKind(okTeleport);
        teleport->SetX(6);
        teleport->SetY(12);
        E.Map.SortObjects();
        TLocation* location = E.Map.AddLocation();
        location->SetX(12);
        location->SetY(10);
        location->SetText(QStringLiteral("^1spot"));
        E.ResetEditorState();
        E.ResetHistory();
        E.Viewport.SetZoom(zoom);
        E.UpdateViewport(1000, 600);
        E.Viewport.SetScrollX(0);
        E.Viewport.SetScrollY(0);
    }
    void Brush(TCmd mode, uint8_t brush) {
        E.Execute(mode);
        E.State.Brush = brush;
    }
    // A press and drag from a view pixel to the middle of a cell.
    void DragFromPixel(int px, int py, int column, int row) {
        E.MapMove(0, px, py);
        E.MapPress(TMouseButton::Left, ssLeft, px, py);
        E.MapMove(ssLeft, User.X(column), User.Y(row));
        E.MapRelease(TMouseButton::Left, 0, User.X(column), User.Y(row));
    }
};

QByteArray MapAfter(int zoom, const std::function<void(TZoomRig&)>& gesture) {
    TZoomRig rig(zoom);
    gesture(rig);
    // What a mode change leaves behind (a floating block dropped) belongs
    // to the map too.
    rig.E.Execute(TCmd::Pen);
    return WriteMapData(rig.E.Map);
}

} // namespace

class TstZoomedGestures : public QObject {
    Q_OBJECT
private slots:
    void SameGesturesGiveTheSameMapAtEveryLevel_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("gesture");
        const char* const names[] = {"pen stroke",
                                     "clear",
                                     "frame",
                                     "bar",
                                     "fill",
                                     "fill all",
                                     "block drag",
                                     "object move",
                                     "resize handle",
                                     "band selection",
                                     "location move",
                                     "teleport destination",
                                     "pop-up menu cell"};
        for (int zoom : {1, 2, 16})
            for (int g = 0; g < int(std::size(names)); ++g)
                QTest::addRow("%s at %d/8", names[g], zoom) << zoom << g;
    }
    void SameGesturesGiveTheSameMapAtEveryLevel() {
        QFETCH(int, zoom);
        QFETCH(int, gesture);
        const std::function<void(TZoomRig&)> gestures[] = {
            [](TZoomRig& r) {
                r.Brush(TCmd::Pen, 200);
                r.User.Stroke({{2, 2}, {3, 2}, {4, 3}, {5, 5}});
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::Clear, 0);
                r.User.Stroke({{0, 0}, {3, 0}, {3, 3}});
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::Frame, 190);
                r.User.Stroke({{1, 1}, {4, 3}, {6, 5}});
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::Bar, 190);
                r.User.Stroke({{8, 1}, {11, 6}});
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::Fill, 70);
                r.User.Click(1, 0);
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::FillAll, 80);
                r.User.Click(0, 0);
            },
            [](TZoomRig& r) {
                r.Brush(TCmd::Pen, 1);
                r.User.Stroke({{1, 1}, {4, 3}}, ssCtrl);
                r.User.Stroke({{2, 2}, {5, 4}, {8, 7}});
            },
            [](TZoomRig& r) {
                r.E.Execute(TCmd::SelectObjects);
                r.User.Click(4, 4);
                r.User.Stroke({{4, 4}, {7, 6}, {9, 6}});
            },
            [](TZoomRig& r) {
                r.E.Execute(TCmd::SelectObjects);
                r.User.Click(4, 4);
                // The right edge's last pixel inside the area, then its
                // bottom-left corner.
                const TViewport& s = r.E.Viewport;
                r.DragFromPixel(s.CellLeft(7) - 1, r.User.Y(4), 10, 4);
                r.DragFromPixel(s.CellLeft(3), s.CellTop(6) - 1, 2, 8);
            },
            [](TZoomRig& r) {
                r.E.Execute(TCmd::SelectObjects);
                r.User.Stroke({{2, 2}, {8, 14}}, ssCtrl);
                r.E.Execute(TCmd::Delete);
            },
            [](TZoomRig& r) {
                r.E.Execute(TCmd::SelectLocations);
                r.User.Click(12, 10);
                r.User.Stroke({{12, 10}, {14, 12}});
            },
            [](TZoomRig& r) {
                r.E.Execute(TCmd::SelectObjects);
                r.User.Click(6, 12);
                r.User.Click(13, 15, ssAlt);
            },
            [](TZoomRig& r) {
                r.User.Press(7, 9, 0, TMouseButton::Right);
                r.User.Release(0, TMouseButton::Right);
                r.E.Execute(TCmd::AddButton);
            },
        };
        const QByteArray atFull = MapAfter(8, gestures[gesture]);
        const QByteArray zoomed = MapAfter(zoom, gestures[gesture]);
        // The gesture changed something, and the same at both levels.
        QVERIFY(atFull != MapAfter(8, [](TZoomRig&) {}));
        QCOMPARE(zoomed, atFull);
    }

    // One tick of the edge timer, a middle-button drag and a key step each
    // move the map by the same view pixels at every level.
    void ScrollingMovesByViewPixels_data() {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("%d/8", zoom) << zoom;
    }
    void ScrollingMovesByViewPixels() {
        QFETCH(int, zoom);
        TZoomRig rig(zoom);
        TEditor& e = rig.E;
        e.Map.Resize(255, 255);
        e.UpdateViewport(1000, 400); // smaller than the map at every level
        e.Viewport.SetScrollX(0);
        e.Viewport.SetScrollY(0);
        const auto left = [&] { return e.Viewport.CellLeft(0); };
        const auto top = [&] { return e.Viewport.CellTop(0); };
        const int x0 = left(), y0 = top();
        // The left button held at the right edge.
        e.Execute(TCmd::SelectLocations);
        e.MapMove(ssLeft, 999, 300);
        e.AutoScrollStep();
        QCOMPARE(left(), x0 - 30);
        e.MapRelease(TMouseButton::Left, 0, 999, 300);
        // The middle button dragged 40 pixels right and 20 down.
        e.MapPress(TMouseButton::Middle, ssMiddle, 500, 300);
        e.MapMove(ssMiddle, 540, 320);
        e.MapRelease(TMouseButton::Middle, 0, 540, 320);
        QCOMPARE(left(), x0 - 30 + 40);
        QCOMPARE(top(), y0 + 20);
        e.KeyPress(QLatin1Char('s'));
        QCOMPARE(top(), y0 + 20 - 30);
    }
};

QTEST_GUILESS_MAIN(TstZoomedGestures)
#include "tst_ZoomedGestures.moc"
