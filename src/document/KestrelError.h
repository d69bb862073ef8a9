// The one exception type of the editor. Every error that ends a command
// (file input and output, the bzip2 coder, bitmaps, limits of the file
// format) derives from it; the main window catches it in one place and
// shows its text.
#pragma once

#include <QString>
#include <stdexcept>

namespace kestrel {

class EKestrelError : public std::runtime_error {
public:
    explicit EKestrelError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    const QString& message() const noexcept { return Message; }

private:
    QString Message;
};

// A file that cannot be opened, read, created or written; the text names
// the file and the system's reason.
class EFileError : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};

// A palette bitmap that cannot be decoded.
class EInvalidBitmap : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};

// The map holds more than the file format can store (objects, size).
class EMapLimitError : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};

// Decoded data grew past the limit the reader accepts.
class ETooLargeError : public EKestrelError {
public:
    using EKestrelError::EKestrelError;
};

} // namespace kestrel
