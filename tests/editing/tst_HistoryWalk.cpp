// A seeded random walk of user inputs in every order: presses and releases
// of the three buttons with any modifiers, moves, mode keys, Space, arrows,
// commands, grid steps and dialogs answered OK or Cancel. At rest the
// document is the history's current snapshot and Undo and Redo are enabled
// exactly when there is something to undo or redo; at the end, undoing to
// the oldest snapshot and redoing to the newest gives back every snapshot
// byte for byte. A failure names the seed and the step.
#include "TestHost.h"

#include <QImage>
#include <QTest>
#include <deque>
#include <random>

using namespace kestrel;

namespace {

// Picks of cells use these two sizes for the whole walk, even after MapProperties has resized the
// map, so later input can also land outside a smaller map.
constexpr int MapWidth = 16;
constexpr int MapHeight = 12;

// Plays one walk on its own editor. Every random choice comes from the one generator, so adding,
// removing or reordering a draw changes all later steps of a given seed. The caller alternates
// Step and Broken, then calls UndoAndRedoEverything once.
class TWalk {
public:
    explicit TWalk(unsigned seed) : Seed(seed), Random(seed) {
        E.Map.Resize(MapWidth, MapHeight);
        // Cells may repeat and a value may be 0, so this sets at most 20 different cells.
        for (int i = 0; i < 20; ++i)
            E.Map.SetBrick(Pick(MapWidth), Pick(MapHeight), uint8_t(Pick(256)));
        for (int kind : {okTeleport, okButton, okDoor, okTrigger, okAreaPush, okDoorTrigger}) {
            TMapObject* o = E.Map.AddObject();
            o->FromRecord(DefaultRecord(kind));
            o->SetXClamped(Pick(MapWidth));
            o->SetYClamped(Pick(MapHeight));
        }
        E.Map.SortObjects();
        for (int i = 0; i < 2; ++i) {
            TLocation* l = E.Map.AddLocation();
            l->SetX(Pick(MapWidth));
            l->SetY(Pick(MapHeight));
            l->SetText(QStringLiteral("spot %1").arg(i));
        }
        E.Map.SetPalette(QImage(4 * 32, 2 * 16, QImage::Format_RGB32));
        E.Settings.DoubleClickOpensTriggerTarget = true;
        // Comes after the map is filled, so the oldest snapshot, which the final undo must reach,
        // is this starting map.
        E.ResetHistory();
        // Room for the whole walk, so every recorded state stays reachable.
        E.History.SetCapacity(1 << 20);
        E.UpdateViewport(8 * 32, 6 * 16);
        E.RebuildPickerCustom();
        E.PickerResized(134);
        E.RefreshEditorUI();
        AnswerDialogs();
    }

    // One random input; its description goes to the log.
    void Step() {
        // Each limit is the sum of the shares so far: 25 percent moves, 15 presses, 12 releases,
        // and so on up to 2 for lost focus. A choice of 45 is below 52 but not below 40, so it
        // releases a button. A new kind of step has to take its share from the others.
        const int choice = Pick(100);
        if (choice < 25)
            MoveMouse();
        else if (choice < 40)
            PressButton();
        else if (choice < 52)
            ReleaseButton();
        else if (choice < 60)
            Mode(Pick(8));
        else if (choice < 64)
            Space();
        else if (choice < 70)
            Arrow();
        else if (choice < 88)
            Command();
        else if (choice < 93)
            GridStep();
        else if (choice < 96)
            MapProperties();
        else if (choice < 98)
            DoubleClick();
        else
            LoseFocus();
    }

