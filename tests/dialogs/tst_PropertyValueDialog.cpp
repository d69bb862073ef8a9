// The property value dialog: caption and help from the property table, the
// key filter, the range checks with "Invalid value!", the colour tags of
// location texts, Enter, Escape and the result codes.
#include "DialogDriver.h"
#include "PropertyValueDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <cstring>

using namespace kestrel;

namespace {

// The kind and the position are set after the default record is loaded, so that they are the
// values that stand. Position (5, 6) lies inside both map sizes the tests pass to EditObject, 20
// by 30 and 40 by 30.
TMapObject MakeObject(int kind) {
    TMapObject object;
    object.FromRecord(DefaultRecord(kind));
    object.SetKind(uint8_t(kind));
    object.SetX(5);
    object.SetY(6);
    return object;
}

QLineEdit* Editor(QWidget* dialog) {
    return Child<QLineEdit>(dialog, "PropEd");
}

// The text without the blanks around it. The editor keeps such blanks as typed even when the
// dialog refuses the text, so a check against the bare text has to trim first.
QString TrimmedEditorText(QWidget* dialog) {
    return Editor(dialog)->text().trimmed();
}

} // namespace

// Each test hands WhenModal a step first and calls EditObject or EditLocation afterwards. The edit
// call returns after the dialog has closed, so whatever has to happen while it is open belongs in
// the step, and the step must end by closing the dialog. A slot ending in _data fills the rows for
// the slot of the same name, which then runs once per row.
class TestPropertyValueDialog : public QObject {
    Q_OBJECT
private slots:
    // A step still waiting, or a window left open, fails the test that left it.
    void cleanup() { FinishModalSteps(); }
    void opensCentredOnTheScreenNotOverItsParent();
    void objectFormShowsNameHelpAndSelectedValue();
    void objectValueIsCheckedAgainstItsRange_data();
    void objectValueIsCheckedAgainstItsRange();
    void numberWithBlanksAroundIsAccepted();
    void numericFieldKeepsOnlyDigitsAndThreeMarks();
    void enterConfirmsLikeOk();
    void escapeAndCloseBoxCancelWithResultTwo_data();
    void escapeAndCloseBoxCancelWithResultTwo();
    void locationRowsShowTheirCaptionAndHelp_data();
    void locationRowsShowTheirCaptionAndHelp();
    void locationPositionKeepsTheLowEightBits();
    void locationTextUpTo70IsAcceptedAndCutTo64_data();
    void locationTextUpTo70IsAcceptedAndCutTo64();
    void locationTextTakesEveryLatin1Character();
    void charactersOutsideLatin1AreRefused();
    void tagLabelsShowTheirTagInItsColour_data();
    void tagLabelsShowTheirTagInItsColour();
    void tagIsInsertedAtTheCaret_data();
    void tagIsInsertedAtTheCaret();
};

void TestPropertyValueDialog::objectFormShowsNameHelpAndSelectedValue() {
    TPropertyValueDialog dialog;
    TMapObject trigger = MakeObject(okTrigger);
    trigger.SetProp(propWait, 100);
    // A failing QCOMPARE inside the step returns from the lambda and not from the test. The flag
    // is set behind the last check on the opened form, so it also shows that the step ran that
    // far.
    bool checked = false;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QCOMPARE(shown->windowTitle(), QStringLiteral("wait"));
        QCOMPARE(Child<QLabel>(shown, "HelpLbl")->text(),
                 QStringLiteral("wait(50=1 sec) 10-65535"));
        QCOMPARE(Child<QLabel>(shown, "Label1")->text(), QStringLiteral("Значение"));
        QCOMPARE(Editor(shown)->text(), QStringLiteral("100"));
        QCOMPARE(Editor(shown)->selectedText(), QStringLiteral("100"));
        QCOMPARE(shown->focusWidget(), Editor(shown));
        QVERIFY(!Child<QWidget>(shown, "TagPnl")->isVisible());
        // The result already reads as cancelled while the dialog is open, so it takes a successful
        // OK to change it.
        QCOMPARE(shown->result(), TPropertyValueDialog::ResultCancel);
        checked = true;
        // Typing replaces the selected value.
        QTest::keyClicks(Editor(shown), "500");
        // If the old value were not selected on opening, the digits would be added to it, for
        // example as "100500".
        QCOMPARE(Editor(shown)->text(), QStringLiteral("500"));
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    // The last two arguments are the map width and height. They bound the positions; "wait" has
    // its fixed range of 10 to 65535.
    QVERIFY(dialog.EditObject(trigger, propWait, 20, 30));
    QVERIFY(checked);
    QCOMPARE(dialog.result(), TPropertyValueDialog::ResultOk);
    QCOMPARE(trigger.GetProp(propWait), 500);
}

