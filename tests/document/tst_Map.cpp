// Tests of TMap: default content, header records, Clear and Assign, Resize,
// the grid-wide fills with and without the template, objects (order, hit
// test, ownership), locations and the palette.
#include "Map.h"

#include <QPoint>
#include <QTest>
#include <cstring>

using namespace kestrel;

namespace {

// Sets the cells listed in rows of text: '#' is `value`, anything else 0.
void Draw(TMap& map, const QStringList& rows, uint8_t value) {
    // Rows are measured one by one, so they may differ in length, and cells beyond the drawn text
    // keep their value. Text reaching past the map edge has no effect, because SetBrick ignores
    // such cells.
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            map.SetBrick(x, y, rows[y][x] == QLatin1Char('#') ? value : 0);
}

// The position is set after FromRecord because the default record carries a position too and would
// overwrite it. The map owns the returned object, so the pointer must not be deleted by the
// caller.
TMapObject* AddKind(TMap& map, int kind, int x, int y) {
    TMapObject* o = map.AddObject();
    o->FromRecord(DefaultRecord(kind));
    o->SetX(x);
    o->SetY(y);
    return o;
}

// Keep the result in a local variable before passing it to SetTemplate: the map stores the address
// of the grid, not a copy.
TBrickGrid Filled(int w, int h, uint8_t value) {
    TBrickGrid grid(w, h);
    grid.Fill(value);
    return grid;
}

// The fill as a plain first-in first-out walk, cell by cell, for a template
// that never gives the old value (the walk would not end otherwise).
void ReferenceFloodFill(TBrickGrid& grid, int x, int y, uint8_t newValue, uint8_t oldValue,
                        const TBrickGrid* pattern) {
    auto fillValue = [&](int cx, int cy) { return pattern ? pattern->Get(cx, cy) : newValue; };
    // The start cell is written without comparing it to oldValue, just as FloodFill is expected to
    // do.
    grid.Set(x, y, fillValue(x, y));
    QList<QPoint> queue{QPoint(x, y)};
    // The loop uses an index because the list grows while it is walked; an iterator could be
    // invalidated by append. For the same reason the current cell is copied rather than held by
    // reference.
    for (qsizetype head = 0; head < queue.size(); ++head) {
        const QPoint c = queue[head];
        const QPoint next[4] = {
            {c.x() + 1, c.y()}, {c.x(), c.y() + 1}, {c.x() - 1, c.y()}, {c.x(), c.y() - 1}};
        // Bounds are tested on the neighbour and not on the start, so a walk from (-1, 5) can
        // still enter the map through (0, 5) if that cell holds the old value.
        for (const QPoint& n : next)
            if (n.x() >= 0 && n.y() >= 0 && n.x() < grid.Width() && n.y() < grid.Height() &&
                grid.Get(n.x(), n.y()) == oldValue) {
                // The cell is written before it is queued. It then no longer holds oldValue, which
                // keeps it from being queued a second time.
                grid.Set(n.x(), n.y(), fillValue(n.x(), n.y()));
                queue.append(n);
            }
    }
}

} // namespace

// The tests drive TMap through its public methods and read the outcome from single cells,
// whole-grid comparisons, header fields or returned pointers. They share no state. A pattern grid
// is handed to a map by address, and it takes effect in the fills once SetUseTemplate is on as
// well. Sizes and positions are chosen so that a wrong edge, order or offset changes a checked
// value.
class TestMap : public QObject {
    Q_OBJECT

private slots:
    // Default content and header records

    void newMapHasDefaultContent() {
        const TMap map;
        QCOMPARE(map.Name(), QStringLiteral("test map"));
        QCOMPARE(map.Author(), QStringLiteral("unnamed"));
        QCOMPARE(int(map.Width()), 20);
        QCOMPARE(int(map.Height()), 30);
        // Comparing whole grids checks the size and the cells in one step.
        QVERIFY(map.Bricks() == TBrickGrid(20, 30));
        QCOMPARE(int(map.Background), 0);
        QCOMPARE(int(map.ReservedByte), 0);
        QCOMPARE(int(map.StoredPaletteCount), 0);
        QCOMPARE(map.ObjectCount(), 0);
        QCOMPARE(map.LocationCount(), 0);
        QVERIFY(!map.HasPalette());
        QVERIFY(!map.UseTemplate());
        QVERIFY(map.Template() == nullptr);
    }

    void namesAreCutAt70AndKeptSingleByte() {
        TMap map;
        map.SetName(QString(75, QLatin1Char('n')));
        // The four Cyrillic letters turn into four question marks, while U+00C5 lies within
        // Latin-1 and is kept.
        map.SetAuthor(QStringLiteral("\u0418\u0432\u0430\u043d \u00c5"));
        QCOMPARE(map.Name(), QString(70, QLatin1Char('n')));
        QCOMPARE(map.Author(), QStringLiteral("???? \u00c5"));
    }

