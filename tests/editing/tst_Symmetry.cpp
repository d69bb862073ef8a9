// Symmetry mode driven as a user drives it: every brick tool with every
// mirror on odd and even sizes keeps a mirrored map mirrored, team pairs
// swapped, a cell on the axis written once and one Undo taking back the
// whole edit; objects added, moved, resized, nudged, rotated, given a
// destination, deleted and pasted take their twin along; Mirror Map as
// one recorded edit; the commands, the mark of differing cells.
#include "../document/BrickRows.h"
#include "EditorDriver.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>

// Lets TMirror be the type of a test data column. The macro specialises a Qt template and so has
// to stand outside any namespace.
Q_DECLARE_METATYPE(kestrel::TMirror)

namespace {

constexpr TMirror LR = TMirror::LeftRight;
constexpr TMirror TB = TMirror::TopBottom;
constexpr TMirror HT = TMirror::HalfTurn;

// The team bricks come in pairs that swap under a mirror: 40 with 41 and 35 with 36. The neutral
// respawn 34, used further down, is its own counterpart.
constexpr uint8_t RedFlag = 40;
constexpr uint8_t BlueFlag = 41;
constexpr uint8_t RedRespawn = 35;
constexpr uint8_t BlueRespawn = 36;

TCmd CommandOf(TMirror mirror) {
    return CommandOfMirror(mirror);
}

// Random bricks without team values, then mirrored: the cell (1, 0) and its
// image hold a shotgun, so a stamp of the red flag writes there.
void MakeMirrored(TMap& map, TMirror mirror, quint32 seed) {
    // A fixed seed gives the same bricks on every run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    // None of these is a team brick, so a stroke with a flag or a respawn changes whatever cell it
    // meets. 0 and 54 are listed twice and come up twice as often as the others.
    const uint8_t values[] = {0, 0, 54, 54, 18, 182, 1};
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x)
            map.SetBrick(x, y, values[random.bounded(7)]);
    MirrorMap(map, mirror, TMirrorSource::Left);
    // On 7 x 5 cells the image of (1, 0) is (5, 0) for left-right, (1, 4) for top-bottom and (5,
    // 4) for half-turn. Both cells are set after the mirroring, and as 1 has no team the map stays
    // mirrored.
    const QPoint image = MirroredCell(mirror, map.Width(), map.Height(), 1, 0);
    map.SetBrick(1, 0, 1);
    map.SetBrick(image.x(), image.y(), 1);
}

// Cells that are their own mirror image and hold a team brick: the only
// ones a mirrored edit leaves differing from their image.
int TeamCellsOnTheAxis(const TMap& map, TMirror mirror) {
    int count = 0;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            // Such a cell would have to equal its own swapped value, which a team brick cannot. On
            // a 7 wide map with left-right, a red flag in column 3 counts as one.
            const uint8_t v = map.GetBrick(x, y);
            if (MirroredCell(mirror, map.Width(), map.Height(), x, y) == QPoint(x, y) &&
                TeamSwapped(v) != v)
                ++count;
        }
    return count;
}

using TEdit = std::function<void(TEditorDriver&)>;

// One row of the tool table. The edit gets a mirrored map with the symmetry mode on and has to
// leave no block floating, because the test compares the map and undoes exactly Entries steps
// right after it.
struct TBrickEdit {
    const char* Name;
    TEdit Edit;
    QPoint Origin; // a cell the edit writes
    int Value;     // what it holds afterwards (-1: not checked)
    int Entries;   // history entries the edit records
};

