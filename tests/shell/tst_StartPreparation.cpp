// What the program's start prepares before the window: the command line's
// map is handed over only when it is the file asked for and unchanged since
// it was read, once; the renderer made without text draws, once measured,
// what a renderer made on the GUI thread draws; the window opens the
// prepared map and makes what was not prepared itself.
#include "MapFile.h"
#include "ShellFixture.h"
#include "StartPreparation.h"

#include <QFile>
#include <QFileDevice>

using namespace kestrel;

namespace {

QString SampleMap() {
    return QStringLiteral(KESTREL_EXAMPLES "/sample.mapa");
}

QString SampleDemo() {
    return QStringLiteral(KESTREL_EXAMPLES "/sample.qdm");
}

// Everything a map file holds, as the writer puts it.
QByteArray FileBytes(const TMap& map) {
    return WriteMapData(map);
}

// A copy of the sample map in the folder, with its first brick changed to
// tell it apart.
QString WriteMarkedMap(const QString& path, uint8_t brick) {
    TMap map;
    LoadMapFile(map, SampleMap());
    map.SetBrick(0, 0, brick);
    SaveMapFile(map, path);
    return path;
}

// A view of the whole map at 100 %.
TViewport WholeMapView(const TMap& map) {
    TViewport viewport;
    viewport.SetCellWidth(32);
    viewport.SetCellHeight(16);
    viewport.SetMapColumns(map.Width());
    viewport.SetMapRows(map.Height());
    viewport.SetViewWidth(map.Width() * 32);
    viewport.SetViewHeight(map.Height() * 16);
    return viewport;
}

// The whole map as `renderer` draws it, at 100 %.
QImage WholeMap(const TMapRenderer& renderer, const TMap& map) {
    const TViewport viewport = WholeMapView(map);
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &viewport;
    QImage drawn;
    renderer.RedrawMap(drawn, in);
    return drawn;
}

void Rewrite(const QString& path, uint8_t brick) {
    WriteMarkedMap(path, brick);
    // A change within the clock's resolution still shows in the time.
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(5),
                     QFileDevice::FileModificationTime);
}

} // namespace

class TstStartPreparation : public QObject {
    Q_OBJECT
private slots:
    void theMapIsHandedOverOnlyAsItWasRead_data();
    void theMapIsHandedOverOnlyAsItWasRead();
    void theRendererMadeWithoutTextDrawsAsAnother();
    void thePalettesBricksAreHandedOverWithTheirMap();
    void theWindowOpensThePreparedMap_data();
    void theWindowOpensThePreparedMap();
};

void TstStartPreparation::theMapIsHandedOverOnlyAsItWasRead_data() {
    QTest::addColumn<QString>("prepared"); // the file the start read
    QTest::addColumn<QString>("asked");    // the file the window opens
    QTest::addColumn<bool>("changed");     // the file was written again between
    QTest::addColumn<bool>("handed");
    QTest::newRow("the map file, unchanged") << "map"
                                             << "map" << false << true;
    QTest::newRow("the same file by another path") << "map"
                                                   << "./map" << false << true;
    QTest::newRow("the map file, written again since") << "map"
                                                       << "map" << true << false;
    QTest::newRow("another file asked for") << "map"
                                            << "other" << false << false;
    QTest::newRow("a demo") << "demo"
                            << "demo" << false << false;
    QTest::newRow("a missing file") << "missing"
                                    << "missing" << false << false;
    QTest::newRow("not a map") << "text"
                               << "text" << false << false;
    QTest::newRow("no file") << ""
                             << "map" << false << false;
}

// The map left untouched when nothing is handed over; a second take of the
// same file gets nothing either.
void TstStartPreparation::theMapIsHandedOverOnlyAsItWasRead() {
    QFETCH(QString, prepared);
    QFETCH(QString, asked);
    QFETCH(bool, changed);
    QFETCH(bool, handed);
    QTemporaryDir dir;
    const QString map = WriteMarkedMap(dir.filePath(QStringLiteral("map")), 91);
    WriteMarkedMap(dir.filePath(QStringLiteral("other")), 92);
    QFile::copy(SampleDemo(), dir.filePath(QStringLiteral("demo")));
    QFile text(dir.filePath(QStringLiteral("text")));
    text.open(QIODevice::WriteOnly);
    text.write("not a map at all");
    text.close();
    const QString askedPath = asked == QLatin1String("./map")
                                  ? dir.path() + QStringLiteral("/./map")
                                  : dir.filePath(asked);
    TStartPreparation preparation(prepared.isEmpty() ? QString() : dir.filePath(prepared));
    preparation.Wait();
    if (changed)
        Rewrite(map, 93);
    TMap target;
    target.Resize(7, 7);
    const QByteArray before = FileBytes(target);
    const std::optional<int> result = preparation.TakeMap(askedPath, target);
    QCOMPARE(result.has_value(), handed);
    if (!handed) {
        QCOMPARE(FileBytes(target), before);
        return;
    }
    QCOMPARE(*result, MapLoaded);
    TMap read;
    QCOMPARE(LoadMapFile(read, map), MapLoaded);
    QCOMPARE(FileBytes(target), FileBytes(read));
    QCOMPARE(target.GetBrick(0, 0), uint8_t(91));
    QVERIFY(!preparation.TakeMap(askedPath, target).has_value());
}

