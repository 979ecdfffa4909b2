/*
 * Keeps a window's copy up to date from a single background thread. Callers put numbered jobs into
 * one pending slot under m_mutex; run takes them out, has perform do the disk work and publishes
 * the number and error that wait and lastError read. The lock and the last written snapshot are
 * used by the writing thread alone.
 */
#include "order/RecoveryWriter.h"

#include "order/OrderFile.h"
#include "order/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

TRecoveryWriter::TRecoveryWriter(QString path) : m_path(std::move(path)) { }

TRecoveryWriter::~TRecoveryWriter()
{
    if (!m_thread)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_posted.wakeAll();
    }
    // The mutex has to be free by now: the thread needs it to finish, and waiting with it held
    // would never end.
    m_thread->wait();
}

void TRecoveryWriter::write(Snapshot snapshot)
{
    post({std::move(snapshot), 0});
}

void TRecoveryWriter::remove()
{
    post({std::nullopt, 0});
}

void TRecoveryWriter::post(Job job)
{
    QMutexLocker locker(&m_mutex);
    job.number = ++m_asked;
    if (!m_thread && !job.snapshot) {
        m_done = job.number; // nothing was ever written
        return;
    }
    // Replaces a job not yet begun. If 3 and 4 are posted while 2 runs, only 4 is performed and
    // m_done goes from 2 to 4, which ends a wait for either.
    m_pending = std::move(job);
    if (!m_thread) {
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->setObjectName(QStringLiteral("recovery copy"));
        m_thread->start(QThread::LowPriority);
    }
    m_posted.wakeOne();
}

bool TRecoveryWriter::wait(QString *error)
{
    QMutexLocker locker(&m_mutex);
    while (m_done < m_asked)
        m_finished.wait(&m_mutex);
    if (error)
        *error = m_error;
    return m_error.isEmpty();
}

QString TRecoveryWriter::lastError() const
{
    QMutexLocker locker(&m_mutex);
    return m_error;
}

void TRecoveryWriter::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (!m_pending && !m_stopping)
            m_posted.wait(&m_mutex);
        // Stopping counts only once nothing is pending, so the last job is still carried out.
        if (!m_pending)
            break;
        const Job job = *std::exchange(m_pending, std::nullopt);
        // Unlocked during the disk work, so that posting and lastError need not wait for it.
        locker.unlock();
        const QString error = perform(job);
        locker.relock();
        m_done = job.number;
        m_error = error;
        m_finished.wakeAll();
    }
    // The lock goes with the thread that took it; a copy left behind is then
    // the next program's to offer.
    m_lock.reset();
    m_written.reset();
}

QString TRecoveryWriter::perform(const Job &job)
{
    const std::optional<Snapshot> &snapshot = job.snapshot;
    if (!snapshot) {
        // Forgotten before the deletion, so that the next write is not skipped as unchanged.
        m_written.reset();
        QFile copy(m_path);
        if (copy.exists() && !copy.remove())
            return copy.errorString();
        m_lock.reset();
        return {};
    }
    // The time is not compared: a later time alone causes no write.
    if (m_written && m_written->order == snapshot->order
        && m_written->fileName == snapshot->fileName)
        return {};
    if (!m_lock) {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QDir().mkpath(folder))
            return QStringLiteral("cannot make the folder %1")
                .arg(QDir::toNativeSeparators(folder));
        m_lock = std::make_unique<QLockFile>(RecoveryStore::lockPath(m_path));
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            // Dropped on failure so the next write tries to lock again instead of going on without
            // the lock.
            m_lock.reset();
            return QStringLiteral("cannot lock %1")
                .arg(QDir::toNativeSeparators(RecoveryStore::lockPath(m_path)));
        }
    }
    QString error;
    if (!OrderFile::saveText(
            m_path, RecoveryStore::encode(snapshot->order, snapshot->fileName, snapshot->changed),
            &error))
        return error;
    // Set only after success, so a failed write is repeated even for the same order.
    m_written = snapshot;
    return {};
}
