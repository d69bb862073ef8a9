// The editor's comparison with another map: the overlay carries the marks
// while "Show Differences" is on, and they follow the edits that resolve a
// difference, undo and redo.
#include "CompareLayer.h"
#include "EditorDriver.h"

#include <QTest>

namespace {

QList<TCellRect> List(const std::vector<TCellRect>& rects) {
    return QList<TCellRect>(rects.begin(), rects.end());
}

// A copy of the editor's map with the bricks (3,3) and (5,4) changed and a
// button at (7,7).
void OtherMap(const TMap& map, TMap& other) {
    other.Assign(map);
    other.SetBrick(3, 3, 54);
    other.SetBrick(5, 4, 60);
    TMapObject* button = other.AddObject();
    button->FromRecord(DefaultRecord(okButton));
    button->SetX(7);
    button->SetY(7);
}

// Paints the cell with the pen and the value, as a click does.
void Paint(TEditorDriver& d, int x, int y, uint8_t value) {
    d.E.SetBrush(value);
    d.Run(TCmd::Pen);
    d.Click(x, y);
}

} // namespace

class TstMapComparison : public QObject {
    Q_OBJECT
private slots:
    void withoutAComparisonTheSwitchIsOffAndDisabled();
    void compareWithOutlinesWhatDiffers();
    void marksFollowEditsUndoAndRedo();
    void anEditBesideTheMarksKeepsTheirNumber();
    void showDifferencesSwitchesTheMarksOffAndKeepsTheMode();
    void stopComparingDropsTheOtherMap();
};

void TstMapComparison::withoutAComparisonTheSwitchIsOffAndDisabled() {
    TEditorDriver d;
    QVERIFY(!d.Enabled(TCmd::ShowDifferences));
    QVERIFY(!d.E.Command(TCmd::ShowDifferences).Checked);
    QVERIFY(!d.Run(TCmd::ShowDifferences));
    QCOMPARE(d.E.Overlay().Compare, nullptr);
    QVERIFY(d.Enabled(TCmd::CompareWith));
    // The file dialog is the window's.
    QVERIFY(d.Run(TCmd::CompareWith));
    QCOMPARE(d.Host.WindowCommands, std::vector<TCmd>{TCmd::CompareWith});
}

void TstMapComparison::compareWithOutlinesWhatDiffers() {
    TEditorDriver d;
    TMap other;
    OtherMap(d.E.Map, other);
    const int redraws = d.Changes.Redraws;
    d.E.CompareWith(other, QStringLiteral("/maps/theirs.mapa"));
    QVERIFY(d.Changes.Redraws > redraws);
    QVERIFY(d.E.Comparison.Active());
    QCOMPARE(d.E.Comparison.FileName(), QStringLiteral("/maps/theirs.mapa"));
    QVERIFY(d.Enabled(TCmd::ShowDifferences));
    QVERIFY(d.E.Command(TCmd::ShowDifferences).Checked);
    const TViewOverlay overlay = d.E.Overlay();
    QCOMPARE(overlay.Compare, &d.E.Comparison.Marks());
    QCOMPARE(List(overlay.Compare->Cells), QList<TCellRect>({{3, 3, 3, 3}, {5, 4, 5, 4}}));
    // The button is the other map's only: where it stood.
    QCOMPARE(List(overlay.Compare->Gone), QList<TCellRect>({{7, 7, 7, 7}}));
    QVERIFY(overlay.Compare->Changed.empty());
}

void TstMapComparison::marksFollowEditsUndoAndRedo() {
    TEditorDriver d;
    TMap other;
    OtherMap(d.E.Map, other);
    d.E.CompareWith(other, QStringLiteral("theirs.mapa"));
    const int first = d.E.Comparison.Marks().Generation;

    Paint(d, 3, 3, 54); // now as the other map has it
    QCOMPARE(List(d.E.Comparison.Marks().Cells), QList<TCellRect>({{5, 4, 5, 4}}));
    const int second = d.E.Comparison.Marks().Generation;
    QVERIFY(second != first);

    d.Run(TCmd::Undo);
    QCOMPARE(List(d.E.Comparison.Marks().Cells), QList<TCellRect>({{3, 3, 3, 3}, {5, 4, 5, 4}}));
    d.Run(TCmd::Redo);
    QCOMPARE(List(d.E.Comparison.Marks().Cells), QList<TCellRect>({{5, 4, 5, 4}}));
    QVERIFY(d.E.Comparison.Marks().Generation != second);
}

// Marks that stay as they were keep their number: the view then draws only
// what the edit changed.
void TstMapComparison::anEditBesideTheMarksKeepsTheirNumber() {
    TEditorDriver d;
    TMap other;
    OtherMap(d.E.Map, other);
    d.E.CompareWith(other, QStringLiteral("theirs.mapa"));
    const int generation = d.E.Comparison.Marks().Generation;
    Paint(d, 3, 3, 70); // still not the other map's 54
    QCOMPARE(d.Captions().size(), 2);
    QCOMPARE(d.E.Comparison.Marks().Generation, generation);
}

void TstMapComparison::showDifferencesSwitchesTheMarksOffAndKeepsTheMode() {
    TEditorDriver d;
    TMap other;
    OtherMap(d.E.Map, other);
    d.E.CompareWith(other, QStringLiteral("theirs.mapa"));
    d.Run(TCmd::SelectLocations);
    const int redraws = d.Changes.Redraws;
    QVERIFY(d.Run(TCmd::ShowDifferences));
    QVERIFY(!d.E.Command(TCmd::ShowDifferences).Checked);
    QCOMPARE(d.E.Overlay().Compare, nullptr);
    QCOMPARE(d.E.State.EditMode, emSelLoc);
    QVERIFY(d.Changes.Redraws > redraws);
    QVERIFY(d.Run(TCmd::ShowDifferences));
    QVERIFY(d.E.Overlay().Compare != nullptr);
}

void TstMapComparison::stopComparingDropsTheOtherMap() {
    TEditorDriver d;
    TMap other;
    OtherMap(d.E.Map, other);
    d.E.CompareWith(other, QStringLiteral("theirs.mapa"));
    d.E.StopComparing();
    QVERIFY(!d.E.Comparison.Active());
    QVERIFY(!d.Enabled(TCmd::ShowDifferences));
    QVERIFY(!d.E.Command(TCmd::ShowDifferences).Checked);
    QCOMPARE(d.E.Overlay().Compare, nullptr);
    // Edits no longer compare anything.
    Paint(d, 3, 3, 54);
    QVERIFY(d.E.Comparison.Marks().Empty());
}

QTEST_GUILESS_MAIN(TstMapComparison)
#include "tst_MapComparison.moc"