    // The rule, checked after every step.
    QString Broken() const {
        // Returns the first broken rule as text, or an empty string when all hold.
        const TUndoHistory& h = E.History;
        // A floating block can always be put back.
        if (E.Command(TCmd::Undo).Enabled !=
            (h.CurrentIndex() > 0 || E.State.EditMode == emBrickArray))
            return QStringLiteral("Undo enabled is wrong");
        // The newest snapshot has index Count() - 1. With 5 snapshots, Redo is enabled at index 3
        // and disabled at 4.
        if (E.Command(TCmd::Redo).Enabled != (h.CurrentIndex() < h.Count() - 1))
            return QStringLiteral("Redo enabled is wrong");
        // Catches a pointer left in the selection after its object has gone from the map, for
        // example through Delete or Undo.
        for (const TMapObject* o : E.State.Selection)
            if (E.Map.IndexOfObject(o) < 0)
                return QStringLiteral("the selection holds an object not on the map");
        if (E.State.SelLocation && E.Map.IndexOfLocation(E.State.SelLocation) < 0)
            return QStringLiteral("the selected location is not on the map");
        // During a gesture the map may hold changes that are not recorded yet, so the comparison
        // makes sense only at rest.
        if (AtRest() && !MatchesSnapshot(E.Map, h, h.CurrentIndex()))
            return QStringLiteral("at rest the document differs from the current snapshot");
        // Stricter than the check above: right after an Undo or Redo that ran, the document must
        // match even if a button or Space is still held. The flag is cleared first, so it covers
        // one check only.
        if (UndoneOrRedone) {
            UndoneOrRedone = false;
            if (E.State.EditMode == emBrickArray)
                return QStringLiteral("a block floats after Undo or Redo");
            if (!MatchesSnapshot(E.Map, h, h.CurrentIndex()))
                return QStringLiteral("after Undo or Redo the document differs from the snapshot");
        }
        return QString();
    }

    // Undo to the oldest snapshot and redo to the newest: each one comes
    // back as it was recorded.
    QString UndoAndRedoEverything() {
        // An open gesture must be finished before the snapshots are read, or its entry would come
        // too late for the list below.
        End();
        const TUndoHistory& h = E.History;
        // All snapshots are copied before the first Undo, so the walk back and forth is compared
        // with fixed bytes and not with a history it might have changed.
        std::vector<QByteArray> recorded;
        for (int i = 0; i < h.Count(); ++i)
            recorded.push_back(SnapshotBytes(h, i));
        const int newest = h.Count() - 1;
        // The index has already moved when the body runs. With 3 snapshots the loop compares index
        // 1, then 0, and ends when Execute returns false; the Redo loop then compares 1 and 2.
        while (E.Execute(TCmd::Undo))
            if (DocumentBytes(E.Map) != recorded[size_t(h.CurrentIndex())])
                return QStringLiteral("undo to %1 differs").arg(h.CurrentIndex());
        // A loop that ended early would have compared too few snapshots without a mismatch, so the
        // end position is checked as well.
        if (h.CurrentIndex() != 0)
            return QStringLiteral("undo stopped at %1").arg(h.CurrentIndex());
        while (E.Execute(TCmd::Redo))
            if (DocumentBytes(E.Map) != recorded[size_t(h.CurrentIndex())])
                return QStringLiteral("redo to %1 differs").arg(h.CurrentIndex());
        if (h.CurrentIndex() != newest)
            return QStringLiteral("redo stopped at %1 of %2").arg(h.CurrentIndex()).arg(newest);
        return QString();
    }

    QString Log() const {
        QStringList lines(LastSteps.begin(), LastSteps.end());
        return lines.join(QStringLiteral(" | "));
    }

    const unsigned Seed;

private:
    // Gives 0 to n - 1, both included, so n must be at least 1. How the distribution maps the
    // generator's numbers is left to the standard library, so a seed may give another walk on
    // another one.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }
    // Chance(70) is true for the picks 0 to 69.
    bool Chance(int percent) { return Pick(100) < percent; }

    // Called before the input is sent, so the log already ends with the step that broke a rule.
    // Only the last 12 are kept.
    void Note(const QString& step) {
        LastSteps.push_back(step);
        if (LastSteps.size() > 12)
            LastSteps.pop_front();
    }

    // No button is held, Space is up and no block floats.
    bool AtRest() const { return User.Held == 0 && !SpaceDown && E.State.EditMode != emBrickArray; }

    // Three separate draws, so any mix of modifiers can come up, none and all three included.
    TShiftState RandomModifiers() {
        TShiftState m = 0;
        if (Chance(15))
            m |= ssShift;
        if (Chance(10))
            m |= ssAlt;
        if (Chance(15))
            m |= ssCtrl;
        return m;
    }

    void MoveMouse() {
        const int c = Pick(MapWidth);
        const int r = Pick(MapHeight);
        const TShiftState m = RandomModifiers();
        Note(QStringLiteral("move %1 %2 mods %3").arg(c).arg(r).arg(m));
        User.Move(c, r, m);
    }

