// Built only where there is no registry (src/CMakeLists.txt); the check of
// the Windows build compiles every source file, this one to nothing.
#include <QtGlobal>
#ifndef Q_OS_WIN

#include "document/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFile {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

enum class Sync { No, Yes };

// Writes every byte to fd, and onto the disk when asked; 0 or errno.
int writeAll(int fd, const QByteArray &bytes, Sync sync = Sync::Yes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += written;
    }
    // A disk that reserves room only when the data goes out tells of a full
    // disk here; file systems that cannot sync say so, and that is no fault.
    if (sync == Sync::Yes && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return errno;
    return 0;
}

// The file's lines as they stand, blanks around them dropped.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

bool isSection(const QByteArray &line)
{
    return line.startsWith('[');
}

bool isComment(const QByteArray &line)
{
    return line.startsWith(';') || line.startsWith('#');
}

// The key of a "key=value" line, or nothing for a line without one.
std::optional<QByteArray> keyOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || isSection(line) || isComment(line))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool spellsName(const QByteArray &key)
{
    for (const char byte : key)
        if (uchar(byte) < 0x20 || uchar(byte) == 0x7f)
            return false;
    return isUtf8(key);
}

bool hasUnreadableKey(const QByteArray &bytes)
{
    for (const QByteArray &line : linesOf(bytes))
        if (const std::optional<QByteArray> key = keyOf(line); key && !spellsName(*key))
            return true;
    return false;
}

// A private folder of the process for the copies it parses: the session's
// own folder (a tmpfs on most systems) where the desktop gives one, else the
// temporary folder. One for the whole run, made again should it vanish, and
// hidden, so that the files coming and going are seen by nobody else: a file
// dialog open on the temporary folder neither lists nor completes it.
QString scratchFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir()) {
        // Asked without XDG_RUNTIME_DIR, QStandardPaths warns on stderr.
        QString parent;
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            parent = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (parent.isEmpty())
            parent = QDir::tempPath();
        folder =
            std::make_unique<QTemporaryDir>(parent + QStringLiteral("/.formular-settings-XXXXXX"));
    }
    return folder->isValid() ? folder->path() : QString();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A copy for parsing, gone with the process: nothing to sync.
    return file.open(QIODevice::WriteOnly) && writeAll(int(file.handle()), bytes, Sync::No) == 0;
}

} // namespace

std::optional<Content> read(const QString &path, int *error)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Content{};
        *error = errno;
        return std::nullopt;
    }
    Content content;
    struct stat info;
    int failed = 0;
    if (::fstat(fd, &info) != 0)
        failed = errno;
    else if (S_ISDIR(info.st_mode))
        failed = EISDIR;
    else if (!S_ISREG(info.st_mode))
        failed = EINVAL;
    char buffer[16384];
    while (!failed) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = errno;
        else if (got == 0)
            break;
        else
            content.bytes.append(buffer, got);
    }
    ::close(fd);
    if (failed) {
        *error = failed;
        return std::nullopt;
    }
    content.exists = true;
    content.mode = info.st_mode & 0777;
    return content;
}

Parsed::Parsed(const QByteArray &bytes)
{
    // A name of its own every time, so that nothing QSettings parsed before
    // stands in for these bytes.
    static qint64 count = 0;
    const QString folder = scratchFolder();
    if (folder.isEmpty())
        return;
    m_file = QStringLiteral("%1/%2.conf").arg(folder).arg(++count);
    m_checked = QStringLiteral("%1/%2.checked.conf").arg(folder).arg(count);
    if (!writeFile(m_file, bytes))
        return;
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    // Sections are parsed when first looked into; every key is looked for.
    (void)m_settings->allKeys();
    m_damaged = m_settings->status() == QSettings::FormatError || hasUnreadableKey(bytes);
}

Parsed::~Parsed()
{
    m_settings.reset();
    QFile::remove(m_file);
    QFile::remove(m_checked);
}

std::optional<QByteArray> Parsed::rewritten()
{
    m_settings->sync();
    if (m_settings->status() == QSettings::AccessError)
        return std::nullopt;
    // Read back under another name, which QSettings has not seen: what it
    // wrote is parsed from the disk, not handed over from memory.
    if (!QFile::rename(m_file, m_checked))
        return std::nullopt;
    const QSettings check(m_checked, QSettings::IniFormat);
    const QStringList keys = m_settings->allKeys();
    if (check.allKeys() != keys || check.status() != QSettings::NoError)
        return std::nullopt;
    for (const QString &key : keys)
        if (check.value(key) != m_settings->value(key))
            return std::nullopt;
    int error = 0;
    const std::optional<Content> written = read(m_checked, &error);
    if (!written)
        return std::nullopt;
    return written->bytes;
}

bool dropsLines(const QByteArray &before, const QByteArray &after,
                const QList<QByteArray> &replaced)
{
    const QList<QByteArray> afterLines = linesOf(after);
    const QSet<QByteArray> kept(afterLines.cbegin(), afterLines.cend());
    bool general = true; // keys before any section are the General section's
    for (const QByteArray &line : linesOf(before)) {
        if (isSection(line))
            general = line == "[General]";
        const std::optional<QByteArray> key = keyOf(line);
        if (general && key && replaced.contains(*key) && isUtf8(line))
            continue;
        if (!kept.contains(line))
            return true;
    }
    return false;
}

int replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    // Written past QSaveFile's buffer: a write it flushes only while
    // committing goes unchecked, and the system's reason is wanted.
    if (const int error = writeAll(int(file.handle()), bytes)) {
        file.cancelWriting();
        return error;
    }
    return file.commit() ? 0 : -1;
}

std::optional<QString> keepCopy(const QString &path, const Content &content, int *error)
{
    const QFileInfo store(path);
    const QString base = store.fileName() + QStringLiteral(".damaged");
    const QDir folder = store.absoluteDir();
    // After the last copy, not in the first gap: the numbers tell the order
    // the copies were made in, and never run out.
    qint64 last = 0;
    const QStringList earlier =
        folder.entryList({base + u'*'}, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString &name : earlier) {
        bool numbered = name == base;
        qint64 number = 1;
        if (!numbered && name.startsWith(base + u'.'))
            number = name.mid(base.size() + 1).toLongLong(&numbered);
        if (numbered && number > last && number < (qint64(1) << 52))
            last = number;
    }
    for (qint64 number = last + 1;; ++number) {
        const QString copy =
            folder.filePath(number == 1 ? base : base + u'.' + QString::number(number));
        const int fd = ::open(encoded(copy).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, content.mode);
        if (fd < 0 && errno == EEXIST && number < last + 1000)
            continue; // made meanwhile
        if (fd < 0) {
            *error = errno;
            return std::nullopt;
        }
        // The mask of the process is not the store's.
        int failed = ::fchmod(fd, content.mode) == 0 ? writeAll(fd, content.bytes) : errno;
        if (::close(fd) != 0 && !failed)
            failed = errno;
        if (!failed)
            return copy;
        ::unlink(encoded(copy).constData());
        *error = failed;
        return std::nullopt;
    }
}

} // namespace SettingsFile

#endif // Q_OS_WIN
