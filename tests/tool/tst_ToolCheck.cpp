// Runs the built kestrel-tool check on maps made here: exit codes, the text
// lines and the JSON, several files with mixed results, and the order of
// many files checked in parallel.
#include "Map.h"
#include "MapChecker.h"
#include "MapFile.h"
#include "ToolRun.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// What kestrel-tool check printed, as text.
struct TCheckRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TCheckRun RunCheck(const QStringList& args) {
    const TRun run = RunTool(QStringList{QStringLiteral("check")} + args);
    return {run.ExitCode, QString::fromUtf8(run.Out), QString::fromUtf8(run.Err)};
}

// A clean 12 x 8 map: walled, one respawn.
void MakeClean(TMap& map) {
    // MakeMap and the escape test build on this map, so a problem in it would turn up in their
    // output too. The brick set last lies inside the border.
    map.Resize(12, 8);
    map.FillBorder(182);
    map.SetBrick(3, 6, 34);
}

// The order matters: the test of many files casts i % 3 to this type, so 0 is Clean, 1 is Warnings
// and 2 is Errors.
enum class TKind { Clean, Warnings, Errors };

// Problems by kind: warnings (an unknown brick, an open edge cell), or an
// error besides (a button whose door is missing).
void MakeMap(TMap& map, TKind kind, int variant = 0) {
    MakeClean(map);
    if (kind == TKind::Clean)
        return;
    // variant % 6 moves the brick over columns 5 to 10, short of the right wall in column 11.
    // Variant 7 puts it in column 6.
    map.SetBrick(5 + variant % 6, 2, 44);
    map.SetBrick(0, 4, 0);
    if (kind == TKind::Warnings)
        return;
    // No door is added, so target 7 has nothing to match. As the first object of the map, the
    // button has the index 0 that the JSON test expects.
    TMapObject* button = map.AddObject();
    button->FromRecord(DefaultRecord(okButton));
    button->SetX(5);
    button->SetY(5);
    button->SetProp(propTarget, 7);
}

// The text lines the tool gives for a map, made by the checker here.
QString ExpectedText(const QString& file, const TMap& map) {
    // The problems are written in the order CheckMap returns them, so a test that uses this text
    // demands the same order from the tool. The wording is held by the literal lines in
    // text_linesOrderedByRowThenColumn.
    const std::vector<TMapProblem> problems = CheckMap(map);
    if (problems.empty())
        return file + QStringLiteral(": no problems\n");
    QString text;
    for (const TMapProblem& p : problems)
        text += QStringLiteral("%1:%2:%3: %4: %5 [%6]\n")
                    .arg(file)
                    .arg(p.X)
                    .arg(p.Y)
                    .arg(SeverityName(p.Severity), p.Message, QLatin1String(p.Code));
    return text;
}

} // namespace

class tst_ToolCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void text_linesOrderedByRowThenColumn();
    void json_oneElementPerFile();
    void mixedFiles_allCheckedAndReported();
    void manyFiles_keepTheirOrderUnderParallelChecking();
    void sample_checksClean();
    void text_escapesControlCharactersOfLocationTexts();

private:
    QString Save(const QString& name, TKind kind, int variant = 0);
    // Holds the maps saved by these tests and is removed with the test object. missing.mapa must
    // never be written here, as two tests need it absent.
    QTemporaryDir Dir;
};

QString tst_ToolCheck::Save(const QString& name, TKind kind, int variant) {
    TMap map;
    MakeMap(map, kind, variant);
    const QString path = Dir.filePath(name);
    SaveMapFile(map, path);
    return path;
}

