// The map palette dialog: loading a bitmap, the tile frames, the count spin,
// transparency and its colour, export, clearing, and that only OK changes
// the map. The file and colour choosers are answered by the test.
#include "../files/MapFixtures.h"
#include "../files/SmallDisk.h"
#include "DialogDriver.h"
#include "MapPaletteDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace kestrel;

namespace {

// The frame colours the pixel checks look for: yellow round a tile in use, red round the selected
// one. qRgb sets alpha to 255, so the values compare equal with pixels of the RGB32 images that
// Grab returns.
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Red = qRgb(255, 0, 0);

// A bitmap in which every tile has its own colour (from its index).
QImage TiledBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The tile number takes 64 tiles a row whatever the width, so it is not the dialog's
            // own index. Pixel (40, 20) gives 1 * 64 + 1 = 65, hence red 85 and green 95. Both
            // channels stay below 256, at most 219 and 239. Blue is fixed at 60, so no tile can be
            // mistaken for a yellow or red frame, whose blue is 0.
            const int tile = (y / 16) * 64 + x / 32;
            image.setPixel(x, y, qRgb(20 + tile % 200, 40 + (tile * 7) % 200, 60));
        }
    return image;
}

// Returns the path even when saving failed; the warning then explains why the test's later load
// goes wrong. The file lives only as long as the temporary folder, so the caller must keep that
// folder until the dialog is done.
QString SaveBmp(const QTemporaryDir& dir, const QString& name, const QImage& image) {
    const QString path = QDir(dir.path()).filePath(name);
    if (!image.save(path, "BMP"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// Paints the named child on its own, so pixel positions are the child's, whatever its place in the
// dialog or the scroll box. The conversion to RGB32 lets pixels be compared directly with qRgb
// values and with those of TiledBitmap.
QImage Grab(QWidget* dialog, const char* name) {
    return Child<QWidget>(dialog, name)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// With no point given, QTest clicks the middle of the widget.
void Click(QWidget* dialog, const char* name) {
    QTest::mouseClick(Child<QWidget>(dialog, name), Qt::LeftButton);
}

// The point is in the child's own coordinates. PaletteView is as large as the bitmap, so there a
// point is also a bitmap pixel; TileView shows its tile at double size, so there two pixels stand
// for one.
void ClickAt(QWidget* dialog, const char* name, QPoint point) {
    QTest::mouseClick(Child<QWidget>(dialog, name), Qt::LeftButton, Qt::NoModifier, point);
}

// The tests send keys to this spin box and read the typed text from the child named CountEd.
QSpinBox* Count(QWidget* dialog) {
    return Child<QSpinBox>(dialog, "CountUD");
}

// A dialog whose file chooser answers with `file` and counts its calls.
struct TFixture {
    // Declared before Dialog, so it is destroyed after it and the folder outlasts the dialog.
    QTemporaryDir Dir;
    TMapPaletteDialog Dialog;
    // An empty name, the starting value here and in NextExport, stands for a chooser that was
    // cancelled.
    QString NextFile;
    QString NextExport;
    int BrowseCalls = 0;
    TFixture() {
        // The lambdas capture the fixture itself and read the names only when called, so a test
        // may set or change the next answer at any time before the click. The fixture must stay
        // where it is while the dialog can still call them.
        Dialog.ChooseBitmapFile = [this] {
            ++BrowseCalls;
            return NextFile;
        };
        Dialog.ChooseExportFile = [this] { return NextExport; };
        // An invalid colour means the chooser was cancelled, so a stray call changes nothing but
        // leaves a warning in the log. A test that expects the chooser puts its own function here.
        Dialog.ChooseColor = [](QColor) {
            qWarning("colour chooser opened unexpectedly");
            return QColor();
        };
    }
    // The answer must be in place before the click, because the chooser is called while the click
    // is being handled.
    void Browse(TMapPaletteDialog* shown, const QString& file) {
        NextFile = file;
        Click(shown, "Button1");
    }
};

// Exports the map's palette to the fixture's next export file and cancels;
// the text of the message the export showed, empty when none.
QString ExportMessage(TFixture& fixture, TMap& map) {
    // Stays null if the step below never ran, which is why the last line tests the pointer before
    // it asks whether a message was shown.
    std::shared_ptr<TShownMessage> message;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        // Armed before the click: a modal message holds up the click until it is answered, so
        // nothing after the click could answer it.
        message = AnswerNextMessage();
        Click(shown, "ExportBtn");
        // Cancelling ends Execute without touching the map, so the caller sees the effect of the
        // export alone.
        shown->reject();
    });
    fixture.Dialog.Execute(map);
    return message && message->Shown ? message->Text : QString();
}

} // namespace

// Most tests have one shape. WhenModal is given a step first, since Execute blocks until the
// dialog closes; the step works the controls and ends with OK or cancel; then the test checks what
// Execute returned and what the map holds. A failing QVERIFY or QCOMPARE inside a step returns
// from that lambda only, so it can skip the line that closes the dialog, and the test function
// itself goes on. A slot ending in _data supplies the rows for the slot of the same name.
class TestMapPaletteDialog : public QObject {
    Q_OBJECT
private slots:
    // A step still waiting, or a window left open, fails the test that left it.
    void cleanup() { FinishModalSteps(); }
    void opensCentredOnTheScreenNotOverItsParent();
    void mapWithoutPaletteShowsDisabledControls();
    void loadingGivesWholeTilesAndTheCountRange_data();
    void loadingGivesWholeTilesAndTheCountRange();
    void framesMarkTheTilesInUseAndTheSelectedOne();
    void countStepsAtOnceAndStopsAtItsBounds();
    void typedCountChangesNothingUntilTheNextStep();
    void stepFromATypedCountOutsideTheRangeEndsInIt_data();
    void stepFromATypedCountOutsideTheRangeEndsInIt();
    void fewerThanFourTilesShowTheRealCount();
    void clickSelectsAnyTileAndMagnifiesIt();
    void clearThenOkRemovesThePalette();
    void clearKeepsTheRightPanelStill();
    void ordinaryPaletteShowsItsWholeWidth_data();
    void ordinaryPaletteShowsItsWholeWidth();
    void clearThenCancelKeepsIt();
    void cancelAfterLoadingLeavesTheMapsPalette();
    void unreadableFileChangesNothing();
    void cancelledChooserChangesNothing();
    void loadingResetsTransparency();
    void transparentColourIsPickedFromTheMagnifiedTile();
    void transparentColourCannotBePickedWhileOff();
    void colourPanelOpensTheChooserOnlyWhenTransparent();
    void exportWritesTheWholeBitmap();
    void failedExportReportsItsErrorAndStaysOpen();
    void panelCarriesItsLabels();
    void browseOpensAnExistingBitmapChooser();
    void exportOpensTheSaveChooserWithItsTitle();
    void oddPalettesAreShownAndKept_data();
    void oddPalettesAreShownAndKept();
    void loadedBitmapFileIsKeptForTheMapAndExport_data();
    void loadedBitmapFileIsKeptForTheMapAndExport();
    void exportOntoAFifoIsRefusedAndTheFifoStays();
    void exportOnAFullDiskKeepsTheOldFileAndSaysSo();
    void previewShowsOnlyRegularFiles_data();
    void previewShowsOnlyRegularFiles();
};

void TestMapPaletteDialog::exportOnAFullDiskKeepsTheOldFileAndSaysSo() {
    // The disk has to be smaller than the exported bitmap but large enough for the short old file,
    // which is written before the rest is filled.
    TSmallDisk disk("size=64k");
    if (!disk.Mounted)
        QSKIP("cannot mount a tmpfs here (needs root)");
    const QByteArray old("the old export, which must survive\n");
    const QString path = disk.File("old.bmp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(old), old.size());
    file.close();
    disk.Fill();
    TFixture fixture;
    TMap map;
    // 512 * 256 pixels at three bytes each are 393216 bytes, about six times the whole 64 kB disk,
    // so the export cannot fit even if the old file were removed first.
    map.SetPalette(Fixture::Picture(512, 256, 3)); // some 400 kB as a BMP file
    fixture.NextExport = path;
    const QString message = ExportMessage(fixture, map);
    // This is the system's own text for a full disk: the message must give the real reason and not
    // just say that the export failed.
    QVERIFY2(message.contains(QStringLiteral("No space left on device")), qPrintable(message));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old bytes must be there in full. An export that truncated the target before writing
    // would leave it empty or cut short here.
    QCOMPARE(file.readAll(), old);
}

void TestMapPaletteDialog::previewShowsOnlyRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a bitmap") << "bitmap" << true;
    // Read for a preview, a FIFO would freeze the chooser.
    QTest::newRow("a FIFO") << "fifo" << false;
}

void TestMapPaletteDialog::previewShowsOnlyRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tiles.bmp"));
    if (kind == QLatin1String("fifo")) {
        // A FIFO needs no writer to exist, but opening one for reading normally blocks until a
        // writer comes. The name ends in .bmp, so the chooser's filter alone would not keep it
        // out.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Fixture::BmpIndexed(64, 32, 8, 16));
    }
    // A plain dialog and not the fixture, because the fixture replaces the choosers and here the
    // dialog's own file chooser is under test.
    TMapPaletteDialog dialog;
    dialog.SetFolder(dir.path());
    TMap map;
    bool checked = false;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* palette) {
        // The inner step is armed before Button1 is clicked, since that click does not return
        // until the chooser has closed. Only then does the outer step go on to reject the palette
        // dialog.
        WhenModal<QFileDialog>([&](QFileDialog* chooser) {
            // Emitting the signal by hand has the effect of a user highlighting the file, without
            // depending on how the chooser lists it.
            emit chooser->currentChanged(path);
            const auto* preview = chooser->findChild<QLabel*>(QStringLiteral("Preview"));
            QVERIFY(preview);
            QCOMPARE(!preview->pixmap().isNull(), shown);
            // Set only after the checks above, so a chooser that never opened, or a check that
            // returned early from the lambda, shows up at the end of the test.
            checked = true;
            chooser->reject();
        });
        Click(palette, "Button1");
        palette->reject();
    });
    QVERIFY(!dialog.Execute(map));
    QVERIFY(checked);
}

