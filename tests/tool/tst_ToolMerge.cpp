// kestrel-tool merge, run as a process on maps saved here: clean merges,
// every kind of conflict in text and JSON, OUT written over OURS as git's
// merge driver does, the object limit and the exit codes.
#include "EditedMapFile.h"
#include "MapDiff.h"
#include "MapFile.h"
#include "ToolRun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::fixture;

namespace {

QStringList OutLines(const TRun& run) {
    return QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray FileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TConflictCase {
    const char* Name;
    TEdit Ours;
    TEdit Theirs;
    QString Line;     // the text line of the one conflict
    QJsonObject Json; // its JSON
};

QJsonObject Conflict(const char* what, QJsonValue x, QJsonValue y, QJsonValue field,
                     QJsonValue base, QJsonValue ours, QJsonValue theirs) {
    return {{"what", QString::fromLatin1(what)},
            {"x", x},
            {"y", y},
            {"field", field},
            {"base", base},
            {"ours", ours},
            {"theirs", theirs}};
}

QJsonObject ButtonJson(int color) {
    return {{"kind", 2}, {"x", 3}, {"y", 6}, {"words", QJsonArray{0, 0, 100, 0, 1, color, 0, 0}}};
}

const QJsonValue Null = QJsonValue::Null;

// clang-format off
const TConflictCase ConflictCases[] = {
    {"a brick", [](TMap& m) { m.SetBrick(3, 3, 54); }, [](TMap& m) { m.SetBrick(3, 3, 60); },
     "conflict: brick (3,3): base 0, ours 54, theirs 60",
     Conflict("brick", 3, 3, Null, 0, 54, 60)},
    {"a brick cut off", [](TMap& m) { m.Resize(8, 8); }, [](TMap& m) { m.SetBrick(8, 3, 54); },
     "conflict: brick (8,3): base 0, ours 0, theirs 54 (outside the merged map)",
     Conflict("brick", 8, 3, Null, 0, 0, 54)},
    {"the name", [](TMap& m) { m.SetName(QStringLiteral("Ours")); },
     [](TMap& m) { m.SetName(QStringLiteral("Theirs")); },
     "conflict: name: base \"base\", ours \"Ours\", theirs \"Theirs\"",
     Conflict("header", Null, Null, "name", "base", "Ours", "Theirs")},
    {"the height", [](TMap& m) { m.Resize(10, 9); }, [](TMap& m) { m.Resize(10, 12); },
     "conflict: height: base 8, ours 9, theirs 12",
     Conflict("header", Null, Null, "height", 8, 9, 12)},
    {"a parameter", [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 2); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 4); },
     "conflict: object BUTTON at (3,6), w6: base 0, ours 2, theirs 4",
     Conflict("object", 3, 6, "w6", 0, 2, 4)},
    {"a deleted object changed", [](TMap& m) { DeleteObjectAt(m, okButton, 3, 6); },
     [](TMap& m) { ObjectAt(m, okButton, 3, 6)->SetProp(propColor, 4); },
     "conflict: object BUTTON at (3,6): base BUTTON at (3,6), words 0 0 100 0 1 0 0 0, ours "
     "deleted, theirs BUTTON at (3,6), words 0 0 100 0 1 4 0 0",
     Conflict("object", 3, 6, Null, ButtonJson(0), Null, ButtonJson(4))},
    {"a location text", [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("ours")); },
     [](TMap& m) { LocationAt(m, 1, 1)->SetText(QStringLiteral("theirs")); },
     "conflict: location (1,1), text: base \"a\", ours \"ours\", theirs \"theirs\"",
     Conflict("location", 1, 1, "text", "a", "ours", "theirs")},
    {"a changed location deleted", [](TMap& m) { LocationAt(m, 2, 2)->SetX(6); },
     [](TMap& m) { m.DeleteLocation(LocationAt(m, 2, 2)); },
     "conflict: location (2,2): base (2,2) \"b\", ours (6,2) \"b\", theirs deleted",
     Conflict("location", 2, 2, Null, QJsonObject{{"x", 2}, {"y", 2}, {"text", "b"}},
              QJsonObject{{"x", 6}, {"y", 2}, {"text", "b"}}, Null)},
    {"two palettes", [](TMap& m) { GivePalette(m, 4); }, [](TMap& m) { GivePalette(m, 2); },
     "conflict: palette: base none, ours 128 x 16 pixels, 4 tiles, opaque, pixels f874becc012d, "
     "theirs 64 x 16 pixels, 2 tiles, opaque, pixels 0f5bfe013c26",
     Conflict("palette", Null, Null, Null, Null,
              "128 x 16 pixels, 4 tiles, opaque, pixels f874becc012d",
              "64 x 16 pixels, 2 tiles, opaque, pixels 0f5bfe013c26")},
};
// clang-format on

} // namespace

