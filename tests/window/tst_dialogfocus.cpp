// The keyboard after a dialog of the form closes, on a virtual X server with
// a window manager and keys typed through the X server: whichever way the
// dialog was left, the form is the active window again and the control that
// had the focus before has it, so that the next Tab goes on from there.
#include "TestSupport.h"
#include "WindowManager.h"

#include "order/OrderFile.h"
#include "x11/X11Windows.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace TestSupport;

namespace {

// Keys as the user types them: through the X server to the window that has
// its keyboard focus.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool pressKeys(const QString &keys)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

bool typeText(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
}

// Which control has the focus, for a failure message.
QByteArray describe(const QWidget *widget)
{
    return widget
               ? QByteArray(widget->metaObject()->className()) + ' ' + widget->objectName().toUtf8()
               : QByteArray("nothing");
}

// How a dialog is left.
enum class Way {
    OpenReturnWithCompletion,
    OpenReturnWithoutCompletion,
    OpenButton,
    OpenEscape,
    OpenCancelButton,
    SaveReturn,
    SaveEscape,
    UnsavedQuestionCancelled,
    BadFileMessage,
    ContactDialogCancelled,
};

} // namespace

Q_DECLARE_METATYPE(Way)

class TestDialogFocus : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusComesBack_data();
    void focusComesBack();

private:
    QString writeOrder(const char *name);
    void act(Way way, QWidget *modal, const QString &order);

    std::unique_ptr<QTemporaryDir> dir;
};

void TestDialogFocus::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the test needs an X server of its own (xvfb-run)");
    setUpApplication();
    QVERIFY2(WindowManager::running(), "the test needs a window manager (with-window-manager)");
}

void TestDialogFocus::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(openForm());
    WindowManager::activate(form->winId());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The pointer rests over the window, on its background, where it moves
    // the focus nowhere.
    QPoint rest;
    for (int y = form->height() - 5; y > 0 && rest.isNull(); y -= 10) {
        for (int x = form->width() - 5; x > 0 && rest.isNull(); x -= 10) {
            if (!form->childAt(x, y))
                rest = QPoint(x, y);
        }
    }
    QVERIFY(!rest.isNull());
    const QPoint at = form->mapToGlobal(rest);
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
}

void TestDialogFocus::cleanup()
{
    cancelModalAnswers();
    while (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    closeForm();
    dir.reset();
}

QString TestDialogFocus::writeOrder(const char *name)
{
    Order order;
    order.language = form->uiLanguage();
    order.model = Catalogue::Model::RV8;
    for (int channel = 0; channel < 3; ++channel)
        order.channels[channel].module = 5 + channel;
    const QString path = dir->filePath(QString::fromLatin1(name));
    QString error;
    return OrderFile::save(path, order, &error) ? path : QString();
}

// Leaves the dialog the way asked for, by keys through the X server.
void TestDialogFocus::act(Way way, QWidget *modal, const QString &order)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    const bool fileDialog = way != Way::UnsavedQuestionCancelled && way != Way::BadFileMessage
                            && way != Way::ContactDialogCancelled;
    QCOMPARE(dialog != nullptr, fileDialog);
    if (way == Way::BadFileMessage) {
        QVERIFY(pressKeys(QStringLiteral("Return")));
        return;
    }
    if (!dialog || way == Way::OpenEscape || way == Way::SaveEscape) {
        QVERIFY(pressKeys(QStringLiteral("Escape")));
        return;
    }
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    const auto button = [dialog](bool accept) {
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isDefault() == accept && button->isVisible())
                return button;
        }
        return static_cast<QPushButton *>(nullptr);
    };
    if (way == Way::OpenCancelButton) {
        QVERIFY(button(false));
        QTest::mouseClick(button(false), Qt::LeftButton);
        return;
    }
    if (way == Way::SaveReturn) {
        QVERIFY(pressKeys(QStringLiteral("ctrl+a")));
        QVERIFY(typeText(dir->filePath(QStringLiteral("nova"))));
        if (edit->completer()->popup()->isVisible())
            QVERIFY(pressKeys(QStringLiteral("Escape")));
        QTRY_VERIFY(!edit->completer()->popup()->isVisible());
        QVERIFY(pressKeys(QStringLiteral("Return")));
        return;
    }
    // The whole name typed: the completion list shows the one file it names.
    QVERIFY(typeText(order));
    if (way == Way::OpenReturnWithCompletion) {
        QTRY_VERIFY(edit->completer()->popup()->isVisible());
        QVERIFY(pressKeys(QStringLiteral("Return")));
        return;
    }
    if (edit->completer()->popup()->isVisible())
        QVERIFY(pressKeys(QStringLiteral("Escape")));
    QTRY_VERIFY(!edit->completer()->popup()->isVisible());
    if (way == Way::OpenButton) {
        QVERIFY(button(true));
        QTRY_VERIFY(button(true)->isEnabled());
        QTest::mouseClick(button(true), Qt::LeftButton);
    } else {
        QVERIFY(pressKeys(QStringLiteral("Return")));
    }
}

