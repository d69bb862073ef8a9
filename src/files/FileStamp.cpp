// TFileStamp: size, time and hash of a file as the editor last saw it.
#include "FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kestrel {

TFileStamp TFileStamp::Of(const QString& fileName) {
    TFileStamp stamp;
    const QFileInfo info(fileName);
    if (!info.isFile())
        return stamp;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes straight from the open device, so the file is not first loaded into one byte array.
    if (!hash.addData(&file))
        return stamp;
    // Set only once the hash has succeeded, so each early return above hands back an untouched
    // default stamp.
    stamp.Exists = true;
    stamp.Size = info.size();
    stamp.ModifiedMs = info.lastModified().toMSecsSinceEpoch();
    stamp.Hash = hash.result().toHex();
    return stamp;
}

bool ChangedSince(const TFileStamp& stamp, const TFileStamp& now) {
    if (!stamp.Exists || !now.Exists)
        return false;
    // Any one difference is enough: identical bytes written again with a newer time count as a
    // change.
    return stamp.Size != now.Size || stamp.ModifiedMs != now.ModifiedMs || stamp.Hash != now.Hash;
}

} // namespace kestrel
