// The store of recovery copies without a window: the names of the copies,
// which copies count as left behind (their window's program ended) and which
// belong to a window that runs, what a copy says, and the writer that keeps
// one window's copy.
#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"
#include "order/RecoveryStore.h"
#include "order/RecoveryWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// The other programs of these tests: this one started again, taking a
// copy's lock as a window does, then ending at once without giving it up
// (as a killed program does) or running until told to end.
constexpr const char *TakeAndEnd = "--take-lock-and-end";
constexpr const char *TakeAndRun = "--take-lock-and-run";

// Expects the mode in argv[1] and the lock's path in argv[2]. Exit code 0 means that the lock was
// taken, 1 that somebody else holds it; the tests read the answer from this code.
int otherProgram(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLockFile lock(QString::fromLocal8Bit(argv[2]));
    // With 0 a lock never goes stale by age, so a window that runs for hours keeps its copy.
    // QLockFile still recognises a lock whose process has ended.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 1;
    // _Exit runs no destructors, so the QLockFile cannot remove its file and the lock stays on
    // disk.
    if (std::strcmp(argv[1], TakeAndEnd) == 0)
        std::_Exit(0); // no unlock, as in a crash
    // The parent waits for this line before it looks at the store. Standard output is a pipe there
    // and would be buffered, hence the flush.
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    char line[16];
    // Blocks until the parent closes its end of the pipe. Returning then destroys the lock object,
    // which gives up the lock in the normal way.
    while (std::fgets(line, sizeof line, stdin)) { }
    return 0;
}

// Tags 2 and 18 are ticked so that the adapter and cable variants have a bearing on the order.
Order sampleOrder(Language language)
{
    Order order;
    order.language = language;
    order.model = Catalogue::Model::RV8W;
    order.channels[0].module = 3;
    // The accent, braces, backslash and quotes must all survive the encoding of a copy and its
    // reading back.
    order.channels[2] = {10, QStringLiteral("Kotel č. 2 {sever} \\ \"uvozovky\"")};
    order.channels[15].note = QStringLiteral("jen poznámka");
    for (const int tag : {1, 2, 18})
        order.accessories[tag] = true;
    order.adapterVariant = 1;
    order.cableVariant = 2;
    return OrderRules::normalized(order);
}

// Lets two orders be compared by the bytes of the document they produce. The contact details
// depend on the language alone, so a difference comes from the orders.
QByteArray documentOf(const Order &order)
{
    return OrderDocument::generate(order, OrderDocument::contactDetails({}, order.language));
}

} // namespace

class TestRecoveryStore : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test and each data row. Replacing the pointer deletes the
    // previous folder, so fixed names such as 7-8-1 can be used again without leftovers.
    void init();
    void namesAreUnique();
    void copySaysWhatWasOnScreen_data();
    void copySaysWhatWasOnScreen();
    void abandonedOrRunning_data();
    void abandonedOrRunning();
    void takenCopyIsNobodyElses();
    void removeDropsCopyAndLock();
    void damagedCopyIsOfferedWithItsProblem();
    void writerKeepsLatestAndLock();

private:
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    void placeCopy(const QString &name, const Order &order, const QDateTime &changed);
    std::unique_ptr<QProcess> startOther(const char *mode, const QString &lockPath);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecoveryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Writes a copy with no lock beside it. A failed QVERIFY2 returns only from this helper: the test
// is marked as failed, but the caller goes on.
void TestRecoveryStore::placeCopy(const QString &name, const Order &order, const QDateTime &changed)
{
    QString error;
    QVERIFY2(OrderFile::saveText(path(name), RecoveryStore::encode(order, {}, changed), &error),
             qPrintable(error));
}

// Starts this same executable, whose main() recognises the mode. The result is null if the process
// did not start, so callers check the pointer before waiting on it.
std::unique_ptr<QProcess> TestRecoveryStore::startOther(const char *mode, const QString &lockPath)
{
    auto process = std::make_unique<QProcess>();
    process->start(QCoreApplication::applicationFilePath(), {QLatin1StringView(mode), lockPath});
    if (!process->waitForStarted())
        return nullptr;
    return process;
}

void TestRecoveryStore::namesAreUnique()
{
    const RecoveryStore store(m_dir->path());
    // A repeated name would collapse in the set and leave fewer than three entries.
    std::set<QString> names;
    for (int i = 0; i < 3; ++i) {
        const QString name = store.newCopyPath();
        QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(m_dir->path()).absoluteFilePath());
        QVERIFY(name.endsWith(QStringLiteral(".rv8order")));
        QVERIFY2(QFileInfo(name).fileName().startsWith(
                     QString::number(QCoreApplication::applicationPid()) + u'-'),
                 qPrintable(name));
        names.insert(name);
    }
    QCOMPARE(names.size(), size_t(3));
}

