// The bzip2 stream coder: the palette chunk of map files and the built-in
// demo module use it.
#pragma once

#include "KestrelError.h"

#include <QIODevice>
#include <functional>

namespace kestrel {

class EBZip2Error : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};
// "error %d" with the library's status during compression.
class EBZCompressionError : public EBZip2Error {
public:
    using EBZip2Error::EBZip2Error;
};
// "error %d" with the library's status during decompression.
class EBZDecompressionError : public EBZip2Error {
public:
    explicit EBZDecompressionError(const QString& message, int status = 0)
        : EBZip2Error(message), FStatus(status) {}
    // The library's status (below 0), 0 when not known.
    int Status() const { return FStatus; }

private:
    int FStatus;
};

// Decoded output is capped: a stream that would decode to more throws
// ETooLargeError instead of exhausting memory.
constexpr qint64 MaxDecodedSize = 64 * 1024 * 1024;

// Compresses everything from the source's position to its end into one
// complete bzip2 stream (block size 9, work factor 0), written from the
// destination's position on. An empty source gives a valid empty stream.
// Throws EBZCompressionError for a library status below 0, EBZip2Error for
// a failed consistency check and EFileError when a device fails.
void BZCompress(QIODevice& source, QIODevice& destination);
// Decodes the bzip2 stream at the source's position until the source is
// used up; bytes decoded before an error stay in the destination. Throws
// EBZDecompressionError for a library status below 0: bytes after the end
// of the stream count as a sequence error (-1), a source that ends inside
// the stream as BZ_UNEXPECTED_EOF (-7). ETooLargeError when the stream
// would decode to more than `limit` bytes; EFileError when a device fails.
// When `satisfied` is given and returns true after a write, decoding stops
// there without an error: the destination has all it wants.
using TDecodeSatisfied = std::function<bool()>;
void BZDecompress(QIODevice& source, QIODevice& destination, qint64 limit = MaxDecodedSize,
                  const TDecodeSatisfied& satisfied = {});

} // namespace kestrel