// Each limit is tried from both sides, with the last value inside and the first one outside. In
// refused rows "stored" is a filler 0 that the test does not read.
void TestPropertyValueDialog::objectValueIsCheckedAgainstItsRange_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("prop");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");

    QTest::newRow("wait 9 below the lowest")
        << int(okTrigger) << int(propWait) << "9" << false << 0;
    QTest::newRow("wait 10 the lowest") << int(okTrigger) << int(propWait) << "10" << true << 10;
    QTest::newRow("wait 65535 the highest")
        << int(okTrigger) << int(propWait) << "65535" << true << 65535;
    QTest::newRow("wait 65536 above") << int(okTrigger) << int(propWait) << "65536" << false << 0;
    // Positions count from zero, so on the map 40 wide and 30 high that the test passes, the last
    // column is 39 and the last row is 29.
    QTest::newRow("pos x equal to the map width")
        << int(okButton) << int(propPosX) << "40" << false << 0;
    QTest::newRow("pos x width minus one") << int(okButton) << int(propPosX) << "39" << true << 39;
    QTest::newRow("pos y equal to the map height")
        << int(okButton) << int(propPosY) << "30" << false << 0;
    QTest::newRow("pos y height minus one") << int(okButton) << int(propPosY) << "29" << true << 29;
    QTest::newRow("target 255") << int(okButton) << int(propTarget) << "255" << true << 255;
    QTest::newRow("target 256") << int(okButton) << int(propTarget) << "256" << false << 0;
    QTest::newRow("pushspeed 0") << int(okAreaPush) << int(propPushSpeed) << "0" << true << 0;
    // 99999999999 is more than 32 bits can hold, so this row covers a number that cannot be
    // converted to an int, not just one above a limit.
    QTest::newRow("beyond 32 bits")
        << int(okAreaPush) << int(propPushSpeed) << "99999999999" << false << 0;
    // The key filter lets the point and the percent sign through, so "1.5" and "50%" reach the
    // editor whole and it is the check on OK that refuses them.
    QTest::newRow("a decimal point") << int(okTrigger) << int(propWait) << "1.5" << false << 0;
    QTest::newRow("a percent sign") << int(okTrigger) << int(propWait) << "50%" << false << 0;
    QTest::newRow("nothing typed") << int(okTrigger) << int(propWait) << "" << false << 0;
    // The filter drops the minus as it is typed. The editor then holds "20", which is in range,
    // and 20 is stored.
    QTest::newRow("minus cannot be typed")
        << int(okTrigger) << int(propWait) << "-20" << true << 20;
}

void TestPropertyValueDialog::objectValueIsCheckedAgainstItsRange() {
    QFETCH(int, kind);
    QFETCH(int, prop);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, stored);

    TPropertyValueDialog dialog;
    TMapObject object = MakeObject(kind);
    // The whole record is kept for comparison, so a refused value that changed some other property
    // would show up as well.
    const TObjectRecord before = object.ToRecord();
    bool stayedOpen = false;
    std::shared_ptr<TShownMessage> message;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QLineEdit* editor = Editor(shown);
        // The editor is emptied explicitly because typing replaces the selected value only if
        // something is typed. In the row "nothing typed" the default value would otherwise remain
        // and could be accepted.
        editor->selectAll();
        editor->del();
        QTest::keyClicks(editor, typed);
        // Read back from the editor instead of using "typed", since the key filter may have
        // dropped characters.
        const QString text = editor->text();
        // The answer must be arranged before the click: the message box opens inside the click,
        // which does not return until the box has been answered.
        if (!accepted)
            message = AnswerNextMessage();
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
        if (accepted)
            return;
        // Refused: the dialog is still up with the text as typed.
        stayedOpen = shown->isVisible();
        QCOMPARE(editor->text(), text);
        const TObjectRecord now = object.ToRecord();
        QCOMPARE(std::memcmp(&before, &now, sizeof before), 0);
        // A refusal leaves the dialog open, so the step has to close it or EditObject would not
        // return.
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    const bool result = dialog.EditObject(object, prop, 40, 30);
    QCOMPARE(result, accepted);
    if (accepted) {
        QCOMPARE(dialog.result(), TPropertyValueDialog::ResultOk);
        QCOMPARE(object.GetProp(prop), stored);
    } else {
        QVERIFY(stayedOpen);
        // The pointer is still null if the step did not get as far as arranging the answer, so it
        // is tested before it is used.
        QVERIFY(message && message->Shown);
        QCOMPARE(message->Title, QStringLiteral("QZR Kestrel"));
        QCOMPARE(message->Text, QStringLiteral("Invalid value!"));
        QCOMPARE(dialog.result(), TPropertyValueDialog::ResultCancel);
        const TObjectRecord after = object.ToRecord();
        QCOMPARE(std::memcmp(&before, &after, sizeof before), 0);
    }
}

