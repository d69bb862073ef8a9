// Runs the built kestrel-tool replace on maps and a demo made here: a table
// of cases (whole map, area, swap, nothing matched, dry run, -o, the demo
// with and without -o, malformed arguments, unreadable files) with their
// exit codes, lines and the files they leave; and the map written back the
// same as the editor would save it, objects, locations, header and palette
// included.
#include "BrickReplace.h"
#include "Bzip2Coder.h"
#include "Map.h"
#include "MapFile.h"
#include "ToolRun.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace kestrel;

namespace {

using TPairs = QList<QPair<int, int>>;

// 8 x 4: the respawns 35, 36, 35 twice over, walls of 182 around, an 18;
// three objects, two locations and (unless for the demo, which would carry
// it uncompressed) a palette of four tiles.
void MakeMap(TMap& map, bool palette = true) {
    map.Resize(8, 4);
    map.SetName(QStringLiteral("respawn swap"));
    map.SetAuthor(QStringLiteral("tests"));
    map.Background = 3;
    const char rows[4][9] = {"wwwwwwww", "wABA..aw", "w..ABA.w", "wwwwwwww"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = rows[y][x];
            map.SetBrick(x, y, c == 'w' ? 182 : c == 'A' ? 35 : c == 'B' ? 36 : c == 'a' ? 18 : 0);
        }
    for (int kind : {okDoor, okButton, okTeleport}) {
        TMapObject* object = map.AddObject();
        object->FromRecord(DefaultRecord(kind));
        object->SetX(1 + kind);
        object->SetY(1);
    }
    map.SortObjects();
    for (int i = 0; i < 2; ++i) {
        TLocation* location = map.AddLocation();
        location->SetX(2 + i);
        location->SetY(2);
        location->SetText(QStringLiteral("^%1 base").arg(i + 1));
    }
    if (!palette)
        return;
    QImage picture(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 8, (x + y) % 256));
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    picture.save(&bmp, "BMP");
    map.SetPalette(picture, bmp.data());
}

QByteArray DemoOf(const QByteArray& mapImage) {
    QBuffer source;
    source.setData(mapImage);
    source.open(QIODevice::ReadOnly);
    QBuffer packed;
    packed.open(QIODevice::WriteOnly);
    BZCompress(source, packed);
    return "QZRDEMO-" + packed.data();
}

// A file replaced through the safe writer is a new file: another inode.
ino_t Inode(const QString& path) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file the editor would save after the same replace.
QByteArray Expected(const TPairs& pairs, const TCellRect& area, bool palette = true) {
    TMap map;
    MakeMap(map, palette);
    TBrickReplace replace;
    for (const auto& [from, to] : pairs)
        replace.Add(uint8_t(from), uint8_t(to));
    replace.Apply(map.Bricks(), area.Right < area.Left ? TBrickReplace::Whole(map.Bricks()) : area);
    return WriteMapData(map);
}

} // namespace

class tst_ToolReplace : public QObject {
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void replaceTwiceGivesTheSameBytes();
};

