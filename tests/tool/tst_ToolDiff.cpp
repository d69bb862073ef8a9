// kestrel-tool diff and dump --text, run as a process on maps saved here:
// the lines of each kind of change, the JSON object, the picture with the
// changes outlined, exit codes, and the text form git's textconv shows.
#include "EditedMapFile.h"
#include "MapFile.h"
#include "ToolRun.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

// A final newline would give an empty last part; skipping empty parts drops it, so a run that
// printed nothing gives an empty list.
QStringList OutLines(const TRun& run) {
    return QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One edit of the base map and the lines diff must print for it. Expected is compared as a whole
// list, so the order and number of the lines count as well as their text.
struct TTextCase {
    const char* Name;
    TEdit Edit;
    QStringList Expected;
};

// clang-format off
const TTextCase TextCases[] = {
    {"the name", [](TMap& m) { m.SetName(QStringLiteral("Keep \"2\"")); },
     {"name: \"base\" -> \"Keep \\\"2\\\"\""}},
    {"the size", [](TMap& m) { m.Resize(12, 8); }, {"width: 10 -> 12"}},
    {"one brick", [](TMap& m) { m.SetBrick(3, 3, 54); }, {"brick (3,3): 0 -> 54"}},
    {"a run of one value", [](TMap& m) { m.FillRect(2, 3, 6, 3, 54); },
     {"bricks (2,3)-(6,3), 5 cells: 0 -> 54"}},
    {"a run of mixed values",
     [](TMap& m) { m.SetBrick(2, 4, 54); m.SetBrick(3, 4, 55); },
     {"bricks (2,4)-(3,4), 2 cells: 0 -> mixed"}},
    {"a run into the wall",
     [](TMap& m) { m.SetBrick(0, 4, 1); m.SetBrick(1, 4, 1); },
     {"bricks (0,4)-(1,4), 2 cells: mixed -> 1"}},
    {"two runs of one row and one of the next",
     [](TMap& m) { m.SetBrick(2, 4, 9); m.SetBrick(4, 4, 9); m.SetBrick(4, 5, 9); },
     {"brick (2,4): 0 -> 9", "brick (4,4): 0 -> 9", "brick (4,5): 0 -> 9"}},
    {"an added object", [](TMap& m) { Add(m, okTrigger, 1, 4); m.SortObjects(); },
     {"object added: TRIGGER at (1,4), words 2 2 10 0 0 0 0 0"}},
    {"a removed object", [](TMap& m) { DeleteObjectAt(m, okTeleport, 7, 5); },
     {"object removed: TELEPORT at (7,5), words 2 2 0 0 0 0 0 0"}},
    {"a moved object", [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetX(4); },
     {"object moved: BUTTON (3,6) -> (4,6)"}},
    {"a changed parameter", [](TMap& m) { ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3); },
     {"object changed: DOOR at (5,3), words 2 0 100 1 0 0 0 0 -> 3 0 100 1 0 0 0 0"}},
    {"a changed location text", [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("c")); },
     {"location changed: (1,1) \"a\" -> \"c\""}},
    {"a moved location", [](TMap& m) { LocationAt(m, 2, 2)->SetX(5); },
     {"location moved: (2,2) -> (5,2) \"b\""}},
    {"an added location", [](TMap& m) { AddLocation(m, 4, 4, "^1 red"); },
     {"location added: (4,4) \"^1 red\""}},
    {"a removed location", [](TMap& m) { m.DeleteLocation(LocationAt(m, 1, 1)); },
     {"location removed: (1,1) \"a\""}},
    {"an added palette", [](TMap& m) { GivePalette(m, 4); }, {"palette: added"}},
};
// clang-format on

