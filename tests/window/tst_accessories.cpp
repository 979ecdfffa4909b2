// The accessories panel and the scrolling of the left column.
#include "TestSupport.h"

#include "viewer/Pictures.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

using namespace TestSupport;

class TestAccessories : public WindowTest
{
    Q_OBJECT

private slots:
    // Takes the place of WindowTest::init(), so it has to open the form itself; cleanup() is still
    // the base class's.
    void init();

    void powerAdapter();
    void cableLength();
    void plainBoxChangesOnlyTheTotal();
    void calibrationFollowsModules();
    void wheel_data();
    void wheel();
    void wheelFocusesControlUnderPointer();
    void wheelOverEmptyGroupBoxTicksNothing();
    void wheelLeavesListAndGridAlone();
    void scrollBarArrowsAndTrack();

private:
    QString label(const char *name) { return child<QLabel>(form.get(), name)->text(); }
    QCheckBox *box(int number)
    {
        return form->findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(number));
    }
    // Turns a point inside a widget into window coordinates, which turnWheel() expects. The result
    // is good only until the column scrolls, as that moves the widgets.
    QPoint inWindow(QWidget *widget, QPoint local = {5, 5})
    {
        return widget->mapTo(form.get(), local);
    }

    // Owned by the form and gone once cleanup() closes it, so init() looks them up anew for each
    // test.
    QComboBox *adapters = nullptr;
    QComboBox *cables = nullptr;
    QScrollBar *scroll = nullptr;
};

void TestAccessories::init()
{
    QVERIFY(openForm());
    adapters = child<QComboBox>(form.get(), "ComboBox2");
    cables = child<QComboBox>(form.get(), "ComboBox3");
    scroll = child<QScrollBar>(form.get(), "ScrollBar1");
}

void TestAccessories::powerAdapter()
{
    // Ticking enables the list, makes it bold and opens it, and the first type counts at once with
    // 680.
    clickBox(box(2));
    QVERIFY(adapters->isEnabled());
    QVERIFY(adapters->font().bold());
    QTRY_VERIFY(adapters->view()->isVisible()); // ticking offers the types at once
    QCOMPARE(label("Label13"), QStringLiteral("680,-"));

    // Taken before the keys are pressed: stepping down twice and choosing may decode one picture
    // in all, not one for each entry passed.
    const int decodes = Pictures::decodeCount();
    QTest::keyClick(adapters->view(), Qt::Key_Down);
    QTest::keyClick(adapters->view(), Qt::Key_Down);
    QTest::keyClick(adapters->view(), Qt::Key_Return);
    QTRY_VERIFY(!adapters->view()->isVisible());
    QCOMPARE(adapters->currentText(), QStringLiteral("E7025   (24V / 2.5A)"));
    QCOMPARE(label("Label14"), QStringLiteral("E7025"));
    QCOMPARE(label("Label15"), QStringLiteral("1960,-"));
    QCOMPARE(form->shownPicture(), 3);
    QCOMPARE(Pictures::decodeCount(), decodes + 1);
    QCOMPARE(form->hoverTag(), -1);
    QCOMPARE(label("Label13"), QStringLiteral("1960,-"));

    // Unticking takes the 1960 out of the total but leaves the list's index at 2, which the last
    // part of the test relies on.
    clickBox(box(2));
    QVERIFY(!adapters->isEnabled());
    QVERIFY(!adapters->font().bold());
    QVERIFY(!adapters->view()->isVisible());
    QCOMPARE(label("Label13"), QStringLiteral("0,-"));

    clickBox(box(2)); // ticking again keeps the type
    QTRY_VERIFY(adapters->view()->isVisible());
    QTest::keyClick(adapters->view(), Qt::Key_Escape);
    QCOMPARE(adapters->currentIndex(), 2);
    QCOMPARE(label("Label13"), QStringLiteral("1960,-"));
}

