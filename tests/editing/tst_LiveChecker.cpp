// The live checker: results that follow recorded edits, undo, redo and a
// new history through the real worker; checks held back by the test to
// show that a late result never covers a newer one and that a check still
// waiting is skipped; the views told of each newer result; the palette
// seen by the worker; the problems of a cell.
#include "LiveChecker.h"
#include "TestHost.h"

#include <QImage>
#include <QTest>

using namespace kestrel;

namespace {

QStringList Codes(const std::vector<TMapProblem>& problems) {
    QStringList codes;
    for (const TMapProblem& p : problems)
        codes << QString::fromLatin1(p.Code);
    return codes;
}

// Checks the test starts and finishes itself, in any order.
struct THeldChecks {
    struct TJob {
        TLiveChecker::TWork Work;
        TLiveChecker::TDone Done;
        TLiveChecker::TResultPtr Result;
    };
    std::vector<TJob> Jobs;

    TLiveChecker::TRunner Runner() {
        return [this](TLiveChecker::TWork work, TLiveChecker::TDone done) {
            Jobs.push_back({std::move(work), std::move(done), nullptr});
        };
    }
    // The worker picks the job up: false when it skips it.
    bool Start(size_t i) {
        Jobs[i].Result = Jobs[i].Work();
        return Jobs[i].Result != nullptr;
    }
    // Its result reaches the interface thread.
    void Deliver(size_t i) { Jobs[i].Done(Jobs[i].Result); }
};

// A 12 x 10 map, walled, with a respawn: no problems.
void MakeClean(TMap& map) {
    map.Resize(12, 10);
    map.FillBorder(182);
    map.SetBrick(3, 8, 34);
}

struct TRig : TUserRig {
    TRig() {
        MakeClean(E.Map);
        E.ResetHistory();
    }
    void Settle() { QTRY_VERIFY(E.Checker.Current()); }
};

} // namespace

class TstLiveChecker : public QObject {
    Q_OBJECT
private slots:
    void resultFollowsEditsUndoRedoAndANewHistory();
    void lateResultNeverCoversANewerOne();
    void checkStillWaitingIsSkipped();
    void checkNowDropsWhatEarlierRequestsBringBack();
    void newerResultTellsTheViewsAndFillsTheOverlay();
    void switchedOffItChecksNothing();
    void workerSeesThePalette();
    void problemsAtGivesTheProblemsWhoseCellsHoldTheCell();
};

void TstLiveChecker::resultFollowsEditsUndoRedoAndANewHistory() {
    TRig r;
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList());

    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5); // recorded "Brick Paint"
    QVERIFY(!r.E.Checker.Current());
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList{"unknown-brick"});

    r.E.Execute(TCmd::Undo);
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList());
    r.E.Execute(TCmd::Redo);
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList{"unknown-brick"});

    // A map replaced in place, then a new history, as Open does.
    r.E.Map.Clear();
    MakeClean(r.E.Map);
    r.E.Map.SetBrick(3, 8, 0);
    r.E.ResetHistory();
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList{"no-spawn"});
}

// An edit made while a check runs: its check ends first, the late one is
// dropped.
void TstLiveChecker::lateResultNeverCoversANewerOne() {
    TRig r;
    THeldChecks held;
    r.E.Checker.SetRunner(held.Runner());
    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5);
    QCOMPARE(held.Jobs.size(), size_t(1));
    QVERIFY(held.Start(0)); // running
    r.Mode(TCmd::Pen, 34);
    r.User.Click(6, 6); // the newer edit
    QCOMPARE(held.Jobs.size(), size_t(2));
    QVERIFY(held.Start(1));
    held.Deliver(1);
    QVERIFY(r.E.Checker.Current());
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList{"unknown-brick"});
    const std::vector<TMapProblem> newer = r.E.Checker.Problems();
    const int told = r.Changes.ProblemUpdates;
    held.Deliver(0);
    QCOMPARE(r.E.Checker.Problems(), newer);
    QVERIFY(r.E.Checker.Current());
    QCOMPARE(r.Changes.ProblemUpdates, told);
}

