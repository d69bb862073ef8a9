// The main window's map checker commands: "Check Map" with its "Map
// Problems" window, going to a problem, and the question before Run QZR
// when the map has errors.
#include "MainForm.h"
#include "MapProblemsForm.h"

#include <QMessageBox>
#include <QPushButton>

// Runs the map checker on the editor's current map and hands the result to a problems window,
// which is created on first use and then kept. A problem activated there comes back to
// ShowProblem, which selects its object or location and scrolls to centre its cell. History
// changes refresh the list while the window is visible, and AskAboutMapErrors counts the errors of
// a fresh check.
void TMainForm::CheckMapActExecute() {
    if (!FProblemsForm) {
        // Connecting only on creation keeps a reopened window from reporting one activation
        // several times.
        FProblemsForm = new TMapProblemsForm(this);
        connect(FProblemsForm, &TMapProblemsForm::ProblemActivated, this,
                [this](const TMapProblem& problem) { ShowProblem(problem); });
    }
    FProblemsForm->SetProblems(CheckMap(FEditor->Map));
    FProblemsForm->show();
    FProblemsForm->raise();
    FProblemsForm->activateWindow();
}

void TMainForm::UpdateProblems() {
    // A hidden window may keep an old list, because CheckMapActExecute checks again before showing
    // it.
    if (FProblemsForm && FProblemsForm->isVisible())
        FProblemsForm->SetProblems(CheckMap(FEditor->Map));
}

void TMainForm::HistoryChanged() {
    UpdateProblems();
}

void TMainForm::ShowProblem(const TMapProblem& problem) {
    TEditor& ed = *FEditor;
    // Switching the mode may drop a floating block, which rechecks the map
    // and replaces the problem passed in: keep a copy.
    const TMapProblem p = problem;
    // A valid object index wins over a location; with neither in range the view still scrolls to
    // the cell.
    if (p.Object >= 0 && p.Object < ed.Map.ObjectCount()) {
        if (ed.State.EditMode != emSelObj)
            ExecuteCommand(TCmd::SelObjAct);
        TMyObj* object = ed.Map.GetObject(p.Object);
        ed.State.Selection = {object};
        ed.State.PrimaryObject = object;
    } else if (p.Location >= 0 && p.Location < ed.Map.LocationCount()) {
        if (ed.State.EditMode != emSelLoc)
            ExecuteCommand(TCmd::SelLocAct);
        ed.State.SelLocation = ed.Map.GetLocation(p.Location);
    }
    TMyScroll& s = ed.Scroll;
    // Cell centre minus half the view, both as map distances: X 5 with 20-wide cells gives 110,
    // less MapDistance of half the view width.
    s.SetScrollX(p.X * s.CellWidth + s.CellWidth / 2 - s.MapDistance(s.ViewWidth / 2));
    s.SetScrollY(p.Y * s.CellHeight + s.CellHeight / 2 - s.MapDistance(s.ViewHeight / 2));
    ed.RefreshEditorUI();
    RedrawMap();
}

// Returns true only to go on with the start. Warnings alone raise no question, and Show Problems
// opens the list and returns false, as Cancel does.
bool TMainForm::AskAboutMapErrors() {
    const int errors = CountProblems(CheckMap(FEditor->Map), TProblemSeverity::Error);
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
        CheckMapActExecute();
    return box.clickedButton() == start;
}