// Every edit stays within columns 0 to 2 and rows 0 and 1, off the axes
// of the sizes below.
const TBrickEdit BrickEdits[] = {
    {"pen stroke",
     [](TEditorDriver& d) {
         d.Run(TCmd::Pen);
         d.E.SetBrush(RedFlag);
         d.Drag(0, 0, 2, 1);
     },
     {2, 1},
     RedFlag,
     1},
    {"clear stroke",
     [](TEditorDriver& d) {
         d.Run(TCmd::Clear);
         d.Drag(1, 0, 0, 1);
     },
     {0, 1},
     0,
     1},
    {"erase",
     [](TEditorDriver& d) {
         // The cell (1, 0) holds a 1 from MakeMirrored, so erasing it is sure to change the map.
         d.Run(TCmd::Pen);
         d.Click(1, 0, ssShift);
     },
     {1, 0},
     0,
     1},
    {"frame",
     [](TEditorDriver& d) {
         // The frame is three columns by two rows, so it has no inside and each of its six cells
         // is written, (1, 1) on the lower edge among them.
         d.Run(TCmd::Frame);
         d.E.SetBrush(RedFlag);
         d.Drag(0, 0, 2, 1);
     },
     {1, 1},
     RedFlag,
     1},
    {"bar",
     [](TEditorDriver& d) {
         // Dragged from the lower right to the upper left, so the corners do not arrive in sorted
         // order.
         d.Run(TCmd::Bar);
         d.E.SetBrush(RedRespawn);
         d.Drag(2, 1, 0, 0);
     },
     {1, 0},
     RedRespawn,
     1},
    {"fill",
     [](TEditorDriver& d) {
         d.Run(TCmd::Fill);
         d.E.SetBrush(RedFlag);
         d.Click(1, 0);
     },
     {1, 0},
     RedFlag,
     1},
    {"fill all",
     [](TEditorDriver& d) {
         d.Run(TCmd::FillAll);
         d.E.SetBrush(RedRespawn);
         d.Click(2, 1);
     },
     {2, 1},
     RedRespawn,
     1},
    {"floating block dropped",
     [](TEditorDriver& d) {
         // The band picks up four cells and the drag moves them one column to the right. Choosing
         // the pen again puts the block down, which leaves (0, 0) empty. Lifting and dropping
         // together make one history entry.
         d.Run(TCmd::Pen);
         d.Band(0, 0, 1, 1);
         d.Drag(0, 0, 1, 0);
         d.Run(TCmd::Pen);
     },
     {0, 0},
     0,
     1},
    {"block pasted",
     [](TEditorDriver& d) {
         // The band covers (1, 0) and (2, 0). The paste puts the block's left cell at the pointer,
         // so the 1 from (1, 0) arrives at (0, 1), and the last pen command puts it down.
         d.Run(TCmd::Pen);
         d.Band(1, 0, 2, 0);
         d.Run(TCmd::Copy);
         d.Run(TCmd::Pen); // put back where it was: nothing recorded
         d.Move(0, 1);
         d.Run(TCmd::Paste);
         d.Run(TCmd::Pen);
     },
     {0, 1},
     1,
     1},
    {"space stamp",
     [](TEditorDriver& d) {
         d.Run(TCmd::Pen);
         d.E.SetBrush(RedFlag);
         d.Move(1, 0);
         d.Key(vkSpace);
     },
     {1, 0},
     RedFlag,
     1},
    {"space stroke",
     [](TEditorDriver& d) {
         d.Run(TCmd::Pen);
         d.E.SetBrush(RedRespawn);
         d.Move(1, 0);
         // The key is held while the pointer moves from (1, 0) over (2, 0) to (2, 1), so the cells
         // are painted without a mouse button. The edit leaves two history entries, and the test
         // undoes both.
         d.E.KeyDown(vkSpace, 0);
         d.Move(2, 0);
         d.Move(2, 1);
         d.E.KeyUp(vkSpace, 0);
     },
     {2, 1},
     RedRespawn,
     2},
};

// Looks for the kind and the anchor cell and returns the first match, or null when there is none.
// Tests use it after an Undo instead of the pointers they took before.
TMapObject* Find(const TMap& map, int kind, int x, int y) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        TMapObject* o = map.GetObject(i);
        if (o->Kind == kind && o->X == x && o->Y == y)
            return o;
    }
    return nullptr;
}

// A left area and its twin on a 20 x 10 map in object mode, the left one
// selected by a click.
struct TTwinAreas {
    // The areas are two columns wide: the left one on columns 2 and 3, its image on 20 - 2 - 2 =
    // 16 and 17. Another map width would need another column for the right one.
    TEditorDriver D{20, 10};
    TMapObject* Left = nullptr;
    TMapObject* Right = nullptr;

    explicit TTwinAreas(int kind = okAreaPain) {
        D.Run(CommandOf(LR));
        // The driver's AddObject places a single object and makes no twin even with the mode on,
        // so both are placed by hand.
        Left = D.AddObject(kind, 2, 2);
        Right = D.AddObject(kind, 16, 2);
        // Makes the two areas the starting point of the history; an Undo in a test then takes back
        // the edit under test and not the placing.
        D.E.ResetHistory();
        D.Run(TCmd::SelectObjects);
        D.Click(2, 2);
        QVERIFY(D.E.State.PrimaryObject == Left);
    }
};

} // namespace

// Each test builds its own driver and so its own map, history and settings. Nothing carries over,
// and the tests can run alone or in another order.
class TstSymmetry : public QObject {
    Q_OBJECT

private slots:
    void symmetryCommandsFormOneGroup();
    void brickEditsKeepAMirroredMapMirrored_data();
    void brickEditsKeepAMirroredMapMirrored();
    void penSwapsTheTeamsAtTheMirroredCell_data();
    void penSwapsTheTeamsAtTheMirroredCell();
    void cellOnTheAxisIsWrittenOnce_data();
    void cellOnTheAxisIsWrittenOnce();
    void barAcrossTheAxisTakesTheSideItStartedOn_data();
    void barAcrossTheAxisTakesTheSideItStartedOn();
    void offWritesOnlyTheCellsEdited();

