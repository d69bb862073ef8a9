// The window's dialogs open from their commands and clicks, and Cancel
// changes nothing: the value dialog from a number row, the map properties
// and palette dialogs from their commands, the trigger dialog from a double
// click when the setting asks for it.
#include "PropGridView.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// Cancels the next modal dialog once it is shown; its class name lands in
// `shown`.
void CancelNextDialog(QStringList& shown) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

int RowOf(const TEditor& ed, const QString& name) {
    for (size_t i = 0; i < ed.PropNames.size(); ++i)
        if (ed.PropNames[i].Name == name)
            return int(i);
    return -1;
}

} // namespace

class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void numberRowOpensTheValueDialog();
    void locationRowOpensTheValueDialog();
    void mapPropertiesOpenFromTheirCommand();
    void mapPaletteOpensFromItsCommand();
    void doubleClickOpensTheTriggerDialogWhenTheSettingIsOn();
};

void TstDialogs::numberRowOpensTheValueDialog() {
    TShellFixture fx;
    TMainForm& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::AddAction2);
    TMyObj* button = ed.State.PrimaryObject;
    QVERIFY(button);
    const int row = RowOf(ed, QStringLiteral("wait"));
    QVERIFY(row >= 0);
    const int before = button->GetProp(8);
    auto* grid = form.findChild<TPropGridView*>(QStringLiteral("PropGrid"));
    QStringList shown;
    CancelNextDialog(shown);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, row).center());
    QCOMPARE(shown, QStringList{"TPropFrm"});
    QCOMPARE(button->GetProp(8), before);
}

void TstDialogs::locationRowOpensTheValueDialog() {
    TShellFixture fx;
    TMainForm& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    form.ExecuteCommand(TCmd::NewLocAct);
    QVERIFY(ed.State.SelLocation);
    QCOMPARE(ed.State.EditMode, emSelLoc);
    auto* grid = form.findChild<TPropGridView*>(QStringLiteral("PropGrid"));
    QCOMPARE(int(ed.PropNames.size()), 3);
    QStringList shown;
    CancelNextDialog(shown);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, 2).center());
    QCOMPARE(shown, QStringList{"TPropFrm"});
}

void TstDialogs::mapPropertiesOpenFromTheirCommand() {
    TShellFixture fx;
    TMainForm& form = fx.MakeShown();
    const int width = form.Editor().Map.Width();
    QStringList shown;
    CancelNextDialog(shown);
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(shown, QStringList{"TMapPropsDlg"});
    QCOMPARE(int(form.Editor().Map.Width()), width);
}

void TstDialogs::mapPaletteOpensFromItsCommand() {
    TShellFixture fx;
    TMainForm& form = fx.MakeShown();
    QStringList shown;
    CancelNextDialog(shown);
    form.Action(TCmd::MapPaletteAct)->trigger();
    QCOMPARE(shown, QStringList{"TMapPaletteDlg"});
    QVERIFY(!form.Editor().Map.HasPalette());
    QVERIFY(!form.Action(TCmd::PastePal)->isEnabled());
}

void TstDialogs::doubleClickOpensTheTriggerDialogWhenTheSettingIsOn() {
    TShellFixture fx;
    TMainForm& form = fx.MakeShown();
    TEditor& ed = form.Editor();
    ed.Settings.SBTxALPHA = true;
    form.ExecuteCommand(TCmd::AddAction2); // a button has "target" and "wait"
    TMyObj* button = ed.State.PrimaryObject;
    QVERIFY(button);
    QWidget* view = form.findChild<QWidget*>(QStringLiteral("Image"));
    const TMyScroll& s = ed.Scroll;
    const QPoint p(s.CellLeft(button->X) + 16, s.CellTop(button->Y) + 8);
    QTest::mouseMove(view, p);
    QStringList shown;
    CancelNextDialog(shown);
    QMouseEvent press(QEvent::MouseButtonDblClick, p, view->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QCOMPARE(shown, QStringList{"TTriggerForm"});
}

QTEST_MAIN(TstDialogs)
#include "tst_Dialogs.moc"
