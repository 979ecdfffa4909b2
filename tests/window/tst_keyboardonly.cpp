// The whole form with the keyboard alone, under a window manager on a real X
// server: every key goes through the window system to whichever control or
// window has the keyboard, as when the user has no mouse.
#include "TestSupport.h"

#include "document/RecentOrders.h"
#include "x11/X11Windows.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWindow>

using namespace TestSupport;

class TestKeyboardOnly : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noteKeys();
    void removeByKeys_data();
    void removeByKeys();
    void panelFollowsFocus();
    void closeKeysAsk_data();
    void closeKeysAsk();
    void droppedFiles();
    // Last: the stand-in word processor's window stays up for a while.
    void wholeOrder();

private:
    // The window that has the keyboard: a modal one while it is up.
    static QWindow *keyboardWindow()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal->windowHandle();
        return QGuiApplication::focusWindow();
    }
    static void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(keyboardWindow(), Qt::Key(key), modifiers);
    }
    static void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, keyboardWindow(),
                                c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
    // Tab until the control has the keyboard.
    void tabTo(const char *name);
    // A modal window, once the window manager has given it the keyboard.
    static QWidget *activeModal(const char *className)
    {
        QWidget *modal = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                modal = QApplication::activeModalWidget();
                return modal && modal->inherits(className) && modal->isActiveWindow()
                       && modal->focusWidget();
            },
            30000);
        return modal && modal->inherits(className) ? modal : nullptr;
    }
    // Types a path into the file dialog that comes next, and Enter.
    static void answerFileDialog(const QString &path);

    TStringGrid *grid() const { return child<TStringGrid>(form.get(), "StringGrid1"); }
    QWidget *focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<ScratchFolder> dir;
};

void TestKeyboardOnly::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the test needs an X server of its own (xvfb-run)");
    setUpApplication();
    storedSettings()->setValue(QStringLiteral("WordProcessor"), QStringLiteral(STANDIN_VIEWER));
}

void TestKeyboardOnly::init()
{
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid());
    QVERIFY(openForm());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(focused(), grid());
}

void TestKeyboardOnly::cleanup()
{
    closeForm();
    dir.reset();
}

void TestKeyboardOnly::tabTo(const char *name)
{
    for (int i = 0; i < 60 && focused()->objectName() != QLatin1StringView(name); ++i)
        key(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QLatin1StringView(name));
}

void TestKeyboardOnly::answerFileDialog(const QString &path)
{
    whenModal(
        [path](QWidget *) {
            QWidget *dialog = activeModal("QFileDialog");
            if (!dialog)
                return;
            key(Qt::Key_A, Qt::ControlModifier);
            type(path);
            // The name field's completion list would take the Enter.
            while (QApplication::activePopupWidget())
                key(Qt::Key_Escape);
            key(Qt::Key_Return);
        },
        120000);
}