    void PressButton() {
        static constexpr TMouseButton buttons[] = {TMouseButton::Left, TMouseButton::Right,
                                                   TMouseButton::Middle};
        // The left button in 70 percent of the picks; otherwise 1 + Pick(2) gives 1 or 2, the
        // right or the middle one.
        const TMouseButton button = buttons[Chance(70) ? 0 : 1 + Pick(2)];
        // A button that is down cannot go down again. Another button still can, and that makes a
        // second input during a gesture.
        if (User.Held & TUser::Flag(button))
            return;
        const int c = Pick(MapWidth);
        const int r = Pick(MapHeight);
        const TShiftState m = RandomModifiers();
        Note(QStringLiteral("press %1 %2 button %3 mods %4").arg(c).arg(r).arg(int(button)).arg(m));
        User.Press(c, r, m, button);
    }

    // Lets go of one button per call, the first one held in the order left, right, middle, and
    // does nothing if none is.
    void ReleaseButton() {
        for (TMouseButton button :
             {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle}) {
            if (User.Held & TUser::Flag(button)) {
                Note(QStringLiteral("release button %1").arg(int(button)));
                User.Release(RandomModifiers(), button);
                return;
            }
        }
    }

    void DoubleClick() {
        if (User.Held != 0)
            return;
        const int c = Pick(MapWidth);
        const int r = Pick(MapHeight);
        Note(QStringLiteral("double click %1 %2").arg(c).arg(r));
        User.DoubleClick(c, r);
    }

    // The digit counts from 0 while the log names the key: 4 runs Frame and is logged as "mode 5".
    void Mode(int digit) {
        static constexpr TCmd modes[] = {TCmd::Pen,   TCmd::SelectObjects, TCmd::SelectLocations,
                                         TCmd::Clear, TCmd::Frame,         TCmd::Bar,
                                         TCmd::Fill,  TCmd::FillAll};
        Note(QStringLiteral("mode %1").arg(digit + 1));
        // Chosen anew with every mode key, so strokes and fills use varied values, 0 among them.
        E.State.Brush = uint8_t(Pick(256));
        E.Execute(modes[digit]);
    }

    // With Space already down, 40 percent of these steps send a second key down without a release,
    // as a repeating key does.
    void Space() {
        if (SpaceDown && Chance(60)) {
            Note(QStringLiteral("space up"));
            SpaceDown = false;
            E.KeyUp(vkSpace, 0);
        } else {
            Note(QStringLiteral("space down"));
            SpaceDown = true;
            E.KeyDown(vkSpace, 0);
        }
    }

    void Arrow() {
        // Relies on the four arrow key codes following each other from vkLeft.
        const int key = vkLeft + Pick(4);
        Note(QStringLiteral("arrow %1").arg(key));
        E.KeyDown(key, 0);
        // Only Space's own release ends Space painting here; any other key
        // up would end it too, which the Space step already covers.
        if (!SpaceDown)
            E.KeyUp(key, 0);
    }

    void Command() {
        // Undo, Paste and Delete are listed twice among the 20 entries, so each has a 10 percent
        // chance and the others 5.
        static constexpr TCmd commands[] = {
            TCmd::Delete,       TCmd::Cut,         TCmd::Copy,        TCmd::Paste,
            TCmd::Undo,         TCmd::Redo,        TCmd::Undo,        TCmd::Rotate,
            TCmd::FillBorder,   TCmd::FlipX,       TCmd::SetTemplate, TCmd::UseTemplate,
            TCmd::PastePalette, TCmd::AddDoor,     TCmd::AddAreaPain, TCmd::AddButton,
            TCmd::AddLocation,  TCmd::ShowObjects, TCmd::Paste,       TCmd::Delete};
        const TCmd cmd = commands[Pick(int(std::size(commands)))];
        Note(QStringLiteral("command %1").arg(int(cmd)));
        const bool ran = E.Execute(cmd);
        // Undo and Redo never leave a block floating over a map no step of
        // the history holds: a floating block is put back first.
        if (ran && (cmd == TCmd::Undo || cmd == TCmd::Redo))
            UndoneOrRedone = true;
    }

    void GridStep() {
        // With no rows, Pick(0) would ask for an empty range, so the click goes to row -1 instead.
        const int rows = int(E.PropNames.size());
        const int row = rows > 0 ? Pick(rows) : -1;
        Note(QStringLiteral("grid row %1").arg(row));
        E.PropertyClick(row);
    }