    void addedObjectGetsItsTwin_data();
    void addedObjectGetsItsTwin();
    void objectAcrossTheAxisGetsNoTwin();
    void moveTakesTheTwin();
    void resizeTakesTheTwin();
    void nudgeTakesTheTwin();
    void rotateTurnsTheTwin_data();
    void rotateTurnsTheTwin();
    void destinationIsMirroredForTheTwin();
    void deleteTakesTheTwin();
    void twinsSelectedTogetherMoveAsTheUserMovesThem();
    void pastedObjectsGetTwins();
    void twinOverTheObjectLimitIsRefused();
    void locationsAreLeftAlone();

    void mirrorMapIsOneRecordedEdit();
    void mirrorMapPutsAFloatingBlockDownFirst();
    void overlayShowsTheAxisAndTheMarkedCells();
};

void TstSymmetry::symmetryCommandsFormOneGroup() {
    TEditorDriver d;
    QVERIFY(d.E.Command(TCmd::SymmetryOff).Checked);
    QCOMPARE(d.E.Settings.Symmetry, TMirror::Off);
    // Off comes last, so leaving a mode is checked as well as entering one. The inner loop asks
    // about all four commands each time, so a mode that stays checked beside the new one is
    // noticed.
    for (TMirror mirror : {LR, TB, HT, TMirror::Off}) {
        const int redraws = d.Changes.Redraws;
        QVERIFY(d.Run(CommandOf(mirror)));
        QCOMPARE(d.E.Settings.Symmetry, mirror);
        QCOMPARE(d.E.Overlay().SymmetryAxis, mirror);
        for (TMirror other : {TMirror::Off, LR, TB, HT})
            QCOMPARE(d.E.Command(CommandOf(other)).Checked, other == mirror);
        QVERIFY(d.Changes.Redraws > redraws);
    }
    // Nothing is recorded: the mode is a setting, not an edit.
    QCOMPARE(d.Captions().size(), 1);
}

void TstSymmetry::brickEditsKeepAMirroredMapMirrored_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("edit");
    // Odd and even sizes both matter: with an odd width or height some cells lie on the axis and
    // are their own image, with an even one the axis runs between cells.
    const struct {
        TMirror Mirror;
        QSize Size;
        const char* Name;
    } maps[] = {{LR, {7, 5}, "left-right, odd width"},  {LR, {8, 5}, "left-right, even width"},
                {TB, {8, 5}, "top-bottom, odd height"}, {TB, {7, 6}, "top-bottom, even height"},
                {HT, {7, 5}, "half-turn, odd sizes"},   {HT, {8, 6}, "half-turn, even sizes"}};
    // Six maps times eleven edits give 66 rows. The row carries the index of the edit, since a
    // struct with a function in it would need a metatype of its own.
    for (const auto& m : maps)
        for (size_t e = 0; e < std::size(BrickEdits); ++e)
            QTest::addRow("%s: %s", m.Name, BrickEdits[e].Name) << m.Mirror << m.Size << int(e);
}

void TstSymmetry::brickEditsKeepAMirroredMapMirrored() {
    QFETCH(TMirror, mirror);
    QFETCH(QSize, size);
    QFETCH(int, edit);
    const TBrickEdit& e = BrickEdits[edit];
    TEditorDriver d(size.width(), size.height());
    // The seed depends on the edit and not on the map. The history is reset afterwards, so that
    // filling the map is not among the steps to undo.
    MakeMirrored(d.E.Map, mirror, quint32(edit + 1));
    d.E.ResetHistory();
    d.Run(CommandOf(mirror));
    // Checks the starting point; on a map that was not mirrored the count after the edit would
    // mean nothing.
    QCOMPARE(Asymmetry(d.E.Map.Bricks(), mirror), 0);
    // A copy of the bricks, kept for the comparison after the edit and again after the undo.
    const TBrickGrid start = d.E.Map.Bricks();
    const int entries = d.E.History.Count();

    e.Edit(d);

    const TMap& map = d.E.Map;
    // Without this an edit that did nothing would pass, as the untouched map is still mirrored.
    QVERIFY2(!(map.Bricks() == start), "the edit changed nothing");
    if (e.Value >= 0) {
        QCOMPARE(int(map.GetBrick(e.Origin.x(), e.Origin.y())), e.Value);
        const QPoint image =
            MirroredCell(mirror, size.width(), size.height(), e.Origin.x(), e.Origin.y());
        // The image has to hold the other team's brick. A bar of red respawns (35) at (1, 0) on a
        // map 8 wide needs a blue one (36) at (6, 0).
        QCOMPARE(map.GetBrick(image.x(), image.y()), TeamSwapped(uint8_t(e.Value)));
    }
    // Zero would be too strict: a fill can spread onto the axis, where a team brick has no
    // counterpart. Each such cell may differ, and no other cell may.
    QCOMPARE(Asymmetry(map.Bricks(), mirror), TeamCellsOnTheAxis(map, mirror));
    // The mirrored cells are part of the same recorded steps.
    QCOMPARE(d.E.History.Count(), entries + e.Entries);
    for (int i = 0; i < e.Entries; ++i)
        d.Run(TCmd::Undo);
    // Entries steps back must give the exact start. A mirrored cell that was written without being
    // recorded would still show here.
    QVERIFY(d.E.Map.Bricks() == start);
}

