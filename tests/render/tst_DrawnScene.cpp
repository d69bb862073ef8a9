// Partial repaints against whole redraws: seeded random runs of edits,
// cursor moves, selections, drags, tool outlines, floating blocks and
// scroll steps, every frame brought up to date from the one before and
// compared pixel for pixel with a fresh RedrawMap of the same state.
#include "EditorOverlay.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

using namespace kestrel;

namespace {

const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

int64_t AreaOf(const QList<QRect>& rects) {
    int64_t sum = 0;
    for (const QRect& r : rects)
        sum += int64_t(r.width()) * r.height();
    return sum;
}

// A map larger than the view with bricks of every kind, objects of every
// kind and locations, in a view of an odd size.
struct TRandomScene {
    TMap Map;
    TViewport Viewport;
    TEditorState State;
    TRenderInputs In;
    QRandomGenerator Random;

    explicit TRandomScene(quint32 seed) : Random(seed) {
        Map.Resize(70, 60);
        for (int y = 0; y < Map.Height(); ++y) {
            for (int x = 0; x < Map.Width(); ++x)
                Map.SetBrick(x, y, RandomBrick());
        }
        for (int i = 0; i < 40; ++i)
            AddObject();
        for (int i = 0; i < 20; ++i) {
            TLocation* location = Map.AddLocation();
            location->SetX(Int(Map.Width()));
            location->SetY(Int(Map.Height()));
            location->SetText(QStringLiteral("^%1 place").arg(i % 12));
        }
        Viewport.SetCellWidth(32);
        Viewport.SetCellHeight(16);
        Viewport.SetMapColumns(Map.Width());
        Viewport.SetMapRows(Map.Height());
        Viewport.SetViewWidth(701);
        Viewport.SetViewHeight(453);
        Viewport.SetScrollX(400);
        Viewport.SetScrollY(200);
        State.EditMode = emPen;
        In.Map = &Map;
        In.Viewport = &Viewport;
    }

    // The inputs with the overlay the editor would build from State now.
    const TRenderInputs& Inputs() {
        In.Overlay = OverlayOf(State);
        return In;
    }

    int Int(int bound) { return int(Random.bounded(quint32(bound))); }

    // Empty cells, items, values without a picture and walls of both sets.
    uint8_t RandomBrick() {
        switch (Int(4)) {
        case 0:
            return 0;
        case 1:
            return uint8_t(1 + Int(53));
        default:
            return uint8_t(54 + Int(202));
        }
    }

    void AddObject() {
        TMapObject* object = Map.AddObject();
        const int kind = 1 + Int(10);
        object->FromRecord(DefaultRecord(kind));
        object->SetKind(uint8_t(kind));
        object->SetX(1 + Int(Map.Width() - 2));
        object->SetY(2 + Int(Map.Height() - 3));
        object->SetProp(propGotoX, Int(Map.Width()));
        object->SetProp(propGotoY, Int(Map.Height()));
        object->SetProp(propLengthX, 1 + Int(6));
        object->SetProp(propLengthY, 1 + Int(4));
        object->SetProp(propLength, 1 + Int(4));
        object->SetProp(propOrientation, Int(2));
        object->SetProp(propDirection, Int(4));
        object->SetProp(propColor, Int(7));
    }

    TMapObject* AnyObject() {
        return Map.ObjectCount() == 0 ? nullptr : Map.GetObject(Int(Map.ObjectCount()));
    }

    // A cell around the middle of the view, so most changes are seen.
    QPoint NearCell() {
        const TCellRect visible = Viewport.VisibleCells();
        return {visible.Left + Int(visible.Right - visible.Left + 3) - 1,
                visible.Top + Int(visible.Bottom - visible.Top + 3) - 1};
    }

