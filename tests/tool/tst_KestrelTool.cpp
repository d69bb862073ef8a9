// Runs the built kestrel-tool on map and demo files assembled here byte by
// byte and checks its output, the files it writes and its exit codes.
#include "Bzip2Coder.h"
#include "MapObject.h"
#include "MapRecords.h"
#include "ToolRun.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstring>
#include <sys/stat.h>

using namespace kestrel;

namespace {

// The array w holds W1 to W8 in order, so the lists in FullFixture read just like the "words"
// arrays the dump gives. The button there is written as {0, 0, 100, 0, 7, 2, 0, 1} and expected
// back as the same eight numbers.
TObjectRecord Object(uint8_t kind, uint16_t x, uint16_t y, std::array<uint16_t, 8> w) {
    TObjectRecord r;
    r.Kind = kind;
    r.X = x;
    r.Y = y;
    r.W1 = w[0], r.W2 = w[1], r.W3 = w[2], r.W4 = w[3];
    r.W5 = w[4], r.W6 = w[5], r.W7 = w[6], r.W8 = w[7];
    return r;
}

// The text is raw Latin-1 bytes and is copied without a length check. A caller has to keep it
// within the record's Text array, and its length has to fit the single byte of TextLength.
TLocationRecord Location(uint8_t x, uint8_t y, const QByteArray& text) {
    TLocationRecord r;
    r.X = x;
    r.Y = y;
    r.TextLength = uint8_t(text.size());
    std::memcpy(r.Text, text.constData(), size_t(text.size()));
    return r;
}

// What goes into one map image; the defaults are those of a new map.
struct TFixture {
    // MapImage copies four bytes from here, so a replacement needs at least four, as "XMAP" has.
    QByteArray Magic = "QMAP";
    // A .mapa file with version 4 is refused as an unknown format, while the demo fixture carries
    // version 5 and is read.
    uint8_t Version = 3;
    QByteArray Name = "test map";
    QByteArray Author = "unnamed";
    uint8_t Width = 20;
    uint8_t Height = 30;
    uint8_t Background = 0;
    uint8_t Reserved = 0;
    // Goes into the header whether or not there is a palette. The tool reports it as
    // storedPaletteCount, and with a palette it also decides the tile count.
    uint16_t PaletteCount = 0;
    QByteArray Bricks; // row by row; empty for all 0
    QList<TObjectRecord> Objects;
    QList<TLocationRecord> Locations;
    QByteArray PalettePayload; // the "pal" chunk's payload; empty for none
    // This and Transparent reach the image through the "pal" chunk, so without a PalettePayload
    // they have no effect.
    uint32_t TransparentColor = 0;
    uint8_t Transparent = 0;
    QByteArray Trailer; // raw bytes after the "loc" chunk
};

// Fills a counted text: the length byte, then the characters with no terminator. As in Location,
// nothing is cut, so the bytes must fit Chars.
void SetText(TShortText70& text, const QByteArray& bytes) {
    text.Length = uint8_t(bytes.size());
    std::memcpy(text.Chars, bytes.constData(), size_t(bytes.size()));
}

// Copies the record just as it lies in memory, so the struct's layout, padding included, becomes
// the file layout and numbers take the host's byte order. The type must be plain data without
// pointers.
template <typename T> void Append(QByteArray& out, const T& record) {
    out.append(reinterpret_cast<const char*>(&record), sizeof(T));
}

// Lays out the header, the bricks, the objects, an optional "pal" chunk, the "loc" chunk and the
// raw trailer, in that order. Nothing is validated, which lets the error tests build images with a
// wrong magic, version or palette payload from the same fixture.
QByteArray MapImage(const TFixture& f) {
    TMapHeader header;
    std::memcpy(header.Magic, f.Magic.constData(), 4);
    header.Version = f.Version;
    SetText(header.Name, f.Name);
    SetText(header.Author, f.Author);
    header.Width = f.Width;
    header.Height = f.Height;
    header.Background = f.Background;
    header.Reserved = f.Reserved;
    // The count is one byte wide, while the loop below writes the whole list. A fixture therefore
    // needs to stay within 255 objects for the two to agree.
    header.ObjectCount = uint8_t(f.Objects.size());
    header.PaletteCount = f.PaletteCount;

    QByteArray out;
    Append(out, header);
    // The default 20 x 30 map gets 600 zero bytes. Bricks given by a fixture are appended as they
    // are, so they must number Width * Height or the objects behind them shift.
    out += f.Bricks.isEmpty() ? QByteArray(f.Width * f.Height, '\0') : f.Bricks;
    for (const TObjectRecord& object : f.Objects)
        Append(out, object);
    if (!f.PalettePayload.isEmpty()) {
        TChunkHeader pal;
        // The tag is a length byte of 3 followed by its three letters. Copying four bytes leaves
        // out the terminator of the literal.
        std::memcpy(pal.Tag, "\3pal", 4);
        // The size counts the payload as stored, compressed or not, without the chunk header
        // itself.
        pal.Size = int32_t(f.PalettePayload.size());
        pal.TransparentColor = f.TransparentColor;
        pal.Transparent = f.Transparent;
        Append(out, pal);
        out += f.PalettePayload;
    }
    // No tag is set here, so the chunk depends on the one a fresh TChunkHeader carries. It is
    // written even for a map without locations, then with size 0.
    TChunkHeader loc;
    // Locations have no count in the header that is filled in above. The chunk's size in bytes
    // stands for it, so two locations give twice the record size.
    loc.Size = int32_t(size_t(f.Locations.size()) * sizeof(TLocationRecord));
    Append(out, loc);
    for (const TLocationRecord& location : f.Locations)
        Append(out, location);
    return out + f.Trailer;
}

// Each buffer has to be open before BZCompress uses it. The data is set before the source is
// opened because QBuffer ignores setData while it is open.
QByteArray Compress(const QByteArray& bytes) {
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QBuffer destination;
    destination.open(QIODevice::WriteOnly);
    BZCompress(source, destination);
    return destination.data();
}

// The eight characters of the prefix stay plain and the complete map image, header included, is
// one compressed stream behind them.
QByteArray Demo(const QByteArray& mapImage) {
    return "QZRDEMO-" + Compress(mapImage);
}

// A 64 x 32 picture (2 x 2 tiles) of four coloured tiles.
QImage PalettePicture() {
    QImage image(64, 32, QImage::Format_RGB32);
    const QRgb colors[4] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200),
                            qRgb(255, 0, 255)};
    // Each tile is 32 x 16 pixels, so (41, 20) picks colour 1 * 2 + 1 = 3, the magenta one. Where
    // x + y divides by 5 the colour comes from the position instead: (5, 0) gives (20, 0, 9).
    // Flipped rows, shifted columns or swapped channels therefore change the hash. The largest red
    // value is 63 * 4 = 252, which fits a byte.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, (x + y) % 5 ? colors[(y / 16) * 2 + x / 32] : qRgb(x * 4, y, 9));
    }
    return image;
}

