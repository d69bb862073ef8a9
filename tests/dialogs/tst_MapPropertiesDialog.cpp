// The map properties dialog: filled from the map, the spin fields with their
// ranges and key filter, a typed value outside the range keeping the last
// position, and what OK and Cancel do to the map.
#include "DialogDriver.h"
#include "MapPropertiesDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace kestrel;

namespace {

// Names ending in UD are the spin boxes of the numeric fields. Their values, ranges and key
// presses are tested through these.
QSpinBox* Spin(QWidget* dialog, const char* name) {
    return Child<QSpinBox>(dialog, name);
}
// For a numeric field the Ed name is the line edit inside the spin box, as
// numericFieldsKeepOnlyDigitsAndThreeMarks checks. AuthorEd and NameEd are plain line edits of
// their own.
QLineEdit* Edit(QWidget* dialog, const char* name) {
    return Child<QLineEdit>(dialog, name);
}
// BitBtn1 is the accepting button: after this click Execute returns true and the values are
// written to the map.
void PressOk(QWidget* dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
}

// Replaces a field's text by typing, as the user does after selecting it.
void Retype(QWidget* field, QLineEdit* edit, const QString& text) {
    // The selection is made on the line edit but the keys go to field. For a spin box these are
    // two widgets; for a text field callers pass the same one twice. Without the selection,
    // Backspace would take one character and the new digits would join the old ones.
    edit->selectAll();
    // Clearing is a key press of its own because keyClicks sends nothing for an empty text. The
    // "background empty" row needs the field emptied all the same.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Sets the starting values that the tests compare against when nothing should change: Anna, Canyon
// and background 3. The size is not checked here, so a test can pass one below the dialog's range,
// such as 12 by 8.
void MakeMap(TMap& map, int width, int height) {
    map.Resize(width, height);
    map.SetAuthor(QStringLiteral("Anna"));
    map.SetName(QStringLiteral("Canyon"));
    map.Background = 3;
}

} // namespace

// QTestLib runs each private slot as a test, except that cleanup runs after each of them and a
// slot ending in _data supplies the rows for the slot of the same name. Most tests share one
// pattern: build a map, register a step with WhenModal, call Execute, which runs the dialog, and
// then check the map.
class TestMapPropertiesDialog : public QObject {
    Q_OBJECT
private slots:
    // A step still waiting, or a window left open, fails the test that left it.
    void cleanup() { FinishModalSteps(); }
    void opensCentredOnTheScreenNotOverItsParent();
    void fieldsShowTheMapWithTheirLabels();
    void cancelChangesNothingEvenAfterTyping();
    void okWritesTextsBackgroundAndSize();
    void shrinkingKeepsBricksInPlaceAndEnlargingAddsEmptyOnes();
    void objectsStayWhenTheMapShrinks();
    void typedValueOutsideTheRangeKeepsThePreviousPosition_data();
    void typedValueOutsideTheRangeKeepsThePreviousPosition();
    void numericFieldsKeepOnlyDigitsAndThreeMarks();
    void arrowKeysStepWithinTheRange_data();
    void arrowKeysStepWithinTheRange();
    void textsAreCutAt70();
    void storedSizeBelowTheRangeShowsTheBoundAndIsApplied();
    void charactersOutsideLatin1AreRefused();
    void enterInASpinFieldConfirms();
};

void TestMapPropertiesDialog::fieldsShowTheMapWithTheirLabels() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    // The step is registered before Execute because Execute returns only once the dialog has
    // closed. A failing QCOMPARE in here leaves the lambda alone, not the test function.
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        QCOMPARE(shown->windowTitle(), QStringLiteral("MapPropsDlg"));
        QCOMPARE(Edit(shown, "AuthorEd")->text(), QStringLiteral("Anna"));
        QCOMPARE(Edit(shown, "NameEd")->text(), QStringLiteral("Canyon"));
        QCOMPARE(Spin(shown, "BGUD")->value(), 3);
        QCOMPARE(Spin(shown, "MaxXUD")->value(), 100);
        QCOMPARE(Spin(shown, "MaxYUD")->value(), 80);
        QCOMPARE(Edit(shown, "MaxXEd")->text(), QStringLiteral("100"));
        // These limits are what the other tests rely on: background 0 to 10, width 20 to 250,
        // height 30 to 250. The lower limits of width and height differ.
        QCOMPARE(Spin(shown, "BGUD")->minimum(), 0);
        QCOMPARE(Spin(shown, "BGUD")->maximum(), 10);
        QCOMPARE(Spin(shown, "MaxXUD")->minimum(), 20);
        QCOMPARE(Spin(shown, "MaxXUD")->maximum(), 250);
        QCOMPARE(Spin(shown, "MaxYUD")->minimum(), 30);
        QCOMPARE(Spin(shown, "MaxYUD")->maximum(), 250);
        auto* form = shown->findChild<QFormLayout*>();
        QVERIFY(form);
        const QStringList labels = {"Map Author", "Map Name", "BackGround", "Width", "Height"};
        // Walks the form rows from the top, so the order of the labels is checked as well as their
        // texts.
        for (int row = 0; row < labels.size(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            QVERIFY(label);
            QCOMPARE(label->text(), labels[row]);
        }
        // Closes the dialog without accepting, which is why Execute returns false below.
        shown->reject();
    });
    QVERIFY(!dialog.Execute(map));
}

