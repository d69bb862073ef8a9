// The window's dialogs open from their commands and clicks, and Cancel
// changes nothing: the value dialog from a number row, the map properties
// and palette dialogs from their commands, the trigger dialog from a double
// click when the setting asks for it.
#include "MapPropertiesDialog.h"
#include "PropertyGridView.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

using namespace kestrel;

namespace {

// Answers the modal dialogs a command opens, one step for each dialog as
// it comes up; a dialog without a step of its own is cancelled. It polls
// only while it lives, so a command that shows nothing leaves no poller
// behind to cancel the next test's dialogs. The class names of the dialogs
// land in Shown.
class TDialogDriver {
public:
    using TStep = std::function<void(QDialog&)>;

    // Create the driver before the command that opens a dialog: such a command returns only after
    // the dialog has closed. Meanwhile the dialog's own event loop fires the timer every 10 ms,
    // and that is how Poll gets to run.
    explicit TDialogDriver(QList<TStep> steps = {}) : FSteps(std::move(steps)) {
        FTimer.setInterval(10);
        // The connection belongs to FTimer, a member, so it ends with the driver and Poll is not
        // called on a destroyed one.
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    QStringList Shown;

private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A dialog can still be the active one on later ticks, for instance while its step runs a
        // nested event loop. Comparing with FLast keeps it from using up a second step.
        if (!dialog || dialog == FLast)
            return;
        // FLast is set before the step runs, because the step may let the timer fire again. Only
        // the latest dialog is remembered, so one that comes back after another was on top is
        // listed and answered a second time.
        FLast = dialog;
        Shown << QString::fromLatin1(dialog->metaObject()->className());
        // The step leaves the list before it is run, so a dialog that opens during it gets the
        // next step. An empty function stands for a used-up list and leads to reject().
        const TStep step = FSteps.isEmpty() ? TStep() : FSteps.takeFirst();
        if (step)
            step(*dialog);
        else
            dialog->reject();
    }

    QList<TStep> FSteps;
    // The pointer turns null when the dialog is destroyed, so a new dialog that happens to get the
    // same address is not taken for the old one.
    QPointer<QDialog> FLast;
    QTimer FTimer;
};

// The index in PropNames serves as the row number of the property grid. The first match counts; a
// missing name gives -1, which callers have to check before they click.
int RowOf(const TEditor& ed, const QString& name) {
    for (size_t i = 0; i < ed.PropNames.size(); ++i)
        if (ed.PropNames[i].Name == name)
            return int(i);
    return -1;
}

} // namespace

// Where a driver is used, it is in place before the click or command, and the modal dialog is over
// when that call returns. Shown can therefore be compared at once, without waiting.
class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void numberRowOpensTheValueDialog();
    void locationRowOpensTheValueDialog();
    void mapPropertiesOpenFromTheirCommand();
    void mapPropertiesOkIsOneStepToUndo();
    void mapPaletteOpensFromItsCommand();
    void paletteBitmapsAreChosenFromTheMapOpeningFolder_data();
    void paletteBitmapsAreChosenFromTheMapOpeningFolder();
    void doubleClickOpensTheTriggerDialogWhenTheSettingIsOn();
    void aDialogNobodyAnswersIsCancelledAndReported();
};

void TstDialogs::numberRowOpensTheValueDialog() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddButton);
    TMapObject* button = ed.State.PrimaryObject;
    QVERIFY(button);
    const int row = RowOf(ed, QStringLiteral("wait"));
    QVERIFY(row >= 0);
    // The value is read before the click, so that the check after Cancel does not depend on what a
    // new button starts with.
    const int before = button->GetProp(8);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    TDialogDriver driver;
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, row).center());
    QCOMPARE(driver.Shown, QStringList{"kestrel::TPropertyValueDialog"});
    QCOMPARE(button->GetProp(8), before);
}

void TstDialogs::locationRowOpensTheValueDialog() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddLocation);
    QVERIFY(ed.State.SelLocation);
    QCOMPARE(ed.State.EditMode, emSelLoc);
    auto* grid = form.findChild<TPropertyGridView*>(QStringLiteral("PropGrid"));
    // Three rows make index 2 the last one, so the click below is sure to meet a row.
    QCOMPARE(int(ed.PropNames.size()), 3);
    TDialogDriver driver;
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, 2).center());
    QCOMPARE(driver.Shown, QStringList{"kestrel::TPropertyValueDialog"});
}

void TstDialogs::mapPropertiesOpenFromTheirCommand() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    const int width = form.Editor().Map.Width();
    TDialogDriver driver;
    // The key goes to the window itself, so this covers the shortcut as well as the command behind
    // it.
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(driver.Shown, QStringList{"kestrel::TMapPropertiesDialog"});
    QCOMPARE(int(form.Editor().Map.Width()), width);
    QCOMPARE(form.Editor().History.Count(), 1); // Cancel records nothing
}

