#pragma once

#include "order/Order.h"
#include "order/OrderFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// Copies of unsaved orders that outlive a crash, a kill or a logout: one for
// each running window, in a folder of the user's own, each beside a lock that
// its window holds while it runs. A copy is a saved order (the same format,
// the same safe write) with the file the order had and the time of its last
// change beside it, so a copy opens as an order too.
//
// A copy whose lock nobody holds belongs to a window that no longer runs; the
// program that takes such a copy holds the lock until it has restored or
// dropped it, so two programs never take the same copy.
class RecoveryStore
{
public:
    // QStandardPaths::AppLocalDataLocation's "recovery" folder: the user's
    // own, never roaming (Qt 6.4 has no location for state yet).
    static QString defaultFolder();

    explicit RecoveryStore(QString folder = defaultFolder());

    QString folder() const { return m_folder; }

    // A name for a new window's copy, used by no other window anywhere: the
    // process, when it started and the window's number in it.
    QString newCopyPath() const;
    static QString lockPath(const QString &copyPath);

    // A copy of a window that no longer runs, taken by this program until it
    // is dropped.
    struct Abandoned
    {
        QString path;
        QString fileName; // the saved order the window showed, empty if none
        QDateTime changed;
        std::optional<Order> order; // nothing when the copy cannot be read
        OrderFile::Problem problem; // why not
        std::shared_ptr<QLockFile> lock;
    };
    // Every copy whose window no longer runs, the latest change first.
    std::vector<Abandoned> takeAbandoned() const;
    // Deletes a taken copy and gives up its lock; false with the reason.
    static bool remove(Abandoned &copy, QString *error);

    // The text of a copy, and what it says.
    static QByteArray encode(const Order &order, const QString &fileName, const QDateTime &changed);
    static void decode(const QByteArray &text, Abandoned &copy);

private:
    QString m_folder;
};
