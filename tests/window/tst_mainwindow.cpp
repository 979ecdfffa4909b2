// The order form as it opens: window, layout, grid, panels and keys.
#include "TestSupport.h"

#include "contact/KontaktForm.h"
#include "viewer/ImageForm.h"
#include "widgets/CheckBox.h"
#include "widgets/Image.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

using namespace TestSupport;

// Compares the freshly opened order form with fixed expected values: window size and place,
// control rectangles, grid cells and colours, first texts and ticks, list contents, and what the
// keyboard does. Controls are looked up by object name through child(), so renaming one breaks a
// test here just as moving it does. The two _data functions fill tables whose rows geometry() and
// keys() run through one at a time. The expectations describe a form that nobody has used yet,
// with no model ticked and English as its language.
class TestMainWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void window();
    void geometry_data();
    void geometry();
    void grid();
    void gridColours();
    void startState();
    void variantLists();
    void keys_data();
    void keys();
    void tabOrder();
    void otherWindows();
};

void TestMainWindow::window()
{
    QCOMPARE(form->size(), QSize(830, 651));
    // Equal minimum and maximum sizes keep the user from resizing the window, which is why it has
    // no maximize button either.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of slack, because QRect::center() works in whole pixels: a rectangle 830 wide
    // starting at 0 has its centre at 414, not at 414.5.
    QVERIFY(qAbs(form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form->frameGeometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(form.get(), "StringGrid1"));
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // The row name doubles as the object name that geometry() looks up, so it must match the
    // control exactly. x and y count from the parent's corner, not from the window's.
    const auto row = [](const char *name, const char *parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(parent) << QRect(x, y, w, h);
    };
    row("Panel1", "MainForm", 5, 5, 573, 500);
    row("GroupBox1", "Panel1", 12, 6, 549, 56);
    row("CheckBoxRV8", "GroupBox1", 36, 20, 97, 25);
    row("CheckBoxRV8W", "GroupBox1", 216, 20, 109, 25);
    row("CheckBoxKX203", "GroupBox1", 400, 20, 113, 25);
    row("StringGrid1", "Panel1", 12, 76, 549, 412);
    // This is where the hidden picker rests. When it opens over channel 1 its top moves to 1 * 23
    // + 98 = 121.
    row("ComboBox1", "Panel1", 78, 100, 253, 22);
    // Taller than the window on purpose of the layout: from 510 it reaches down to 510 + 647 =
    // 1157, while the window ends at 651.
    row("GroupBox2", "MainForm", 5, 510, 574, 647);
    row("ScrollBar1", "MainForm", 585, 6, 20, 640);
    row("Panel2", "MainForm", 611, 5, 214, 164);
    row("Image1", "Panel2", 2, 2, 210, 160);
    row("GroupBox3", "MainForm", 612, 171, 214, 57);
    row("SpeedButton1", "GroupBox3", 87, 20, 40, 28);
    row("GroupBox4", "MainForm", 612, 228, 214, 89);
    row("Panel4", "MainForm", 612, 233, 214, 122); // English: in the price box's place
    row("BitBtn3", "Panel4", 27, 10, 160, 27);
    row("BitBtn1", "Panel4", 27, 44, 160, 27);
    row("BitBtn2", "Panel4", 27, 86, 160, 27);
    row("Bevel2", "Panel4", 46, 78, 121, 2);
    row("Image2", "MainForm", 641, 549, 157, 89);
    // Lies wholly inside the rectangle of Image2 (641 to 798 across, 549 to 638 down) although
    // both are children of the form, so the two overlap.
    row("Label16", "MainForm", 717, 607, 71, 15);
    row("ComboBox2", "GroupBox2", 424, 41, 145, 21);
    row("ComboBox3", "GroupBox2", 492, 402, 77, 21);
    row("Bevel1", "GroupBox4", 9, 55, 195, 2);
    row("Bevel13", "GroupBox2", 3, 36, 571, 2);
    row("Bevel3", "GroupBox2", 1, 98, 571, 2);
    row("Bevel11", "GroupBox2", 1, 594, 571, 2);
    row("Bevel12", "GroupBox2", 1, 619, 571, 2);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    auto *widget = child<QWidget>(form.get(), QTest::currentDataTag());
    QVERIFY(widget);
    // The rectangle is relative to the parent, so the same numbers under another parent would mean
    // another place on the screen.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
}

void TestMainWindow::grid()
{
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // Row 0 holds the headings and rows 1 to 16 the channels; column 0 carries the channel number.
    QCOMPARE(grid->colCount(), 4);
    QCOMPARE(grid->rowCount(), 17);
    QCOMPARE(grid->rowHeight(0), 42);
    for (int row = 1; row <= 16; ++row) {
        QCOMPARE(grid->rowHeight(row), 22);
        QCOMPARE(grid->cell(0, row), QString::number(row));
        for (int col = 1; col < 4; ++col)
            QVERIFY(grid->cell(col, row).isEmpty());
    }
    // Three visible columns of 64, 253 and 228 pixels; column 2 takes no
    // room but keeps what is written into it.
    QCOMPARE(grid->cellRect(0, 1).width(), 64);
    // A one pixel line follows each visible column: column 1 starts at 64 + 1 = 65 and ends at
    // 317, the line is at 318, and column 3 starts at 319. The hidden column 2 adds neither width
    // nor a line.
    QCOMPARE(grid->cellRect(1, 1).width(), 253);
    QVERIFY(grid->cellRect(2, 1).isEmpty());
    QCOMPARE(grid->cellRect(3, 1), QRect(319, 43, 228, 22));
    // Column 2 holds the catalogue row of the module shown in column 1, so it has to store text
    // even though nothing of it is drawn.
    grid->setCell(2, 5, QStringLiteral("17"));
    QCOMPARE(grid->cell(2, 5), QStringLiteral("17"));
    QCOMPARE(grid->cellAt(QPoint(318, 50)), QPoint(1, 1)); // the line belongs to the cell before
    QCOMPARE(grid->cellAt(QPoint(319, 50)), QPoint(3, 1));
    // Row 1 starts at 42 + 1 = 43 and each further row 23 lower, so row 16 starts at 43 + 15 * 23
    // = 388 and its last pixel is 388 + 22 - 1 = 409.
    QCOMPARE(grid->cellRect(1, 16).bottom(), 409);
}

void TestMainWindow::gridColours()
{
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    grid->clearFocus(); // the current cell is highlighted only while the grid has the focus
    const QImage image = grid->grab().toImage();
    // The grabbed image covers the whole widget, whereas cellRect() counts from the client area;
    // without this offset the samples would be shifted by the frame.
    const QPoint origin = grid->clientOrigin();
    const auto colourAt = [&](int col, int row) {
        // A corner away from the centred text.
        return QColor(image.pixel(origin + grid->cellRect(col, row).bottomLeft() + QPoint(2, -2)));
    };
    const QColor yellow(255, 255, 0);
    // Headings and the number column are yellow down to the last channel; the cells the user fills
    // are white.
    QCOMPARE(colourAt(0, 0), yellow);
    QCOMPARE(colourAt(1, 0), yellow);
    QCOMPARE(colourAt(3, 0), yellow);
    QCOMPARE(colourAt(0, 16), yellow);
    QCOMPARE(colourAt(1, 5), QColor(Qt::white));
    QCOMPARE(colourAt(3, 16), QColor(Qt::white));
}

void TestMainWindow::startState()
{
    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"})
        QVERIFY(!child<QCheckBox>(form.get(), name)->isChecked());
    for (TCheckBox *box : form->accessoryBoxes())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    // isHidden() asks about the control's own state. A negated isVisible() would also hold if
    // merely a parent were hidden.
    QVERIFY(child<QComboBox>(form.get(), "ComboBox1")->isHidden());
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("---"));
    QCOMPARE(child<QLabel>(form.get(), "Label15")->text(), QStringLiteral("0,-"));
    QCOMPARE(child<QLabel>(form.get(), "Label13")->text(), QStringLiteral("0,-"));
    QCOMPARE(child<QLabel>(form.get(), "Label16")->text(), QStringLiteral("Version: 1. 4"));
    QCOMPARE(child<QScrollBar>(form.get(), "ScrollBar1")->value(), 0);
    QVERIFY(child<TImage>(form.get(), "Image1")->picture().isNull());

    auto *logo = child<TImage>(form.get(), "Image2");
    // The picture's own size, slightly smaller than the 157 by 89 control that shows it.
    QCOMPARE(logo->picture().size(), QSize(154, 87));
    QVERIFY(logo->toolTip().startsWith(QStringLiteral("https://")));
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"})
        QVERIFY(!child<QPushButton>(form.get(), name)->icon().isNull());
    QVERIFY(child<QPushButton>(form.get(), "BitBtn2")->font().bold());

    // The accessories in layout order carry their rows of the price list.
    const int tags[] = {1,  2,  30, 31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    // Starts above any possible top, so that the first box passes even at 0. The strict comparison
    // below then also rules out two boxes on the same line.
    int previousTop = -1;
    for (int i = 0; i < 31; ++i) {
        TCheckBox *box = form->accessoryBoxes()[i];
        // Position and tag differ: the box at index 2 has tag 30 and the one at index 4 has tag 3.
        // Prices are looked up by tag, so code that used the index instead would charge for the
        // wrong accessory.
        QCOMPARE(box->Tag, tags[i]);
        QCOMPARE(box->objectName(), QStringLiteral("CheckBox%1").arg(tags[i]));
        QCOMPARE(box->x(), 12);
        QCOMPARE(box->height(), 17);
        QVERIFY(box->y() > previousTop);
        previousTop = box->y();
    }
}

void TestMainWindow::variantLists()
{
    const auto items = [](QComboBox *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    auto *cables = child<QComboBox>(form.get(), "ComboBox3");
    // Compared character by character, including the run of spaces before the bracket.
    QCOMPARE(items(adapters),
             QStringList({"E3284   (21V / 1A)", "E3461   (24V / 1A)", "E7025   (24V / 2.5A)"}));
    QCOMPARE(items(cables), QStringList({"0.6 m", "5 m", "10 m"}));
    for (QComboBox *list : {adapters, cables}) {
        // Each list is enabled only while its accessory is on the order, CheckBox2 for the
        // adapters and CheckBox18 for the cables, and neither is ticked yet.
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(list->font().bold());
    }
}

void TestMainWindow::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");

    // From a control that is not a button, Enter goes to BitBtn2 and Esc to BitBtn1.
    QTest::newRow("Enter on the grid") << "StringGrid1" << int(Qt::Key_Return) << "BitBtn2";
    // The keypad key has its own code, Key_Enter, so it needs a row besides Key_Return.
    QTest::newRow("keypad Enter on a box") << "CheckBox5" << int(Qt::Key_Enter) << "BitBtn2";
    QTest::newRow("Enter on a model") << "CheckBoxRV8W" << int(Qt::Key_Return) << "BitBtn2";
    // A button that has the focus takes Enter itself, ahead of BitBtn2.
    QTest::newRow("Enter on another button") << "BitBtn3" << int(Qt::Key_Return) << "BitBtn3";
    QTest::newRow("Esc on the grid") << "StringGrid1" << int(Qt::Key_Escape) << "BitBtn1";
    QTest::newRow("Esc on the scroll bar") << "ScrollBar1" << int(Qt::Key_Escape) << "BitBtn1";
}

void TestMainWindow::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicked);

    QMap<QString, QSignalSpy *> spies;
    // All three buttons are watched, so a key that clicks the wrong button, or a second one as
    // well, fails too.
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"})
        spies.insert(QLatin1StringView(name),
                     new QSignalSpy(child<QPushButton>(form.get(), name), &QPushButton::clicked));

    auto *target = form->findChild<QWidget *>(focus);
    target->setFocus();
    // setFocus() does nothing visible on a disabled or hidden control; checking here keeps the key
    // from being sent under a wrong assumption.
    QCOMPARE(QApplication::focusWidget(), target);
    // The reset asks first and the diagram opens a window; leave both.
    whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // A modal window opened by the click runs its own event loop inside this call, so the answer
    // had to be arranged beforehand. BitBtn2 opens one as well: with no model ticked it warns.
    QTest::keyClick(target, Qt::Key(key));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    for (auto it = spies.cbegin(); it != spies.cend(); ++it)
        QCOMPARE(it.value()->count(), it.key() == clicked ? 1 : 0);
    // The map holds plain pointers and does not own the spies.
    qDeleteAll(spies);
}

