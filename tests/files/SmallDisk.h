// A small tmpfs for the tests that need a full or read-only disk; mounting
// needs root, so the tests skip without it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of the given size at a fresh folder, for as long as it lives.
class TSmallDisk {
public:
    explicit TSmallDisk(const QByteArray& options) {
        if (!Dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(Dir.path());
        Mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TSmallDisk() {
        if (Mounted)
            ::umount(QFile::encodeName(Dir.path()).constData());
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted = false;
    QString Path() const { return Dir.path(); }
    QString File(const char* name) const { return Dir.filePath(QLatin1String(name)); }

    // Remounts read-only.
    bool MakeReadOnly() {
        const QByteArray path = QFile::encodeName(Dir.path());
        return ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Remounts writable again.
    bool MakeWritable() {
        const QByteArray path = QFile::encodeName(Dir.path());
        return ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT, nullptr) == 0;
    }

    // Writes a filler file until the disk is full.
    void Fill() {
        const QByteArray path = QFile::encodeName(File("filler"));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    QTemporaryDir Dir;
};