class tst_ToolMerge : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanMerge_takesBothSidesAndExitsZero();
    void cleanMerge_intoOursItself();
    void sameAdditionOnBothSides_once();
    void conflicts_data();
    void conflicts();
    void conflicts_outHoldsOursAtEachAndTheRestMerged();
    void tooManyObjects_aConflictNeverABrokenFile();
    void exitCodes_data();
    void exitCodes();
    void unwritableOut_leavesOursAsItWas();

private:
    QString Save(const QString& name, TEdit edit) {
        return SaveEditedMap(Dir.filePath(name), edit);
    }
    TRun Merge(const QString& ours, const QString& theirs, const QString& out,
               const QStringList& options = {}) {
        return RunTool(QStringList{QStringLiteral("merge")} + options +
                       QStringList{Base, ours, theirs, QStringLiteral("-o"), out});
    }
    static void Load(TMap& map, const QString& file) { QCOMPARE(LoadMapFile(map, file), 0); }
    QTemporaryDir Dir;
    QString Base;
};

void tst_ToolMerge::initTestCase() {
    QVERIFY(Dir.isValid());
    Base = Save(QStringLiteral("base.mapa"), nullptr);
}

void tst_ToolMerge::cleanMerge_takesBothSidesAndExitsZero() {
    const QString ours = Save(QStringLiteral("ours.mapa"), [](TMap& m) {
        m.SetBrick(3, 3, 54);
        ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3);
    });
    const QString theirs = Save(QStringLiteral("theirs.mapa"), [](TMap& m) {
        m.SetBrick(4, 4, 55);
        m.SetName(QStringLiteral("Theirs"));
        AddLocation(m, 6, 6, "new");
    });
    const QString out = Dir.filePath(QStringLiteral("out.mapa"));
    const TRun run = Merge(ours, theirs, out);
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, QByteArray());
    TMap merged, expected;
    Load(merged, out);
    MakeEdited(expected, [](TMap& m) {
        m.SetBrick(3, 3, 54);
        ObjectAt(m, okDoor, 5, 3)->SetProp(propLength, 3);
        m.SetBrick(4, 4, 55);
        m.SetName(QStringLiteral("Theirs"));
        AddLocation(m, 6, 6, "new");
    });
    QVERIFY(DiffMaps(expected, merged).Same());

    const TRun json = Merge(ours, theirs, out, {QStringLiteral("--json")});
    QCOMPARE(json.ExitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(json.Out).object(),
             QJsonObject({{"conflicts", QJsonArray()}}));
}

// git's merge driver: "%O %A %B -o %A".
void tst_ToolMerge::cleanMerge_intoOursItself() {
    const QString ours = Save(QStringLiteral("self.mapa"), [](TMap& m) { m.SetBrick(3, 3, 54); });
    const QString theirs =
        Save(QStringLiteral("selftheirs.mapa"), [](TMap& m) { m.SetBrick(4, 4, 55); });
    QCOMPARE(Merge(ours, theirs, ours).ExitCode, 0);
    TMap merged;
    Load(merged, ours);
    QCOMPARE(merged.GetBrick(3, 3), uint8_t(54));
    QCOMPARE(merged.GetBrick(4, 4), uint8_t(55));
}

void tst_ToolMerge::sameAdditionOnBothSides_once() {
    const TEdit add = [](TMap& m) {
        Add(m, okTrigger, 1, 4);
        m.SortObjects();
        AddLocation(m, 5, 5, "x");
    };
    const QString ours = Save(QStringLiteral("addours.mapa"), add);
    const QString theirs = Save(QStringLiteral("addtheirs.mapa"), add);
    const QString out = Dir.filePath(QStringLiteral("added.mapa"));
    QCOMPARE(Merge(ours, theirs, out).ExitCode, 0);
    // The same bytes as either side.
    QCOMPARE(FileBytes(out), FileBytes(ours));
}

void tst_ToolMerge::conflicts_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(ConflictCases)); ++i)
        QTest::newRow(ConflictCases[i].Name) << i;
}

void tst_ToolMerge::conflicts() {
    QFETCH(int, row);
    const TConflictCase& c = ConflictCases[row];
    const QString ours = Save(QStringLiteral("c%1ours.mapa").arg(row), c.Ours);
    const QString theirs = Save(QStringLiteral("c%1theirs.mapa").arg(row), c.Theirs);
    const QString out = Dir.filePath(QStringLiteral("c%1out.mapa").arg(row));
    const TRun text = Merge(ours, theirs, out);
    QCOMPARE(text.ExitCode, 4);
    QCOMPARE(OutLines(text),
             QStringList({c.Line, QFileInfo(out).filePath() + ": 1 conflict, ours kept at each"}));
    const TRun json = Merge(ours, theirs, out, {QStringLiteral("--json")});
    QCOMPARE(json.ExitCode, 4);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json.Out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root, QJsonObject({{"conflicts", QJsonArray({c.Json})}}));
}