QByteArray BmpFile(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// Hashes three bytes per pixel, red, green, blue, from the top left along each row. Alpha and the
// padding of scan lines stay out, so the result depends on the picture and not on the QImage
// format. The palette picture gives 64 * 32 * 3 = 6144 bytes. The order has to match the one
// behind the tool's rgbSha256.
QString RgbSha256(const QImage& image) {
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes += char(qRed(pixel));
            bytes += char(qGreen(pixel));
            bytes += char(qBlue(pixel));
        }
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A map with every part filled in: Latin-1 texts, bricks, objects out of
// sorted order, locations and a transparent palette.
TFixture FullFixture() {
    TFixture f;
    f.Name = "Caf\xe9 \"Quote\" \\ arena";
    f.Author = "J\xf6rg \xab\xbb";
    f.Width = 4;
    f.Height = 3;
    f.Background = 7;
    f.Reserved = 0x5A;
    // More than the four tiles the picture holds, on purpose for the tile count rows of the dump
    // test: a count above 3 is reported as it is stored.
    f.PaletteCount = 10;
    // The length 12 is needed because the second row contains a zero byte. Without it the literal
    // would be taken as a C string and end after five bricks.
    f.Bricks = QByteArray("\x01\x02\x03\x04"
                          "\x36\x00\xb6\xff"
                          "\x22\x26\x28\x29",
                          12);
    // Stored here in the order of x. The dump is expected to give button, trigger, teleport, whose
    // y values are 0, 1 and 2, so a tool that kept the stored order would fail.
    f.Objects = {
        Object(okTrigger, 1, 1, {2, 2, 10, 0, 7, 0, 0, 0}),
        Object(okTeleport, 2, 2, {3, 0, 0, 0, 0, 0, 0, 0}),
        Object(okButton, 3, 0, {0, 0, 100, 0, 7, 2, 0, 1}),
    };
    // The second text holds quotes, a backslash, a tab and a Latin-1 letter, the characters that
    // JSON must escape or that change their bytes in UTF-8.
    f.Locations = {Location(0, 1, "^1 Red base"), Location(3, 2, "say \"hi\"\\\t\xe9")};
    f.PalettePayload = Compress(BmpFile(PalettePicture()));
    f.TransparentColor = 0x00FF00FF;
    f.Transparent = 1;
    return f;
}

// The demo layout: a later version, the bitmap uncompressed, and reading
// stops at a chunk of another tag.
QByteArray DemoOfFullFixture() {
    TFixture f = FullFixture();
    f.Version = 5;
    f.PalettePayload = BmpFile(PalettePicture());
    // The bytes "recording" behind this header are no chunk at all. A reader that did not stop at
    // the foreign tag would take them for map data.
    TChunkHeader other;
    std::memcpy(other.Tag, "\3end", 4);
    f.Trailer = QByteArray(reinterpret_cast<const char*>(&other), sizeof other) + "recording";
    return Demo(MapImage(f));
}

// Walks a path such as "objects/0/words": a part that reads as a number indexes an array, any
// other part names a key. A step that finds nothing gives Undefined and the walk goes on from
// there, so a missing value comes back as Undefined rather than as an error.
QJsonValue At(const QJsonValue& root, const QString& path) {
    QJsonValue value = root;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(part);
    }
    return value;
}