void TestRecoveryStore::copySaysWhatWasOnScreen_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("untitled, Czech") << sampleOrder(Language::Czech) << QString();
    QTest::newRow("saved order, English")
        << sampleOrder(Language::English)
        << QStringLiteral("/home/jana/Objednávky/Firma s.r.o.rv8order");
    // The note takes 200000 bytes in UTF-8, two for each letter, so a size limit or a cut within a
    // letter would show.
    Order longNote;
    longNote.channels[4].note = QString(100000, u'ř');
    QTest::newRow("a long note only") << longNote << QStringLiteral("/tmp/a.rv8order");
}

void TestRecoveryStore::copySaysWhatWasOnScreen()
{
    QFETCH(Order, order);
    QFETCH(QString, fileName);
    // A time 90 seconds back cannot be confused with the moment of writing or the file's own time,
    // so the check below proves that it was read from the copy.
    const QDateTime changed = QDateTime::currentDateTime().addSecs(-90);

    const QString copy = path(QStringLiteral("1-2-3.rv8order"));
    QString error;
    QVERIFY(OrderFile::saveText(copy, RecoveryStore::encode(order, fileName, changed), &error));

    const std::vector<RecoveryStore::Abandoned> found =
        RecoveryStore(m_dir->path()).takeAbandoned();
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].path, copy);
    QCOMPARE(found[0].fileName, fileName);
    QCOMPARE(found[0].changed, changed); // to the millisecond, whatever the time zone
    QVERIFY(found[0].order);
    QCOMPARE(documentOf(*found[0].order), documentOf(order));
    // The copy is a saved order too.
    OrderFile::Problem problem;
    // The lock is a separate file beside the copy, so the copy can be read here although found
    // still holds it.
    const std::optional<Order> opened = OrderFile::load(copy, &problem);
    QVERIFY2(opened, qPrintable(problem.message(Language::English)));
    QCOMPARE(*opened, order);
}

void TestRecoveryStore::abandonedOrRunning_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("taken");
    QTest::newRow("no lock beside it") << "none" << true;
    QTest::newRow("its program was killed") << "ended" << true;
    QTest::newRow("its program runs") << "running" << false;
    QTest::newRow("a window of this program") << "this" << false;
}

void TestRecoveryStore::abandonedOrRunning()
{
    QFETCH(QString, owner);
    QFETCH(bool, taken);
    const QString copy = path(QStringLiteral("7-8-1.rv8order"));
    placeCopy(QStringLiteral("7-8-1.rv8order"), sampleOrder(Language::Czech),
              QDateTime::currentDateTime());
    const QString lockPath = RecoveryStore::lockPath(copy);

    std::unique_ptr<QProcess> other;
    // Constructing the object takes nothing; only tryLock() in the "this" case does. It is
    // declared outside the branches so that the lock lasts until takeAbandoned() has run.
    QLockFile own(lockPath);
    if (owner == QLatin1StringView("ended")) {
        other = startOther(TakeAndEnd, lockPath);
        // The process must have ended before the store looks, or its lock would still belong to a
        // running program. Exit code 0 then confirms that it had taken the lock.
        QVERIFY(other && other->waitForFinished());
        QCOMPARE(other->exitCode(), 0);
        QVERIFY(QFileInfo::exists(lockPath)); // left behind
    } else if (owner == QLatin1StringView("running")) {
        other = startOther(TakeAndRun, lockPath);
        // Without this wait the store could look before the other program has its lock, and would
        // take the copy.
        QVERIFY(other && other->waitForReadyRead());
        QCOMPARE(other->readLine(), QByteArray("locked\n"));
    } else if (owner == QLatin1StringView("this")) {
        QVERIFY(own.tryLock(0));
    }

    std::vector<RecoveryStore::Abandoned> found = RecoveryStore(m_dir->path()).takeAbandoned();
    QCOMPARE(found.size(), size_t(taken ? 1 : 0));
    if (taken) {
        QCOMPARE(found[0].path, copy);
        // The lock travels with the entry: the copy stays taken for as long as the entry lives.
        QVERIFY(found[0].lock && found[0].lock->isLocked());
    }
    QVERIFY(QFileInfo::exists(copy)); // taking never deletes

    // Closing the channel ends the other program's reading loop, so it exits by itself. The other
    // cases have no process left running here.
    if (other && other->state() == QProcess::Running) {
        other->closeWriteChannel();
        QVERIFY(other->waitForFinished());
    }
}

