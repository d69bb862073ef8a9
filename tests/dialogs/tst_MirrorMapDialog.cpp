// The Mirror Map dialog through its real widgets: the halves each mirror
// offers, a source the mirror has no half for giving way, and what OK and
// Cancel hand back.
#include "DialogDriver.h"
#include "MirrorMapDialog.h"

#include <QPushButton>
#include <QRadioButton>

using namespace kestrel;

// Lets the enum be held in a QVariant, which is how QTestLib stores table columns such as source.
// The macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(kestrel::TMirror)
Q_DECLARE_METATYPE(kestrel::TMirrorSource)

namespace {

using S = TMirrorSource;
// This order fixes the order of the flags that Enabled returns, so the rows in
// eachMirrorOffersItsHalves_data must list theirs the same way.
constexpr TMirrorSource AllSources[] = {S::Left, S::Right, S::Top, S::Bottom};

QRadioButton* Radio(QWidget* dialog, const char* name) {
    return Child<QRadioButton>(dialog, name);
}

// Returns one flag for each source, so a single comparison covers both the halves offered and
// those withheld.
QList<bool> Enabled(const TMirrorMapDialog& dialog) {
    QList<bool> enabled;
    for (TMirrorSource source : AllSources)
        enabled << dialog.SourceButton(source)->isEnabled();
    return enabled;
}

} // namespace

// Two ways of driving the dialog are used. The tests of texts and halves work on the object
// directly, while those of OK, Cancel and placement go through Execute.
class TestMirrorMapDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { FinishModalSteps(); }
    void choicesCarryTheirTexts();
    void eachMirrorOffersItsHalves_data();
    void eachMirrorOffersItsHalves();
    void okHandsBackTheChoiceMade();
    void cancelLeavesTheChoiceAlone();
    void opensCentredOnTheScreen();
};

void TestMirrorMapDialog::choicesCarryTheirTexts() {
    TMirrorMapDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mirror Map"));
    QCOMPARE(Radio(&dialog, "MirrorLeftRight")->text(), QStringLiteral("Left–Right"));
    QCOMPARE(Radio(&dialog, "MirrorTopBottom")->text(), QStringLiteral("Top–Bottom"));
    QCOMPARE(Radio(&dialog, "MirrorHalfTurn")->text(), QStringLiteral("Half-Turn"));
    QCOMPARE(Radio(&dialog, "SourceLeft")->text(), QStringLiteral("Left to right"));
    QCOMPARE(Radio(&dialog, "SourceRight")->text(), QStringLiteral("Right to left"));
    QCOMPARE(Radio(&dialog, "SourceTop")->text(), QStringLiteral("Top to bottom"));
    QCOMPARE(Radio(&dialog, "SourceBottom")->text(), QStringLiteral("Bottom to top"));
    // No choice has been set at this point, so these are the values a new dialog starts with.
    QCOMPARE(dialog.Mirror(), TMirror::LeftRight);
    QCOMPARE(dialog.Source(), S::Left);
}

void TestMirrorMapDialog::eachMirrorOffersItsHalves_data() {
    QTest::addColumn<QString>("mirrorButton");
    QTest::addColumn<QString>("sourceBefore");
    QTest::addColumn<QList<bool>>("enabled"); // left, right, top, bottom
    QTest::addColumn<TMirrorSource>("source");
    QTest::newRow("left-right keeps right to left")
        << "MirrorLeftRight"
        << "SourceRight" << QList<bool>{true, true, false, false} << S::Right;
    // Right is no half of a top-bottom mirror, so the choice moves to Top. In the row above Right
    // stays, because a left-right mirror offers it.
    QTest::newRow("top-bottom gives way to top")
        << "MirrorTopBottom"
        << "SourceRight" << QList<bool>{false, false, true, true} << S::Top;
    QTest::newRow("half-turn keeps any")
        << "MirrorHalfTurn"
        << "SourceBottom" << QList<bool>{true, true, true, true} << S::Bottom;
}

void TestMirrorMapDialog::eachMirrorOffersItsHalves() {
    QFETCH(QString, mirrorButton);
    QFETCH(QString, sourceBefore);
    QFETCH(QList<bool>, enabled);
    QFETCH(TMirrorSource, source);
    TMirrorMapDialog dialog;
    // The half-turn offers all four halves, so whichever source the row names can be clicked
    // first. Under another mirror that button might be disabled and the click would do nothing.
    dialog.SetChoice(TMirror::HalfTurn, S::Left);
    dialog.show();
    QTest::mouseClick(Radio(&dialog, qPrintable(sourceBefore)), Qt::LeftButton);
    // The mirror is clicked after the source, since the test is about what happens to a source
    // already chosen when the mirror changes.
    QTest::mouseClick(Radio(&dialog, qPrintable(mirrorButton)), Qt::LeftButton);
    QCOMPARE(Enabled(dialog), enabled);
    QCOMPARE(dialog.Source(), source);
    // A disabled half cannot be chosen by a click.
    for (TMirrorSource other : AllSources)
        if (!dialog.SourceButton(other)->isEnabled()) {
            QTest::mouseClick(dialog.SourceButton(other), Qt::LeftButton);
            QCOMPARE(dialog.Source(), source);
        }
}

void TestMirrorMapDialog::okHandsBackTheChoiceMade() {
    TMirrorMapDialog dialog;
    WhenModal<TMirrorMapDialog>([](TMirrorMapDialog* shown) {
        // It opens with the choice given.
        QVERIFY(Radio(shown, "MirrorLeftRight")->isChecked());
        QVERIFY(Radio(shown, "SourceRight")->isChecked());
        QTest::mouseClick(Radio(shown, "MirrorTopBottom"), Qt::LeftButton);
        // The order matters: Bottom is disabled under the left-right mirror the dialog opens with
        // and becomes available only after the click on top-bottom.
        QTest::mouseClick(Radio(shown, "SourceBottom"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    // Both variables go in as the choice to show and come back as the choice made, so they start
    // at values that differ from the expected result.
    TMirror mirror = TMirror::LeftRight;
    TMirrorSource source = S::Right;
    QVERIFY(dialog.Execute(mirror, source));
    QCOMPARE(mirror, TMirror::TopBottom);
    QCOMPARE(source, S::Bottom);
}

void TestMirrorMapDialog::cancelLeavesTheChoiceAlone() {
    TMirrorMapDialog dialog;
    WhenModal<TMirrorMapDialog>([](TMirrorMapDialog* shown) {
        // Half-turn differs from the top-bottom passed in, so writing the choice back despite the
        // cancel would show in mirror.
        QTest::mouseClick(Radio(shown, "MirrorHalfTurn"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn2"), Qt::LeftButton);
    });
    TMirror mirror = TMirror::TopBottom;
    TMirrorSource source = S::Top;
    QVERIFY(!dialog.Execute(mirror, source));
    QCOMPARE(mirror, TMirror::TopBottom);
    QCOMPARE(source, S::Top);
}

void TestMirrorMapDialog::opensCentredOnTheScreen() {
    TMirrorMapDialog dialog;
    TMirror mirror = TMirror::LeftRight;
    TMirrorSource source = S::Left;
    // OpensCentred receives the call that opens the dialog, so no step is registered here and the
    // result of Execute is not looked at.
    QVERIFY(OpensCentred<TMirrorMapDialog>([&] { dialog.Execute(mirror, source); }));
}

// The main it generates runs the slots of this one class, so this test is a program of its own.
QTEST_MAIN(TestMirrorMapDialog)
#include "tst_MirrorMapDialog.moc"