QJsonArray Zeros(int count) {
    QJsonArray zeros;
    for (int i = 0; i < count; ++i)
        zeros.append(0);
    return zeros;
}

// Lists of strings compare in order, so callers write the expected keys in the same sorted order,
// for example "rgbSha256" before "rows".
QStringList SortedKeys(const QJsonObject& object) {
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

} // namespace

// initTestCase runs first and writes the files that later tests refer to by name. A slot ending in
// _data supplies the rows for the slot of the same name and runs just before it, so it can also
// write the files its rows need. The tool runs as its own process, which leaves exit codes,
// printed text and written files to check.
class tst_KestrelTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void dump_givesEveryFieldOfTheMap_data();
    void dump_givesEveryFieldOfTheMap();
    void dump_hasExactlyTheDocumentedKeys();
    void dump_readsTheMapOfADemo();
    void info_summarisesHeaderObjectsLocationsAndPalette();
    void convert_writesAMapThatDumpsTheSame_data();
    void convert_writesAMapThatDumpsTheSame();
    void errors_giveTheirExitCodeAndMessage_data();
    void errors_giveTheirExitCodeAndMessage();
    void helpAndVersion_printToStdoutAndSucceed_data();
    void helpAndVersion_printToStdoutAndSucceed();
    void sampleMap_usesEveryObjectKindTagsAndAPalette();
    void outputThatCannotBeWritten_isExit3_data();
    void outputThatCannotBeWritten_isExit3();
    void info_escapesControlCharactersOfMapTexts();
    void errors_escapeControlCharactersOfFileNames_data();
    void errors_escapeControlCharactersOfFileNames();
    void dump_escapesControlCharactersOfMapTexts();
    void convert_ofTheSampleGivesItsOwnBytes_data();
    void convert_ofTheSampleGivesItsOwnBytes();
    void sampleDemo_carriesTheSampleMap();

private:
    QString Write(const QString& name, const QByteArray& bytes);
    QJsonDocument Dump(const QString& file);

    // Shared by all tests, so a name written twice is replaced: "escapes.mapa" is made by two of
    // them. The folder is removed together with the test object.
    QTemporaryDir Dir;
};

