// The strips of a PNG's image data are deflated on their own threads; each
// but the last ends with a sync flush (on a byte boundary, no end of
// stream), so their bytes in a row are one deflate stream, and the Adler-32
// sums of the strips combine into the stream's.
#include "FastPng.h"

#include "KestrelError.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <thread>
#include <vector>
#include <zlib.h>

namespace kestrel {

namespace {

constexpr int MaxStrips = 16;

struct TStrip {
    int FirstRow = 0, EndRow = 0;
    QByteArray Deflated;
    uLong Adler = 1;
    uLong Length = 0;
    bool Failed = false;
};

// One row as the PNG holds it: the Sub filter (each byte minus the one
// three to its left) over red, green, blue.
void FilterRow(const QImage& image, int y, unsigned char* out) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = 1;
    unsigned char left[3] = {0, 0, 0};
    for (int x = 0; x < image.width(); ++x) {
        const unsigned char rgb[3] = {uchar(qRed(line[x])), uchar(qGreen(line[x])),
                                      uchar(qBlue(line[x]))};
        for (int k = 0; k < 3; ++k) {
            *out++ = uchar(rgb[k] - left[k]);
            left[k] = rgb[k];
        }
    }
}

void DeflateStrip(const QImage& image, TStrip& strip, bool last) {
    const size_t rowBytes = 1 + size_t(image.width()) * 3;
    std::vector<unsigned char> raw(rowBytes * size_t(strip.EndRow - strip.FirstRow));
    for (int y = strip.FirstRow; y < strip.EndRow; ++y)
        FilterRow(image, y, raw.data() + rowBytes * size_t(y - strip.FirstRow));
    strip.Length = uLong(raw.size());
    strip.Adler = adler32(adler32(0, nullptr, 0), raw.data(), uInt(raw.size()));

    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) {
        strip.Failed = true;
        return;
    }
    strip.Deflated.resize(qsizetype(deflateBound(&z, uLong(raw.size())) + 16));
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(strip.Deflated.data());
    z.avail_out = uInt(strip.Deflated.size());
    const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    // The buffer holds deflateBound's worst case, so all input must be taken.
    strip.Failed = z.avail_in != 0 || (last ? status != Z_STREAM_END : status != Z_OK);
    strip.Deflated.resize(qsizetype(z.total_out));
    deflateEnd(&z);
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(png.constData() + start),
              uInt(png.size() - start));
    char sum[4];
    qToBigEndian(quint32(crc), sum);
    png.append(sum, 4);
}

} // namespace

QByteArray EncodePng(const QImage& source) {
    const QImage image = source.format() == QImage::Format_RGB32 ||
                                 source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const int height = image.height();
    const int count = std::clamp(int(std::thread::hardware_concurrency()), 1,
                                 std::min(MaxStrips, std::max(height, 1)));
    std::vector<TStrip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[size_t(i)].FirstRow = int(int64_t(height) * i / count);
        strips[size_t(i)].EndRow = int(int64_t(height) * (i + 1) / count);
    }
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i)
        threads.emplace_back(DeflateStrip, std::cref(image), std::ref(strips[size_t(i)]),
                             i == count - 1);
    DeflateStrip(image, strips[0], count == 1);
    for (std::thread& thread : threads)
        thread.join();
    for (const TStrip& strip : strips)
        if (strip.Failed)
            throw EKestrelError(QStringLiteral("The PNG picture could not be compressed."));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian(quint32(image.width()), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits a channel
    header[9] = 2; // RGB
    AppendChunk(png, "IHDR", header);
    // The zlib header (deflate, 32 KB window, fastest), the strips, the
    // combined sum.
    uLong adler = adler32(0, nullptr, 0);
    for (size_t i = 0; i < strips.size(); ++i) {
        QByteArray data = strips[i].Deflated;
        if (i == 0)
            data.prepend("\x78\x01", 2);
        adler = adler32_combine(adler, strips[i].Adler, z_off_t(strips[i].Length));
        if (i + 1 == strips.size()) {
            char sum[4];
            qToBigEndian(quint32(adler), sum);
            data.append(sum, 4);
        }
        AppendChunk(png, "IDAT", data);
    }
    AppendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace kestrel