// Removes from `a` one line for every line of `b` (a multiset difference).
QStringList Without(QStringList a, const QStringList& b) {
    // removeOne takes out only the first equal line, so a line held twice in `a` and once in `b`
    // stays once. `a` is a copy, and the caller's list is untouched.
    for (const QString& line : b)
        a.removeOne(line);
    // What is left keeps the order it had in `a`, so callers can compare it with a list in file
    // order.
    return a;
}

} // namespace

// Runs the tool on files in one temporary directory. initTestCase saves the unedited map there as
// Base before any other test or data function runs; the tests read Base but write their changed
// maps and pictures under names of their own, so none depends on what another left behind.
class tst_ToolDiff : public QObject {
    Q_OBJECT
private slots:
    // Must succeed for the rest to mean anything: a failed QVERIFY here makes Qt Test skip the
    // other tests.
    void initTestCase();
    void sameMaps_exitZeroAndPrintNothing();
    void text_data();
    void text();
    void json_holdsEveryKindOfChange();
    void json_ofSameMaps();
    void demo_comparesTheMapInside();
    void exitCodes_data();
    void exitCodes();
    void png_outlinesTheChangesOverTheRenderedMap();
    void dumpText_oneLinePerFieldRowObjectAndLocation();
    void dumpText_aChangedBrickChangesOneLine();
    void dumpText_anAddedObjectAddsOneLineAndTheCount();

private:
    // Returns the path to hand to the tool. A null edit saves the base map as it is. A name used
    // twice would overwrite the earlier file, so each caller picks its own.
    QString Save(const QString& name, TEdit edit) {
        return SaveEditedMap(Dir.filePath(name), edit);
    }
    // Deleted with everything in it when the test object goes away.
    QTemporaryDir Dir;
    // Path of the unedited map: 10 x 8 cells walled with brick 182, with three objects and two
    // locations. Most expected values below follow from it.
    QString Base;
};

void tst_ToolDiff::initTestCase() {
    QVERIFY(Dir.isValid());
    Base = Save(QStringLiteral("base.mapa"), nullptr);
}

void tst_ToolDiff::sameMaps_exitZeroAndPrintNothing() {
    const QString copy = Save(QStringLiteral("copy.mapa"), nullptr);
    // The two files differ in name only. Nothing may be printed for that, as the lines are about
    // the maps' content.
    const TRun run = RunTool({QStringLiteral("diff"), Base, copy});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QByteArray());
    QCOMPARE(run.Err, QByteArray());
}

void tst_ToolDiff::text_data() {
    // The column holds an index into TextCases, so neither the edit nor the expected lines have to
    // pass through Qt Test's data table.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(TextCases)); ++i)
        QTest::newRow(TextCases[i].Name) << i;
}

void tst_ToolDiff::text() {
    QFETCH(int, row);
    // The row number goes into the file name: row 0 writes changed0.mapa, row 1 changed1.mapa.
    const QString changed = Save(QStringLiteral("changed%1.mapa").arg(row), TextCases[row].Edit);
    const TRun run = RunTool({QStringLiteral("diff"), Base, changed});
    // Code 4 means that the maps were compared and differ. It is apart from 1, 2 and 3, which
    // exitCodes expects for failures.
    QCOMPARE(run.ExitCode, 4);
    QCOMPARE(OutLines(run), TextCases[row].Expected);
}

