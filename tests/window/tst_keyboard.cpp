// The form with the keyboard alone, on a real X server: the left column
// follows the focus, and the language button can be reached and pressed.
#include "TestSupport.h"

#include "widgets/SpeedButton.h"
#include "x11/X11Windows.h"

#include <QScrollBar>

using namespace TestSupport;

class TestKeyboard : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void columnFollowsFocus();
    void languageButton();

private:
    QWidget *focused() const { return QApplication::focusWidget(); }
    void press(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(widget, Qt::Key(key), modifiers);
    }
};

void TestKeyboard::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the test needs an X server of its own (xvfb-run)");
    setUpApplication();
}

void TestKeyboard::init()
{
    QVERIFY(openForm());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestKeyboard::columnFollowsFocus()
{
    auto *scroll = child<QScrollBar>(form.get(), "ScrollBar1");
    auto *panel = child<QWidget>(form.get(), "Panel1");
    auto *accessories = child<QWidget>(form.get(), "GroupBox2");
    const auto leftColumn = [&](QWidget *widget) {
        return panel->isAncestorOf(widget) || accessories->isAncestorOf(widget);
    };

    // Round the whole order with Tab, then back with Shift+Tab.
    child<QWidget>(form.get(), "StringGrid1")->setFocus();
    int scrolledDown = 0, scrolledUp = 0;
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        for (int i = 0; i < 45; ++i) {
            const int before = scroll->value();
            press(focused(), key);
            QWidget *now = focused();
            QVERIFY(now);
            // The column moved through the scroll bar.
            QCOMPARE(panel->y(), 5 - scroll->value());
            QCOMPARE(accessories->y(), 510 - scroll->value());
            if (!leftColumn(now))
                continue;
            const QRect rect(now->mapTo(form.get(), QPoint(0, 0)), now->size());
            QVERIFY2(rect.top() >= 0 && rect.bottom() < form->height(),
                     qPrintable(now->objectName()));
            // Just enough: the control stands at the edge it came in from.
            if (scroll->value() > before) {
                QCOMPARE(rect.bottom(), form->height() - 1);
                ++scrolledDown;
            } else if (scroll->value() < before) {
                QCOMPARE(rect.top(), 0);
                ++scrolledUp;
            }
        }
    }
    QVERIFY(scrolledDown > 10);
    QVERIFY(scrolledUp > 0);
}

void TestKeyboard::languageButton()
{
    auto *flag = child<TSpeedButton>(form.get(), "SpeedButton1");
    QCOMPARE(form->uiLanguage(), Language::English);
    QCOMPARE(flag->accessibleName(), QStringLiteral("Switch to Czech"));
    QVERIFY2(flag->toolTip().contains(QStringLiteral("Ctrl+L")), qPrintable(flag->toolTip()));

    // Tab from the last control of the order reaches it, Space presses it.
    child<QWidget>(form.get(), "ScrollBar1")->setFocus();
    press(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), flag);
    press(flag, Qt::Key_Space);
    QCOMPARE(form->uiLanguage(), Language::Czech);
    QCOMPARE(flag->accessibleName(), QStringLiteral("Přepnout do angličtiny"));
    QVERIFY(flag->toolTip().startsWith(QStringLiteral("Přepnout do angličtiny")));
    press(flag, Qt::Key_Return); // presses it rather than the generate button
    QCOMPARE(form->uiLanguage(), Language::English);
    QVERIFY(!QApplication::activeModalWidget());

    // The shortcut works from anywhere in the window.
    QWidget *grid = child<QWidget>(form.get(), "StringGrid1");
    grid->setFocus();
    press(grid, Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(form->uiLanguage(), Language::Czech);
    QCOMPARE(focused(), grid);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