void TestDialogFocus::focusComesBack_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("open, Return with the completion list") << Way::OpenReturnWithCompletion;
    QTest::newRow("open, Return without the completion list") << Way::OpenReturnWithoutCompletion;
    QTest::newRow("open, the Open button") << Way::OpenButton;
    QTest::newRow("open, Escape") << Way::OpenEscape;
    QTest::newRow("open, the Cancel button") << Way::OpenCancelButton;
    QTest::newRow("save, Return") << Way::SaveReturn;
    QTest::newRow("save, Escape") << Way::SaveEscape;
    QTest::newRow("the unsaved-changes question, Escape") << Way::UnsavedQuestionCancelled;
    QTest::newRow("the bad-file message, Return") << Way::BadFileMessage;
    QTest::newRow("the contact dialog, Escape") << Way::ContactDialogCancelled;
}

void TestDialogFocus::focusComesBack()
{
    QFETCH(Way, way);

    const QString order = writeOrder("zakazka.rv8order");
    QVERIFY(!order.isEmpty());
    // The keyboard is on a control of the order; the grid is where the form
    // starts, an accessory box is one the user went to.
    QWidget *before = child<QWidget>(form.get(), "CheckBox20");
    if (way == Way::SaveReturn)
        before = child<QWidget>(form.get(), "StringGrid1");
    before->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), before);
    if (way == Way::UnsavedQuestionCancelled || way == Way::SaveEscape) {
        QVERIFY(pressKeys(QStringLiteral("space"))); // a change to lose
        QTRY_VERIFY(form->hasUnsavedChanges());
    }

    // The dialog runs its own event loop; it is answered from there.
    bool answered = false;
    const auto answer = [&](QWidget *modal) {
        answered = true;
        QVERIFY(QTest::qWaitFor([modal] { return modal->isActiveWindow(); }, 30000));
        act(way, modal, order);
    };
    whenModal(answer, 60000);
    switch (way) {
    case Way::UnsavedQuestionCancelled:
        QVERIFY(!form->close());
        break;
    case Way::OpenReturnWithCompletion:
    case Way::OpenReturnWithoutCompletion:
    case Way::OpenButton:
    case Way::OpenEscape:
    case Way::OpenCancelButton:
        QVERIFY(pressKeys(QStringLiteral("ctrl+o")));
        break;
    case Way::SaveReturn:
    case Way::SaveEscape:
        QVERIFY(pressKeys(QStringLiteral("ctrl+shift+s")));
        break;
    case Way::BadFileMessage: {
        QFile bad(dir->filePath(QStringLiteral("bad.rv8order")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{ not an order");
        bad.close();
        QVERIFY(!form->openOrderFile(bad.fileName()));
        break;
    }
    case Way::ContactDialogCancelled:
        // With a model ticked, Return goes straight to the contact dialog.
        QVERIFY(form->openOrderFile(order));
        before->setFocus(Qt::TabFocusReason);
        QVERIFY(pressKeys(QStringLiteral("Return")));
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (way == Way::OpenReturnWithCompletion || way == Way::OpenReturnWithoutCompletion
        || way == Way::OpenButton)
        QTRY_COMPARE(form->orderFileName(), order);
    if (way == Way::SaveReturn)
        QTRY_COMPARE(form->orderFileName(), dir->filePath(QStringLiteral("nova.rv8order")));

    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(form.get()));
    QTRY_VERIFY2(QApplication::focusWidget() == before,
                 describe(QApplication::focusWidget()).constData());
    QVERIFY(before->hasFocus());

    // The next Tab goes on from there, to a control of the form.
    QWidget *next = before->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled())
        next = next->nextInFocusChain();
    QVERIFY(pressKeys(QStringLiteral("Tab")));
    QTRY_VERIFY2(QApplication::focusWidget() == next,
                 describe(QApplication::focusWidget()).constData());
}

QTEST_MAIN(TestDialogFocus)
#include "tst_dialogfocus.moc"