    void toHeaderFillsEveryField() {
        TMap map;
        map.SetName(QStringLiteral("dm1"));
        map.SetAuthor(QString::fromLatin1("\xe9t\xe9"));
        map.Resize(100, 40);
        map.Background = 3;
        map.ReservedByte = 0xAB;
        // The value has two different non-zero bytes, so losing or swapping one of them would be
        // noticed.
        map.StoredPaletteCount = 0x1234;
        // With 258 objects the one-byte count in the header wraps to 258 - 256 = 2. For more than
        // 255 objects the header therefore can't tell how many there are.
        for (int i = 0; i < 258; ++i)
            map.AddObject();
        TMapHeader header;
        map.ToHeader(header);
        QCOMPARE(QByteArray(header.Magic, 4), QByteArray("QMAP"));
        QCOMPARE(int(header.Version), 3);
        QCOMPARE(int(header.Name.Length), 3);
        QCOMPARE(QByteArray(header.Name.Chars, 3), QByteArray("dm1"));
        // The byte after a short text is zero, so the unused part of the field does not carry
        // stray data here.
        QCOMPARE(int(header.Name.Chars[3]), 0);
        QCOMPARE(int(header.Author.Length), 3);
        // The cast to uint8_t avoids a false mismatch on platforms where char is signed and 0xE9
        // reads as a negative number.
        QCOMPARE(uint8_t(header.Author.Chars[0]), uint8_t(0xE9));
        QCOMPARE(int(header.Width), 100);
        QCOMPARE(int(header.Height), 40);
        QCOMPARE(int(header.Background), 3);
        QCOMPARE(int(header.Reserved), 0xAB);
        QCOMPARE(int(header.ObjectCount), 258 & 0xFF);
        QCOMPARE(int(header.PaletteCount), 0x1234);
    }

    void fromHeaderSetsFieldsAndClearsGrid() {
        TMap map;
        map.SetBrick(1, 1, 9);
        map.AddObject();
        TMapHeader header;
        header.Name.Length = 4;
        // Eight characters are stored but the length says 4, so the name must end after "ctf5":
        // the length decides, not the content behind it.
        std::memcpy(header.Name.Chars, "ctf5xxxx", 8);
        header.Author.Length = 200; // cut to 70
        std::memset(header.Author.Chars, 'a', sizeof header.Author.Chars);
        header.Width = 64;
        header.Height = 48;
        header.Background = 7;
        header.Reserved = 1;
        header.ObjectCount = 99;
        header.PaletteCount = 42;
        map.FromHeader(header);
        QCOMPARE(map.Name(), QStringLiteral("ctf5"));
        QCOMPARE(map.Author(), QString(70, QLatin1Char('a')));
        // The brick set at (1, 1) is gone and the size is new, whereas the object added earlier
        // survives. FromHeader replaces the grid but leaves the object list to the caller.
        QVERIFY(map.Bricks() == TBrickGrid(64, 48));
        QCOMPARE(int(map.Background), 7);
        QCOMPARE(int(map.ReservedByte), 1);
        QCOMPARE(int(map.StoredPaletteCount), 42);
        QCOMPARE(map.ObjectCount(), 1); // the record's count is not used
    }

    void headerRoundTripKeepsEveryByteOfTheTexts() {
        TMap map;
        QString name;
        // Codes run from 1 + 185 = 186 to 70 + 185 = 255. That fills the name to its full 70
        // characters, all from the upper half of Latin-1, where signed character handling would go
        // wrong.
        for (int c = 1; c <= 70; ++c)
            name.append(QChar(char16_t(c + 185))); // 186 to 255
        map.SetName(name);
        TMapHeader header;
        map.ToHeader(header);
        TMap copy;
        copy.FromHeader(header);
        QCOMPARE(copy.Name(), name);
    }

    // Clear and Assign

    void clearRestoresDefaultsButKeepsPaletteAndTemplate() {
        TMap map;
        const TBrickGrid pattern = Filled(2, 2, 5);
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        // A tile is 32 pixels wide, so this bitmap gives the 64 / 32 = 2 columns checked after
        // Clear.
        map.SetPalette(QImage(64, 16, QImage::Format_RGB32));
        map.SetName(QStringLiteral("x"));
        map.Background = 4;
        map.StoredPaletteCount = 2;
        map.Resize(50, 50);
        map.SetBrick(3, 3, 1);
        map.AddObject();
        map.AddLocation();
        map.Clear();
        QCOMPARE(map.Name(), QStringLiteral("test map"));
        QCOMPARE(int(map.Background), 0);
        QCOMPARE(int(map.StoredPaletteCount), 0);
        QVERIFY(map.Bricks() == TBrickGrid(20, 30));
        QCOMPARE(map.ObjectCount(), 0);
        QCOMPARE(map.LocationCount(), 0);
        QVERIFY(map.HasPalette());
        QCOMPARE(map.Palette()->Columns(), 2);
        QVERIFY(map.Template() == &pattern);
        QVERIFY(map.UseTemplate());
    }

