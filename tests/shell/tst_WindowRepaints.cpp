// What the window repaints and flushes when the mouse moves over the map,
// through the real widgets: a status panel whose text changed repaints
// alone, one whose text stayed is not repainted, and a pen move flushes no
// more than the cells that changed, the cursor outlines and the panels
// whose text changed. The flushes are those the backing store hands to the
// platform (FlushLog.h).
#include "FlushLog.h"
#include "ShellFixture.h"
#include "StatusPanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QStatusBar>
#include <array>
#include <map>

using namespace kestrel;

namespace {

constexpr int PanelCount = 6;

QWidget* View(TMainWindow& form) {
    return form.findChild<QWidget*>(QStringLiteral("MapView"));
}

TStatusPanel* Panel(TMainWindow& form, int i) {
    return form.findChild<TStatusPanel*>(QStringLiteral("StatusPanel%1").arg(i));
}

QPoint CellPoint(TMainWindow& form, int column, int row) {
    const TViewport& s = form.Editor().Viewport;
    return QPoint(s.CellLeft(column) + 16, s.CellTop(row) + 8);
}

void MoveTo(TMainWindow& form, int column, int row, Qt::MouseButtons held) {
    QWidget* view = View(form);
    const QPoint p = CellPoint(form, column, row);
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// Everything the events asked for: layouts, paints, flushes.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

QRegion InWindow(TMainWindow& form, QWidget* widget, const QRect& rect) {
    return QRegion(rect.translated(widget->mapTo(&form, QPoint(0, 0))));
}

// The regions painted in each watched widget, in the window's coordinates.
class TPaintLog : public QObject {
public:
    explicit TPaintLog(TMainWindow& form) : FForm(form) {}
    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        Painted[widget] = QRegion();
    }
    void Clear() {
        for (auto& [widget, region] : Painted)
            region = QRegion();
    }
    std::map<QWidget*, QRegion> Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            Painted[widget] += InWindow(FForm, widget, static_cast<QPaintEvent*>(event)->rect());
        }
        return false;
    }

private:
    TMainWindow& FForm;
};

std::array<QString, PanelCount> Texts(TMainWindow& form) {
    std::array<QString, PanelCount> texts;
    for (int i = 0; i < PanelCount; ++i)
        texts[size_t(i)] = form.StatusText(i);
    return texts;
}

TRenderInputs Inputs(TMainWindow& form) {
    TEditor& ed = form.Editor();
    TRenderInputs in;
    in.Map = &ed.Map;
    in.Viewport = &ed.Viewport;
    in.Show = ed.Show();
    in.BackColor = ed.Settings.BackColor;
    in.Overlay = ed.Overlay();
    return in;
}

// A larger map, scrolled, with the view brought up to date.
void ShowLargeMap(TMainWindow& form) {
    TEditor& ed = form.Editor();
    ed.Map.Resize(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ed.Map.SetBrick(x, y, uint8_t(54 + (x * 7 + y * 3) % 120));
    form.UpdateViewport();
    ed.Viewport.SetScrollX(320);
    ed.Viewport.SetScrollY(160);
    ed.Changed.Emit(chMapView);
    Settle();
}

} // namespace

class TstWindowRepaints : public QObject {
    Q_OBJECT
private slots:
    void theFlushesOfTheWindowAreSeen();
    void onlyThePanelsWhoseTextChangedRepaint_data();
    void onlyThePanelsWhoseTextChangedRepaint();
    void aPenMoveFlushesNoMoreThanWhatChanged_data();
    void aPenMoveFlushesNoMoreThanWhatChanged();
    void aPanelShowsItsTextCutJustWhereItNoLongerFits();
};

// Without them every other test here would hold vacuously.
void TstWindowRepaints::theFlushesOfTheWindowAreSeen() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    QVERIFY(TFlushLog::Hooked());
    Settle();
    TFlushLog::Clear();
    View(form)->update();
    Settle();
    QCOMPARE(TFlushLog::Union(), InWindow(form, View(form), View(form)->rect()));
}

void TstWindowRepaints::onlyThePanelsWhoseTextChangedRepaint_data() {
    QTest::addColumn<int>("mode"); // the command that picks the mode
    QTest::addColumn<bool>("held");
    QTest::newRow("cursor moves in pen mode") << int(TCmd::Pen) << false;
    QTest::newRow("a pen stroke") << int(TCmd::Pen) << true;
    QTest::newRow("cursor moves in object mode") << int(TCmd::SelectObjects) << false;
    QTest::newRow("cursor moves in location mode") << int(TCmd::SelectLocations) << false;
    QTest::newRow("a frame dragged") << int(TCmd::Frame) << true;
}

