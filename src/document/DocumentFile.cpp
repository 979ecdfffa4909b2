#include "document/DocumentFile.h"

#include "i18n/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace DocumentFile {

namespace {

Result failed(const QString &error)
{
    return {Result::Status::Failed, Kind::None, error};
}

Result inTheWay(Kind kind)
{
    return {Result::Status::InTheWay, kind, {}};
}

bool isFileOrNothing(Kind kind)
{
    return kind == Kind::None || kind == Kind::Regular;
}

#ifdef Q_OS_UNIX

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISLNK(mode))
        return Kind::Link;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Other;
}

// A deleted folder can still be the working folder: it is there for the
// process, has no links left, and no new file can be made in it. (A folder
// named by a full path that does not exist is simply not there.)
bool folderGone(const QString &folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
        return info.st_nlink == 0;
    char buffer[4096];
    return errno == ENOENT && QDir::isRelativePath(folder) && !::getcwd(buffer, sizeof buffer)
           && errno == ENOENT;
}

bool writeWhole(int fd, const QByteArray &content)
{
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

#endif

} // namespace

Kind kindAt(const QString &path, Links links)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return Kind::None;
    if (S_ISLNK(info.st_mode) && links == Links::Follow) {
        if (::stat(name.constData(), &info) != 0)
            return Kind::DanglingLink;
    }
    return kindOf(info.st_mode);
#else
    const QFileInfo info(path);
    if (info.isSymbolicLink() || info.isJunction()) {
        if (links == Links::Keep)
            return Kind::Link;
        if (!QFileInfo::exists(info.symLinkTarget()))
            return Kind::DanglingLink;
    }
    if (!info.exists())
        return Kind::None;
    if (info.isDir())
        return Kind::Folder;
    return info.isFile() ? Kind::Regular : Kind::Other;
#endif
}

QString kindText(Kind kind, Language language)
{
    switch (kind) {
    case Kind::None:
    case Kind::Regular:
        break;
    case Kind::Link:
        return Texts::StandsLink.text(language);
    case Kind::DanglingLink:
        return Texts::StandsDanglingLink.text(language);
    case Kind::Folder:
        return Texts::StandsFolder.text(language);
    case Kind::Device:
        return Texts::StandsDevice.text(language);
    case Kind::Fifo:
        return Texts::StandsFifo.text(language);
    case Kind::Socket:
        return Texts::StandsSocket.text(language);
    case Kind::Other:
        return Texts::StandsOther.text(language);
    }
    return {};
}

Result write(const QString &path, const QByteArray &content)
{
#ifdef Q_OS_UNIX
    const QString folder = QFileInfo(path).path();
    if (folderGone(folder))
        return {Result::Status::FolderGone, Kind::None, {}};
    const QByteArray name = QFile::encodeName(path);
    struct stat earlier;
    if (::lstat(name.constData(), &earlier) != 0) {
        earlier.st_mode = 0;
    } else if (!S_ISREG(earlier.st_mode)) {
        return inTheWay(kindOf(earlier.st_mode));
    } else if (::access(name.constData(), W_OK) != 0) {
        // Renaming would replace a document that its owner made read-only.
        return failed(qt_error_string(errno));
    }

    // A name of its own beside the document: O_EXCL with O_NOFOLLOW never
    // opens anything that is already there, a planted link included.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && folderGone(folder))
            return {Result::Status::FolderGone, Kind::None, {}};
        return failed(qt_error_string(error));
    }
    if (S_ISREG(earlier.st_mode))
        ::fchmod(fd, earlier.st_mode & 07777); // as the earlier document was; best effort

    // What the disk could not take shows at the write, the sync or the close.
    int error = 0;
    if (!writeWhole(fd, content) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return failed(qt_error_string(error));
    }

    // Looked at again just before: rename replaces the name itself and never
    // writes into what stands there, so only what a check could miss in
    // between would be replaced, never followed.
    const Kind now = kindAt(path);
    if (!isFileOrNothing(now)) {
        ::unlink(temporary.constData());
        return inTheWay(now);
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        error = errno;
        ::unlink(temporary.constData());
        if (error == ENOENT && folderGone(folder))
            return {Result::Status::FolderGone, Kind::None, {}};
        return failed(qt_error_string(error));
    }
    return {Result::Status::Written, Kind::None, {}};
#else
    const Kind before = kindAt(path);
    if (!isFileOrNothing(before))
        return inTheWay(before);
    // What write() buffered reaches the disk only at the flush, and commit()
    // would put even a file the full disk left empty in the document's place.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit())
        return failed(file.errorString());
    return {Result::Status::Written, Kind::None, {}};
#endif
}

