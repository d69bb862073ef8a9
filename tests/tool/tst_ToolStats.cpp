// Runs the built kestrel-tool stats on maps made here whose counts are
// worked out by hand: the JSON object, the text lines and the exit codes.
#include "../document/BrickRows.h"
#include "MapFile.h"
#include "ToolRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

namespace {

// Left items: red respawn, shotgun, red armour; right: blue respawn,
// shotgun, yellow armour; the middle column (armour, empty, red flag) in
// neither half.
void MakeMap(TMap& map) {
    brick_rows::Draw(map, {"R#a#B", "sa.ys", "##r##"});
    for (int kind : {okTeleport, okButton, okTeleport, okTrigger}) {
        TMapObject* o = map.AddObject();
        o->FromRecord(DefaultRecord(kind));
        o->SetX(1);
        o->SetY(2);
    }
    map.AddLocation()->SetText(QStringLiteral("red base"));
    map.AddLocation()->SetText(QStringLiteral("blue base"));
}

QJsonObject Counts(std::initializer_list<std::pair<const char*, int>> counts) {
    QJsonObject object;
    for (const auto& [key, count] : counts)
        object.insert(QLatin1String(key), count);
    return object;
}

} // namespace

class tst_ToolStats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void json_countsOfAHandWorkedMap();
    void text_theSameInReadableLines();
    void exitCodes_data();
    void exitCodes();

private:
    QTemporaryDir Dir;
    QString MapPath;
};

void tst_ToolStats::initTestCase() {
    QVERIFY(Dir.isValid());
    TMap map;
    MakeMap(map);
    MapPath = Dir.filePath(QStringLiteral("team.mapa"));
    SaveMapFile(map, MapPath);
    QFile text(Dir.filePath(QStringLiteral("text.mapa")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a map at all") > 0);
}

void tst_ToolStats::json_countsOfAHandWorkedMap() {
    const TRun run = RunTool({QStringLiteral("stats"), QStringLiteral("--json"), MapPath});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.Out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(doc.isObject());
    const QJsonObject stats = doc.object();
    QCOMPARE(stats.keys(), (QStringList{"asymmetry", "bricks", "halves", "locations", "objects"}));
    QCOMPARE(stats.value("bricks").toObject(),
             Counts({{"1", 2}, {"17", 1}, {"18", 2}, {"35", 1}, {"36", 1}, {"40", 1}, {"54", 6}}));
    QCOMPARE(stats.value("objects").toObject(), Counts({{"1", 2}, {"2", 1}, {"4", 1}}));
    QCOMPARE(stats.value("locations").toInt(-1), 2);
    const QJsonObject halves = stats.value("halves").toObject();
    QCOMPARE(halves.keys(), (QStringList{"left", "right"}));
    QCOMPARE(halves.value("left").toObject(), Counts({{"1", 1}, {"18", 1}, {"35", 1}}));
    QCOMPARE(halves.value("right").toObject(), Counts({{"1", 1}, {"17", 1}, {"36", 1}}));
    QCOMPARE(stats.value("asymmetry").toObject(),
             Counts({{"mirror-x", 3}, {"mirror-y", 6}, {"rotate", 8}}));
}

void tst_ToolStats::text_theSameInReadableLines() {
    const TRun run = RunTool({QStringLiteral("stats"), MapPath});
    QCOMPARE(run.ExitCode, 0);
    const QStringList lines = QString::fromUtf8(run.Out).split(QLatin1Char('\n'));
    const auto row = [](const QString& label, const QString& rest) {
        return QStringLiteral("  ") + label.leftJustified(28) + QLatin1Char(' ') + rest;
    };
    const QStringList expected{"Bricks:",
                               row("1", "2"),
                               row("17", "1"),
                               row("18", "2"),
                               row("35", "1"),
                               row("36", "1"),
                               row("40", "1"),
                               row("54", "6"),
                               "Objects:",
                               row("TELEPORT (1)", "2"),
                               row("BUTTON (2)", "1"),
                               row("TRIGGER (4)", "1"),
                               "Locations: 2",
                               "Items by half:",
                               row("value", "left  right"),
                               row("1", "1     1"),
                               row("17", "0     1"),
                               row("18", "1     0"),
                               row("35", "1     0"),
                               row("36", "0     1"),
                               "Asymmetry:",
                               row("left-right (x -> W - 1 - x)", "3"),
                               row("top-bottom (y -> H - 1 - y)", "6"),
                               row("half-turn (both)", "8"),
                               ""};
    QCOMPARE(lines, expected);
}

void tst_ToolStats::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrStart");
    QTest::newRow("a map") << QStringList{"team.mapa"} << 0 << "";
    QTest::newRow("not a map") << QStringList{"text.mapa"} << 2 << "error: unknown map format";
    QTest::newRow("missing file") << QStringList{"missing.mapa"} << 3 << "error: ";
    QTest::newRow("no file") << QStringList{} << 1 << "error: missing argument";
    QTest::newRow("two files") << QStringList{"team.mapa", "team.mapa"} << 1
                               << "error: unexpected argument";
    QTest::newRow("unknown option")
        << QStringList{"--fast", "team.mapa"} << 1 << "error: Unknown option 'fast'.";
}

void tst_ToolStats::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrStart);
    for (QString& arg : args)
        if (!arg.startsWith(QLatin1Char('-')))
            arg = Dir.filePath(arg);
    const TRun run = RunTool(QStringList{QStringLiteral("stats")} + args);
    QCOMPARE(run.ExitCode, exitCode);
    const QString err = QString::fromUtf8(run.Err);
    if (stderrStart.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.startsWith(stderrStart), qPrintable(err));
    // Nothing on stdout when the map could not be read.
    if (exitCode != 0)
        QCOMPARE(run.Out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_ToolStats)
#include "tst_ToolStats.moc"
