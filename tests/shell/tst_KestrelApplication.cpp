// The editor's application object: its style, window icon and thread use,
// and a start that loads no image format plugin.
#include "FlatDrawing.h"
#include "KestrelApplication.h"
#include "KestrelStyle.h"
#include "ShellFixture.h"

#include <QFile>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QResource>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolBar>

using namespace kestrel;

namespace {

// Runs inside a real TKestrelApplication, made in main, so style, icon and attributes are the ones
// the application itself sets. The tool bar and scroll bar cases draw the same control through
// TKestrelStyle and through the style it wraps and compare the pictures pixel by pixel. Equal
// pixels would also come from plain forwarding, so where the wrapped style is Fusion they ask
// TFlatDrawing::Record as well whether it accepts the strokes. The check for image format plugins
// reads the list of mapped libraries and depends on running before the other cases.
QImage PictureOf(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts just the pixels with full alpha; half-transparent edges add nothing.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

// The shared libraries mapped into this process.
QString MappedLibraries() {
    // Linux lists the files mapped into the process here. Where the file cannot be opened the
    // result is empty, which the caller has to tell apart from a list without plugins.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

} // namespace

// Qt Test runs the slots in the order they are declared here, whatever the order of the
// definitions below, so moving a declaration changes what has been loaded before a case.
class TestKestrelApplication : public QObject {
    Q_OBJECT

private slots:
    // First: the cases after it may load plugins.
    void startLoadsNoImageFormatPlugin();
    void styleWrapsAnInstalledStyle();
    void extensionButtonsShowChevrons_data();
    void extensionButtonsShowChevrons();
    void otherPicturesComeFromTheWrappedStyle();
    void menuBarStaysInTheWindow();
    void toolBarsLookAsTheWrappedStyleDrawsThem_data();
    void toolBarsLookAsTheWrappedStyleDrawsThem();
    void flatDrawingLeavesOtherStrokesToTheStyle();
    void scrollBarsLookAsTheWrappedStyleDrawsThem_data();
    void scrollBarsLookAsTheWrappedStyleDrawsThem();
    void paintingUsesAtMostTwoThreads();
    void windowIconComesInTheSmallSizes();
};

void TestKestrelApplication::styleWrapsAnInstalledStyle() {
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    QVERIFY(style->baseStyle());
    // Factory keys and style names can differ in letter case, as "Fusion" and "fusion" do.
    QVERIFY(QStyleFactory::keys().contains(style->baseStyle()->name(), Qt::CaseInsensitive));
}

void TestKestrelApplication::extensionButtonsShowChevrons_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("pointsRight"); // else down
    QTest::newRow("horizontal bar") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
    QTest::newRow("vertical bar") << int(QStyle::SP_ToolBarVerticalExtensionButton) << false;
}

void TestKestrelApplication::extensionButtonsShowChevrons() {
    QFETCH(int, which);
    QFETCH(bool, pointsRight);
    QToolBar bar;
    const QIcon icon = bar.style()->standardIcon(QStyle::StandardPixmap(which), nullptr, &bar);
    // The comparison is exact: a further size, or the same two in another order, fails.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(8, 8), QSize(16, 16)}));
    for (int size : {8, 16}) {
        const QImage picture = PictureOf(icon, size);
        // At least 4 opaque pixels at size 8 and 8 at size 16. An empty picture would pass the
        // colour check below.
        QVERIFY(OpaquePixels(picture) >= size / 2);
        // Drawn in the bar's text colour, on a transparent ground.
        const QRgb ink = bar.palette().color(QPalette::ButtonText).rgb();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = picture.pixel(x, y);
                // The ink has full alpha, so a pixel is either fully transparent or exactly the
                // text colour; a smoothed edge fails.
                QVERIFY(qAlpha(p) == 0 || p == ink);
            }
        // A chevron pointing right is the same mirrored top to bottom and
        // different mirrored left to right; one pointing down the reverse.
        const QImage topDown = picture.mirrored(false, true);
        const QImage leftRight = picture.mirrored(true, false);
        // For the horizontal bar the first comparison must be true and the second false; for the
        // vertical bar the other way round.
        QCOMPARE(topDown == picture, pointsRight);
        QCOMPARE(leftRight == picture, !pointsRight);
        // Pointing down, the right-pointing chevrons turned a quarter.
        if (!pointsRight) {
            const QIcon right = bar.style()->standardIcon(
                QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar);
            // With y growing downwards a turn by 90 degrees is clockwise and takes right to down.
            // A quarter turn moves whole pixels without blending, so the pictures can be compared
            // exactly.
            QCOMPARE(picture, PictureOf(right, size).transformed(QTransform().rotate(90)));
        }
    }
}

