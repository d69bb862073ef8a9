// A second input during a gesture: the gesture ends where it stands and is
// recorded, and the input then acts only on what the user pointed at. Each
// row is a script of user inputs; it checks the map, the history and the
// Undo and Redo states.
#include "TestHost.h"

#include <QTest>

using namespace kestrel;

namespace {

// The map every row starts from: two bricks to lift, a button, a door on
// the second-to-last row and a location, all recorded as the loaded state.
struct TRig : TUserRig {
    TRig() {
        E.Map.SetBrick(10, 10, 70);
        E.Map.SetBrick(11, 10, 71);
        TMapObject* button = E.Map.AddObject();
        button->FromRecord(DefaultRecord(okButton));
        button->SetX(3);
        button->SetY(3);
        TMapObject* door = E.Map.AddObject();
        door->FromRecord(DefaultRecord(okDoor));
        door->SetX(5);
        door->SetY(28);
        // The "door vertical" check asks for orientation 1, so starting at 0 lets only a real turn
        // satisfy it.
        door->SetProp(propOrientation, 0);
        E.Map.SortObjects();
        TLocation* location = E.Map.AddLocation();
        location->SetX(7);
        location->SetY(7);
        location->SetText(QStringLiteral("spot"));
        // This has to follow all the setup above. It makes the finished map the entry "current
        // map" at index 0, so a row's expected captions and index count only what its script
        // records.
        E.ResetHistory();
        E.RefreshEditorUI();
    }
};

// An unknown name gives TCmd::Count, which stands for no command in this table. A script that
// needs another command needs an entry here first.
TCmd CommandNamed(const QString& name) {
    static const QHash<QString, TCmd> commands = {
        {"Delete", TCmd::Delete}, {"Cut", TCmd::Cut},   {"Copy", TCmd::Copy},
        {"Paste", TCmd::Paste},   {"Undo", TCmd::Undo}, {"Redo", TCmd::Redo},
        {"Rotate", TCmd::Rotate},
    };
    return commands.value(name, TCmd::Count);
}

// Matches by substring, so one word can carry several modifiers: "ctrl+shift" sets both flags.
// They must be joined without a space, because Play splits a step at spaces. An empty word gives
// 0.
TShiftState Modifiers(const QString& word) {
    TShiftState m = 0;
    if (word.contains(QLatin1String("ctrl")))
        m |= ssCtrl;
    if (word.contains(QLatin1String("shift")))
        m |= ssShift;
    if (word.contains(QLatin1String("alt")))
        m |= ssAlt;
    return m;
}

// Any word other than R or M, "L" and the empty word included, means the left button.
TMouseButton ButtonNamed(const QString& word) {
    if (word == QLatin1String("R"))
        return TMouseButton::Right;
    if (word == QLatin1String("M"))
        return TMouseButton::Middle;
    return TMouseButton::Left;
}

// Steps, separated by ";":
//   mode D            the digit key D (its mode command)
//   brush V           the brush value V
//   move C R          the mouse to cell (C, R) with the held buttons
//   press C R [mods] [L|R|M]    moves there, presses (left by default)
//   release [L|R|M]
//   space / spaceup   Space goes down / comes up
//   cmd NAME          a command: Delete, Cut, Copy, Paste, Undo, Redo, Rotate
void Play(TRig& r, const QString& script) {
    // Indexed by the digit minus one, so "mode 1" runs Pen and "mode 8" runs FillAll. Scripts must
    // keep to digits 1 to 8.
    static constexpr TCmd digits[] = {TCmd::Pen,   TCmd::SelectObjects, TCmd::SelectLocations,
                                      TCmd::Clear, TCmd::Frame,         TCmd::Bar,
                                      TCmd::Fill,  TCmd::FillAll};
    // Empty parts are skipped, so a script piece such as Lift may end in ";" and still be joined
    // to the next piece with +.
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = step.simplified().split(QLatin1Char(' '));
        const QString& verb = w[0];
        // A missing or non-numeric word reads as 0 and does not fail the row, so a forgotten
        // coordinate sends the mouse to column or row 0.
        const auto number = [&](int i) { return w.value(i).toInt(); };
        if (verb == QLatin1String("mode")) {
            // On failure QVERIFY2 returns from Play only, not from the test function, which is why
            // the caller asks currentTestFailed() afterwards.
            QVERIFY2(r.E.Execute(digits[number(1) - 1]), qPrintable(step));
        } else if (verb == QLatin1String("brush")) {
            // Written straight into the state and not sent as an input, so the script itself
            // decides which later step ends a gesture.
            r.E.State.Brush = uint8_t(number(1));
        } else if (verb == QLatin1String("move")) {
            r.User.Move(number(1), number(2));
        } else if (verb == QLatin1String("press")) {
            QString mods;
            QString button = QStringLiteral("L");
            // Words after the cell are told apart by length: one letter is the button, anything
            // longer the modifiers. "press 2 2 ctrl" gives ctrl with the left button, "press 4 4
            // M" gives the middle button with no modifiers.
            for (int i = 3; i < w.size(); ++i)
                (w[i].size() == 1 ? button : mods) = w[i];
            r.User.Press(number(1), number(2), Modifiers(mods), ButtonNamed(button));
        } else if (verb == QLatin1String("release")) {
            // A bare "release" lets go of the left button. "release M" leaves the left one held,
            // which is how a row keeps dragging after its second input.
            r.User.Release(0, ButtonNamed(w.value(1, QStringLiteral("L"))));
        } else if (verb == QLatin1String("space")) {
            // Sends only the key going down. Space then counts as held until a "spaceup" step, and
            // a script may end without one.
            r.E.KeyDown(vkSpace, 0);
        } else if (verb == QLatin1String("spaceup")) {
            r.E.KeyUp(vkSpace, 0);
        } else if (verb == QLatin1String("cmd")) {
            QVERIFY2(r.E.Execute(CommandNamed(w.value(1))), qPrintable(step));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
    }
}

// Compares the raw Kind number, so rows write 2 for the button placed at (3, 3) and 3 for the door
// at (5, 28).
bool HasObject(const TMap& map, int kind, int x, int y) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TMapObject* o = map.GetObject(i);
        if (o->Kind == kind && o->X == x && o->Y == y)
            return true;
    }
    return false;
}