    void MapProperties() {
        // The width is 8 to 19 and the height 8 to 15, so the map may shrink or grow from its 16
        // by 12.
        const bool ok = Chance(70);
        const int w = 8 + Pick(12);
        const int h = 8 + Pick(8);
        const int background = Pick(4);
        Note(QStringLiteral("map properties %1 %2x%3").arg(ok).arg(w).arg(h));
        // Returning false stands for Cancel and leaves the map untouched; with OK all the changes
        // belong to one edit.
        E.RecordEdit(QStringLiteral("Map properties"), [&] {
            if (!ok)
                return false;
            E.Map.SetName(QStringLiteral("walk %1").arg(Pick(3)));
            E.Map.Background = uint8_t(background);
            E.Map.SetWidth(w);
            E.Map.SetHeight(h);
            return true;
        });
        // The view keeps its size, but the map behind it may have changed, so the viewport is
        // worked out again.
        E.UpdateViewport(E.Viewport.ViewWidth, E.Viewport.ViewHeight);
    }

    // Ends the gesture without touching User.Held or SpaceDown, so later moves and releases reach
    // the editor with no gesture of their own left.
    void LoseFocus() {
        Note(QStringLiteral("focus lost"));
        E.EndGesture();
    }

    // OK with a new value or Cancel, as a user would answer.
    void AnswerDialogs() {
        // The handlers capture this, so a walk must stay where it was built. They draw from the
        // same generator as the steps.
        Host.ObjectDialog = [this](TMapObject& o, int prop) {
            if (!Chance(60))
                return false;
            const TPropInfo& info = PropInfo(prop);
            // Picks among at most 20 values from Min upwards: a range of 0 to 3 gives 0 to 3, a
            // range of 0 to 100 gives 0 to 19.
            o.SetProp(prop, info.Min + Pick(std::min(info.Max - info.Min + 1, 20)));
            return true;
        };
        Host.LocationDialog = [this](TLocation& l, int row) {
            if (!Chance(60))
                return false;
            if (row == 0)
                l.SetX(Pick(MapWidth));
            else if (row == 1)
                l.SetY(Pick(MapHeight));
            else
                l.SetText(QStringLiteral("text %1").arg(Pick(5)));
            return true;
        };
        Host.TriggerDialog = [this](const std::vector<TMapObject*>& selection) {
            if (!Chance(60))
                return;
            // One target is drawn for the whole selection, so all selected objects get the same
            // value.
            const int target = Pick(8);
            for (TMapObject* o : selection)
                o->SetProp(propTarget, target);
        };
    }

    // Lets go of everything, as the user finally does.
    void End() {
        while (User.Held != 0)
            ReleaseButton();
        if (SpaceDown) {
            SpaceDown = false;
            E.KeyUp(vkSpace, 0);
        }
        // Leaves whatever mode the walk ended in, so that no block is still floating when the
        // snapshots are collected.
        E.Execute(TCmd::Pen);
    }

    std::mt19937 Random;
    // The order of these members matters: the editor is built on the host and the user on the
    // editor, and they are destroyed in reverse.
    TTestHost Host;
    TEditor E{Host};
    TUser User{E};
    // Must change together with each Space key sent, since AtRest and End go by it.
    bool SpaceDown = false;
    // Mutable because Broken is const but uses the flag up.
    mutable bool UndoneOrRedone = false;
    std::deque<QString> LastSteps;
};

} // namespace

class TstHistoryWalk : public QObject {
    Q_OBJECT
private slots:
    void EveryChangeIsRecordedAndUndoable_data();
    void EveryChangeIsRecordedAndUndoable();
};

void TstHistoryWalk::EveryChangeIsRecordedAndUndoable_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("steps");
    // The seeds are fixed, so a failing row can be run again by its name.
    for (unsigned seed : {1u, 2u, 3u, 20261221u})
        QTest::addRow("seed %u", seed) << seed << 4000;
}

void TstHistoryWalk::EveryChangeIsRecordedAndUndoable() {
    QFETCH(unsigned, seed);
    QFETCH(int, steps);
    TWalk walk(seed);
    for (int step = 1; step <= steps; ++step) {
        walk.Step();
        const QString broken = walk.Broken();
        // The last arg call fills both texts in one pass, so a percent sign inside the first is
        // not taken for a place marker.
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1 step %2: %3; last steps: %4")
                                                  .arg(walk.Seed)
                                                  .arg(step)
                                                  .arg(broken, walk.Log())));
    }
    const QString broken = walk.UndoAndRedoEverything();
    QVERIFY2(broken.isEmpty(),
             qPrintable(QStringLiteral("seed %1 at the end: %2").arg(walk.Seed).arg(broken)));
}

QTEST_GUILESS_MAIN(TstHistoryWalk)
#include "tst_HistoryWalk.moc"