// Names are text: measured on this thread, the prepared renderer draws the
// sample map as one made here, and bounds its objects' names alike.
void TstStartPreparation::theRendererMadeWithoutTextDrawsAsAnother() {
    TStartPreparation preparation{QString()};
    std::unique_ptr<TMapRenderer> prepared = preparation.TakeRenderer();
    QVERIFY(prepared);
    QVERIFY(!preparation.TakeRenderer());
    prepared->MeasureText();
    const TMapRenderer here;
    TMap map;
    QCOMPARE(LoadMapFile(map, SampleMap()), MapLoaded);
    const QImage expected = WholeMap(here, map);
    QVERIFY(!expected.isNull());
    QCOMPARE(WholeMap(*prepared, map), expected);
    const TViewport viewport = WholeMapView(map);
    TRenderInputs in;
    in.Map = &map;
    in.Viewport = &viewport;
    // The names' heights bound what a change repaints: the same scene.
    const TMapDamage damage = Damage(prepared->DescribeScene(in), here.DescribeScene(in));
    QVERIFY(!damage.Whole);
    QVERIFY(damage.Rects.isEmpty());
}

// The pictures of the read map's palette come with the renderer that has
// them, once, and only for that palette as it was read.
void TstStartPreparation::thePalettesBricksAreHandedOverWithTheirMap() {
    TStartPreparation preparation(SampleMap());
    std::unique_ptr<TMapRenderer> renderer = preparation.TakeRenderer();
    QVERIFY(renderer);
    TMap other;
    QCOMPARE(LoadMapFile(other, SampleMap()), MapLoaded);
    QVERIFY(other.HasPalette());
    QVERIFY(!preparation.TakeCustomBricks(*other.Palette()).has_value()); // not taken yet
    TMap map;
    QCOMPARE(preparation.TakeMap(SampleMap(), map), std::optional<int>(MapLoaded));
    QList<QImage> expected;
    map.Palette()->BuildImageList(expected);
    QVERIFY(!expected.isEmpty());
    QVERIFY(!preparation.TakeCustomBricks(*other.Palette()).has_value()); // another palette
    TStartPreparation again(SampleMap());
    std::unique_ptr<TMapRenderer> second = again.TakeRenderer();
    TMap secondMap;
    QVERIFY(again.TakeMap(SampleMap(), secondMap).has_value());
    const std::optional<QList<QImage>> handed = again.TakeCustomBricks(*secondMap.Palette());
    QVERIFY(handed.has_value());
    QCOMPARE(*handed, expected);
    QVERIFY(!again.TakeCustomBricks(*secondMap.Palette()).has_value()); // once
    // The renderer draws them already, as one given them here does.
    second->MeasureText();
    TMapRenderer here;
    here.SetCustomBricks(expected);
    QCOMPARE(WholeMap(*second, secondMap), WholeMap(here, secondMap));
}

void TstStartPreparation::theWindowOpensThePreparedMap_data() {
    QTest::addColumn<bool>("changed");
    QTest::newRow("as prepared") << false;
    QTest::newRow("written again after it was prepared") << true;
}

// Either way the window shows the file as it is on disk, with its path in
// the caption, and has taken the prepared renderer.
void TstStartPreparation::theWindowOpensThePreparedMap() {
    QFETCH(bool, changed);
    TShellFixture fx;
    const QString file = WriteMarkedMap(fx.Path(QStringLiteral("start.mapa")), 91);
    TStartPreparation preparation(file);
    preparation.Wait();
    if (changed)
        Rewrite(file, 93);
    TMainWindowOptions options = fx.Options({file});
    options.Prepared = &preparation;
    TMainWindow& form = fx.Make(options);
    QCOMPARE(form.Editor().Map.GetBrick(0, 0), uint8_t(changed ? 93 : 91));
    QCOMPARE(form.windowTitle(), QStringLiteral("QZR Kestrel Pro 0.60 SE - ") + file);
    QVERIFY(!form.IsModified());
    QVERIFY(!preparation.TakeRenderer());
    QVERIFY(!preparation.TakeMap(file, form.Editor().Map).has_value());
    QVERIFY(fx.Messages.isEmpty());
    // The palette's bricks, the helper's or, for a file read again, the
    // window's own, are drawn as a renderer given them here draws them.
    const TMap& map = form.Editor().Map;
    QVERIFY(map.HasPalette());
    QVERIFY(!preparation.TakeCustomBricks(*map.Palette()).has_value());
    QList<QImage> tiles;
    map.Palette()->BuildImageList(tiles);
    TMapRenderer here;
    here.SetCustomBricks(tiles);
    QCOMPARE(WholeMap(form.Renderer(), map), WholeMap(here, map));
}

QTEST_MAIN(TstStartPreparation)
#include "tst_StartPreparation.moc"