// Goes by position alone; the text of the location plays no part.
bool HasLocation(const TMap& map, int x, int y) {
    for (int i = 0; i < map.LocationCount(); ++i)
        if (map.GetLocation(i)->X == x && map.GetLocation(i)->Y == y)
            return true;
    return false;
}

// Checks, separated by ";":
//   brick C R V        the cell holds V
//   object K X Y       an object of kind K stands at (X, Y); "noobject" none
//   location X Y       a location stands at (X, Y); "nolocation" none
//   float X Y          a block floats with its top-left cell at (X, Y)
//   door vertical      the door is turned
void Check(const TRig& r, const QString& checks) {
    const TMap& map = r.E.Map;
    for (const QString& check : checks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = check.simplified().split(QLatin1Char(' '));
        const auto number = [&](int i) { return w.value(i).toInt(); };
        const QString& what = w[0];
        // Stays false for a word that no branch knows, so a misspelt check fails instead of
        // passing unnoticed. For "float" both corners must fit the block: with a block 2 wide and
        // 1 high, "float 5 5" needs the selection to run from (5, 5) to (6, 5).
        bool holds = false;
        if (what == QLatin1String("brick"))
            holds = map.GetBrick(number(1), number(2)) == number(3);
        else if (what == QLatin1String("object"))
            holds = HasObject(map, number(1), number(2), number(3));
        else if (what == QLatin1String("noobject"))
            holds = !HasObject(map, number(1), number(2), number(3));
        else if (what == QLatin1String("location"))
            holds = HasLocation(map, number(1), number(2));
        else if (what == QLatin1String("nolocation"))
            holds = !HasLocation(map, number(1), number(2));
        else if (what == QLatin1String("float"))
            holds = r.E.State.EditMode == emBrickArray && r.E.State.SelX1 == number(1) &&
                    r.E.State.SelY1 == number(2) &&
                    r.E.State.SelX2 == number(1) + r.E.State.FloatBricks.Width() - 1 &&
                    r.E.State.SelY2 == number(2) + r.E.State.FloatBricks.Height() - 1;
        else if (what == QLatin1String("door"))
            holds = map.ObjectAt(5, 28) && map.ObjectAt(5, 28)->GetProp(propOrientation) == 1;
        QVERIFY2(holds, qPrintable(QStringLiteral("does not hold: ") + check));
    }
}

