// TAutosaver: the recovery copies of one editor. While the map is modified
// the window hands it a copy now and then; it is compressed and written on
// a worker thread into the recovery folder, beside a note of the map's path
// and the time, and a lock that shows the editor still runs. At start-up it
// finds the copies whose editor is gone.
#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrel {

class TMap;

// A copy left by an editor that no longer runs; its lock is held by this
// editor until the copy is restored, discarded or let go.
struct TRecoveryCopy {
    QString Id;
    QString MapPath; // the map's own file, empty for a new map
    QDateTime Time;  // when the changes were copied
    // The map's file as the editor that wrote the copy last read or wrote it.
    TFileStamp FileStamp;
    QString CopyFile;
    QString NoteFile;
    // The note could be read; when not, the copy counts as damaged.
    bool NoteReadable = false;
    // The size and SHA-256 (hex) the note gives for the copy.
    qint64 CopySize = -1;
    QByteArray CopyHash;
    // The copy is not what its note describes (cut short, changed, or a
    // note without its size and checksum): it is never restored.
    bool Damaged = false;
    std::unique_ptr<QLockFile> Lock;
};

class TAutosaver {
public:
    explicit TAutosaver(const QString& folder);
    // Waits for a write in progress; the copy stays (the end was not clean).
    ~TAutosaver();
    TAutosaver(const TAutosaver&) = delete;
    TAutosaver& operator=(const TAutosaver&) = delete;

    // The folder under the application's data location.
    static QString DefaultFolder();
    const QString& Folder() const { return FFolder; }
    QString CopyFile() const { return FilePath(FId, "mapa"); }

    // How each attempt to write a copy or a note ended: the reason it
    // failed, or empty when it succeeded; called on `context`'s thread.
    using TReport = std::function<void(const QString& failure)>;
    void SetReport(QObject* context, TReport report);

    // Writes the map (a copy the caller made for it) on the worker, unless
    // the previous write is still going on or nothing changed since.
    void Write(std::shared_ptr<const TMap> map, const QString& mapPath,
               const TFileStamp& fileStamp = {});
    // The map became modified: the note says so at once, before the first
    // copy, so that another editor opening the file can tell.
    void Claim(const QString& mapPath, const TFileStamp& fileStamp = {});
    // Deletes this editor's copy, after any write in progress.
    void Remove();
    void WaitForWrites() { FPool.waitForDone(); }

    // Whether another running editor holds the map's file with unsaved
    // changes (its note names the file and its lock is held).
    bool HeldElsewhere(const QString& mapPath) const;

    // Copies whose editor no longer runs, oldest first.
    std::vector<TRecoveryCopy> TakeLeftCopies();
    // The copy becomes this editor's own: the next writes replace it.
    void Adopt(TRecoveryCopy& copy);
    static void Discard(TRecoveryCopy& copy);
    // The copy's bytes; EKestrelError when they cannot be read.
    static QByteArray ReadCopy(const QString& copyFile);
    // The bytes are the copy its note describes.
    static bool CopyMatches(const TRecoveryCopy& copy, const QByteArray& bytes);

private:
    QString FilePath(const QString& id, const char* suffix) const;
    QString HoldLock();
    QString FolderFailure() const;
    void Report(const QString& failure);
    std::unique_ptr<QLockFile> TakeLock(const QString& id) const;
    static bool Ownerless(const QString& lockFile);
    static constexpr int OwnerlessLockSeconds = 10;
    std::optional<TRecoveryCopy> ReadLeftCopy(const QString& id) const;

    QString FFolder;
    QString FId;
    std::unique_ptr<QLockFile> FLock;
    QThreadPool FPool;
    std::atomic<bool> FBusy{false};
    QByteArray FLastBytes; // touched by the worker only while FBusy
    // The map the note names, empty when there is no note of this editor.
    QString FNoteFor;
    bool FNoted = false;
    QObject* FReportContext = nullptr;
    TReport FReport;
    QElapsedTimer FClaimFailed;
    static constexpr int ClaimRetryMs = 1000;
};

} // namespace kestrel