void TestKeyboardOnly::wholeOrder()
{
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    auto *adapter = child<QComboBox>(form.get(), "ComboBox2");
    auto *cable = child<QComboBox>(form.get(), "ComboBox3");
    auto *code = child<QLabel>(form.get(), "Label14");

    // The model, and on from it to the first channel's module.
    key(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("CheckBoxRV8"));
    QCOMPARE(code->text(), QStringLiteral("RV8"));
    key(Qt::Key_Space);
    QTRY_VERIFY(picker->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_COMPARE(focused(), grid());
    // Two more channels: the arrow opens the picker on the next one.
    for (int row : {2, 3}) {
        key(Qt::Key_Down);
        QTRY_VERIFY(picker->view()->isVisible());
        QCOMPARE(grid()->row(), row);
        for (int i = 0; i < row + 3; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_COMPARE(focused(), grid());
    }
    for (int row = 1; row <= 3; ++row)
        QVERIFY2(!grid()->cell(1, row).isEmpty(), qPrintable(QString::number(row)));
    const QString third = grid()->cell(1, 3);
    // The panel shows the module of the focused cell.
    QCOMPARE(code->text().isEmpty(), false);
    QVERIFY(code->text() != QStringLiteral("---"));

    // The third one again, through the cell's menu.
    key(Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    key(Qt::Key_Return);
    QTRY_VERIFY(grid()->cell(1, 3).isEmpty());
    QVERIFY(!third.isEmpty());

    // A note for channel 2: up opens the picker there, Escape leaves it.
    key(Qt::Key_Up);
    QTRY_VERIFY(picker->view()->isVisible());
    key(Qt::Key_Escape);
    QTRY_COMPARE(focused(), grid());
    key(Qt::Key_Right);
    QCOMPARE(grid()->col(), 3);
    type(QStringLiteral("Boiler 2"));
    key(Qt::Key_Return);
    QCOMPARE(grid()->cell(3, 2), QStringLiteral("Boiler 2"));
    QCOMPARE(focused(), grid());
    QVERIFY(!QApplication::activeModalWidget());

    // Two accessories with their variants.
    tabTo("CheckBox2");
    key(Qt::Key_Space);
    QTRY_VERIFY(adapter->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_VERIFY(!adapter->view()->isVisible());
    QCOMPARE(adapter->currentIndex(), 1);
    tabTo("CheckBox18");
    key(Qt::Key_Space);
    QTRY_VERIFY(cable->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_VERIFY(!cable->view()->isVisible());
    QCOMPARE(cable->currentIndex(), 2);
    QVERIFY(child<QCheckBox>(form.get(), "CheckBox2")->isChecked());
    QVERIFY(child<QCheckBox>(form.get(), "CheckBox18")->isChecked());
    const QStringList made = configuration(*form);

    // Saved, the form cleared, and the order back from the recent ones.
    const QString path = dir->filePath(QStringLiteral("boiler house.rv8order"));
    answerFileDialog(path);
    key(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(path));
    QTRY_COMPARE(form->orderFileName(), path);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    whenModal([](QWidget *) {
        if (activeModal("QMessageBox"))
            key(Qt::Key_Return); // Yes, clear it
    });
    tabTo("CheckBoxRV8");
    key(Qt::Key_Escape);
    QTRY_VERIFY(grid()->cell(3, 2).isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    tabTo("BitBtn5");
    key(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *recent = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(recent);
    QCOMPARE(recent->actions().value(0)->text(), QStringLiteral("boiler house.rv8order"));
    key(Qt::Key_Return);
    QTRY_COMPARE(configuration(*form), made);

    // The document, from the generate button.
    tabTo("BitBtn2");
    whenModal([](QWidget *) {
        if (!activeModal("TKontaktForm"))
            return;
        key(Qt::Key_Tab); // from the confirm button on to the company
        type(QStringLiteral("Keyboard Works"));
        key(Qt::Key_Return);
    });
    key(Qt::Key_Space);
    const QString document = dir->filePath(QStringLiteral("formular.rtf"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(document), 30000);
    QFile file(document);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("Keyboard Works"));
    QVERIFY(text.contains("Boiler 2"));
    QVERIFY(text.contains("module - 10 m"));
    QVERIFY(text.contains("E3461"));
}

void TestKeyboardOnly::noteKeys()
{
    // The pointer is nowhere near the notes: the keys alone edit them.
    grid()->setFocus();
    QTest::mouseMove(form.get(), QPoint(608, 645));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    key(Qt::Key_Right);
    QCOMPARE(grid()->col(), 3);
    QVERIFY(!picker->isVisible());

    // F2 begins, the caret after the text; Escape takes the edit back.
    grid()->setCell(3, 1, QStringLiteral("pump"));
    key(Qt::Key_F2);
    QVERIFY(grid()->isEditing());
    type(QStringLiteral(" 4"));
    QCOMPARE(grid()->cell(3, 1), QStringLiteral("pump 4"));
    key(Qt::Key_Escape);
    QCOMPARE(grid()->cell(3, 1), QStringLiteral("pump"));
    QCOMPARE(focused(), grid());
    QVERIFY(!QApplication::activeModalWidget()); // not the reset question

    // A typed character begins and is kept; Return commits, not the document.
    key(Qt::Key_Down);
    type(QStringLiteral("x"));
    QVERIFY(grid()->isEditing());
    key(Qt::Key_Return);
    QCOMPARE(grid()->cell(3, 2), QStringLiteral("x"));
    QVERIFY(!grid()->isEditing());
    QCOMPARE(focused(), grid());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestKeyboardOnly::removeByKeys_data()
{
    QTest::addColumn<int>("removeKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("menu");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << false;
    QTest::newRow("menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << true;
}

void TestKeyboardOnly::removeByKeys()
{
    QFETCH(int, removeKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, menu);
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    auto *total = child<QLabel>(form.get(), "Label13");
    // Channel 2 gets a module and a note, by keys.
    key(Qt::Key_Down);
    QTRY_VERIFY(picker->view()->isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QTRY_COMPARE(focused(), grid());
    grid()->setCell(3, 2, QStringLiteral("note"));
    QVERIFY(total->text() != QStringLiteral("0,-"));

    // On the note cell the keys remove nothing.
    key(Qt::Key_Right);
    key(removeKey, modifiers);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(grid()->cell(1, 2).isEmpty(), false);

    key(Qt::Key_Left);
    QTRY_VERIFY(picker->view()->isVisible());
    key(Qt::Key_Escape);
    QTRY_COMPARE(focused(), grid());
    key(removeKey, modifiers);
    if (menu) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *popup = child<QMenu>(form.get(), "PopupMenu1");
        QVERIFY(popup && popup->isVisible());
        // At the cell, not at the pointer.
        const QRect cell(
            grid()->mapToGlobal(grid()->clientOrigin() + grid()->cellRect(1, 2).topLeft()),
            grid()->cellRect(1, 2).size());
        QVERIFY2(cell.contains(popup->geometry().topLeft()), "the menu stands on the cell");
        key(Qt::Key_Return);
    }
    QTRY_VERIFY(grid()->cell(1, 2).isEmpty());
    QCOMPARE(grid()->cell(3, 2), QString());
    QCOMPARE(total->text(), QStringLiteral("0,-"));
}

void TestKeyboardOnly::panelFollowsFocus()
{
    auto *code = child<QLabel>(form.get(), "Label14");
    auto *price = child<QLabel>(form.get(), "Label15");
    tabTo("CheckBoxRV8W");
    QCOMPARE(code->text(), QStringLiteral("RV8W"));
    QCOMPARE(price->text(), QStringLiteral("18980,-"));
    tabTo("CheckBox1");
    QCOMPARE(code->text(), QStringLiteral("TQ850"));
    QCOMPARE(form->shownPicture(), 30);
    key(Qt::Key_Tab, Qt::ShiftModifier); // back over the disabled list
    QCOMPARE(focused()->objectName(), QStringLiteral("CheckBoxKX203"));
    QCOMPARE(code->text(), QStringLiteral("KX203"));
    QCOMPARE(form->shownPicture(), 27);
    // The pointer takes over when it moves (onto the background).
    const QPoint background(608, 645);
    QMouseEvent move(QEvent::MouseMove, background, form->mapToGlobal(background), Qt::NoButton, {},
                     {});
    QApplication::sendEvent(form.get(), &move);
    QCOMPARE(code->text(), QStringLiteral("---"));
}

void TestKeyboardOnly::closeKeysAsk_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("quit") << QKeySequence(QKeySequence::Quit);
    QTest::newRow("close") << QKeySequence(QKeySequence::Close);
}

void TestKeyboardOnly::closeKeysAsk()
{
    QFETCH(QKeySequence, keys);
    const QKeyCombination combination = keys[0];
    tabTo("CheckBox1");
    key(Qt::Key_Space); // a change that the document would show

    QString asked;
    answerMessageBox(QMessageBox::Cancel, &asked);
    key(combination.key(), combination.keyboardModifiers());
    QTRY_VERIFY(!asked.isEmpty());
    QVERIFY(form->isVisible());

    answerMessageBox(QMessageBox::Discard);
    key(combination.key(), combination.keyboardModifiers());
    QTRY_VERIFY(!form->isVisible());
}

void TestKeyboardOnly::droppedFiles()
{
    // An order saved elsewhere, and a file of another kind.
    form->findChild<QCheckBox *>(QStringLiteral("CheckBoxRV8W"))->setChecked(true);
    QComboBox *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    key(Qt::Key_Escape);
    const QString order = dir->filePath(QStringLiteral("dropped.rv8order"));
    answerFileDialog(order);
    key(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(order));
    QFile other(dir->filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    form.reset();
    QVERIFY(form = showMainForm());

    const auto drag = [this](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form.get(), &drop);
        return drop.isAccepted();
    };
    QVERIFY(!drag({QUrl::fromLocalFile(other.fileName())}));
    QVERIFY(!drag({QUrl::fromLocalFile(order), QUrl::fromLocalFile(order)}));
    QVERIFY(!drag({QUrl(QStringLiteral("https://example.org/a.rv8order"))}));
    QVERIFY(!child<QCheckBox>(form.get(), "CheckBoxRV8W")->isChecked());
    QVERIFY(drag({QUrl::fromLocalFile(order)}));
    QTRY_VERIFY(child<QCheckBox>(form.get(), "CheckBoxRV8W")->isChecked());
    QCOMPARE(form->orderFileName(), order);
}

QTEST_MAIN(TestKeyboardOnly)
#include "tst_keyboardonly.moc"
