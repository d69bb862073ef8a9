// TFileStamp: what a file looked like when the editor last read or wrote
// it (its size, modification time and a hash of its bytes), so that a save
// can tell whether another program changed the file meanwhile.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kestrel {

struct TFileStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedMs = 0; // since the epoch, UTC
    QByteArray Hash;       // SHA-256 of the bytes, hex

    // The file as it is now; Exists false when there is no regular file
    // to read (or it cannot be read).
    static TFileStamp Of(const QString& fileName);
    bool operator==(const TFileStamp&) const = default;
};

// The file differs from the stamp: its size, time or content changed. A
// stamp that was never taken, or a file that is gone, tells of no change
// that a save could lose.
bool ChangedSince(const TFileStamp& stamp, const TFileStamp& now);

} // namespace kestrel
