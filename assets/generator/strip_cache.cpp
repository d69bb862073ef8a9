// strip-cache: turns a PNG into the editor's ready-to-draw form, run at build
// time: width and height as two 32-bit numbers, then the pixels as
// premultiplied 32-bit ARGB rows, so the editor starts without decoding PNGs.
// With --size the picture is first scaled smoothly to SIZE x SIZE (the
// window icon's sizes).
//
//   strip-cache [--size SIZE] INPUT.png OUTPUT.argb
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 5 && std::strcmp(argv[1], "--size") == 0) {
        size = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 3 || size < 0 || size > 1024) {
        std::fprintf(stderr, "usage: strip-cache [--size SIZE] INPUT.png OUTPUT.argb\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "strip-cache: cannot read %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (size > 0)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "strip-cache: cannot write %s\n", argv[2]);
        return 1;
    }
    const int32_t header[2] = {image.width(), image.height()};
    bool written = out.write(reinterpret_cast<const char*>(header), sizeof header) == sizeof header;
    const qsizetype row = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height() && written; ++y)
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    if (!written || !out.flush()) {
        std::fprintf(stderr, "strip-cache: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