void TestRecoveryStore::takenCopyIsNobodyElses()
{
    placeCopy(QStringLiteral("7-8-1.rv8order"), sampleOrder(Language::Czech),
              QDateTime::currentDateTime().addSecs(-5));
    placeCopy(QStringLiteral("7-8-2.rv8order"), sampleOrder(Language::English),
              QDateTime::currentDateTime());
    // This vector owns both locks, so it must outlive the checks that follow.
    std::vector<RecoveryStore::Abandoned> first = RecoveryStore(m_dir->path()).takeAbandoned();
    QCOMPARE(first.size(), size_t(2));
    QVERIFY(first[0].path.endsWith(QStringLiteral("7-8-2.rv8order"))); // the latest first
    // While this program holds them, another program starting finds none.
    for (const RecoveryStore::Abandoned &copy : first) {
        auto other = startOther(TakeAndEnd, RecoveryStore::lockPath(copy.path));
        QVERIFY(other && other->waitForFinished());
        // The other program failed to get the lock, since the process named in it is still
        // running.
        QCOMPARE(other->exitCode(), 1);
    }
    // A second look from the same process finds nothing either: a lock held here counts as much as
    // one held elsewhere.
    QCOMPARE(RecoveryStore(m_dir->path()).takeAbandoned().size(), size_t(0));
    // Let go without a decision, they are offered again.
    first.clear();
    QCOMPARE(RecoveryStore(m_dir->path()).takeAbandoned().size(), size_t(2));
}

void TestRecoveryStore::removeDropsCopyAndLock()
{
    placeCopy(QStringLiteral("7-8-1.rv8order"), sampleOrder(Language::Czech),
              QDateTime::currentDateTime());
    // And a lock that a killed program left without its copy.
    auto other = startOther(TakeAndEnd, path(QStringLiteral("5-6-1.rv8order.lock")));
    QVERIFY(other && other->waitForFinished());
    QCOMPARE(other->exitCode(), 0);

    // Only the copy is listed; a lock without a copy is not an entry of its own.
    std::vector<RecoveryStore::Abandoned> found = RecoveryStore(m_dir->path()).takeAbandoned();
    QCOMPARE(found.size(), size_t(1));
    QString error;
    QVERIFY2(RecoveryStore::remove(found[0], &error), qPrintable(error));
    // Hidden files are included so that nothing left in the folder goes unnoticed: the copy, its
    // lock and the lone lock must all be gone.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestRecoveryStore::damagedCopyIsOfferedWithItsProblem()
{
    QFile copy(path(QStringLiteral("7-8-1.rv8order")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // The text breaks off inside a key, as when a write is cut short. The entry must still be
    // listed, with no order but with a message to show.
    copy.write("{\"format\": \"rv8-order\", \"version\": 1, \"lang");
    copy.close();
    const std::vector<RecoveryStore::Abandoned> found =
        RecoveryStore(m_dir->path()).takeAbandoned();
    QCOMPARE(found.size(), size_t(1));
    QVERIFY(!found[0].order);
    QVERIFY(!found[0].problem.message(Language::English).isEmpty());
    QVERIFY(found[0].changed.isValid()); // the file's own time
}

void TestRecoveryStore::writerKeepsLatestAndLock()
{
    // Neither folder exists yet, so the writer has to create both levels.
    const RecoveryStore store(path(QStringLiteral("state/recovery"))); // made on the first write
    const QString copy = store.newCopyPath();
    const Order first = sampleOrder(Language::Czech);
    Order second = first;
    second.channels[7].note = QStringLiteral("druhá");
    const QDateTime changed = QDateTime::currentDateTime();
    {
        TRecoveryWriter writer(copy);
        writer.write({first, {}, changed});
        // Written without waiting for the first. The single wait() below covers both and reports a
        // failure through its result and error.
        writer.write({second, QStringLiteral("/tmp/z.rv8order"), changed.addMSecs(1)});
        QString error;
        QVERIFY2(writer.wait(&error), qPrintable(error));
        QVERIFY(QFileInfo::exists(copy));
        // The writer's window runs: nobody else takes its copy.
        QCOMPARE(store.takeAbandoned().size(), size_t(0));

        writer.remove();
        // The removal is certain to be done only after wait() returns, so the files are checked
        // after it.
        QVERIFY(writer.wait());
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(RecoveryStore::lockPath(copy)));

        // The writer can be used again after remove(). No wait() follows, so its destructor has to
        // finish this write and give up the lock before takeAbandoned() below can find the copy.
        writer.write({second, QStringLiteral("/tmp/z.rv8order"), changed});
    } // ended without remove(): the copy stays, for the next program
    std::vector<RecoveryStore::Abandoned> found = store.takeAbandoned();
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].path, copy);
    QVERIFY(found[0].order);
    QCOMPARE(documentOf(*found[0].order), documentOf(second));
    QCOMPARE(found[0].fileName, QStringLiteral("/tmp/z.rv8order"));
}

int main(int argc, char *argv[])
{
    // Checked before QTest sees the arguments, as it would reject these modes as unknown options.
    // The branch returns before the application object below is made, because otherProgram()
    // creates its own and a process may have only one.
    if (argc == 3
        && (std::strcmp(argv[1], TakeAndEnd) == 0 || std::strcmp(argv[1], TakeAndRun) == 0))
        return otherProgram(argc, argv);
    QCoreApplication app(argc, argv);
    TestRecoveryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recoverystore.moc"