// The number is trimmed before it is converted: " 42 \t" has blanks on both sides and a tab at the
// end, and 42 is stored.
void TestPropertyValueDialog::numberWithBlanksAroundIsAccepted() {
    TPropertyValueDialog dialog;
    TMapObject button = MakeObject(okButton);
    WhenModal<TPropertyValueDialog>([](TPropertyValueDialog* shown) {
        // Pasted: blanks cannot be typed into a number.
        Editor(shown)->selectAll();
        Editor(shown)->insert(QStringLiteral(" 42 \t"));
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(dialog.EditObject(button, propTarget, 20, 30));
    QCOMPARE(button.GetProp(propTarget), 42);
}

// Of "a1-b2 .%'x3+" the filter keeps the digits and the point, percent sign and apostrophe, which
// gives "12.%'3". The letters, the minus, the plus and the blank are dropped. Backspace has to
// pass the filter too: pressed twice, it removes the 3 and the apostrophe and leaves "12.%".
void TestPropertyValueDialog::numericFieldKeepsOnlyDigitsAndThreeMarks() {
    TPropertyValueDialog dialog;
    TMapObject button = MakeObject(okButton);
    QString text;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QTest::keyClicks(Editor(shown), "a1-b2 .%'x3+");
        text = Editor(shown)->text();
        QTest::keyClick(Editor(shown), Qt::Key_Backspace);
        QTest::keyClick(Editor(shown), Qt::Key_Backspace);
        // Both states go into one string, divided by a bar, so that a single comparison after the
        // dialog has closed covers them.
        text += QStringLiteral("|") + Editor(shown)->text();
        // "12.%" is not a number and OK would refuse it, so the step leaves through reject.
        shown->reject();
    });
    QVERIFY(!dialog.EditObject(button, propTarget, 20, 30));
    QCOMPARE(text, QStringLiteral("12.%'3|12.%"));
}

// Covers both keys, Return on the main block and Enter on the keypad, and both outcomes: 5 is
// below the lowest wait of 10 and is refused, then 750 is accepted in the same opening.
void TestPropertyValueDialog::enterConfirmsLikeOk() {
    TPropertyValueDialog dialog;
    TMapObject trigger = MakeObject(okTrigger);
    bool refusedStayedOpen = false;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QLineEdit* editor = Editor(shown);
        QTest::keyClicks(editor, "5");
        auto message = AnswerNextMessage();
        QTest::keyClick(editor, Qt::Key_Return);
        // Both parts are needed: the message shows that Return ran the check, and the visible
        // dialog shows that the refusal did not close it.
        refusedStayedOpen = message->Shown && shown->isVisible();
        // Without selecting the 5 first the editor would hold "5750", which is also in range and
        // would be stored without a message.
        editor->selectAll();
        QTest::keyClicks(editor, "750");
        QTest::keyClick(editor, Qt::Key_Enter);
    });
    QVERIFY(dialog.EditObject(trigger, propWait, 20, 30));
    QVERIFY(refusedStayedOpen);
    QCOMPARE(trigger.GetProp(propWait), 750);
}

// "how" picks the way out: 0 presses Escape, 1 clicks BitBtn2, and 2 closes the window itself.
void TestPropertyValueDialog::escapeAndCloseBoxCancelWithResultTwo_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Escape") << 0;
    QTest::newRow("Cancel button") << 1;
    QTest::newRow("close box") << 2;
}