void TestMapPaletteDialog::loadedBitmapFileIsKeptForTheMapAndExport_data() {
    QTest::addColumn<QByteArray>("bmp");
    // One row has few colours and the other an alpha channel: details of the file that could be
    // lost if the picture were written out anew instead of being kept as bytes.
    QTest::newRow("8 bits, 16 colours") << Fixture::BmpIndexed(64, 32, 8, 16);
    QTest::newRow("32 bits with alpha") << Fixture::Bmp32(64, 32);
}

void TestMapPaletteDialog::loadedBitmapFileIsKeptForTheMapAndExport() {
    QFETCH(QByteArray, bmp);
    TFixture fixture;
    const QString source = QDir(fixture.Dir.path()).filePath(QStringLiteral("in.bmp"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bmp), bmp.size());
    file.close();
    fixture.NextExport = QDir(fixture.Dir.path()).filePath(QStringLiteral("out.bmp"));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, source);
        // The export comes before OK, while the map still has no palette, so the bytes written
        // must come from the dialog's working copy.
        Click(shown, "ExportBtn");
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(map.HasPalette());
    // Byte for byte the file that was read. Comparing only pixels would miss a change in depth,
    // colour table or header.
    QCOMPARE(map.Palette()->BitmapFile(), bmp);
    QFile exported(fixture.NextExport);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), bmp);
}