// A map resized and renamed in the dialog comes back with one Undo.
void TstDialogs::mapPropertiesOkIsOneStepToUndo() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    const int width = ed.Map.Width();
    TDialogDriver driver({[](QDialog& dialog) {
        // If a field is not found it is left as it was and the checks after the dialog fail. The
        // dialog is still accepted, so the test cannot hang.
        if (auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("MaxXUD")))
            spin->setValue(60);
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("NameEd")))
            name->setText(QStringLiteral("Canyon"));
        dialog.accept();
    }});
    form.Action(TCmd::MapProperties)->trigger();
    QCOMPARE(driver.Shown, QStringList{"kestrel::TMapPropertiesDialog"});
    QCOMPARE(int(ed.Map.Width()), 60);
    // A new window's history holds one entry. Two changed fields add a single one, giving 2, which
    // is why one Undo takes back both the width and the name.
    QCOMPARE(ed.History.Count(), 2);
    QCOMPARE(ed.History.Caption(1), QStringLiteral("Map properties"));
    QVERIFY(form.Action(TCmd::Undo)->isEnabled());
    form.Action(TCmd::Undo)->trigger();
    QCOMPARE(int(ed.Map.Width()), width);
    // The name is compared with that of a fresh TMap, so the test does not depend on the wording
    // of the default.
    QCOMPARE(ed.Map.Name(), TMap().Name());
    form.Action(TCmd::Redo)->trigger();
    QCOMPARE(int(ed.Map.Width()), 60);
    QCOMPARE(ed.Map.Name(), QStringLiteral("Canyon"));
}

void TstDialogs::mapPaletteOpensFromItsCommand() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TDialogDriver driver;
    form.Action(TCmd::MapPalette)->trigger();
    QCOMPARE(driver.Shown, QStringList{"kestrel::TMapPaletteDialog"});
    QVERIFY(!form.Editor().Map.HasPalette());
    QVERIFY(!form.Action(TCmd::PastePalette)->isEnabled());
}

void TstDialogs::paletteBitmapsAreChosenFromTheMapOpeningFolder_data() {
    QTest::addColumn<bool>("navigated");
    QTest::newRow("where the Open dialog was taken") << true;
    QTest::newRow("the game's maps folder, Open never shown") << false;
}

void TstDialogs::paletteBitmapsAreChosenFromTheMapOpeningFolder() {
    QFETCH(bool, navigated);
    TShellFixture fx;
    // The game's maps folder is made before the window, so it is there by the time the window
    // picks its starting folders.
    QString maps = fx.ProgramFolder() + QStringLiteral("baseqzr/maps");
    QVERIFY(QDir().mkpath(maps));
    TMainWindow& form = fx.MakeShown();
    if (navigated) {
        // The maps folder exists in this row too, so the folder set on the Open dialog has to win
        // over it.
        maps = fx.Path(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(maps));
        form.OpenDialog()->setDirectory(maps);
    }
    QString chooserFolder;
    TDialogDriver driver({[](QDialog& palette) {
                              auto* browse =
                                  palette.findChild<QPushButton*>(QStringLiteral("Button1"));
                              // Without the button there would be no chooser, and the palette
                              // dialog would stay open. Rejecting it lets the test go on and fail
                              // at the list of dialogs.
                              if (!browse) {
                                  palette.reject();
                                  return;
                              }
                              // Clicked from the event loop: the chooser runs modally.
                              QTimer::singleShot(0, browse, &QPushButton::click);
                          },
                          [&](QDialog& chooser) {
                              if (auto* files = qobject_cast<QFileDialog*>(&chooser))
                                  chooserFolder = files->directory().absolutePath();
                              chooser.reject();
                          }});
    form.Action(TCmd::MapPalette)->trigger();
    // The palette dialog is listed twice: the chooser replaced it in FLast, so on its return it
    // counts as new. Both steps are used by then, and the driver rejects it.
    QCOMPARE(driver.Shown, (QStringList{"kestrel::TMapPaletteDialog", "QFileDialog",
                                        "kestrel::TMapPaletteDialog"}));
    QCOMPARE(chooserFolder, QDir(maps).absolutePath());
    QVERIFY(!form.Editor().Map.HasPalette());
}

void TstDialogs::doubleClickOpensTheTriggerDialogWhenTheSettingIsOn() {
    TShellFixture fx;
    TMainWindow& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ed.Settings.DoubleClickOpensTriggerTarget = true;
    form.ExecuteCommand(TCmd::AddButton); // a button has "target" and "wait"
    TMapObject* button = ed.State.PrimaryObject;
    QVERIFY(button);
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("MapView"));
    const TViewport& s = ed.Viewport;
    const QPoint p(s.CellLeft(button->X) + 16, s.CellTop(button->Y) + 8);
    QTest::mouseMove(view, p);
    TDialogDriver driver;
    // Only the double-click event is sent, without the press and release that a real mouse sends
    // first, so nothing but this event can open the dialog.
    QMouseEvent press(QEvent::MouseButtonDblClick, p, view->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QCOMPARE(driver.Shown, QStringList{"kestrel::TTriggerTargetDialog"});
}

void TstDialogs::aDialogNobodyAnswersIsCancelledAndReported() {
    TShellFixture fx;
    // There is no driver in this test. The fixture has to end the dialog after 50 ms, or exec()
    // below would not return.
    fx.UnansweredLimitMs = 50;
    TMainWindow& form = fx.MakeShown();
    // The dialog is found before it was ever shown, since it is a child of the window from the
    // start.
    TMapPropertiesDialog* dialog = form.findChild<TMapPropertiesDialog*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
    QCOMPARE(fx.Unanswered, QStringList{"kestrel::TMapPropertiesDialog"});
    fx.Unanswered.clear(); // expected here
}

QTEST_MAIN(TstDialogs)
#include "tst_Dialogs.moc"
