// Partial repaints against whole redraws: seeded random runs of edits,
// cursor moves, selections, drags, tool outlines, floating blocks,
// highlighted cells, the marks of a comparison, the mirror axis, cells marked
// as differing from their mirror image, problem marks, links and scroll
// steps, every frame brought up to date from the one before and compared
// pixel for pixel with a fresh RedrawMap of the same state.
#include "BrickReplace.h"
#include "CompareLayer.h"
#include "EditorOverlay.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

using namespace kestrel;

namespace {

// Built on first use, when main has already made the QGuiApplication; an object at namespace scope
// would be built before it. The tests share it, which works because it is const and the state of a
// frame lives in TDrawnScene.
const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// Adds the areas one by one, so overlapping rectangles count twice. A sum equal to the area of the
// expected strip thus also shows that nothing is painted twice.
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
    // The marks of a comparison with another map, while shown.
    TCompareMarks Marks;
    bool MarksShown = false;
    // The highlighted cells: every cell of one value, as a search marks
    // them (followed through edits), or cells chosen at random; none while
    // HighlightShown is off.
    TBrickGrid HighlightMarks;
    bool HighlightShown = false;
    int HighlightValue = -1; // -1: the random cells
    QRgb HighlightColor = TCellHighlight().Color;
    // The marks of symmetry mode, which the editor's state does not hold.
    TMirror Axis = TMirror::Off;
    std::shared_ptr<const std::vector<QPoint>> Marked;
    // The problems the checker would have found, and their marks.
    std::vector<TMapProblem> Problems;
    std::shared_ptr<const TProblemMarks> ProblemMarks;
    bool EveryLink = false;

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
        In.Overlay.Compare = MarksShown ? &Marks : nullptr;
        if (HighlightShown && HighlightValue >= 0) {
            TBrickReplace find;
            find.Add(uint8_t(HighlightValue), uint8_t(HighlightValue));
            find.Mark(Map.Bricks(), TBrickReplace::Whole(Map.Bricks()), HighlightMarks);
        }
        In.Overlay.Highlight.Cells = HighlightShown ? &HighlightMarks : nullptr;
        In.Overlay.Highlight.Color = HighlightColor;
        In.Overlay.SymmetryAxis = Axis;
        In.Overlay.MarkedCells = Marked;
        In.Overlay.Problems = ProblemMarks;
        AddLinks(In.Overlay, Map, State, EveryLink);
        return In;
    }

    // Cells marked around a cell, in row order as the editor lists them.
    void MarkCellsNear(const QPoint& cell) {
        std::vector<QPoint> cells;
        for (int i = 0; i < 1 + Int(12); ++i)
            cells.emplace_back(std::clamp(cell.x() + Int(9) - 4, 0, Map.Width() - 1),
                               std::clamp(cell.y() + Int(7) - 3, 0, Map.Height() - 1));
        std::sort(cells.begin(), cells.end(), [](const QPoint& a, const QPoint& b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        Marked = std::make_shared<const std::vector<QPoint>>(std::move(cells));
    }

    // From 0 to bound - 1; the bound must be positive. Int(5) - 2, for example, gives -2 to 2.
    int Int(int bound) { return int(Random.bounded(quint32(bound))); }

    // Empty cells, items, values without a picture and walls of both sets.
    uint8_t RandomBrick() {
        // A quarter of the cells is empty, a quarter gets 1 to 53, and half gets 54 to 255.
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
        // A few names, so most sources open something and some nothing.
        object->SetProp(propTarget, Int(6));
        object->SetProp(propTargetName, Int(5));
    }

    // Runs of changed cells row by row around `cell`, some objects changed
    // and the places others left, as a diff gives them.
    void NewMarks(const QPoint& cell) {
        Marks = {};
        int row = cell.y() - 6;
        for (int i = 0; i < 12; ++i) {
            row += Int(2);
            const int left = cell.x() - 8 + Int(16);
            Marks.Cells.push_back({left, row, left + Int(5), row});
        }
        for (int i = 0; i < 4; ++i) {
            if (const TMapObject* object = AnyObject())
                Marks.Changed.push_back(object->GetRect());
            const int x = cell.x() - 5 + Int(10), y = cell.y() - 4 + Int(8);
            Marks.Gone.push_back({x, y, x + Int(4), y + Int(3)});
        }
        Marks.NewGeneration();
        MarksShown = true;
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

    // A problem at a cell or around a few, as a brick's or an object's.
    TMapProblem RandomProblem() {
        const QPoint cell = NearCell();
        TMapProblem p;
        p.Severity = Int(2) == 0 ? TProblemSeverity::Error : TProblemSeverity::Warning;
        const bool wide = Int(3) == 0;
        p.Cells = {cell.x(), cell.y(), cell.x() + (wide ? Int(6) : 0),
                   cell.y() + (wide ? Int(4) : 0)};
        return p;
    }

    // A newer result of the checker: a fresh list, or one problem more,
    // fewer or changed.
    void NewProblems() {
        switch (Int(4)) {
        case 0:
            Problems.clear();
            for (int i = Int(12); i > 0; --i)
                Problems.push_back(RandomProblem());
            break;
        case 1:
            Problems.push_back(RandomProblem());
            break;
        case 2:
            if (!Problems.empty())
                Problems.erase(Problems.begin() + Int(int(Problems.size())));
            break;
        default:
            if (!Problems.empty())
                Problems[size_t(Int(int(Problems.size())))] = RandomProblem();
            break;
        }
        ProblemMarks = TProblemMarks::Of(Problems);
    }

    // One random change of what the view shows.
    void Step() {
        const QPoint cell = NearCell();
        switch (Int(26)) {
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
        case 16: // a comparison's marks: new ones, or switched off or on
            if (Int(3) == 0)
                MarksShown = !MarksShown;
            else
                NewMarks(cell);
            break;
        case 17: // a search starts, ends or finds another value
            HighlightShown = Int(4) != 0;
            HighlightValue = Int(3) == 0 ? -1 : Map.GetBrick(cell.x(), cell.y());
            if (HighlightValue < 0) {
                HighlightMarks.SetSize(Map.Width(), Map.Height());
                for (int i = 0; i < 300; ++i)
                    HighlightMarks.Set(Int(Map.Width()), Int(Map.Height()), 1);
            }
            break;
        case 18: // cells marked or unmarked one by one, or a new colour
            if (Int(5) == 0) {
                HighlightColor = qRgb(Int(256), Int(256), Int(256));
                break;
            }
            HighlightValue = -1;
            if (HighlightMarks.Width() != Map.Width())
                HighlightMarks.SetSize(Map.Width(), Map.Height());
            for (int i = 0; i < 4; ++i)
                HighlightMarks.Set(cell.x() + Int(5) - 2, cell.y() + Int(5) - 2, uint8_t(Int(2)));
            break;
        case 19: // symmetry mode's mirror
            Axis = TMirror(Int(4));
            break;
        case 20: // cells marked near the cursor, or none
        case 21:
            if (Int(5) == 0)
                Marked.reset();
            else
                MarkCellsNear(cell);
            break;
        case 14:
        case 15: // the checker's newer result; now and then the marks switched
            if (Int(6) == 0)
                In.Show.Problems = !In.Show.Problems;
            else
                NewProblems();
            break;
        case 24: // every link drawn, or those of the selection and the hovered
            EveryLink = !EveryLink;
            break;
        case 25: // a source's target or a door's name changed
            if (TMapObject* object = AnyObject())
                object->SetProp(Int(2) == 0 ? propTarget : propTargetName, Int(6));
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
    void newCompareMarksRedrawTheWholeViewAndTheSameDoNot();
    void markingCellsRedrawsOnlyThoseCells();
    void markedCellsRedrawOnlyTheCellsThatChanged();
    void everyCellMarkedAtOnceRedrawsTheWholeView();
};

void TstDrawnScene::partialFramesEqualWholeRedraws_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<uint>("backColor");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("zoom"); // view pixels per eight map pixels
    // The operator takes the type from the value, and it has to match the column exactly; hence
    // the u suffixes and the casts to int.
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
    // Scrolling right by 30 moves the old picture 30 pixels to the left. Its 671 remaining columns
    // are reused, and only columns 671 to 700 are new.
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

// The scene keeps the marks' number only: a new number is a whole redraw,
// an edit beside the same marks is not.
void TstDrawnScene::newCompareMarksRedrawTheWholeViewAndTheSameDoNot() {
    TRandomScene scene(10);
    scene.NewMarks(QPoint(20, 20));
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.Map.SetBrick(30, 30, uint8_t(scene.Map.GetBrick(30, 30) ^ 1));
    QVERIFY(!Damage(before, Renderer().DescribeScene(scene.Inputs())).Whole);
    scene.Marks.NewGeneration();
    QVERIFY(Damage(before, Renderer().DescribeScene(scene.Inputs())).Whole);
    scene.MarksShown = false;
    const TDrawnScene hidden = Renderer().DescribeScene(scene.Inputs());
    QVERIFY(Damage(before, hidden).Whole);
    QVERIFY(!Damage(hidden, Renderer().DescribeScene(scene.Inputs())).Whole);
}

// A search that finds one more cell in a row, and a highlight that ends.
void TstDrawnScene::markingCellsRedrawsOnlyThoseCells() {
    TRandomScene scene(10);
    scene.In.Show.Objects = false;
    scene.In.Show.Locations = false;
    const TCellRect visible = scene.Viewport.VisibleCells();
    const int x = visible.Left + 4, y = visible.Top + 3;
    scene.HighlightMarks.SetSize(scene.Map.Width(), scene.Map.Height());
    scene.HighlightMarks.Set(x, y, 1);
    scene.HighlightShown = true;
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.HighlightMarks.Set(x + 2, y, 1);
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.Inputs()));
    QVERIFY(!damage.Whole);
    const TViewRect cell = scene.Viewport.CellRectToScreen({x + 2, y, x + 2, y});
    QCOMPARE(damage.Rects, QList<QRect>{QRect(QPoint(cell.Left, cell.Top),
                                              QPoint(cell.Right - 1, cell.Bottom - 1))});

    scene.HighlightShown = false;
    const TMapDamage ended = Damage(Renderer().DescribeScene(scene.Inputs()), before);
    const TViewRect first = scene.Viewport.CellRectToScreen({x, y, x, y});
    QVERIFY(!ended.Whole);
    QCOMPARE(ended.Rects, QList<QRect>{QRect(QPoint(first.Left, first.Top),
                                             QPoint(first.Right - 1, first.Bottom - 1))});
}

void TstDrawnScene::markedCellsRedrawOnlyTheCellsThatChanged() {
    TRandomScene scene(10);
    const TCellRect visible = scene.Viewport.VisibleCells();
    const QPoint a(visible.Left + 3, visible.Top + 4), b(visible.Left + 9, visible.Top + 6);
    scene.Marked = std::make_shared<const std::vector<QPoint>>(std::vector<QPoint>{a});
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    // The same list again is no change at all.
    QVERIFY(Damage(before, Renderer().DescribeScene(scene.Inputs())).Rects.isEmpty());
    scene.Marked = std::make_shared<const std::vector<QPoint>>(std::vector<QPoint>{a, b});
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.Inputs()));
    QVERIFY(!damage.Whole);
    // The cell and its neighbours in the row, whose frames may join its own.
    const TViewRect cells = scene.Viewport.CellRectToScreen({b.x() - 1, b.y(), b.x() + 1, b.y()});
    QCOMPARE(damage.Rects, (QList<QRect>{QRect(QPoint(cells.Left, cells.Top),
                                               QPoint(cells.Right - 1, cells.Bottom - 1))}));
}

void TstDrawnScene::everyCellMarkedAtOnceRedrawsTheWholeView() {
    TRandomScene scene(11);
    const TDrawnScene before = Renderer().DescribeScene(scene.Inputs());
    scene.Marked = std::make_shared<const std::vector<QPoint>>(
        AsymmetricCells(scene.Map.Bricks(), TMirror::LeftRight));
    QVERIFY(Damage(before, Renderer().DescribeScene(scene.Inputs())).Whole);
    // Turning symmetry mode on draws its axis: the whole view.
    const TDrawnScene marked = Renderer().DescribeScene(scene.Inputs());
    scene.Axis = TMirror::HalfTurn;
    QVERIFY(Damage(marked, Renderer().DescribeScene(scene.Inputs())).Whole);
}

// The application object must exist before the first drawing, so it is made ahead of the test. The
// exit code is the result of qExec, which is 0 when all tests pass.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstDrawnScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DrawnScene.moc"