void TestPropertyValueDialog::escapeAndCloseBoxCancelWithResultTwo() {
    QFETCH(int, how);
    TPropertyValueDialog dialog;
    TMapObject trigger = MakeObject(okTrigger);
    trigger.SetProp(propWait, 100);
    WhenModal<TPropertyValueDialog>([how](TPropertyValueDialog* shown) {
        // 300 is a valid wait, so the old 100 can survive only because the dialog was cancelled,
        // not because the value was refused.
        QTest::keyClicks(Editor(shown), "300");
        if (how == 0)
            QTest::keyClick(Editor(shown), Qt::Key_Escape);
        else if (how == 1)
            QTest::mouseClick(Child<QPushButton>(shown, "BitBtn2"), Qt::LeftButton);
        else
            shown->close();
    });
    QVERIFY(!dialog.EditObject(trigger, propWait, 20, 30));
    QCOMPARE(dialog.result(), TPropertyValueDialog::ResultCancel);
    QCOMPARE(trigger.GetProp(propWait), 100);
}

// The row number selects the field of the location: 0 is X, 1 is Y and 2 is the text. The tag
// panel is expected for the text alone.
void TestPropertyValueDialog::locationRowsShowTheirCaptionAndHelp_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("tags");
    QTest::newRow("pos x") << 0 << "pos x"
                           << "X position"
                           << "12" << false;
    QTest::newRow("pos y") << 1 << "pos y"
                           << "Y position"
                           << "34" << false;
    QTest::newRow("text") << 2 << "text"
                          << "Location Text. Use tags: "
                          << "^2Hall" << true;
}

void TestPropertyValueDialog::locationRowsShowTheirCaptionAndHelp() {
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, help);
    QFETCH(QString, value);
    QFETCH(bool, tags);
    TPropertyValueDialog dialog;
    TLocation location;
    // The three fields get different values, so a row that showed the wrong field would fail the
    // comparison.
    location.SetX(12);
    location.SetY(34);
    location.SetText(QStringLiteral("^2Hall"));
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(Child<QLabel>(shown, "HelpLbl")->text(), help);
        QCOMPARE(Editor(shown)->text(), value);
        QCOMPARE(Editor(shown)->selectedText(), value);
        QCOMPARE(Child<QWidget>(shown, "TagPnl")->isVisible(), tags);
        shown->reject();
    });
    QVERIFY(!dialog.EditLocation(location, row));
}

// A location position is not checked against the map; it is reduced to one byte. 300 is 256 + 44
// and is stored as 44, and 257 is 256 + 1 and is stored as 1.
void TestPropertyValueDialog::locationPositionKeepsTheLowEightBits() {
    TPropertyValueDialog dialog;
    TLocation location;
    WhenModal<TPropertyValueDialog>([](TPropertyValueDialog* shown) {
        QTest::keyClicks(Editor(shown), "300");
        QTest::keyClick(Editor(shown), Qt::Key_Return);
    });
    QVERIFY(dialog.EditLocation(location, 0));
    QCOMPARE(int(location.X), 44);
    // The same dialog object is opened a second time, so this also covers reuse after an accepted
    // edit.
    WhenModal<TPropertyValueDialog>([](TPropertyValueDialog* shown) {
        QTest::keyClicks(Editor(shown), "257");
        QTest::keyClick(Editor(shown), Qt::Key_Return);
    });
    QVERIFY(dialog.EditLocation(location, 1));
    QCOMPARE(int(location.Y), 1);
    // Editing Y must leave the X from the first edit alone.
    QCOMPARE(int(location.X), 44);
}

// Two limits apply: up to 70 characters are accepted, but 64 are stored. Lengths 65 to 70
// therefore lose their end without a message, and 71 is the first length refused.
void TestPropertyValueDialog::locationTextUpTo70IsAcceptedAndCutTo64_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("64 stored whole") << 64 << true;
    QTest::newRow("65 stored as its first 64") << 65 << true;
    QTest::newRow("70 stored as its first 64") << 70 << true;
    QTest::newRow("71 refused") << 71 << false;
}

