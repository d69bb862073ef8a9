// The problem marks: a two-pixel frame just outside the problem's cells in
// red or amber at every zoom level, nothing while the view shows no
// problems, the marks' order, and the damage a new list of marks makes.
#include "MapRenderer.h"
#include "ProblemLayer.h"

#include <QGuiApplication>
#include <QTest>

using namespace kestrel;

// Checks the marks along two paths. For pixels, a list of problems becomes marks through
// TProblemMarks::Of, goes into the overlay and is drawn by RedrawMap, and the result is compared
// with a picture without problems. For damage, DescribeScene records a scene before and after a
// change, and Damage gives the rectangles to redraw or says that the whole view is due. Declaring
// the metatype lets cell rectangles be used as a column of test data.
Q_DECLARE_METATYPE(kestrel::TCellRect)

namespace {

constexpr QRgb ErrorRed = 0xFFFF2828;
constexpr QRgb WarningAmber = 0xFFFFB400;

// Built at the first call, which comes after main has created the application object, and then
// shared by the tests.
const TMapRenderer& Renderer() {
    static const TMapRenderer renderer;
    return renderer;
}

// The corners of cells are both included: {4, 2, 4, 2} is one cell, {2, 3, 6, 4} is five columns
// by two rows.
TMapProblem Problem(const TCellRect& cells, bool error) {
    TMapProblem p;
    p.Severity = error ? TProblemSeverity::Error : TProblemSeverity::Warning;
    p.X = cells.Left;
    p.Y = cells.Top;
    p.Cells = cells;
    return p;
}

// A 12 x 8 map with bricks of several kinds, in a view larger than the map
// at a zoom level.
struct TScene {
    TMap Map;
    TViewport Viewport;
    TRenderInputs In;

    explicit TScene(int zoom = ZoomFull) {
        Map.Resize(12, 8);
        Map.FillBorder(182);
        for (int x = 1; x < 11; ++x)
            Map.SetBrick(x, 3, uint8_t(x % 2 ? 60 : 22));
        Viewport = TViewport::WholeMap(12, 8, ZoomFull);
        // The spare 40 x 30 pixels leave room at full size for frames that lie outside the map's
        // edge cells.
        Viewport.SetViewWidth(12 * 32 + 40);
        Viewport.SetViewHeight(8 * 16 + 30);
        Viewport.SetZoom(zoom);
        Viewport.SetScrollX(0);
        Viewport.SetScrollY(0);
        // The inputs point at this scene's own members, so a copied scene would go on drawing the
        // map and viewport of the first.
        In.Map = &Map;
        In.Viewport = &Viewport;
    }
    // The marks stay in the overlay after the call, until the next call replaces them; an empty
    // list gives the plain picture to compare with.
    QImage Render(const std::vector<TMapProblem>& problems) {
        In.Overlay.Problems = TProblemMarks::Of(problems);
        QImage image;
        Renderer().RedrawMap(image, In);
        return image;
    }
};

} // namespace

class TstProblemLayer : public QObject {
    Q_OBJECT
private slots:
    void mark_framesTheCellsJustOutside_data();
    void mark_framesTheCellsJustOutside();
    void marks_areNotDrawnWhileTheViewShowsNoProblems();
    void marks_areSortedByTopRowAndKnowTheTallest();
    void newMarks_damageOnlyTheMarksThatDiffer();
    void manyNewMarks_redrawTheWholeView();
};

void TstProblemLayer::mark_framesTheCellsJustOutside_data() {
    QTest::addColumn<TCellRect>("cells");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("zoom");
    QTest::newRow("error cell") << TCellRect{4, 2, 4, 2} << true << 8;
    QTest::newRow("warning around an object") << TCellRect{2, 3, 6, 4} << false << 8;
    QTest::newRow("error at 200 %") << TCellRect{3, 3, 5, 3} << true << 16;
    QTest::newRow("warning at 50 %") << TCellRect{3, 2, 4, 5} << false << 4;
    QTest::newRow("border run at the map's edge") << TCellRect{0, 0, 4, 0} << false << 8;
}

