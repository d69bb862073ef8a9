// The main window's map checker commands: "Check Map" with its "Map
// Problems" window, going to a problem, and the question before Run QZR
// when the map has errors.
#include "MainWindow.h"
#include "MapProblemsWindow.h"
#include "MapView.h"

#include <QMessageBox>
#include <QPushButton>

namespace kestrel {

void TMainWindow::ShowMapProblems() {
    if (!FProblemsWindow) {
        FProblemsWindow = new TMapProblemsWindow(this);
        connect(FProblemsWindow, &TMapProblemsWindow::ProblemActivated, this,
                [this](const TMapProblem& problem) { ShowProblem(problem); });
        connect(FProblemsWindow, &TMapProblemsWindow::FixRequested, this,
                [this](const TMapProblem& problem) { FixProblem(problem); });
    }
    // Asked for: the list answers the map as it is now, a change the
    // history does not hold included, not as it was at the last result.
    FEditor->Checker.CheckNow(FEditor->Map);
    FProblemsWindow->SetProblems(FEditor->Checker.Problems());
    FProblemsWindow->show();
    FProblemsWindow->raise();
    FProblemsWindow->activateWindow();
}

void TMainWindow::UpdateProblems() {
    if (FProblemsWindow && FProblemsWindow->isVisible())
        FProblemsWindow->SetProblems(FEditor->Checker.Problems());
}

void TMainWindow::ShowProblem(const TMapProblem& problem) {
    TEditor& ed = *FEditor;
    // Switching the mode may drop a floating block, which rechecks the map
    // and replaces the problem passed in: keep a copy.
    const TMapProblem p = problem;
    if (p.Object >= 0 && p.Object < ed.Map.ObjectCount()) {
        if (ed.State.EditMode != emSelObj)
            ExecuteCommand(TCmd::SelectObjects);
        TMapObject* object = ed.Map.GetObject(p.Object);
        ed.State.Selection = {object};
        ed.State.PrimaryObject = object;
    } else if (p.Location >= 0 && p.Location < ed.Map.LocationCount()) {
        if (ed.State.EditMode != emSelLoc)
            ExecuteCommand(TCmd::SelectLocations);
        ed.State.SelLocation = ed.Map.GetLocation(p.Location);
    }
    TViewport& s = ed.Viewport;
    s.SetScrollX(p.X * s.CellWidth + s.CellWidth / 2 - s.MapDistance(s.ViewWidth / 2));
    s.SetScrollY(p.Y * s.CellHeight + s.CellHeight / 2 - s.MapDistance(s.ViewHeight / 2));
    ed.RefreshEditorUI();
    MapView->Invalidate();
}

bool TMainWindow::AskAboutMapErrors(const TMap& map) {
    const int errors = CountProblems(CheckMap(map), TProblemSeverity::Error);
    if (errors == 0)
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("QZR Kestrel"),
                    errors == 1
                        ? QStringLiteral("The map has 1 error. Start QZR anyway?")
                        : QStringLiteral("The map has %1 errors. Start QZR anyway?").arg(errors),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("MapErrorsQuestion"));
    QPushButton* start = box.addButton(QStringLiteral("Start"), QMessageBox::AcceptRole);
    QPushButton* show = box.addButton(QStringLiteral("Show Problems"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(show);
    box.setEscapeButton(cancel);
    ShowQuestion(box);
    if (box.clickedButton() == show)
        ShowMapProblems();
    return box.clickedButton() == start;
}

} // namespace kestrel