    void assignCopiesThroughRecords() {
        TMap source;
        source.SetName(QStringLiteral("source"));
        source.SetAuthor(QStringLiteral("me"));
        source.Background = 2;
        source.ReservedByte = 9;
        source.StoredPaletteCount = 17;
        source.Resize(40, 25);
        // The sequence begins with 0 in the first cell, which the last check of this test relies
        // on.
        source.Bricks().FillSequence(0);
        // The trigger covers 2 x 2 cells and the button one, so sorting would swap them. Adding
        // the larger one first makes an unwanted sort in Assign visible.
        TMapObject* big = AddKind(source, okTrigger, 1, 1);
        TMapObject* small = AddKind(source, okButton, 2, 2);
        small->SetX(-1); // passes the record's unsigned 16-bit field
        TLocation* location = source.AddLocation();
        location->SetX(5);
        location->SetText(QStringLiteral("^1 here"));

        TMap target;
        // The target starts with content of its own; the counts checked below show that it is
        // replaced, not appended to.
        target.AddObject();
        target.AddLocation();
        target.Assign(source);
        QCOMPARE(target.Name(), source.Name());
        QCOMPARE(target.Author(), source.Author());
        QCOMPARE(int(target.Background), 2);
        QCOMPARE(int(target.ReservedByte), 9);
        QCOMPARE(int(target.StoredPaletteCount), 17);
        QVERIFY(target.Bricks() == source.Bricks());
        QCOMPARE(target.ObjectCount(), 2);
        // Source order, no sort.
        QCOMPARE(int(target.GetObject(0)->Kind), int(okTrigger));
        QCOMPARE(target.GetObject(0)->W1, big->W1);
        // Stored as an unsigned 16-bit value, -1 becomes 65535, and reading it back does not
        // restore the sign. Assign is thus not an exact copy for positions outside 0 to 65535.
        QCOMPARE(target.GetObject(1)->X, 65535);
        QVERIFY(target.GetObject(0) != big);
        QVERIFY(target.GetObject(0)->GetOwner() == &target);
        QCOMPARE(target.LocationCount(), 1);
        QVERIFY(target.GetLocation(0) != location);
        QCOMPARE(int(target.GetLocation(0)->X), 5);
        QCOMPARE(target.GetLocation(0)->Text(), QStringLiteral("^1 here"));
        // The copy shares nothing with the source.
        target.GetObject(0)->SetWord(1, 77);
        target.SetBrick(0, 0, 200);
        // The trigger's default width of 2 is still there although the copy's word 1 was set to
        // 77.
        QCOMPARE(int(big->W1), 2);
        QCOMPARE(int(source.GetBrick(0, 0)), 0);
    }

    void assignDropsObjectsAndLocationsTheSourceLacks() {
        TMap source;
        AddKind(source, okAreaPain, 3, 4);
        source.AddLocation()->SetText(QStringLiteral("b"));
        TMap target;
        // The target holds five objects and five locations against one of each in the source, so
        // Assign has to drop the surplus as well as overwrite what stays.
        for (int i = 0; i < 5; ++i) {
            AddKind(target, okDoor, i, i);
            target.AddLocation()->SetText(QStringLiteral("a long text that is replaced"));
        }
        target.Assign(source);
        QCOMPARE(target.ObjectCount(), 1);
        QCOMPARE(int(target.GetObject(0)->Kind), int(okAreaPain));
        QCOMPARE(target.GetObject(0)->X, 3);
        // A word beyond kind and position is checked too, so that nothing of the earlier door
        // remains in the object.
        QCOMPARE(int(target.GetObject(0)->W7), 10);
        QCOMPARE(target.LocationCount(), 1);
        QCOMPARE(target.GetLocation(0)->Text(), QStringLiteral("b"));
        // Assigning from a temporary is fine because the target keeps its own objects and
        // locations. An empty source empties both lists.
        target.Assign(TMap());
        QCOMPARE(target.ObjectCount(), 0);
        QCOMPARE(target.LocationCount(), 0);
    }

    void assignLeavesPaletteAndTemplateAlone() {
        TMap withPalette;
        withPalette.SetPalette(QImage(32, 16, QImage::Format_RGB32));
        TMap target;
        // The source's palette is not carried over; a caller who wants it must set it separately.
        target.Assign(withPalette);
        QVERIFY(!target.HasPalette());

        const TBrickGrid pattern = Filled(1, 1, 3);
        target.SetPalette(QImage(64, 32, QImage::Format_RGB32));
        target.SetTemplate(&pattern);
        target.SetUseTemplate(true);
        // This is the opposite case: a source without palette or template must not take away those
        // of the target.
        target.Assign(TMap());
        QVERIFY(target.HasPalette());
        QCOMPARE(target.Palette()->TileCount(), 4);
        QVERIFY(target.Template() == &pattern);
        QVERIFY(target.UseTemplate());
    }