void TstLiveChecker::checkStillWaitingIsSkipped() {
    TRig r;
    THeldChecks held;
    r.E.Checker.SetRunner(held.Runner());
    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5);
    r.User.Click(6, 5);
    QCOMPARE(held.Jobs.size(), size_t(2));
    QVERIFY(!held.Start(0));
    QVERIFY(held.Start(1));
    held.Deliver(1);
    QCOMPARE(Codes(r.E.Checker.Problems()), (QStringList{"unknown-brick", "unknown-brick"}));
}

void TstLiveChecker::checkNowDropsWhatEarlierRequestsBringBack() {
    TRig r;
    THeldChecks held;
    r.E.Checker.SetRunner(held.Runner());
    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5);
    QVERIFY(held.Start(0));
    r.E.Map.SetBrick(5, 5, 0); // not recorded
    r.E.Checker.CheckNow(r.E.Map);
    QVERIFY(r.E.Checker.Current());
    held.Deliver(0);
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList());
}

void TstLiveChecker::newerResultTellsTheViewsAndFillsTheOverlay() {
    TRig r;
    r.Settle();
    const int redraws = r.Changes.Redraws, told = r.Changes.ProblemUpdates;
    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5);
    r.Settle();
    QCOMPARE(r.Changes.ProblemUpdates, told + 1);
    QVERIFY(r.Changes.Redraws > redraws);
    const TViewOverlay overlay = r.E.Overlay();
    QCOMPARE(overlay.Problems, r.E.Checker.Marks());
    QCOMPARE(overlay.Problems->Marks.size(), size_t(1));
    QVERIFY(overlay.Problems->Marks[0] == (TProblemMark{{5, 5, 5, 5}, false}));
}

void TstLiveChecker::switchedOffItChecksNothing() {
    TRig r;
    r.Settle();
    THeldChecks held;
    r.E.Checker.SetRunner(held.Runner());
    r.E.Checker.SetEnabled(false);
    r.Mode(TCmd::Pen, 47);
    r.User.Click(5, 5);
    r.E.Execute(TCmd::Undo);
    QVERIFY(held.Jobs.empty());
    QVERIFY(r.E.Checker.Current());
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList());
}

// The history keeps no palette: the worker gets the document's.
void TstLiveChecker::workerSeesThePalette() {
    TRig r;
    QImage picture(64, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    r.E.Map.SetPalette(picture);
    r.Mode(TCmd::Pen, 56); // tile 2 of 2
    r.User.Click(5, 5);
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList{"missing-palette-tile"});
    r.E.Map.Palette()->SetBitmap(QImage(96, 16, QImage::Format_RGB32));
    r.E.CheckMapAgain();
    r.Settle();
    QCOMPARE(Codes(r.E.Checker.Problems()), QStringList());
}

void TstLiveChecker::problemsAtGivesTheProblemsWhoseCellsHoldTheCell() {
    TRig r;
    r.E.Map.FillRect(4, 0, 6, 0, 0); // an open run of the top edge
    r.E.Map.SetBrick(5, 5, 47);      // an unknown brick
    r.E.Checker.CheckNow(r.E.Map);
    QCOMPARE(r.E.Checker.ProblemsAt(5, 0).size(), size_t(1));
    QCOMPARE(QByteArray(r.E.Checker.ProblemsAt(6, 0)[0]->Code), QByteArray("open-border"));
    QCOMPARE(QByteArray(r.E.Checker.ProblemsAt(5, 5)[0]->Code), QByteArray("unknown-brick"));
    QVERIFY(r.E.Checker.ProblemsAt(7, 0).empty());
    QVERIFY(r.E.Checker.ProblemsAt(5, 4).empty());
}

QTEST_GUILESS_MAIN(TstLiveChecker)
#include "tst_LiveChecker.moc"
