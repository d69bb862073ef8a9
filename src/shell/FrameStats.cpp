// The frame-time readout: an application-wide event filter notes inputs,
// the map view reports its paints.
#include "FrameStats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace kestrel {

namespace {

// The readout that the static paint calls report to, or null when none runs. The destructor clears
// it only if it still points to the object being destroyed.
TFrameStats* Active = nullptr;

// The nearest-rank percentile.
double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding just under 1 and cutting off the fraction rounds up, while whole products stay put.
    // For 3 values the median has rank 1.5, so 2; for 10 values p90 has rank 9. The limits keep
    // the rank between 1 and the count.
    const size_t rank = size_t(std::max(1.0, share * double(values.size()) + 0.999999));
    return values[std::min(rank, values.size()) - 1];
}

QString Line(const char* what, const char* counted, const std::vector<double>& ms) {
    return QStringLiteral("%1: %2 %3, median %4 ms, p90 %5 ms, p99 %6 ms\n")
        .arg(QLatin1String(what))
        .arg(ms.size())
        .arg(QLatin1String(counted))
        .arg(Percentile(ms, 0.5), 0, 'f', 2)
        .arg(Percentile(ms, 0.9), 0, 'f', 2)
        .arg(Percentile(ms, 0.99), 0, 'f', 2);
}

} // namespace

TFrameStats::TFrameStats() {
    FClock.start();
    Active = this;
    QCoreApplication::instance()->installEventFilter(this);
}

TFrameStats::~TFrameStats() {
    if (Active == this)
        Active = nullptr;
}

void TFrameStats::PaintBegins() {
    if (Active)
        Active->FPaintStart = Active->FClock.nsecsElapsed();
}

void TFrameStats::PaintEnds() {
    if (!Active)
        return;
    const qint64 now = Active->FClock.nsecsElapsed();
    Active->FPaintMs.push_back(double(now - Active->FPaintStart) / 1e6);
    // Only a paint that had an input waiting adds a latency, so the two lists can differ in
    // length.
    if (Active->FInputAt >= 0) {
        Active->FLatencyMs.push_back(double(now - Active->FInputAt) / 1e6);
        Active->FInputAt = -1;
    }
}

QString TFrameStats::Report() const {
    return Line("paint time", "paints", FPaintMs) + Line("input to paint", "inputs", FLatencyMs);
}

// Mouse input counts over the map view, keys anywhere but the modifiers
// alone (neither release repaints anything).
bool TFrameStats::eventFilter(QObject* watched, QEvent* event) {
    bool counts = false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        counts = watched->objectName() == QLatin1String("MapView");
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An application-wide filter sees a key once for each object it is delivered to, windows
        // included; only deliveries to widgets count.
        counts = watched->isWidgetType() && key != Qt::Key_Shift && key != Qt::Key_Control &&
                 key != Qt::Key_Alt && key != Qt::Key_Meta;
        break;
    }
    default:
        break;
    }
    // The first waiting input keeps its time. With inputs at 10 and 14 ms and a paint ending at 20
    // ms, one latency of 10 ms is noted.
    if (counts && FInputAt < 0)
        FInputAt = FClock.nsecsElapsed();
    return QObject::eventFilter(watched, event);
}

} // namespace kestrel