    // One random change of what the view shows.
    void Step() {
        const QPoint cell = NearCell();
        switch (Int(16)) {
        case 0:
        case 1:
        case 2: // a pen move that paints a cell
            State.EditMode = emPen;
            State.CursorX = cell.x();
            State.CursorY = cell.y();
            Map.SetBrick(cell.x(), cell.y(), RandomBrick());
            break;
        case 3: // a cursor move
            State.CursorX = std::clamp(State.CursorX + Int(3) - 1, 0, Map.Width() - 1);
            State.CursorY = std::clamp(State.CursorY + Int(3) - 1, 0, Map.Height() - 1);
            break;
        case 4: // a scroll step of the keys or a pan
            if (Int(2) == 0)
                Viewport.SetScrollX(Viewport.ScrollX + (Int(2) == 0 ? 30 : -30));
            else
                Viewport.SetScrollY(Viewport.ScrollY + Int(121) - 60);
            break;
        case 5: // select or drop an object
            if (TMapObject* object = AnyObject()) {
                State.EditMode = emSelObj;
                auto found = std::find(State.Selection.begin(), State.Selection.end(), object);
                if (found == State.Selection.end())
                    State.Selection.push_back(object);
                else
                    State.Selection.erase(found);
            }
            break;
        case 6: // move or reshape an object
            if (TMapObject* object = AnyObject()) {
                object->SetX(std::clamp(object->X + Int(5) - 2, 0, 254));
                object->SetY(std::clamp(object->Y + Int(5) - 2, 0, 254));
                object->SetProp(Int(2) == 0 ? propGotoX : propLengthX, 1 + Int(8));
            }
            break;
        case 7: // drag the selection
            State.EditMode = emSelObj;
            State.Dragging = Int(4) != 0;
            State.DragHandle = HandleMove;
            State.DragAnchorX = cell.x();
            State.DragAnchorY = cell.y();
            State.CursorX = cell.x() + Int(5) - 2;
            State.CursorY = cell.y() + Int(5) - 2;
            break;
        case 8: // a rubber band or a frame being dragged
            State.EditMode = Int(2) == 0 ? emFrame : emSelObj;
            State.BandActive = State.EditMode == emSelObj;
            State.LastShift = ssLeft;
            State.StrokeChanged = true;
            State.SelX1 = cell.x();
            State.SelY1 = cell.y();
            State.SelX2 = cell.x() + Int(9) - 4;
            State.SelY2 = cell.y() + Int(9) - 4;
            break;
        case 9: // the button released
            State.LastShift = 0;
            State.BandActive = false;
            State.Dragging = false;
            break;
        case 10: // a floating block carried around
            State.EditMode = emBrickArray;
            if (State.FloatBricks.Width() == 0 || Int(3) == 0) {
                State.FloatBricks.SetSize(1 + Int(5), 1 + Int(4));
                for (int i = 0; i < 12; ++i)
                    State.FloatBricks.Set(Int(5), Int(4), RandomBrick());
            }
            State.SelX1 = cell.x();
            State.SelY1 = cell.y();
            State.SelX2 = cell.x() + State.FloatBricks.Width() - 1;
            State.SelY2 = cell.y() + State.FloatBricks.Height() - 1;
            break;
        case 11: // locations: move one, select one, hover another
            if (Map.LocationCount() > 0) {
                State.EditMode = emSelLoc;
                TLocation* location = Map.GetLocation(Int(Map.LocationCount()));
                if (Int(2) == 0)
                    location->SetX(cell.x());
                State.SelLocation = Map.GetLocation(Int(Map.LocationCount()));
                State.HoverLocation = Int(2) == 0 ? location : nullptr;
            }
            break;
        case 12: // delete or add an object
            State.Selection.clear();
            State.Dragging = false;
            if (Int(2) == 0 && Map.ObjectCount() > 0)
                Map.DeleteObject(Int(Map.ObjectCount()));
            else
                AddObject();
            break;
        case 13: // a show switch
            switch (Int(4)) {
            case 0:
                In.Show.Objects = !In.Show.Objects;
                break;
            case 1:
                In.Show.Locations = !In.Show.Locations;
                break;
            case 2:
                In.Show.Crosslines = !In.Show.Crosslines;
                break;
            default:
                In.Show.TeleportLines = !In.Show.TeleportLines;
                break;
            }
            break;
        default: // a bar of cells, as the bar tool paints it
            Map.Bricks().FillRect(cell.x(), cell.y(), cell.x() + Int(4), cell.y() + Int(3),
                                  RandomBrick());
            break;
        }
    }
};

} // namespace

class TstDrawnScene : public QObject {
    Q_OBJECT
private slots:
    void partialFramesEqualWholeRedraws_data();
    void partialFramesEqualWholeRedraws();
    void penMoveRedrawsTheCellAndTheCursorOutlines();
    void scrollStepRedrawsOnlyTheUncoveredStrip_data();
    void scrollStepRedrawsOnlyTheUncoveredStrip();
    void changeOfAShowSwitchRedrawsTheWholeView();
};

void TstDrawnScene::partialFramesEqualWholeRedraws_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<uint>("backColor");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("zoom"); // view pixels per eight map pixels
    QTest::newRow("seed 1") << 1u << 0u << int(QImage::Format_RGB32) << 8;
    QTest::newRow("seed 2, grey background") << 2u << 0x404040u << int(QImage::Format_RGB32) << 8;
    QTest::newRow("seed 3, premultiplied surface")
        << 3u << 0x102030u << int(QImage::Format_ARGB32_Premultiplied) << 8;
    QTest::newRow("seed 4") << 4u << 0u << int(QImage::Format_RGB32) << 8;
    QTest::newRow("seed 5, blue background") << 5u << 0xFF0000u << int(QImage::Format_RGB32) << 8;
    QTest::newRow("seed 6 at 12.5 %") << 6u << 0x404040u << int(QImage::Format_RGB32) << 1;
    QTest::newRow("seed 7 at 25 %") << 7u << 0u << int(QImage::Format_RGB32) << 2;
    QTest::newRow("seed 8 at 50 %") << 8u << 0x102030u << int(QImage::Format_RGB32) << 4;
    QTest::newRow("seed 9 at 200 %") << 9u << 0u << int(QImage::Format_ARGB32_Premultiplied) << 16;
}