void TestMapPropertiesDialog::cancelChangesNothingEvenAfterTyping() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    // This brick sits in the last column and row of a 100 by 80 map. Had the typed 50 by 40 been
    // applied, it would have been cut off.
    map.SetBrick(99, 79, 60);
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        QTest::keyClicks(Edit(shown, "AuthorEd"), "Bob");
        QTest::keyClicks(Edit(shown, "NameEd"), "Other");
        Retype(Spin(shown, "BGUD"), Edit(shown, "BGEd"), "7");
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "50");
        Retype(Spin(shown, "MaxYUD"), Edit(shown, "MaxYEd"), "40");
        // Tab leaves the height field before Escape, so cancelling is tried with values whose
        // fields were already left, not only with one still being edited.
        QTest::keyClick(Spin(shown, "MaxYUD"), Qt::Key_Tab);
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    QVERIFY(!dialog.Execute(map));
    QCOMPARE(map.Author(), QStringLiteral("Anna"));
    QCOMPARE(map.Name(), QStringLiteral("Canyon"));
    QCOMPARE(int(map.Background), 3);
    QCOMPARE(int(map.Width()), 100);
    QCOMPARE(int(map.Height()), 80);
    QCOMPARE(int(map.GetBrick(99, 79)), 60);
}

void TestMapPropertiesDialog::okWritesTextsBackgroundAndSize() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Retype(Edit(shown, "AuthorEd"), Edit(shown, "AuthorEd"), "Bob");
        Retype(Edit(shown, "NameEd"), Edit(shown, "NameEd"), "Dunes");
        Retype(Spin(shown, "BGUD"), Edit(shown, "BGEd"), "10");
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "120");
        // OK follows directly, without leaving the height field, so the text still being edited
        // has to reach the map too.
        Retype(Spin(shown, "MaxYUD"), Edit(shown, "MaxYEd"), "45");
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(map.Author(), QStringLiteral("Bob"));
    QCOMPARE(map.Name(), QStringLiteral("Dunes"));
    QCOMPARE(int(map.Background), 10);
    QCOMPARE(int(map.Width()), 120);
    QCOMPARE(int(map.Height()), 45);
}

void TestMapPropertiesDialog::shrinkingKeepsBricksInPlaceAndEnlargingAddsEmptyOnes() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 100);
    // The pattern runs from 1 at (0, 0) to 199 at (99, 99) and is never 0, so a kept brick can't
    // be mistaken for an empty one. Moving one step along either axis changes the value, which
    // makes a shifted map show up.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            map.SetBrick(x, y, uint8_t(1 + (x + y) % 200));
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "50");
        Retype(Spin(shown, "MaxYUD"), Edit(shown, "MaxYEd"), "60");
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(int(map.Width()), 50);
    QCOMPARE(int(map.Height()), 60);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 60; ++y)
            QCOMPARE(int(map.GetBrick(x, y)), 1 + (x + y) % 200);

    // The same dialog and map are used again, so the second Execute has to start from the 50 by 60
    // size that the first one left.
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "100");
        Retype(Spin(shown, "MaxYUD"), Edit(shown, "MaxYEd"), "100");
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(int(map.Width()), 100);
    QCOMPARE(int(map.Height()), 100);
    // (49, 59) is the last corner that survived the shrinking and still holds 1 + 108 = 109. The
    // next three lie in the added area. (50, 10) held 61 before the cut, so reading 0 shows that
    // cut bricks do not come back.
    QCOMPARE(int(map.GetBrick(49, 59)), 1 + (49 + 59) % 200);
    QCOMPARE(int(map.GetBrick(50, 10)), 0);
    QCOMPARE(int(map.GetBrick(10, 60)), 0);
    QCOMPARE(int(map.GetBrick(99, 99)), 0);
}