// Qt Test calls this before the tests, which rely on these files by name. text.mapa can be opened
// but holds plain text, so reading it must fail on the format and not on access.
void tst_ToolCheck::initTestCase() {
    QVERIFY(Dir.isValid());
    Save(QStringLiteral("clean.mapa"), TKind::Clean);
    Save(QStringLiteral("warnings.mapa"), TKind::Warnings);
    Save(QStringLiteral("errors.mapa"), TKind::Errors);
    QFile text(Dir.filePath(QStringLiteral("text.mapa")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a map at all") > 0);
}

// The codes expected are 0 without errors, 1 for wrong usage, 2 for an unknown format, 3 for a
// missing file and 4 for errors, or for warnings under --strict. An empty stderrStart means that
// stderr must stay empty; %1 stands for the folder.
void tst_ToolCheck::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrStart");
    QTest::newRow("clean") << QStringList{"clean.mapa"} << 0 << "";
    QTest::newRow("warnings only") << QStringList{"warnings.mapa"} << 0 << "";
    QTest::newRow("warnings, strict") << QStringList{"--strict", "warnings.mapa"} << 4 << "";
    QTest::newRow("clean, strict") << QStringList{"--strict", "clean.mapa"} << 0 << "";
    QTest::newRow("errors") << QStringList{"errors.mapa"} << 4 << "";
    QTest::newRow("errors, json") << QStringList{"--json", "errors.mapa"} << 4 << "";
    QTest::newRow("not a map") << QStringList{"text.mapa"} << 2
                               << "error: %1/text.mapa: unknown map format";
    QTest::newRow("missing file") << QStringList{"missing.mapa"} << 3 << "error: %1/missing.mapa: ";
    QTest::newRow("no file") << QStringList{} << 1 << "error: missing argument";
    QTest::newRow("unknown option")
        << QStringList{"--fast", "clean.mapa"} << 1 << "error: Unknown option 'fast'.";
}

void tst_ToolCheck::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrStart);
    // Names become paths in Dir while options stay: "--strict" is kept and "clean.mapa" gets the
    // folder in front.
    for (QString& arg : args)
        if (!arg.startsWith(QLatin1Char('-')))
            arg = Dir.filePath(arg);
    const TCheckRun run = RunCheck(args);
    QCOMPARE(run.ExitCode, exitCode);
    // Every text starts with an empty string, so the empty case needs an exact comparison.
    // Elsewhere a prefix is enough, which leaves the reason given for a missing file open.
    if (stderrStart.isEmpty())
        QCOMPARE(run.Err, QString());
    else
        QVERIFY2(run.Err.startsWith(QString(stderrStart).replace(QStringLiteral("%1"), Dir.path())),
                 qPrintable(run.Err));
}

void tst_ToolCheck::text_linesOrderedByRowThenColumn() {
    const QString file = Dir.filePath(QStringLiteral("errors.mapa"));
    const TCheckRun run = RunCheck({file});
    // The rows are 2, 4 and 5 while the columns are 5, 0 and 5, so an order by column first would
    // put the second line on top.
    QCOMPARE(run.Out,
             file + ":5:2: warning: brick 44 at (5, 2) has no meaning [unknown-brick]\n" + file +
                 ":0:4: warning: the left edge is not wall at (0, 4) [open-border]\n" + file +
                 ":5:5: error: BUTTON at (5, 5) targets 7, but no door has the targetname 7 "
                 "[target-without-door]\n");
    const QString clean = Dir.filePath(QStringLiteral("clean.mapa"));
    QCOMPARE(RunCheck({clean}).Out, clean + ": no problems\n");
}