void TstSymmetry::penSwapsTheTeamsAtTheMirroredCell_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<int>("brush");
    QTest::addColumn<QPoint>("image");
    QTest::addColumn<int>("imageValue");
    // The click is at (1, 1) on 7 x 5 cells. Left-right gives column 7 - 1 - 1 = 5, top-bottom
    // gives row 5 - 1 - 1 = 3, and half-turn gives both.
    QTest::newRow("red flag, left-right") << LR << int(RedFlag) << QPoint(5, 1) << int(BlueFlag);
    QTest::newRow("blue flag, top-bottom") << TB << int(BlueFlag) << QPoint(1, 3) << int(RedFlag);
    QTest::newRow("red respawn, half-turn")
        << HT << int(RedRespawn) << QPoint(5, 3) << int(BlueRespawn);
    QTest::newRow("blue respawn, left-right")
        << LR << int(BlueRespawn) << QPoint(5, 1) << int(RedRespawn);
    QTest::newRow("neutral respawn stays") << LR << 34 << QPoint(5, 1) << 34;
    QTest::newRow("wall stays") << HT << 200 << QPoint(5, 3) << 200;
}

void TstSymmetry::penSwapsTheTeamsAtTheMirroredCell() {
    QFETCH(TMirror, mirror);
    QFETCH(int, brush);
    QFETCH(QPoint, image);
    QFETCH(int, imageValue);
    TEditorDriver d(7, 5);
    d.Run(CommandOf(mirror));
    d.Run(TCmd::Pen);
    d.E.SetBrush(uint8_t(brush));
    d.Click(1, 1);
    QCOMPARE(int(d.E.Map.GetBrick(1, 1)), brush);
    QCOMPARE(int(d.E.Map.GetBrick(image.x(), image.y())), imageValue);
    QCOMPARE(d.LastCaption(), QStringLiteral("Brick Paint"));
}

void TstSymmetry::cellOnTheAxisIsWrittenOnce_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("cell");
    // With a width of 7, column 3 maps to 7 - 1 - 3 = 3, itself. The height does not matter here;
    // for the half-turn both sizes have to be odd, which leaves the single centre cell.
    QTest::newRow("middle column of an odd width") << LR << QSize(7, 4) << QPoint(3, 2);
    QTest::newRow("middle row of an odd height") << TB << QSize(6, 5) << QPoint(4, 2);
    QTest::newRow("centre of odd sizes") << HT << QSize(7, 5) << QPoint(3, 2);
}

void TstSymmetry::cellOnTheAxisIsWrittenOnce() {
    QFETCH(TMirror, mirror);
    QFETCH(QSize, size);
    QFETCH(QPoint, cell);
    TEditorDriver d(size.width(), size.height());
    d.Run(CommandOf(mirror));
    d.Run(TCmd::Pen);
    d.E.SetBrush(RedFlag);
    d.Click(cell.x(), cell.y());
    // The red flag stays red: no swapped copy over it.
    QCOMPARE(d.E.Map.GetBrick(cell.x(), cell.y()), RedFlag);
    // The map starts empty, so counting the cells that are not 0 finds any second cell the stroke
    // wrote.
    int written = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            written += d.E.Map.GetBrick(x, y) != 0;
    QCOMPARE(written, 1);
    // It is the one cell the mirror counts.
    QCOMPARE(Asymmetry(d.E.Map.Bricks(), mirror), 1);
}