void TestMapPropertiesDialog::objectsStayWhenTheMapShrinks() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 100);
    TMapObject* object = map.AddObject();
    object->FromRecord(DefaultRecord(okTrigger));
    // The position (80, 90) lies inside 100 by 100 but outside the 50 by 50 chosen below. The
    // location at x 95 falls outside in the same way. Both must keep their coordinates, neither
    // removed nor moved to the new edge.
    object->SetX(80);
    object->SetY(90);
    TLocation* location = map.AddLocation();
    location->SetX(95);
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "50");
        Retype(Spin(shown, "MaxYUD"), Edit(shown, "MaxYEd"), "50");
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(map.ObjectCount(), 1);
    QCOMPARE(map.GetObject(0)->X, 80);
    QCOMPARE(map.GetObject(0)->Y, 90);
    QCOMPARE(map.LocationCount(), 1);
    QCOMPARE(int(map.GetLocation(0)->X), 95);
}

// Each row types one text into one field and gives the whole expected result, starting from 100 by
// 80 with background 3. A refused value leaves its field at the starting number, and the other two
// must not change in any row.
void TestMapPropertiesDialog::typedValueOutsideTheRangeKeepsThePreviousPosition_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedHeight");
    QTest::addColumn<int>("expectedBackground");
    QTest::newRow("width 300") << "MaxXUD"
                               << "MaxXEd"
                               << "300" << 100 << 80 << 3;
    QTest::newRow("width 19") << "MaxXUD"
                              << "MaxXEd"
                              << "19" << 100 << 80 << 3;
    // The limit itself is accepted: 250 is taken, while 300 above falls back to 100. In the same
    // way height takes 30 but not 29.
    QTest::newRow("width 250") << "MaxXUD"
                               << "MaxXEd"
                               << "250" << 250 << 80 << 3;
    QTest::newRow("height 29") << "MaxYUD"
                               << "MaxYEd"
                               << "29" << 100 << 80 << 3;
    QTest::newRow("height 30") << "MaxYUD"
                               << "MaxYEd"
                               << "30" << 100 << 30 << 3;
    // The key filter lets the point through, so "4.5" stands in the field, but it is no whole
    // number and the height remains 80.
    QTest::newRow("height with a point") << "MaxYUD"
                                         << "MaxYEd"
                                         << "4.5" << 100 << 80 << 3;
    QTest::newRow("background 11") << "BGUD"
                                   << "BGEd"
                                   << "11" << 100 << 80 << 3;
    QTest::newRow("background 0") << "BGUD"
                                  << "BGEd"
                                  << "0" << 100 << 80 << 0;
    // An emptied field counts as no value, not as 0: the background stays 3, whereas a typed 0 in
    // the row above is stored.
    QTest::newRow("background empty") << "BGUD"
                                      << "BGEd"
                                      << "" << 100 << 80 << 3;
}

void TestMapPropertiesDialog::typedValueOutsideTheRangeKeepsThePreviousPosition() {
    QFETCH(QString, spin);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedHeight);
    QFETCH(int, expectedBackground);
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    QString shownText;
    // Capturing by reference is fine here because the step runs inside Execute, while these locals
    // are still alive.
    WhenModal<TMapPropertiesDialog>([&](TMapPropertiesDialog* shown) {
        QSpinBox* field = shown->findChild<QSpinBox*>(spin);
        QLineEdit* line = shown->findChild<QLineEdit*>(edit);
        Retype(field, line, typed);
        // Read before OK is pressed. It shows that the field leaves an out-of-range text such as
        // 300 standing while it is edited, and the previous number is used only when the value is
        // taken.
        shownText = line->text();
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(shownText, typed);
    QCOMPARE(int(map.Width()), expectedWidth);
    QCOMPARE(int(map.Height()), expectedHeight);
    QCOMPARE(int(map.Background), expectedBackground);
}

void TestMapPropertiesDialog::numericFieldsKeepOnlyDigitsAndThreeMarks() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    QStringList texts;
    WhenModal<TMapPropertiesDialog>([&](TMapPropertiesDialog* shown) {
        for (const auto& [spin, edit] : {std::pair{"BGUD", "BGEd"}, std::pair{"MaxXUD", "MaxXEd"},
                                         std::pair{"MaxYUD", "MaxYEd"}}) {
            QSpinBox* field = Spin(shown, spin);
            QLineEdit* line = Edit(shown, edit);
            QCOMPARE(line->parent(), field);
            line->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            // Keys go first to the spin box and then to its line edit, so the filter is tried by
            // both routes. From "a1-b2 x" the digits 12 remain, and "+.%'q" adds the point,
            // percent sign and apostrophe, giving 12.%' in each field.
            QTest::keyClicks(field, "a1-b2 x");
            QTest::keyClicks(line, "+.%'q");
            texts << line->text();
        }
        shown->reject();
    });
    QVERIFY(!dialog.Execute(map));
    QCOMPARE(texts, QStringList({"12.%'", "12.%'", "12.%'"}));
}