// Stops the whole run when a file cannot be written, since QVERIFY cannot be used in a function
// that returns a value. The file is closed as it goes out of scope, so its bytes are out before a
// caller hands the path to the tool.
QString tst_KestrelTool::Write(const QString& name, const QByteArray& bytes) {
    const QString path = Dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// A failed run or bad JSON gives a warning and an empty document, not a test failure. Callers have
// to check what they get, because two failed dumps would compare as equal.
QJsonDocument tst_KestrelTool::Dump(const QString& file) {
    const TRun run = RunTool({QStringLiteral("dump"), file});
    if (run.ExitCode != 0)
        qWarning("dump %s: exit %d: %s", qPrintable(file), run.ExitCode, run.Err.constData());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.Out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("dump %s: not JSON: %s", qPrintable(file), qPrintable(error.errorString()));
    return document;
}

// A failure here makes QTest skip the other tests, so a missing tool shows up once and not as a
// failure of every row.
void tst_KestrelTool::initTestCase() {
    QVERIFY(Dir.isValid());
    QVERIFY2(QFile::exists(QStringLiteral(KESTREL_TOOL_PATH)), KESTREL_TOOL_PATH);
    Write("new.mapa", MapImage(TFixture()));
    Write("full.mapa", MapImage(FullFixture()));
    Write("full.qdm", DemoOfFullFixture());
    // A count without a palette, to show that the stored number survives when there are no tiles
    // to count.
    TFixture stored;
    stored.PaletteCount = 3;
    Write("stored-count.mapa", MapImage(stored));
    // The count of 2 is below the limit, so the tile count is expected to be the picture's 2 x 2 =
    // 4. Transparent keeps its default of 0.
    TFixture opaque;
    opaque.PalettePayload = Compress(BmpFile(PalettePicture()));
    opaque.PaletteCount = 2;
    Write("opaque.mapa", MapImage(opaque));
}

void tst_KestrelTool::dump_givesEveryFieldOfTheMap_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected");

    // Taking the value as a QJsonValue lets numbers, texts, arrays and objects share one column.
    // QTest needs the streamed type to be just that of the column.
    auto row = [](const char* name, const char* file, const char* path, const QJsonValue& value) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(path) << value;
    };
    row("map result is 0", "full.mapa", "result", 0);
    row("new map name", "new.mapa", "name", "test map");
    row("new map author", "new.mapa", "author", "unnamed");
    row("new map size", "new.mapa", "width", 20);
    // Rows count from 0, so 29 is the last of 30. The next row expects Undefined at 30, and
    // together they fix the height.
    row("new map last brick row", "new.mapa", "bricks/29", Zeros(20));
    row("new map has 30 rows", "new.mapa", "bricks/30", QJsonValue::Undefined);
    // Null differs from Undefined here: the key has to be present even when the map has no
    // palette.
    row("new map no palette", "new.mapa", "palette", QJsonValue::Null);
    row("new map no objects", "new.mapa", "objects", QJsonArray());
    row("name bytes are Latin-1", "full.mapa", "name",
        QString::fromUtf8("Café \"Quote\" \\ arena"));
    row("author bytes are Latin-1", "full.mapa", "author", QString::fromUtf8("Jörg «»"));
    row("background", "full.mapa", "background", 7);
    row("reserved byte", "full.mapa", "reserved", 0x5A);
    row("stored palette count", "full.mapa", "storedPaletteCount", 10);
    row("stored count without palette", "stored-count.mapa", "storedPaletteCount", 3);
    row("width", "full.mapa", "width", 4);
    row("height", "full.mapa", "height", 3);
    row("brick row 0", "full.mapa", "bricks/0", QJsonArray{1, 2, 3, 4});
    // The bytes 0x36, 0x00, 0xb6 and 0xff. The last two must come out as 182 and 255, which fails
    // if a brick is read as a signed char.
    row("brick row 1", "full.mapa", "bricks/1", QJsonArray{54, 0, 182, 255});
    row("brick row 2", "full.mapa", "bricks/2", QJsonArray{34, 38, 40, 41});
    row("sorted: button first", "full.mapa", "objects/0/kind", okButton);
    row("sorted: trigger second", "full.mapa", "objects/1/kind", okTrigger);
    row("sorted: teleport last", "full.mapa", "objects/2/kind", okTeleport);
    row("object x", "full.mapa", "objects/0/x", 3);
    row("object y", "full.mapa", "objects/1/y", 1);
    row("object words", "full.mapa", "objects/0/words", QJsonArray{0, 0, 100, 0, 7, 2, 0, 1});
    row("location 0", "full.mapa", "locations/0",
        QJsonObject{{"x", 0}, {"y", 1}, {"text", "^1 Red base"}});
    row("location text escapes", "full.mapa", "locations/1/text",
        QString::fromUtf8("say \"hi\"\\\té"));
    row("palette width", "full.mapa", "palette/width", 64);
    row("palette height", "full.mapa", "palette/height", 32);
    row("palette columns", "full.mapa", "palette/columns", 2);
    row("palette rows", "full.mapa", "palette/rows", 2);
    row("tile count from header above 3", "full.mapa", "palette/tileCount", 10);
    row("tile count 3 or less is capacity", "opaque.mapa", "palette/tileCount", 4);
    row("transparent", "full.mapa", "palette/transparent", true);
    row("opaque", "opaque.mapa", "palette/transparent", false);
    // The stored 32-bit number appears as a plain JSON number, here 16711935, not as a text like
    // the #FF00FF of info.
    row("transparent colour as stored", "full.mapa", "palette/transparentColor", 0x00FF00FF);
    row("pixels hash", "full.mapa", "palette/rgbSha256", RgbSha256(PalettePicture()));
}

void tst_KestrelTool::dump_givesEveryFieldOfTheMap() {
    QFETCH(QString, file);
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);

    const QJsonDocument document = Dump(Dir.filePath(file));
    // Needed for the row that expects Undefined: an empty document from a failed dump would
    // satisfy it.
    QVERIFY(document.isObject());
    const QJsonValue actual = At(document.object(), path);
    QCOMPARE(actual, expected);
}

// Compares whole key lists, so an added key fails just as a missing or renamed one does. Anyone
// who changes the dump's format has to change these lists too.
void tst_KestrelTool::dump_hasExactlyTheDocumentedKeys() {
    const QJsonObject map = Dump(Dir.filePath("full.mapa")).object();
    QCOMPARE(SortedKeys(map), QStringList({"author", "background", "bricks", "height", "locations",
                                           "name", "objects", "palette", "reserved", "result",
                                           "storedPaletteCount", "width"}));
    QCOMPARE(SortedKeys(map.value("objects").toArray().at(0).toObject()),
             QStringList({"kind", "words", "x", "y"}));
    QCOMPARE(SortedKeys(map.value("locations").toArray().at(0).toObject()),
             QStringList({"text", "x", "y"}));
    QCOMPARE(SortedKeys(map.value("palette").toObject()),
             QStringList({"columns", "height", "rgbSha256", "rows", "tileCount", "transparent",
                          "transparentColor", "width"}));
}