void TstSymmetry::barAcrossTheAxisTakesTheSideItStartedOn_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("row");
    // The bar covers columns 1 to 6 of 8, so the image of each of its cells is also in the bar and
    // two values compete. The side of the starting cell keeps the brush: columns 1 to 3 are red
    // here, and 4 to 6 get the swapped blue.
    QTest::newRow("started on the left") << QPoint(1, 0) << QPoint(6, 0) << ".RRRBBB.";
    QTest::newRow("started on the right") << QPoint(6, 0) << QPoint(1, 0) << ".BBBRRR.";
}

void TstSymmetry::barAcrossTheAxisTakesTheSideItStartedOn() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, row);
    TEditorDriver d(8, 2);
    d.Run(CommandOf(LR));
    d.Run(TCmd::Bar);
    d.E.SetBrush(RedRespawn);
    d.Drag(from.x(), from.y(), to.x(), to.y());
    QCOMPARE(brick_rows::Rows(d.E.Map), (QStringList{row, "........"}));
}

void TstSymmetry::offWritesOnlyTheCellsEdited() {
    // No symmetry command is run, so the mode is the initial one, off.
    TEditorDriver d(7, 5);
    d.Run(TCmd::Bar);
    d.E.SetBrush(RedFlag);
    d.Drag(0, 0, 1, 1);
    QCOMPARE(brick_rows::Rows(d.E.Map),
             (QStringList{"rr.....", "rr.....", ".......", ".......", "......."}));
    d.Run(TCmd::AddButton);
    QCOMPARE(d.E.Map.ObjectCount(), 1);
}

void TstSymmetry::addedObjectGetsItsTwin_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<int>("kind");
    for (TMirror mirror : {LR, TB, HT})
        for (int kind = okTeleport; kind <= okAreaWaterIllusion; ++kind)
            QTest::addRow("%s, mirror %d", qPrintable(KindNameOf(kind)), int(mirror))
                << mirror << kind;
}

void TstSymmetry::addedObjectGetsItsTwin() {
    QFETCH(TMirror, mirror);
    QFETCH(int, kind);
    // At (3, 4) on 21 x 30 cells the object is well away from both axes, so it does not reach its
    // own image.
    TEditorDriver d(21, 30);
    d.Run(CommandOf(mirror));
    d.Move(3, 4);
    // The Add commands have to follow the order of the object kinds, which are counted from 1:
    // kind 1 gives AddTeleport itself, kind 2 the command after it. A change to one enum needs the
    // same change in the other.
    QVERIFY(d.Run(TCmd(int(TCmd::AddTeleport) + kind - 1)));
    QCOMPARE(d.E.Map.ObjectCount(), 2);
    TMapObject* added = d.E.State.PrimaryObject;
    QVERIFY(added);
    // The new object alone is selected, not its twin, so what the user does next starts from the
    // one that was placed.
    QCOMPARE(d.E.State.Selection.size(), size_t(1));
    TMapObject* twin = d.E.Map.GetObject(d.E.Map.GetObject(0) == added ? 1 : 0);
    QVERIFY(IsMirrorTwin(*added, *twin, mirror, 21, 30));
    const TObjectRecord expected = MirroredRecord(*added, mirror, 21, 30);
    const TObjectRecord actual = twin->ToRecord();
    // The records are compared byte by byte, so every field counts, including one added later that
    // the mirror does not handle.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&actual), sizeof actual),
             QByteArray(reinterpret_cast<const char*>(&expected), sizeof expected));
    // One step to undo both.
    QCOMPARE(d.LastCaption(), QStringLiteral("Add Object"));
    d.Run(TCmd::Undo);
    QCOMPARE(d.E.Map.ObjectCount(), 0);
}

void TstSymmetry::objectAcrossTheAxisGetsNoTwin() {
    // With 20 columns the axis lies between columns 9 and 10.
    TEditorDriver d(20, 10);
    d.Run(CommandOf(LR));
    // A 2 x 2 trigger at column 9 stands on columns 9 and 10: its own image.
    d.Move(9, 4);
    d.Run(TCmd::AddTrigger);
    QCOMPARE(d.E.Map.ObjectCount(), 1);
    // A button where a twin stands already gets no second one.
    d.AddObject(okButton, 15, 2);
    // The image of column 4 is 20 - 1 - 4 = 15, where a button already stands. The count of 3 is
    // the trigger, that button and the new one.
    d.Move(4, 2);
    d.Run(TCmd::AddButton);
    QCOMPARE(d.E.Map.ObjectCount(), 3);
}

