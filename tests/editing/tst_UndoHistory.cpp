// The undo history: pushing, reusing the next snapshot after an undo,
// the capacity, and the editor's undo and redo over it.
#include "MapFile.h"
#include "TestHost.h"
#include "UndoHistory.h"

#include <QTest>

using namespace kestrel;

namespace {

// A map whose brick (0, 0) tells which edit it is.
void Mark(TMap& map, int n) {
    // The cast keeps only the low 8 bits, so marks tell edits apart up to 255. The tests here go
    // no higher than 51.
    map.SetBrick(0, 0, uint8_t(n));
}

// A map of 100 x 100 bricks with `locations` locations and a few objects.
void FillMap(TMap& map, int locations) {
    // The brick sequence and the running texts make the content uneven, so a snapshot restored
    // wrongly shows up in a byte comparison.
    map.Resize(100, 100);
    map.Bricks().FillSequence(5);
    for (int i = 0; i < locations; ++i) {
        TLocation* l = map.AddLocation();
        // Positions run row by row and wrap after 10 000 locations: i = 12345 gives X 45 and Y 123
        // % 100 = 23. Beyond that, positions repeat and only the text stays unique.
        l->SetX(i % 100);
        l->SetY(i / 100 % 100);
        l->SetText(QStringLiteral("location %1").arg(i));
    }
    for (int i = 0; i < 10; ++i) {
        TObjectRecord record = DefaultRecord(okButton);
        record.X = uint16_t(i);
        map.AddObject()->FromRecord(record);
    }
}

// Everything a snapshot holds, as the bytes a map file would keep of it.
QByteArray Content(const TMap& map) {
    // Comparing the written bytes checks bricks, objects and locations in one go, with no
    // field-by-field code to extend. A difference the writer does not store would go unseen.
    return WriteMapData(map);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data twin once for each row of its
// table. Each test builds its own history or editor, so none depends on the order they run in.
class TstUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void NewHistoryIsEmpty() {
        TUndoHistory h;
        QCOMPARE(h.Count(), 0);
        // -1 is the index of an empty history. The first push moves it to 0.
        QCOMPARE(h.CurrentIndex(), -1);
        QCOMPARE(h.Capacity(), 50);
    }

    void PushRecordsACopyWithItsCaption() {
        TUndoHistory h;
        TMap map;
        Mark(map, 7);
        h.Push(map, QStringLiteral("first"));
        // Changing the map after the push separates a copy from a reference: a history that only
        // pointed at the map would now read 8.
        Mark(map, 8);
        QCOMPARE(h.Count(), 1);
        QCOMPARE(h.CurrentIndex(), 0);
        QCOMPARE(h.Current().GetBrick(0, 0), uint8_t(7));
        QCOMPARE(h.Caption(0), QStringLiteral("first"));
    }

    void ClearKeepsTheCapacity() {
        TUndoHistory h;
        TMap map;
        // 3 differs from the default of 50, so a Clear that put the default back would be caught.
        h.SetCapacity(3);
        h.Push(map, QStringLiteral("a"));
        h.Clear();
        QCOMPARE(h.Count(), 0);
        QCOMPARE(h.CurrentIndex(), -1);
        QCOMPARE(h.Capacity(), 3);
    }

    void PushAfterUndoReusesTheNextSnapshotAndEndsTheRedoChain() {
        TUndoHistory h;
        TMap map;
        for (int i = 0; i < 5; ++i) {
            Mark(map, i);
            h.Push(map, QStringLiteral("e%1").arg(i));
        }
        // The address is kept to show that the slot itself is rewritten. After Select(2) the push
        // lands in index 3 and the old index 4 goes, which leaves four entries.
        const TMapSnapshot* reused = &h.Item(3);
        h.Select(2);
        Mark(map, 42);
        h.Push(map, QStringLiteral("new"));
        QCOMPARE(h.Count(), 4);
        QCOMPARE(h.CurrentIndex(), 3);
        QCOMPARE(&h.Item(3), reused);
        QCOMPARE(h.Item(3).GetBrick(0, 0), uint8_t(42));
        QCOMPARE(Captions(h), (QStringList{"e0", "e1", "e2", "new"}));
    }

    void PushPastTheCapacityDropsTheOldest() {
        TUndoHistory h;
        TMap map;
        h.SetCapacity(50);
        Mark(map, 0);
        h.Push(map, QStringLiteral("loaded"));
        // With the loaded map this makes 52 pushes into 50 places. Marks 0 and 1 fall out, so
        // index 0 holds mark 2 and the newest is at 49.
        for (int i = 1; i <= 51; ++i) {
            Mark(map, i);
            h.Push(map, QStringLiteral("edit"));
        }
        QCOMPARE(h.Count(), 50);
        QCOMPARE(h.CurrentIndex(), 49);
        QCOMPARE(h.Item(0).GetBrick(0, 0), uint8_t(2));
    }

    // Steps: p push, u undo, r redo, s set the save point, c clear; after
    // each step, 1 when the history stands at the save point.
    void SavePointFollowsTheHistory_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("clean");
        QTest::newRow("undo back to the save point") << 50 << "p s p u"
                                                     << "0 1 0 1";
        QTest::newRow("redo away from it and back") << 50 << "p p s u r"
                                                    << "0 0 1 0 1";
        // The save point is at index 1. The undo goes to 0 and the next push overwrites index 1,
        // so the last redo returns to the same index but not to the saved state.
        QTest::newRow("an edit after undoing past it") << 50 << "p p s u p u r"
                                                       << "0 0 1 0 0 0 0";
        // Here the save point is index 0, before the place the new push overwrites, so it survives
        // and the last undo finds it again.
        QTest::newRow("an edit after the save point cuts later ones only")
            << 50 << "p s p p u u p u"
            << "0 1 0 0 0 1 0 1";
        // The fourth push drops the saved snapshot. The last undo starts from index 0 and asks for
        // -1, and a lost save point must not match there either.
        QTest::newRow("trimmed away by the capacity") << 3 << "p s p p p u u u"
                                                      << "0 1 0 0 0 0 0 0";
        // Saved at index 1; the fourth push drops the oldest and everything moves down by one. The
        // save point is then index 0, which two undos from index 2 reach.
        QTest::newRow("moved down by the trim") << 3 << "p p s p p u u"
                                                << "0 0 1 0 0 0 1";
        // The push after the clear lands on index 0, the same index that was saved, and still must
        // not count as the save point.
        QTest::newRow("clear forgets it") << 50 << "p s c p"
                                          << "0 1 0 0";
    }