void TestMapPaletteDialog::exportOntoAFifoIsRefusedAndTheFifoStays() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(64, 32));
    fixture.NextExport = QDir(fixture.Dir.path()).filePath(QStringLiteral("fifo.bmp"));
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so an export
    // that did not check the target first could hang the dialog.
    QCOMPARE(mkfifo(QFile::encodeName(fixture.NextExport).constData(), 0600), 0);
    const QString message = ExportMessage(fixture, map);
    QVERIFY2(message.contains(QStringLiteral("Not a regular file")), qPrintable(message));
    QVERIFY(QFileInfo::exists(fixture.NextExport));
    // It exists and is not a regular file, so the export has neither removed it nor put a bitmap
    // in its place.
    QVERIFY(!QFileInfo(fixture.NextExport).isFile());
}

void TestMapPaletteDialog::mapWithoutPaletteShowsDisabledControls() {
    TFixture fixture;
    TMap map;
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        QCOMPARE(shown->windowTitle(), QStringLiteral("Map Palette"));
        QCOMPARE(Child<QPushButton>(shown, "Button1")->text(), QStringLiteral("Browse..."));
        QCOMPARE(Child<QPushButton>(shown, "ClearBtn")->text(), QStringLiteral("Clear"));
        QCOMPARE(Child<QPushButton>(shown, "ExportBtn")->text(), QStringLiteral("Export..."));
        QCOMPARE(Child<QCheckBox>(shown, "TransparentBox")->text(), QStringLiteral("Transparent"));
        QVERIFY(Child<QWidget>(shown, "Button1")->isEnabled());
        // The controls that need a palette are off while Browse stays on, as it is the way to get
        // one. The name is passed as the failure text so that the log tells which control was
        // wrong.
        for (const char* name : {"ClearBtn", "CPPanel", "ExportBtn", "TransparentBox", "CountUD"})
            QVERIFY2(!Child<QWidget>(shown, name)->isEnabled(), name);
        QVERIFY(!Child<QWidget>(shown, "PaletteView")->isVisible());
        QVERIFY(!Child<QWidget>(shown, "TileView")->isVisible());
        QVERIFY(!shown->IsPaletteOn());
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    // OK returns true even with nothing to store; the return value tells OK from cancel, not
    // whether the map changed.
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(!map.HasPalette());
}

void TestMapPaletteDialog::loadingGivesWholeTilesAndTheCountRange_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("count");
    // Tiles are 32 by 16 pixels and only whole ones count. 320 / 32 = 10 columns and 64 / 16 = 4
    // rows give 40. 640 x 480 has 20 * 30 = 600 tiles, held at 128. 100 x 40 gives 3 columns and 2
    // rows; the 4 pixels on the right and 8 at the bottom belong to no whole tile.
    QTest::newRow("320 x 64") << 320 << 64 << 10 << 4 << 40;
    QTest::newRow("640 x 480 capped") << 640 << 480 << 20 << 30 << 128;
    QTest::newRow("100 x 40 partial") << 100 << 40 << 3 << 2 << 6;
}

void TestMapPaletteDialog::loadingGivesWholeTilesAndTheCountRange() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, count);
    TFixture fixture;
    const QString file =
        SaveBmp(fixture.Dir, QStringLiteral("tiles.bmp"), TiledBitmap(width, height));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        QVERIFY(shown->IsPaletteOn());
        // After loading, the count stands at its maximum: all the whole tiles, up to the cap, are
        // in use. The minimum of 4 holds because each row here has at least 4 tiles; smaller
        // bitmaps are tested apart.
        QCOMPARE(Count(shown)->value(), count);
        QCOMPARE(Count(shown)->minimum(), 4);
        QCOMPARE(Count(shown)->maximum(), count);
        // The view covers the whole bitmap, partial tiles at the edges included: 100 x 40 and not
        // 96 x 32.
        QCOMPARE(Child<QWidget>(shown, "PaletteView")->size(), QSize(width, height));
        for (const char* name : {"ClearBtn", "CPPanel", "ExportBtn", "TransparentBox", "CountUD"})
            QVERIFY2(Child<QWidget>(shown, name)->isEnabled(), name);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(map.HasPalette());
    QCOMPARE(map.Palette()->Bitmap().size(), QSize(width, height));
    QCOMPARE(map.Palette()->Columns(), columns);
    QCOMPARE(map.Palette()->Rows(), rows);
    QCOMPARE(map.Palette()->TileCount(), count);
    QVERIFY(!map.Palette()->Transparent());
}