void TstSymmetry::moveTakesTheTwin() {
    TTwinAreas t;
    TEditorDriver& d = t.D;
    d.Drag(2, 2, 3, 4);
    QCOMPARE(QPoint(t.Left->X, t.Left->Y), QPoint(3, 4));
    // The drag goes one column right and two rows down. The twin goes one column left, from 16 to
    // 15, and the same two rows down.
    QCOMPARE(QPoint(t.Right->X, t.Right->Y), QPoint(15, 4));
    QCOMPARE(d.LastCaption(), QStringLiteral("Moved object"));
    // One caption is the starting map and the other the move, so the twin's move has no entry of
    // its own.
    QCOMPARE(d.Captions().size(), 2);
    d.Run(TCmd::Undo);
    QVERIFY(Find(d.E.Map, okAreaPain, 2, 2));
    QVERIFY(Find(d.E.Map, okAreaPain, 16, 2));
}

void TstSymmetry::resizeTakesTheTwin() {
    TTwinAreas t;
    TEditorDriver& d = t.D;
    // The right edge of the left area (columns 2 and 3), two pixels in.
    const int x = d.E.Viewport.CellLeft(4) - 2;
    const int y = d.PixelY(2);
    d.GrabPixel(x, y);
    QCOMPARE(d.E.State.DragHandle, uint8_t(2));
    d.Move(6, 2, ssLeft);
    // The twin's left edge follows while the drag goes on.
    QCOMPARE(t.Right->GetRect(), (TCellRect{13, 2, 17, 3}));
    d.ReleasePixel(d.PixelX(6), y);
    QCOMPARE(t.Left->GetRect(), (TCellRect{2, 2, 6, 3}));
    QCOMPARE(t.Right->GetRect(), (TCellRect{13, 2, 17, 3}));
    d.Run(TCmd::Undo);
    QVERIFY(Find(d.E.Map, okAreaPain, 16, 2));
    QCOMPARE(Find(d.E.Map, okAreaPain, 16, 2)->GetProp(propLengthX), 2);
}

void TstSymmetry::nudgeTakesTheTwin() {
    TTwinAreas t;
    TEditorDriver& d = t.D;
    // Right for the selected area is left for its twin, so 2 becomes 3 while 16 becomes 15. Down
    // is the same for both under a left-right mirror.
    d.Key(vkRight);
    d.Key(vkDown);
    QCOMPARE(QPoint(t.Left->X, t.Left->Y), QPoint(3, 3));
    QCOMPARE(QPoint(t.Right->X, t.Right->Y), QPoint(15, 3));
}

void TstSymmetry::rotateTurnsTheTwin_data() {
    QTest::addColumn<TMirror>("mirror");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("direction"); // of the selected one
    QTest::addColumn<int>("twinDirection");
    // From direction 0, left-right keeps 1 as it is and turns 2 into 0. Top-bottom turns 1 into 3,
    // and so does the half-turn.
    QTest::newRow("push, left-right") << LR << int(okAreaPush) << 1 << 1;
    QTest::newRow("push twice, left-right") << LR << int(okAreaPush) << 2 << 0;
    QTest::newRow("push, top-bottom") << TB << int(okAreaPush) << 1 << 3;
    QTest::newRow("door trigger, half-turn") << HT << int(okDoorTrigger) << 1 << 3;
}

void TstSymmetry::rotateTurnsTheTwin() {
    QFETCH(TMirror, mirror);
    QFETCH(int, kind);
    QFETCH(int, direction);
    QFETCH(int, twinDirection);
    TEditorDriver d(20, 10);
    d.Run(CommandOf(mirror));
    d.Run(TCmd::SelectObjects);
    d.Move(2, 2);
    d.Run(TCmd(int(TCmd::AddTeleport) + kind - 1));
    TMapObject* object = d.E.State.PrimaryObject;
    // Gives every row the same start, whatever direction a new object has. SetProp changes this
    // object alone, so the twin has to be brought in line by hand further down, before the
    // rotation.
    object->SetProp(propDirection, 0);
    const QPoint anchor(object->X, object->Y);
    TMapObject* twin = nullptr;
    for (int i = 0; i < d.E.Map.ObjectCount(); ++i)
        if (d.E.Map.GetObject(i) != object)
            twin = d.E.Map.GetObject(i);
    TakeMirroredGeometry(*twin, *object, mirror, 20, 10);
    for (int n = 0; n < direction; ++n)
        QVERIFY(d.Run(TCmd::Rotate));
    QCOMPARE(object->GetProp(propDirection), direction);
    QCOMPARE(twin->GetProp(propDirection), twinDirection);
    // Rotating has to leave the anchor cell where it was; the twin is judged by its position too.
    QCOMPARE(QPoint(object->X, object->Y), anchor);
    QVERIFY(IsMirrorTwin(*object, *twin, mirror, 20, 10));
}