void TestKestrelApplication::otherPicturesComeFromTheWrappedStyle() {
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    const QIcon ours = style->standardIcon(QStyle::SP_DialogOkButton);
    const QIcon theirs = style->baseStyle()->standardIcon(QStyle::SP_DialogOkButton);
    // QIcon has no comparison of its own, so the two are compared by whether they are null and by
    // their sizes.
    QCOMPARE(ours.isNull(), theirs.isNull());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
}

void TestKestrelApplication::menuBarStaysInTheWindow() {
    // Without this attribute a desktop with a global menu bar could take the menus out of the
    // window. It is set for the whole application, so a bar made later follows it.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    QMenuBar bar;
    QVERIFY(!bar.isNativeMenuBar());
}

void TestKestrelApplication::toolBarsLookAsTheWrappedStyleDrawsThem_data() {
    QTest::addColumn<int>("area");
    // The place of the bar's line among the lines of its area; the next column is the bar's place
    // within that line. A style may draw borders differently for each.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("inLine");
    using Bar = QStyleOptionToolBar;
    QTest::newRow("top, alone") << int(Qt::TopToolBarArea) << int(Bar::OnlyOne)
                                << int(Bar::OnlyOne);
    QTest::newRow("top, first line")
        << int(Qt::TopToolBarArea) << int(Bar::Beginning) << int(Bar::Middle);
    QTest::newRow("top, last line") << int(Qt::TopToolBarArea) << int(Bar::End) << int(Bar::End);
    QTest::newRow("bottom") << int(Qt::BottomToolBarArea) << int(Bar::OnlyOne)
                            << int(Bar::Beginning);
    QTest::newRow("left") << int(Qt::LeftToolBarArea) << int(Bar::OnlyOne) << int(Bar::OnlyOne);
    QTest::newRow("right, middle")
        << int(Qt::RightToolBarArea) << int(Bar::Middle) << int(Bar::End);
}

// The editor's tool bar background, drawn with cheaper strokes, has every
// pixel the wrapped style gives it, and the cheaper strokes are taken.
void TestKestrelApplication::toolBarsLookAsTheWrappedStyleDrawsThem() {
    QFETCH(int, area);
    QFETCH(int, line);
    QFETCH(int, inLine);
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    QMainWindow window;
    auto* bar = new QToolBar(QStringLiteral("Main Bar"), &window);
    window.addToolBar(Qt::ToolBarArea(area), bar);
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    // The window is not shown and no layout runs, so the bar gets its size by hand: long along its
    // area and 26 pixels across.
    bar->resize(horizontal ? QSize(640, 26) : QSize(26, 480));
    QStyleOptionToolBar option;
    // Fills in what widgets have in common. The tool bar's own fields are set by hand below, so a
    // row can ask for a middle or last line without building the other bars.
    option.initFrom(bar);
    option.rect = bar->rect();
    option.toolBarArea = Qt::ToolBarArea(area);
    option.positionOfLine = QStyleOptionToolBar::ToolBarPosition(line);
    option.positionWithinLine = QStyleOptionToolBar::ToolBarPosition(inLine);
    option.state |= horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    const auto drawn = [&](const QStyle& by) {
        // Placed in a larger picture, as a bar is in its window.
        QImage image(bar->size() + QSize(8, 6), QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x60, 0x90));
        QPainter painter(&image);
        // The 8 by 6 extra pixels leave 5 on the left, 3 on the right and 3 above and below.
        // Strokes that ignore the painter's offset or run past the bar's edge therefore show up in
        // the comparison.
        painter.translate(5, 3);
        by.drawControl(QStyle::CE_ToolBar, &option, &painter, bar);
        return image;
    };
    const QImage ours = drawn(*style);
    const QImage theirs = drawn(*style->baseStyle());
    // The same ground with no bar on it. If both styles drew nothing their pictures would be equal
    // too, so ours has to differ from this one; the fill colour must match the one in the lambda.
    QImage untouched(ours.size(), QImage::Format_RGB32);
    untouched.fill(QColor(0x30, 0x60, 0x90));
    QVERIFY(ours != untouched);
    QCOMPARE(ours, theirs);
    // Asked for Fusion alone, because another installed style may draw its bars with strokes that
    // Record refuses.
    if (style->baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0) {
        QImage target(bar->size(), QImage::Format_RGB32);
        QPainter painter(&target);
        TFlatDrawing flat;
        // Only the answer counts here, so the target needs no fill and its pixels are not looked
        // at.
        QVERIFY(flat.Record(painter, [&](QPainter& recording) {
            style->baseStyle()->drawControl(QStyle::CE_ToolBar, &option, &recording, bar);
        }));
    }
}

