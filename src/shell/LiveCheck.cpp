// The window's side of live checking: the problems panel of the status bar
// (a click opens "Map Problems"), the problems window kept current with
// each newer result, and the fixes that window offers.
#include "KestrelMessage.h"
#include "MainWindow.h"
#include "MapProblemsWindow.h"
#include "ProblemFixes.h"
#include "StatusPanel.h"

#include <QMouseEvent>
#include <QStatusBar>

namespace kestrel {

namespace {

constexpr int MinimumPanelWidth = 24;

// Turns a left click on the panel into a call.
class TClickFilter : public QObject {
public:
    TClickFilter(QObject* parent, std::function<void()> clicked)
        : QObject(parent), FClicked(std::move(clicked)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            FClicked();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FClicked;
};

} // namespace

void TMainWindow::BuildProblemsStatus() {
    auto* panel = new TStatusPanel(QString(), StatusBar);
    panel->setObjectName(QStringLiteral("StatusProblems"));
    // As wide as its longer texts while there is room; it gives way first on
    // a narrow window (the whole text is its tool-tip then), so the bar asks
    // for no more width than it did without it.
    panel->FitTexts({QStringLiteral("No problems"), QStringLiteral("88 errors, 888 warnings")},
                    100);
    panel->setMinimumWidth(MinimumPanelWidth);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    panel->setCursor(Qt::PointingHandCursor);
    panel->installEventFilter(new TClickFilter(panel, [this] { ExecuteCommand(TCmd::CheckMap); }));
    StatusBar->addWidget(panel);
    StatusProblems = panel;
    ProblemsChanged();
}

QString TMainWindow::ProblemsStatusText() const {
    return StatusProblems ? StatusProblems->text() : QString();
}

// A newer result of the live checker.
void TMainWindow::ProblemsChanged() {
    if (StatusProblems)
        StatusProblems->setText(ProblemSummary(FEditor->Checker.Problems()));
    UpdateProblems();
}

void TMainWindow::FixProblem(const TMapProblem& problem) {
    // The rows are rebuilt while the fix runs: keep a copy.
    const TMapProblem p = problem;
    RunGuarded(this, [&] { FixMapProblem(*FEditor, p); });
    SyncActions();
    UpdateCaption();
}

} // namespace kestrel
