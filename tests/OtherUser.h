#pragma once

// Files of another user in a shared folder (mode 1777, as /tmp), for the
// tests of what a user may not remove there. Only root can give a file away,
// so these work when the tests run as root; a test skips otherwise. Root
// may remove anything anywhere by its CAP_FOWNER capability: the code under
// test runs without it (this thread's effective set, or a child process's
// bounding set), and the kernel then refuses it as it refuses every other
// user.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace OtherUser {

// The user and group that own what the other user left: nobody, nogroup.
inline constexpr uid_t Uid = 65534;
inline constexpr gid_t Gid = 65534;

inline bool available()
{
    return ::geteuid() == 0;
}

inline bool giveAway(const QString &path)
{
    return ::chown(QFile::encodeName(path).constData(), Uid, Gid) == 0;
}

// A folder that everyone may write to, with the sticky bit, owned by the
// other user (so that owning the folder gives no right to its files either).
inline bool makeSharedFolder(const QString &path)
{
    return QDir().mkpath(path) && giveAway(path)
           && ::chmod(QFile::encodeName(path).constData(), 01777) == 0;
}

// While it lives, this thread has no CAP_FOWNER in its effective set.
class WithoutOwnerRights
{
public:
    WithoutOwnerRights() { m_ok = set(false); }
    ~WithoutOwnerRights() { set(true); }
    bool ok() const { return m_ok; }

private:
    static bool set(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        if (on)
            data[0].effective |= 1u << CAP_FOWNER;
        else
            data[0].effective &= ~(1u << CAP_FOWNER);
        return ::syscall(SYS_capset, &header, data) == 0;
    }
    bool m_ok = false;
};

// For a child process before it runs its program: root's program then
// starts without CAP_FOWNER.
inline void dropOwnerRightsOnExec()
{
    ::prctl(PR_CAPBSET_DROP, CAP_FOWNER, 0, 0, 0);
}

} // namespace OtherUser