    void assignFromItselfChangesNothing() {
        TMap map;
        map.SetBrick(1, 2, 3);
        AddKind(map, okDoor, 4, 4);
        // An Assign that emptied the target first would destroy its own source here, so assigning
        // a map to itself has to leave the content alone.
        map.Assign(map);
        QCOMPARE(int(map.GetBrick(1, 2)), 3);
        QCOMPARE(map.ObjectCount(), 1);
    }

    // Size

    void resizeKeepsOverlapAndLosesTheRest() {
        TMap map;
        map.Bricks().Fill(7);
        map.Resize(10, 10);
        QCOMPARE(int(map.Width()), 10);
        QCOMPARE(int(map.Height()), 10);
        // Growing back to the first size shows that shrinking really discards cells: those outside
        // 10 x 10 return as 0, not as the earlier 7.
        map.Resize(20, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(int(map.GetBrick(x, y)), x < 10 && y < 10 ? 7 : 0);
    }

    void resizeLeavesObjectsAndLocationsInPlace() {
        TMap map;
        // Column 15 and row 25 lie outside the 5 x 5 map made below. Resize neither moves nor
        // deletes such objects, so code that uses them must allow for positions off the grid.
        AddKind(map, okButton, 15, 25);
        map.AddLocation()->SetX(19);
        map.Resize(5, 5);
        QCOMPARE(map.GetObject(0)->X, 15);
        QCOMPARE(int(map.GetLocation(0)->X), 19);
    }

    void setWidthAndHeightResizeOneSide() {
        TMap map;
        // This cell reveals a resize that keeps cells by running index instead of by coordinates:
        // index 29 x 20 = 580 would land at column 40 of row 9 once the width is 60.
        map.SetBrick(0, 29, 4);
        map.SetWidth(60);
        QCOMPARE(int(map.Width()), 60);
        QCOMPARE(int(map.Height()), 30);
        map.SetHeight(31);
        QCOMPARE(int(map.Height()), 31);
        QCOMPARE(int(map.GetBrick(0, 29)), 4);
    }

    void resizeStaysWithinOneByte() {
        TMap map;
        // Sizes are clamped, unlike the position of a TLocation, which keeps the low eight bits;
        // that rule would give 44 and 144 here.
        map.Resize(300, 400);
        QCOMPARE(int(map.Width()), 255);
        QCOMPARE(int(map.Height()), 255);
        QCOMPARE(map.Bricks().Width(), 255);
        // A negative size becomes 0, and reading from the resulting empty grid still gives 0.
        map.Resize(-4, 10);
        QCOMPARE(int(map.Width()), 0);
        QCOMPARE(int(map.GetBrick(0, 0)), 0);
    }

    void bricksOutsideReadZeroAndIgnoreWrites() {
        TMap map;
        const TBrickGrid before = map.Bricks();
        map.SetBrick(-1, 0, 5);
        // Column 20 is the first one past the edge. The whole grid is compared afterwards because
        // an unchecked write there could land in the next row.
        map.SetBrick(20, 0, 5);
        map.SetBrick(0, 30, 5);
        QVERIFY(map.Bricks() == before);
        QCOMPARE(int(map.GetBrick(20, 0)), 0);
        QCOMPARE(int(map.GetBrick(-1, -1)), 0);
    }

    // Flood fill

    void floodFillWithEqualValuesChangesNothing() {
        TMap map;
        map.SetBrick(3, 3, 5);
        const TBrickGrid before = map.Bricks();
        // With the template off, equal values leave nothing to do, and the fill reports this with
        // false.
        QVERIFY(!map.FloodFill(0, 0, 0, 0));
        QVERIFY(map.Bricks() == before);
    }

    void floodFillFollowsFourNeighboursOnly() {
        TMap map;
        map.Resize(6, 5);
        Draw(map,
             {"..#...", //
              "..#...", //
              "###...", //
              "...#..", //
              "....#."},
             9);
        QVERIFY(map.FloodFill(0, 0, 4, 0));
        // Top-left pocket filled up to the map edge; everything else kept.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool pocket = x < 2 && y < 2;
                const bool wall = map.GetBrick(x, y) == 9;
                // Outside the pocket a cell must be wall or still 0; a 4 there means that the fill
                // leaked through the wall.
                QVERIFY2(pocket ? map.GetBrick(x, y) == 4 : (wall || map.GetBrick(x, y) == 0),
                         qPrintable(QStringLiteral("cell %1,%2").arg(x).arg(y)));
            }
        // Cells touching only at a corner do not connect: the diagonal wall
        // keeps the bottom-left pocket out of the right-hand fill.
        QVERIFY(map.FloodFill(5, 0, 6, 0));
        // Cells (3, 2) and (2, 3) meet at the corner between the walls at (2, 2) and (3, 3). The
        // first is filled with 6 and the second must stay 0.
        QCOMPARE(int(map.GetBrick(3, 2)), 6);
        QCOMPARE(int(map.GetBrick(5, 4)), 6);
        QCOMPARE(int(map.GetBrick(0, 4)), 0);
        QCOMPARE(int(map.GetBrick(3, 4)), 0);
        QCOMPARE(int(map.GetBrick(2, 3)), 0);
        QCOMPARE(int(map.GetBrick(1, 1)), 4);
    }