void tst_ToolDiff::json_holdsEveryKindOfChange() {
    // One edit for every section of the JSON object. The bricks are set with (3,3) before (1,2) on
    // purpose of the check below: the output must come in row order, not in the order of editing.
    const QString changed = Save(QStringLiteral("all.mapa"), [](TMap& m) {
        m.SetAuthor(QStringLiteral("Ann"));
        m.SetBrick(3, 3, 54);
        m.SetBrick(1, 2, 9);
        Add(m, okTrigger, 1, 4);
        DeleteObjectAt(m, okTeleport, 7, 5);
        ObjectAt(m, okButton, 3, 6)->SetX(4);
        m.SortObjects();
        LocationAt(m, 1, 1)->SetText(QStringLiteral("c"));
        AddLocation(m, 4, 4, "new");
        GivePalette(m, 2);
    });
    const TRun run = RunTool({QStringLiteral("diff"), QStringLiteral("--json"), Base, changed});
    QCOMPARE(run.ExitCode, 4);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.Out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order the
    // tool wrote them in.
    QCOMPARE(root.keys(),
             QStringList({"bricks", "header", "locations", "objects", "palette", "same"}));
    // The default is the opposite of the expected value, so a missing or mistyped "same" fails
    // instead of passing.
    QCOMPARE(root[QStringLiteral("same")].toBool(true), false);
    const QJsonArray header = root[QStringLiteral("header")].toArray();
    // Only changed fields are listed: the name is equal in both maps and has no entry.
    QCOMPARE(header.size(), 1);
    QCOMPARE(header[0].toObject(),
             QJsonObject({{"field", "author"}, {"old", "unnamed"}, {"new", "Ann"}}));
    const QJsonArray bricks = root[QStringLiteral("bricks")].toArray();
    QCOMPARE(bricks.size(), 2);
    // Row 2 comes before row 3, so the cell edited last is listed first.
    QCOMPARE(bricks[0].toObject(), QJsonObject({{"x", 1}, {"y", 2}, {"old", 0}, {"new", 9}}));
    QCOMPARE(bricks[1].toObject(), QJsonObject({{"x", 3}, {"y", 3}, {"old", 0}, {"new", 54}}));

    const QJsonObject objects = root[QStringLiteral("objects")].toObject();
    // The kind is a number here, where the text form prints TRIGGER. The eight words are the same
    // in both forms.
    const QJsonObject trigger{
        {"kind", 4}, {"x", 1}, {"y", 4}, {"words", QJsonArray{2, 2, 10, 0, 0, 0, 0, 0}}};
    QCOMPARE(objects[QStringLiteral("added")].toArray(), QJsonArray({trigger}));
    // The teleport at (7,5), deleted by the edit, is the only entry. The moved button must not
    // appear here as a removal.
    const QJsonArray removed = objects[QStringLiteral("removed")].toArray();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][QStringLiteral("kind")].toInt(), 1);
    // A move is one changed entry with an old and a new side: the button goes from x 3 to x 4. If
    // it were taken for a removal and an addition, the counts of all three lists would be off.
    const QJsonArray changedObjects = objects[QStringLiteral("changed")].toArray();
    QCOMPARE(changedObjects.size(), 1);
    QCOMPARE(changedObjects[0][QStringLiteral("old")][QStringLiteral("x")].toInt(), 3);
    QCOMPARE(changedObjects[0][QStringLiteral("new")][QStringLiteral("x")].toInt(), 4);

    const QJsonObject locations = root[QStringLiteral("locations")].toObject();
    QCOMPARE(locations[QStringLiteral("added")].toArray(),
             QJsonArray({QJsonObject{{"x", 4}, {"y", 4}, {"text", "new"}}}));
    // Location (1,1) kept its cell and got a new text, which counts as a change, so nothing is
    // removed.
    QCOMPARE(locations[QStringLiteral("removed")].toArray(), QJsonArray());
    QCOMPARE(locations[QStringLiteral("changed")].toArray(),
             QJsonArray({QJsonObject{{"old", QJsonObject{{"x", 1}, {"y", 1}, {"text", "a"}}},
                                     {"new", QJsonObject{{"x", 1}, {"y", 1}, {"text", "c"}}}}}));
    QCOMPARE(root[QStringLiteral("palette")].toString(), QStringLiteral("added"));
}

