// The lock beside the order document: one left by an order form that ended
// is taken over; one that another order form holds keeps this one out; one
// that another user's order form left in a shared folder, which this user
// may not remove, is told as what it is: whose, since when, and where.
#include "OtherUser.h"

#include "document/DocumentFile.h"
#include "i18n/Texts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using DocumentFile::Lock;

Q_DECLARE_METATYPE(Lock::Status)

namespace {

enum class Holder {
    Running, // an order form of this user that holds the lock now
    Ended,   // one that was killed: its process is gone
    Old,     // one on another machine sharing the folder, an hour ago
};

qint64 endedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForStarted();
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    return pid;
}

} // namespace

Q_DECLARE_METATYPE(Holder)

class TestDocumentLock : public QObject
{
    Q_OBJECT

private slots:
    void heldElsewhere_data();
    void heldElsewhere();
};

void TestDocumentLock::heldElsewhere_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("otherUser"); // the lock is another user's, in a shared folder
    QTest::addColumn<Lock::Status>("status");

    QTest::newRow("ours, still held") << Holder::Running << false << Lock::Status::Busy;
    QTest::newRow("ours, its order form ended") << Holder::Ended << false << Lock::Status::Locked;
    QTest::newRow("ours, old") << Holder::Old << false << Lock::Status::Locked;
    QTest::newRow("another user's, still held") << Holder::Running << true << Lock::Status::Busy;
    QTest::newRow("another user's, its order form ended")
        << Holder::Ended << true << Lock::Status::LeftBehind;
    QTest::newRow("another user's, old") << Holder::Old << true << Lock::Status::LeftBehind;
}

void TestDocumentLock::heldElsewhere()
{
    QFETCH(Holder, holder);
    QFETCH(bool, otherUser);
    QFETCH(Lock::Status, status);
    if (otherUser && !OtherUser::available())
        QSKIP("only root can make a file of another user here");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(otherUser ? OtherUser::makeSharedFolder(folder) : QDir().mkdir(folder));
    const QString document = folder + QStringLiteral("/formular.rtf");
    const QString lockPath = document + QStringLiteral(".lock");

    // The holder's lock: a real one while it runs (this process stands in
    // for it), else as QLockFile writes it, with the pid of a process gone.
    QLockFile running(lockPath);
    if (holder == Holder::Running) {
        QVERIFY(running.tryLock(0));
    } else {
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.write(holder == Holder::Ended ? QByteArray::number(endedProcess()) + "\nformular\n"
                                                     + QSysInfo::machineHostName().toUtf8() + "\n"
                                               : QByteArray("4242\nformular\nanother-machine\n"));
    }
    if (holder == Holder::Old) {
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    if (otherUser)
        QVERIFY(OtherUser::giveAway(lockPath));
    const QDateTime since = QFileInfo(lockPath).lastModified();

    Lock lock(document);
    Lock::Status taken;
    {
        OtherUser::WithoutOwnerRights asAnyUser;
        QVERIFY(asAnyUser.ok());
        taken = lock.acquire(std::chrono::milliseconds(200));
    }
    QCOMPARE(taken, status);
    if (status == Lock::Status::Locked) {
        lock.release();
        QVERIFY(!QFileInfo::exists(lockPath));
        return;
    }
    QVERIFY(QFileInfo::exists(lockPath)); // nobody's lock was taken away
    const QString told = lock.explain(taken, document, Language::English).in(Language::English);
    if (status == Lock::Status::Busy) {
        QCOMPARE(told, Texts::DocumentBusy.text(Language::English).arg(document));
        return;
    }
    QCOMPARE(lock.owner(), QStringLiteral("nobody"));
    QCOMPARE(lock.since(), since);
    const QString stamp = since.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(told, QStringLiteral("The document was not saved: the lock %1, left behind by the "
                                  "user nobody (%2), is in the way, and the order form may not "
                                  "remove another user's file from this shared folder. Please ask "
                                  "nobody or the administrator to delete %1, then create the "
                                  "document again.")
                       .arg(lockPath, stamp));
    QVERIFY2(!lock.explain(taken, document, Language::Czech)
                  .in(Language::Czech)
                  .contains(QLatin1StringView("Jiný objednací formulář")),
             "told as a lock left behind in Czech too");
}

QTEST_GUILESS_MAIN(TestDocumentLock)
#include "tst_documentlock.moc"