// Moves to cells in a row and down a column: each repaints the panels
// whose text changed (the cursor's X/Y, a location's text, a band's size)
// and no other; the bar itself repaints only behind those panels.
void TstWindowRepaints::onlyThePanelsWhoseTextChangedRepaint() {
    QFETCH(int, mode);
    QFETCH(bool, held);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ShowLargeMap(form);
    const TCellRect visible = ed.Viewport.VisibleCells();
    TLocation* spot = ed.Map.AddLocation();
    spot->SetX(visible.Left + 6);
    spot->SetY(visible.Top + 4);
    spot->SetText(QStringLiteral("^1 the spot"));
    form.ExecuteCommand(TCmd(mode));
    ed.State.Brush = 60;
    MoveTo(form, visible.Left + 2, visible.Top + 4, Qt::NoButton);
    if (held)
        QTest::mousePress(View(form), Qt::LeftButton, Qt::NoModifier,
                          CellPoint(form, visible.Left + 2, visible.Top + 4));
    Settle();
    TPaintLog log(form);
    auto* bar = form.findChild<QStatusBar*>(QStringLiteral("Status"));
    log.Watch(bar);
    for (int i = 0; i < PanelCount; ++i)
        log.Watch(Panel(form, i));
    const QRect barRect = InWindow(form, bar, bar->rect()).boundingRect();
    int panelPaints = 0;
    for (int step = 1; step <= 12; ++step) {
        const auto before = Texts(form);
        log.Clear();
        TFlushLog::Clear();
        const int column = visible.Left + 2 + std::min(step, 8);
        const int row = visible.Top + 4 + std::max(step - 8, 0);
        MoveTo(form, column, row, held ? Qt::LeftButton : Qt::NoButton);
        Settle();
        const auto after = Texts(form);
        QRegion changedPanels;
        for (int i = 0; i < PanelCount; ++i) {
            TStatusPanel* panel = Panel(form, i);
            const bool changed = before[size_t(i)] != after[size_t(i)];
            const QString where = QStringLiteral("step %1, panel %2").arg(step).arg(i);
            QVERIFY2(log.Painted[panel].isEmpty() != changed, qPrintable(where));
            if (changed)
                changedPanels += InWindow(form, panel, panel->rect());
            panelPaints += changed ? 1 : 0;
        }
        QVERIFY2((log.Painted[bar] - changedPanels).isEmpty(), qPrintable(QString::number(step)));
        QVERIFY((TFlushLog::Union().intersected(barRect) - changedPanels).isEmpty());
    }
    QVERIFY(panelPaints >= 12); // the X/Y changed at each step
    if (held)
        QTest::mouseRelease(View(form), Qt::LeftButton, Qt::NoModifier,
                            CellPoint(form, visible.Left + 10, visible.Top + 8));
}

void TstWindowRepaints::aPenMoveFlushesNoMoreThanWhatChanged_data() {
    QTest::addColumn<bool>("showStatusBar");
    QTest::newRow("with the status bar") << true;
    QTest::newRow("with the status bar hidden") << false;
}

// The least a move can flush: the view's parts that differ from what it
// showed (the painted cell, the cursor's old and new outline) and the
// panels whose text changed. The window flushes no more, and no pixel
// outside it.
void TstWindowRepaints::aPenMoveFlushesNoMoreThanWhatChanged() {
    QFETCH(bool, showStatusBar);
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ShowLargeMap(form);
    form.findChild<QStatusBar*>(QStringLiteral("Status"))->setVisible(showStatusBar);
    form.ExecuteCommand(TCmd::Pen);
    const TCellRect visible = ed.Viewport.VisibleCells();
    const int row = visible.Top + 6;
    MoveTo(form, visible.Left + 3, row, Qt::NoButton);
    QTest::mousePress(View(form), Qt::LeftButton, Qt::NoModifier,
                      CellPoint(form, visible.Left + 3, row));
    Settle();
    const TMapRenderer& renderer = form.Renderer();
    QWidget* view = View(form);
    for (int step = 1; step <= 10; ++step) {
        ed.State.Brush = uint8_t(54 + step); // every move paints a new value
        TDrawnScene before = renderer.DescribeScene(Inputs(form));
        const auto texts = Texts(form);
        TFlushLog::Clear();
        MoveTo(form, visible.Left + 3 + step, row, Qt::LeftButton);
        const TMapDamage damage = Damage(before, renderer.DescribeScene(Inputs(form)));
        QVERIFY(!damage.Whole && damage.Dx == 0 && damage.Dy == 0);
        QRegion bound;
        for (const QRect& r : damage.Rects)
            bound += InWindow(form, view, r);
        QVERIFY(!bound.isEmpty());
        for (int i = 0; i < PanelCount; ++i)
            if (showStatusBar && form.StatusText(i) != texts[size_t(i)])
                bound += InWindow(form, Panel(form, i), Panel(form, i)->rect());
        Settle();
        const QString where = QStringLiteral("step %1").arg(step);
        QVERIFY2(!TFlushLog::Flushes().empty(), qPrintable(where));
        QVERIFY2((TFlushLog::Union() - bound).isEmpty(), qPrintable(where));
        QVERIFY2(TFlushLog::Area() <= AreaOf(bound), qPrintable(where));
        QCOMPARE(int(ed.Map.GetBrick(visible.Left + 3 + step, row)), 54 + step);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier,
                        CellPoint(form, visible.Left + 13, row));
}

// The panel measures the text from the layout it draws; the cut must fall
// where QFontMetrics::elidedText puts it. Each text, one letter longer than
// the one before, is painted as the text ShownText gives is painted.
void TstWindowRepaints::aPanelShowsItsTextCutJustWhereItNoLongerFits() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TStatusPanel* panel = Panel(form, 1);
    int cut = 0;
    for (const QString& letters : {QStringLiteral("abcdefghij"), QStringLiteral("W i"),
                                   QStringLiteral("il1 "), QStringLiteral("^1 spot, far west")}) {
        QString text;
        for (int n = 0; n < 40; ++n) {
            text += letters[n % letters.size()];
            panel->setText(text);
            const QImage painted = panel->grab().toImage();
            const QString shown = panel->ShownText();
            panel->setText(shown);
            QVERIFY2(panel->grab().toImage() == painted, qPrintable(text));
            cut += shown != text ? 1 : 0;
        }
    }
    QVERIFY(cut > 0);
}

QTEST_MAIN(TstWindowRepaints)
#include "tst_WindowRepaints.moc"
