// The recent orders that the open button offers: newest first, each once, at
// most eight, and only those that are still there.
#include "document/RecentOrders.h"

#include "ScratchSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRecentOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(settings.isValid() && files.isValid());
        TestSupport::useScratchSettings(settings.path());
    }

    void newestFirstEachOnce()
    {
        const auto file = [this](int i) {
            return files.filePath(QStringLiteral("order %1.rv8order").arg(i));
        };
        for (int i = 1; i <= 10; ++i) {
            QVERIFY(QFile(file(i)).open(QIODevice::WriteOnly));
            RecentOrders::add(file(i));
        }
        QStringList expected;
        for (int i = 10; i > 10 - RecentOrders::Limit; --i)
            expected << file(i);
        QCOMPARE(RecentOrders::files(), expected);

        // Opened again, an older one comes to the front without a double;
        // given relative to the current folder, it is kept by its full path.
        QDir::setCurrent(files.path());
        RecentOrders::add(QStringLiteral("order 5.rv8order"));
        QCOMPARE(RecentOrders::files().value(0), file(5));
        QCOMPARE(RecentOrders::files().count(file(5)), 1);
        QCOMPARE(RecentOrders::files().size(), RecentOrders::Limit);

        // A file removed since, or replaced by a folder, is not offered.
        QVERIFY(QFile::remove(file(9)));
        QVERIFY(QFile::remove(file(8))
                && QDir(files.path()).mkdir(QStringLiteral("order 8.rv8order")));
        QVERIFY(!RecentOrders::files().contains(file(9)));
        QVERIFY(!RecentOrders::files().contains(file(8)));
        QCOMPARE(RecentOrders::files().size(), RecentOrders::Limit - 2);
    }

private:
    QTemporaryDir settings;
    QTemporaryDir files;
};

QTEST_GUILESS_MAIN(TestRecentOrders)
#include "tst_recentorders.moc"