// Curves, text, pictures, slanted lines and clipping go to the style's own
// drawing: the recording says so.
void TestKestrelApplication::flatDrawingLeavesOtherStrokesToTheStyle() {
    QImage target(64, 64, QImage::Format_RGB32);
    QPainter painter(&target);
    // Most entries differ in one point from something accepted at the end of this test, so the
    // refusal has to come from that point.
    const std::vector<std::function<void(QPainter&)>> refused = {
        [](QPainter& p) { p.drawEllipse(4, 4, 20, 20); },
        [](QPainter& p) { p.drawText(4, 20, QStringLiteral("x")); },
        [](QPainter& p) { p.drawLine(0, 0, 30, 10); },
        [](QPainter& p) {
            // The fill alone would be accepted; the round clip is what must be refused, while the
            // rectangular clip further down is taken.
            p.setClipRegion(QRegion(0, 0, 20, 20, QRegion::Ellipse));
            p.fillRect(0, 0, 20, 20, Qt::red);
        },
        [](QPainter& p) { p.drawPixmap(QRect(0, 0, 8, 8), QPixmap(4, 4)); }, // scaled
        [](QPainter& p) {
            // In this mode the coordinates are fractions of the filled shape, so 0 to 1 spans the
            // whole height of 200. Read as pixels, the gradient would end after the first row.
            QLinearGradient overTheRect(0, 0, 0, 1);
            overTheRect.setCoordinateMode(QGradient::ObjectBoundingMode);
            p.fillRect(0, 0, 20, 200, overTheRect);
        },
        [](QPainter& p) {
            // Turned by 10 degrees, the rectangle no longer has edges along the pixel rows.
            p.rotate(10);
            p.fillRect(0, 0, 20, 20, Qt::red);
        },
        [](QPainter& p) {
            // The same kind of straight line is accepted without this hint.
            p.setRenderHint(QPainter::Antialiasing);
            p.drawLine(0, 5, 30, 5);
        },
        [](QPainter& p) {
            // The width of 3 is the reason for refusal; the accepted lines below use the default
            // pen width.
            p.setPen(QPen(Qt::red, 3));
            p.drawLine(0, 5, 30, 5);
        },
        [](QPainter& p) { p.drawImage(0, 0, QImage(4, 4, QImage::Format_RGB32)); },
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        // A new object for each entry, so nothing from one recording can affect the answer for the
        // next.
        TFlatDrawing flat;
        QVERIFY2(!flat.Record(painter, refused[i]), qPrintable(QString::number(i)));
    }
    TFlatDrawing flat;
    // The counterpart to the loop above, which a Record that refused everything would pass.
    // Translucent colours, level and upright lines, a rectangular clip, a rectangle's outline and
    // a pixmap at its own size have to be accepted together in one recording.
    QVERIFY(flat.Record(painter, [](QPainter& p) {
        p.fillRect(0, 0, 20, 20, QColor(1, 2, 3, 40));
        p.setPen(QColor(255, 255, 255, 90));
        p.drawLine(0, 5, 30, 5);
        p.drawLine(7, 0, 7, 40);
        p.setClipRect(2, 2, 30, 30);
        p.drawRect(0, 0, 10, 10);
        p.drawPixmap(4, 4, QPixmap(4, 4));
    }));
}

void TestKestrelApplication::scrollBarsLookAsTheWrappedStyleDrawsThem_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("state");
    // The part of the bar that is hovered or pressed; the state column says which of the two it
    // is.
    QTest::addColumn<int>("active");
    const int enabled = int(QStyle::State_Enabled);
    const int none = int(QStyle::SC_None);
    // The test sets the range to 0 to 1000, so values of 0, 500 and 1000 put the handle at the
    // start, in the middle and at the end.
    QTest::newRow("picker's, at the top")
        << int(Qt::Vertical) << QSize(17, 560) << 0 << enabled << none;
    QTest::newRow("vertical, in the middle")
        << int(Qt::Vertical) << QSize(17, 300) << 500 << enabled << none;
    QTest::newRow("vertical, at the end, handle hovered")
        << int(Qt::Vertical) << QSize(15, 420) << 1000 << (enabled | int(QStyle::State_MouseOver))
        << int(QStyle::SC_ScrollBarSlider);
    QTest::newRow("vertical, arrow pressed")
        << int(Qt::Vertical) << QSize(17, 200) << 300 << (enabled | int(QStyle::State_Sunken))
        << int(QStyle::SC_ScrollBarAddLine);
    // A state of 0 lacks State_Enabled, which is what makes the bar disabled.
    QTest::newRow("vertical, disabled") << int(Qt::Vertical) << QSize(17, 240) << 0 << 0 << none;
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QSize(700, 17) << 250 << enabled << none;
    QTest::newRow("horizontal, page pressed")
        << int(Qt::Horizontal) << QSize(380, 16) << 800 << (enabled | int(QStyle::State_Sunken))
        << int(QStyle::SC_ScrollBarSubPage);
}