void TestMapPaletteDialog::framesMarkTheTilesInUseAndTheSelectedOne() {
    TFixture fixture;
    const QImage bitmap = TiledBitmap(640, 480);
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("big.bmp"), bitmap);
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        const QImage image = Grab(shown, "PaletteView");
        // Tile 127 (row 6, column 7) is the last one in use; tile 128 is not.
        QCOMPARE(image.pixel(7 * 32, 6 * 16 + 8), Yellow);
        // The bitmap is 20 tiles wide, so tile 127 is 6 * 20 + 7. Its frame lies on its own
        // outermost pixels, here x = 224 and x = 255.
        QCOMPARE(image.pixel(7 * 32 + 31, 6 * 16 + 8), Yellow);
        QCOMPARE(image.pixel(8 * 32 + 1, 6 * 16 + 8), bitmap.pixel(8 * 32 + 1, 6 * 16 + 8));
        // The top edge of tile 128 at y = 96 keeps the bitmap's colour although the tile above it
        // is in use: the frame of that one ends on its own last line, y = 95.
        QCOMPARE(image.pixel(8 * 32 + 16, 6 * 16), bitmap.pixel(8 * 32 + 16, 6 * 16));
        QCOMPARE(image.pixel(5 * 32 + 16, 7 * 16), bitmap.pixel(5 * 32 + 16, 7 * 16));
        // Tile 125, in row 6, is in use and has its bottom edge at y = 111, while the line just
        // below it, y = 112 in row 7, was found unframed above. The two checks together fix where
        // the used area ends.
        QCOMPARE(image.pixel(5 * 32 + 16, 6 * 16 + 15), Yellow);
        // Inside a tile the picture shows unchanged.
        QCOMPARE(image.pixel(3 * 32 + 10, 2 * 16 + 5), bitmap.pixel(3 * 32 + 10, 2 * 16 + 5));
        // The red frame surrounds the selected tile (0, 0) on its right.
        QCOMPARE(image.pixel(32, 8), Red);
        QCOMPARE(shown->SelectedTile(), QPoint(0, 0));
        // The point (131, 51) lies in column 131 / 32 = 4 and row 51 / 16 = 3.
        ClickAt(shown, "PaletteView", QPoint(4 * 32 + 3, 3 * 16 + 3));
        const QImage moved = Grab(shown, "PaletteView");
        // The red frame lies one pixel outside the tile: tile column 4 covers x = 128 to 159 and
        // the red is at 127 and 160. It therefore covers part of the neighbours' yellow frames.
        QCOMPARE(moved.pixel(4 * 32 - 1, 3 * 16 + 8), Red);
        QCOMPARE(moved.pixel(5 * 32, 3 * 16 + 8), Red);
        // Once the selection has moved away, the left edge of tile (1, 0) is yellow again, so the
        // old red frame has really gone.
        QCOMPARE(moved.pixel(32, 8), Yellow);
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
    QVERIFY(!map.HasPalette());
}

void TestMapPaletteDialog::countStepsAtOnceAndStopsAtItsBounds() {
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(320, 64));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        QSpinBox* count = Count(shown);
        // The count already stands at 40, all the tiles of a 320 x 64 bitmap, so Up must leave it
        // there.
        QTest::keyClick(count, Qt::Key_Up);
        QCOMPARE(count->value(), 40);
        // Work is the palette the dialog edits. The map gets its values only on OK, so a step
        // shows here at once and in the map after Execute.
        QCOMPARE(shown->Work().TileCount(), 40);
        QTest::keyClick(count, Qt::Key_Down);
        QCOMPARE(shown->Work().TileCount(), 39);
        // The last tile lost its frame at once.
        QVERIFY(Grab(shown, "PaletteView").pixel(9 * 32, 3 * 16 + 8) != Yellow);
        // With 39 tiles in use the last is tile 38, in row 3 and column 8, whose left edge is x =
        // 256. The tile that lost its frame is number 39, with its left edge at x = 288.
        QVERIFY(Grab(shown, "PaletteView").pixel(8 * 32, 3 * 16 + 8) == Yellow);
        // More presses than needed: 35 bring the count from 39 to 4 and the other five must have
        // no effect.
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(count, Qt::Key_Down);
        QCOMPARE(count->value(), 4);
        QCOMPARE(shown->Work().TileCount(), 4);
        // Called directly as well, because a step need not come from the keyboard and the lower
        // bound must hold for it too.
        count->stepDown();
        QCOMPARE(shown->Work().TileCount(), 4);
        count->stepUp();
        QCOMPARE(shown->Work().TileCount(), 5);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->TileCount(), 5);
}

void TestMapPaletteDialog::typedCountChangesNothingUntilTheNextStep() {
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(320, 64));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        QLineEdit* edit = Child<QLineEdit>(shown, "CountEd");
        edit->selectAll();
        // With all the text selected, Backspace empties the field, so the digits typed next are
        // not added to the old 40.
        QTest::keyClick(Count(shown), Qt::Key_Backspace);
        // The letter is refused and the digits around it are kept, which leaves 20.
        QTest::keyClicks(Count(shown), "2x0");
        QCOMPARE(edit->text(), QStringLiteral("20"));
        QCOMPARE(shown->Work().TileCount(), 40);
        // The step counts from the typed 20 and not from the 40 still in force, hence 21.
        QTest::keyClick(Count(shown), Qt::Key_Up);
        QCOMPARE(shown->Work().TileCount(), 21);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->TileCount(), 21);
}

void TestMapPaletteDialog::stepFromATypedCountOutsideTheRangeEndsInIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("count");
    // The step is taken first and then brought into range: 100 + 1 = 101 and 100 - 1 = 99 both end
    // at 40, 2 - 1 = 1 and 2 + 1 = 3 both end at 4, and 41 - 1 = 40 just fits.
    QTest::newRow("100 then Up gives the capacity") << "100" << int(Qt::Key_Up) << 40;
    QTest::newRow("100 then Down gives the capacity") << "100" << int(Qt::Key_Down) << 40;
    QTest::newRow("2 then Down gives 4") << "2" << int(Qt::Key_Down) << 4;
    QTest::newRow("2 then Up gives 4") << "2" << int(Qt::Key_Up) << 4;
    QTest::newRow("0 then Up gives 4") << "0" << int(Qt::Key_Up) << 4;
    QTest::newRow("41 then Down gives 40") << "41" << int(Qt::Key_Down) << 40;
}

