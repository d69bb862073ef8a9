// The trigger target dialog: the fifteen target entries, the wait lists
// from the game's list files and the fixed ones, the legacy tactic targets,
// and what OK and Cancel write into the selected objects.
#include "DialogDriver.h"
#include "TriggerTargetDialog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kestrel;

namespace {

// The order matters as much as the wording: the tests click and compare entries by their index
// here, for example 0 for the door and 5 for Bot Skill. The uneven spacing belongs to the expected
// texts.
const QStringList TargetTexts = {
    "Trigger for Door (0-200)",
    "Health  (200)  disabled",
    "Sound (210)",
    "Sound [Always] (211) disabled",
    "Title (212)",
    "Bot Skill (229)",
    "Bot Tactic (230)",
    "Bot AI Normal (240)",
    "Bot AI Wait (241)",
    "Bot AI Stay (242)",
    "Bot AI Stay Front (243) disabled",
    "Bot GO left (244)",
    "Bot GO right (245)",
    "Bot Jump (246)",
    "Don't respawn after death(247)",
};

// An entry's index plus 10 is the wait it stands for, so "Near tactic" at index 3 is wait 13.
const QStringList Tactics = {"Normal tactic", "Far tactic", "Middle tactic", "Near tactic",
                             "Only Gauntlet", "Only Rail",  "Only Rocket",   "Only Grenade",
                             "Only Shotgun",  "Only BFG"};

// Target and wait are set after the default record is loaded, so that they replace its values.
TMapObject MakeObject(int kind, int target, int wait) {
    TMapObject object;
    object.FromRecord(DefaultRecord(kind));
    object.SetKind(uint8_t(kind));
    object.SetProp(propTarget, target);
    object.SetProp(propWait, wait);
    return object;
}

// A game folder with the given list files ("" leaves a file out).
struct TGameFolder {
    // Deletes the folder with everything in it when the struct goes out of scope.
    QTemporaryDir Dir;
    TGameFolder(const QByteArray& sounds, const QByteArray& titles) {
        // The folder must exist before the files are written, since QFile does not create missing
        // folders.
        QDir(Dir.path()).mkdir(QStringLiteral("baseqzr"));
        Write(QStringLiteral("baseqzr/sounds.txt"), sounds);
        Write(QStringLiteral("baseqzr/titles.txt"), titles);
    }
    // Replaces a file that is already there, which a test uses to change a list after the dialog
    // has read it. Empty bytes return before the file is opened, so they neither create a file nor
    // clear one. The QFile closes at the end of the function, so the bytes are on disk before a
    // dialog is built.
    void Write(const QString& name, const QByteArray& bytes) {
        if (bytes.isEmpty())
            return;
        QFile file(QDir(Dir.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString Path() const { return Dir.path() + QLatin1Char('/'); }
};

// For stem "s" and count 3 this gives "s0", "s1" and "s2", each closed by a carriage return and
// line feed. The line end after the last one must not count as a further entry.
QByteArray NumberedLines(const char* stem, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += stem + QByteArray::number(i) + "\r\n";
    return bytes;
}

QListWidget* Targets(QWidget* dialog) {
    return Child<QListWidget>(dialog, "TargetList");
}
QListWidget* Waits(QWidget* dialog) {
    return Child<QListWidget>(dialog, "WaitList");
}
void PressOk(QWidget* dialog) {
    QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
}

QStringList Entries(QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// The selected entry's text, or "" when none is selected.
QString Selected(QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

} // namespace

// Execute gets pointers to the selected objects and returns once the dialog has closed, so each
// test arranges its step with WhenModal first. Inside the step, Work() shows the values being
// edited, which clicks change at once. The objects themselves are compared after Execute, when OK
// has written into them or Cancel has left them alone.
class TestTriggerTargetDialog : public QObject {
    Q_OBJECT
private slots:
    // A step still waiting, or a window left open, fails the test that left it.
    void cleanup() { FinishModalSteps(); }
    void opensCentredOnTheScreenNotOverItsParent();
    void listsTheFifteenTargetsUnderItsCaption();
    void readsTheGameListsOnceInFileOrder();
    void missingGameFolderLeavesTheListsEmpty();
    void openingSelectsTheEntriesOfTargetAndWait_data();
    void openingSelectsTheEntriesOfTargetAndWait();
    void clickingTheDoorEntrySetsTargetZero();
    void skillChosenByClicksIsWrittenIntoEverySelected();
    void targetsShowTheirWaitList_data();
    void targetsShowTheirWaitList();
    void emptySoundListIgnoresClicks();
    void waitBelowTenSelectsNoEntry();
    void cancelLeavesEverySelectedObjectUnchanged();
    void okWithoutClicksCopiesTheFirstToAll();
    void emptySelectionShowsNothing();
    void fixedWaitListsHoldTheirEntriesInOrder_data();
    void fixedWaitListsHoldTheirEntriesInOrder();
};

void TestTriggerTargetDialog::listsTheFifteenTargetsUnderItsCaption() {
    TTriggerTargetDialog dialog(QString{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Secret Trigger for Single Bots"));
    QCOMPARE(Entries(Targets(&dialog)), TargetTexts);
}

// The sound list mixes both kinds of line end, has an empty line and lacks a line end after its
// last entry. The empty line must stay as an entry: a wait is 10 plus the index, so dropping it
// would move "jump.wav" from 12 to 11. The line end closing the title list adds no third title.
void TestTriggerTargetDialog::readsTheGameListsOnceInFileOrder() {
    TGameFolder game("pain.wav\r\n\r\njump.wav\nlast.wav", "First title\nSecond title\n");
    TTriggerTargetDialog dialog(game.Path());
    QCOMPARE(dialog.Sounds(), QStringList({"pain.wav", "", "jump.wav", "last.wav"}));
    QCOMPARE(dialog.Titles(), QStringList({"First title", "Second title"}));
    // Read once: changing the files afterwards changes nothing.
    game.Write(QStringLiteral("baseqzr/titles.txt"), "Other\n");
    // Wait 11 is index 1 of the title list, hence "Second title" is selected.
    TMapObject trigger = MakeObject(okTrigger, 212, 11);
    QStringList shown;
    WhenModal<TTriggerTargetDialog>([&](TTriggerTargetDialog* form) {
        shown = Entries(Waits(form));
        QCOMPARE(Selected(Waits(form)), QStringLiteral("Second title"));
        form->reject();
    });
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(!dialog.Execute(selection));
    // The list shown still has the two titles read by the constructor, although the file now holds
    // "Other".
    QCOMPARE(shown, QStringList({"First title", "Second title"}));
}

// The directory exists but has no baseqzr folder in it, so neither list file can be found and both
// lists stay empty.
void TestTriggerTargetDialog::missingGameFolderLeavesTheListsEmpty() {
    QTemporaryDir empty;
    TTriggerTargetDialog dialog(empty.path());
    QVERIFY(dialog.Sounds().isEmpty());
    QVERIFY(dialog.Titles().isEmpty());
}

// The saved columns tell what OK writes when nothing is clicked, which shows what opening alone
// changes and what it leaves as it was.
void TestTriggerTargetDialog::openingSelectsTheEntriesOfTargetAndWait_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("sounds"); // lines of the game's sound list; 0: no game folder
    QTest::addColumn<QString>("targetEntry");
    QTest::addColumn<QStringList>("waitEntries");
    QTest::addColumn<QString>("waitEntry"); // "" when none is selected
    QTest::addColumn<int>("savedTarget");
    QTest::addColumn<int>("savedWait");
    QStringList sounds;
    for (int i = 0; i < 20; ++i)
        sounds << QStringLiteral("sound%1").arg(i);
    // Target 233 is turned into 230 plus a tactic: 233 - 230 = 3 gives index 3, "Near tactic", and
    // the wait becomes 10 + 3 = 13. The former wait of 50 is dropped.
    QTest::newRow("a legacy tactic target opens as Bot Tactic")
        << int(okTrigger) << 233 << 50 << 0 << "Bot Tactic (230)" << Tactics << "Near tactic" << 230
        << 13;
    // 57 lies in the range 0 to 200 of the door entry, so that entry is selected without touching
    // the number. Its wait list is empty.
    QTest::newRow("a door number opens on the door entry and keeps its target")
        << int(okButton) << 57 << 120 << 0 << "Trigger for Door (0-200)" << QStringList{} << ""
        << 57 << 120;
    // Wait 40 would be index 30, but the list has 20 entries. The first one is shown as selected,
    // yet 40 is saved, because the selection alone does not write a wait.
    QTest::newRow("a wait beyond the list selects the first entry and stays")
        << int(okTrigger) << 210 << 40 << 20 << "Sound (210)" << sounds << "sound0" << 210 << 40;
}

void TestTriggerTargetDialog::openingSelectsTheEntriesOfTargetAndWait() {
    QFETCH(int, kind);
    QFETCH(int, target);
    QFETCH(int, wait);
    QFETCH(int, sounds);
    QFETCH(QString, targetEntry);
    QFETCH(QStringList, waitEntries);
    QFETCH(QString, waitEntry);
    QFETCH(int, savedTarget);
    QFETCH(int, savedWait);
    std::unique_ptr<TGameFolder> game;
    // The folder is made only for rows that need a sound list, and without one the dialog gets an
    // empty path. The pointer lives outside the if so that the folder still exists when the dialog
    // is built.
    if (sounds > 0)
        game = std::make_unique<TGameFolder>(NumberedLines("sound", sounds), "");
    TTriggerTargetDialog dialog(game ? game->Path() : QString{});
    TMapObject object = MakeObject(kind, target, wait);
    WhenModal<TTriggerTargetDialog>([&](TTriggerTargetDialog* form) {
        QCOMPARE(Selected(Targets(form)), targetEntry);
        QCOMPARE(Entries(Waits(form)), waitEntries);
        QCOMPARE(Selected(Waits(form)), waitEntry);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&object};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(object.GetProp(propTarget), savedTarget);
    QCOMPARE(object.GetProp(propWait), savedWait);
}

// A click on the door entry sets the target to 0, whereas opening with 57 and pressing OK keeps
// 57. The wait of 120 is not affected either way.
void TestTriggerTargetDialog::clickingTheDoorEntrySetsTargetZero() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject button = MakeObject(okButton, 57, 120);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        // The entry is already selected; the click still counts.
        ClickListEntry(Targets(form), 0);
        QCOMPARE(form->Work().GetProp(propTarget), 0);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&button};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(button.GetProp(propTarget), 0);
    QCOMPARE(button.GetProp(propWait), 120);
}

// The three objects differ in kind, target and wait, so equal values at the end must come from the
// dialog.
void TestTriggerTargetDialog::skillChosenByClicksIsWrittenIntoEverySelected() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject first = MakeObject(okTrigger, 0, 100);
    TMapObject second = MakeObject(okButton, 12, 30);
    TMapObject third = MakeObject(okAreaPush, 240, 15);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        ClickListEntry(Targets(form), 5);
        QCOMPARE(Selected(Targets(form)), QStringLiteral("Bot Skill (229)"));
        QCOMPARE(Waits(form)->count(), 10);
        // "wait" 100 names no skill: the first entry is shown selected.
        QCOMPARE(Selected(Waits(form)), QStringLiteral("0 (PERFECT)"));
        // Choosing the skill target leaves the wait at 100 although the first entry looks
        // selected. The wait changes with a click in its own list, as the next lines show: entry 3
        // gives 13 and entry 0 gives 10.
        QCOMPARE(form->Work().GetProp(propWait), 100);
        ClickListEntry(Waits(form), 3);
        QCOMPARE(form->Work().GetProp(propWait), 13);
        ClickListEntry(Waits(form), 0);
        QCOMPARE(form->Work().GetProp(propWait), 10);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&first, &second, &third};
    QVERIFY(dialog.Execute(selection));
    for (const TMapObject* object : selection) {
        QCOMPARE(object->GetProp(propTarget), 229);
        QCOMPARE(object->GetProp(propWait), 10);
    }
}

// One row for each of the fifteen targets. The two sound targets share the sound list, titles,
// skill and tactic have lists of their own, and the other targets have none.
void TestTriggerTargetDialog::targetsShowTheirWaitList_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("firstWait");
    QTest::addColumn<int>("waitCount");
    QTest::newRow("door") << 0 << 0 << "" << 0;
    QTest::newRow("health") << 1 << 200 << "" << 0;
    QTest::newRow("sound") << 2 << 210 << "s0" << 3;
    QTest::newRow("sound always") << 3 << 211 << "s0" << 3;
    QTest::newRow("title") << 4 << 212 << "t0" << 2;
    QTest::newRow("skill") << 5 << 229 << "0 (PERFECT)" << 10;
    QTest::newRow("tactic") << 6 << 230 << "Normal tactic" << 10;
    QTest::newRow("ai normal") << 7 << 240 << "" << 0;
    QTest::newRow("ai wait") << 8 << 241 << "" << 0;
    QTest::newRow("ai stay") << 9 << 242 << "" << 0;
    QTest::newRow("ai stay front") << 10 << 243 << "" << 0;
    QTest::newRow("go left") << 11 << 244 << "" << 0;
    QTest::newRow("go right") << 12 << 245 << "" << 0;
    QTest::newRow("jump") << 13 << 246 << "" << 0;
    QTest::newRow("no respawn") << 14 << 247 << "" << 0;
}

void TestTriggerTargetDialog::targetsShowTheirWaitList() {
    QFETCH(int, entry);
    QFETCH(int, code);
    QFETCH(QString, firstWait);
    QFETCH(int, waitCount);
    // The lists get different lengths, three sounds and two titles, so the count alone tells them
    // apart.
    TGameFolder game(NumberedLines("s", 3), NumberedLines("t", 2));
    TTriggerTargetDialog dialog(game.Path());
    // Wait 10 is index 0, so every target that has a list opens on its first entry, and the wait
    // must still be 10 after OK.
    TMapObject trigger = MakeObject(okTrigger, 0, 10);
    WhenModal<TTriggerTargetDialog>([&](TTriggerTargetDialog* form) {
        ClickListEntry(Targets(form), entry);
        QCOMPARE(Waits(form)->count(), waitCount);
        if (waitCount > 0)
            QCOMPARE(Selected(Waits(form)), firstWait);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(trigger.GetProp(propTarget), code);
    QCOMPARE(trigger.GetProp(propWait), 10);

    // Opening again selects the entry by its code.
    WhenModal<TTriggerTargetDialog>([&](TTriggerTargetDialog* form) {
        QCOMPARE(Targets(form)->currentRow(), entry);
        form->reject();
    });
    QVERIFY(!dialog.Execute(selection));
}

// Without a game folder the sound target has no entries. The click lands near the top of the empty
// list, where a first entry would be, and must not write a wait, so 77 stays.
void TestTriggerTargetDialog::emptySoundListIgnoresClicks() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject trigger = MakeObject(okTrigger, 0, 77);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        ClickListEntry(Targets(form), 2);
        QCOMPARE(Waits(form)->count(), 0);
        QTest::mouseClick(Waits(form)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        QCOMPARE(form->Work().GetProp(propWait), 77);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(trigger.GetProp(propTarget), 210);
    QCOMPARE(trigger.GetProp(propWait), 77);
}

// Wait 4 would be index -6. A wait below 10 selects nothing, unlike one beyond the end of the
// list, which shows the first entry. A click still works from there: entry 9 writes 10 + 9 = 19.
void TestTriggerTargetDialog::waitBelowTenSelectsNoEntry() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject trigger = MakeObject(okTrigger, 229, 4);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        QCOMPARE(Waits(form)->count(), 10);
        QCOMPARE(Selected(Waits(form)), QString());
        ClickListEntry(Waits(form), 9);
        QCOMPARE(form->Work().GetProp(propWait), 19);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(trigger.GetProp(propWait), 19);
}

// The first object holds the legacy target 233, which opening already converts for editing. After
// Cancel it must still read 233 and 50, so neither that conversion nor the two clicks may reach
// the objects.
void TestTriggerTargetDialog::cancelLeavesEverySelectedObjectUnchanged() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject first = MakeObject(okTrigger, 233, 50);
    TMapObject second = MakeObject(okButton, 5, 100);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        ClickListEntry(Targets(form), 5);
        ClickListEntry(Waits(form), 2);
        QTest::mouseClick(Child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
    });
    std::vector<TMapObject*> selection{&first, &second};
    QVERIFY(!dialog.Execute(selection));
    QCOMPARE(first.GetProp(propTarget), 233);
    QCOMPARE(first.GetProp(propWait), 50);
    QCOMPARE(second.GetProp(propTarget), 5);
    QCOMPARE(second.GetProp(propWait), 100);
}

// The first object alone decides what the form shows, and OK writes its target and wait into the
// others even if nothing was changed. Here 241 and 60 replace 3 and 100 in the second object and
// 212 and 11 in the third.
void TestTriggerTargetDialog::okWithoutClicksCopiesTheFirstToAll() {
    TTriggerTargetDialog dialog(QString{});
    TMapObject first = MakeObject(okTrigger, 241, 60);
    TMapObject second = MakeObject(okTrigger, 3, 100);
    TMapObject third = MakeObject(okTrigger, 212, 11);
    WhenModal<TTriggerTargetDialog>([](TTriggerTargetDialog* form) {
        QCOMPARE(Selected(Targets(form)), QStringLiteral("Bot AI Wait (241)"));
        // Return is sent to the target list, not to the button, so this also covers confirming by
        // keyboard from inside a list.
        QTest::keyClick(Targets(form), Qt::Key_Return);
    });
    std::vector<TMapObject*> selection{&first, &second, &third};
    QVERIFY(dialog.Execute(selection));
    for (const TMapObject* object : selection) {
        QCOMPARE(object->GetProp(propTarget), 241);
        QCOMPARE(object->GetProp(propWait), 60);
    }
}

// No step is arranged here on purpose: Execute has to return false by itself, without opening a
// dialog that would wait for an answer.
void TestTriggerTargetDialog::emptySelectionShowsNothing() {
    TTriggerTargetDialog dialog(QString{});
    QVERIFY(!dialog.Execute({}));
    QVERIFY(!dialog.isVisible());
}

void TestTriggerTargetDialog::opensCentredOnTheScreenNotOverItsParent() {
    auto parent = CornerWindow();
    TTriggerTargetDialog dialog(QString{}, parent.get());
    TMapObject trigger = MakeObject(okTrigger, 0, 10);
    QSize size;
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(OpensCentred<TTriggerTargetDialog>(
        [&] { dialog.Execute(selection); },
        [&](TTriggerTargetDialog* shown) { size = shown->size(); }));
    QVERIFY(size.width() >= 364);
    QCOMPARE(size.height(), 280);
}

// Both fixed lists have ten entries, which is why the test can click index 9 in either and expect
// the same wait.
void TestTriggerTargetDialog::fixedWaitListsHoldTheirEntriesInOrder_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("waits");
    QTest::newRow("Bot Skill (229)")
        << 5 << QStringList{"0 (PERFECT)", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    QTest::newRow("Bot Tactic (230)") << 6 << Tactics;
}

void TestTriggerTargetDialog::fixedWaitListsHoldTheirEntriesInOrder() {
    QFETCH(int, entry);
    QFETCH(QStringList, waits);
    TTriggerTargetDialog dialog(QString{});
    TMapObject trigger = MakeObject(okTrigger, 0, 10);
    QStringList shown;
    WhenModal<TTriggerTargetDialog>([&](TTriggerTargetDialog* form) {
        ClickListEntry(Targets(form), entry);
        // Copied before the click that follows, so the comparison covers the list as the target
        // entry filled it.
        shown = Entries(Waits(form));
        // The last entry is wait 10 + 9.
        ClickListEntry(Waits(form), 9);
        PressOk(form);
    });
    std::vector<TMapObject*> selection{&trigger};
    QVERIFY(dialog.Execute(selection));
    QCOMPARE(shown, waits);
    QCOMPARE(trigger.GetProp(propWait), 19);
}

// This makes the tests a program of their own, with its own main() and application object.
QTEST_MAIN(TestTriggerTargetDialog)
#include "tst_TriggerTargetDialog.moc"