void TstSymmetry::destinationIsMirroredForTheTwin() {
    TEditorDriver d(20, 30);
    d.Run(CommandOf(LR));
    d.Run(TCmd::SelectObjects);
    d.Move(3, 10);
    d.Run(TCmd::AddTeleport);
    TMapObject* teleport = d.E.State.PrimaryObject;
    TMapObject* twin = Find(d.E.Map, okTeleport, 16, 10);
    QVERIFY(twin);
    // The Alt click sets the destination of the selected teleport. Column 4 becomes 20 - 1 - 4 =
    // 15 for the twin, so each teleport leads to a place on its own side.
    d.Click(4, 6, ssAlt);
    QCOMPARE(QPoint(teleport->GetProp(propGotoX), teleport->GetProp(propGotoY)), QPoint(4, 6));
    QCOMPARE(QPoint(twin->GetProp(propGotoX), twin->GetProp(propGotoY)), QPoint(15, 6));
    QCOMPARE(d.LastCaption(), QStringLiteral("Moved Teleport destination"));
}

void TstSymmetry::deleteTakesTheTwin() {
    TTwinAreas t;
    TEditorDriver& d = t.D;
    d.AddObject(okButton, 9, 8); // no twin: stays
    // The button is placed after the areas, so the history is reset again. The Undo below then
    // ends at three objects.
    d.E.ResetHistory();
    QVERIFY(d.Run(TCmd::Delete));
    QCOMPARE(d.E.Map.ObjectCount(), 1);
    QCOMPARE(d.E.Map.GetObject(0)->Kind, uint8_t(okButton));
    QCOMPARE(d.LastCaption(), QStringLiteral("Delete object"));
    d.Run(TCmd::Undo);
    QCOMPARE(d.E.Map.ObjectCount(), 3);
}

void TstSymmetry::twinsSelectedTogetherMoveAsTheUserMovesThem() {
    TTwinAreas t;
    TEditorDriver& d = t.D;
    d.Band(0, 0, 19, 9);
    QCOMPARE(d.E.State.Selection.size(), size_t(2));
    d.Drag(2, 2, 3, 3);
    QCOMPARE(QPoint(t.Left->X, t.Left->Y), QPoint(3, 3));
    // The right area goes from 16 to 17, the same way as the left one, and not to 15. When both
    // twins are selected the user's move applies to each as it is, and neither is corrected to
    // mirror the other.
    QCOMPARE(QPoint(t.Right->X, t.Right->Y), QPoint(17, 3));
}

void TstSymmetry::pastedObjectsGetTwins() {
    TEditorDriver d(20, 10);
    d.Run(TCmd::SelectObjects);
    d.AddObject(okButton, 1, 1);
    d.E.ResetHistory();
    d.Click(1, 1);
    // The copy is made with the mode off and the button at (1, 1) has no twin. The three objects
    // at the end are that button, the pasted one at (5, 2) and its twin in row 10 - 1 - 2 = 7.
    d.Run(TCmd::Copy);
    d.Run(CommandOf(TB));
    d.Move(5, 2);
    d.Run(TCmd::Paste);
    QCOMPARE(d.E.Map.ObjectCount(), 3);
    QVERIFY(Find(d.E.Map, okButton, 5, 2));
    QVERIFY(Find(d.E.Map, okButton, 5, 7));
    QCOMPARE(d.E.State.Selection.size(), size_t(1));
    d.Run(TCmd::Undo);
    QCOMPARE(d.E.Map.ObjectCount(), 1);
}

void TstSymmetry::twinOverTheObjectLimitIsRefused() {
    TEditorDriver d(40, 20);
    // The buttons fill columns 20 to 39, twenty to a row, and leave the left half free. One place
    // is left below the limit, enough for the button added next but not for its twin.
    for (int i = 0; i < TMap::MaxObjects - 1; ++i)
        d.AddObject(okButton, 20 + i % 20, i / 20);
    d.Run(CommandOf(LR));
    d.Move(2, 19);
    d.Run(TCmd::AddButton);
    // The button itself fits, its twin does not: the window is told.
    QCOMPARE(d.E.Map.ObjectCount(), TMap::MaxObjects);
    QCOMPARE(d.Host.ObjectLimitMessages, 1);
}

void TstSymmetry::locationsAreLeftAlone() {
    TEditorDriver d(20, 10);
    d.Run(CommandOf(LR));
    d.Move(2, 3);
    d.Run(TCmd::AddLocation);
    QCOMPARE(d.E.Map.LocationCount(), 1);
    // Both drags pick the location up where the one before left it, at (2, 3) and then at (4, 3).
    // The mode is on all the time, yet the count stays at one.
    d.Drag(2, 3, 4, 3);
    d.Drag(4, 3, 5, 5);
    QCOMPARE(d.E.Map.LocationCount(), 1);
    QCOMPARE(QPoint(d.E.Map.GetLocation(0)->X, d.E.Map.GetLocation(0)->Y), QPoint(5, 5));
}