void tst_ToolReplace::replace_data() {
    QTest::addColumn<QStringList>("args"); // FILE, DEMO, OUT stand for the paths
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the first line of stderr
    // "FILE", "OUT" (from FILE), "DEMO-OUT" (from the demo) or "" for nothing.
    QTest::addColumn<QString>("written");
    QTest::addColumn<TPairs>("pairs");   // what the written map has replaced
    QTest::addColumn<TCellRect>("area"); // empty: the whole map

    const TCellRect whole;
    const QString none;
    QTest::newRow("whole map") << QStringList{"FILE", "--brick", "35:54"} << 0
                               << "4 bricks replaced\n"
                               << none << "FILE" << TPairs{{35, 54}} << whole;
    QTest::newRow("area") << QStringList{"FILE", "--brick", "35:54", "--area", "0,0,3,1"} << 0
                          << "2 bricks replaced\n"
                          << none << "FILE" << TPairs{{35, 54}} << TCellRect{0, 0, 3, 1};
    QTest::newRow("area past the map")
        << QStringList{"FILE", "--brick=182:54", "--area=6,2,255,255"} << 0 << "3 bricks replaced\n"
        << none << "FILE" << TPairs{{182, 54}} << TCellRect{6, 2, 255, 255};
    QTest::newRow("swap") << QStringList{"FILE", "--brick", "35:36", "--brick", "36:35"} << 0
                          << "6 bricks replaced\n"
                          << none << "FILE" << TPairs{{35, 36}, {36, 35}} << whole;
    QTest::newRow("nothing matched, file not rewritten")
        << QStringList{"FILE", "--brick", "99:1"} << 0 << "0 bricks replaced\n"
        << none << "" << TPairs{} << whole;
    QTest::newRow("dry run") << QStringList{"FILE",    "--brick", "35:36",
                                            "--brick", "36:35",   "--dry-run"}
                             << 0 << "6 bricks would be replaced\n"
                             << none << "" << TPairs{} << whole;
    QTest::newRow("dry run, a pair to itself changes nothing")
        << QStringList{"FILE", "--brick", "35:35", "--dry-run"} << 0
        << "0 bricks would be replaced\n"
        << none << "" << TPairs{} << whole;
    QTest::newRow("-o") << QStringList{"FILE", "--brick", "18:19", "-o", "OUT"} << 0
                        << "1 bricks replaced\n"
                        << none << "OUT" << TPairs{{18, 19}} << whole;
    QTest::newRow("-o, nothing matched")
        << QStringList{"FILE", "--brick", "99:1", "-o", "OUT"} << 0 << "0 bricks replaced\n"
        << none << "OUT" << TPairs{} << whole;
    QTest::newRow("demo without -o")
        << QStringList{"DEMO", "--brick", "35:54"} << 3 << ""
        << "error: DEMO is a demo recording and cannot be rewritten; name the map file to write "
           "with -o"
        << "" << TPairs{} << whole;
    QTest::newRow("demo with -o") << QStringList{"DEMO", "--brick", "35:54", "--output", "OUT"} << 0
                                  << "4 bricks replaced\n"
                                  << none << "DEMO-OUT" << TPairs{{35, 54}} << whole;
    QTest::newRow("demo, dry run") << QStringList{"DEMO", "--brick", "35:54", "--dry-run"} << 0
                                   << "4 bricks would be replaced\n"
                                   << none << "" << TPairs{} << whole;

    auto refused = [&](const char* name, const QStringList& args, int code, const char* err) {
        QTest::newRow(name) << args << code << "" << err << "" << TPairs{} << whole;
    };
    refused("no pair", {"FILE"}, 1, "error: no --brick OLD:NEW given");
    refused("no pair, only an area", {"FILE", "--area", "0,0,1,1"}, 1,
            "error: no --brick OLD:NEW given");
    refused("pair without a colon", {"FILE", "--brick", "35-36"}, 1,
            "error: malformed pair \"35-36\": give OLD:NEW");
    refused("pair with a part missing", {"FILE", "--brick", "35:"}, 1,
            "error: brick value \"\" is not a number");
    refused("pair of three", {"FILE", "--brick", "1:2:3"}, 1,
            "error: malformed pair \"1:2:3\": give OLD:NEW");
    refused("pair of words", {"FILE", "--brick", "red:yellow"}, 1,
            "error: brick value \"red\" is not a number");
    refused("value above 255", {"FILE", "--brick", "35:256"}, 1,
            "error: brick value 256 is out of range 0 to 255");
    refused("negative value", {"FILE", "--brick=-1:5"}, 1,
            "error: brick value -1 is out of range 0 to 255");
    refused("one value, two new ones", {"FILE", "--brick", "35:36", "--brick", "35:37"}, 1,
            "error: brick 35 is given two new values (36 and 37)");
    refused("area of three numbers", {"FILE", "--brick", "35:36", "--area", "1,2,3"}, 1,
            "error: malformed area \"1,2,3\": give X1,Y1,X2,Y2");
    refused("area corners swapped", {"FILE", "--brick", "35:36", "--area", "5,0,2,3"}, 1,
            "error: malformed area \"5,0,2,3\": X1,Y1 is the top left corner, X2,Y2 the "
            "bottom right one");
    refused("area out of range", {"FILE", "--brick", "35:36", "--area", "0,0,300,1"}, 1,
            "error: area coordinate 300 is out of range 0 to 255");
    refused("second file", {"FILE", "OUT", "--brick", "35:36"}, 1,
            "error: unexpected argument \"OUT\"");
    refused("not a map", {"TEXT", "--brick", "35:36"}, 2, "error: unknown map format");
    refused("missing file", {"MISSING", "--brick", "35:36"}, 3, "error: Cannot open the file");
}