void TestPropertyValueDialog::locationTextUpTo70IsAcceptedAndCutTo64() {
    QFETCH(int, length);
    QFETCH(bool, accepted);
    TPropertyValueDialog dialog;
    TLocation location;
    location.SetText(QStringLiteral("old"));
    QString typed;
    // The letters run from a to z and start again, so a text cut at the wrong place or from the
    // wrong end would differ from the expected one.
    for (int i = 0; i < length; ++i)
        typed += QChar(u'a' + i % 26);
    std::shared_ptr<TShownMessage> message;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        // Blanks around the text do not count.
        QTest::keyClicks(Editor(shown), QStringLiteral("  ") + typed + QStringLiteral(" "));
        if (!accepted)
            message = AnswerNextMessage();
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
        if (accepted)
            return;
        QVERIFY(shown->isVisible());
        QCOMPARE(TrimmedEditorText(shown), typed);
        shown->reject();
    });
    QCOMPARE(dialog.EditLocation(location, 2), accepted);
    if (accepted) {
        // For 64 characters left(64) is the whole text, so one comparison serves all the accepted
        // rows.
        QCOMPARE(location.Text(), typed.left(64));
    } else {
        QVERIFY(message && message->Shown);
        QCOMPARE(message->Text, QStringLiteral("Invalid value!"));
        QCOMPARE(location.Text(), QStringLiteral("old"));
    }
}

// Location text is not bound by the filter for numbers: letters, a minus and a blank inside the
// text come through. The é lies outside ASCII but inside Latin-1, and the closing caret sign is
// kept although no tag character follows it.
void TestPropertyValueDialog::locationTextTakesEveryLatin1Character() {
    TPropertyValueDialog dialog;
    TLocation location;
    WhenModal<TPropertyValueDialog>([](TPropertyValueDialog* shown) {
        TypeText(Editor(shown), QStringLiteral("Ab-1 .%'#!é^"));
        QTest::keyClick(Editor(shown), Qt::Key_Return);
    });
    QVERIFY(dialog.EditLocation(location, 2));
    QCOMPARE(location.Text(), QStringLiteral("Ab-1 .%'#!é^"));
}

// Typed characters are judged one by one, so "Зал A" loses its three Cyrillic letters and leaves "
// A". An insertion is judged as a whole: "Ж1" is refused completely, and its valid 1 is lost with
// it. On Return the blank in front is trimmed and "A" is stored.
void TestPropertyValueDialog::charactersOutsideLatin1AreRefused() {
    TPropertyValueDialog dialog;
    TLocation location;
    QString typed;
    QString pasted;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        TypeText(Editor(shown), QStringLiteral("Зал A"));
        typed = Editor(shown)->text();
        Editor(shown)->insert(QStringLiteral("Ж1"));
        pasted = Editor(shown)->text();
        QTest::keyClick(Editor(shown), Qt::Key_Return);
    });
    QVERIFY(dialog.EditLocation(location, 2));
    QCOMPARE(typed, QStringLiteral(" A"));
    QCOMPARE(pasted, QStringLiteral(" A"));
    QCOMPARE(location.Text(), QStringLiteral("A"));
}

// The object names follow no single pattern (Label2 stands between TagLbl3 and TagLbl5), so each
// row names its label outright. Colours are written in the lower-case form that QColor::name()
// returns.
void TestPropertyValueDialog::tagLabelsShowTheirTagInItsColour_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("colour");
    QTest::newRow("TagLbl1") << "TagLbl1"
                             << "^1"
                             << "#ff0000";
    QTest::newRow("TagLbl2") << "TagLbl2"
                             << "^2"
                             << "#00ff00";
    QTest::newRow("TagLbl3") << "TagLbl3"
                             << "^3"
                             << "#ffff00";
    QTest::newRow("Label2") << "Label2"
                            << "^4"
                            << "#2525ff";
    QTest::newRow("TagLbl5") << "TagLbl5"
                             << "^5"
                             << "#00ffff";
    QTest::newRow("TagLbl6") << "TagLbl6"
                             << "^6"
                             << "#ff00ff";
    QTest::newRow("TagLbl7") << "TagLbl7"
                             << "^7"
                             << "#ffffff";
    QTest::newRow("TagLbl8") << "TagLbl8"
                             << "^#"
                             << "#079deb";
    QTest::newRow("Label3") << "Label3"
                            << "^%"
                            << "#a0ce00";
    QTest::newRow("Label4") << "Label4"
                            << "^&"
                            << "#cb7300";
    QTest::newRow("Label5") << "Label5"
                            << "^!"
                            << "#aaaaaa";
}

