// The module picker when another program's window takes the focus while its
// list is open, on a virtual X server with a window manager: the list goes
// away without the picker being told, and the form must not be left with a
// picker that still counts as open.
#include "TestSupport.h"
#include "WindowManager.h"

#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "x11/X11Windows.h"

#include <QProcess>
#include <QScrollBar>

using namespace TestSupport;

class TestPickerFocus : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void otherWindowTakesFocusWhileListIsOpen();

private:
    QPoint cellCentre(int col, int row) const { return TestSupport::cellCentre(grid, col, row); }
    void openPicker(int row) { TestSupport::openPicker(grid, picker, row); }
    quint32 otherWindow() const;

    std::unique_ptr<QProcess> other;
    TStringGrid *grid = nullptr;
    TComboBox *picker = nullptr;
};

void TestPickerFocus::initTestCase()
{
    QVERIFY2(X11Windows::available(), "the test needs an X server of its own (xvfb-run)");
    setUpApplication();
    QVERIFY2(WindowManager::running(), "the test needs a window manager (with-window-manager)");
}

void TestPickerFocus::init()
{
    QVERIFY(openForm());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    picker = child<TComboBox>(form.get(), "ComboBox1");

    // Another program with a window of its own, kept in the background.
    other = std::make_unique<QProcess>();
    other->start(QStringLiteral(STANDIN_VIEWER), {});
    QVERIFY(other->waitForStarted());
    // A program of its own: under the sanitizers on a busy machine its window
    // can take longer than QTRY's five seconds to be mapped.
    QTRY_VERIFY_WITH_TIMEOUT(otherWindow() != 0, 30000);
    WindowManager::activate(form->winId());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestPickerFocus::cleanup()
{
    closeForm();
    if (other) {
        other->kill();
        other->waitForFinished();
    }
}

quint32 TestPickerFocus::otherWindow() const
{
    const auto windows = X11Windows::topLevelWindows();
    for (const auto &window : windows.value_or(QList<X11Windows::TopLevelWindow>())) {
        if (window.pid == other->processId() && window.title.endsWith(QLatin1String("Viewer")))
            return window.id;
    }
    return 0;
}

void TestPickerFocus::otherWindowTakesFocusWhileListIsOpen()
{
    openPicker(5);
    WindowManager::activate(otherWindow());
    QTRY_VERIFY(!form->isActiveWindow());
    QTRY_VERIFY(!picker->view()->isVisible());
    // The list closed as a close-up does: the choice on show is taken for
    // the channel the picker was opened on.
    QVERIFY(!picker->isDroppedDown());
    QTRY_VERIFY(picker->isHidden());
    QCOMPARE(grid->cell(1, 5), QStringLiteral("---"));
    QCOMPARE(grid->cell(2, 5), QStringLiteral("0"));

    // Meanwhile the pointer crosses another channel on its way back.
    QTest::mouseMove(grid, cellCentre(1, 9));
    WindowManager::activate(form->winId());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    // The wheel scrolls the column again, and a model box is ticked only
    // by a click, not by the pointer crossing it.
    auto *scroll = child<QScrollBar>(form.get(), "ScrollBar1");
    auto *accessories = child<QWidget>(form.get(), "GroupBox2");
    turnWheel(form.get(), accessories->mapTo(form.get(), QPoint(300, 200)), -120);
    QCOMPARE(scroll->value(), 20);
    scroll->setValue(0);
    auto *model = child<TCheckBox>(form.get(), "CheckBoxRV8W");
    QTest::mouseMove(model, QPoint(40, 12));
    QVERIFY(!model->isChecked());

    // A choice goes to the channel the picker was opened on.
    QVERIFY(grid->cell(1, 9).isEmpty());
    openPicker(5);
    QWidget *list = picker->view();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    QCOMPARE(grid->cell(2, 5), QStringLiteral("3"));
    QCOMPARE(grid->cell(1, 5), picker->itemText(3).left(3));
    QVERIFY(grid->cell(1, 9).isEmpty());
}

QTEST_MAIN(TestPickerFocus)
#include "tst_pickerfocus.moc"
