// Recovery copies: <id>.mapa (the map), <id>.info (its path and the time)
// and <id>.lock, one set per editor in the recovery folder.
#include "Autosaver.h"

#include "FileLimits.h"
#include "KestrelError.h"
#include "Map.h"
#include "MapFile.h"
#include "SafeSave.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace kestrel {

namespace {

QJsonObject StampFields(const TFileStamp& stamp) {
    QJsonObject fields;
    fields[QStringLiteral("size")] = double(stamp.Size);
    fields[QStringLiteral("time")] = double(stamp.ModifiedMs);
    fields[QStringLiteral("hash")] = QString::fromLatin1(stamp.Hash);
    return fields;
}

TFileStamp StampOf(const QJsonValue& value) {
    TFileStamp stamp;
    if (!value.isObject())
        return stamp;
    const QJsonObject fields = value.toObject();
    stamp.Exists = true;
    stamp.Size = qint64(fields.value(QStringLiteral("size")).toDouble());
    stamp.ModifiedMs = qint64(fields.value(QStringLiteral("time")).toDouble());
    stamp.Hash = fields.value(QStringLiteral("hash")).toString().toLatin1();
    return stamp;
}

QByteArray HashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The note of a copy (`copy`, the copy's bytes) or, before the first copy,
// of the modified map alone (`copy` null).
QByteArray InfoText(const QString& mapPath, const QDateTime& time, const TFileStamp& stamp,
                    const QByteArray* copy = nullptr) {
    QJsonObject info;
    info[QStringLiteral("path")] = mapPath;
    info[QStringLiteral("time")] = time.toUTC().toString(Qt::ISODateWithMs);
    if (stamp.Exists)
        info[QStringLiteral("file")] = StampFields(stamp);
    // A copy cut short or changed would otherwise restore as a different map.
    if (copy) {
        info[QStringLiteral("copySize")] = double(copy->size());
        info[QStringLiteral("copyHash")] = QString::fromLatin1(HashOf(*copy));
    }
    return QJsonDocument(info).toJson();
}

QJsonObject ReadNote(const QString& fileName) {
    QFile info(fileName);
    if (!info.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(info.readAll()).object();
}

bool SamePath(const QString& a, const QString& b) {
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

// The process id and the start time in the name keep the files of editors sharing the folder
// apart. No file is touched until the first Write.
TAutosaver::TAutosaver(const QString& folder)
    : FFolder(folder), FId(QStringLiteral("copy-%1-%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch())) {
    FPool.setMaxThreadCount(1);
}

// The queued job uses this object's members, so it must end before they are destroyed. FLock goes
// after this body, so the lock outlives the last write.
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

void TAutosaver::SetReport(QObject* context, TReport report) {
    FReportContext = context;
    FReport = std::move(report);
}

// On the window's thread once the event loop gets there, whichever thread
// the result comes from: never in the middle of the command that asked.
void TAutosaver::Report(const QString& failure) {
    if (!FReportContext || !FReport)
        return;
    QMetaObject::invokeMethod(
        FReportContext, [report = FReport, failure] { report(failure); }, Qt::QueuedConnection);
}

// Why the folder cannot be made: what stands in its way, or the system's
// reason.
QString TAutosaver::FolderFailure() const {
    const QFileInfo info(FFolder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("Cannot create the folder \"%1\": a file of that name is in its way")
            .arg(QDir::toNativeSeparators(FFolder));
    errno = 0;
    QDir().mkpath(FFolder);
    const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                      : QStringLiteral("it cannot be made");
    return QStringLiteral("Cannot create the folder \"%1\": %2")
        .arg(QDir::toNativeSeparators(FFolder), reason);
}

// Takes this editor's lock; the reason when it cannot, else empty.
QString TAutosaver::HoldLock() {
    if (FLock)
        return QString();
    errno = 0;
    if (!QDir().mkpath(FFolder))
        return FolderFailure();
    auto lock = std::make_unique<QLockFile>(FilePath(FId, "lock"));
    errno = 0;
    if (!lock->tryLock(0)) {
        const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                          : QStringLiteral("it is held elsewhere");
        return QStringLiteral("Cannot create the file \"%1\": %2")
            .arg(QDir::toNativeSeparators(FilePath(FId, "lock")), reason);
    }
    FLock = std::move(lock);
    return QString();
}

void TAutosaver::Write(std::shared_ptr<const TMap> map, const QString& mapPath,
                       const TFileStamp& fileStamp) {
    if (FBusy)
        return;
    if (const QString failure = HoldLock(); !failure.isEmpty()) {
        Report(failure);
        return;
    }
    FBusy = true;
    FNoteFor = mapPath;
    FNoted = true;
    const QString copyFile = CopyFile();
    const QString infoFile = FilePath(FId, "info");
    FPool.start(
        [this, map, mapPath, fileStamp, copyFile, infoFile, time = QDateTime::currentDateTime()] {
            QString failure;
            try {
                const QByteArray bytes = WriteMapData(*map);
                if (bytes != FLastBytes) {
                    // The map first: a note is only ever beside a whole copy.
                    SaveBytesToFile(copyFile, bytes);
                    SaveBytesToFile(infoFile, InfoText(mapPath, time, fileStamp, &bytes));
                    FLastBytes = bytes;
                }
            } catch (const EKestrelError& error) {
                // The next turn tries again; the map itself is untouched.
                failure = error.message();
            } catch (const std::exception& error) {
                failure = QString::fromLocal8Bit(error.what());
            }
            FBusy = false;
            Report(failure);
        });
}

// A note without a copy tells other editors only; it is never offered.
void TAutosaver::Claim(const QString& mapPath, const TFileStamp& fileStamp) {
    if ((FNoted && FNoteFor == mapPath) || FBusy)
        return;
    // The caption follows every edit: a folder that cannot be written is
    // tried again now and then, not at each of them.
    if (FClaimFailed.isValid() && FClaimFailed.elapsed() < ClaimRetryMs)
        return;
    FClaimFailed.invalidate();
    if (const QString failure = HoldLock(); !failure.isEmpty()) {
        FClaimFailed.start();
        Report(failure);
        return;
    }
    // A copy already written keeps its note; the next write names the map.
    if (!FLastBytes.isEmpty())
        return;
    try {
        SaveBytesToFile(FilePath(FId, "info"),
                        InfoText(mapPath, QDateTime::currentDateTime(), fileStamp));
        FNoteFor = mapPath;
        FNoted = true;
    } catch (const EKestrelError& error) {
        FClaimFailed.start();
        Report(error.message());
    }
}

void TAutosaver::Remove() {
    // Nothing of this editor's is in the folder before it holds the lock.
    if (!FLock && !FBusy)
        return;
    FPool.waitForDone();
    QFile::remove(FilePath(FId, "info"));
    QFile::remove(CopyFile());
    FLastBytes.clear();
    FNoteFor.clear();
    FNoted = false;
    FLock.reset();
}

bool TAutosaver::HeldElsewhere(const QString& mapPath) const {
    const QDir folder(FFolder);
    for (const QString& note : folder.entryList({QStringLiteral("*.info")}, QDir::Files)) {
        const QString id = note.chopped(5);
        if (id == FId)
            continue;
        const QJsonObject fields = ReadNote(FilePath(id, "info"));
        if (!SamePath(fields.value(QStringLiteral("path")).toString(), mapPath))
            continue;
        if (Ownerless(FilePath(id, "lock")))
            continue;
        QLockFile lock(FilePath(id, "lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError)
            return true;
    }
    return false;
}

// The lock of an editor that no longer runs, now held here; none while
// that editor runs. Only the writer's process counts, however old its lock.
std::unique_ptr<QLockFile> TAutosaver::TakeLock(const QString& id) const {
    auto lock = std::make_unique<QLockFile>(FilePath(id, "lock"));
    lock->setStaleLockTime(0);
    if (Ownerless(FilePath(id, "lock")))
        lock->removeStaleLockFile();
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// A lock that names no process (empty or garbage, as a power cut right
// after its creation leaves it) belongs to no editor that could still run.
// One made a moment ago may be an editor's that is writing it right now.
bool TAutosaver::Ownerless(const QString& lockFile) {
    const QFileInfo info(lockFile);
    if (!info.isFile())
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    if (QLockFile(lockFile).getLockInfo(&pid, &host, &application) && pid > 0)
        return false;
    return qAbs(info.lastModified().secsTo(QDateTime::currentDateTime())) > OwnerlessLockSeconds;
}

std::vector<TRecoveryCopy> TAutosaver::TakeLeftCopies() {
    const QDir folder(FFolder);
    // A lock alone was left by an editor that ended before its first note.
    for (const QString& lock : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        const QString id = lock.chopped(5);
        if (id != FId && !QFileInfo::exists(FilePath(id, "info")))
            TakeLock(id); // and let go, which removes it
    }
    std::vector<TRecoveryCopy> copies;
    const QStringList notes = folder.entryList({QStringLiteral("*.info")}, QDir::Files, QDir::Name);
    for (const QString& note : notes) {
        const QString id = note.chopped(5);
        if (id == FId)
            continue;
        std::unique_ptr<QLockFile> lock = TakeLock(id);
        if (!lock)
            continue; // its editor still runs
        std::optional<TRecoveryCopy> copy = ReadLeftCopy(id);
        if (!copy) {
            // A note alone: its editor ended before its first copy.
            QFile::remove(FilePath(id, "info"));
            continue;
        }
        copy->Lock = std::move(lock);
        copies.push_back(std::move(*copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.Time < b.Time; });
    return copies;
}

// What the note says of its copy, and whether the copy is the one the note
// describes; nothing when there is no copy.
std::optional<TRecoveryCopy> TAutosaver::ReadLeftCopy(const QString& id) const {
    TRecoveryCopy copy;
    copy.Id = id;
    copy.CopyFile = FilePath(id, "mapa");
    copy.NoteFile = FilePath(id, "info");
    if (!QFileInfo(copy.CopyFile).isFile())
        return std::nullopt;
    const QJsonObject fields = ReadNote(copy.NoteFile);
    copy.MapPath = fields.value(QStringLiteral("path")).toString();
    copy.FileStamp = StampOf(fields.value(QStringLiteral("file")));
    copy.Time =
        QDateTime::fromString(fields.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs)
            .toLocalTime();
    copy.NoteReadable = fields.contains(QStringLiteral("path")) && copy.Time.isValid();
    copy.CopySize = qint64(fields.value(QStringLiteral("copySize")).toDouble(-1));
    copy.CopyHash = fields.value(QStringLiteral("copyHash")).toString().toLatin1();
    try {
        copy.Damaged = !copy.NoteReadable || !CopyMatches(copy, ReadCopy(copy.CopyFile));
    } catch (const EKestrelError&) {
        copy.Damaged = true; // what cannot be read cannot be restored
    }
    return copy;
}

QByteArray TAutosaver::ReadCopy(const QString& copyFile) {
    return ReadRegularFile(copyFile, MaxMapFileSize);
}

bool TAutosaver::CopyMatches(const TRecoveryCopy& copy, const QByteArray& bytes) {
    return !copy.CopyHash.isEmpty() && bytes.size() == copy.CopySize &&
           HashOf(bytes) == copy.CopyHash;
}

void TAutosaver::Adopt(TRecoveryCopy& copy) {
    Remove();
    FId = copy.Id;
    FLock = std::move(copy.Lock);
    FNoteFor = copy.MapPath;
    FNoted = true;
}

void TAutosaver::Discard(TRecoveryCopy& copy) {
    QFile::remove(copy.CopyFile);
    QFile::remove(copy.NoteFile);
    copy.Lock.reset();
}

} // namespace kestrel
