// The bzip2 stream coder over QIODevices: one complete stream out of
// everything a source holds, and one stream back into its bytes.
#include "Bzip2Coder.h"

#include <QByteArray>
#include <QString>
#include <bzlib.h>

namespace kestrel {

namespace {

constexpr int SourcePiece = 4096;
constexpr int CompressedPiece = 65536;
constexpr int DecodedPiece = 4096;

// Block size 9 (900 000 bytes), no diagnostics, the default work factor.
constexpr int BlockSize = 9;
constexpr int Verbosity = 0;
constexpr int WorkFactor = 0;
constexpr int NormalMemory = 0;

[[noreturn]] void ThrowInternal(int status) {
    throw EBZip2Error(QStringLiteral("Compression Error %1").arg(status));
}

// Every library status below 0, BZ_CONFIG_ERROR included, is reported with
// its number.
[[noreturn]] void ThrowCompression(int status) {
    throw EBZCompressionError(QStringLiteral("error %1").arg(status));
}

[[noreturn]] void ThrowDecompression(int status) {
    throw EBZDecompressionError(QStringLiteral("error %1").arg(status), status);
}

void WriteAll(QIODevice& destination, const char* data, qint64 size) {
    if (size > 0 && destination.write(data, size) != size)
        throw EFileError(
            QStringLiteral("Cannot write the bzip2 data: %1").arg(destination.errorString()));
}

// Reads one piece; a device error is an error, not the end of the source.
qint64 ReadPiece(QIODevice& source, char* buffer, qint64 size) {
    const qint64 n = source.read(buffer, size);
    if (n < 0)
        throw EFileError(
            QStringLiteral("Cannot read the bzip2 data: %1").arg(source.errorString()));
    return n;
}

// Owns an initialised bz_stream and ends it on every way out.
class TCompressor {
public:
    TCompressor() {
        const int status = BZ2_bzCompressInit(&Stream, BlockSize, Verbosity, WorkFactor);
        if (status != BZ_OK)
            ThrowCompression(status);
    }
    ~TCompressor() { BZ2_bzCompressEnd(&Stream); }
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;
    bz_stream Stream{};
};

class TDecompressor {
public:
    TDecompressor() {
        const int status = BZ2_bzDecompressInit(&Stream, Verbosity, NormalMemory);
        if (status != BZ_OK)
            ThrowDecompression(status);
    }
    ~TDecompressor() { BZ2_bzDecompressEnd(&Stream); }
    TDecompressor(const TDecompressor&) = delete;
    TDecompressor& operator=(const TDecompressor&) = delete;
    bz_stream Stream{};
};

} // namespace

void BZCompress(QIODevice& source, QIODevice& destination) {
    TCompressor coder;
    bz_stream& s = coder.Stream;
    char in[SourcePiece];
    QByteArray out(CompressedPiece, Qt::Uninitialized);
    bool finishing = false;
    for (;;) {
        if (s.avail_in == 0 && !finishing) {
            const qint64 n = ReadPiece(source, in, SourcePiece);
            s.next_in = in;
            s.avail_in = unsigned(n);
            finishing = n == 0;
        }
        s.next_out = out.data();
        s.avail_out = unsigned(out.size());
        const int status = BZ2_bzCompress(&s, finishing ? BZ_FINISH : BZ_RUN);
        if (status < 0)
            ThrowCompression(status);
        WriteAll(destination, out.constData(), qint64(out.size()) - s.avail_out);
        if (status == BZ_STREAM_END)
            return;
        if (status != BZ_RUN_OK && status != BZ_FINISH_OK)
            ThrowInternal(status);
    }
}

void BZDecompress(QIODevice& source, QIODevice& destination, qint64 limit,
                  const TDecodeSatisfied& satisfied) {
    TDecompressor coder;
    bz_stream& s = coder.Stream;
    QByteArray in(CompressedPiece, Qt::Uninitialized);
    char out[DecodedPiece];
    bool sourceEnded = false;
    bool streamEnded = false;
    qint64 decoded = 0;
    for (;;) {
        if (s.avail_in == 0 && !sourceEnded) {
            const qint64 n = ReadPiece(source, in.data(), in.size());
            s.next_in = in.data();
            s.avail_in = unsigned(n);
            sourceEnded = n == 0;
        }
        if (streamEnded) {
            // Bytes after the end of the stream: the library calls that a
            // sequence error, and so do we.
            if (s.avail_in > 0)
                ThrowDecompression(BZ_SEQUENCE_ERROR);
            return;
        }
        s.next_out = out;
        s.avail_out = DecodedPiece;
        const int status = BZ2_bzDecompress(&s);
        if (status < 0)
            ThrowDecompression(status);
        const qint64 produced = DecodedPiece - qint64(s.avail_out);
        if (produced > limit - decoded)
            throw ETooLargeError(
                QStringLiteral("The compressed data decodes to more than %1 bytes.").arg(limit));
        WriteAll(destination, out, produced);
        decoded += produced;
        if (satisfied && satisfied())
            return;
        if (status == BZ_STREAM_END) {
            streamEnded = true;
            continue;
        }
        if (status != BZ_OK)
            ThrowInternal(status);
        // Room left in the output while the source is used up: the stream
        // was cut off and the library can make no more progress.
        if (sourceEnded && s.avail_in == 0 && s.avail_out > 0)
            ThrowDecompression(BZ_UNEXPECTED_EOF);
    }
}

} // namespace kestrel
