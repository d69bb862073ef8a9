// The marks of a comparison: which cells a diff outlines, and how the view
// draws them over the map at every zoom level.
#include "../document/MapFixture.h"
#include "CompareLayer.h"
#include "MapDiff.h"
#include "MapRenderer.h"

#include <QGuiApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

// qRgb sets the alpha to 255, as QImage::pixel does for an opaque picture, so the two compare
// equal directly.
const QRgb Orange = qRgb(255, 128, 0);

const TMapRenderer& Renderer() {
    // Built at the first drawing, hence after main has made its QGuiApplication, and then shared
    // by all the tests.
    static const TMapRenderer renderer;
    return renderer;
}

QImage Draw(const TMap& map, const TCompareMarks* marks, int zoom) {
    // The inputs hold only pointers to the map, this local viewport and the marks, so all of them
    // must live until RedrawMap returns. Null marks mean no comparison is shown.
    const TViewport whole = TViewport::WholeMap(map.Width(), map.Height(), zoom);
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &whole;
    in.Overlay.Compare = marks;
    QImage image;
    Renderer().RedrawMap(image, in);
    return image;
}

// The pixels that differ between two pictures of one size.
QList<QPoint> Differing(const QImage& a, const QImage& b) {
    QList<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points << QPoint(x, y);
    return points;
}

QList<TCellRect> List(const std::vector<TCellRect>& rects) {
    return QList<TCellRect>(rects.begin(), rects.end());
}

} // namespace

namespace QTest {
template <> char* toString(const TCellRect& r) {
    // QTest releases the text with delete[], which qstrdup's allocation matches. The
    // specialization must stand before the first QCOMPARE of these rectangles.
    return qstrdup(QStringLiteral("(%1,%2)-(%3,%4)")
                       .arg(r.Left)
                       .arg(r.Top)
                       .arg(r.Right)
                       .arg(r.Bottom)
                       .toUtf8());
}
} // namespace QTest

class TstCompareLayer : public QObject {
    Q_OBJECT
private slots:
    void marksOfADiff();
    void sameMarksCompareSameWhateverTheirNumber();
    void runOutlinedTwoPixelsWide_data();
    void runOutlinedTwoPixelsWide();
    void goneItemsAreDashDot();
    void noMarksDrawNothing();
};

void TstCompareLayer::marksOfADiff() {
    TMap a, b;
    MakeBase(a);
    MakeBase(b);
    b.FillRect(2, 2, 4, 2, 54);                        // a run of three
    b.SetBrick(6, 2, 54);                              // a run of one in the same row
    b.SetBrick(2, 3, 54);                              // the next row
    ObjectAt(b, okButton, 3, 6)->SetX(4);              // moved: here and where it stood
    ObjectAt(b, okDoor, 5, 3)->SetProp(propLength, 3); // longer: where it ended too
    DeleteObjectAt(b, okTeleport, 7, 5);               // gone
    Add(b, okTrigger, 1, 4);                           // added
    b.SortObjects();
    LocationAt(b, 1, 1)->SetText(QStringLiteral("c")); // changed in place
    LocationAt(b, 2, 2)->SetX(5);                      // moved
    const TCompareMarks marks = CompareMarksOf(DiffMaps(a, b));
    // Cell (5,2) is unchanged and splits row 2 into two runs. Cell (2,3) touches the first run
    // from below but stays apart, as runs never span rows.
    QCOMPARE(List(marks.Cells), QList<TCellRect>({{2, 2, 4, 2}, {6, 2, 6, 2}, {2, 3, 2, 3}}));
    // Objects come first, then locations, at their places in the new map: the door of length 3 now
    // covers (5,3)-(7,3).
    QCOMPARE(
        List(marks.Changed),
        QList<TCellRect>({{1, 4, 2, 5}, {4, 6, 4, 6}, {5, 3, 7, 3}, {1, 1, 1, 1}, {5, 2, 5, 2}}));
    // These are places in the old map: the deleted teleport, the button's and the location's
    // former cells, and the door at its old length of 2. The location whose text alone changed is
    // missing here, as it left no place.
    QCOMPARE(List(marks.Gone),
             QList<TCellRect>({{6, 3, 8, 5}, {3, 6, 3, 6}, {5, 3, 6, 3}, {2, 2, 2, 2}}));
}

