// TFrameStats: the frame-time readout of `kestrel --frame-stats`. Times
// every paint of the map view and the wait from the first input not yet
// painted to the end of the paint that follows it, and reports the count,
// median, p90 and p99 of both.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <vector>

namespace kestrel {

class TFrameStats : public QObject {
public:
    // Starts watching the application's input; one at a time.
    TFrameStats();
    ~TFrameStats() override;

    // Called by the map view around each paint; nothing when no readout runs.
    static void PaintBegins();
    static void PaintEnds();

    QString Report() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer FClock;
    qint64 FPaintStart = 0;
    qint64 FInputAt = -1; // -1: every input painted
    std::vector<double> FPaintMs;
    std::vector<double> FLatencyMs;
};

} // namespace kestrel