void TstDrawnScene::partialFramesEqualWholeRedraws() {
    QFETCH(quint32, seed);
    QFETCH(uint, backColor);
    QFETCH(int, format);
    QFETCH(int, zoom);
    TRandomScene scene(seed);
    scene.Viewport.SetZoom(zoom);
    scene.Viewport.SetScrollX(scene.Viewport.ScrollX);
    scene.Viewport.SetScrollY(scene.Viewport.ScrollY);
    scene.In.BackColor = backColor;
    QImage partial(scene.Viewport.ViewWidth, scene.Viewport.ViewHeight, QImage::Format(format));
    TDrawnScene drawn;
    Renderer().UpdateMap(partial, scene.Inputs(), drawn);
    int partialSteps = 0;
    for (int step = 0; step < 400; ++step) {
        scene.Step();
        const TMapDamage damage = Damage(drawn, Renderer().DescribeScene(scene.Inputs()));
        partialSteps += damage.Whole ? 0 : 1;
        Renderer().UpdateMap(partial, scene.Inputs(), drawn);
        QImage whole;
        Renderer().RedrawMap(whole, scene.Inputs());
        if (partial.convertToFormat(QImage::Format_RGB32) != whole) {
            whole.save(QStringLiteral("whole.png"));
            partial.save(QStringLiteral("partial.png"));
            QFAIL(qPrintable(QStringLiteral("step %1 differs").arg(step)));
        }
    }
    // Changes of the edit mode and the switches redraw everything; most
    // other steps go the partial way.
    QVERIFY2(partialSteps > 160, qPrintable(QString::number(partialSteps)));
}

void TstDrawnScene::penMoveRedrawsTheCellAndTheCursorOutlines() {
    TRandomScene scene(7);
    scene.In.Show.Objects = false;
    scene.In.Show.Locations = false;
    const TCellRect visible = scene.Viewport.VisibleCells();
    scene.State.CursorX = visible.Left + 5;
    scene.State.CursorY = visible.Top + 5;
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.State.CursorX += 1;
    scene.Map.SetBrick(scene.State.CursorX, scene.State.CursorY,
                       uint8_t(scene.Map.GetBrick(scene.State.CursorX, scene.State.CursorY) ^ 1));
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.Inputs()));
    QVERIFY(!damage.Whole);
    QCOMPARE(damage.Dx, 0);
    // The old and the new cursor cell, which is the painted one.
    const TViewRect old = scene.Viewport.CellRectToScreen(
        {scene.State.CursorX - 1, scene.State.CursorY, scene.State.CursorX, scene.State.CursorY});
    const QRect both(QPoint(old.Left, old.Top), QPoint(old.Right - 1, old.Bottom - 1));
    QCOMPARE(damage.Rects, QList<QRect>{both});
}

void TstDrawnScene::scrollStepRedrawsOnlyTheUncoveredStrip_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QRect>("strip");
    QTest::newRow("right") << 30 << 0 << QRect(701 - 30, 0, 30, 453);
    QTest::newRow("left") << -30 << 0 << QRect(0, 0, 30, 453);
    QTest::newRow("down") << 0 << 30 << QRect(0, 453 - 30, 701, 30);
    QTest::newRow("up") << 0 << -30 << QRect(0, 0, 701, 30);
}

void TstDrawnScene::scrollStepRedrawsOnlyTheUncoveredStrip() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QRect, strip);
    TRandomScene scene(8);
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.Viewport.SetScrollX(scene.Viewport.ScrollX + dx);
    scene.Viewport.SetScrollY(scene.Viewport.ScrollY + dy);
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.Inputs()));
    QVERIFY(!damage.Whole);
    QCOMPARE(damage.Dx, dx);
    QCOMPARE(damage.Dy, dy);
    QCOMPARE(damage.Rects, QList<QRect>{strip});
    QCOMPARE(AreaOf(damage.Rects), int64_t(strip.width()) * strip.height());
}

void TstDrawnScene::changeOfAShowSwitchRedrawsTheWholeView() {
    TRandomScene scene(9);
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.In.Show.Crosslines = true;
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.Inputs()));
    QVERIFY(damage.Whole);
    QCOMPARE(damage.Rects, QList<QRect>{QRect(0, 0, 701, 453)});
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstDrawnScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DrawnScene.moc"