void tst_ToolReplace::replace() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, written);
    QFETCH(TPairs, pairs);
    QFETCH(TCellRect, area);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TMap map;
    MakeMap(map);
    const QByteArray original = WriteMapData(map);
    const QHash<QString, QString> paths{{"FILE", dir.filePath("map.mapa")},
                                        {"DEMO", dir.filePath("match.qdm")},
                                        {"OUT", dir.filePath("out.mapa")},
                                        {"TEXT", dir.filePath("notes.mapa")},
                                        {"MISSING", dir.filePath("missing.mapa")}};
    Write(paths["FILE"], original);
    TMap demoMap;
    MakeMap(demoMap, false);
    const QByteArray demo = DemoOf(WriteMapData(demoMap));
    Write(paths["DEMO"], demo);
    Write(paths["TEXT"], "not a map");
    const ino_t fileInode = Inode(paths["FILE"]);

    QStringList real;
    for (const QString& arg : args)
        real << paths.value(arg, arg);
    const TRun run = RunTool(QStringList{QStringLiteral("replace")} + real);
    QCOMPARE(run.ExitCode, exitCode);
    QCOMPARE(QString::fromUtf8(run.Out), out);
    QString firstLine = QString::fromUtf8(run.Err).section(u'\n', 0, 0);
    for (auto it = paths.begin(); it != paths.end(); ++it)
        firstLine.replace(it.value(), it.key());
    if (err.isEmpty())
        QCOMPARE(firstLine, QString());
    else
        QVERIFY2(firstLine.startsWith(err), qPrintable(firstLine));

    // What was written is what the editor would save; the rest is untouched.
    QCOMPARE(Read(paths["FILE"]),
             written == QLatin1String("FILE") ? Expected(pairs, area) : original);
    if (written != QLatin1String("FILE"))
        QCOMPARE(Inode(paths["FILE"]), fileInode);
    QCOMPARE(Read(paths["DEMO"]), demo);
    QCOMPARE(QFileInfo::exists(paths["OUT"]), written.endsWith(QLatin1String("OUT")));
    if (written.endsWith(QLatin1String("OUT")))
        QCOMPARE(Read(paths["OUT"]), Expected(pairs, area, written == QLatin1String("OUT")));
}

void tst_ToolReplace::replaceTwiceGivesTheSameBytes() {
    QTemporaryDir dir;
    TMap map;
    MakeMap(map);
    const QString file = dir.filePath(QStringLiteral("map.mapa"));
    SaveMapFile(map, file);
    const QStringList pairs{"--brick", "35:36", "--brick", "36:35"};
    for (const char* name : {"a.mapa", "b.mapa"})
        QCOMPARE(
            RunTool(QStringList{"replace", file, "-o", dir.filePath(QLatin1String(name))} + pairs)
                .ExitCode,
            0);
    QCOMPARE(Read(dir.filePath("a.mapa")), Read(dir.filePath("b.mapa")));
    // Swapping back gives the first file again, byte for byte.
    QCOMPARE(RunTool(QStringList{"replace", dir.filePath("a.mapa")} + pairs).ExitCode, 0);
    QCOMPARE(Read(dir.filePath("a.mapa")), Read(file));
}

QTEST_GUILESS_MAIN(tst_ToolReplace)
#include "tst_ToolReplace.moc"
