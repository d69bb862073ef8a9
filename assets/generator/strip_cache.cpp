// strip-cache: turns a PNG into the editor's ready-to-draw form, run at build
// time: width and height as two 32-bit numbers, then the pixels as
// premultiplied 32-bit ARGB rows, so the editor starts without decoding PNGs.
//
//   strip-cache INPUT.png OUTPUT.argb
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: strip-cache INPUT.png OUTPUT.argb\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "strip-cache: cannot read %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "strip-cache: cannot write %s\n", argv[2]);
        return 1;
    }
    const int32_t size[2] = {image.width(), image.height()};
    bool written = out.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    const qsizetype row = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height() && written; ++y)
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    if (!written || !out.flush()) {
        std::fprintf(stderr, "strip-cache: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
