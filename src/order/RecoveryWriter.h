#pragma once

#include "order/Order.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>
#include <optional>

class QLockFile;
class QThread;

// One window's recovery copy (see RecoveryStore), written on a thread of its
// own: the safe write ends with the disk's flush, which can take a long
// while on a busy disk, and the user's thread only hands over a value. Only
// the latest order matters, so one that is not yet written gives way to the
// next, and an order the copy holds already is not written again. The copy's
// lock is taken with the first write and held until the copy is removed or
// the writer ends.
class TRecoveryWriter
{
public:
    struct Snapshot
    {
        Order order;
        QString fileName; // the saved order the window shows
        QDateTime changed;
    };

    explicit TRecoveryWriter(QString path);
    // Finishes what was asked last; the copy stays unless remove() was.
    ~TRecoveryWriter();

    QString path() const { return m_path; }

    // Both return at once; the work is done in the order asked.
    void write(Snapshot snapshot);
    void remove();
    // Waits until what was asked last is done; false with the reason when it
    // failed.
    bool wait(QString *error = nullptr);
    // Why the last job done failed, empty when it did not; never waits.
    QString lastError() const;

private:
    struct Job
    {
        std::optional<Snapshot> snapshot; // nothing: remove the copy
        quint64 number = 0;
    };
    void post(Job job);
    void run();
    QString perform(const Job &job);

    const QString m_path;
    // The writing thread's.
    std::unique_ptr<QLockFile> m_lock;
    std::optional<Snapshot> m_written; // what the copy on disk holds
    std::unique_ptr<QThread> m_thread;

    mutable QMutex m_mutex;
    QWaitCondition m_posted;
    QWaitCondition m_finished;
    std::optional<Job> m_pending;
    quint64 m_asked = 0;
    quint64 m_done = 0;
    QString m_error; // of the last job done
    bool m_stopping = false;
};