// The two files differ in version, in the compression of the palette and in what follows the
// locations. None of that may show: apart from the result, 1 for a demo and 0 for a map, the dumps
// have to be equal.
void tst_KestrelTool::dump_readsTheMapOfADemo() {
    QJsonObject demo = Dump(Dir.filePath("full.qdm")).object();
    QJsonObject map = Dump(Dir.filePath("full.mapa")).object();
    QCOMPARE(demo.value("result"), QJsonValue(1));
    demo.remove("result");
    map.remove("result");
    QCOMPARE(demo, map);
}

void tst_KestrelTool::info_summarisesHeaderObjectsLocationsAndPalette() {
    const TRun run = RunTool({"info", Dir.filePath("full.mapa")});
    QCOMPARE(run.ExitCode, 0);
    const QString text = QString::fromUtf8(run.Out);
    // The fragments include the padding between label and value, so a change in the column layout
    // of info fails here as well.
    for (const QString& expected :
         {QString::fromUtf8("Café \"Quote\" \\ arena"), QString::fromUtf8("Jörg «»"),
          QStringLiteral("4 x 3"), QStringLiteral("Background: 7"), QStringLiteral("TELEPORT"),
          QStringLiteral("BUTTON"), QStringLiteral("TRIGGER"), QStringLiteral("Objects:    3"),
          QStringLiteral("Locations:  2"), QStringLiteral("^1 Red base"),
          QStringLiteral("64 x 32 pixels"), QStringLiteral("transparent #FF00FF")})
        QVERIFY2(text.contains(expected), qPrintable(expected));

    const TRun none = RunTool({"info", Dir.filePath("new.mapa")});
    QCOMPARE(none.ExitCode, 0);
    QVERIFY(none.Out.contains("Palette:    none"));
    QVERIFY(none.Out.contains("(map)"));
    QVERIFY(RunTool({"info", Dir.filePath("full.qdm")}).Out.contains("(demo)"));
}

void tst_KestrelTool::convert_writesAMapThatDumpsTheSame_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("new map") << "new.mapa";
    QTest::newRow("full map") << "full.mapa";
    QTest::newRow("demo") << "full.qdm";
}

void tst_KestrelTool::convert_writesAMapThatDumpsTheSame() {
    QFETCH(QString, input);
    // The input's full name is kept in front, so full.mapa and full.qdm do not write to the same
    // output.
    const QString output = Dir.filePath(input + ".converted.mapa");
    const TRun run = RunTool({"convert", Dir.filePath(input), output});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Err.isEmpty());

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The version byte follows the magic directly. For the demo row this shows that the version 5
    // of its map is written out as 3.
    QCOMPARE(file.read(5), QByteArray("QMAP\3"));

    QJsonObject before = Dump(Dir.filePath(input)).object();
    QJsonObject after = Dump(output).object();
    QCOMPARE(after.value("result"), QJsonValue(0));
    before.remove("result");
    after.remove("result");
    // Guards the comparison below, which two empty objects would pass.
    QVERIFY(!after.isEmpty());
    QCOMPARE(after, before);
}