    void floodFillSetsStartCellWhateverItHolds() {
        TMap map;
        map.Resize(5, 1);
        Draw(map, {"..#.."}, 9);
        // The start cell holds 9, the old value passed is 0.
        QVERIFY(map.FloodFill(2, 0, 3, 0));
        for (int x = 0; x < 5; ++x)
            QCOMPARE(int(map.GetBrick(x, 0)), 3);
        // Start cell differs from the old value and no neighbour matches.
        map.SetBrick(0, 0, 1);
        // No cell holds 5, so the start cell alone changes, and the result is still true. The
        // return value does not tell whether the fill spread.
        QVERIFY(map.FloodFill(0, 0, 8, 5));
        QCOMPARE(int(map.GetBrick(0, 0)), 8);
        QCOMPARE(int(map.GetBrick(1, 0)), 3);
    }

    void floodFillDiagonalCellsStayUnchanged() {
        TMap map;
        map.Resize(3, 3);
        Draw(map,
             {"#.#", //
              ".#.", //
              "#.#"},
             1);
        // The four direct neighbours of the centre hold 0 and the corners hold 1, so the fill ends
        // after the start cell.
        QVERIFY(map.FloodFill(1, 1, 2, 1));
        QCOMPARE(int(map.GetBrick(1, 1)), 2);
        QCOMPARE(int(map.GetBrick(0, 0)), 1);
        QCOMPARE(int(map.GetBrick(2, 2)), 1);
        QCOMPARE(int(map.GetBrick(1, 0)), 0);
    }

    void floodFillFillsWholeEmptyMap() {
        TMap map;
        map.Resize(255, 255);
        // This is the largest map Resize allows, 255 x 255 = 65025 cells in one region, so a fill
        // that recursed for every cell could run out of stack here.
        QVERIFY(map.FloodFill(100, 200, 54, 0));
        QVERIFY(map.Bricks() == [] {
            TBrickGrid full = Filled(255, 255, 54);
            return full;
        }());
    }

    void templateFillDependsOnlyOnCellCoordinates_data() {
        QTest::addColumn<int>("startX");
        // The start columns are both even and odd. If the pattern were anchored at the start cell
        // instead of at the map origin, starting from 7 or 19 would swap 60 and 61.
        QTest::newRow("from x 0") << 0;
        QTest::newRow("from x 7") << 7;
        QTest::newRow("from x 19") << 19;
    }
    void templateFillDependsOnlyOnCellCoordinates() {
        QFETCH(int, startX);
        TBrickGrid pattern(2, 1);
        pattern.Set(0, 0, 60);
        pattern.Set(1, 0, 61);
        // Wrapping repeats the two-cell pattern over the whole map, so even columns read 60 and
        // odd ones 61.
        pattern.SetWrap(true);
        TMap map;
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        QVERIFY(map.FloodFill(startX, 3, 1, 0));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(int(map.GetBrick(x, y)), x % 2 == 0 ? 60 : 61);
    }

    void floodFillEndsWhenTemplateGivesOldValue_data() {
        QTest::addColumn<int>("templateWidth");
        QTest::addColumn<int>("templateHeight");
        QTest::addColumn<QList<int>>("cells");
        QTest::newRow("template all old value") << 1 << 1 << QList<int>{0};
        // A cell that receives 0 from the template looks unfilled again, so a fill that judged by
        // cell value alone would keep returning to it. The fill needs another way to know which
        // cells it has reached.
        QTest::newRow("old value in a checkerboard") << 2 << 2 << QList<int>{0, 5, 5, 0};
        QTest::newRow("old value in a column") << 3 << 1 << QList<int>{7, 0, 7};
    }
    void floodFillEndsWhenTemplateGivesOldValue() {
        QFETCH(int, templateWidth);
        QFETCH(int, templateHeight);
        QFETCH(QList<int>, cells);
        TBrickGrid pattern(templateWidth, templateHeight);
        // The list is read row by row: with width 2, entry 2 goes to column 2 % 2 = 0 and row 2 /
        // 2 = 1.
        for (int i = 0; i < cells.size(); ++i)
            pattern.Set(i % templateWidth, i / templateWidth, uint8_t(cells[i]));
        pattern.SetWrap(true);
        TMap map;
        map.Resize(40, 30);
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        // The new value 1 differs from the old value 0, so the call is not turned away as a fill
        // with equal values, even though the template may yield 0.
        QVERIFY(map.FloodFill(10, 10, 1, 0));
        // Every cell of the empty map was reached once and got its value.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(int(map.GetBrick(x, y)), int(pattern.Get(x, y)));
    }