void TstCompareLayer::sameMarksCompareSameWhateverTheirNumber() {
    TMap a, b;
    MakeBase(a);
    MakeBase(b);
    b.SetBrick(3, 3, 54);
    TCompareMarks first = CompareMarksOf(DiffMaps(a, b));
    TCompareMarks second = CompareMarksOf(DiffMaps(a, b));
    // Each call gives a new number, so the two sets differ in Generation while their rectangles
    // stay equal.
    first.NewGeneration();
    second.NewGeneration();
    QVERIFY(first.Generation != second.Generation);
    QVERIFY(first.SameMarks(second));
    b.SetBrick(4, 3, 54);
    QVERIFY(!first.SameMarks(CompareMarksOf(DiffMaps(a, b))));
}

void TstCompareLayer::runOutlinedTwoPixelsWide_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("100 %") << 8;
    QTest::newRow("200 %") << 16;
    // Cells are 8 by 4 pixels here, so the two rings from above and below meet and cover the run's
    // whole height.
    QTest::newRow("25 %") << 2;
}

// The run (2,3)-(4,3) changes exactly the two outer pixel rings of its
// cells, in orange.
void TstCompareLayer::runOutlinedTwoPixelsWide() {
    QFETCH(int, zoom);
    TMap map;
    MakeBase(map);
    TCompareMarks marks;
    marks.Cells.push_back({2, 3, 4, 3});
    marks.NewGeneration();
    const QImage plain = Draw(map, nullptr, zoom);
    const QImage marked = Draw(map, &marks, zoom);
    const TViewport view = TViewport::WholeMap(map.Width(), map.Height(), zoom);
    const TViewRect r = view.CellRectToScreen({2, 3, 4, 3});
    int ring = 0;
    for (const QPoint& p : Differing(plain, marked)) {
        // The distance to the nearest edge; Right and Bottom lie one past the last pixel. At 100 %
        // the run covers x 64 to 159 and y 48 to 63, so pixel (70,49) gives min(6, 89, 1, 14) = 1.
        // A pixel outside gives a negative value and fails.
        const int inset =
            std::min({p.x() - r.Left, r.Right - 1 - p.x(), p.y() - r.Top, r.Bottom - 1 - p.y()});
        QVERIFY2(inset == 0 || inset == 1,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(marked.pixel(p), Orange);
        ++ring;
    }
    // The loop above would pass if nothing had been drawn, so two opposite corners are checked
    // directly.
    for (int inset = 0; inset < 2; ++inset) {
        QCOMPARE(marked.pixel(r.Left + inset, r.Top + inset), Orange);
        QCOMPARE(marked.pixel(r.Right - 1 - inset, r.Bottom - 1 - inset), Orange);
    }
    QVERIFY(ring > 0);
}

// A dash of nine pixels, a gap of six, along the top edge.
void TstCompareLayer::goneItemsAreDashDot() {
    TMap map;
    map.Resize(10, 8);
    TCompareMarks marks;
    marks.Gone.push_back({2, 3, 4, 4});
    marks.NewGeneration();
    const QImage marked = Draw(map, &marks, ZoomFull);
    // A cell is 32 by 16 pixels at full zoom, so cell (2,3) starts at 2 * 32 = 64 and 3 * 16 = 48.
    const int left = 64, top = 48;
    for (int k = 0; k < 9; ++k)
        QCOMPARE(marked.pixel(left + k, top), Orange);
    for (int k = 9; k < 15; ++k)
        QVERIFY(marked.pixel(left + k, top) != Orange);
    // The dash covers x 64 to 72 and the gap 73 to 78, so the next mark starts at 79.
    QCOMPARE(marked.pixel(left + 15, top), Orange);
}

void TstCompareLayer::noMarksDrawNothing() {
    TMap map;
    MakeBase(map);
    const TCompareMarks empty;
    // Marks that are present but empty must give the same picture as a null pointer.
    QCOMPARE(Draw(map, &empty, ZoomFull), Draw(map, nullptr, ZoomFull));
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TstCompareLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CompareLayer.moc"