// The rows also spell out the exit codes: 1 for a wrong command line, 2 for an unknown map format,
// 3 for a file that cannot be read, decoded or written.
void tst_KestrelTool::errors_giveTheirExitCodeAndMessage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString map = Dir.filePath("new.mapa");
    TFixture unknown;
    unknown.Magic = "XMAP";
    const QString unknownFile = Write("unknown.mapa", MapImage(unknown));
    TFixture version4;
    version4.Version = 4;
    const QString version4File = Write("version4.mapa", MapImage(version4));
    TFixture corrupt;
    // Begins like a bzip2 stream but has no valid block behind the signature, so the failure comes
    // from the decoder.
    corrupt.PalettePayload = "BZh9 this is not a bzip2 stream";
    const QString corruptFile = Write("corrupt.mapa", MapImage(corrupt));
    TFixture notBitmap;
    // Decompresses without an error and fails one step later, when the result is read as a bitmap.
    // That is why its message differs from the one for damaged data.
    notBitmap.PalettePayload = Compress("not a bitmap file");
    const QString notBitmapFile = Write("not-bitmap.mapa", MapImage(notBitmap));
    const QString missing = Dir.filePath("missing.mapa");
    const QString noFolder = Dir.filePath("no-such-folder/out.mapa");

    QTest::newRow("no command") << QStringList() << 1 << "Usage:";
    QTest::newRow("unknown command") << QStringList{"frob", map} << 1 << "unknown command";
    QTest::newRow("missing file argument") << QStringList{"dump"} << 1 << "Usage:";
    QTest::newRow("extra argument") << QStringList{"info", map, map} << 1 << "Usage:";
    QTest::newRow("convert without output") << QStringList{"convert", map} << 1 << "Usage:";
    QTest::newRow("unknown option") << QStringList{"dump", "--frob", map} << 1 << "frob";
    QTest::newRow("unknown start")
        << QStringList{"dump", unknownFile} << 2 << "error: unknown map format\n";
    QTest::newRow("version 4 map")
        << QStringList{"info", version4File} << 2 << "error: unknown map format\n";
    // The output cannot be created either. Exit code 2 instead of 3 shows that the input is judged
    // before the output matters.
    QTest::newRow("convert unknown")
        << QStringList{"convert", unknownFile, noFolder} << 2 << "error: unknown map format\n";
    QTest::newRow("missing file") << QStringList{"dump", missing} << 3 << missing;
    QTest::newRow("unwritable output") << QStringList{"convert", map, noFolder} << 3 << noFolder;
    // What failed and in which file, not the coder's "error -4".
    const QString damaged = QStringLiteral("error: %1: the compressed data is damaged\n");
    QTest::newRow("corrupt bzip2 palette, dump")
        << QStringList{"dump", corruptFile} << 3 << damaged.arg(corruptFile);
    QTest::newRow("corrupt bzip2 palette, info")
        << QStringList{"info", corruptFile} << 3 << damaged.arg(corruptFile);
    QTest::newRow("corrupt bzip2 palette, convert")
        << QStringList{"convert", corruptFile, Dir.filePath("out.mapa")} << 3
        << damaged.arg(corruptFile);
    QTest::newRow("corrupt bzip2 palette, check")
        << QStringList{"check", corruptFile} << 3 << damaged.arg(corruptFile);
    // Half of the file still has the complete prefix, so it is recognised as a demo and the loss
    // shows up inside the compressed stream.
    const QByteArray demo = DemoOfFullFixture();
    const QString cutDemo = Write("cut.qdm", demo.left(demo.size() / 2));
    QTest::newRow("a demo cut short inside its map")
        << QStringList{"info", cutDemo} << 3 << damaged.arg(cutDemo);
    QTest::newRow("palette not a bitmap")
        << QStringList{"info", notBitmapFile} << 3
        << QStringLiteral("error: %1: The palette bitmap of the map is not valid")
               .arg(notBitmapFile);
    QTest::newRow("convert to an empty name")
        << QStringList{"convert", map, ""} << 1 << "error: the output name is missing\n";
    QTest::newRow("convert from an empty name")
        << QStringList{"convert", "", Dir.filePath("out.mapa")} << 1
        << "error: the input name is missing\n";

    // Only regular files are read or replaced; a FIFO would block the tool.
    const QString fifo = Dir.filePath("fifo.mapa");
    // mkfifo fails on a name that exists, so the check lets this function run again on the same
    // folder.
    if (!QFile::exists(fifo) && mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(fifo));
    // The name looks like a map and the link leads to a device whose data has no end. The refusal
    // has to go by the link's target.
    const QString zeroLink = Dir.filePath("zero.mapa");
    if (!QFile::exists(zeroLink) && !QFile::link(QStringLiteral("/dev/zero"), zeroLink))
        qFatal("cannot link %s", qPrintable(zeroLink));
    QTest::newRow("info of a FIFO") << QStringList{"info", fifo} << 3 << "Not a regular file";
    QTest::newRow("dump of a link to /dev/zero")
        << QStringList{"dump", zeroLink} << 3 << "Not a regular file";
    QTest::newRow("convert onto a FIFO")
        << QStringList{"convert", map, fifo} << 3 << "Not a regular file";
    // Writing to this device would also end in exit code 3. The message tells that the tool
    // refused it by its type before writing.
    QTest::newRow("convert onto a device")
        << QStringList{"convert", map, "/dev/full"} << 3 << "Not a regular file";
}

void tst_KestrelTool::errors_giveTheirExitCodeAndMessage() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const TRun run = RunTool(args);
    QCOMPARE(run.ExitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.Err).contains(message), run.Err.constData());
    // A failed command leaves standard output empty, so a script that reads it does not get half a
    // result.
    QVERIFY(run.Out.isEmpty());
    if (exitCode == 2)
        QCOMPARE(QString::fromUtf8(run.Err), message); // the message alone
    const QFileInfo fifo(Dir.filePath("fifo.mapa"));
    QVERIFY(!fifo.isFile()); // still the FIFO
}

void tst_KestrelTool::outputThatCannotBeWritten_isExit3_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("dump") << QStringList{"dump", Dir.filePath("full.mapa")};
    QTest::newRow("info") << QStringList{"info", Dir.filePath("full.mapa")};
    QTest::newRow("dump of a demo") << QStringList{"dump", Dir.filePath("full.qdm")};
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("dump --help") << QStringList{"dump", "--help"};
}