void TestMainWindow::tabOrder()
{
    // Every control that the keyboard reaches, in the order Tab visits them,
    // the language button last; in English the calibration certificate is
    // disabled and skipped.
    QCOMPARE(form->uiLanguage(), Language::English);
    QStringList expected = {"StringGrid1", "CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"};
    // Thirty of the 31 accessories; the one left out, 29, is the certificate. The variant lists
    // and the picker are absent too, being disabled or hidden at the start.
    for (int number : {1,  2,  30, 31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28})
        expected << QStringLiteral("CheckBox%1").arg(number);
    expected << "BitBtn3"
             << "BitBtn1"
             << "BitBtn2"
             << "BitBtn4"
             << "BitBtn5"
             << "ScrollBar1"
             << "SpeedButton1";

    QWidget *grid = child<QWidget>(form.get(), "StringGrid1");
    grid->setFocus();
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // The name is noted before Tab is pressed, so the grid comes first and the last press,
        // from SpeedButton1, must lead back to it.
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    QCOMPARE(QApplication::focusWidget(), grid); // and round again
}

void TestMainWindow::otherWindows()
{
    auto *contacts = form->kontaktForm();
    auto *viewer = form->imageForm();
    QVERIFY(contacts && viewer);
    QCOMPARE(contacts->objectName(), QStringLiteral("KontaktForm"));
    QCOMPARE(viewer->objectName(), QStringLiteral("ImageForm"));
    // Both windows exist as soon as the form does and merely wait hidden, so they can be examined
    // without being opened.
    QVERIFY(contacts->isWindow() && contacts->isHidden());
    QVERIFY(viewer->isWindow() && viewer->isHidden());
    QCOMPARE(viewer->size(), QSize(525, 700));
    QCOMPARE(contacts->size(), QSize(374, 312));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
