// kestrel-tool render, run as a separate process on maps this suite writes.
#include "EditorOverlay.h"
#include "ImageStrips.h"
#include "Map.h"
#include "MapFile.h"
#include "MapRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace kestrel;

namespace {

// Runs the tool's render command as a child process and checks its exit code, its error output and
// the picture it writes. initTestCase saves a small map in a temporary folder, which the tests
// share unless they write their own. Render adds a new output name and hands back its path; tests
// that need full control of the arguments call RunTool. Expected pictures come from ViewPicture,
// which uses the renderer inside the test process on a map loaded back from the saved file, so
// both sides start from the same data.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Purple = 0xFF800080;

// ExitCode keeps -1 when the tool did not start or did not finish in time. No test expects that
// value, so such a run fails wherever the code is compared.
struct TRun {
    int ExitCode = -1;
    QString Errors;
};

TRun RunTool(const QStringList& args,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTREL_TOOL_PATH), args);
    TRun run;
    // False after 60 seconds, and also when the program could not be started. A process still
    // running is killed as the QProcess goes out of scope.
    if (!process.waitForFinished(60000))
        return run;
    run.ExitCode = process.exitCode();
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The whole map as the view draws it at a zoom level, scrolled to its
// top-left corner, one pixel larger than the map for its frame (a view of
// that size centres the map there too), without a cursor cell.
QImage ViewPicture(const TMap& map, int zoom = ZoomFull, bool everyLink = false) {
    TViewport scroll;
    scroll.CellWidth = 32;
    scroll.CellHeight = 16;
    scroll.MapColumns = map.Width();
    scroll.MapRows = map.Height();
    scroll.Zoom = zoom;
    // The extra pixel is added after scaling, so the frame has its one pixel at each zoom level:
    // the 5 x 3 map needs 161 x 49 at 100 % and 81 x 25 at 50 %.
    scroll.ViewWidth = scroll.Scaled(scroll.TotalWidth()) + 1;
    scroll.ViewHeight = scroll.Scaled(scroll.TotalHeight()) + 1;
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &scroll;
    // The overlay of "Show Links", with nothing selected in Pen mode.
    if (everyLink) {
        TEditorState pen;
        pen.EditMode = emPen;
        AddLinks(in.Overlay, map, pen, true);
    }
    QImage picture;
    TMapRenderer().RedrawMap(picture, in);
    return picture;
}

} // namespace

// Qt Test runs initTestCase before the other slots and skips them if it fails, so they can rely on
// the folder and the map file being there.
class TestToolRender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesTheWholeMapWithItsFrame();
    void optionsSetTheShowSwitchesAndColour_data();
    void optionsSetTheShowSwitchesAndColour();
    void scaleDrawsWhatTheViewShowsAtThatLevel_data();
    void scaleDrawsWhatTheViewShowsAtThatLevel();
    void failuresGiveTheirExitCodes_data();
    void failuresGiveTheirExitCodes();
    void tallMapIsAStandardPngOfTheRenderersPixels();
    void linksDrawWhatTheViewShowsWithShowLinks();
    void mapOrDemoIsNotReplacedWithoutForce_data();
    void mapOrDemoIsNotReplacedWithoutForce();
    void printsNothingWithoutARuntimeFolder();

private:
    // Not a slot, so Qt Test does not take it for a test.
    QString Render(const QStringList& options, int* exitCode = nullptr);
    // Removes the folder and what the tests wrote into it when the test object is destroyed.
    QTemporaryDir FDir;
    QString FMapFile;
};

// A 5 x 3 map: a wall at (1, 1), a button at (3, 1), a teleport at (2, 2)
// going to (4, 2), a location at (0, 2).
void TestToolRender::initTestCase() {
    QVERIFY(FDir.isValid());
    TMap map;
    map.Resize(5, 3);
    map.SetBrick(1, 1, 54);
    TMapObject* button = map.AddObject();
    button->FromRecord(DefaultRecord(okButton));
    button->SetKind(okButton);
    button->SetX(3);
    button->SetY(1);
    TMapObject* teleport = map.AddObject();
    teleport->FromRecord(DefaultRecord(okTeleport));
    teleport->SetKind(okTeleport);
    teleport->SetX(2);
    teleport->SetY(2);
    teleport->SetProp(propGotoX, 4);
    teleport->SetProp(propGotoY, 2);
    TLocation* location = map.AddLocation();
    location->SetX(0);
    location->SetY(2);
    location->SetText(QStringLiteral("^1base"));
    FMapFile = FDir.filePath(QStringLiteral("small.mapa"));
    SaveMapFile(map, FMapFile);
}