void TestAccessories::cableLength()
{
    clickBox(box(17)); // the terminal, so that the hover below shows something else
    QTest::mouseMove(box(17), QPoint(30, 8));
    // Noted before a length is chosen, to show that the choice changes the code and price but not
    // the picture.
    const int picture = form->shownPicture();
    clickBox(box(18));
    QTRY_VERIFY(cables->view()->isVisible());
    // End goes to the last length, KX152-10 at 980. The total of 5910 is that plus 4930 for the
    // box ticked first.
    QTest::keyClick(cables->view(), Qt::Key_End);
    QTest::keyClick(cables->view(), Qt::Key_Return);
    QTRY_VERIFY(!cables->view()->isVisible());
    QCOMPARE(label("Label14"), QStringLiteral("KX152-10"));
    QCOMPARE(label("Label15"), QStringLiteral("980,-"));
    QCOMPARE(form->shownPicture(), picture); // one picture for all lengths
    QCOMPARE(label("Label13"), QStringLiteral("5910,-"));
}

void TestAccessories::plainBoxChangesOnlyTheTotal()
{
    QTest::mouseMove(form.get(), QPoint(820, 640)); // the background clears the panel
    // clickBox() makes no separate pointer move, so the cleared panel must stay as it is while the
    // total takes the 6980.
    clickBox(box(20));
    QCOMPARE(label("Label13"), QStringLiteral("6980,-"));
    QCOMPARE(label("Label14"), QStringLiteral("---"));
    QCOMPARE(label("Label15"), QStringLiteral("0,-"));
}

void TestAccessories::calibrationFollowsModules()
{
    switchTo(*form, Language::Czech); // offered in Czech only
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // Fills eight rows with one module each, straight into the cells and without the picker. With
    // the certificate the total is 8 * 298 + 1900 = 4284.
    for (int row = 1; row <= 8; ++row) {
        grid->setCell(1, row, QStringLiteral("L  "));
        grid->setCell(2, row, QStringLiteral("1"));
    }
    clickBox(box(29));
    QCOMPARE(label("Label13"), QString::number(8 * 298 + 1900) + QStringLiteral(",-"));
    QCOMPARE(form->moduleCount(), 8);

    // A ninth module through the picker switches to the larger certificate.
    const QPoint cell = grid->clientOrigin() + grid->cellRect(1, 9).center();
    QTest::mouseMove(grid, cell);
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    // The module picked costs 298 like the others, so the total is 9 * 298 + 2700 = 5382: the
    // larger certificate replaces the 1900 one instead of adding to it.
    QCOMPARE(label("Label13"), QString::number(9 * 298 + 2700) + QStringLiteral(",-"));
    QCOMPARE(form->moduleCount(), 9);
}

void TestAccessories::wheel_data()
{
    // The columns are the bar's value before the turn, the wheel delta, the value after it, and
    // how many times the value changed.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changes");

    // A notch of 120 moves the column by 20. Two notches in one event count as two changes, half a
    // notch moves nothing, and the value stays within 0 and 510: from 500 a notch down gives 510,
    // not 520.
    QTest::newRow("one notch down") << 0 << -120 << 20 << 1;
    QTest::newRow("two notches at once") << 0 << -240 << 40 << 2;
    QTest::newRow("half a notch") << 0 << -60 << 0 << 0;
    QTest::newRow("down to the end") << 500 << -120 << 510 << 1;
    QTest::newRow("past the end") << 510 << -120 << 510 << 0;
    QTest::newRow("up at the top") << 0 << 120 << 0 << 0;
    QTest::newRow("one notch up") << 100 << 120 << 80 << 1;
}

void TestAccessories::wheel()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, position);
    QFETCH(int, changes);

    // Set before the spy is attached, so that this change is not counted among those of the wheel.
    scroll->setValue(start);
    QSignalSpy moved(scroll, &QScrollBar::valueChanged);
    turnWheel(form.get(), QPoint(700, 600), delta); // over the logo, in the right column
    QCOMPARE(scroll->value(), position);
    QCOMPARE(moved.count(), changes);
    // The left column moves up by the bar's value: at 20, Panel1 goes from 5 to -15 and GroupBox2
    // from 510 to 490.
    QCOMPARE(child<QWidget>(form.get(), "Panel1")->y(), 5 - position);
    QCOMPARE(child<QWidget>(form.get(), "GroupBox2")->y(), 510 - position);
    QCOMPARE(child<QWidget>(form.get(), "Panel2")->y(), 5); // the right column stays
}