void tst_ToolDiff::json_ofSameMaps() {
    // Unlike the text form, which prints nothing for equal maps, the JSON form still writes its
    // object, with "same" true and the palette named "same".
    const TRun run = RunTool({QStringLiteral("diff"), QStringLiteral("--json"), Base, Base});
    QCOMPARE(run.ExitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.Out).object();
    // Again the default is the failing value, so the key has to be there.
    QCOMPARE(root[QStringLiteral("same")].toBool(false), true);
    QCOMPARE(root[QStringLiteral("bricks")].toArray(), QJsonArray());
    QCOMPARE(root[QStringLiteral("palette")].toString(), QStringLiteral("same"));
}

void tst_ToolDiff::demo_comparesTheMapInside() {
    // The first argument is a demo and the second a map file. Exit code 0 with no output means
    // that the map read from the demo equals the saved one.
    const TRun run =
        RunTool({QStringLiteral("diff"), QStringLiteral(KESTREL_EXAMPLES "/sample.qdm"),
                 QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QByteArray());
}

void tst_ToolDiff::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The same path as Base, which initTestCase has already written.
    const QString base = Dir.filePath(QStringLiteral("base.mapa"));
    QFile text(Dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text");
    // Closing writes the buffered text to disk, before the tool, another process, reads the file.
    text.close();
    // Code 1 stands for a wrong command line, 2 for a file that is not a known map and 3 for a
    // file that is not there.
    QTest::newRow("one file") << QStringList{"diff", base} << 1 << "missing argument";
    QTest::newRow("three files") << QStringList{"diff", base, base, base} << 1
                                 << "unexpected argument";
    QTest::newRow("--png without a name")
        << QStringList{"diff", "--png=", base, base} << 1 << "--png needs a file name";
    QTest::newRow("not a map") << QStringList{"diff", base, text.fileName()} << 2
                               << "unknown map format";
    QTest::newRow("a missing file")
        << QStringList{"diff", Dir.filePath("none.mapa"), base} << 3 << "none.mapa";
}

void tst_ToolDiff::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const TRun run = RunTool(args);
    QCOMPARE(run.ExitCode, code);
    // Only a part of the message is compared, so the wording around it may change. The whole error
    // output is shown on failure.
    QVERIFY2(QString::fromUtf8(run.Err).contains(message), run.Err.constData());
}

void tst_ToolDiff::png_outlinesTheChangesOverTheRenderedMap() {
    // Two changes far enough apart that their outlines do not touch: a run of three bricks in row
    // 2, and the button moved from (3,6) to (5,6).
    const QString changed = Save(QStringLiteral("picture.mapa"), [](TMap& m) {
        m.FillRect(2, 2, 4, 2, 54);
        ObjectAt(m, okButton, 3, 6)->SetX(5);
    });
    const QString diffPng = Dir.filePath(QStringLiteral("diff.png"));
    const QString plainPng = Dir.filePath(QStringLiteral("plain.png"));
    QCOMPARE(
        RunTool({QStringLiteral("diff"), QStringLiteral("--png"), diffPng, Base, changed}).ExitCode,
        4);
    // The changed map, not the base, is rendered for comparison, because the diff picture is drawn
    // over the newer map.
    QCOMPARE(RunTool({QStringLiteral("render"), changed, QStringLiteral("-o"), plainPng}).ExitCode,
             0);
    // Both pictures get one pixel format, so that their pixels compare as plain QRgb values with
    // full alpha, as qRgb makes them.
    const QImage marked = QImage(diffPng).convertToFormat(QImage::Format_RGB32);
    const QImage plain = QImage(plainPng).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(marked.size(), plain.size());
    const QRgb orange = qRgb(255, 128, 0);
    // The run (2,2)-(4,2): its outline from x 64 to 159, y 32 to 47.
    QCOMPARE(marked.pixel(64, 40), orange);
    // A cell is 32 by 16 pixels. The run ends with cell 4, so its last column is 5 * 32 - 1 = 159,
    // and its last row is 3 * 16 - 1 = 47.
    QCOMPARE(marked.pixel(159, 40), orange);
    QCOMPARE(marked.pixel(100, 32), orange);
    QCOMPARE(marked.pixel(100, 47), orange);
    // The button, solid where it is now, dash-dot where it stood: the first
    // pixels of a dash-dot outline are drawn.
    QCOMPARE(marked.pixel(5 * 32, 6 * 16 + 8), orange);
    // The old place is checked at its top left corner (96,96), where the pattern starts; further
    // along the edge a pixel could fall into a gap.
    QCOMPARE(marked.pixel(3 * 32, 6 * 16), orange);
    // Everything else is the plain picture.
    int differing = 0;
    // The sizes were found equal above, so each position exists in both pictures.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++differing;
                // A pixel may differ from the plain picture only by being outline; the first one
                // of another colour ends the test.
                QCOMPARE(marked.pixel(x, y), orange);
            }
    QVERIFY(differing > 0);
}