void TstProblemLayer::mark_framesTheCellsJustOutside() {
    QFETCH(TCellRect, cells);
    QFETCH(bool, error);
    QFETCH(int, zoom);
    TScene scene(zoom);
    const QImage plain = scene.Render({});
    const QImage marked = scene.Render({Problem(cells, error)});
    // Right and Bottom are one past the last pixel of the cells, which is why the checks below
    // start from Right - 1 and Bottom - 1.
    const TViewRect v = scene.Viewport.CellRectToScreen(cells);
    const QRgb color = error ? ErrorRed : WarningAmber;
    // Halfway along each side, so the samples stay clear of the corners.
    const int midX = (v.Left + v.Right) / 2, midY = (v.Top + v.Bottom) / 2;
    // Two pixels on each side, outside the cells.
    for (int k = 1; k <= 2; ++k) {
        QCOMPARE(marked.pixel(v.Left - k, midY), color);
        QCOMPARE(marked.pixel(v.Right - 1 + k, midY), color);
        QCOMPARE(marked.pixel(midX, v.Top - k), color);
        QCOMPARE(marked.pixel(midX, v.Bottom - 1 + k), color);
    }
    // The cells themselves and what lies beyond the frame are as before.
    const QRect inside(QPoint(v.Left, v.Top), QPoint(v.Right - 1, v.Bottom - 1));
    QCOMPARE(marked.copy(inside), plain.copy(inside));
    // The third pixel out, on the left and at the bottom, is where the frame must have ended.
    QCOMPARE(marked.pixel(v.Left - 3, midY), plain.pixel(v.Left - 3, midY));
    QCOMPARE(marked.pixel(midX, v.Bottom + 2), plain.pixel(midX, v.Bottom + 2));
}

void TstProblemLayer::marks_areNotDrawnWhileTheViewShowsNoProblems() {
    TScene scene;
    const QImage plain = scene.Render({});
    // The marks are still handed over in the next call; the switch alone has to keep them out.
    scene.In.Show.Problems = false;
    QCOMPARE(scene.Render({Problem({4, 2, 4, 2}, true), Problem({1, 1, 3, 1}, false)}), plain);
}

void TstProblemLayer::marks_areSortedByTopRowAndKnowTheTallest() {
    const auto marks = TProblemMarks::Of(
        {Problem({5, 4, 5, 4}, false), Problem({1, 2, 2, 7}, true), Problem({0, 4, 0, 4}, true)});
    QCOMPARE(marks->Marks.size(), size_t(3));
    // Two marks share top row 4 and were given with column 5 first, so sorting by row alone in a
    // stable way would not give this order.
    QVERIFY(marks->Marks[0] == (TProblemMark{{1, 2, 2, 7}, true}));
    QVERIFY(marks->Marks[1] == (TProblemMark{{0, 4, 0, 4}, true}));
    QVERIFY(marks->Marks[2] == (TProblemMark{{5, 4, 5, 4}, false}));
    // The tallest mark runs from row 2 to row 7, both included: 7 - 2 + 1 = 6.
    QCOMPARE(marks->TallestRows, 6);
}

void TstProblemLayer::newMarks_damageOnlyTheMarksThatDiffer() {
    TScene scene;
    scene.In.Overlay.Problems = TProblemMarks::Of({Problem({4, 2, 4, 2}, true)});
    // This one description is the starting point for all three comparisons below.
    const TDrawnScene before = Renderer().DescribeScene(scene.In);
    // The same marks from a newer result: nothing to draw.
    scene.In.Overlay.Problems = TProblemMarks::Of({Problem({4, 2, 4, 2}, true)});
    // Of has built a second list, so the marks must be compared by content, not by which list they
    // are in.
    QCOMPARE(Damage(before, Renderer().DescribeScene(scene.In)).Rects, QList<QRect>());
    // One more: its frame and cells.
    scene.In.Overlay.Problems =
        TProblemMarks::Of({Problem({4, 2, 4, 2}, true), Problem({8, 5, 9, 5}, false)});
    const TMapDamage damage = Damage(before, Renderer().DescribeScene(scene.In));
    QVERIFY(!damage.Whole);
    const TViewRect v = scene.Viewport.CellRectToScreen({8, 5, 9, 5});
    // The cells and two pixels on each side: two cells of 32 x 16 give 68 x 20. Right + 1 is the
    // frame's second pixel, as Right is already outside the cells.
    QCOMPARE(damage.Rects,
             QList<QRect>{QRect(QPoint(v.Left - 2, v.Top - 2), QPoint(v.Right + 1, v.Bottom + 1))});
    // A mark that changes only its colour is drawn again too.
    scene.In.Overlay.Problems = TProblemMarks::Of({Problem({4, 2, 4, 2}, false)});
    QCOMPARE(Damage(before, Renderer().DescribeScene(scene.In)).Rects.size(), 1);
}

void TstProblemLayer::manyNewMarks_redrawTheWholeView() {
    TScene scene;
    const TDrawnScene before = Renderer().DescribeScene(scene.In);
    std::vector<TMapProblem> problems;
    // One cell each, twelve to a row: the first 96 fill the map's 8 rows, the others lie below it.
    for (int i = 0; i < 300; ++i)
        problems.push_back(Problem({i % 12, i / 12, i % 12, i / 12}, i % 3 == 0));
    scene.In.Overlay.Problems = TProblemMarks::Of(problems);
    // For this many marks the damage has to be the whole view instead of a long list of small
    // rectangles.
    QVERIFY(Damage(before, Renderer().DescribeScene(scene.In)).Whole);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstProblemLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProblemLayer.moc"