void TestAccessories::wheelFocusesControlUnderPointer()
{
    QCheckBox *modem = box(20);
    // Scrolling comes first, since inWindow() must see the box where it lies after the move.
    scroll->setValue(400);
    turnWheel(form.get(), inWindow(modem, QPoint(40, 8)), -120);
    QCOMPARE(QApplication::focusWidget(), modem);
    QCOMPARE(scroll->value(), 420);

    // A disabled box leaves it to the group box around it.
    QCheckBox *certificate = box(29); // disabled in English
    scroll->setValue(510);
    turnWheel(form.get(), inWindow(certificate, QPoint(40, 8)), 120);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(form.get(), "GroupBox2"));
    QCOMPARE(scroll->value(), 490);
}

void TestAccessories::wheelOverEmptyGroupBoxTicksNothing()
{
    // The group box takes the focus itself, not the box that had it last,
    // so that Space afterwards ticks nothing the user is not pointing at.
    QCheckBox *modem = box(20);
    scroll->setValue(400);
    QTest::mouseMove(modem, QPoint(40, 8)); // the hover focuses it
    QCOMPARE(QApplication::focusWidget(), modem);
    auto *accessories = child<QWidget>(form.get(), "GroupBox2");
    // A point level with the modem's box but far enough right to hit no control; the check below
    // makes sure that the group box itself is there.
    const QPoint empty = accessories->mapTo(form.get(), QPoint(540, modem->y() + 8));
    QCOMPARE(form->childAt(empty), accessories);
    turnWheel(form.get(), empty, -120);
    QCOMPARE(QApplication::focusWidget(), accessories);
    // Taken just before Space is pressed, so a tick, list item, cell or total changed by the key
    // would show.
    const QStringList before = configuration(*form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(configuration(*form), before);
}

void TestAccessories::wheelLeavesListAndGridAlone()
{
    // Ticking enables the list, but also opens it, so it has to be closed before the wheel can be
    // tried on it.
    clickBox(box(2));
    QTRY_VERIFY(adapters->view()->isVisible());
    QTest::keyClick(adapters->view(), Qt::Key_Escape);
    QTRY_VERIFY(!adapters->view()->isVisible());
    form->activateWindow(); // the offscreen platform leaves no window active after a popup
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Puts the focus elsewhere, so that the next turn has to bring it to the list.
    child<QWidget>(form.get(), "StringGrid1")->setFocus();

    // Each turn in this test adds 20 to the bar, 20, 40 and then 60, while the list under the
    // pointer keeps its first entry.
    turnWheel(form.get(), inWindow(adapters), -120);
    QCOMPARE(QApplication::focusWidget(), adapters);
    QCOMPARE(adapters->currentIndex(), 0);
    QCOMPARE(scroll->value(), 20);
    turnWheel(form.get(), inWindow(adapters), -120); // focused now: still only the column moves
    QCOMPARE(adapters->currentIndex(), 0);
    QCOMPARE(scroll->value(), 40);

    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    const int row = grid->row();
    turnWheel(form.get(), inWindow(grid, QPoint(100, 300)), -120);
    QCOMPARE(scroll->value(), 60);
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(grid->row() != 0);
    QVERIFY(row > 0);

    // With the picker's list open, the wheel is the list's.
    const QPoint cell = grid->clientOrigin() + grid->cellRect(1, 2).center();
    QTest::mouseMove(grid, cell);
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    // The same point over the logo scrolls the column in wheel(); with the list open the bar must
    // stay at 60.
    turnWheel(form.get(), QPoint(700, 600), -120);
    QCOMPARE(scroll->value(), 60);
    QTest::keyClick(picker->view(), Qt::Key_Escape);
}

void TestAccessories::scrollBarArrowsAndTrack()
{
    // The arrows step by 50, a click on the track by 1.
    QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(10, scroll->height() - 5));
    QCOMPARE(scroll->value(), 50);
    QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(10, scroll->height() - 60));
    QCOMPARE(scroll->value(), 51);
    QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(scroll->value(), 1);
}

// Creates a full QApplication, which the widgets need, unlike the settings test.
QTEST_MAIN(TestAccessories)
#include "tst_accessories.moc"