// Gives the picture's path, or a null string if the tool failed. A QImage loaded from that is
// null, which the callers notice by its size or by asking.
QString TestToolRender::Render(const QStringList& options, int* exitCode) {
    // Each call writes a file of its own, so a picture from an earlier call cannot pass for the
    // result of this one.
    static int count = 0;
    const QString out = FDir.filePath(QStringLiteral("out%1.png").arg(++count));
    const TRun run = RunTool(
        QStringList{QStringLiteral("render"), FMapFile, QStringLiteral("-o"), out} + options);
    if (exitCode)
        *exitCode = run.ExitCode;
    return run.ExitCode == 0 ? out : QString();
}

void TestToolRender::picturesTheWholeMapWithItsFrame() {
    int code = -1;
    const QImage image(Render({}, &code));
    QCOMPARE(code, 0);
    // 161 x 49 pixels, which makes (160, 48) the last one. The three corners checked next belong
    // to the frame.
    QCOMPARE(image.size(), QSize(5 * 32 + 1, 3 * 16 + 1));
    QCOMPARE(image.pixel(0, 0), White);
    QCOMPARE(image.pixel(160, 48), White);
    QCOMPARE(image.pixel(160, 0), White);
    // The wall at (1, 1), unscrolled.
    const QImage wall = TImageStrips::Instance().Strip(QStringLiteral("Bricks_t1"))[0];
    // Cell (1, 1) starts at pixel (32, 16), so (40, 20) is (8, 4) inside the brick. The strip's
    // pixel is made opaque to match one read from the finished picture.
    QCOMPARE(image.pixel(40, 20), wall.pixel(8, 4) | 0xFF000000);
    // No cursor cell: the right side of cell (0, 0) stays black.
    QCOMPARE(image.pixel(31, 8), Black);
}

void TestToolRender::optionsSetTheShowSwitchesAndColour_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QPoint>("where");
    // Whether the pixel must have the colour or must not. A row with false accepts whatever else
    // is drawn there.
    QTest::addColumn<bool>("equal");
    QTest::addColumn<uint>("color");
    // Empty cell (0, 0) inside: the background colour.
    QTest::newRow("default background black")
        << QStringList{} << QPoint(16, 8) << true << uint(Black);
    QTest::newRow("--back-color 112233")
        << QStringList{"--back-color", "112233"} << QPoint(16, 8) << true << uint(0xFF112233);
    // The destination frame (128, 0, 160, 48): its dash-dot pen is on at
    // the top of its right side.
    QTest::newRow("teleport lines by default")
        << QStringList{} << QPoint(159, 1) << true << uint(Purple);
    // The same pixel as in the row above, the last column of the frame, since its right side 160
    // is one past the end.
    QTest::newRow("--no-teleport-lines")
        << QStringList{"--no-teleport-lines"} << QPoint(159, 1) << false << uint(Purple);
    QTest::newRow("--no-objects hides the teleport lines too")
        << QStringList{"--no-objects"} << QPoint(159, 1) << false << uint(Purple);
    // The pixel lies in empty cell (0, 0), so nothing but the diagonal can colour it. At x = 20
    // that line is at 20 * 49 / 161, about 6.1, hence row 6.
    QTest::newRow("crosslines off by default")
        << QStringList{} << QPoint(20, 6) << true << uint(Black);
    // The diagonal from (0, 0) to (161, 49) passes (20, 6).
    QTest::newRow("--crosslines") << QStringList{"--crosslines"} << QPoint(20, 6) << true
                                  << uint(White);
}

void TestToolRender::optionsSetTheShowSwitchesAndColour() {
    QFETCH(QStringList, options);
    QFETCH(QPoint, where);
    QFETCH(bool, equal);
    QFETCH(uint, color);
    const QImage image(Render(options));
    // Needed for the rows that expect a different colour: without a picture the pixel would differ
    // too, and a failed run would pass.
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixel(where) == QRgb(color), equal);
}

void TestToolRender::scaleDrawsWhatTheViewShowsAtThatLevel_data() {
    QTest::addColumn<QString>("scale");
    // The level in eighths: 0.125 is 1, full size is 8 and twice that is 16.
    QTest::addColumn<int>("zoom");
    QTest::newRow("12.5 %") << "0.125" << 1;
    QTest::newRow("25 %") << "0.25" << 2;
    QTest::newRow("50 %") << "0.5" << 4;
    QTest::newRow("100 %") << "1" << 8;
    QTest::newRow("200 %") << "2" << 16;
}

void TestToolRender::scaleDrawsWhatTheViewShowsAtThatLevel() {
    QFETCH(QString, scale);
    QFETCH(int, zoom);
    TMap map;
    // LoadMapFile returns 0 on success. Loading the file the tool reads keeps differences made by
    // saving out of the comparison.
    QVERIFY(LoadMapFile(map, FMapFile) == 0);
    const QImage view = ViewPicture(map, zoom);

    const QImage image(Render({QStringLiteral("--scale"), scale}));
    QCOMPARE(image.size(), view.size());
    // Images in different formats do not compare equal even with the same pixels, so the loaded
    // picture is brought to the view's format.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32), view);
}