// The step starts from what was typed, and the result is kept within 4 and
// the capacity, even when the count stood at that bound already.
void TestMapPaletteDialog::stepFromATypedCountOutsideTheRangeEndsInIt() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, count);
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(320, 64));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        // The count stands at the bound the step would cross.
        while (count == 4 && Count(shown)->value() > 4)
            QTest::keyClick(Count(shown), Qt::Key_Down);
        QLineEdit* edit = Child<QLineEdit>(shown, "CountEd");
        edit->selectAll();
        QTest::keyClick(Count(shown), Qt::Key_Backspace);
        QTest::keyClicks(Count(shown), typed);
        // The field takes a number outside the range as it is typed; the bounds are applied by the
        // step alone.
        QCOMPARE(edit->text(), typed);
        QTest::keyClick(Count(shown), Qt::Key(key));
        QCOMPARE(Count(shown)->value(), count);
        // The text must be rewritten too. When the count already stood at the bound its value does
        // not change, so a field refreshed only on a change of value would go on showing the typed
        // number.
        QCOMPARE(edit->text(), QString::number(count));
        QCOMPARE(shown->Work().TileCount(), count);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->TileCount(), count);
}

void TestMapPaletteDialog::fewerThanFourTilesShowTheRealCount() {
    TFixture fixture;
    // 64 x 20 holds two columns and one whole row, so two tiles, fewer than the usual minimum of
    // 4.
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("small.bmp"), TiledBitmap(64, 20));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        QCOMPARE(Count(shown)->value(), 2);
        // With both bounds at the real count, neither key may move it; in particular Up must not
        // jump to 4.
        QTest::keyClick(Count(shown), Qt::Key_Up);
        QTest::keyClick(Count(shown), Qt::Key_Down);
        QCOMPARE(Count(shown)->value(), 2);
        QCOMPARE(shown->Work().TileCount(), 2);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->TileCount(), 2);
}

void TestMapPaletteDialog::clickSelectsAnyTileAndMagnifiesIt() {
    TFixture fixture;
    const QImage bitmap = TiledBitmap(100, 40);
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), bitmap);
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        ClickAt(shown, "PaletteView", QPoint(40, 20));
        QCOMPARE(shown->SelectedTile(), QPoint(1, 1));
        QImage tile = Grab(shown, "TileView");
        QCOMPARE(tile.size(), QSize(64, 32));
        // The tile is drawn at double size, so view pixel (10, 10) shows tile pixel (5, 5), which
        // in the bitmap is (32 + 5, 16 + 5) for tile (1, 1).
        QCOMPARE(tile.pixel(10, 10), bitmap.pixel(32 + 5, 16 + 5));
        // The last view pixel halves to (31, 15), the tile's last pixel, so the tile fills the
        // view to its corner.
        QCOMPARE(tile.pixel(63, 31), bitmap.pixel(63, 31));
        // The partial tile past the last whole column can be selected too.
        ClickAt(shown, "PaletteView", QPoint(98, 38));
        // 98 / 32 = 3 and 38 / 16 = 2, a column and a row beyond the 3 x 2 whole tiles. Selection
        // goes by the visible bitmap, not by the tile count.
        QCOMPARE(shown->SelectedTile(), QPoint(3, 2));
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
}

void TestMapPaletteDialog::clearThenOkRemovesThePalette() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        QVERIFY(shown->IsPaletteOn());
        Click(shown, "ClearBtn");
        QVERIFY(!shown->IsPaletteOn());
        QVERIFY(!Child<QWidget>(shown, "PaletteView")->isVisible());
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(!map.HasPalette());
}

void TestMapPaletteDialog::clearKeepsTheRightPanelStill() {
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(320, 64));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        // Positions are taken relative to the dialog and not to each parent, so a shift of the
        // whole panel would be noticed as well as one of a single control.
        const auto places = [&] {
            QList<QRect> rects;
            for (const char* name : {"Button1", "ClearBtn", "CPPanel", "CountUD", "TransparentBox",
                                     "ColorPnl", "ExportBtn", "BitBtn1"}) {
                const QWidget* w = Child<QWidget>(shown, name);
                rects << QRect(w->mapTo(shown, QPoint(0, 0)), w->size());
            }
            return rects;
        };
        const QList<QRect> loaded = places();
        const QSize size = shown->size();
        Click(shown, "ClearBtn");
        QVERIFY(!Child<QWidget>(shown, "TileView")->isVisible());
        // The layouts have done what Clear asked of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(places(), loaded);
        QCOMPARE(shown->size(), size);
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
}

void TestMapPaletteDialog::ordinaryPaletteShowsItsWholeWidth_data() {
    QTest::addColumn<QSize>("bitmap");
    QTest::newRow("256 x 128") << QSize(256, 128);
    QTest::newRow("256 x 256, taller than the box") << QSize(256, 256);
}

// Eight tiles a row, as the sample map's palette has them, need no
// sideways scrolling; a tall one scrolls only downwards.
void TestMapPaletteDialog::ordinaryPaletteShowsItsWholeWidth() {
    QFETCH(QSize, bitmap);
    TFixture fixture;
    const QString file =
        SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(bitmap.width(), bitmap.height()));
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        auto* box = Child<QScrollArea>(shown, "PaletteBox");
        // The layout may need a few passes of the event loop to reach its final size, so the width
        // is polled and not checked just once.
        QTRY_VERIFY(box->viewport()->width() >= bitmap.width());
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
}

void TestMapPaletteDialog::clearThenCancelKeepsIt() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    // The address is kept to show that after a cancel the map still owns the very same palette
    // object, not an equal copy put back in its place.
    TBrickPalette* palette = map.Palette();
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        Click(shown, "ClearBtn");
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    QVERIFY(!fixture.Dialog.Execute(map));
    QVERIFY(map.HasPalette());
    QCOMPARE(map.Palette(), palette);
    QCOMPARE(map.Palette()->TileCount(), 8);
}

