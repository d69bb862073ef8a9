// The editor's application object: its style, window icon and thread use,
// and a start that loads no image format plugin.
#include "KestrelApplication.h"
#include "KestrelStyle.h"
#include "ShellFixture.h"

#include <QFile>
#include <QMenuBar>
#include <QResource>
#include <QStyleFactory>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolBar>

using namespace kestrel;

namespace {

QImage PictureOf(const QIcon& icon, int size) {
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

// The shared libraries mapped into this process.
QString MappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

} // namespace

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
    void paintingUsesAtMostTwoThreads();
    void windowIconComesInTheSmallSizes();
};

void TestKestrelApplication::styleWrapsAnInstalledStyle() {
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    QVERIFY(style->baseStyle());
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
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(8, 8), QSize(16, 16)}));
    for (int size : {8, 16}) {
        const QImage picture = PictureOf(icon, size);
        QVERIFY(OpaquePixels(picture) >= size / 2);
        // Drawn in the bar's text colour, on a transparent ground.
        const QRgb ink = bar.palette().color(QPalette::ButtonText).rgb();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = picture.pixel(x, y);
                QVERIFY(qAlpha(p) == 0 || p == ink);
            }
        // A chevron pointing right is the same mirrored top to bottom and
        // different mirrored left to right; one pointing down the reverse.
        const QImage topDown = picture.mirrored(false, true);
        const QImage leftRight = picture.mirrored(true, false);
        QCOMPARE(topDown == picture, pointsRight);
        QCOMPARE(leftRight == picture, !pointsRight);
    }
}

void TestKestrelApplication::otherPicturesComeFromTheWrappedStyle() {
    auto* style = qobject_cast<TKestrelStyle*>(QApplication::style());
    QVERIFY(style);
    const QIcon ours = style->standardIcon(QStyle::SP_DialogOkButton);
    const QIcon theirs = style->baseStyle()->standardIcon(QStyle::SP_DialogOkButton);
    QCOMPARE(ours.isNull(), theirs.isNull());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
}

void TestKestrelApplication::menuBarStaysInTheWindow() {
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    QMenuBar bar;
    QVERIFY(!bar.isNativeMenuBar());
}

void TestKestrelApplication::paintingUsesAtMostTwoThreads() {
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
        QVERIFY(OpaquePixels(PictureOf(icon, size)) > size * size / 4);
    }
    QCOMPARE(icon.availableSizes(), sizes);
}

// Loading a plugin to ask whether it reads BMP or PNG would cost each start
// milliseconds: the window with a palette map comes up without any.
void TestKestrelApplication::startLoadsNoImageFormatPlugin() {
    QVERIFY(MappedLibraries().contains(QStringLiteral("libQt6Gui")));
    QVERIFY(!MappedLibraries().contains(QStringLiteral("imageformats")));
    TShellFixture fixture;
    TMainWindow& form = fixture.MakeShown({QStringLiteral(KESTREL_EXAMPLES "/sample.mapa")});
    QVERIFY(form.Editor().Map.HasPalette());
    QVERIFY(!form.Editor().Map.Palette()->Bitmap().isNull());
    QTest::qWait(50); // the first frames painted
    QVERIFY2(!MappedLibraries().contains(QStringLiteral("imageformats")),
             "an image format plugin was loaded");
}

int main(int argc, char** argv) {
    TKestrelApplication app(argc, argv);
    TestKestrelApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KestrelApplication.moc"