// A button opening a door, a trigger whose target names nothing, a
// teleport: --links draws the view's picture under "Show Links".
void TestToolRender::linksDrawWhatTheViewShowsWithShowLinks() {
    TMap map;
    map.Resize(16, 10);
    // Sets one property on top of the kind's defaults, enough to give each object below its link
    // or its destination.
    const auto add = [&map](int kind, int x, int y, int prop, int value) {
        TMapObject* object = map.AddObject();
        object->FromRecord(DefaultRecord(kind));
        object->SetX(x);
        object->SetY(y);
        object->SetProp(prop, value);
    };
    // Target 4 meets the door's target name 4 and gives a link; the trigger's target 5 meets no
    // name on this map.
    add(okButton, 2, 2, propTarget, 4);
    add(okDoor, 10, 6, propTargetName, 4);
    add(okTrigger, 3, 7, propTarget, 5);
    add(okTeleport, 13, 3, propGotoX, 1);
    const QString mapFile = FDir.filePath(QStringLiteral("links.mapa"));
    SaveMapFile(map, mapFile);
    TMap loaded;
    QVERIFY(LoadMapFile(loaded, mapFile) == 0);
    const QString out = FDir.filePath(QStringLiteral("links.png"));
    QCOMPARE(RunTool({QStringLiteral("render"), mapFile, QStringLiteral("-o"), out,
                      QStringLiteral("--links"), QStringLiteral("--no-teleport-lines")})
                 .ExitCode,
             0);
    const QImage image = QImage(out).convertToFormat(QImage::Format_RGB32);
    const QImage view = ViewPicture(loaded, ZoomFull, true);
    QCOMPARE(image, view);
    // The links are there: the picture differs from the one without them.
    QVERIFY(view != ViewPicture(loaded));
}

// The words in capitals stand for paths known only at run time, which the test fills in. The codes
// fall into groups: 1 for a command line the tool does not accept, 2 for a file that is not a map,
// 3 for a file that cannot be read or written.
void TestToolRender::failuresGiveTheirExitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("no output file") << QStringList{"render", "MAP"} << 1;
    // Five digits; the colour accepted in the other test has six.
    QTest::newRow("bad colour") << QStringList{"render", "MAP",          "-o",
                                               "OUT",    "--back-color", "12345"}
                                << 1;
    // Not one of the view's levels, but between 0.25 and 0.5. It has to be refused, not rounded to
    // a neighbour.
    QTest::newRow("bad scale") << QStringList{"render", "MAP", "-o", "OUT", "--scale", "0.3"} << 1;
    QTest::newRow("two maps") << QStringList{"render", "MAP", "MAP", "-o", "OUT"} << 1;
    QTest::newRow("not a map") << QStringList{"render", "JUNK", "-o", "OUT"} << 2;
    QTest::newRow("missing map") << QStringList{"render", "NONE", "-o", "OUT"} << 3;
    QTest::newRow("unwritable output") << QStringList{"render", "MAP", "-o", "NODIR"} << 3;
    // The picture goes through the safe writer, which replaces only files.
    QTest::newRow("output is a device") << QStringList{"render", "MAP", "-o", "/dev/full"} << 3;
    QTest::newRow("output is a FIFO") << QStringList{"render", "MAP", "-o", "FIFO"} << 3;
}