void TstSymmetry::mirrorMapIsOneRecordedEdit() {
    TEditorDriver d(5, 3);
    brick_rows::Draw(d.E.Map, {"#R.a.", "s.r.j", "##.g#"});
    TMapObject* button = d.AddObject(okButton, 0, 0);
    d.E.ResetHistory();
    d.Run(TCmd::SelectObjects);
    d.Click(0, 0);
    QVERIFY(d.E.State.PrimaryObject == button);
    d.E.MirrorWholeMap(LR, TMirrorSource::Left);
    // Columns 0 and 1 are copied to 4 and 3 with the teams swapped: R in column 1 gives B in
    // column 3. The middle column is its own image and keeps its r.
    QCOMPARE(brick_rows::Rows(d.E.Map), (QStringList{"#R.B#", "s.r.s", "##.##"}));
    // The button at (0, 0) has got a twin on the right half, so the command mirrors objects along
    // with bricks.
    QCOMPARE(d.E.Map.ObjectCount(), 2);
    QVERIFY(d.E.State.Selection.empty());
    QCOMPARE(d.Captions(), (QStringList{"current map", "Mirror map"}));
    d.Run(TCmd::Undo);
    QCOMPARE(brick_rows::Rows(d.E.Map), (QStringList{"#R.a.", "s.r.j", "##.g#"}));
    QCOMPARE(d.E.Map.ObjectCount(), 1);
    // A mirror that changes nothing records nothing.
    d.E.MirrorWholeMap(TB, TMirrorSource::Top);
    // The Undo left one entry that could be redone, and the new edit took its place, so the count
    // is 2 and not 3.
    QCOMPARE(d.E.History.Count(), 2);
    d.E.MirrorWholeMap(TB, TMirrorSource::Top);
    QCOMPARE(d.E.History.Count(), 2);
}

void TstSymmetry::mirrorMapPutsAFloatingBlockDownFirst() {
    TEditorDriver d(6, 2);
    d.Run(TCmd::Pen);
    d.E.SetBrush(RedFlag);
    d.Click(0, 0);
    d.Band(0, 0, 0, 0);
    d.Drag(0, 0, 1, 1);
    // The dragged brick is still floating here and is not yet part of the map's bricks.
    QCOMPARE(d.E.State.EditMode, emBrickArray);
    d.E.MirrorWholeMap(LR, TMirrorSource::Left);
    QCOMPARE(d.E.State.EditMode, emPen);
    // The flag was put down at (1, 1) before the mirror ran, so its image in column 6 - 1 - 1 = 4
    // is there in blue. The captions show the same order, with the drop as a step of its own.
    QCOMPARE(brick_rows::Rows(d.E.Map), (QStringList{"......", ".r..b."}));
    QCOMPARE(d.Captions().mid(d.Captions().size() - 2),
             (QStringList{"moved bricks", "Mirror map"}));
}

void TstSymmetry::overlayShowsTheAxisAndTheMarkedCells() {
    TEditorDriver d(7, 3);
    QCOMPARE(d.E.Overlay().SymmetryAxis, TMirror::Off);
    QVERIFY(!d.E.Overlay().MarkedCells);
    d.E.Symmetry().MarkAsymmetry(LR);
    // With the mark on and nothing differing there is an empty list; without the mark there is no
    // list at all. The view can tell the two apart.
    QVERIFY(d.E.Overlay().MarkedCells);
    QVERIFY(d.E.Overlay().MarkedCells->empty());
    d.Run(TCmd::Pen);
    d.E.SetBrush(RedFlag);
    // The mark works apart from the symmetry mode, which is off here. The pen therefore writes one
    // cell, and that cell and its image at 7 - 1 - 1 = 5 are both marked.
    d.Click(1, 1);
    const auto marked = d.E.Overlay().MarkedCells;
    QCOMPARE(*marked, (std::vector<QPoint>{{1, 1}, {5, 1}}));
    // The same cells keep the same list, so the view sees nothing changed.
    QCOMPARE(d.E.Overlay().MarkedCells, marked);
    d.E.Symmetry().MarkAsymmetry(TMirror::Off);
    QVERIFY(!d.E.Overlay().MarkedCells);
}

// The editor is driven through TEditorDriver without a window, so an application without a GUI is
// enough.
QTEST_GUILESS_MAIN(TstSymmetry)
#include "tst_Symmetry.moc"
