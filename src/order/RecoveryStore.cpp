/*
 * Names, finds, reads and deletes the recovery copies. Whether a copy is abandoned is decided by
 * its lock file alone: takeAbandoned tries each lock, decodes the copies it could take and passes
 * the held lock to the caller inside Abandoned. encode and decode are counterparts that carry the
 * file name and time as an extra member of the order's JSON.
 */
#include "order/RecoveryStore.h"

#include "i18n/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

namespace {

constexpr const char *RecoveryMember = "recovery";

QString copyPattern()
{
    return QStringLiteral("*.") + QLatin1StringView(OrderFile::Suffix);
}

// A lock for as long as its window runs: only a lock whose process has gone
// is stale, never one that is merely old.
std::shared_ptr<QLockFile> tryTake(const QString &copyPath)
{
    auto lock = std::make_shared<QLockFile>(RecoveryStore::lockPath(copyPath));
    lock->setStaleLockTime(0);
    // A timeout of 0 means a single try, so the lock of a running window does not hold up the
    // search.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

QString RecoveryStore::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) { }

QString RecoveryStore::newCopyPath() const
{
    // Fixed at the first call and shared by the whole process, while the counter gives its windows
    // 1, 2, 3 and so on. The time keeps names apart when a later process gets the same id.
    static const qint64 started = QDateTime::currentMSecsSinceEpoch();
    static std::atomic<int> windows = 0;
    return QDir(m_folder).filePath(QStringLiteral("%1-%2-%3.")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(started)
                                       .arg(++windows)
                                   + QLatin1StringView(OrderFile::Suffix));
}

QString RecoveryStore::lockPath(const QString &copyPath)
{
    return copyPath + QStringLiteral(".lock");
}

std::vector<RecoveryStore::Abandoned> RecoveryStore::takeAbandoned() const
{
    const QDir folder(m_folder);
    std::vector<Abandoned> copies;
    for (const QFileInfo &entry : folder.entryInfoList({copyPattern()}, QDir::Files)) {
        Abandoned copy;
        copy.path = entry.absoluteFilePath();
        copy.lock = tryTake(copy.path);
        if (!copy.lock)
            continue; // its window runs
        QFile file(copy.path);
        constexpr qint64 limit = OrderFile::MaxSizeMiB * 1024 * 1024;
        // A copy that is too large or cannot be opened is still returned, with its problem and its
        // lock, so the caller can report or remove it.
        if (entry.size() > limit) {
            copy.problem = {&Texts::FileTooLarge, {QString::number(OrderFile::MaxSizeMiB)}};
        } else if (!file.open(QIODevice::ReadOnly)) {
            copy.problem = {&Texts::FileUnreadable, {file.errorString()}};
        } else {
            // Bounded again, because the file may have grown since its size was looked up.
            decode(file.read(limit), copy);
        }
        // No valid time comes from a copy that was not decoded or whose time is missing or
        // malformed; the file's own time then gives the sort below something to go by.
        if (!copy.changed.isValid())
            copy.changed = entry.lastModified();
        copies.push_back(std::move(copy));
    }
    // Locks left behind without their copy (a window ended between the two).
    const QString lockPattern = copyPattern() + QStringLiteral(".lock");
    for (const QFileInfo &entry : folder.entryInfoList({lockPattern}, QDir::Files)) {
        // Five is the length of ".lock", the ending that lockPath adds.
        const QString copyPath = entry.absoluteFilePath().chopped(5);
        if (!QFileInfo::exists(copyPath))
            tryTake(copyPath); // released, and so removed, at once
    }
    std::sort(copies.begin(), copies.end(),
              [](const Abandoned &a, const Abandoned &b) { return a.changed > b.changed; });
    return copies;
}

bool RecoveryStore::remove(Abandoned &copy, QString *error)
{
    QFile file(copy.path);
    // A copy that is already gone counts as removed.
    if (file.exists() && !file.remove()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Released only after the deletion, so no other program can take the copy in between; after a
    // failed deletion the caller still holds it.
    copy.lock.reset();
    return true;
}

QByteArray RecoveryStore::encode(const Order &order, const QString &fileName,
                                 const QDateTime &changed)
{
    QJsonObject recovery;
    if (!fileName.isEmpty())
        recovery.insert(QLatin1StringView("file"), fileName);
    recovery.insert(QLatin1StringView("changed"), changed.toUTC().toString(Qt::ISODateWithMs));
    return OrderFile::toJson(order, {{QLatin1StringView(RecoveryMember), recovery}});
}

void RecoveryStore::decode(const QByteArray &text, Abandoned &copy)
{
    copy.order = OrderFile::fromJson(text, &copy.problem);
    if (!copy.order)
        return;
    // Parsed a second time because fromJson returns only the order. A missing member yields an
    // empty object, so a plain saved order decodes too, with no file name and no valid time.
    const QJsonObject recovery =
        QJsonDocument::fromJson(text).object().value(QLatin1StringView(RecoveryMember)).toObject();
    copy.fileName = recovery.value(QLatin1StringView("file")).toString();
    copy.changed = QDateTime::fromString(recovery.value(QLatin1StringView("changed")).toString(),
                                         Qt::ISODateWithMs);
}
