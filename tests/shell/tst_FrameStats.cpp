// The frame-time readout: which inputs start a wait for the next paint of
// the map view, and what the report says.
#include "FrameStats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

using namespace kestrel;

namespace {

// Plays one input and one paint at a time by hand and reads the counts back from the report text.
// Send delivers its event to one of two plain widgets before it returns, and Paint calls the
// static PaintBegins and PaintEnds, so no event loop runs between input, paint and report. A
// TFrameStats has to exist before the input and the paint that are to be counted.
enum TInput { MoveOverView, MoveElsewhere, WheelOverView, KeyA, ShiftAlone, ReleaseOfA };

// Keys go to the other widget, not to the view, so the key rows show that a key press counts
// wherever it is delivered, while a mouse move counts over the view alone.
void Send(TInput input, QWidget& view, QWidget& other) {
    const QPointF at(5, 5);
    switch (input) {
    case MoveOverView:
    case MoveElsewhere: {
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(input == MoveOverView ? &view : &other, &move);
        break;
    }
    case WheelOverView: {
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        break;
    }
    case KeyA:
    case ShiftAlone: {
        QKeyEvent key(QEvent::KeyPress, input == KeyA ? Qt::Key_A : Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(&other, &key);
        break;
    }
    case ReleaseOfA: {
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&other, &key);
        break;
    }
    }
}

// Nothing is painted between the two calls, so the measured time means nothing; the tests check
// counts and wording instead.
void Paint() {
    TFrameStats::PaintBegins();
    TFrameStats::PaintEnds();
}

} // namespace

class TstFrameStats : public QObject {
    Q_OBJECT
private slots:
    void inputsThatWaitForAPaint_data();
    void inputsThatWaitForAPaint();
    void inputsBeforeOnePaintWaitOnce();
    void paintsWithoutAReadoutAreNotCounted();
};

void TstFrameStats::inputsThatWaitForAPaint_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("latencies");
    QTest::newRow("mouse move over the view") << int(MoveOverView) << QStringLiteral("1 inputs");
    QTest::newRow("mouse move over another widget")
        << int(MoveElsewhere) << QStringLiteral("0 inputs");
    QTest::newRow("wheel over the view") << int(WheelOverView) << QStringLiteral("1 inputs");
    QTest::newRow("a key") << int(KeyA) << QStringLiteral("1 inputs");
    QTest::newRow("Shift alone") << int(ShiftAlone) << QStringLiteral("0 inputs");
    QTest::newRow("a key's release") << int(ReleaseOfA) << QStringLiteral("0 inputs");
}

void TstFrameStats::inputsThatWaitForAPaint() {
    QFETCH(int, input);
    QFETCH(QString, latencies);
    QWidget view, other;
    // The object name is the one difference between the two widgets; without it a move over the
    // view would look like a move elsewhere.
    view.setObjectName(QStringLiteral("MapView"));
    TFrameStats stats;
    Send(TInput(input), view, other);
    Paint();
    // Skipping empty parts drops the piece after a closing line break, which would otherwise count
    // as a third line.
    const QStringList lines = stats.Report().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("paint time: 1 paints, median ")),
             qPrintable(lines[0]));
    QVERIFY(lines[0].contains(QStringLiteral(" ms, p90 ")) &&
            lines[0].endsWith(QStringLiteral(" ms")));
    QVERIFY2(lines[1].startsWith(QStringLiteral("input to paint: ") + latencies +
                                 QStringLiteral(", median ")),
             qPrintable(lines[1]));
}

// Two inputs before the first paint make one wait, and the input before the third paint makes
// another: 3 paints, 2 inputs.
void TstFrameStats::inputsBeforeOnePaintWaitOnce() {
    QWidget view, other;
    view.setObjectName(QStringLiteral("MapView"));
    TFrameStats stats;
    Send(MoveOverView, view, other);
    Send(KeyA, view, other);
    Paint();
    // No input came since the last paint, so this one raises the paints to 2 and leaves the inputs
    // at 1.
    Paint();
    Send(MoveOverView, view, other);
    Paint();
    QVERIFY2(stats.Report().contains(QStringLiteral("paint time: 3 paints")),
             qPrintable(stats.Report()));
    QVERIFY2(stats.Report().contains(QStringLiteral("input to paint: 2 inputs")),
             qPrintable(stats.Report()));
}

void TstFrameStats::paintsWithoutAReadoutAreNotCounted() {
    Paint();
    TFrameStats stats;
    // With nothing measured the median is still printed, as 0.00.
    QVERIFY(stats.Report().startsWith(QStringLiteral("paint time: 0 paints, median 0.00 ms")));
}

QTEST_MAIN(TstFrameStats)
#include "tst_FrameStats.moc"
