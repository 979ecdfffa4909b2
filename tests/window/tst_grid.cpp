// The channel grid and its module picker: opening, choosing, cancelling,
// removing a module, and drawing.
#include "TestSupport.h"

#include "widgets/CellPainting.h"
#include "widgets/Fonts.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>

using namespace TestSupport;

Q_DECLARE_METATYPE(Language)

class TestGrid : public WindowTest
{
    Q_OBJECT

private slots:
    void init();

    void clickOpensPicker_data();
    void clickOpensPicker();
    void noteAndHeaderCells();
    void chooseWithKeys_data();
    void chooseWithKeys();
    void chooseWithMouse();
    void escapeLeavesChannel();
    void preselectsPreviousChoice_data();
    void preselectsPreviousChoice();
    void labelsFollowHighlight();
    void currentCellMarkedActiveOrNot();
    void removeModule();
    void noMenuOnEmptyOrNoteCell_data();
    void noMenuOnEmptyOrNoteCell();
    void longNote();
    void longLinesLookAsDrawnWhole_data();
    void longLinesLookAsDrawnWhole();

private:
    QPoint cellCentre(int col, int row) const { return TestSupport::cellCentre(grid, col, row); }
    void openPicker(int row) { TestSupport::openPicker(grid, picker, row); }
    void choose(int item) // in the open list, with the keyboard
    {
        QWidget *list = picker->view();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(picker->isHidden());
    }
    QString label(const char *name) { return child<QLabel>(form.get(), name)->text(); }

    TStringGrid *grid = nullptr;
    QComboBox *picker = nullptr;
};

void TestGrid::init()
{
    QVERIFY(openForm());
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    picker = child<QComboBox>(form.get(), "ComboBox1");
}

void TestGrid::clickOpensPicker_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("channel 1") << 1;
    QTest::newRow("channel 7") << 7;
    QTest::newRow("channel 16") << 16;
}

void TestGrid::clickOpensPicker()
{
    QFETCH(int, row);
    openPicker(row);
    QCOMPARE(picker->geometry(), QRect(78, row * 23 + 98, 253, 22));
    QCOMPARE(picker->currentIndex(), 0);
    QCOMPARE(picker->currentText(), QStringLiteral("---"));
    QCOMPARE(grid->row(), row);
    QCOMPARE(grid->col(), 1);
    QCOMPARE(QApplication::focusWidget() == picker || picker->view()->isVisible(), true);
    if (row == 16) // its bottom edge level with the grid's
        QCOMPARE(picker->geometry().bottom(), 466 + 21);
}

void TestGrid::noteAndHeaderCells()
{
    QTest::mouseMove(grid, cellCentre(3, 4));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(3, 4));
    QVERIFY(picker->isHidden());
    QCOMPARE(grid->col(), 3);
    QCOMPARE(grid->row(), 4);

    QTest::mouseMove(grid, cellCentre(1, 0));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(1, 0));
    QVERIFY(picker->isHidden());
}

void TestGrid::chooseWithKeys_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("orderCode");

    QTest::newRow("one-letter code") << 1 << "L  "
                                     << "298,-"
                                     << "VM101";
    QTest::newRow("two-letter code") << 2 << "LP "
                                     << "298,-"
                                     << "VM102";
    QTest::newRow("three-letter code") << 3 << "LPG"
                                       << "1975,-"
                                       << "VM103";
    QTest::newRow("first separator") << 0 << "---"
                                     << "0,-"
                                     << "---";
    QTest::newRow("middle separator") << 46 << "---"
                                      << "0,-"
                                      << "---";
    QTest::newRow("serial bus") << 54 << "MB "
                                << "1570,-"
                                << "VM154";
}

void TestGrid::chooseWithKeys()
{
    QFETCH(int, item);
    QFETCH(QString, cell);
    QFETCH(QString, total);
    QFETCH(QString, orderCode);

    openPicker(5);
    choose(item);
    QCOMPARE(grid->cell(1, 5), cell);
    QCOMPARE(grid->cell(2, 5), QString::number(item));
    QCOMPARE(label("Label13"), total);
    QCOMPARE(label("Label14"), orderCode);
    QCOMPARE(label("Label15"), total);
    QCOMPARE(QApplication::focusWidget(), grid);
}

void TestGrid::chooseWithMouse()
{
    openPicker(2);
    QAbstractItemView *list = picker->view();
    const QModelIndex index = list->model()->index(5, 0);
    list->scrollTo(index);
    QTest::qWait(QApplication::doubleClickInterval() + 50); // the list ignores a hasty release
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTRY_VERIFY(picker->isHidden());
    QCOMPARE(grid->cell(1, 2), QStringLiteral("CG "));
    QCOMPARE(grid->cell(2, 2), QStringLiteral("5"));
    QCOMPARE(label("Label13"), QStringLiteral("2227,-"));
}

