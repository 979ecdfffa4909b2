// Recovery copies in the window: unsaved work is copied as the user makes
// it, typed notes too, and the copy goes when the order is saved, reset or
// the window closed; a copy left behind by a window that ended is offered
// at the next start and restored as it was, or dropped.
#include "TestSupport.h"
#include "app/RecoveryCopy.h"
#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"
#include "order/RecoveryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>

using namespace TestSupport;

// Lets an Order be stored in a QVariant, which the "order" column of offer_data() and its QFETCH
// rely on.
Q_DECLARE_METATYPE(Order)

namespace {

// Orders are compared through the text of their documents. The contact details come from the same
// empty input on both sides, so a difference can only come from the order and its language.
QByteArray documentOf(const Order &order)
{
    return OrderDocument::generate(order, OrderDocument::contactDetails({}, order.language));
}

// What a copy on disk holds, or an empty text when there is none.
QByteArray documentIn(const QString &copy)
{
    if (!QFileInfo::exists(copy))
        return {};
    const std::optional<Order> order = OrderFile::load(copy, nullptr);
    // A copy that exists but cannot be loaded gives a text of its own, so it never passes for a
    // copy that is gone.
    return order ? documentOf(*order) : QByteArray("unreadable");
}

// One channel with module and note, one with a note alone. The accented letters and braces would
// show a slip in encoding or escaping on the way through the copy.
Order czechOrder()
{
    Order order;
    order.language = Language::Czech;
    order.model = Catalogue::Model::KX203;
    order.channels[1] = {5, QStringLiteral("čidlo č. 2")};
    order.channels[6].note = QStringLiteral("jen poznámka {x}");
    order.accessories[2] = true;
    order.adapterVariant = 2;
    return OrderRules::normalized(order);
}

Order englishOrder()
{
    Order order;
    order.language = Language::English;
    order.model = Catalogue::Model::RV8;
    order.channels[0].module = 12;
    order.accessories[5] = true;
    return OrderRules::normalized(order);
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyFollowsTheWork();
    void copyGoes_data();
    void copyGoes();
    void offer_data();
    void offer();

private:
    void typeNote(int channel, const QString &text);
    // The trailing star takes in the lock beside each copy as well, so an empty list means that
    // both are gone.
    QStringList copies() const
    {
        return QDir(RecoveryStore::defaultFolder())
            .entryList({QStringLiteral("*.rv8order*")}, QDir::Files);
    }

    // Kept for the whole run, as the store's folder lies in it; m_dir and m_form are made anew for
    // each test.
    QTemporaryDir m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMainForm> m_form;
};

void TestRecovery::initTestCase()
{
    // The store of this test alone: the test location of the user's data is
    // under the home folder.
    QVERIFY(m_home.isValid());
    // Has to come before anything asks for the default folder, or the store of the real user would
    // be found.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    setUpApplication();
    // A guard for init(), which deletes this folder with all it holds: when a check here fails, Qt
    // Test runs none of the test functions.
    QVERIFY(RecoveryStore::defaultFolder().startsWith(m_home.path()));
}

void TestRecovery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(RecoveryStore::defaultFolder()).removeRecursively());
}

void TestRecovery::cleanup()
{
    // Runs after a failed test too, when an answer may still be waiting for a box that never came.
    cancelModalAnswers();
    m_form.reset();
    m_dir.reset();
}

// Types into the note cell of a channel, counted from 1 as the grid's rows are: typeNote(3, ...)
// ends up in channels[2] of the order.
void TestRecovery::typeNote(int channel, const QString &text)
{
    auto *grid = child<TStringGrid>(m_form.get(), "StringGrid1");
    // One pixel beside the centre first, so that the next move changes the position even when the
    // pointer already rests there, as on a second call for the same channel.
    QTest::mouseMove(grid, cellCentre(grid, 3, channel) + QPoint(1, 0));
    QTest::mouseMove(grid, cellCentre(grid, 3, channel));
    QCOMPARE(grid->row(), channel);
    // The focus widget is asked for anew at each character, since a key may move the focus. The
    // key code comes from the capital, the text stays as typed: 'k' is sent as Qt::Key_K with "k".
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void TestRecovery::copyFollowsTheWork()
{
    QVERIFY(m_form = showMainForm());
    const QString copy = m_form->recoveryCopy()->path();
    QVERIFY(copy.startsWith(RecoveryStore::defaultFolder()));
    QVERIFY(!QFileInfo::exists(copy)); // nothing to lose yet

    // Keys typed into a note, without leaving the cell.
    typeNote(3, QStringLiteral("kotel"));
    QCOMPARE(m_form->currentOrder().channels[2].note, QStringLiteral("kotel"));
    // Tried repeatedly, because the copy is written some time after the key and not along with it.
    QTRY_COMPARE(documentIn(copy), documentOf(m_form->currentOrder()));
    // Goes on in the same cell: "na" is added to "kotel", and the copy has to follow a second
    // time.
    typeNote(3, QStringLiteral("na"));
    QTRY_COMPARE(documentIn(copy), documentOf(m_form->currentOrder()));
    QCOMPARE(m_form->currentOrder().channels[2].note, QStringLiteral("kotelna"));

    clickBox(child<QCheckBox>(m_form.get(), "CheckBoxRV8W"));
    QTRY_COMPARE(documentIn(copy), documentOf(m_form->currentOrder()));
    QVERIFY(m_form->currentOrder().model);
    // While the window runs, its copy is nobody else's.
    QCOMPARE(RecoveryStore().takeAbandoned().size(), size_t(0));
}

void TestRecovery::copyGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved with Ctrl+S") << "save";
    QTest::newRow("reset, Yes") << "reset";
    QTest::newRow("closed, Discard") << "close";
    QTest::newRow("the window ends") << "end";
}