    void SavePointFollowsTheHistory() {
        QFETCH(int, capacity);
        QFETCH(QString, steps);
        QFETCH(QString, clean);
        TUndoHistory h;
        h.SetCapacity(capacity);
        // The map is never changed, so all snapshots have equal content. The answers can come only
        // from the position in the history, not from comparing maps.
        TMap map;
        QStringList seen;
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            // Letters other than p, u, r and s fall through to Clear, so a mistyped step in the
            // table would empty the history without a warning.
            if (step == QLatin1String("p"))
                h.Push(map, QStringLiteral("edit"));
            else if (step == QLatin1String("u"))
                h.Select(h.CurrentIndex() - 1);
            else if (step == QLatin1String("r"))
                h.Select(h.CurrentIndex() + 1);
            else if (step == QLatin1String("s"))
                h.SetSavePoint();
            else
                h.Clear();
            seen << (h.AtSavePoint() ? QStringLiteral("1") : QStringLiteral("0"));
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), clean);
    }

    void SnapshotsShareWhatAnEditLeftAlone_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("pen click") << "bricks";
        QTest::newRow("object moved") << "objects";
        QTest::newRow("location text") << "locations";
    }
    void SnapshotsShareWhatAnEditLeftAlone() {
        QFETCH(QString, edit);
        TUndoHistory h;
        TMap map;
        FillMap(map, 20000);
        h.Push(map, QStringLiteral("current map"));
        // The cost of the first snapshot, which has nothing to share with, is the base for the
        // upper limit below.
        const qint64 one = h.MemoryUsed();
        const qint64 locations = 20000 * qint64(sizeof(TLocationRecord));
        // 49 edits and the first push make 50 snapshots, just within the default capacity. One
        // more would drop the oldest and spoil the memory figures.
        for (int i = 1; i < 50; ++i) {
            if (edit == QLatin1String("bricks"))
                map.SetBrick(i, 0, uint8_t(i));
            else if (edit == QLatin1String("objects"))
                map.GetObject(0)->SetX(i);
            else
                map.GetLocation(i)->SetText(QStringLiteral("edited"));
            h.Push(map, QStringLiteral("edit"));
        }
        // The upper limit allows each snapshot 10 000 bytes of bricks and 1024 of overhead, 551
        // 200 bytes in all. That is less than one more copy of the 20 000 location records, so
        // even a single needless copy fails the test.
        QCOMPARE(h.Count(), 50);
        // Fifty snapshots of an unchanged location list hold it once; a
        // location edit copies the list each time.
        if (edit == QLatin1String("locations"))
            QVERIFY(h.MemoryUsed() > 49 * locations);
        else
            QVERIFY2(h.MemoryUsed() < one + 50 * (100 * 100 + 1024),
                     qPrintable(QString::number(h.MemoryUsed())));
        // Every snapshot still reads back as the map it was taken from.
        TMap restored;
        // Index 49 is the newest snapshot, so it must match the live map. The target starts as a
        // default map, which means Assign has to bring the size as well as the content.
        restored.Assign(h.Item(49));
        QCOMPARE(Content(restored), Content(map));
    }

    void UndoRestoresSharedSnapshotsExactly() {
        TTestHost host;
        TEditor e(host);
        FillMap(e.Map, 300);
        // Makes the filled map the oldest snapshot. Without it, the fifth undo would go back to
        // the map as it was before FillMap, and states[0] would not match.
        e.ResetHistory();
        QList<QByteArray> states{Content(e.Map)};
        for (int i = 1; i <= 5; ++i) {
            Mark(e.Map, i);
            // One deletion in the middle means states 0 to 2 and states 3 to 5 have different
            // location lists, so the undo and redo runs both cross a change of shared data.
            if (i == 3)
                e.Map.DeleteLocation(0);
            e.Snapshot(QStringLiteral("Brick Paint"));
            states << Content(e.Map);
        }
        // states[i] belongs to history index i. The editor stands at 5, so the first undo must
        // give states[4].
        for (int i = 4; i >= 0; --i) {
            e.Undo();
            QCOMPARE(Content(e.Map), states[i]);
        }
        for (int i = 1; i <= 5; ++i) {
            e.Redo();
            QCOMPARE(Content(e.Map), states[i]);
        }
    }

    void PushPastTheMemoryBudgetDropsTheOldest_data() {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("kept");
        // Every push copies the 40 000 location records: 2.72 MB each.
        const qint64 each = 40000 * qint64(sizeof(TLocationRecord));
        QTest::newRow("room for all") << qint64(512) * 1024 * 1024 << 10;
        // Four and a half lists: four snapshots fit, with the half left over for their bricks and
        // objects, and a fifth does not.
        QTest::newRow("room for four") << 4 * each + each / 2 << 4;
        // Even the newest snapshot is over this budget, yet it is kept, so the history is not left
        // empty by a push.
        QTest::newRow("room for less than one") << each / 2 << 1;
    }
    void PushPastTheMemoryBudgetDropsTheOldest() {
        QFETCH(qint64, budget);
        QFETCH(int, kept);
        TUndoHistory h;
        h.SetMemoryBudget(budget);
        TMap map;
        FillMap(map, 40000);
        for (int i = 0; i < 10; ++i) {
            // Writing to a location before each push keeps the list from being shared with the
            // snapshot before, so memory grows by a full list each time.
            map.GetLocation(0)->SetX(i);
            Mark(map, i);
            h.Push(map, QStringLiteral("e%1").arg(i));
        }
        QCOMPARE(h.Count(), kept);
        QCOMPARE(h.CurrentIndex(), kept - 1);
        QCOMPARE(h.Caption(kept - 1), QStringLiteral("e9"));
        QCOMPARE(h.Current().GetBrick(0, 0), uint8_t(9));
        // A single remaining snapshot may exceed the budget, since it is not dropped.
        QVERIFY(h.MemoryUsed() <= budget || kept == 1);
    }

    void EditorStartsWithOneCurrentMapSnapshot() {
        TTestHost host;
        TEditor e(host);
        // The editor takes this snapshot while it is being built, so the first edit already has a
        // state to undo to.
        QCOMPARE(Captions(e.History), QStringList{"current map"});
        QCOMPARE(e.History.CurrentIndex(), 0);
        QCOMPARE(e.History.Capacity(), 50);
    }

    void NewMapOrderLeavesMyMap() {
        // "New": the history is reset before the editor state.
        TTestHost host;
        TEditor e(host);
        e.ResetHistory();
        e.ResetEditorState();
        // Both calls together leave one snapshot, captioned "My map" and not "current map" as
        // after construction.
        QCOMPARE(Captions(e.History), QStringList{"My map"});
    }

    void FiftyOneEditsReachBackFortyNineSteps() {
        TTestHost host;
        TEditor e(host);
        for (int i = 1; i <= 51; ++i) {
            Mark(e.Map, i);
            e.Snapshot(QStringLiteral("Brick Paint"));
        }
        QCOMPARE(e.History.Count(), 50);
        int steps = 0;
        // 60 tries are more than the history can serve. The 49 that move the index are counted,
        // and the other 11 at the oldest snapshot must change nothing.
        for (int i = 0; i < 60; ++i) {
            const int before = e.History.CurrentIndex();
            e.Undo();
            steps += e.History.CurrentIndex() != before;
        }
        QCOMPARE(steps, 49);
        QCOMPARE(e.History.CurrentIndex(), 0);
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(2)); // the state after the second edit
    }

    void UndoAndRedoStepThroughTheSnapshots() {
        TTestHost host;
        TEditor e(host);
        Mark(e.Map, 1);
        e.Snapshot(QStringLiteral("Brick Paint"));
        Mark(e.Map, 2);
        e.Snapshot(QStringLiteral("Fill"));
        e.Undo();
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(1));
        e.Undo();
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(0));
        e.Undo(); // at the oldest: nothing
        QCOMPARE(e.History.CurrentIndex(), 0);
        e.Redo();
        e.Redo();
        e.Redo(); // at the newest: nothing
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(2));
        QCOMPARE(e.History.CurrentIndex(), 2);
    }

    void UnrecordedChangeIsUndoneWithTheLastRecordedEdit() {
        TTestHost host;
        TEditor e(host);
        Mark(e.Map, 1);
        e.Snapshot(QStringLiteral("Brick Paint"));
        // Undo loads snapshot 0 as a whole, which removes this brick too. Redo loads snapshot 1,
        // taken before the brick was set, so the change does not come back.
        e.Map.SetBrick(1, 1, 9); // changed behind the history's back
        e.Undo();
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(0));
        QCOMPARE(e.Map.GetBrick(1, 1), uint8_t(0));
        e.Redo();
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(1));
        QCOMPARE(e.Map.GetBrick(1, 1), uint8_t(0));
    }

    // The palette dialog's change is a step of its own; the template is
    // never part of one.
    void UndoAndRedoBringBackThePaletteAndLeaveTheTemplate() {
        TTestHost host;
        TEditor e(host);
        TChangeRecorder changes(e);
        Mark(e.Map, 1);
        e.Snapshot(QStringLiteral("Brick Paint"));
        // The lambda makes the change, and the history then has a new snapshot under the given
        // caption, with no separate call to Snapshot.
        e.RecordEdit(QStringLiteral("Map palette"), [&] {
            // The image is 128 x 32 pixels: 4 columns and 2 rows of 32 x 16 tiles, the 8 tiles
            // expected after the redo. Its pixels are left unset, as only the sizes are checked.
            e.Map.SetPalette(QImage(32 * 4, 16 * 2, QImage::Format_RGB32));
            return true;
        });
        QCOMPARE(e.History.Caption(e.History.CurrentIndex()), QStringLiteral("Map palette"));
        // Both template settings are made after the last snapshot. If snapshots carried them, the
        // undos below would reset them.
        e.State.Template.SetSize(2, 1);
        e.Map.SetUseTemplate(true);
        e.Undo();
        QVERIFY(!e.Map.HasPalette());
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(1)); // the earlier edit stays
        // Exactly 1 here: the undo reports the palette change, while the edit that set the palette
        // did not add to the count.
        QCOMPARE(changes.PaletteUpdates, 1);
        QVERIFY(!e.Command(TCmd::PastePalette).Enabled);
        e.Undo();
        QCOMPARE(e.Map.GetBrick(0, 0), uint8_t(0));
        QVERIFY(e.Map.UseTemplate());
        QCOMPARE(e.State.Template.Width(), 2);
        // Goes from index 0 to 1. Neither snapshot has a palette, so no update is due; the next
        // redo brings the palette and the second update.
        e.Redo();
        QCOMPARE(changes.PaletteUpdates, 1); // the edit before left it alone
        e.Redo();
        QVERIFY(e.Map.HasPalette());
        QCOMPARE(e.Map.Palette()->TileCount(), 8);
        QCOMPARE(e.State.PickerCustom.Width(), 8);
        QCOMPARE(changes.PaletteUpdates, 2);
        QVERIFY(e.Command(TCmd::PastePalette).Enabled);
    }

    void UndoClearsEveryReferenceIntoTheMap() {
        TTestHost host;
        TEditor e(host);
        TMapObject* o = e.Map.AddObject();
        o->FromRecord(DefaultRecord(okButton));
        TLocation* l = e.Map.AddLocation();
        e.Snapshot(QStringLiteral("Add Object"));
        // These are raw pointers into the map's own objects and locations. Undo replaces the map's
        // content, so any of them left set would point at something that no longer exists.
        e.State.Selection = {o};
        e.State.PrimaryObject = o;
        e.State.SelLocation = l;
        e.State.HoverLocation = l;
        // Built while the object is selected, so that the undo has a property list to clear.
        e.BuildPropList();
        e.Undo();
        QVERIFY(e.State.Selection.empty());
        QCOMPARE(e.State.PrimaryObject, nullptr);
        QCOMPARE(e.State.SelLocation, nullptr);
        QCOMPARE(e.State.HoverLocation, nullptr);
        QVERIFY(e.PropNames.empty());
        QCOMPARE(e.State.EditMode, emSelObj);
    }

    void UndoAndRedoAreEnabledByPosition() {
        TTestHost host;
        TEditor e(host);
        QVERIFY(!e.Command(TCmd::Undo).Enabled);
        QVERIFY(!e.Command(TCmd::Redo).Enabled);
        e.Snapshot(QStringLiteral("Fill"));
        // Brings the command states up to date after a direct Snapshot. The undo run through
        // Execute below needs no such call.
        e.RefreshEditorUI();
        QVERIFY(e.Command(TCmd::Undo).Enabled);
        QVERIFY(!e.Command(TCmd::Redo).Enabled);
        QVERIFY(e.Execute(TCmd::Undo));
        QVERIFY(!e.Command(TCmd::Undo).Enabled);
        QVERIFY(e.Command(TCmd::Redo).Enabled);
    }

    void UndoRestoresTheOldMapSizeAndViewport() {
        TTestHost host;
        TEditor e(host);
        e.UpdateViewport(320, 240);
        e.Map.Resize(100, 80);
        e.Snapshot(QStringLiteral("Brick Paint"));
        // The map properties dialog: its resize is one step to undo.
        e.RecordEdit(QStringLiteral("Map properties"), [&] {
            e.Map.Resize(200, 150);
            return true;
        });
        QCOMPARE(e.History.Caption(e.History.CurrentIndex()), QStringLiteral("Map properties"));
        // Returns from 200 x 150 to the snapshot of 100 x 80. The viewport keeps its own column
        // and row counts, so they must be updated along with the map.
        e.Undo();
        QCOMPARE(int(e.Map.Width()), 100);
        QCOMPARE(e.Viewport.MapColumns, 100);
        QCOMPARE(e.Viewport.MapRows, 80);
    }
};

// Runs the tests with a QCoreApplication and no GUI application, so they need no display. The moc
// include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstUndoHistory)
#include "tst_UndoHistory.moc"
