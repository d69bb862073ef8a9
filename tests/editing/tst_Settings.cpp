// Settings and recent files over a temporary INI store: first run, the
// fixed reading order with its stop at the first bad value, saving, and
// the recent-file list.
#include "KestrelError.h"
#include "Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// The state a run starts from before loading.
struct TLoaded {
    // The starting path differs from the paths in the INI texts below (/games/qzr/, /q/, /z/,
    // /old/), so a check on QzrPath can tell a value that was read from a default that was kept.
    TSettings Settings = TSettings::Initial(QStringLiteral("/opt/qzr/"));
    TShowSwitches Show;
    // Holds what LoadSettings returned. It is false when there is no file and true as soon as the
    // file holds values, even when the very first of them is bad and stops the reads.
    bool Found = false;
};

// Opens a store of its own for the one load and drops it on return. Tests that save first end
// their saving store in an inner block, so this load starts after that store is gone.
TLoaded LoadFrom(const QString& path) {
    QSettings store(path, QSettings::IniFormat);
    TLoaded r;
    r.Found = LoadSettings(store, r.Settings, r.Show);
    return r;
}

// The file is closed by its destructor on return, so the whole text is on disk before a caller
// loads it. A failed QVERIFY returns from this helper alone; the calling test is marked as failed
// but runs on.
void WriteIni(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The text ends with a newline and has a single section, so tests add a value by appending a line
// such as "Zoom=250\n". QSettings hands out keys of [General] without a group prefix. Changing a
// value to its default would blind the row tests, which tell read from unread by that difference.
const QByteArray FullIni = "[General]\n"
                           "QzrPath=/games/qzr/\n"
                           "BackColor=16711680\n"
                           "LastFileCount=2\n"
                           "LastFile0=/maps/a.mapa\n"
                           "LastFile1=/maps/b.mapa\n"
                           "ShowCross=1\n"
                           "ShowObj=0\n"
                           "ShowLoc=0\n"
                           "ShowDestanation=0\n"
                           "SBTxALPHA=1\n"
                           "PALHLxALPHA=1\n";

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the test
// of the same name. A new test needs no registration beyond being declared under the slots.
class TstSettings : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole run and is deleted with the test object. Files written by
    // earlier tests therefore stay around, and different file names are what keeps the tests
    // apart.
    QTemporaryDir Dir;
    // A file of its own for each test and row: QSettings keeps what it read
    // of a file and reads it again only when its size or time shows a
    // change, which two files written within a millisecond may not.
    QString Path() const {
        // A test without rows has a null tag, which becomes empty text: FirstRunKeepsTheDefaults
        // uses editor-FirstRunKeepsTheDefaults-.ini. The row "QzrPath missing" ends in
        // -QzrPath_missing.ini, since spaces are replaced in the file name and not in the folder.
        return Dir.filePath(QStringLiteral("editor-%1-%2.ini")
                                .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                     QString::fromLatin1(QTest::currentDataTag()))
                                .replace(QLatin1Char(' '), QLatin1Char('_')));
    }