void tst_ToolMerge::conflicts_outHoldsOursAtEachAndTheRestMerged() {
    const QString ours = Save(QStringLiteral("mixours.mapa"), [](TMap& m) {
        m.SetBrick(3, 3, 54);
        m.SetBrick(5, 5, 56);
    });
    const QString theirs = Save(QStringLiteral("mixtheirs.mapa"), [](TMap& m) {
        m.SetBrick(3, 3, 60);
        m.SetBrick(6, 6, 61);
    });
    const QString out = Dir.filePath(QStringLiteral("mixout.mapa"));
    QCOMPARE(Merge(ours, theirs, out).ExitCode, 4);
    TMap merged;
    Load(merged, out);
    QCOMPARE(merged.GetBrick(3, 3), uint8_t(54));
    QCOMPARE(merged.GetBrick(5, 5), uint8_t(56));
    QCOMPARE(merged.GetBrick(6, 6), uint8_t(61));
}

void tst_ToolMerge::tooManyObjects_aConflictNeverABrokenFile() {
    TMap base;
    for (int i = 0; i < 250; ++i)
        Add(base, okButton, i % 20, i / 20);
    const QString basePath = Dir.filePath(QStringLiteral("full-base.mapa"));
    SaveMapFile(base, basePath);
    TMap ours, theirs;
    ours.Assign(base);
    theirs.Assign(base);
    for (int i = 0; i < 5; ++i)
        Add(ours, okTrigger, i, 50);
    for (int i = 0; i < 5; ++i)
        Add(theirs, okDoor, i, 60);
    const QString oursPath = Dir.filePath(QStringLiteral("full-ours.mapa"));
    const QString theirsPath = Dir.filePath(QStringLiteral("full-theirs.mapa"));
    SaveMapFile(ours, oursPath);
    SaveMapFile(theirs, theirsPath);
    const QString out = Dir.filePath(QStringLiteral("full-out.mapa"));
    const TRun run = RunTool(
        {QStringLiteral("merge"), basePath, oursPath, theirsPath, QStringLiteral("-o"), out});
    QCOMPARE(run.ExitCode, 4);
    QCOMPARE(OutLines(run).value(0),
             QStringLiteral("conflict: objects: base 250, ours 255, theirs 255 (more than a map "
                            "holds: their additions are left out)"));
    TMap merged;
    Load(merged, out);
    QCOMPARE(merged.ObjectCount(), 255);
    QVERIFY(DiffMaps(ours, merged).Same());
}

void tst_ToolMerge::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString base = Dir.filePath(QStringLiteral("base.mapa"));
    const QString out = Dir.filePath(QStringLiteral("codes.mapa"));
    QFile text(Dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text");
    text.close();
    QTest::newRow("no output") << QStringList{"merge", base, base, base} << 1
                               << "the output file is missing";
    QTest::newRow("two maps") << QStringList{"merge", base, base, "-o", out} << 1
                              << "missing argument";
    QTest::newRow("not a map") << QStringList{"merge", base, text.fileName(), base, "-o", out} << 2
                               << "unknown map format";
    QTest::newRow("a missing file")
        << QStringList{"merge", base, base, Dir.filePath("none.mapa"), "-o", out} << 3
        << "none.mapa";
}

void tst_ToolMerge::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const TRun run = RunTool(args);
    QCOMPARE(run.ExitCode, code);
    QVERIFY2(QString::fromUtf8(run.Err).contains(message), run.Err.constData());
    QVERIFY(!QFileInfo::exists(Dir.filePath(QStringLiteral("codes.mapa"))));
}

void tst_ToolMerge::unwritableOut_leavesOursAsItWas() {
    const QString ours = Save(QStringLiteral("keep.mapa"), [](TMap& m) { m.SetBrick(3, 3, 54); });
    const QString theirs =
        Save(QStringLiteral("keeptheirs.mapa"), [](TMap& m) { m.SetBrick(4, 4, 55); });
    const QByteArray before = FileBytes(ours);
    const QString folder = Dir.filePath(QStringLiteral("a-folder"));
    QVERIFY(QDir().mkpath(folder));
    const TRun run = Merge(ours, theirs, folder);
    QCOMPARE(run.ExitCode, 3);
    QVERIFY(!run.Err.isEmpty());
    QCOMPARE(FileBytes(ours), before);
}

QTEST_GUILESS_MAIN(tst_ToolMerge)
#include "tst_ToolMerge.moc"