void TestRecovery::copyGoes()
{
    QFETCH(QString, how);
    const QString file = m_dir->filePath(QStringLiteral("zakazka.rv8order"));
    QVERIFY(OrderFile::save(file, englishOrder(), nullptr));
    QVERIFY(m_form = showMainForm());
    QVERIFY(m_form->openOrderFile(file));
    const QString copy = m_form->recoveryCopy()->path();

    clickBox(child<QCheckBox>(m_form.get(), "CheckBox7"));
    QVERIFY(m_form->hasUnsavedChanges());
    QTRY_COMPARE(documentIn(copy), documentOf(m_form->currentOrder()));
    // Looking for abandoned copies must neither yield this window's copy nor disturb it; the count
    // of files below is taken after the look.
    const std::vector<RecoveryStore::Abandoned> taken = RecoveryStore().takeAbandoned();
    QCOMPARE(taken.size(), size_t(0));
    QCOMPARE(copies().size(), 2); // the copy and its lock

    if (how == QLatin1StringView("save")) {
        QTest::keyClick(m_form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        // Compared at once: the order file is written before the key click returns. Only the
        // copy's removal is waited for below.
        QCOMPARE(documentIn(file), documentOf(m_form->currentOrder()));
    } else if (how == QLatin1StringView("reset")) {
        // Set up before the click, which does not return until the message box has been answered.
        answerMessageBox(QMessageBox::Yes);
        QTest::mouseClick(child<QPushButton>(m_form.get(), "BitBtn1"), Qt::LeftButton);
        QVERIFY(m_form->currentOrder().isBlank());
    } else if (how == QLatin1StringView("close")) {
        answerMessageBox(QMessageBox::Discard);
        QVERIFY(m_form->close());
    } else {
        // Destroyed without close(), so no question is asked, and the copy has to go all the same.
        m_form.reset();
    }
    QTRY_COMPARE(copies(), QStringList());
}

void TestRecovery::offer_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("untitled, restored") << czechOrder() << false << QMessageBox::Yes;
    QTest::newRow("saved order, restored") << englishOrder() << true << QMessageBox::Yes;
    QTest::newRow("declined") << czechOrder() << true << QMessageBox::Discard;
}

void TestRecovery::offer()
{
    QFETCH(Order, order);
    QFETCH(bool, withFile);
    QFETCH(QMessageBox::StandardButton, answer);

    // A copy that a killed window left: a lock that nobody holds.
    const QString file =
        withFile ? m_dir->filePath(QStringLiteral("Firma s.r.o.rv8order")) : QString();
    // The file holds a blank order at first, so the comparison after Ctrl+S can only succeed if
    // the restored work was written to it.
    if (withFile)
        QVERIFY(OrderFile::save(file, Order{}, nullptr));
    const QString left =
        QDir(RecoveryStore::defaultFolder()).filePath(QStringLiteral("1-2-1.rv8order"));
    QVERIFY(QDir().mkpath(RecoveryStore::defaultFolder()));
    // An hour back, so that the time in the question must be the one stored in the copy: at 14:30
    // it has to say 13:30.
    const QDateTime changed = QDateTime::currentDateTime().addSecs(-3600);
    QVERIFY(OrderFile::saveText(left, RecoveryStore::encode(order, file, changed), nullptr));

    QVERIFY(m_form = showMainForm());
    QString question;
    answerMessageBox(answer, &question);
    m_form->offerRecoveredOrders();
    QVERIFY2(
        question.contains(withFile ? QDir::toNativeSeparators(file) : QStringLiteral("untitled")),
        qPrintable(question));
    // In English even for the Czech order, since the window takes over the order's language only
    // when it is restored.
    QVERIFY2(question.contains(QLocale(QLocale::English).toString(changed, QLocale::ShortFormat)),
             qPrintable(question));
    // Whichever answer was given, the copy left behind is gone once the offer returns.
    QVERIFY(!QFileInfo::exists(left));

    if (answer == QMessageBox::Discard) {
        QVERIFY(m_form->currentOrder().isBlank());
        QVERIFY(!m_form->hasUnsavedChanges());
        QCOMPARE(copies(), QStringList());
        return;
    }
    QCOMPARE(documentOf(m_form->currentOrder()), documentOf(order));
    QCOMPARE(m_form->uiLanguage(), order.language);
    QVERIFY(m_form->hasUnsavedChanges());
    // Empty for the untitled order; otherwise the restored work belongs to its old file again, and
    // Ctrl+S below needs no file name.
    QCOMPARE(m_form->orderFileName(), file);
    // The work is in this window's copy now.
    QCOMPARE(documentIn(m_form->recoveryCopy()->path()), documentOf(order));
    if (withFile) {
        // The shortcut reaches only an active window, and the message box had the focus before.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(documentIn(file), documentOf(order));
        QVERIFY(!m_form->hasUnsavedChanges());
        QTRY_COMPARE(copies(), QStringList());
    }
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