void TestMapPaletteDialog::cancelAfterLoadingLeavesTheMapsPalette() {
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("other.bmp"), TiledBitmap(320, 64));
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    // 128 x 32 gives 8 tiles, so 6 differs from the count a fresh load would set, and a palette
    // rebuilt from its bitmap would be noticed.
    map.Palette()->SetTileCount(6);
    map.Palette()->SetTransparent(true);
    map.Palette()->SetTransparentColor(0x00123456);
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        QCOMPARE(Count(shown)->value(), 6);
        QVERIFY(Child<QCheckBox>(shown, "TransparentBox")->isChecked());
        fixture.Browse(shown, file);
        QCOMPARE(shown->Work().Bitmap().size(), QSize(320, 64));
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->Bitmap().size(), QSize(128, 32));
    QCOMPARE(map.Palette()->TileCount(), 6);
    QCOMPARE(map.Palette()->TransparentColor(), 0x00123456u);

    // The same dialog object is run again. It must start from the map's palette and show nothing
    // of the 320 x 64 bitmap that was loaded and then dropped.
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        QCOMPARE(shown->Work().Bitmap().size(), QSize(128, 32));
        QCOMPARE(Child<QWidget>(shown, "PaletteView")->size(), QSize(128, 32));
        QCOMPARE(Count(shown)->value(), 6);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    // OK without a change must carry count, transparency and colour through the dialog unharmed.
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->Bitmap().size(), QSize(128, 32));
    QCOMPARE(map.Palette()->TileCount(), 6);
    QVERIFY(map.Palette()->Transparent());
    QCOMPARE(map.Palette()->TransparentColor(), 0x00123456u);
}

void TestMapPaletteDialog::unreadableFileChangesNothing() {
    TFixture fixture;
    const QString good = SaveBmp(fixture.Dir, QStringLiteral("good.bmp"), TiledBitmap(320, 64));
    const QString bad = QDir(fixture.Dir.path()).filePath(QStringLiteral("bad.bmp"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no bitmap");
    file.close();
    // A picture that is not a bitmap counts as unreadable too.
    const QString png = QDir(fixture.Dir.path()).filePath(QStringLiteral("png.bmp"));
    // A valid picture with the wrong content for its name: the format is judged by the file's
    // contents, so the .bmp ending does not help it.
    QVERIFY(TiledBitmap(64, 32).save(png, "PNG"));
    TMap map;
    std::vector<std::shared_ptr<TShownMessage>> messages;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, good);
        // One step down to 39 and a selection at (2, 1), from the point (70, 20), give the dialog
        // a state that differs from a freshly loaded one. A failed load that reset anything would
        // then show.
        Count(shown)->stepDown();
        ClickAt(shown, "PaletteView", QPoint(70, 20));
        for (const QString& name : {bad, png, QDir(fixture.Dir.path()).filePath("missing.bmp")}) {
            // A new answer is armed for each file, since each failed load must show its own
            // message and would otherwise hold up the click.
            messages.push_back(AnswerNextMessage());
            fixture.Browse(shown, name);
            QVERIFY(shown->IsPaletteOn());
            QCOMPARE(shown->Work().Bitmap().size(), QSize(320, 64));
            QCOMPARE(shown->Work().TileCount(), 39);
            QCOMPARE(Count(shown)->value(), 39);
            QCOMPARE(shown->SelectedTile(), QPoint(2, 1));
        }
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(messages.size(), size_t(3));
    for (const auto& message : messages) {
        QVERIFY(message->Shown);
        QCOMPARE(message->Title, QStringLiteral("QZR Kestrel"));
        QCOMPARE(message->Text, QStringLiteral("I can't load this bitmap!!!"));
    }
    QCOMPARE(map.Palette()->TileCount(), 39);
}

void TestMapPaletteDialog::cancelledChooserChangesNothing() {
    TFixture fixture;
    TMap map;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, QString());
        // Shows that the chooser was really asked; without this the test would also pass if the
        // button did nothing.
        QCOMPARE(fixture.BrowseCalls, 1);
        QVERIFY(!shown->IsPaletteOn());
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(!map.HasPalette());
}

void TestMapPaletteDialog::loadingResetsTransparency() {
    TFixture fixture;
    const QString file = SaveBmp(fixture.Dir, QStringLiteral("p.bmp"), TiledBitmap(128, 64));
    TMap map;
    map.SetPalette(TiledBitmap(64, 32));
    map.Palette()->SetTransparent(true);
    map.Palette()->SetTransparentColor(0x00FF00FF);
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        fixture.Browse(shown, file);
        QVERIFY(!Child<QCheckBox>(shown, "TransparentBox")->isChecked());
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(!map.Palette()->Transparent());
    // Loading clears the colour as well as the check box, so the old colour cannot come back when
    // transparency is switched on later. The count is that of the new bitmap: 4 columns by 4 rows
    // make 16.
    QCOMPARE(map.Palette()->TransparentColor(), 0u);
    QCOMPARE(map.Palette()->TileCount(), 16);
}