    void floodFillMatchesCellByCellWalk_data() {
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("startY");
        QTest::newRow("plain, inside") << false << 13 << 9;
        QTest::newRow("plain, corner") << false << 0 << 0;
        // The start lies outside the map, one step from an edge cell. The fill must enter through
        // that cell if it holds the old value, and otherwise change nothing.
        QTest::newRow("plain, start left of map") << false << -1 << 5;
        QTest::newRow("plain, start below map") << false << 7 << 30;
        QTest::newRow("template, inside") << true << 20 << 4;
        QTest::newRow("template, last cell") << true << 39 << 29;
    }
    void floodFillMatchesCellByCellWalk() {
        QFETCH(bool, withTemplate);
        QFETCH(int, startX);
        QFETCH(int, startY);
        TBrickGrid pattern(3, 2);
        // Starting at 100 keeps the template values apart from the map values 0 to 2. The
        // reference walk needs this, since it would not end if the template gave the old value.
        pattern.FillSequence(100);
        pattern.SetWrap(true);
        // A fixed seed repeats the same maps on every run, so a failing round can be reproduced.
        quint32 seed = 12345;
        auto random = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short periods, so the upper 16 are
            // used. The remainder lies in 0 to n - 1.
            return int((seed >> 16) % quint32(n));
        };
        for (int round = 0; round < 40; ++round) {
            TMap map;
            map.Resize(40, 30);
            if (withTemplate) {
                map.SetTemplate(&pattern);
                map.SetUseTemplate(true);
            }
            // Three values, so regions of every shape appear.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    map.SetBrick(x, y, uint8_t(random(3)));
            const uint8_t oldValue = uint8_t(random(3));
            // Adding 1 or 2 modulo 3 always gives a value other than oldValue: for 2 with an added
            // 2, 4 % 3 = 1. Equal values would make FloodFill return false and keep the reference
            // walk from ending.
            const uint8_t newValue = uint8_t(oldValue + 1 + random(2)) % 3;
            // The reference works on a copy taken before the fill, so both start from the same
            // cells.
            TBrickGrid expected = map.Bricks();
            ReferenceFloodFill(expected, startX, startY, newValue, oldValue,
                               withTemplate ? &pattern : nullptr);
            // True is expected even when the start lies outside the map or no neighbour matches.
            QVERIFY(map.FloodFill(startX, startY, newValue, oldValue));
            QVERIFY2(map.Bricks() == expected, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    void templateOffIgnoresTemplate() {
        const TBrickGrid pattern = Filled(1, 1, 99);
        TMap map;
        map.SetTemplate(&pattern);
        // The template stays set but switched off, so the cell gets the 5 that was passed and not
        // 99.
        map.SetUseTemplate(false);
        QVERIFY(map.FloodFill(0, 0, 5, 0));
        QCOMPARE(int(map.GetBrick(19, 29)), 5);
    }

    // Replace, border, rectangles

    void replaceAllSetsMatchingCellsToFillValue() {
        TMap map;
        map.SetBrick(1, 1, 3);
        map.SetBrick(19, 29, 3);
        QVERIFY(map.ReplaceAll(8, 3));
        QCOMPARE(int(map.GetBrick(1, 1)), 8);
        QCOMPARE(int(map.GetBrick(19, 29)), 8);
        QCOMPARE(int(map.GetBrick(0, 0)), 0);
        // The first call has removed every 3, so the second finds no match and returns false.
        QVERIFY(!map.ReplaceAll(8, 3));
    }

    void replaceAllWithEqualValuesReportsMatchAndChangesNothing() {
        TMap map;
        map.SetBrick(4, 4, 6);
        const TBrickGrid before = map.Bricks();
        // Here true means that a matching cell exists, not that something changed. FloodFill
        // differs: it returns false for equal values when no template is in use.
        QVERIFY(map.ReplaceAll(6, 6));
        QVERIFY(map.Bricks() == before);
        QVERIFY(!map.ReplaceAll(9, 9));
    }

    void replaceAllUsesTemplate() {
        TBrickGrid pattern(1, 2);
        pattern.Set(0, 0, 70);
        pattern.Set(0, 1, 71);
        pattern.SetWrap(true);
        TMap map;
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        map.SetBrick(5, 4, 2);
        map.SetBrick(6, 7, 2);
        // The passed value 1 is not used while the template is on. Row 4 is even and takes 70, row
        // 7 is odd and takes 71.
        QVERIFY(map.ReplaceAll(1, 2));
        QCOMPARE(int(map.GetBrick(5, 4)), 70);
        QCOMPARE(int(map.GetBrick(6, 7)), 71);
        QCOMPARE(int(map.GetBrick(0, 0)), 0);
    }

    void fillBorderSetsOnlyEdgeCells() {
        TMap map;
        map.Resize(5, 4);
        map.FillBorder(54);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // The far edges are at width - 1 = 4 and height - 1 = 3; the inner cells must keep
                // their 0.
                const bool edge = x == 0 || y == 0 || x == 4 || y == 3;
                QCOMPARE(int(map.GetBrick(x, y)), edge ? 54 : 0);
            }
    }

    void fillBorderUsesTemplate() {
        TBrickGrid pattern(2, 1);
        pattern.Set(0, 0, 80);
        pattern.Set(1, 0, 81);
        pattern.SetWrap(true);
        TMap map;
        map.Resize(5, 4);
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        map.FillBorder(1);
        QCOMPARE(int(map.GetBrick(0, 0)), 80);
        // Column 1 is odd and takes 81, while column 4 is even and takes 80, so the pattern
        // follows map coordinates along the border as well.
        QCOMPARE(int(map.GetBrick(1, 3)), 81);
        QCOMPARE(int(map.GetBrick(4, 2)), 80);
        QCOMPARE(int(map.GetBrick(2, 2)), 0);
    }

    void fillRectNormalisesCorners() {
        TMap a;
        TMap b;
        a.FillRect(5, 7, 2, 3, 9);
        b.FillRect(2, 3, 5, 7, 9);
        QVERIFY(a.Bricks() == b.Bricks());
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                if (a.GetBrick(x, y) == 9) {
                    QVERIFY(x >= 2 && x <= 5 && y >= 3 && y <= 7);
                    ++count;
                }
        // Both corners belong to the rectangle: columns 2 to 5 are 4 and rows 3 to 7 are 5, which
        // makes 20 cells.
        QCOMPARE(count, 4 * 5);
    }

    void fillRectPartlyOutsideFillsInsidePartAndIgnoresTemplate() {
        const TBrickGrid pattern = Filled(1, 1, 99);
        TMap map;
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        // Clipped to the map, columns 0 to 1 and rows 25 to 29 remain, 2 x 5 = 10 cells. They get
        // 3 although the template is on and holds 99.
        map.FillRect(-5, 25, 1, 40, 3);
        int count = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                if (map.GetBrick(x, y) != 0) {
                    QCOMPARE(int(map.GetBrick(x, y)), 3);
                    QVERIFY(x <= 1 && y >= 25);
                    ++count;
                }
        QCOMPARE(count, 2 * 5);
    }

    void frameRectSetsOutlineOnly() {
        const TBrickGrid pattern = Filled(1, 1, 99);
        TMap map;
        map.SetTemplate(&pattern);
        map.SetUseTemplate(true);
        // The corners are passed in reverse order, so this covers their normalisation together
        // with the outline.
        map.FrameRect(6, 5, 2, 1, 4);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 2 && x <= 6 && y >= 1 && y <= 5;
                const bool edge = inside && (x == 2 || x == 6 || y == 1 || y == 5);
                QCOMPARE(int(map.GetBrick(x, y)), edge ? 4 : 0);
            }
    }

