// Takes the pictures of the team-map features for the documentation, on
// the offscreen platform: team_map_shots <folder> writes symmetry-mode.png
// (the sample map at 50 % with symmetry mode's axis and a platform and a
// flag drawn on the left, mirrored on the right) and statistics-window.png
// (the "Statistics" window over the view, its left-right figure marking
// the cells that differ from their mirror image).
#include "KestrelApplication.h"
#include "MainWindow.h"
#include "MapStatisticsWindow.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// Lets the window lay itself out and paint.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

// A pen click on a cell, as the view hands it on.
void Click(TEditor& ed, int x, int y) {
    const int px = ed.Viewport.CellLeft(x) + 2, py = ed.Viewport.CellTop(y) + 2;
    ed.MapMove(0, px, py);
    ed.MapPress(TMouseButton::Left, ssLeft, px, py);
    ed.MapRelease(TMouseButton::Left, 0, px, py);
}

bool Save(const QImage& image, const QDir& out, const char* name) {
    const QString file = out.filePath(QString::fromLatin1(name));
    if (image.save(file, "PNG"))
        return true;
    qWarning("cannot write %s", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    TKestrelApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QTemporaryDir dir;
    TMainWindowOptions options;
    options.ProgramFolder = dir.path() + QLatin1Char('/');
    options.SettingsFile = dir.filePath(QStringLiteral("editor.ini"));
    options.RecoveryFolder = dir.filePath(QStringLiteral("recovery"));
    options.Arguments = QStringList{QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")};
    options.ScreenSize = QSize(1280, 1024);
    TMainWindow form(options);
    form.show();
    Settle();

    // Symmetry mode at 50 %, the map's middle in the middle of the view.
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::SymmetryLeftRight);
    form.ZoomAround(4, QPoint(ed.Viewport.ViewWidth / 2, ed.Viewport.ViewHeight / 2));
    TViewport& view = ed.Viewport;
    view.SetScrollX(view.TotalWidth() / 2 - view.MapDistance(view.ViewWidth / 2));
    view.SetScrollY(view.TotalHeight() / 2 - view.MapDistance(view.ViewHeight / 2));
    // A platform of wall bricks and a red flag on it, drawn left of the
    // axis; the blue flag and the platform on the right come by themselves.
    form.ExecuteCommand(TCmd::Pen);
    ed.SetBrush(62);
    for (int x = 21; x <= 26; ++x)
        Click(ed, x, 21);
    ed.SetBrush(40);
    Click(ed, 23, 20);
    const int px = view.CellLeft(25) + 6, py = view.CellTop(18) + 6;
    ed.MapMove(0, px, py);
    form.RefreshAll();
    Settle();
    const bool first = Save(form.grab().toImage(), out, "symmetry-mode.png");

    // The statistics, the left-right figure marked.
    form.ExecuteCommand(TCmd::ShowStatistics);
    TMapStatisticsWindow* window = form.StatisticsWindow();
    window->resize(430, 400);
    window->AsymmetryButton(TMirror::LeftRight)->click();
    Settle();
    QImage both = form.grab().toImage();
    {
        QPainter painter(&both);
        const QImage statistics = window->grab().toImage();
        const QPoint at(both.width() - statistics.width() - 24, 70);
        painter.fillRect(QRect(at - QPoint(1, 1), statistics.size() + QSize(2, 2)), Qt::black);
        painter.drawImage(at, statistics);
    }
    const bool second = Save(both, out, "statistics-window.png");
    return first && second ? 0 : 1;
}
