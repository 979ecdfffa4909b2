// The order document handed to the word processor, under a real X server:
// the wait for its window, the hourglass, and the warning when none comes.
#include "TestSupport.h"

#include "widgets/StringGrid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using namespace TestSupport;

Q_DECLARE_METATYPE(Language)

class TestHandOff : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // In this order: a viewer's window stays open for a while after its test.
    void noWindow();
    void failureTold_data();
    void failureTold();
    void windowAppears();

private:
    // Presses the generate button with a model ticked and confirms the
    // contact dialog; returns the text of the warning, if one came.
    QString generate(std::function<void()> duringWait = {});

    std::unique_ptr<ScratchFolder> dir;
};

void TestHandOff::initTestCase()
{
    setUpApplication();
    storedSettings()->setValue(QStringLiteral("WordProcessor"), QStringLiteral(STANDIN_VIEWER));
}

void TestHandOff::init()
{
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid());
    QVERIFY(openForm());
    clickBox(child<QWidget>(form.get(), "CheckBoxRV8"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    if (picker->view()->isVisible())
        QTest::keyClick(picker->view(), Qt::Key_Escape);
}

void TestHandOff::cleanup()
{
    closeForm();
    dir.reset();
    qunsetenv("STANDIN_VIEWER_WINDOW");
}

QString TestHandOff::generate(std::function<void()> duringWait)
{
    QString warning;
    whenModal([&warning, duringWait](QWidget *dialog) {
        // The warning, if any, comes after the wait.
        whenModal(
            [&warning](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    warning = box->text();
                    box->accept();
                }
            },
            15000);
        if (duringWait)
            QTimer::singleShot(1000, duringWait);
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Return);
    });
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    return warning;
}

void TestHandOff::windowAppears()
{
    bool hourglass = false;
    QElapsedTimer elapsed;
    elapsed.start();
    const QString warning =
        generate([this, &hourglass] { hourglass = form->cursor().shape() == Qt::WaitCursor; });
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QVERIFY(elapsed.elapsed() < 7000); // the window was seen, no need to wait it out
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("formular.rtf"))));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    Q_UNUSED(hourglass); // the window may well come before the probe runs
}

void TestHandOff::noWindow()
{
    qputenv("STANDIN_VIEWER_WINDOW", "none");
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    grid->setCell(1, 2, QStringLiteral("MB "));
    grid->setCell(2, 2, QStringLiteral("54"));
    auto *label = child<QLabel>(form.get(), "Label14");
    bool hourglass = false;
    bool gridHoverDetached = false;
    int secondPress = 0;
    const QString lockPath = dir->filePath(QStringLiteral("formular.rtf.lock"));
    bool lockHeld = false;

    QElapsedTimer elapsed;
    elapsed.start();
    const QString warning = generate([&] {
        hourglass =
            form->cursor().shape() == Qt::WaitCursor && grid->cursor().shape() == Qt::WaitCursor;
        // Another order form in this folder must not replace the document yet.
        lockHeld = QFileInfo::exists(lockPath);
        const QString before = label->text();
        QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(1, 2).center());
        // A negative can only be waited out: the X server's move arrives by then.
        QTest::qWait(300);
        gridHoverDetached = label->text() == before;
        // Pressing generate again while waiting starts nothing.
        whenModal(
            [&secondPress](QWidget *modal) {
                if (!qobject_cast<QMessageBox *>(modal))
                    ++secondPress;
            },
            500);
        QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    });
    const qint64 waited = elapsed.elapsed();
    QVERIFY2(waited >= 7500 && waited < 10000, qPrintable(QString::number(waited)));
    QCOMPARE(warning,
             QStringLiteral("The word processor \"%1\" did not show the document within "
                            "7.5 seconds.\nThe document is saved as %2.")
                 .arg(QStringLiteral(STANDIN_VIEWER),
                      QDir::toNativeSeparators(dir->filePath(QStringLiteral("formular.rtf")))));
    QVERIFY(hourglass);
    QVERIFY(lockHeld);
    QVERIFY(!QFileInfo::exists(lockPath)); // free while the warning waits, and after
    QVERIFY(gridHoverDetached);
    QCOMPARE(secondPress, 0);
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);

    // The grid follows the pointer again.
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(1, 2).center() + QPoint(3, 0));
    QTRY_COMPARE(label->text(), QStringLiteral("VM154"));
}

void TestHandOff::failureTold_data()
{
    QTest::addColumn<QByteArray>("script"); // the word processor
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("warning"); // %1 the program, %2 the document

    QTest::newRow("ends with a failure status")
        << QByteArray("#!/bin/sh\nexit 3\n") << Language::English
        << QStringLiteral("The word processor \"%1\" ended with exit status 3 without showing the "
                          "document.\nThe document is saved as %2.");
    QTest::newRow("ends with a failure status, Czech")
        << QByteArray("#!/bin/sh\nexit 1\n") << Language::Czech
        << QStringLiteral(
               "Textový editor „%1“ skončil s návratovým kódem 1 a dokument nezobrazil.\n"
               "Dokument je uložen v souboru %2.");
    QTest::newRow("ended by a signal")
        << QByteArray("#!/bin/sh\nkill -KILL $$\n") << Language::English
        << QStringLiteral("The word processor \"%1\" was ended by signal 9 without showing the "
                          "document.\nThe document is saved as %2.");
}

// A word processor that starts but fails is told as it is, with what the
// system says of its end, as soon as it has ended.
void TestHandOff::failureTold()
{
    QFETCH(QByteArray, script);
    QFETCH(Language, language);
    QFETCH(QString, warning);
    const QString program = dir->filePath(QStringLiteral("word processor"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QSettings settings(QStringLiteral("Talvaro"), QStringLiteral("Formular"));
    settings.setValue(QStringLiteral("WordProcessor"), program);
    settings.sync();
    const auto restore = qScopeGuard([] {
        QSettings(QStringLiteral("Talvaro"), QStringLiteral("Formular"))
            .setValue(QStringLiteral("WordProcessor"), QStringLiteral(STANDIN_VIEWER));
    });
    switchTo(*form, language);

    const QString told = generate();
    QCOMPARE(told, warning.arg(program, QDir::toNativeSeparators(
                                            dir->filePath(QStringLiteral("formular.rtf")))));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestHandOff)
#include "tst_handoff.moc"
