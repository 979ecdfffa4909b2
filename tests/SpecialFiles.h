#pragma once

// Things that are not files, made where a file belongs, for the tests of
// what the program must neither open nor replace.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

inline QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(encoded(path).constData(), 0644) == 0;
}

// A character device like /dev/null; only a privileged user may make one.
inline bool makeDevice(const QString &path)
{
    return ::mknod(encoded(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// A listening socket's name, left behind when the socket is closed.
inline bool makeSocket(const QString &path)
{
    const QByteArray name = encoded(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The type bits of what stands at path, links not followed; 0 for nothing.
inline mode_t typeAt(const QString &path)
{
    struct stat info;
    return ::lstat(encoded(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Notices whether anything opens a FIFO for reading while it watches. Such
// a reader would wait for a writer for good; the watch lets it go on at once
// (it reads the end of the data), so that a test of code that must never
// open the FIFO fails instead of hanging. Only a FIFO is watched.
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path) : m_path(encoded(path))
    {
        if (typeAt(path) == S_IFIFO)
            m_thread = std::thread([this] { watch(); });
    }
    ~FifoWatch() { stop(); }

    bool opened()
    {
        stop();
        return m_opened;
    }

private:
    void watch()
    {
        while (!m_stop) {
            // A writer's open succeeds only while a reader holds the FIFO open.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    QByteArray m_path;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

} // namespace SpecialFiles
