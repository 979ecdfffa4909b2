#pragma once

// A disk of a few kilobytes for the tests of what a nearly full disk does to
// a write: a tmpfs mounted in a mount namespace of the test's own, so that
// nothing outlives the process and no other process sees it. Root mounts it
// outright; another user in a user namespace of the process's own, which the
// kernel allows only while the process has a single thread: the namespaces
// are entered before main(), ahead of the threads of Qt and its test runner.
// The user keeps their own ids inside.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SmallDisk {

namespace Detail {

inline bool writeProcFile(const char *path, const QByteArray &content)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return written;
}

// Why mounting is not possible here, or empty once the namespace is there.
inline QString enterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const int asUser = errno;
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("neither a mount namespace (%1) nor a user namespace (%2) "
                                  "can be made here")
                .arg(QString::fromLocal8Bit(std::strerror(asUser)),
                     QString::fromLocal8Bit(std::strerror(errno)));
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return QStringLiteral("the user namespace's ids cannot be mapped");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("the mounts cannot be made private: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// Why mounting is not possible, or empty; settled before main().
inline const QString unavailable = enterPrivateMounts();

} // namespace Detail

// Mounts a tmpfs of the given size in kilobytes on folder (made when
// missing); empty on success, otherwise why it cannot be done, for QSKIP.
inline QString mount(const QString &folder, int kilobytes)
{
    if (!Detail::unavailable.isEmpty())
        return Detail::unavailable;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (!QDir().mkpath(folder)
        || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                   MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
               != 0)
        return QStringLiteral("a tmpfs cannot be mounted: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

inline void unmount(const QString &folder)
{
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

inline qint64 freeBlocks(const QString &folder)
{
    struct statvfs disk;
    return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 ? qint64(disk.f_bavail)
                                                                        : -1;
}

// Fills the disk holding folder with a file of its own until exactly
// `blocks` blocks are left free; false when that cannot be arranged.
inline bool fill(const QString &folder, qint64 blocks)
{
    struct statvfs disk;
    const QByteArray filler = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::statvfs(filler.constData(), &disk) != 0)
        return false;
    const QByteArray chunk(4096, 'f');
    while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) { }
    const bool full = errno == ENOSPC;
    const off_t size = ::lseek(fd, 0, SEEK_END) - off_t(blocks * qint64(disk.f_bsize));
    const bool trimmed = full && size >= 0 && ::ftruncate(fd, size) == 0;
    ::close(fd);
    return trimmed && freeBlocks(folder) == blocks;
}

} // namespace SmallDisk