void tst_ToolDiff::dumpText_oneLinePerFieldRowObjectAndLocation() {
    const TRun run = RunTool({QStringLiteral("dump"), QStringLiteral("--text"), Base});
    QCOMPARE(run.ExitCode, 0);
    const QStringList lines = OutLines(run);
    // The fixed lines come first: nine of them, at indexes 0 to 8.
    QCOMPARE(lines.mid(0, 9), QStringList({"name: \"base\"", "author: \"unnamed\"", "background: 0",
                                           "size: 10 x 8", "reserved: 0", "storedPaletteCount: 0",
                                           "palette: none", "objects: 3", "locations: 2"}));
    // Nine fixed lines, eight rows, three objects and two locations make 22. The indexes below
    // follow: rows from 9, objects from 17, locations from 20.
    QCOMPARE(lines.size(), 9 + 8 + 3 + 2);
    QCOMPARE(lines.at(9), QStringLiteral("row 0: 182 182 182 182 182 182 182 182 182 182"));
    // Row 6 is at 9 + 6 = 15. Values are padded to three characters, so a changed brick does not
    // shift the others in its line.
    QCOMPARE(lines.at(15), QStringLiteral("row 6: 182   0  34   0   0   0   0   0   0 182"));
    QCOMPARE(lines.at(17), QStringLiteral("object: BUTTON at (3,6), words 0 0 100 0 1 0 0 0"));
    QCOMPARE(lines.at(20), QStringLiteral("location: (1,1) \"a\""));
}

void tst_ToolDiff::dumpText_aChangedBrickChangesOneLine() {
    const QString changed =
        Save(QStringLiteral("brick.mapa"), [](TMap& m) { m.SetBrick(4, 4, 9); });
    const QStringList before = OutLines(RunTool({"dump", "--text", Base}));
    const QStringList after = OutLines(RunTool({"dump", "--text", changed}));
    // Comparing both ways shows that one line was replaced and no other touched. Cells count from
    // 0, so x 4 is the fifth value.
    QCOMPARE(Without(before, after),
             QStringList({"row 4: 182   0   0   0   0   0   0   0   0 182"}));
    QCOMPARE(Without(after, before),
             QStringList({"row 4: 182   0   0   0   9   0   0   0   0 182"}));
}

void tst_ToolDiff::dumpText_anAddedObjectAddsOneLineAndTheCount() {
    const QString changed = Save(QStringLiteral("object.mapa"), [](TMap& m) {
        Add(m, okTrigger, 1, 4);
        m.SortObjects();
    });
    const QStringList before = OutLines(RunTool({"dump", "--text", Base}));
    const QStringList after = OutLines(RunTool({"dump", "--text", changed}));
    // The count is a line of its own, so adding an object replaces that line too.
    QCOMPARE(Without(before, after), QStringList({"objects: 3"}));
    QCOMPARE(Without(after, before),
             QStringList({"objects: 4", "object: TRIGGER at (1,4), words 2 2 10 0 0 0 0 0"}));
}

// No GUI application is needed: QImage works without one, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ToolDiff)
#include "tst_ToolDiff.moc"