QString Message::in(Language language) const
{
    if (!text)
        return {};
    QString message = text->text(language);
    switch (arguments.size()) { // at once, so that no argument is taken for a placeholder
    case 0:
        return message;
    case 1:
        return message.arg(arguments[0]);
    case 2:
        return message.arg(arguments[0], arguments[1]);
    default:
        return message.arg(arguments[0], arguments[1], arguments[2]);
    }
}

Message explain(const Result &result, const QString &path, Language language)
{
    switch (result.status) {
    case Result::Status::Written:
        break;
    case Result::Status::InTheWay:
        return {&Texts::DocumentInTheWay, {displayPath(path), kindText(result.inTheWay, language)}};
    case Result::Status::FolderGone: {
        const QString folder =
            QDir::isAbsolutePath(path) ? QFileInfo(path).absolutePath() : workingFolder();
        return {&Texts::WorkingFolderGone, {QDir::toNativeSeparators(folder)}};
    }
    case Result::Status::Failed:
        return {&Texts::DocumentNotSaved, {displayPath(path), result.error}};
    }
    return {};
}

QString describe(const Result &result, const QString &path, Language language)
{
    return explain(result, path, language).in(language);
}

bool sameFile(const QString &first, const QString &second)
{
#ifdef Q_OS_UNIX
    struct stat one;
    struct stat other;
    return ::stat(QFile::encodeName(first).constData(), &one) == 0
           && ::stat(QFile::encodeName(second).constData(), &other) == 0
           && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
#else
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty()
           && canonical.compare(QFileInfo(second).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

QString workingFolder()
{
    const QString current = QDir::currentPath();
    if (!current.isEmpty())
        return current;
#ifdef Q_OS_LINUX
    // The system no longer gives a deleted folder's path, but still tells
    // its last name.
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/cwd", target.data(), size_t(target.size()));
    if (length > 0) {
        target.truncate(length);
        const QByteArray deleted = " (deleted)";
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return QFile::decodeName(target);
    }
#endif
    return QStringLiteral(".");
}

QString displayPath(const QString &path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::toNativeSeparators(QDir::cleanPath(path));
    return QDir::toNativeSeparators(QDir::cleanPath(workingFolder() + u'/' + path));
}

Lock::Lock(const QString &documentPath) : m_fileName(documentPath + QStringLiteral(".lock")) { }

Lock::~Lock() = default;

Lock::Status Lock::acquire(std::chrono::milliseconds wait)
{
    // QLockFile reads a lock it finds to see whether its holder still runs;
    // a FIFO there would hold it up for good, a link lead it elsewhere.
    const Kind kind = kindAt(m_fileName);
    if (!isFileOrNothing(kind)) {
        m_inTheWay = kind;
        return Status::InTheWay;
    }
    m_lock = std::make_unique<QLockFile>(m_fileName);
    if (m_lock->tryLock(int(wait.count())))
        return Status::Locked;
    const QLockFile::LockError error = m_lock->error();
    const bool left = error == QLockFile::LockFailedError && leftBehind();
    m_lock.reset();
    if (left)
        return Status::LeftBehind;
    return error == QLockFile::LockFailedError ? Status::Busy : Status::NotTaken;
}

// A lock that QLockFile counts as stale (its holder no longer runs on this
// machine, or it is older than the stale time) but could not take over: in
// a folder with the sticky bit only its owner may remove it.
bool Lock::leftBehind()
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::lstat(QFile::encodeName(m_fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_uid == ::geteuid())
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    const bool ended = m_lock->getLockInfo(&pid, &host, &application) && pid > 0
                       && (host.isEmpty() || host == QSysInfo::machineHostName())
                       && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    const QFileInfo file(m_fileName);
    const QDateTime since = file.lastModified();
    if (!ended && since.msecsTo(QDateTime::currentDateTime()) <= m_lock->staleLockTime())
        return false;
    m_owner = file.owner();
    if (m_owner.isEmpty())
        m_owner = QString::number(info.st_uid);
    m_since = since;
    return true;
#else
    return false; // a folder there has no sticky bit: a stale lock is always taken over
#endif
}

Message Lock::explain(Status status, const QString &documentPath, Language language) const
{
    switch (status) {
    case Status::Locked:
    case Status::NotTaken:
        break;
    case Status::Busy:
        return {&Texts::DocumentBusy, {displayPath(documentPath)}};
    case Status::LeftBehind:
        return {&Texts::DocumentLockLeft,
                {displayPath(m_fileName), m_owner,
                 m_since.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}};
    case Status::InTheWay:
        return {&Texts::DocumentInTheWay,
                {displayPath(m_fileName), kindText(m_inTheWay, language)}};
    }
    return {};
}

void Lock::release()
{
    m_lock.reset(); // unlocks and removes the file
}

} // namespace DocumentFile