void TestPropertyValueDialog::tagLabelsShowTheirTagInItsColour() {
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, colour);
    TPropertyValueDialog dialog;
    TLocation location;
    location.SetText(QStringLiteral("x"));
    QString inserted;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        auto* label = shown->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("TagPnl"));
        QCOMPARE(label->text(), tag);
        QCOMPARE(label->palette().color(QPalette::WindowText).name(), colour);
        QVERIFY(label->font().bold());
        // pixelSize() gives -1 for a font whose size was set in points, so this also requires the
        // size to be set in pixels.
        QCOMPARE(label->font().pixelSize(), 16);
        // The caret goes behind the single "x", so a click on "^1" must give "x^1".
        Editor(shown)->setCursorPosition(1);
        QTest::mouseClick(label, Qt::LeftButton);
        inserted = Editor(shown)->text();
        shown->reject();
    });
    // The return value is not looked at because the step rejects the dialog; the text was copied
    // out before that.
    dialog.EditLocation(location, 2);
    QCOMPARE(inserted, QStringLiteral("x") + tag);
}

// The text is "abcdef" throughout. A tag is two characters long, so the caret must end two places
// behind the spot of insertion: at 3 it gives "abc^3def" with the caret at 5. Selecting 3 from
// position 1, or -3 from position 4, marks the same "bcd", but backwards the caret sits at the
// front of the selection.
void TestPropertyValueDialog::tagIsInsertedAtTheCaret_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // negative: selected backwards
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("throughWindow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("caret after the third letter")
        << 3 << 0 << "TagLbl3" << false << "abc^3def" << 5;
    QTest::newRow("caret at the start") << 0 << 0 << "TagLbl8" << false << "^#abcdef" << 2;
    QTest::newRow("caret at the end") << 6 << 0 << "Label3" << true << "abcdef^%" << 8;
    QTest::newRow("selection replaced") << 1 << 3 << "Label4" << false << "a^&ef" << 3;
    QTest::newRow("backward selection replaced, clicked through the window")
        << 4 << -3 << "Label5" << true << "a^!ef" << 3;
}

void TestPropertyValueDialog::tagIsInsertedAtTheCaret() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, label);
    QFETCH(bool, throughWindow);
    QFETCH(QString, text);
    QFETCH(int, caret);
    TPropertyValueDialog dialog;
    TLocation location;
    location.SetText(QStringLiteral("abcdef"));
    // Both start values are ones the final checks reject, so a step that did not run cannot pass
    // for a good result.
    int caretAfter = -1;
    bool selection = true;
    WhenModal<TPropertyValueDialog>([&](TPropertyValueDialog* shown) {
        QLineEdit* editor = Editor(shown);
        if (length == 0)
            editor->setCursorPosition(start);
        else
            editor->setSelection(start, length);
        QLabel* tag = shown->findChild<QLabel*>(label);
        QVERIFY(tag);
        // A click sent to the window is routed by position, so it arrives at the label only if
        // nothing else covers that spot. The centre of the label is first mapped to window
        // coordinates.
        if (throughWindow) // as the mouse reaches the label
            QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              tag->mapTo(shown, tag->rect().center()));
        else
            QTest::mouseClick(tag, Qt::LeftButton);
        // Caret and selection are read before Return closes the dialog.
        caretAfter = editor->cursorPosition();
        selection = editor->hasSelectedText();
        QTest::keyClick(editor, Qt::Key_Return);
    });
    QVERIFY(dialog.EditLocation(location, 2));
    QCOMPARE(location.Text(), text);
    QCOMPARE(caretAfter, caret);
    QVERIFY(!selection);
}

// The parent sits in a corner, so a dialog centred over it would be clearly off the middle of the
// screen.
void TestPropertyValueDialog::opensCentredOnTheScreenNotOverItsParent() {
    auto parent = CornerWindow();
    TPropertyValueDialog dialog(parent.get());
    TMapObject trigger = MakeObject(okTrigger);
    QVERIFY(
        OpensCentred<TPropertyValueDialog>([&] { dialog.EditObject(trigger, propWait, 20, 30); }));
}

// Supplies main() with the application object. The .moc include after it is needed because the
// class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestPropertyValueDialog)
#include "tst_PropertyValueDialog.moc"