void TestGrid::escapeLeavesChannel()
{
    openPicker(3);
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    QTRY_VERIFY(picker->isHidden());
    QVERIFY(grid->cell(1, 3).isEmpty());
    QVERIFY(grid->cell(2, 3).isEmpty());
    QCOMPARE(QApplication::focusWidget(), grid);

    // Escape on the closed picker, with the focus on it, hides it as well.
    openPicker(3);
    picker->hidePopup(); // committed "---" on closing, as the list does
    QCOMPARE(grid->cell(1, 3), QStringLiteral("---"));
    grid->setCell(1, 3, QString());
    grid->setCell(2, 3, QString());
    openPicker(3);
    picker->view()->hide();
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(picker->isHidden());
}

void TestGrid::preselectsPreviousChoice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<Language>("switchTo");
    for (int item : {1, 13, 29, 31, 33, 35, 47, 54}) {
        QTest::addRow("item %d, same language", item) << item << Language::English;
        QTest::addRow("item %d, other language", item) << item << Language::Czech;
    }
}

void TestGrid::preselectsPreviousChoice()
{
    QFETCH(int, item);
    QFETCH(Language, switchTo);

    openPicker(8);
    choose(item);
    TestSupport::switchTo(*form, switchTo);
    openPicker(8);
    QCOMPARE(picker->currentIndex(), item);
    QTest::keyClick(picker->view(), Qt::Key_Escape);
}

void TestGrid::labelsFollowHighlight()
{
    openPicker(1);
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QCOMPARE(label("Label14"), QStringLiteral("VM103"));
    QCOMPARE(label("Label15"), QStringLiteral("1975,-"));
    QTest::keyClick(picker->view(), Qt::Key_Escape);
}

void TestGrid::currentCellMarkedActiveOrNot()
{
    // The window looks the same before the window manager activates it,
    // while it is active and after another window has taken over: the
    // current cell stays marked as long as the grid holds the window's
    // focus. Focus on another control unmarks it.
    const QPoint centre = cellCentre(1, 1);
    const auto cellColour = [this, centre] { return grid->grab().toImage().pixelColor(centre); };
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = grid->palette().color(QPalette::Active, QPalette::Base);
    QVERIFY(highlight != base);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(grid->hasFocus());
    QCOMPARE(cellColour(), highlight);

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form->isActiveWindow());
    QVERIFY(!grid->hasFocus());
    QCOMPARE(cellColour(), highlight);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(cellColour(), highlight);

    auto *box = child<QWidget>(form.get(), "CheckBoxRV8");
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(cellColour(), base);
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(cellColour(), base);

    // The focus given back to the grid while the window is in the
    // background, and taken from it again before the window is active: the
    // grid hears of neither, and is still unmarked on the screen once the
    // window is active with the box focused.
    grid->setFocus(Qt::OtherFocusReason);
    grid->repaint();
    box->setFocus(Qt::OtherFocusReason);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_VERIFY(box->hasFocus());
    QTest::qWait(50); // the repaints that activation brings
    const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
    QCOMPARE(screen.pixelColor(grid->mapTo(form.get(), centre)), base);
}