private slots:
    // Qt Test calls init before every test and every row. FirstRunKeepsTheDefaults depends on it
    // to find no file; removing a file that does not exist merely returns false, which is ignored
    // here.
    void init() { QFile::remove(Path()); }

    void InitialStateUsesTheProgramFolder() {
        // The folder is given without its final slash and Initial adds one. LoadFrom passes it
        // with the slash, and the next test shows that no second slash is added.
        const TSettings s = TSettings::Initial(QStringLiteral("/opt/qzr"));
        QCOMPARE(s.QzrPath, QStringLiteral("/opt/qzr/"));
        QCOMPARE(s.BackColor, 0u);
        QVERIFY(s.RecentFiles.isEmpty());
        QVERIFY(!s.DoubleClickOpensTriggerTarget);
        QVERIFY(!s.AlternativeWallBricks);
        QCOMPARE(s.AutosaveSeconds, 60);
    }

    void FirstRunKeepsTheDefaults() {
        const TLoaded r = LoadFrom(Path());
        QVERIFY(!r.Found);
        QCOMPARE(r.Settings.QzrPath, QStringLiteral("/opt/qzr/"));
        QCOMPARE(r.Settings.BackColor, 0u);
        QVERIFY(r.Settings.RecentFiles.isEmpty());
        // Crosslines start off while the other three switches start on. That is why FullIni sets
        // ShowCross to 1 and ShowObj, ShowLoc and ShowDestanation to 0: each has to be the
        // opposite of its default.
        QVERIFY(!r.Show.Crosslines);
        QVERIFY(r.Show.Objects);
        QVERIFY(r.Show.Locations);
        QVERIFY(r.Show.TeleportLines);
        QVERIFY(!r.Settings.DoubleClickOpensTriggerTarget);
        QVERIFY(!r.Settings.AlternativeWallBricks);
    }

    void EveryValueIsRead() {
        WriteIni(Path(), FullIni);
        const TLoaded r = LoadFrom(Path());
        QVERIFY(r.Found);
        QCOMPARE(r.Settings.QzrPath, QStringLiteral("/games/qzr/"));
        // The colour is stored as a decimal number: 16711680 is 255 * 65536, which is 0xFF0000.
        QCOMPARE(r.Settings.BackColor, 0xFF0000u);
        QCOMPARE(r.Settings.RecentFiles, (QStringList{"/maps/a.mapa", "/maps/b.mapa"}));
        QVERIFY(r.Show.Crosslines);
        QVERIFY(!r.Show.Objects);
        QVERIFY(!r.Show.Locations);
        // The key names differ from the field names: ShowDestanation fills TeleportLines,
        // SBTxALPHA fills DoubleClickOpensTriggerTarget and PALHLxALPHA fills
        // AlternativeWallBricks. The keys are the stored format, so respelling one would lose the
        // value in existing files.
        QVERIFY(!r.Show.TeleportLines);
        QVERIFY(r.Settings.DoubleClickOpensTriggerTarget);
        QVERIFY(r.Settings.AlternativeWallBricks);
    }

    // Each row removes or spoils one value. A missing one keeps its default
    // and the rest are read, as a file holding only some values must; a bad
    // one stops the reads, so it and the groups after it keep their
    // defaults. Groups in reading order: 0 path, 1 colour, 2 recent list, 3
    // to 6 the four switches, 7 DoubleClickOpensTriggerTarget, 8
    // AlternativeWallBricks.
    void AMissingValueKeepsItsDefaultAndABadOneStops_data() {
        // An empty replacement drops the line of that name; other text takes the place of its
        // value. The last column lists the groups expected to keep their defaults, and a group not
        // listed must have been read.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QList<int>>("defaults");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("QzrPath missing") << QByteArray("QzrPath") << QByteArray() << QList<int>{0};
        // QSettings splits an unquoted value at its commas and returns a string list, which does
        // not pass as a path. As the path comes first in the reading order, every group keeps its
        // default.
        QTest::newRow("QzrPath is a list") << QByteArray("QzrPath") << QByteArray("a, b") << all;
        QTest::newRow("BackColor missing")
            << QByteArray("BackColor") << QByteArray() << QList<int>{1};
        // all.mid(1) is 1 to 8: the path was read before the bad colour, so group 0 is the one
        // value that arrives.
        QTest::newRow("BackColor is text")
            << QByteArray("BackColor") << QByteArray("red") << all.mid(1);
        // Without a count the entries LastFile0 and LastFile1 are not looked at although they are
        // in the file, and the switches after them are still read.
        QTest::newRow("LastFileCount missing")
            << QByteArray("LastFileCount") << QByteArray() << QList<int>{2};
        // The second entry is bad after a good first one. The list then does not arrive with its
        // two files, and groups 3 to 8 are not reached.
        QTest::newRow("LastFile1 is a list")
            << QByteArray("LastFile1") << QByteArray("a, b") << all.mid(2);
        QTest::newRow("ShowCross missing")
            << QByteArray("ShowCross") << QByteArray() << QList<int>{3};
        // all.mid(4) is 4 to 8, so ShowCross, read just before as group 3, still has to arrive.
        QTest::newRow("ShowObj is text")
            << QByteArray("ShowObj") << QByteArray("yes") << all.mid(4);
        QTest::newRow("ShowLoc missing") << QByteArray("ShowLoc") << QByteArray() << QList<int>{5};
        QTest::newRow("ShowDestanation missing")
            << QByteArray("ShowDestanation") << QByteArray() << QList<int>{6};
        QTest::newRow("SBTxALPHA missing")
            << QByteArray("SBTxALPHA") << QByteArray() << QList<int>{7};
        QTest::newRow("PALHLxALPHA missing")
            << QByteArray("PALHLxALPHA") << QByteArray() << QList<int>{8};
    }
    void AMissingValueKeepsItsDefaultAndABadOneStops() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, replacement);
        QFETCH(QList<int>, defaults);
        QByteArray text;
        // FullIni ends with a newline, so the split gives an empty last piece, which adds a blank
        // line and no value.
        for (const QByteArray& line : FullIni.split('\n')) {
            // The '=' ties the match to the whole key. In the row "BackColor is text" the line
            // BackColor=16711680 becomes BackColor=red and the other lines are copied as they are.
            if (!line.startsWith(name + '='))
                text += line + '\n';
            else if (!replacement.isEmpty())
                text += name + '=' + replacement + '\n';
        }
        WriteIni(Path(), text);
        const TLoaded r = LoadFrom(Path());
        // This holds for the rows with a bad value too: a stop ends the reading but does not make
        // the store count as not found.
        QVERIFY(r.Found);
        // Every value of FullIni differs from the default.
        const bool read[] = {r.Settings.QzrPath == QStringLiteral("/games/qzr/"),
                             r.Settings.BackColor == 0xFF0000u,
                             r.Settings.RecentFiles.size() == 2,
                             r.Show.Crosslines,
                             !r.Show.Objects,
                             !r.Show.Locations,
                             !r.Show.TeleportLines,
                             r.Settings.DoubleClickOpensTriggerTarget,
                             r.Settings.AlternativeWallBricks};
        // A group has to be either read or listed as default, so both directions are checked. For
        // "ShowObj is text" the entries 0 to 3 of read must be true and 4 to 8 false.
        for (int g = 0; g < 9; ++g)
            QVERIFY2(read[g] == !defaults.contains(g),
                     qPrintable(QStringLiteral("group %1").arg(g)));
        // What kept its default is the first run's value.
        if (defaults.contains(0))
            QCOMPARE(r.Settings.QzrPath, QStringLiteral("/opt/qzr/"));
    }

    // The README's way to turn autosave off: a file with that value alone.
    void AFileWithOneValueKeepsEveryOtherDefault() {
        // Zero has to survive as a value of its own: it must not be taken for a missing one, which
        // would give 60.
        WriteIni(Path(), "[General]\nAutosaveSeconds=0\n");
        const TLoaded r = LoadFrom(Path());
        // It is never passed to LoadSettings, so the comparisons follow the defaults in the code
        // and need no change when a default does.
        const TLoaded first; // what a run without a file has
        QVERIFY(r.Found);
        QCOMPARE(r.Settings.AutosaveSeconds, 0);
        QCOMPARE(r.Settings.QzrPath, first.Settings.QzrPath);
        QCOMPARE(r.Settings.BackColor, first.Settings.BackColor);
        QVERIFY(r.Settings.RecentFiles.isEmpty());
        QCOMPARE(r.Show.Objects, first.Show.Objects);
        QCOMPARE(r.Show.TeleportLines, first.Show.TeleportLines);
    }

    void AnEmptyPathIsReadAsEmpty() {
        QByteArray text = FullIni;
        // The replacement works on a copy; FullIni is shared by the other tests and must keep its
        // value.
        text.replace("QzrPath=/games/qzr/\n", "QzrPath=\n");
        WriteIni(Path(), text);
        const TLoaded r = LoadFrom(Path());
        // The key is there with nothing after the '=', which counts as a value. The path becomes
        // empty instead of falling back to /opt/qzr/, and the reads go on to the last of the
        // values.
        QCOMPARE(r.Settings.QzrPath, QString());
        QCOMPARE(r.Settings.BackColor, 0xFF0000u);
        QVERIFY(r.Settings.AlternativeWallBricks);
    }

    // Left out, not made up as an empty entry that would be written back.
    void AMissingRecentEntryIsLeftOut() {
        // The count is 3 but LastFile1 is absent. The indexes 0 and 2 are read, the gap closes and
        // the list has two files in their old order.
        WriteIni(Path(), "[General]\nQzrPath=/q/\nBackColor=0\nLastFileCount=3\n"
                         "LastFile0=/a.mapa\nLastFile2=/c.mapa\nShowCross=1\n");
        const TLoaded r = LoadFrom(Path());
        QCOMPARE(r.Settings.RecentFiles, (QStringList{"/a.mapa", "/c.mapa"}));
        QVERIFY(r.Show.Crosslines);
    }

    // A hand-edited count far beyond any real list looks at 256 entries at
    // most and goes on with the switches.
    void AbsurdRecentCountReadsAtMost256Entries() {
        // The count still fits a 32-bit int, so it is a valid number and does not stop the reads.
        // The file has 300 entries, more than the limit, so a result of 256 comes from the limit
        // and not from the file running out.
        QByteArray text = "[General]\nQzrPath=/q/\nBackColor=0\nLastFileCount=2000000000\n";
        for (int i = 0; i < 300; ++i)
            text += "LastFile" + QByteArray::number(i) + "=/m" + QByteArray::number(i) + "\n";
        WriteIni(Path(), text + "ShowCross=1\n");
        const TLoaded r = LoadFrom(Path());
        QCOMPARE(r.Settings.RecentFiles.size(), 256);
        QCOMPARE(r.Settings.RecentFiles.first(), QStringLiteral("/m0"));
        // Indexes 0 to 255 make 256 entries, so the last one read is /m255 and /m256 to /m299 are
        // left alone.
        QCOMPARE(r.Settings.RecentFiles.last(), QStringLiteral("/m255"));
        QVERIFY(r.Show.Crosslines);
    }

    void SaveWritesEveryValueAndLoadsBack() {
        TSettings s = TSettings::Initial(QStringLiteral("/games/qzr/"));
        s.BackColor = 0x00123456;
        // The comma in the first path is deliberate. Written without quotes it would come back as
        // a list, which LoadSettings refuses, so the round trip shows that such file names
        // survive.
        s.RecentFiles = {QStringLiteral("/m/one, two.mapa"), QStringLiteral("/m/b.mapa")};
        s.DoubleClickOpensTriggerTarget = true;
        // Differs from the default of 60, as the colour and the switches set here differ from
        // theirs; a value lost on the way would show up after loading.
        s.AutosaveSeconds = 15;
        TShowSwitches show;
        show.Crosslines = true;
        show.TeleportLines = false;
        {
            QSettings store(Path(), QSettings::IniFormat);
            SaveSettings(store, s, show);
        }
        {
            QSettings store(Path(), QSettings::IniFormat);
            // These are all the keys a save with two recent files writes. A new stored value has
            // to be added here, and a third recent file would add LastFile2.
            const QStringList expected{
                "BackColor", "LastFile0",       "LastFile1", "LastFileCount",   "PALHLxALPHA",
                "QzrPath",   "SBTxALPHA",       "ShowCross", "ShowDestanation", "ShowLoc",
                "ShowObj",   "AutosaveSeconds", "Zoom",      "Symmetry",        "ShowProblems",
                "ShowLinks", "ShowHistory"};
            // Both lists are sorted because the test is about which keys exist, not about the
            // order in which the store returns them.
            QStringList keys = store.allKeys();
            keys.sort();
            QStringList sorted = expected;
            sorted.sort();
            QCOMPARE(keys, sorted);
            // Switches are stored as 1 and 0 and not as true and false.
            QCOMPARE(store.value("ShowCross").toString(), QStringLiteral("1"));
            QCOMPARE(store.value("ShowDestanation").toString(), QStringLiteral("0"));
        }
        const TLoaded r = LoadFrom(Path());
        QCOMPARE(r.Settings.QzrPath, s.QzrPath);
        QCOMPARE(r.Settings.BackColor, s.BackColor);
        QCOMPARE(r.Settings.RecentFiles, s.RecentFiles);
        QVERIFY(r.Show.Crosslines);
        QVERIFY(!r.Show.TeleportLines);
        QVERIFY(r.Settings.DoubleClickOpensTriggerTarget);
        // This one was left at its default before saving, so it has to come back as false next to
        // the switch that was turned on.
        QVERIFY(!r.Settings.AlternativeWallBricks);
        QCOMPARE(r.Settings.AutosaveSeconds, 15);
    }

    // AutosaveSeconds comes after the ten values, read on its own: a bad
    // one gives the default and the values around it are still read.
    void AutosaveSecondsIsReadOnItsOwn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("backColorRead");
        QTest::newRow("missing") << FullIni << 60 << true;
        QTest::newRow("fifteen") << FullIni + "AutosaveSeconds=15\n" << 15 << true;
        QTest::newRow("zero turns it off") << FullIni + "AutosaveSeconds=0\n" << 0 << true;
        // A negative number is refused like text and gives 60, not 0, so it does not turn autosave
        // off.
        QTest::newRow("negative") << FullIni + "AutosaveSeconds=-5\n" << 60 << true;
        QTest::newRow("text") << FullIni + "AutosaveSeconds=soon\n" << 60 << true;
        // Too large a number is cut down instead of refused. The limit is in seconds: 2147483 s
        // are 2147483000 ms, which fits a signed 32-bit int with its maximum of 2147483647, and
        // one second more would not.
        QTest::newRow("more than the timer holds") << FullIni + "AutosaveSeconds=3000000\n"
                                                   << 2147483 << true;
        // The copy is needed because replace changes the array it is called on. The bad colour
        // stops the ten values, yet the 15 seconds after it must still arrive.
        QTest::newRow("after a stop at BackColor")
            << QByteArray(FullIni).replace("BackColor=16711680\n", "BackColor=red\n") +
                   "AutosaveSeconds=15\n"
            << 15 << false;
    }
    void AutosaveSecondsIsReadOnItsOwn() {
        QFETCH(QByteArray, ini);
        QFETCH(int, seconds);
        QFETCH(bool, backColorRead);
        // A file of its own per row: the store caches files of the same size
        // written within the same second.
        const QString path =
            Dir.filePath(QStringLiteral("autosave %1.ini").arg(QTest::currentDataTag()));
        WriteIni(path, ini);
        const TLoaded r = LoadFrom(path);
        QCOMPARE(r.Settings.AutosaveSeconds, seconds);
        QCOMPARE(r.Settings.BackColor == 0xFF0000u, backColorRead);
        // AlternativeWallBricks is last in the reading order, so it shows whether the reads got to
        // the end: true for a full file, false after the stop at the colour.
        QCOMPARE(r.Settings.AlternativeWallBricks, backColorRead);
    }

    // The zoom level is read on its own: a bad one gives 100 %, and it is
    // read even when an earlier value stopped the others.
    void ZoomIsReadOnItsOwn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("zoom");
        // This column selects the check made after the zoom is compared: true expects the last of
        // the ten values to be read, false expects an empty recent list.
        QTest::addColumn<bool>("pathRead");
        const QByteArray full = FullIni;
        QTest::newRow("missing gives 100 %") << full << 8 << true;
        // The file holds tenths of a percent and the field holds steps of 12.5 %. So 125 gives 1,
        // 250 gives 2, 1000 would give 8 and 2000 gives 16.
        QTest::newRow("12.5 %") << full + "Zoom=125\n" << 1 << true;
        QTest::newRow("25 %") << full + "Zoom=250\n" << 2 << true;
        QTest::newRow("50 %") << full + "Zoom=500\n" << 4 << true;
        QTest::newRow("200 %") << full + "Zoom=2000\n" << 16 << true;
        // 300 is no multiple of 125 and is not rounded to a neighbouring level: the zoom goes back
        // to 8, which is 100 %.
        QTest::newRow("not a level gives 100 %") << full + "Zoom=300\n" << 8 << true;
        QTest::newRow("text gives 100 %") << full + "Zoom=big\n" << 8 << true;
        QTest::newRow("read after a stop")
            << QByteArray("[General]\nQzrPath=/z/\nZoom=250\n") << 2 << false;
    }
    void ZoomIsReadOnItsOwn() {
        QFETCH(QByteArray, ini);
        // A file of its own per row: the store caches files of the same size
        // written within the same second.
        const QString path =
            Dir.filePath(QStringLiteral("zoom %1.ini").arg(QTest::currentDataTag()));
        WriteIni(path, ini);
        const TLoaded r = LoadFrom(path);
        // QTEST compares with the row's value in the column "zoom", so that column needs no
        // QFETCH.
        QTEST(r.Settings.Zoom, "zoom");
        QFETCH(bool, pathRead);
        if (pathRead)
            QVERIFY(r.Settings.AlternativeWallBricks); // the ten values are all read
        else
            QVERIFY(r.Settings.RecentFiles.isEmpty());
    }

    // The problem marks are shown unless the store says otherwise, read on
    // their own after the others.
    void ShowProblemsIsReadOnItsOwn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing shows them") << FullIni << true;
        QTest::newRow("off") << FullIni + "ShowProblems=0\n" << false;
        QTest::newRow("on") << FullIni + "ShowProblems=1\n" << true;
        // Here "no" does not mean off. Text is not a valid switch value, so the default, on, is
        // kept.
        QTest::newRow("text shows them") << FullIni + "ShowProblems=no\n" << true;
        QTest::newRow("read after a stop")
            << QByteArray("[General]\nQzrPath=/z/\nShowProblems=0\n") << false;
    }
    void ShowProblemsIsReadOnItsOwn() {
        QFETCH(QByteArray, ini);
        const QString path =
            Dir.filePath(QStringLiteral("problems %1.ini").arg(QTest::currentDataTag()));
        WriteIni(path, ini);
        QTEST(LoadFrom(path).Show.Problems, "shown");
    }

    void ShowProblemsIsSavedAndLoadsBack_data() {
        QTest::addColumn<bool>("shown");
        // This row carries the weight: off is not the default, so a value that was lost would load
        // as on.
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void ShowProblemsIsSavedAndLoadsBack() {
        QFETCH(bool, shown);
        const QString path = Dir.filePath(QStringLiteral("saved %1.ini").arg(shown));
        TShowSwitches show;
        show.Problems = shown;
        {
            QSettings store(path, QSettings::IniFormat);
            SaveSettings(store, TSettings::Initial(QStringLiteral("/g/")), show);
        }
        // Reads the raw text with a new store, apart from LoadSettings. Otherwise a save and a
        // load that were wrong in the same way would still agree.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("ShowProblems").toString(),
                 QString::number(int(shown)));
        QCOMPARE(LoadFrom(path).Show.Problems, shown);
    }

    void ZoomIsSavedAndLoadsBack() {
        TSettings s = TSettings::Initial(QStringLiteral("/g/"));
        // Level 1 is 12.5 %, written as 125; the load turns it back into 1.
        s.Zoom = 1;
        {
            QSettings store(Path(), QSettings::IniFormat);
            SaveSettings(store, s, TShowSwitches{});
        }
        QCOMPARE(QSettings(Path(), QSettings::IniFormat).value("Zoom").toString(),
                 QStringLiteral("125"));
        QCOMPARE(LoadFrom(Path()).Settings.Zoom, 1);
    }

    // "Show Links" comes after the zoom level and is read on its own: a bad
    // one leaves the links of the selection only.
    void ShowLinksIsReadOnItsOwn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("pathRead");
        const QByteArray full = FullIni;
        QTest::newRow("missing: off") << full << false << true;
        QTest::newRow("on") << full + "Zoom=250\nShowLinks=1\n" << true << true;
        QTest::newRow("off") << full + "ShowLinks=0\n" << false << true;
        // QVariant's own conversion to bool takes "yes" as true. The expected false shows that the
        // loader is stricter than that, which a change to a plain toBool() would break.
        QTest::newRow("text: off") << full + "ShowLinks=yes\n" << false << true;
        QTest::newRow("read after a stop")
            << QByteArray("[General]\nQzrPath=/z/\nShowLinks=1\n") << true << false;
    }
    void ShowLinksIsReadOnItsOwn() {
        QFETCH(QByteArray, ini);
        const QString path =
            Dir.filePath(QStringLiteral("links %1.ini").arg(QTest::currentDataTag()));
        WriteIni(path, ini);
        const TLoaded r = LoadFrom(path);
        QTEST(r.Show.Links, "links");
        QFETCH(bool, pathRead);
        if (pathRead)
            QVERIFY(r.Settings.AlternativeWallBricks);
        else
            QVERIFY(r.Settings.RecentFiles.isEmpty());
    }

    void ShowLinksIsSavedAfterTheZoomAndLoadsBack() {
        TShowSwitches show;
        show.Links = true;
        {
            QSettings store(Path(), QSettings::IniFormat);
            SaveSettings(store, TSettings::Initial(QStringLiteral("/g/")), show);
        }
        QCOMPARE(QSettings(Path(), QSettings::IniFormat).value("ShowLinks").toString(),
                 QStringLiteral("1"));
        QVERIFY(LoadFrom(Path()).Show.Links);
    }

    void SaveThenLoadFromTheSameStoreReadsTheValues() {
        // The store stays open between save and load, unlike in the other round trips. Values then
        // need not come back as the strings a file gives, so the loader has to accept them in the
        // form in which the save set them.
        QSettings store(Path(), QSettings::IniFormat);
        TSettings s = TSettings::Initial(QStringLiteral("/g/"));
        s.BackColor = 255;
        SaveSettings(store, s, TShowSwitches{});
        TSettings back = TSettings::Initial(QStringLiteral("/x/"));
        TShowSwitches show;
        // Set against its default on purpose: when it is true at the end, the load must have
        // written it.
        show.Objects = false;
        QVERIFY(LoadSettings(store, back, show));
        QCOMPARE(back.BackColor, 255u);
        QVERIFY(show.Objects);
    }

    void FirstSaveWithNoFilesWritesCountZero() {
        {
            QSettings store(Path(), QSettings::IniFormat);
            SaveSettings(store, TSettings::Initial(QStringLiteral("/g/")), TShowSwitches{});
        }
        QSettings store(Path(), QSettings::IniFormat);
        // The count is written as 0 rather than left out, so the key is there from the first save
        // on.
        QCOMPARE(store.value("LastFileCount").toString(), QStringLiteral("0"));
    }

    void OldRecentEntriesAboveTheCountAreNotReadAgain() {
        // LastFile5 lies beyond the count of 2, as entries left from a longer list would. The
        // count decides how far the list is read, not the keys present.
        WriteIni(Path(), FullIni + "LastFile5=/old.mapa\n");
        const TLoaded r = LoadFrom(Path());
        QCOMPARE(r.Settings.RecentFiles.size(), 2);
    }

    // A hand-damaged file is read as far as it goes and then replaced by a
    // sound one; the close is not held up by an error.
    void SaveOverADamagedFileSucceeds() {
        // The section line without its closing bracket is what makes QSettings report a format
        // error.
        WriteIni(Path(), "[General]\nQzrPath=/old/\n[broken\nBackColor=1\n");
        TSettings s = TSettings::Initial(QStringLiteral("/games/qzr/"));
        s.BackColor = 0x00ABCDEF;
        {
            QSettings store(Path(), QSettings::IniFormat);
            // Confirms that the error is there before saving; without it the test would not show
            // that SaveSettings gets past an error left from reading.
            QCOMPARE(store.status(), QSettings::FormatError);
            SaveSettings(store, s, TShowSwitches{});
        }
        QSettings check(Path(), QSettings::IniFormat);
        QCOMPARE(check.status(), QSettings::NoError);
        const TLoaded r = LoadFrom(Path());
        QCOMPARE(r.Settings.QzrPath, QStringLiteral("/games/qzr/"));
        QCOMPARE(r.Settings.BackColor, 0x00ABCDEFu);
    }

    void SaveFailureThrowsWithAClearText() {
        const QString path = Dir.filePath(QStringLiteral("no-such-folder/sub/editor.ini"));
        // A plain file takes the name of the parent folder, so the folder cannot be created and
        // the write has to fail.
        QFile blocker(Dir.filePath(QStringLiteral("no-such-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder must be
        blocker.close();
        // Building the store on an impossible path raises nothing; the error comes out when
        // SaveSettings writes.
        QSettings store(path, QSettings::IniFormat);
        try {
            SaveSettings(store, TSettings::Initial(QStringLiteral("/g/")), TShowSwitches{});
            // Reached when nothing was thrown. QFAIL records the failure and returns from the
            // test.
            QFAIL("no error");
        } catch (const EKestrelError& e) {
            QVERIFY(e.message().contains(QStringLiteral("settings could not be saved")));
            QVERIFY(e.message().contains(path));
        }
    }

    void AddRecentFile_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("caseBlind"); // Windows and macOS
        QTest::addColumn<QStringList>("after");
        QTest::newRow("appended last") << QStringList{"A"} << "B" << false << QStringList{"A", "B"};
        // The oldest file is first and the newest last. The old entry /m/A goes and the path is
        // added as newly given, so the list takes over the spelling /m/a.
        QTest::newRow("same file in other case moves to the end, case-blind")
            << QStringList{"/m/A", "/m/B", "/m/C"} << "/m/a" << true
            << QStringList{"/m/B", "/m/C", "/m/a"};
        QTest::newRow("other case is another file, case-sensitive")
            << QStringList{"maps/C.mapa", "maps/D.mapa"} << "maps/c.mapa" << false
            << QStringList{"maps/C.mapa", "maps/D.mapa", "maps/c.mapa"};
        QTest::newRow("same file moves to the end, case-sensitive")
            << QStringList{"maps/C.mapa", "maps/c.mapa"} << "maps/C.mapa" << false
            << QStringList{"maps/c.mapa", "maps/C.mapa"};
        QTest::newRow("reopening the newest keeps the list")
            << QStringList{"A", "B"} << "B" << false << QStringList{"A", "B"};
        // The list already has more than five files. Adding one drops one from the front, so it
        // stays at seven instead of being cut to five at once.
        QTest::newRow("long loaded list shrinks by one")
            << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "8" << false
            << QStringList{"2", "3", "4", "5", "6", "7", "8"};
        // Ignoring case, both x and X match. The search ends at the first one, so X stays.
        QTest::newRow("only the first of hand-made duplicates goes")
            << QStringList{"x", "X", "y"} << "x" << true << QStringList{"X", "y", "x"};
        // The old 3 is taken out before the length is checked: five files become four and then
        // five again. With the check first, 1 would be dropped although there was room.
        QTest::newRow("removing the duplicate keeps a full list at five")
            << QStringList{"1", "2", "3", "4", "5"} << "3" << false
            << QStringList{"1", "2", "4", "5", "3"};
    }
    // The call below needs its leading :: because this test has the same name as the function, and
    // the plain name would find the test.
    void AddRecentFile() {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(bool, caseBlind);
        TSettings s;
        s.RecentFiles = before;
        ::AddRecentFile(s, path, caseBlind ? Qt::CaseInsensitive : Qt::CaseSensitive);
        QTEST(s.RecentFiles, "after");
    }

    // Linux tells letter cases apart: maps/C.mapa and maps/c.mapa are two.
    void RecentFilesComparePathsAsTheFileSystemDoes() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        QCOMPARE(PathCase(), Qt::CaseInsensitive);
#else
        QCOMPARE(PathCase(), Qt::CaseSensitive);
        // The calls leave out the case argument, so the result depends on what the function picks
        // for itself on this platform.
        TSettings s;
        ::AddRecentFile(s, QStringLiteral("maps/C.mapa"));
        ::AddRecentFile(s, QStringLiteral("maps/c.mapa"));
        QCOMPARE(s.RecentFiles, (QStringList{"maps/C.mapa", "maps/c.mapa"}));
#endif
    }

    void SixFilesInARowKeepTheLastFive() {
        TSettings s;
        // The first five files fill the list, and the sixth pushes out /m/1.mapa.
        for (int i = 1; i <= 6; ++i)
            ::AddRecentFile(s, QStringLiteral("/m/%1.mapa").arg(i));
        QCOMPARE(s.RecentFiles,
                 (QStringList{"/m/2.mapa", "/m/3.mapa", "/m/4.mapa", "/m/5.mapa", "/m/6.mapa"}));
    }

    // Symmetry mode is read on its own after the other values: a missing
    // or unknown one leaves it off.
    void SymmetryIsReadOnItsOwn_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("mirror");
        QTest::newRow("missing: off") << FullIni << 0;
        QTest::newRow("left-right") << FullIni + "Symmetry=1\n" << 1;
        QTest::newRow("top-bottom") << FullIni + "Symmetry=2\n" << 2;
        QTest::newRow("half-turn") << FullIni + "Symmetry=3\n" << 3;
        // 4 is one above the last known mode. It must not be turned into a TMirror without a
        // check, as the result would be none of the named modes.
        QTest::newRow("unknown: off") << FullIni + "Symmetry=4\n" << 0;
        QTest::newRow("text: off") << FullIni + "Symmetry=mirror\n" << 0;
        QTest::newRow("read after a stop")
            << QByteArray("[General]\nQzrPath=/z/\nSymmetry=2\n") << 2;
    }
    void SymmetryIsReadOnItsOwn() {
        QFETCH(QByteArray, ini);
        QFETCH(int, mirror);
        const QString path =
            Dir.filePath(QStringLiteral("symmetry %1.ini").arg(QTest::currentDataTag()));
        WriteIni(path, ini);
        // The column holds plain numbers, so the enum is converted for the comparison. This ties
        // the stored numbers to the order 0 off, 1 left-right, 2 top-bottom, 3 half-turn.
        QCOMPARE(int(LoadFrom(path).Settings.Symmetry), mirror);
    }

    void SymmetryIsSavedAndLoadsBack() {
        TSettings s = TSettings::Initial(QStringLiteral("/g/"));
        s.Symmetry = TMirror::HalfTurn;
        {
            QSettings store(Path(), QSettings::IniFormat);
            SaveSettings(store, s, TShowSwitches{});
        }
        QCOMPARE(QSettings(Path(), QSettings::IniFormat).value("Symmetry").toString(),
                 QStringLiteral("3"));
        QCOMPARE(LoadFrom(Path()).Settings.Symmetry, TMirror::HalfTurn);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_Settings.moc"