// Does not use RunTool, because standard output has to go to a file here, and that must be set
// before the process starts. On Linux /dev/full opens normally and then fails writes with "no
// space left", so the tool has to notice errors while writing or flushing.
void tst_KestrelTool::outputThatCannotBeWritten_isExit3() {
    QFETCH(QStringList, args);
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(KESTREL_TOOL_PATH), args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 3);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(
        err.contains(QStringLiteral("error: cannot write the output: No space left on device")),
        qPrintable(err));
}

// The committed sample is a golden file: its objects are in order and its
// palette bitmap is saved as read, so a convert gives it back byte for byte,
// from the map and from the demo that carries it.
void tst_KestrelTool::convert_ofTheSampleGivesItsOwnBytes_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("the sample map") << QStringLiteral(KESTREL_EXAMPLES "/sample.mapa");
    QTest::newRow("the sample demo") << QStringLiteral(KESTREL_EXAMPLES "/sample.qdm");
}

// The first pass shows that the source gives the golden bytes, the second that the tool's own
// output does so too. Both output names are used again by the next row, so convert also has to
// replace existing files.
void tst_KestrelTool::convert_ofTheSampleGivesItsOwnBytes() {
    QFETCH(QString, source);
    QFile golden(QStringLiteral(KESTREL_EXAMPLES "/sample.mapa"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QString once = Dir.filePath("sample-once.mapa");
    const QString twice = Dir.filePath("sample-twice.mapa");
    QCOMPARE(RunTool({QStringLiteral("convert"), source, once}).ExitCode, 0);
    QCOMPARE(RunTool({QStringLiteral("convert"), once, twice}).ExitCode, 0);
    for (const QString& path : {once, twice}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == expected, qPrintable(path));
    }
}

void tst_KestrelTool::info_escapesControlCharactersOfMapTexts() {
    TFixture f;
    // The byte 0x1b is ESC, which starts a terminal control sequence; "[31m" behind it would
    // switch the colour.
    f.Name = "red \x1b[31mname";
    // The literal is split because a hex escape takes in every hex digit that follows: "\x9b2"
    // would be read as one number. The byte 0x9b is the one-byte form of ESC and "[".
    f.Author = "csi \x9b"
               "2J author";
    f.Locations = {Location(1, 2, "bell\x07 tab\t")};
    const TRun run = RunTool({QStringLiteral("info"), Write("escapes.mapa", MapImage(f))});
    QCOMPARE(run.ExitCode, 0);
    const QString out = QString::fromUtf8(run.Out);
    QVERIFY2(out.contains(QStringLiteral("Name:       red \\u001b[31mname\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Author:     csi \\u009b2J author\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("(1, 2) bell\\u0007 tab\\u0009\n")), qPrintable(out));
    // Tabs count as control characters in this output too, although they are harmless to a
    // terminal.
    for (const char control : {'\x1b', '\x07', '\t'})
        QVERIFY(!run.Out.contains(control));
    // Looked for in the decoded text, since U+009B takes two bytes in UTF-8 and the single byte
    // 0x9b may belong to another character.
    QVERIFY(!out.contains(QChar(0x9B)));
}

// The JSON keeps the texts as they are, written so a terminal shows them.
// A crafted file name must not steer the terminal through an error message.
void tst_KestrelTool::errors_escapeControlCharactersOfFileNames_data() {
    QTest::addColumn<QStringList>("args");
    const QString map = Dir.filePath("new.mapa");
    // The file does not exist, which makes the error message repeat the name with its escape
    // sequence.
    const QString missing = Dir.filePath(QStringLiteral("gone\x1b[2J.mapa"));
    const QString noFolder = Dir.filePath(QStringLiteral("no-folder\x1b]0;x\x07/out.mapa"));
    QTest::newRow("info") << QStringList{"info", missing};
    QTest::newRow("dump") << QStringList{"dump", missing};
    // The output is the shared new.mapa, so this row counts on the missing input stopping the tool
    // before it writes.
    QTest::newRow("convert in") << QStringList{"convert", missing, map};
    QTest::newRow("convert out") << QStringList{"convert", map, noFolder};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("fr\x1b[0mob"), map};
}

void tst_KestrelTool::errors_escapeControlCharactersOfFileNames() {
    QFETCH(QStringList, args);
    const TRun run = RunTool(args);
    // The rows fail for different reasons and with different codes, so any code but 0 will do.
    QVERIFY(run.ExitCode != 0);
    QVERIFY2(!run.Err.contains('\x1b') && !run.Err.contains('\x07'), run.Err.constData());
    QVERIFY2(run.Err.toLower().contains("\\u001b"), run.Err.constData());
}

void tst_KestrelTool::dump_escapesControlCharactersOfMapTexts() {
    TFixture f;
    f.Name = "red \x1b[31mname";
    f.Author = "csi \x9b"
               "2J author";
    const QString file = Write("escapes.mapa", MapImage(f));
    const TRun run = RunTool({QStringLiteral("dump"), file});
    QCOMPARE(run.ExitCode, 0);
    QVERIFY2(run.Out.contains("\"csi \\u009b2J author\""), run.Out.constData());
    QVERIFY(!run.Out.contains('\x1b'));
    QVERIFY(!QString::fromUtf8(run.Out).contains(QChar(0x9B)));
    // Parsing the output again has to give the original characters back: the escapes change how
    // the JSON is written, not what it says.
    const QJsonObject map = Dump(file).object();
    QCOMPARE(map.value("name").toString(), QStringLiteral("red \x1b[31mname"));
    QCOMPARE(map.value("author").toString(), QString::fromLatin1("csi \x9b"
                                                                 "2J author"));
}

void tst_KestrelTool::helpAndVersion_printToStdoutAndSucceed_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("--help") << QStringList{"--help"}
                            << QStringList{"Usage:", "info FILE", "dump FILE", "convert IN OUT"};
    QTest::newRow("-h") << QStringList{"-h"} << QStringList{"Usage:", "Exit codes"};
    QTest::newRow("--help-all") << QStringList{"--help-all"} << QStringList{"Usage:"};
    QTest::newRow("dump --help") << QStringList{"dump", "--help"}
                                 << QStringList{"dump FILE", "JSON"};
    QTest::newRow("convert --help")
        << QStringList{"convert", "--help"} << QStringList{"convert IN OUT"};
    // The two literals are joined by the compiler, so KESTREL_VERSION must itself be a string
    // literal.
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringList{"kestrel-tool " KESTREL_VERSION};
}

void tst_KestrelTool::helpAndVersion_printToStdoutAndSucceed() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const TRun run = RunTool(args);
    // Asking for help succeeds and prints to standard output, while a missing command prints
    // "Usage:" as an error and ends with 1.
    QCOMPARE(run.ExitCode, 0);
    for (const QString& text : expected)
        QVERIFY2(QString::fromUtf8(run.Out).contains(text), qPrintable(text));
}

void tst_KestrelTool::sampleMap_usesEveryObjectKindTagsAndAPalette() {
    const QJsonObject map = Dump(QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")).object();
    QCOMPARE(map.value("result"), QJsonValue(0));
    QSet<int> kinds;
    for (const QJsonValue& object : map.value("objects").toArray())
        kinds.insert(object.toObject().value("kind").toInt());
    // The sets must be equal, so a kind outside 1 to 10 in the sample fails as well as one that is
    // absent.
    QCOMPARE(kinds, QSet<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QSet<int> bricks;
    for (const QJsonValue& row : map.value("bricks").toArray()) {
        for (const QJsonValue& value : row.toArray())
            bricks.insert(value.toInt());
    }
    for (int value = 1; value <= 7; ++value) // every weapon
        QVERIFY2(bricks.contains(value), qPrintable(QString::number(value)));
    // Each of these values has to occur somewhere in the map; other values may occur too.
    for (const int value : {34, 35, 36, 38, 40, 41, 54, 182})
        QVERIFY2(bricks.contains(value), qPrintable(QString::number(value)));
    QStringList texts;
    for (const QJsonValue& location : map.value("locations").toArray())
        texts << location.toObject().value("text").toString();
    QVERIFY(texts.contains("^1 Red base"));
    // With a string argument filter looks for plain text inside each entry, so "^#" means these
    // two characters and not a pattern for the start.
    QVERIFY(!texts.filter("^#").isEmpty());
    QVERIFY(texts.contains("Middle bridge")); // untagged
    const QJsonObject palette = map.value("palette").toObject();
    QCOMPARE(palette.value("width"), QJsonValue(256));
    QCOMPARE(palette.value("height"), QJsonValue(64));
    QCOMPARE(palette.value("transparent"), QJsonValue(true));
}

void tst_KestrelTool::sampleDemo_carriesTheSampleMap() {
    QJsonObject demo = Dump(QStringLiteral(KESTREL_EXAMPLES "/sample.qdm")).object();
    QJsonObject map = Dump(QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")).object();
    QCOMPARE(demo.value("result"), QJsonValue(1));
    demo.remove("result");
    map.remove("result");
    // Without this, two maps left empty after the removal would compare as equal.
    QVERIFY(!map.isEmpty());
    QCOMPARE(demo, map);
}

// Runs on a QCoreApplication, so the suite needs no display; QImage works without a GUI
// application.
QTEST_GUILESS_MAIN(tst_KestrelTool)
#include "tst_KestrelTool.moc"