void TestGrid::removeModule()
{
    openPicker(6);
    choose(3); // 1975
    openPicker(7);
    choose(1); // 298
    grid->setCell(3, 6, QStringLiteral("pec 1"));
    QCOMPARE(label("Label13"), QStringLiteral("2273,-"));

    auto *menu = child<QMenu>(form.get(), "PopupMenu1");
    QTest::mouseMove(grid, cellCentre(1, 6)); // the pointer makes the row current
    QTest::mouseClick(grid, Qt::RightButton, {}, cellCentre(1, 6));
    QTRY_VERIFY(menu->isVisible());
    QAction *remove = child<QAction>(form.get(), "Odebratmodul1");
    QCOMPARE(remove->text(), QStringLiteral("Remove input module"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    QTRY_VERIFY(!menu->isVisible());

    for (int col = 1; col <= 3; ++col)
        QVERIFY(grid->cell(col, 6).isEmpty());
    QCOMPARE(grid->cell(1, 7), QStringLiteral("L  "));
    QCOMPARE(label("Label13"), QStringLiteral("298,-"));
}

void TestGrid::noMenuOnEmptyOrNoteCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("empty module cell") << 1 << 9;
    QTest::newRow("note of a filled row") << 3 << 10;
}

void TestGrid::noMenuOnEmptyOrNoteCell()
{
    QFETCH(int, col);
    QFETCH(int, row);

    openPicker(10);
    choose(4);
    QTest::mouseMove(grid, cellCentre(col, row));
    QTest::mouseClick(grid, Qt::RightButton, {}, cellCentre(col, row));
    QTest::qWait(50);
    QVERIFY(!child<QMenu>(form.get(), "PopupMenu1")->isVisible());
}

void TestGrid::longNote()
{
    // A note of any length is drawn as far as it fits, and drawing goes on.
    grid->setCell(3, 2, QString(200000, u'x') + QStringLiteral("\r\n") + QString(1000, u'ř'));
    grid->setCell(3, 3, QStringLiteral("řádek 1\nřádek 2\n\n\n\n"));
    const QImage image = grid->grab().toImage();
    QVERIFY(!image.isNull());
    const QRect cell = grid->cellRect(3, 2).translated(grid->clientOrigin());
    int inked = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    QVERIFY(inked > 50); // the part that fits shows
}

void TestGrid::longLinesLookAsDrawnWhole_data()
{
    QTest::addColumn<QString>("text");
    const auto repeated = [](const QString &piece, qsizetype length) {
        QString text;
        while (text.size() < length)
            text += piece;
        return text.left(length);
    };
    QTest::newRow("kerned latin") << repeated(QStringLiteral("AVATAR To Wave, \"LY\" Tj. "), 3001);
    QTest::newRow("czech") << repeated(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. "),
                                       2500);
    QTest::newRow("tabs") << repeated(QStringLiteral("col\tcol\t\tend "), 1600);
    QTest::newRow("right to left mixed")
        << repeated(QStringLiteral("שלום עולם 123 hello מדידה 45,6 °C "), 2700);
    QTest::newRow("arabic") << repeated(QStringLiteral("مرحبا بالعالم قياس الحرارة "), 2200);
    QTest::newRow("east asian") << repeated(QStringLiteral("温度測定 チャンネル 온도 "), 1800);
    QTest::newRow("two long lines") << repeated(QStringLiteral("první řádek "), 1300)
                                           + QStringLiteral("\r\n")
                                           + repeated(QStringLiteral("second line "), 1700);
    QTest::newRow("short then long")
        << QStringLiteral("krátký\n") + repeated(QStringLiteral("WAVE to "), 5000);
    // Beyond what is laid out whole the place of the part that shows is
    // added up from the characters' own advances: exact where nothing is
    // kerned or joined.
    QTest::newRow("very long, unkerned") << repeated(QStringLiteral("0123 4567 89 "), 300000);
    QTest::newRow("very long, unkerned, then short")
        << repeated(QStringLiteral("0123 4567 89 "), 30001) + QStringLiteral("\nkrátký");
    QTest::newRow("kerned latin at 1.5x") << repeated(QStringLiteral("AVATAR To Wave, "), 3001);
    QTest::newRow("right to left mixed at 1.5x")
        << repeated(QStringLiteral("שלום עולם 123 hello מדידה 45,6 °C "), 2700);
}

// A note cell keeps only what shows of a long line; the cell must look as if
// the whole line were drawn centred, as it is for a short one.
void TestGrid::longLinesLookAsDrawnWhole()
{
    QFETCH(QString, text);
    const QRect cell(7, 5, 228, 22);
    // On an unscaled screen and on one scaled by half again.
    const qreal ratio = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"1.5x") ? 1.5 : 1;
    const auto paint = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(250, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(Fonts::typedText());
        painter.setPen(Qt::black);
        draw(painter);
        return image;
    };
    // Every line drawn whole, centred in its strip of the cell.
    const auto whole = [&](const QString &shown) {
        return paint([&](QPainter &painter) {
            painter.setClipRect(cell);
            const int height = painter.fontMetrics().height();
            int top = cell.top();
            for (const QString &line :
                 shown.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
                if (top > cell.bottom())
                    break;
                painter.drawText(QRect(cell.left(), top, cell.width(), height),
                                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
                top += height;
            }
        });
    };
    CellPainting::CenteredLines kept;
    const auto drawnByCell = [&](const QString &shown) {
        return paint([&](QPainter &painter) { kept.draw(&painter, cell, shown); });
    };
    const QImage expected = whole(text);
    QVERIFY(expected != paint([](QPainter &) {})); // something shows at all
    QCOMPARE(drawnByCell(text), expected);
    QCOMPARE(drawnByCell(text), expected); // from what the cell kept
    // An edit makes a new text, which the cell shows instead.
    const QString edited = QStringLiteral("Zz") + text;
    QCOMPARE(drawnByCell(edited), whole(edited));
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
