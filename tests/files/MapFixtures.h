// Test fixtures for the file-format suites: map images assembled byte by
// byte from the file layout, independent of the writer under test.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <bzlib.h>
#include <cstdint>
#include <cstring>
#include <random>

namespace Fixture {

inline void PutU16(QByteArray& out, int offset, uint16_t value) {
    out[offset] = char(value & 0xFF);
    out[offset + 1] = char(value >> 8);
}

inline void PutI32(QByteArray& out, int offset, int32_t value) {
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = char((u >> (8 * i)) & 0xFF);
}

inline QByteArray Text(const QByteArray& text, int capacity, int lengthByte = -1) {
    QByteArray out(1 + capacity, '\0');
    out[0] = char(lengthByte >= 0 ? lengthByte : text.size());
    std::memcpy(out.data() + 1, text.constData(),
                size_t(std::min<qsizetype>(text.size(), capacity)));
    return out;
}

struct THeader {
    QByteArray Magic = "QMAP";
    uint8_t Version = 3;
    QByteArray Name = "fixture";
    int NameLength = -1; // the length byte; -1 for the text's length
    QByteArray Author = "tester";
    uint8_t Width = 4;
    uint8_t Height = 3;
    uint8_t Background = 2;
    uint8_t Reserved = 0;
    uint8_t Objects = 0;
    uint16_t PaletteCount = 0;

    QByteArray Bytes() const {
        QByteArray out = Magic.left(4);
        out.append(char(Version));
        out.append(Text(Name, 70, NameLength));
        out.append(Text(Author, 70));
        out.append(char(Width));
        out.append(char(Height));
        out.append(char(Background));
        out.append(char(Reserved));
        out.append(char(Objects));
        out.append(2, '\0');
        PutU16(out, 152, PaletteCount);
        return out;
    }
};

// Bricks with cell (x, y) = 10 * y + x + 1.
inline QByteArray Bricks(int width, int height) {
    QByteArray out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.append(char(10 * y + x + 1));
    return out;
}

inline QByteArray ObjectRecord(uint8_t kind, uint16_t x, uint16_t y, uint16_t w1 = 0,
                               uint16_t w2 = 0) {
    QByteArray out(24, '\0');
    out[0] = 1;
    PutU16(out, 2, x);
    PutU16(out, 4, y);
    PutU16(out, 6, w1);
    PutU16(out, 8, w2);
    out[22] = char(kind);
    return out;
}

inline QByteArray LocationRecord(uint8_t x, uint8_t y, const QByteArray& text) {
    QByteArray out(68, '\0');
    out[0] = 1;
    out[1] = char(x);
    out[2] = char(y);
    out[3] = char(text.size());
    std::memcpy(out.data() + 4, text.constData(), size_t(text.size()));
    return out;
}

inline QByteArray ChunkHeader(const QByteArray& tag, int32_t size, uint32_t colour = 0,
                              uint8_t transparent = 0) {
    QByteArray out(24, '\0');
    std::memcpy(out.data(), tag.constData(), size_t(std::min<qsizetype>(tag.size(), 4)));
    PutI32(out, 4, size);
    PutI32(out, 19, int32_t(colour));
    out[23] = char(transparent);
    return out;
}

inline QByteArray LocTag() {
    return QByteArray("\3loc", 4);
}
inline QByteArray PalTag() {
    return QByteArray("\3pal", 4);
}

// The library's own one-shot coder, as a reference independent of BZCompress.
inline QByteArray Bzip2(const QByteArray& data) {
    QByteArray out(int(data.size() + data.size() / 100 + 1024), '\0');
    auto size = unsigned(out.size());
    const int status = BZ2_bzBuffToBuffCompress(
        out.data(), &size, const_cast<char*>(data.constData()), unsigned(data.size()), 9, 0, 0);
    if (status != BZ_OK)
        return QByteArray();
    out.resize(int(size));
    return out;
}

// The file header and BITMAPINFOHEADER of a BMP file of `size` bytes whose
// pixels start at `offset`.
inline void PutBmpHeaders(QByteArray& out, int w, int h, int bits, int offset, int imageSize) {
    out[0] = 'B';
    out[1] = 'M';
    PutI32(out, 2, int32_t(out.size()));
    PutI32(out, 10, offset);
    PutI32(out, 14, 40);
    PutI32(out, 18, w);
    PutI32(out, 22, h);
    PutU16(out, 26, 1);
    PutU16(out, 28, uint16_t(bits));
    PutI32(out, 34, imageSize);
}

// A BMP file written by hand: 24 bits, bottom-up rows padded to 4 bytes.
inline QByteArray Bmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out(54 + stride * h, '\0');
    PutBmpHeaders(out, w, h, 24, 54, stride * h);
    for (int y = 0; y < h; ++y) {
        char* row = out.data() + 54 + (h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
    }
    return out;
}

// A BMP file of `bits` per pixel (1, 4 or 8) with a colour table of
// `colours` entries, written by hand so that its form is exactly this one;
// pixel (x, y) is (x + y) mod colours.
inline QByteArray BmpIndexed(int w, int h, int bits, int colours) {
    const int stride = ((w * bits + 31) / 32) * 4;
    const int offset = 54 + 4 * colours;
    QByteArray out(offset + stride * h, '\0');
    PutBmpHeaders(out, w, h, bits, offset, stride * h);
    PutI32(out, 46, colours);
    for (int i = 0; i < colours; ++i) {
        out[54 + 4 * i] = char(i * 15);
        out[54 + 4 * i + 1] = char(255 - i * 9);
        out[54 + 4 * i + 2] = char(i * 41);
    }
    if (bits == 8)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[offset + y * stride + x] = char((x + y) % colours);
    return out;
}

// A 32-bit BMP file (BI_RGB) whose fourth byte holds a varying alpha.
inline QByteArray Bmp32(int w, int h) {
    QByteArray out(54 + 4 * w * h, '\0');
    PutBmpHeaders(out, w, h, 32, 54, 4 * w * h);
    for (int i = 0; i < w * h; ++i) {
        out[54 + 4 * i] = char(i * 3);
        out[54 + 4 * i + 1] = char(i * 5);
        out[54 + 4 * i + 2] = char(i * 7);
        out[54 + 4 * i + 3] = char(i * 11);
    }
    return out;
}

// A picture whose every pixel differs from its neighbours.
inline QImage Picture(int width, int height, uint32_t seed = 1) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(int(random() & 0xFF), (x * 7) & 0xFF, (y * 5) & 0xFF));
    return image;
}

inline QByteArray RandomBytes(int size, uint32_t seed = 7) {
    std::mt19937 random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(random() & 0xFF);
    return out;
}

// A demo file of the built-in module: "QZRDEMO-" and a bzip2 stream.
inline QByteArray Demo(const QByteArray& image) {
    return QByteArray("QZRDEMO-") + Bzip2(image);
}

} // namespace Fixture