void TestMapPaletteDialog::transparentColourIsPickedFromTheMagnifiedTile() {
    TFixture fixture;
    QImage bitmap = TiledBitmap(128, 32);
    // One pixel of tile (1, 1), at (3, 2) within the tile, gets a colour with three different
    // channels, so both a wrong position and swapped channels would be found.
    bitmap.setPixel(32 + 3, 16 + 2, qRgb(0x12, 0x34, 0x56));
    TMap map;
    map.SetPalette(bitmap);
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        ClickAt(shown, "PaletteView", QPoint(40, 20));
        QTest::mouseClick(Child<QCheckBox>(shown, "TransparentBox"), Qt::LeftButton);
        QVERIFY(shown->Work().Transparent());
        // The view is doubled, so (7, 5) halves to (3, 2), the marked pixel. The tile had to be
        // selected and the box ticked first, as a click on the tile picks no colour while
        // transparency is off.
        ClickAt(shown, "TileView", QPoint(7, 5));
        // The palette keeps colours with red in the lowest byte: 0x12, 0x34 and 0x56 become
        // 0x00563412, the reverse of QRgb's order. The panel below shows the same colour as a
        // QColor.
        QCOMPARE(shown->Work().TransparentColor(), 0x00563412u);
        QCOMPARE(Child<QWidget>(shown, "ColorPnl")->palette().color(QPalette::Window),
                 QColor(0x12, 0x34, 0x56));
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(map.Palette()->Transparent());
    QCOMPARE(map.Palette()->TransparentColor(), 0x00563412u);
}

void TestMapPaletteDialog::transparentColourCannotBePickedWhileOff() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    WhenModal<TMapPaletteDialog>([](TMapPaletteDialog* shown) {
        QVERIFY(!Child<QCheckBox>(shown, "TransparentBox")->isChecked());
        ClickAt(shown, "TileView", QPoint(7, 5));
        QCOMPARE(shown->Work().TransparentColor(), 0u);
        // The panel shows the button face, not the colour, while off.
        QCOMPARE(Child<QWidget>(shown, "ColorPnl")->palette().color(QPalette::Window),
                 shown->palette().color(QPalette::Button));
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QCOMPARE(map.Palette()->TransparentColor(), 0u);
    QVERIFY(!map.Palette()->Transparent());
}

void TestMapPaletteDialog::colourPanelOpensTheChooserOnlyWhenTransparent() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    // Red is the lowest byte, so 0x00000080 is a dark red, the colour the chooser must be offered
    // first.
    map.Palette()->SetTransparentColor(0x00000080);
    QList<QColor> offered;
    QColor answer;
    fixture.Dialog.ChooseColor = [&](QColor current) {
        offered << current;
        return answer;
    };
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        Click(shown, "ColorPnl");
        QVERIFY(offered.isEmpty());
        QTest::mouseClick(Child<QCheckBox>(shown, "TransparentBox"), Qt::LeftButton);
        // An invalid colour is the cancelled chooser; the palette must keep 0x00000080 after it.
        answer = QColor();
        Click(shown, "ColorPnl");
        QCOMPARE(shown->Work().TransparentColor(), 0x00000080u);
        answer = QColor(0, 255, 0);
        Click(shown, "ColorPnl");
        QCOMPARE(shown->Work().TransparentColor(), 0x0000FF00u);
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    // Two calls only, so the click made while the box was off never reached the chooser. Both were
    // offered the dark red, because the first answer changed nothing.
    QCOMPARE(offered, QList<QColor>({QColor(0x80, 0, 0), QColor(0x80, 0, 0)}));
    QCOMPARE(map.Palette()->TransparentColor(), 0x0000FF00u);
}

void TestMapPaletteDialog::exportWritesTheWholeBitmap() {
    TFixture fixture;
    const QImage bitmap = TiledBitmap(160, 48);
    TMap map;
    map.SetPalette(bitmap);
    // Only 4 of the 15 tiles are in use, yet the export must hold the full 160 x 48 bitmap.
    map.Palette()->SetTileCount(4);
    fixture.NextExport = QDir(fixture.Dir.path()).filePath(QStringLiteral("out.bmp"));
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        Click(shown, "ExportBtn");
        QVERIFY(shown->isVisible());
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
    QImage written;
    QVERIFY(written.load(fixture.NextExport, "BMP"));
    // The format a BMP file loads as depends on the file, so the picture is brought to RGB32
    // before it is compared with the RGB32 original.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), bitmap);
}

void TestMapPaletteDialog::failedExportReportsItsErrorAndStaysOpen() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(64, 32));
    // The folders do not exist, so the file cannot be created there.
    fixture.NextExport =
        QDir(fixture.Dir.path()).filePath(QStringLiteral("no/such/folder/out.bmp"));
    std::shared_ptr<TShownMessage> message;
    bool open = false;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        message = AnswerNextMessage();
        Click(shown, "ExportBtn");
        // Noted inside the step, while the dialog is still up, and checked after Execute, when it
        // has closed.
        open = shown->isVisible() && shown->IsPaletteOn();
        QTest::mouseClick(Child<QPushButton>(shown, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(open);
    QVERIFY(message->Shown);
    QCOMPARE(message->Title, QStringLiteral("QZR Kestrel"));
    QVERIFY2(message->Text.contains(QStringLiteral("out.bmp")), qPrintable(message->Text));
    // The message must say more than the path: at least nine further characters, which leaves room
    // for a reason.
    QVERIFY(message->Text.size() > fixture.NextExport.size() + 8);
    QVERIFY(!QFile::exists(fixture.NextExport));
    QVERIFY(map.HasPalette());
}

void TestMapPaletteDialog::opensCentredOnTheScreenNotOverItsParent() {
    auto parent = CornerWindow();
    TMapPaletteDialog dialog(parent.get());
    TMap map;
    // Only the dialog's place is of interest here, so what Execute returns is ignored.
    QVERIFY(OpensCentred<TMapPaletteDialog>([&] { dialog.Execute(map); }));
}

void TestMapPaletteDialog::panelCarriesItsLabels() {
    TFixture fixture;
    TMap map;
    map.SetPalette(TiledBitmap(128, 32));
    QStringList labels;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        for (const QLabel* label : Child<QWidget>(shown, "CPPanel")->findChildren<QLabel*>())
            labels << label->text();
        shown->reject();
    });
    QVERIFY(!fixture.Dialog.Execute(map));
    // The whole list is compared, so a missing, extra or reordered label in the panel fails the
    // test.
    QCOMPARE(labels, QStringList({"User Palette", "Color :"}));
}