void TestToolRender::failuresGiveTheirExitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const QString junk = FDir.filePath(QStringLiteral("junk.mapa"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a map at all");
    file.close();
    // Only an argument that is exactly one of the words is replaced, so options and /dev/full go
    // through as they are. The fetched list is a copy, and changing it leaves the data row alone.
    for (QString& arg : args) {
        if (arg == QLatin1String("MAP"))
            arg = FMapFile;
        else if (arg == QLatin1String("JUNK"))
            arg = junk;
        else if (arg == QLatin1String("NONE"))
            arg = FDir.filePath(QStringLiteral("none.mapa"));
        else if (arg == QLatin1String("OUT"))
            arg = FDir.filePath(QStringLiteral("failed.png"));
        else if (arg == QLatin1String("NODIR"))
            arg = FDir.filePath(QStringLiteral("no/such/folder/out.png"));
        else if (arg == QLatin1String("FIFO")) {
            arg = FDir.filePath(QStringLiteral("fifo.png"));
            // mkfifo fails if the name is taken, so one that is already there is used again.
            QVERIFY(QFile::exists(arg) || mkfifo(QFile::encodeName(arg).constData(), 0600) == 0);
        }
    }
    const TRun run = RunTool(args);
    QCOMPARE(run.ExitCode, code);
    // The code alone is not enough: each failure also has to explain itself on the error output.
    QVERIFY(run.Errors.contains(QLatin1String("error: ")));
    // A FIFO written to would have blocked the tool; it stays a FIFO.
    QVERIFY(!QFileInfo(FDir.filePath(QStringLiteral("fifo.png"))).isFile());
}

// Many rows, so the picture's data comes in many deflated strips: the file
// starts as every PNG does, holds 8-bit RGB, and decodes to exactly the
// renderer's pixels.
void TestToolRender::tallMapIsAStandardPngOfTheRenderersPixels() {
    TMap map;
    // 255 rows of 16 pixels and the frame's one make a picture 4081 pixels high.
    map.Resize(40, 255);
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x)
            map.SetBrick(x, y, uint8_t((x * 7 + y * 13) % 256));
    }
    // Kinds 1 to 10, three times each. The last object is at (31, 234), still inside the map.
    for (int i = 0; i < 30; ++i) {
        TMapObject* object = map.AddObject();
        object->FromRecord(DefaultRecord(1 + i % 10));
        object->SetKind(uint8_t(1 + i % 10));
        object->SetX(2 + i);
        object->SetY(2 + i * 8);
    }
    const QString mapFile = FDir.filePath(QStringLiteral("tall.mapa"));
    SaveMapFile(map, mapFile);
    const QString out = FDir.filePath(QStringLiteral("tall.png"));
    QCOMPARE(RunTool({QStringLiteral("render"), mapFile, QStringLiteral("-o"), out}).ExitCode, 0);

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Enough to reach the colour type: 8 bytes of signature, 4 of length, 4 of chunk name and 4
    // each for width and height come to 24, so the bit depth is at index 24 and the colour type at
    // 25.
    const QByteArray head = file.read(26);
    QCOMPARE(head.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(head.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(head[24]), 8); // bits a channel
    QCOMPARE(int(head[25]), 2); // RGB

    TMap loaded;
    LoadMapFile(loaded, mapFile);
    const QImage expected = ViewPicture(loaded);
    const QImage picture(out);
    // Comparing sizes first gives a readable message; the comparison of pixels only says that it
    // failed.
    QCOMPARE(picture.size(), expected.size());
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == expected);
}

// A picture written over a map by a slip of -o would lose the map.
void TestToolRender::mapOrDemoIsNotReplacedWithoutForce_data() {
    // The first bytes of the file already at the output path. The path is the same in all rows, so
    // it is the content, not the name, that decides whether the tool refuses.
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("code");
    QTest::newRow("map") << QByteArray("QMAP\x03 and more") << false << 3;
    QTest::newRow("demo") << QByteArray("QZRD and more") << false << 3;
    QTest::newRow("map with --force") << QByteArray("QMAP\x03 and more") << true << 0;
    // An earlier picture may be replaced without --force, even under a map's file name.
    QTest::newRow("an old picture") << QByteArray("\x89PNG old picture") << false << 0;
}

void TestToolRender::mapOrDemoIsNotReplacedWithoutForce() {
    QFETCH(QByteArray, start);
    QFETCH(bool, force);
    QFETCH(int, code);
    const QString out = FDir.filePath(QStringLiteral("taken.mapa"));
    QFile file(out);
    // Emptied first, because a row before this one may have left a whole picture here.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(start);
    // Closing flushes the bytes to disk, where the tool must find them when it looks at the file.
    file.close();
    QStringList args{QStringLiteral("render"), FMapFile, QStringLiteral("-o"), out};
    if (force)
        args << QStringLiteral("--force");
    const TRun run = RunTool(args);
    QCOMPARE(run.ExitCode, code);
    // Opened again by name, so this reads what is at the path now, even if the tool put a new file
    // in place of the old one.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    if (code == 0) {
        QVERIFY(now.startsWith("\x89PNG\r\n"));
    } else {
        // A refusal must leave the file byte for byte as it was and name the option that would
        // allow the write.
        QCOMPARE(now, start);
        QVERIFY2(run.Errors.contains(QLatin1String("--force")), qPrintable(run.Errors));
    }
}

// Without XDG_RUNTIME_DIR (a root shell, a cron job) the tool says nothing
// about it: its output is only what it was asked for.
void TestToolRender::printsNothingWithoutARuntimeFolder() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from the copy given to the child only; the test's own environment stays as it is.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString out = FDir.filePath(QStringLiteral("quiet.png"));
    const TRun run =
        RunTool({QStringLiteral("render"), FMapFile, QStringLiteral("-o"), out}, environment);
    QCOMPARE(run.ExitCode, 0);
    // Even a warning from a library would land here, so the error output has to be completely
    // empty, not just free of errors.
    QCOMPARE(run.Errors, QString());
}

QTEST_MAIN(TestToolRender)
#include "tst_ToolRender.moc"