    void frameRectPartlyOutsideDrawsVisibleSides() {
        TMap map;
        // The left and top sides lie at -3, outside the map, so the right side at column 4 and the
        // bottom at row 2 are what remains. Clamping the corners to 0 instead would draw false
        // lines along the map edge.
        map.FrameRect(-3, -3, 4, 2, 7);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool edge = (x == 4 && y <= 2) || (y == 2 && x <= 4);
                QCOMPARE(int(map.GetBrick(x, y)), edge ? 7 : 0);
            }
    }

    // Objects

    void addObjectAppendsBlankOwnedObject() {
        TMap map;
        // A door is added first so that the new object is seen to go to the end of the list and to
        // take nothing over from its predecessor.
        AddKind(map, okDoor, 1, 1);
        TMapObject* o = map.AddObject();
        QCOMPARE(map.ObjectCount(), 2);
        QVERIFY(map.GetObject(1) == o);
        QVERIFY(o->GetOwner() == &map);
        QCOMPARE(int(o->Kind), 0);
        QCOMPARE(o->X, 0);
        QCOMPARE(int(o->W3), 0);
        QCOMPARE(map.IndexOfObject(o), 1);
    }

    void deleteObjectByIndexAndByReference() {
        TMap map;
        TMapObject* a = AddKind(map, okButton, 1, 1);
        TMapObject* b = AddKind(map, okDoor, 2, 2);
        TMapObject* c = AddKind(map, okTrigger, 3, 3);
        map.DeleteObject(b);
        QCOMPARE(map.ObjectCount(), 2);
        // The pointers to the remaining objects are still valid after a deletion, while their
        // indexes move down to close the gap.
        QVERIFY(map.GetObject(0) == a);
        QVERIFY(map.GetObject(1) == c);
        map.DeleteObject(0);
        QCOMPARE(map.ObjectCount(), 1);
        QVERIFY(map.GetObject(0) == c);
        QCOMPARE(map.IndexOfObject(a), -1);
    }

    void sortObjectsOrdersByAreaThenRank() {
        TMap map;
        // The kinds are added in mixed order. Three of them share the area 4, so only their ranks
        // 3, 4 and 10 can put them in sequence.
        AddKind(map, okTrigger, 0, 0)->SetWord(1, 4); // 4 x 2 = 8
        AddKind(map, okTeleport, 5, 5);               // 9
        AddKind(map, okButton, 1, 1);                 // 1
        AddKind(map, okDoorTrigger, 2, 2);            // 4, rank 4
        AddKind(map, okDoor, 3, 3);                   // 4, rank 3
        AddKind(map, okAreaWaterIllusion, 9, 9);      // 4, rank 10
        map.SortObjects();
        const QList<int> expected{okButton,  okDoor,    okDoorTrigger, okAreaWaterIllusion,
                                  okTrigger, okTeleport};
        QList<int> kinds;
        for (int i = 0; i < map.ObjectCount(); ++i)
            kinds.append(map.GetObject(i)->Kind);
        QCOMPARE(kinds, expected);
        // Neighbouring pairs are also checked with CompareObjects itself, so the sort and the
        // comparison function have to agree.
        for (int i = 1; i < map.ObjectCount(); ++i)
            QVERIFY(CompareObjects(*map.GetObject(i - 1), *map.GetObject(i)) <= 0);
    }

    void objectAtAfterSortFindsSmallestObject() {
        TMap map;
        TMapObject* trigger = AddKind(map, okTrigger, 4, 4);
        // With width and height 4 the trigger covers columns and rows 4 to 7. The button at (5, 6)
        // lies inside it, so both objects claim that cell.
        trigger->SetWord(1, 4);
        trigger->SetWord(2, 4);
        TMapObject* button = AddKind(map, okButton, 5, 6);
        QVERIFY(map.ObjectAt(5, 6) == trigger); // list order before sorting
        map.SortObjects();
        // ObjectAt returns the first hit in list order. Sorting puts area 1 before area 16, which
        // makes the button reachable; without the sort the trigger would hide it.
        QVERIFY(map.ObjectAt(5, 6) == button);
        QVERIFY(map.ObjectAt(4, 4) == trigger);
        QVERIFY(map.ObjectAt(7, 7) == trigger);
        // The last covered column is 4 + 4 - 1 = 7, so column 8 is already outside.
        QVERIFY(map.ObjectAt(8, 7) == nullptr);
        QVERIFY(map.ObjectAt(3, 4) == nullptr);
    }

    void objectAtSkipsUnknownKinds() {
        TMap map;
        // A blank object sits at the origin, yet with kind 0 it is not found there. An object has
        // to be given a known kind before ObjectAt can return it.
        map.AddObject(); // kind 0 at (0, 0)
        QVERIFY(map.ObjectAt(0, 0) == nullptr);
        QVERIFY(map.ObjectAt(-1, -1) == nullptr);
    }

    // Locations

    void locationsKeepOrderAndDeleteByIndexOrReference() {
        TMap map;
        TLocation* a = map.AddLocation();
        TLocation* b = map.AddLocation();
        TLocation* c = map.AddLocation();
        QCOMPARE(int(b->X), 0);
        QVERIFY(b->Text().isEmpty());
        QCOMPARE(map.LocationCount(), 3);
        QCOMPARE(map.IndexOfLocation(c), 2);
        map.DeleteLocation(b);
        // The locations after a deleted one move down by one index, and the order of the rest is
        // kept.
        QVERIFY(map.GetLocation(0) == a);
        QVERIFY(map.GetLocation(1) == c);
        map.DeleteLocation(1);
        QCOMPARE(map.LocationCount(), 1);
        QCOMPARE(map.IndexOfLocation(c), -1);
    }

    // Palette

    void setPaletteReplacesAndRemovePaletteClears() {
        TMap map;
        map.RemovePalette(); // nothing to remove
        QVERIFY(!map.HasPalette());
        // Without an image the map still gets a palette, one with no tiles. HasPalette therefore
        // does not promise that there is a tile to draw.
        map.SetPalette();
        QVERIFY(map.HasPalette());
        QCOMPARE(map.Palette()->TileCount(), 0);
        QImage bitmap(96, 32, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        map.SetPalette(bitmap);
        bitmap.fill(Qt::blue); // the palette keeps its own copy
        // Tiles are 32 x 16 pixels, so 96 x 32 gives 3 columns and 2 rows, 6 tiles.
        QCOMPARE(map.Palette()->TileCount(), 6);
        QCOMPARE(map.Palette()->Bitmap().pixel(0, 0), qRgb(255, 0, 0));
        QVERIFY(!map.Palette()->Transparent());
        map.RemovePalette();
        QVERIFY(!map.HasPalette());
        QVERIFY(map.Palette() == nullptr);
    }
};

// No application object is created, which is enough because the palette tests use QImage; QPixmap
// would need a QGuiApplication.
QTEST_APPLESS_MAIN(TestMap)
#include "tst_Map.moc"
