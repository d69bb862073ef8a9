// The start-up benchmark's reference program: a plain Qt window of the
// editor's size that reports and quits after its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class TFirstPaintWindow : public QWidget {
public:
    explicit TFirstPaintWindow(const QElapsedTimer& clock) : FClock(clock) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (FDone)
            return;
        FDone = true;
        std::printf("first paint after %lld ms\n", static_cast<long long>(FClock.elapsed()));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    const QElapsedTimer& FClock;
    bool FDone = false;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    TFirstPaintWindow window(clock);
    window.resize(1000, 800);
    window.show();
    return app.exec();
}