void tst_ToolCheck::json_oneElementPerFile() {
    const QString errors = Dir.filePath(QStringLiteral("errors.mapa"));
    const QString clean = Dir.filePath(QStringLiteral("clean.mapa"));
    const QString text = Dir.filePath(QStringLiteral("text.mapa"));
    const TCheckRun run = RunCheck({"--json", errors, clean, text});
    // 2 is expected although errors.mapa alone gives 4: the file that could not be read decides.
    QCOMPARE(run.ExitCode, 2);
    QJsonParseError error;
    const QJsonArray files = QJsonDocument::fromJson(run.Out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(files.size(), 3);

    const QJsonObject first = files[0].toObject();
    // keys() returns the names sorted, whatever their order in the output. Comparing the full list
    // also shows that a file that was read has no "error" key.
    QCOMPARE(first.keys(), (QStringList{"file", "problems"}));
    QCOMPARE(first["file"].toString(), errors);
    const QJsonArray problems = first["problems"].toArray();
    QCOMPARE(problems.size(), 3);
    const QJsonObject brick = problems[0].toObject();
    QCOMPARE(brick.keys(),
             (QStringList{"code", "location", "message", "object", "severity", "x", "y"}));
    QCOMPARE(brick["severity"].toString(), QStringLiteral("warning"));
    QCOMPARE(brick["code"].toString(), QStringLiteral("unknown-brick"));
    QCOMPARE(brick["x"].toInt(), 5);
    QCOMPARE(brick["y"].toInt(), 2);
    // isNull is false for an absent key, so this demands the key with a null value.
    QVERIFY(brick["object"].isNull());
    QVERIFY(brick["location"].isNull());
    QCOMPARE(brick["message"].toString(), QStringLiteral("brick 44 at (5, 2) has no meaning"));
    const QJsonObject button = problems[2].toObject();
    QCOMPARE(button["severity"].toString(), QStringLiteral("error"));
    QCOMPARE(button["code"].toString(), QStringLiteral("target-without-door"));
    // The default of -1 keeps a null or absent value from passing as object 0.
    QCOMPARE(button["object"].toInt(-1), 0);
    QVERIFY(button["location"].isNull());

    QCOMPARE(files[1].toObject()["problems"].toArray().size(), 0);
    // A file that cannot be read still gets its element, so the elements line up with the
    // arguments.
    const QJsonObject unreadable = files[2].toObject();
    QCOMPARE(unreadable["error"].toString(), QStringLiteral("unknown map format"));
    QCOMPARE(unreadable["problems"].toArray().size(), 0);
}

void tst_ToolCheck::mixedFiles_allCheckedAndReported() {
    const QString errors = Dir.filePath(QStringLiteral("errors.mapa"));
    const QString clean = Dir.filePath(QStringLiteral("clean.mapa"));
    const QString text = Dir.filePath(QStringLiteral("text.mapa"));
    const QString missing = Dir.filePath(QStringLiteral("missing.mapa"));
    // Each bad file stands before a good one, so the output matches only if the tool goes on after
    // a failure. The missing file's 3 is expected over the 2 and 4 the others give alone.
    const TCheckRun run = RunCheck({text, errors, missing, clean});
    QCOMPARE(run.ExitCode, 3);
    TMap map;
    MakeMap(map, TKind::Errors);
    QCOMPARE(run.Out, ExpectedText(errors, map) + clean + ": no problems\n");
    const QStringList lines = run.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("error: ") + text + QStringLiteral(": unknown map format"));
    QVERIFY(lines[1].startsWith(QStringLiteral("error: ") + missing + QStringLiteral(": ")));
}

void tst_ToolCheck::manyFiles_keepTheirOrderUnderParallelChecking() {
    QStringList files;
    QString expected;
    for (int i = 0; i < 60; ++i) {
        TMap map;
        // Kinds repeat every 3 files and palettes every 4, so 60 files hold each pairing of the
        // two five times.
        MakeMap(map, TKind(i % 3), i);
        // Some with a palette of two tiles, and a brick past them.
        if (i % 4 == 0) {
            QImage tiles(64, 16, QImage::Format_RGB32);
            tiles.fill(Qt::darkGreen);
            map.SetPalette(tiles);
            map.SetBrick(2 + i % 8, 3, 60);
        }
        // Names count down, from many-59 for i = 0 to many-0 for i = 59, so output sorted by name
        // would not match the order of the arguments.
        const QString name = Dir.filePath(QStringLiteral("many-%1.mapa").arg(59 - i));
        SaveMapFile(map, name);
        files << name;
        expected += ExpectedText(name, map);
    }
    const TCheckRun run = RunCheck(files);
    QCOMPARE(run.ExitCode, 4);
    QCOMPARE(run.Out, expected);
}

void tst_ToolCheck::sample_checksClean() {
    const QString map = QStringLiteral(KESTREL_EXAMPLES "/sample.mapa");
    const QString demo = QStringLiteral(KESTREL_EXAMPLES "/sample.qdm");
    // With --strict a mere warning would give exit code 4, so both samples must be free of
    // warnings too.
    const TCheckRun run = RunCheck({"--strict", map, demo});
    QCOMPARE(run.Out, map + ": no problems\n" + demo + ": no problems\n");
    QCOMPARE(run.ExitCode, 0);
}

void tst_ToolCheck::text_escapesControlCharactersOfLocationTexts() {
    TMap map;
    MakeClean(map);
    TLocation* location = map.AddLocation();
    location->SetX(20);
    location->SetY(3);
    // The literal is split because \x takes in all hex digits that follow: in one piece, \x9b2
    // would be read as a single character. The location lies at column 20 of 12, so the checker
    // reports it and its text reaches the output.
    location->SetText(QStringLiteral("red \x1b[31m csi \x9b"
                                     "2J"));
    const QString file = Dir.filePath(QStringLiteral("escapes.mapa"));
    SaveMapFile(map, file);
    const TCheckRun run = RunCheck({file});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out, file + ":20:3: warning: the location \"red \\u001b[31m csi \\u009b2J\" at "
                             "(20, 3) lies outside the 12 x 8 map [location-off-map]\n");
}

QTEST_GUILESS_MAIN(tst_ToolCheck)
#include "tst_ToolCheck.moc"
