// Tests of the signal that tells the views what the engine changed.
#include "ChangeSignal.h"

#include <QTest>
#include <memory>
#include <vector>

using namespace kestrel;

using TLog = std::vector<std::pair<int, TChanges>>;

// These tests pin down how a change mask travels from Emit to the subscribed callbacks, and how
// the token returned by Subscribe controls the life of a subscription. Each test builds its own
// signal and lets the callbacks write to locals, which are compared once the emits are done. The
// later tests alter the subscriptions, or destroy the signal itself, from inside a callback.
class TestChangeSignal : public QObject {
    Q_OBJECT

private slots:
    void listenersHearEveryChangeInTheOrderTheySubscribed() {
        TChangeSignal signal;
        TLog log;
        // The token has to be kept in a local: a discarded one would be destroyed at once and end
        // the subscription before the first Emit.
        auto first = signal.Subscribe([&](TChanges what) { log.push_back({1, what}); });
        auto second = signal.Subscribe([&](TChanges what) { log.push_back({2, what}); });
        // Both bits travel in one call, so the log gets one entry per listener, not one per bit.
        signal.Emit(TChanges(chMapView | chStatus));
        signal.Emit(chHistory);
        signal.Emit(0); // nothing changed: nobody is told
        const TLog expected{{1, TChanges(chMapView | chStatus)},
                            {2, TChanges(chMapView | chStatus)},
                            {1, chHistory},
                            {2, chHistory}};
        QVERIFY(log == expected);
    }

    void subscriptionEndsWithItsToken_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("token destroyed") << 0;
        QTest::newRow("token cancelled") << 1;
        QTest::newRow("token overwritten") << 2;
    }
    void subscriptionEndsWithItsToken() {
        QFETCH(int, how);
        TChangeSignal signal;
        int heard = 0;
        int other = 0;
        // Held by pointer so that the first case can destroy the token in mid-test instead of at
        // the end of the scope.
        auto token = std::make_unique<TChangeSignal::TSubscription>(
            signal.Subscribe([&](TChanges) { ++heard; }));
        auto stays = signal.Subscribe([&](TChanges) { ++other; });
        signal.Emit(chPicker);
        if (how == 0)
            token.reset();
        else if (how == 1)
            token->Cancel();
        else
            *token = signal.Subscribe([&](TChanges) { ++other; });
        signal.Emit(chPicker);
        QCOMPARE(heard, 1);
        // Overwriting the token adds a second listener that counts in other: 1 from the first emit
        // plus 2 from the second gives 3. In the other cases it is 1 + 1.
        QCOMPARE(other, how == 2 ? 3 : 2);
    }

    void movedTokenKeepsTheSubscription() {
        TChangeSignal signal;
        int heard = 0;
        TChangeSignal::TSubscription moved;
        {
            auto token = signal.Subscribe([&](TChanges) { ++heard; });
            moved = std::move(token);
        }
        signal.Emit(chCommands);
        // If the moved-from token still ended the subscription at the closing brace, this would be
        // 0.
        QCOMPARE(heard, 1);
    }

    // A view may go while the engine tells of a change, and the engine may
    // go before the views that listen to it.
    void listenerCancelledDuringAnEmitIsNotCalledAgain() {
        TChangeSignal signal;
        TLog log;
        // Declared ahead of the first listener, whose callback captures it by reference, and
        // filled in only afterwards.
        TChangeSignal::TSubscription second;
        auto first = signal.Subscribe([&](TChanges what) {
            log.push_back({1, what});
            second.Cancel();
        });
        second = signal.Subscribe([&](TChanges what) { log.push_back({2, what}); });
        signal.Emit(chPropRows);
        signal.Emit(chStatus);
        // Listener 2 is missing even from the first emit, because it is cancelled before its turn
        // comes.
        const TLog expected{{1, chPropRows}, {1, chStatus}};
        QVERIFY(log == expected);
    }

    void listenerMayCancelItselfWhileCalled() {
        TChangeSignal signal;
        int heard = 0;
        TChangeSignal::TSubscription self;
        self = signal.Subscribe([&](TChanges) {
            ++heard;
            self.Cancel();
        });
        signal.Emit(chMapView);
        signal.Emit(chMapView);
        QCOMPARE(heard, 1);
    }

    // The owner of the signal may go in answer to a change.
    void signalMayGoWhileItEmitsAndBeforeItsTokens() {
        auto signal = std::make_unique<TChangeSignal>();
        // The emit goes through a plain pointer because the callback empties the unique_ptr. The
        // pointer dangles once Emit returns and must not be used after that.
        TChangeSignal* raw = signal.get();
        int heard = 0;
        auto first = raw->Subscribe([&](TChanges) { signal.reset(); });
        auto second = raw->Subscribe([&](TChanges) { ++heard; });
        raw->Emit(chMapView);
        QVERIFY(!signal);
        // The second listener is still told although the first has already destroyed the signal,
        // so the emit may not depend on the signal object surviving.
        QCOMPARE(heard, 1);
        second.Cancel();
        // The tokens end here without the signal.
    }
};

// No application object is created: the callbacks run directly inside Emit, so no event loop is
// needed.
QTEST_APPLESS_MAIN(TestChangeSignal)
#include "tst_ChangeSignal.moc"
