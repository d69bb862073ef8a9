// Recovery copies: <id>.mapa (the map), <id>.info (its path and the time)
// and <id>.lock, one set per editor in the recovery folder.
#include "Autosaver.h"

#include "Map.h"
#include "MapFile.h"
#include "SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

namespace kestrel {

namespace {

QByteArray InfoText(const QString& mapPath, const QDateTime& time) {
    QJsonObject info;
    info[QStringLiteral("path")] = mapPath;
    info[QStringLiteral("time")] = time.toUTC().toString(Qt::ISODateWithMs);
    return QJsonDocument(info).toJson();
}

} // namespace

TAutosaver::TAutosaver(const QString& folder)
    : FFolder(folder), FId(QStringLiteral("copy-%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch())) {
    FPool.setMaxThreadCount(1);
}

TAutosaver::~TAutosaver() {
    FPool.waitForDone();
}

// Where QStandardPaths::AppLocalDataLocation puts organisation "qzr",
// application "editor" (the application's own name is the window title).
QString TAutosaver::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qzr/editor/recovery");
}

QString TAutosaver::FilePath(const QString& id, const char* suffix) const {
    return FFolder + QLatin1Char('/') + id + QLatin1Char('.') + QLatin1String(suffix);
}

bool TAutosaver::HoldLock() {
    if (FLock)
        return true;
    if (!QDir().mkpath(FFolder))
        return false;
    auto lock = std::make_unique<QLockFile>(FilePath(FId, "lock"));
    if (!lock->tryLock(0))
        return false;
    FLock = std::move(lock);
    return true;
}

void TAutosaver::Write(std::shared_ptr<const TMap> map, const QString& mapPath) {
    if (FBusy || !HoldLock())
        return;
    FBusy = true;
    const QString copyFile = CopyFile();
    const QString infoFile = FilePath(FId, "info");
    FPool.start([this, map, mapPath, copyFile, infoFile, time = QDateTime::currentDateTime()] {
        try {
            const QByteArray bytes = WriteMapData(*map);
            if (bytes != FLastBytes) {
                // The map first: a note is only ever beside a whole copy.
                SaveBytesToFile(copyFile, bytes);
                SaveBytesToFile(infoFile, InfoText(mapPath, time));
                FLastBytes = bytes;
            }
        } catch (const std::exception& error) {
            // The next turn tries again; the map itself is untouched.
            qWarning("QZR Kestrel: no recovery copy: %s", error.what());
        }
        FBusy = false;
    });
}

void TAutosaver::Remove() {
    FPool.waitForDone();
    QFile::remove(FilePath(FId, "info"));
    QFile::remove(CopyFile());
    FLastBytes.clear();
    FLock.reset();
}

std::vector<TRecoveryCopy> TAutosaver::TakeLeftCopies() {
    const QDir folder(FFolder);
    // A lock alone was left by an editor that ended before its first copy.
    for (const QString& lock : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        const QString id = lock.chopped(5);
        if (id == FId || QFileInfo::exists(FilePath(id, "info")))
            continue;
        QLockFile alone(FilePath(id, "lock"));
        alone.setStaleLockTime(0);
        if (alone.tryLock(0))
            alone.unlock();
    }
    std::vector<TRecoveryCopy> copies;
    const QStringList notes = folder.entryList({QStringLiteral("*.info")}, QDir::Files, QDir::Name);
    for (const QString& note : notes) {
        TRecoveryCopy copy;
        copy.Id = note.chopped(5);
        if (copy.Id == FId)
            continue;
        copy.CopyFile = FilePath(copy.Id, "mapa");
        QFile info(FilePath(copy.Id, "info"));
        if (!QFileInfo(copy.CopyFile).isFile() || !info.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject fields = QJsonDocument::fromJson(info.readAll()).object();
        copy.MapPath = fields.value(QStringLiteral("path")).toString();
        copy.Time = QDateTime::fromString(fields.value(QStringLiteral("time")).toString(),
                                          Qt::ISODateWithMs)
                        .toLocalTime();
        // Only the writer's process counts, however old its lock is.
        copy.Lock = std::make_unique<QLockFile>(FilePath(copy.Id, "lock"));
        copy.Lock->setStaleLockTime(0);
        if (!copy.Lock->tryLock(0))
            continue; // its editor still runs
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.Time < b.Time; });
    return copies;
}

void TAutosaver::Adopt(TRecoveryCopy& copy) {
    Remove();
    FId = copy.Id;
    FLock = std::move(copy.Lock);
}

void TAutosaver::Discard(TRecoveryCopy& copy) {
    QFile::remove(copy.CopyFile);
    QFile::remove(QFileInfo(copy.CopyFile).path() + QLatin1Char('/') + copy.Id +
                  QStringLiteral(".info"));
    copy.Lock.reset();
}

} // namespace kestrel