void TestMapPropertiesDialog::arrowKeysStepWithinTheRange_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("up") << 100 << int(Qt::Key_Up) << 101;
    QTest::newRow("down") << 100 << int(Qt::Key_Down) << 99;
    // At either limit the arrow has no effect: 250 does not go to 251 or wrap round to 20.
    QTest::newRow("up at 250") << 250 << int(Qt::Key_Up) << 250;
    QTest::newRow("down at 20") << 20 << int(Qt::Key_Down) << 20;
}

void TestMapPropertiesDialog::arrowKeysStepWithinTheRange() {
    QFETCH(int, width);
    QFETCH(int, key);
    QFETCH(int, expected);
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, width, 80);
    // The key code travels through the table as an int and is cast back to Qt::Key here.
    WhenModal<TMapPropertiesDialog>([key](TMapPropertiesDialog* shown) {
        QTest::keyClick(Spin(shown, "MaxXUD"), Qt::Key(key));
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(int(map.Width()), expected);
}

void TestMapPropertiesDialog::textsAreCutAt70() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    // Two different halves show which end is lost: the first 70 characters are 40 times a and 30
    // times b.
    const QString eighty = QString(40, u'a') + QString(40, u'b');
    WhenModal<TMapPropertiesDialog>([&](TMapPropertiesDialog* shown) {
        Retype(Edit(shown, "AuthorEd"), Edit(shown, "AuthorEd"), eighty);
        Retype(Edit(shown, "NameEd"), Edit(shown, "NameEd"), eighty);
        // The field still holds all 80 characters, so the cut happens on the way to the map and
        // not while typing.
        QCOMPARE(Edit(shown, "AuthorEd")->text(), eighty);
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(map.Author(), eighty.left(70));
    QCOMPARE(map.Name(), eighty.left(70));
}

void TestMapPropertiesDialog::storedSizeBelowTheRangeShowsTheBoundAndIsApplied() {
    TMapPropertiesDialog dialog;
    TMap map;
    // Width 12 is below 20 and height 8 below 30, while background 40 is above 10. The fields open
    // at the nearest limit, and pressing OK without typing writes 20, 30 and 10 to the map.
    MakeMap(map, 12, 8);
    map.Background = 40;
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        QCOMPARE(Spin(shown, "MaxXUD")->value(), 20);
        QCOMPARE(Edit(shown, "MaxXEd")->text(), QStringLiteral("20"));
        QCOMPARE(Spin(shown, "MaxYUD")->value(), 30);
        QCOMPARE(Spin(shown, "BGUD")->value(), 10);
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(int(map.Width()), 20);
    QCOMPARE(int(map.Height()), 30);
    QCOMPARE(int(map.Background), 10);
}

void TestMapPropertiesDialog::charactersOutsideLatin1AreRefused() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Edit(shown, "NameEd")->selectAll();
        // Typed key by key, the Cyrillic letters are dropped one at a time while the space and Ü,
        // both in Latin-1, get through. They replace the selected Canyon, which leaves a name with
        // a leading space.
        TypeText(Edit(shown, "NameEd"), QStringLiteral("Каньон Ü"));
        Edit(shown, "AuthorEd")->selectAll();
        // insert hands over the whole text at once instead of key by key. Nothing in it is
        // Latin-1, and the selected Anna stays.
        Edit(shown, "AuthorEd")->insert(QStringLiteral("Пётр"));
        PressOk(shown);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(map.Name(), QStringLiteral(" Ü"));
    QCOMPARE(map.Author(), QStringLiteral("Anna"));
}

void TestMapPropertiesDialog::enterInASpinFieldConfirms() {
    TMapPropertiesDialog dialog;
    TMap map;
    MakeMap(map, 100, 80);
    WhenModal<TMapPropertiesDialog>([](TMapPropertiesDialog* shown) {
        Retype(Spin(shown, "MaxXUD"), Edit(shown, "MaxXEd"), "60");
        // Return is sent to the spin box, not the dialog. It must both take the typed 60 and
        // accept, so no button is pressed.
        QTest::keyClick(Spin(shown, "MaxXUD"), Qt::Key_Return);
    });
    QVERIFY(dialog.Execute(map));
    QCOMPARE(int(map.Width()), 60);
}

void TestMapPropertiesDialog::opensCentredOnTheScreenNotOverItsParent() {
    // The parent is declared before the dialog and so destroyed after it. In the other order the
    // parent would delete its child, which lives on the stack.
    auto parent = CornerWindow();
    TMapPropertiesDialog dialog(parent.get());
    TMap map;
    MakeMap(map, 100, 80);
    QVERIFY(OpensCentred<TMapPropertiesDialog>([&] { dialog.Execute(map); }));
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMapPropertiesDialog)
#include "tst_MapPropertiesDialog.moc"