// The dialog's own choosers: Qt's file dialog with the bitmap filter,
// starting in the folder the main window gives.
void TestMapPaletteDialog::browseOpensAnExistingBitmapChooser() {
    QTemporaryDir dir;
    TMapPaletteDialog dialog;
    dialog.SetFolder(dir.path());
    TMap map;
    bool checked = false;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        WhenModal<QFileDialog>([&](QFileDialog* chooser) {
            QCOMPARE(chooser->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(chooser->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(chooser->nameFilters(), QStringList({"Bitmaps (*.bmp)"}));
            QCOMPARE(chooser->defaultSuffix(), QStringLiteral("bmp"));
            // Canonical paths are compared because the temporary folder may be reached through a
            // symbolic link, and the chooser may then report it under another name.
            QCOMPARE(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            QVERIFY(chooser->isSizeGripEnabled());
            QVERIFY(chooser->findChild<QLabel*>(QStringLiteral("Preview")));
            checked = true;
            chooser->reject();
        });
        Click(shown, "Button1");
        // The chooser was rejected, so no palette may have appeared.
        QVERIFY(!shown->IsPaletteOn());
        shown->reject();
    });
    QVERIFY(!dialog.Execute(map));
    QVERIFY(checked);
}

void TestMapPaletteDialog::exportOpensTheSaveChooserWithItsTitle() {
    QTemporaryDir dir;
    TMapPaletteDialog dialog;
    dialog.SetFolder(dir.path());
    TMap map;
    map.SetPalette(TiledBitmap(64, 32));
    bool checked = false;
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* shown) {
        WhenModal<QFileDialog>([&](QFileDialog* chooser) {
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Сохранить паллитру как"));
            QCOMPARE(chooser->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(chooser->nameFilters(), QStringList({"Bitmaps (*.bmp)"}));
            QCOMPARE(chooser->defaultSuffix(), QStringLiteral("bmp"));
            QCOMPARE(QDir(chooser->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            checked = true;
            chooser->reject();
        });
        Click(shown, "ExportBtn");
        QVERIFY(shown->isVisible());
        shown->reject();
    });
    QVERIFY(!dialog.Execute(map));
    QVERIFY(checked);
    // Opening and cancelling the save chooser must not create a file, not even an empty one.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestMapPaletteDialog::oddPalettesAreShownAndKept_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");  // -1: the count the bitmap gives
    QTest::addColumn<int>("shown");  // in the count field
    QTest::addColumn<int>("stored"); // after OK
    QTest::newRow("no bitmap at all") << 0 << 0 << -1 << 0 << 0;
    QTest::newRow("one pixel") << 1 << 1 << -1 << 0 << 0;
    QTest::newRow("just short of a tile") << 31 << 15 << -1 << 0 << 0;
    QTest::newRow("one tile") << 32 << 16 << -1 << 1 << 1;
    // The field shows what the bitmap allows, 8 tiles here, or the minimum of 4 for a negative
    // count, but the stored number comes back as it was. Merely showing a count within the range
    // must not write it into the palette.
    QTest::newRow("count above the tiles there are") << 128 << 32 << 200 << 8 << 200;
    QTest::newRow("negative count") << 128 << 32 << -7 << 4 << -7;
}

// Painting, clicks anywhere and steps on a palette with few or no tiles, or
// with a count the file gave beyond them: nothing breaks, and OK keeps what
// was not changed.
void TestMapPaletteDialog::oddPalettesAreShownAndKept() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, stored);
    TFixture fixture;
    TMap map;
    // An empty QImage gives a palette with no picture, which is not the same as no palette: the
    // dialog must still report it as on.
    map.SetPalette(width > 0 ? TiledBitmap(width, height) : QImage());
    if (count != -1)
        map.Palette()->SetTileCount(count);
    WhenModal<TMapPaletteDialog>([&](TMapPaletteDialog* dialog) {
        QVERIFY(dialog->IsPaletteOn());
        QCOMPARE(Count(dialog)->value(), shown);
        QCOMPARE(Child<QWidget>(dialog, "PaletteView")->size(), QSize(width, height));
        // The image is not looked at; painting with no tiles, or with a count beyond them, is
        // itself the test.
        Grab(dialog, "PaletteView");
        QCOMPARE(Grab(dialog, "TileView").size(), QSize(64, 32));
        ClickAt(dialog, "TileView", QPoint(63, 31)); // not transparent: no colour
        QCOMPARE(dialog->Work().TransparentColor(), 0u);
        QTest::mouseClick(Child<QCheckBox>(dialog, "TransparentBox"), Qt::LeftButton);
        ClickAt(dialog, "TileView", QPoint(63, 31));
        // Painted once more with transparency on, after the click on the view's last pixel, which
        // for the smallest bitmaps lies beyond the picture.
        Grab(dialog, "TileView");
        Click(dialog, "ExportBtn"); // the chooser answers with no file
        QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(fixture.Dialog.Execute(map));
    QVERIFY(map.HasPalette());
    QCOMPARE(map.Palette()->Bitmap().size(), QSize(width, height));
    // Neither painting, picking, ticking the box nor a cancelled export may alter the count; only
    // a step in the field does.
    QCOMPARE(map.Palette()->TileCount(), stored);
    QVERIFY(map.Palette()->Transparent());
}

// Supplies main with an application object, which the widgets need, and runs the private slots.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestMapPaletteDialog)
#include "tst_MapPaletteDialog.moc"