// The lifted block: the bricks (10, 10) and (11, 10), 70 and 71.
const QString Lift = QStringLiteral("mode 1; press 10 10 ctrl; move 11 10; release;");

} // namespace

// Qt Test runs the slot once for each row of the function with the same name plus _data, so the
// two names must change together.
class TstEndGesture : public QObject {
    Q_OBJECT
private slots:
    void InputDuringAGestureEndsItRecorded_data();
    void InputDuringAGestureEndsItRecorded();
};

void TstEndGesture::InputDuringAGestureEndsItRecorded_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("recorded"); // after "current map"
    // Index 0 is "current map", so the index equals the number of recorded captions unless the
    // script ends with an Undo.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");

    // The block is grabbed at (10, 10) and stands 2 right and 2 down when the middle button goes
    // down, so 70 lands on (12, 12) and 71 on (13, 12). The left button is still held on the way
    // to (15, 15), and that cell must stay empty.
    QTest::newRow("middle pan while dragging a block, then the release")
        << Lift + "press 10 10; move 12 12; press 12 12 M; move 14 14; release M; move 15 15;"
                  "release; mode 1"
        << "brick 12 12 70; brick 13 12 71; brick 10 10 0; brick 15 15 0"
        << QStringList{"moved bricks"} << 1 << true << false;
    // The frame stops with corners (2, 2) and (4, 4). Cell (3, 3) is inside the outline and stays
    // 0, and (6, 6) shows that the rest of the drag adds nothing.
    QTest::newRow("middle press while dragging a Frame")
        << "mode 5; brush 60; press 2 2; move 4 4; press 4 4 M; release M; move 6 6; release"
        << "brick 2 2 60; brick 4 4 60; brick 3 3 0; brick 6 6 0" << QStringList{"Bar Paint"} << 1
        << true << false;
    QTest::newRow("middle press while dragging a Bar")
        << "mode 6; brush 60; press 2 2; move 4 4; press 4 4 M; release M; move 6 6; release"
        << "brick 2 2 60; brick 3 3 60; brick 4 4 60; brick 5 5 0" << QStringList{"Bar Paint"} << 1
        << true << false;
    // The button is selected first, then the block is dragged. Moving from (10, 10) to (12, 14)
    // shifts the bricks by 2 and 4, so 71 goes from (11, 10) to (13, 14). The button must not
    // follow the rest of the drag, although mode 2 is the mode that moves objects.
    QTest::newRow("mode key 2 while dragging a block")
        << "mode 2; press 3 3; release;" + Lift +
               "press 10 10; move 12 14; mode 2; move 15 15; release"
        << "object 2 3 3; brick 12 14 70; brick 13 14 71; brick 10 10 0"
        << QStringList{"moved bricks"} << 1 << true << false;
    QTest::newRow("mode key 5 during a held Pen stroke")
        << "mode 6; brush 60; press 1 1; move 2 2; release;"
           "mode 1; brush 61; press 8 8; move 9 8; mode 5; move 12 12; release"
        << "brick 8 8 61; brick 9 8 61; brick 12 12 0; brick 1 1 60; brick 10 10 70"
        << QStringList{"Bar Paint", "Brick Paint"} << 2 << true << false;
    // A bar drawn to (12, 12) from either earlier press, (1, 1) or (8, 8), would cover (10, 10)
    // and (11, 11). Both keep their old values, so the still-held button paints no bar after the
    // switch.
    QTest::newRow("mode key 6 during a held Pen stroke")
        << "mode 5; brush 60; press 1 1; move 3 3; release;"
           "mode 1; brush 61; press 8 8; move 9 8; mode 6; move 12 12; release"
        << "brick 8 8 61; brick 9 8 61; brick 12 12 0; brick 10 10 70; brick 11 11 0"
        << QStringList{"Bar Paint", "Brick Paint"} << 2 << true << false;
    // The Undo takes back only the edit at (8, 8). The stroke is an entry of its own, so index 1
    // of two edits remains, with both Undo and Redo enabled.
    QTest::newRow("right press during a Pen stroke, then an edit and Undo")
        << "mode 1; brush 60; press 2 2; move 4 2; press 4 2 R; release R; move 6 2; release;"
           "press 8 8; release; cmd Undo"
        << "brick 2 2 60; brick 4 2 60; brick 6 2 0; brick 8 8 0"
        << QStringList{"Brick Paint", "Brick Paint"} << 1 << true << true;
    QTest::newRow("middle press during an object drag")
        << "mode 2; press 3 3; move 5 5; press 5 5 M; release M; move 8 8; release"
        << "object 2 5 5; noobject 2 3 3" << QStringList{"Moved object"} << 1 << true << false;
    // The first press and release select the location; the second press starts the drag.
    QTest::newRow("right press during a location drag")
        << "mode 3; press 7 7; release; press 7 7; move 9 9; press 9 9 R; release R; move 11 11;"
           "release"
        << "location 9 9; nolocation 11 11" << QStringList{"Moved location"} << 1 << true << false;
    // These modes share one expectation: the stroke up to (4, 2) is recorded and the held button
    // does nothing in the new mode. Untouched cells at (6, 2) and (10, 10) also rule out a fill.
    for (int digit : {2, 3, 7, 8})
        QTest::addRow("Pen stroke switched to mode %d while held", digit)
            << QStringLiteral("mode 1; brush 60; press 2 2; move 4 2; mode %1; move 6 2; release")
                   .arg(digit)
            << "brick 2 2 60; brick 4 2 60; brick 6 2 0; brick 10 10 70"
            << QStringList{"Brick Paint"} << 1 << true << false;
    // Space is never released here, so the history must already be right while the key is down.
    QTest::newRow("Space in Pen mode")
        << "mode 1; brush 60; move 4 4; space"
        << "brick 4 4 60" << QStringList{"use pen"} << 1 << true << false;
    QTest::newRow("Space in Clear mode")
        << "mode 4; move 10 10; space; spaceup"
        << "brick 10 10 0; brick 11 10 71" << QStringList{"use clear pen"} << 1 << true << false;
    // The Delete first ends the drag as one entry and then adds its own. Undo therefore brings the
    // location back at (9, 9), where the drag stood, and not at (7, 7). Captions are compared
    // exactly, so the trailing space in "Delete location " counts.
    QTest::newRow("Delete while dragging a location, then Undo")
        << "mode 3; press 7 7; release; press 7 7; move 9 9; cmd Delete; move 11 11; release;"
           "cmd Undo"
        << "location 9 9; nolocation 7 7; nolocation 11 11"
        << QStringList{"Moved location", "Delete location "} << 1 << true << true;
    QTest::newRow("Cut while dragging a location")
        << "mode 3; press 7 7; release; press 7 7; move 9 9; cmd Cut; move 11 11; release"
        << "nolocation 9 9; nolocation 7 7; nolocation 11 11"
        << QStringList{"Moved location", "Delete location "} << 2 << true << false;
    // Unlike a deleted location, the deleted block gives a single entry: the bricks are gone from
    // both the old and the new place under "moved bricks".
    QTest::newRow("Delete while dragging a block")
        << Lift + "press 10 10; move 12 12; cmd Delete; move 14 14; release"
        << "brick 10 10 0; brick 12 12 0; brick 13 12 0; brick 13 13 0; brick 14 14 0"
        << QStringList{"moved bricks"} << 1 << true << false;
    // The pasted block floats where the mouse stood, at (5, 5), and the release at (7, 7) does not
    // move it. Nothing is recorded yet, so the index is 0, but Undo is enabled because a floating
    // block can be put back. The map below it is still unwritten.
    QTest::newRow("Paste during a Ctrl band, then the release")
        << Lift + "cmd Copy; mode 1; press 2 2 ctrl; move 5 5; cmd Paste; move 7 7; release"
        << "float 5 5; brick 5 5 0; brick 7 7 0; brick 10 10 70" << QStringList{} << 0 << true
        << false;
    // One hold of Space gives two entries, "use pen" for the key itself and "Brick Paint" for the
    // stroke that follows, so the index is 2.
    QTest::newRow("a digit key while Space paints")
        << "mode 1; brush 60; move 2 2; space; move 3 2; move 4 2; mode 2; move 6 2; spaceup"
        << "brick 2 2 60; brick 3 2 60; brick 4 2 60; brick 6 2 0"
        << QStringList{"use pen", "Brick Paint"} << 2 << true << false;
    // Painting must not resume after the middle button comes up, even with Space still down: (7,
    // 2) stays empty.
    QTest::newRow("a middle press while Space paints")
        << "mode 1; brush 60; move 2 2; space; move 3 2; move 4 2; press 4 2 M; move 6 2;"
           "release M; move 7 2; spaceup"
        << "brick 3 2 60; brick 4 2 60; brick 6 2 0; brick 7 2 0"
        << QStringList{"use pen", "Brick Paint"} << 2 << true << false;
    QTest::newRow("a Fill All press, then key 1 before the release")
        << "mode 8; brush 60; press 10 10; mode 1; move 12 12; release"
        << "brick 10 10 60; brick 11 10 71; brick 12 12 0" << QStringList{"Fill"} << 1 << true
        << false;
    // The click has no move between press and release, so it must neither shift the turned door
    // from row 28 nor add an entry after "Rotate".
    QTest::newRow("Tab on a door at the map edge, then a plain click on it")
        << "mode 2; press 5 28; release; cmd Rotate; press 5 28; release"
        << "object 3 5 28; door vertical" << QStringList{"Rotate"} << 1 << true << false;
}

void TstEndGesture::InputDuringAGestureEndsItRecorded() {
    QFETCH(QString, script);
    QFETCH(QString, map);
    QFETCH(QStringList, recorded);
    QFETCH(int, index);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    TRig r;
    Play(r, script);
    // Without this return the checks would run on a half-played script and hide the step that
    // failed.
    if (QTest::currentTestFailed())
        return;
    Check(r, map);
    QCOMPARE(Captions(r.E.History), QStringList{"current map"} + recorded);
    QCOMPARE(r.E.History.CurrentIndex(), index);
    QCOMPARE(r.E.Command(TCmd::Undo).Enabled, undo);
    QCOMPARE(r.E.Command(TCmd::Redo).Enabled, redo);
    // At rest the document is the snapshot Undo and Redo stand on.
    if (r.User.Held == 0 && r.E.State.EditMode != emBrickArray)
        QVERIFY(MatchesSnapshot(r.E.Map, r.E.History, r.E.History.CurrentIndex()));
}

QTEST_GUILESS_MAIN(TstEndGesture)
#include "tst_EndGesture.moc"