// The picker's scroll bar, drawn with cheaper strokes, has every pixel the
// wrapped style gives it, in its states; the cheaper strokes are taken.
void TestKestrelApplication::scrollBarsLookAsTheWrappedStyleDrawsThem() {
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(int, state);
    QFETCH(int, active);
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    QScrollBar bar{Qt::Orientation(orientation)};
    bar.setRange(0, 1000);
    // Qt's usual handle length is the page step over range plus page step: 250 / 1250, a fifth of
    // the groove. That leaves room for the handle to move between the rows' values.
    bar.setPageStep(250);
    bar.setValue(value);
    bar.resize(size);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    // Position and value are the same when no drag is in progress.
    option.sliderPosition = option.sliderValue = value;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SubControls(active);
    // Replaces the state initFrom took from the hidden bar, which knows nothing of the row's hover
    // or press. The orientation flag is lost with it and has to be added again, or a horizontal
    // bar would be drawn as an upright one.
    option.state =
        QStyle::State(state) |
        (bar.orientation() == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    const auto drawn = [&](const QStyle& by) {
        QImage image(size + QSize(6, 4), QImage::Format_RGB32);
        image.fill(QColor(0x90, 0x60, 0x30));
        QPainter painter(&image);
        // Leaves a margin of 3 pixels at the sides and 2 above and below, so drawing outside the
        // bar is compared as well: a bar of 17 by 560 gets a picture of 23 by 564.
        painter.translate(3, 2);
        by.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return image;
    };
    const QImage ours = drawn(*style);
    QCOMPARE(ours, drawn(*style->baseStyle()));
    if (style->baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0) {
        QImage target(size, QImage::Format_RGB32);
        QPainter painter(&target);
        TFlatDrawing flat;
        // Shows that the equal pixels above need not come from falling back to the wrapped style's
        // own drawing.
        QVERIFY(flat.Record(painter, [&](QPainter& recording) {
            style->baseStyle()->drawComplexControl(QStyle::CC_ScrollBar, &option, &recording, &bar);
        }));
    }
}

void TestKestrelApplication::paintingUsesAtMostTwoThreads() {
    // An exact count, not just a limit: a machine with one core expects 1 thread, one with eight
    // expects 2.
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(),
             std::min(2, QThread::idealThreadCount()));
}

void TestKestrelApplication::windowIconComesInTheSmallSizes() {
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes;
    for (int size : TKestrelApplication::WindowIconSizes) {
        sizes << QSize(size, size);
        // Ready to draw from the build, not scaled from the PNG at start.
        QVERIFY2(QResource(QStringLiteral(":/kestrel/ready/kestrel-%1.argb").arg(size)).isValid(),
                 qPrintable(QString::number(size)));
        // More than a quarter of the picture has to be opaque, for a size of 16 more than 64 of
        // its 256 pixels. This catches an icon that has the size but is empty or nearly so.
        QVERIFY(OpaquePixels(PictureOf(icon, size)) > size * size / 4);
    }
    // The icon must offer exactly these sizes, in the order of WindowIconSizes.
    QCOMPARE(icon.availableSizes(), sizes);
}

// Loading a plugin to ask whether it reads BMP or PNG would cost each start
// milliseconds: the window with a palette map comes up without any.
void TestKestrelApplication::startLoadsNoImageFormatPlugin() {
    // Shows that the list could be read and that library names appear in it. With an empty list
    // the checks for absence would pass without proving anything.
    QVERIFY(MappedLibraries().contains(QStringLiteral("libQt6Gui")));
    // The plugin must be absent before the window is made as well, so a failure here points at the
    // application's own start.
    QVERIFY(!MappedLibraries().contains(QStringLiteral("imageformats")));
    TShellFixture fixture;
    TMainWindow& form = fixture.MakeShown({QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")});
    // Makes sure the map really brought a palette with a bitmap; without one the start would skip
    // the picture work this case is about.
    QVERIFY(form.Editor().Map.HasPalette());
    QVERIFY(!form.Editor().Map.Palette()->Bitmap().isNull());
    QTest::qWait(50); // the first frames painted
    QVERIFY2(!MappedLibraries().contains(QStringLiteral("imageformats")),
             "an image format plugin was loaded");
}

// QTEST_MAIN would make a plain QApplication, without the style, icon and thread limit under test.
// The application is made before the test object and outlives it, as widgets and pixmaps need it.
int main(int argc, char** argv) {
    TKestrelApplication app(argc, argv);
    TestKestrelApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KestrelApplication.moc"
