// What the pointer shows: picture, order code and price of the item under
// it, the bold highlight and focus, and that no picture is decoded twice.
#include "TestSupport.h"

#include "viewer/Pictures.h"
#include "widgets/CheckBox.h"
#include "widgets/Image.h"
#include "widgets/StringGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace TestSupport;

// Moves the pointer over the widgets of an open form and reads the outcome back from the labels,
// shownPicture(), hoverTag(), fonts and cursor shapes. init() opens a form and fetches its grid
// before a test function or data row runs, and cleanup() closes it, so no hover state carries over
// from one to the next. The hover() helpers bring the pointer in, scrolling an accessory into view
// where needed. Decode counts are compared with a value read earlier in the same test, as only the
// difference matters. Tests that look for a cleared or unchanged panel first visit an item, so
// that there is something to clear or keep.
class TestHover : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessories_data();
    void accessories();
    void oneDecodePerVisit();
    void adapterFollowsItsList();
    void calibrationByModules_data();
    void calibrationByModules();
    void disabledBoxIsBackground();
    void models();
    void otherWindowClosesPicker();
    void channelGrid();
    void gridRowsAndNotes_data();
    void gridRowsAndNotes();
    void backgrounds();
    void blankPreviewStays();
    void clickableCaptionFollowsText();
    void brokenPicture();

private:
    QString label(const char *name) { return child<QLabel>(form.get(), name)->text(); }
    // The number is the one in the object name, so box(5) finds "CheckBox5" at any depth of the
    // form. A number without a box gives null, and the callers use the result unchecked.
    TCheckBox *box(int number)
    {
        return form->findChild<TCheckBox *>(QStringLiteral("CheckBox%1").arg(number));
    }
    // Qt drops a move to where the pointer already is, so arrive from a pixel away.
    void hover(QWidget *widget, QPoint pos = {30, 8})
    {
        // The neighbouring pixel has to lie on the same target as pos, or the first move would
        // visit something else on the way.
        QTest::mouseMove(widget, pos + QPoint(1, 0));
        QTest::mouseMove(widget, pos);
    }
    // Scrolls an accessory box into view first.
    void hover(TCheckBox *accessory, QPoint pos = {30, 8})
    {
        auto *scroll = child<QScrollBar>(form.get(), "ScrollBar1");
        // Only a box whose point 20 pixels below its top falls past the form's lower edge is
        // scrolled to. One scrolled off above the top is not brought back, so a test that has
        // scrolled down sets the bar itself.
        if (accessory->mapTo(form.get(), QPoint(0, 20)).y() > form->height())
            scroll->setValue(accessory->y());
        // The cast selects the overload for plain widgets; without it the call would resolve to
        // this same function and recurse without end.
        hover(static_cast<QWidget *>(accessory), pos);
    }
    // A single move without the one-pixel approach, so the pointer must be somewhere else
    // beforehand, or Qt drops it.
    void toBackground() { QTest::mouseMove(form.get(), QPoint(820, 645)); }
    // Fills channels 1 to count as a choice in the picker would: the code goes in column 1 and the
    // item's index, as text, in column 2. Rows beyond count keep what they had.
    void fillChannels(int count)
    {
        for (int row = 1; row <= count; ++row) {
            grid->setCell(1, row, QStringLiteral("TG "));
            grid->setCell(2, row, QStringLiteral("30"));
        }
    }

    // Belongs to the form that is open, hence fetched again in init() for each new one.
    TStringGrid *grid = nullptr;
};

void TestHover::init()
{
    // A failure here makes Qt Test skip the test function, so no test runs with a null form or
    // grid.
    QVERIFY(openForm());
    grid = child<TStringGrid>(form.get(), "StringGrid1");
}

void TestHover::cleanup()
{
    closeForm();
    // brokenPicture() points this process-wide setting at a temporary folder. Resetting it here,
    // not at the end of that test, also covers a check that fails and returns early.
    Pictures::setDirectory(QStringLiteral(":/pictures"));
}

void TestHover::accessories_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("orderCode");
    QTest::addColumn<QString>("price");
    // The picture's number is independent of the box's: box 5 shows picture 19, box 30 picture 36.
    QTest::addColumn<int>("picture");

    QTest::newRow("software") << 1 << "TQ850"
                              << "2850,-" << 30;
    QTest::newRow("adapter") << 2 << "E3284"
                             << "680,-" << 1;
    // Boxes 30 and 31 have a price but no order code, so the label keeps the dashes while the
    // price and picture still change.
    QTest::newRow("back-up 1.3 Ah") << 30 << "---"
                                    << "10835,-" << 36;
    QTest::newRow("back-up 7 Ah") << 31 << "---"
                                  << "4520,-" << 37;
    QTest::newRow("SMS port") << 5 << "KX173"
                              << "790,-" << 19;
    QTest::newRow("wall holders") << 14 << "KX140"
                                  << "195,-" << 11;
    QTest::newRow("cable") << 18 << "KX152"
                           << "440,-" << 13;
    QTest::newRow("modem supply") << 23 << "KX128/3"
                                  << "420,-" << 32;
}

void TestHover::accessories()
{
    QFETCH(int, number);
    QFETCH(QString, orderCode);
    QFETCH(QString, price);
    QFETCH(int, picture);

    hover(box(number));
    QCOMPARE(label("Label14"), orderCode);
    QCOMPARE(label("Label15"), price);
    QCOMPARE(form->shownPicture(), picture);
    QCOMPARE(form->hoverTag(), number);
    QCOMPARE(QApplication::focusWidget(), box(number));
    QVERIFY(box(number)->font().bold());
    // Summed over the form's check boxes, models included, so a total of 1 together with the check
    // above proves that no other box stayed bold.
    int bold = 0;
    for (TCheckBox *other : form->findChildren<TCheckBox *>())
        bold += other->font().bold();
    QCOMPARE(bold, 1);
}

void TestHover::oneDecodePerVisit()
{
    hover(box(5));
    // Read after the first hover, so the decode that visit may need is already counted. The loop
    // then stops at 28 places on the box, x from 10 to 199, and none may add to it.
    const int decodes = Pictures::decodeCount();
    for (int x = 10; x < 200; x += 7)
        hover(box(5), QPoint(x, 8));
    QCOMPARE(Pictures::decodeCount(), decodes);

    hover(box(6)); // the next box
    QCOMPARE(Pictures::decodeCount(), decodes + 1);
    QCOMPARE(form->shownPicture(), 20);
    QVERIFY(!box(5)->font().bold());

    // Over the group box between the boxes the panel stays, so coming back
    // reloads nothing.
    hover(child<QWidget>(form.get(), "GroupBox2"), box(6)->geometry().topRight() + QPoint(5, 8));
    // The highlight goes although the panel stays: leaving the box and clearing the panel are
    // separate effects.
    QVERIFY(!box(6)->font().bold());
    QCOMPARE(label("Label14"), QStringLiteral("KX176"));
    hover(box(6));
    QCOMPARE(Pictures::decodeCount(), decodes + 1);

    // The models and the grid keep flags of their own.
    child<QScrollBar>(form.get(), "ScrollBar1")->setValue(0);
    // Two places on the same model cost one decode between them, which brings the difference to 2.
    hover(child<QWidget>(form.get(), "CheckBoxRV8"), QPoint(40, 12));
    hover(child<QWidget>(form.get(), "CheckBoxRV8"), QPoint(60, 12));
    QCOMPARE(Pictures::decodeCount(), decodes + 2);
    // Two channel rows and then the note column, at x 400: one decode for all three, as the grid
    // shows the same picture 4 throughout.
    hover(grid, QPoint(100, 60));
    hover(grid, QPoint(120, 200));
    hover(grid, QPoint(400, 300));
    QCOMPARE(Pictures::decodeCount(), decodes + 3);
    QCOMPARE(form->shownPicture(), 4);
}

void TestHover::adapterFollowsItsList()
{
    auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    // Ticking box 2 opens the list of adapter types. One step down leads from the first type,
    // E3284 with picture 1 as in accessories_data(), to E3461 with picture 2.
    clickBox(box(2));
    QTRY_VERIFY(adapters->view()->isVisible());
    QTest::keyClick(adapters->view(), Qt::Key_Down);
    QTest::keyClick(adapters->view(), Qt::Key_Return);
    QTRY_VERIFY(!adapters->view()->isVisible());
    clickBox(box(2)); // unticked: the hover still shows the chosen type
    hover(box(2));
    QCOMPARE(label("Label14"), QStringLiteral("E3461"));
    QCOMPARE(label("Label15"), QStringLiteral("300,-"));
    QCOMPARE(form->shownPicture(), 2);
}

void TestHover::calibrationByModules_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<QString>("orderCode");
    QTest::addColumn<QString>("price");
    // 8 and 9 lie on either side of the step in the price, so a limit off by one fails one of the
    // two rows.
    QTest::newRow("8 modules") << 8 << "VRC731"
                               << "1900,-";
    QTest::newRow("9 modules") << 9 << "VRC732"
                               << "2700,-";
}

void TestHover::calibrationByModules()
{
    QFETCH(int, modules);
    QFETCH(QString, orderCode);
    QFETCH(QString, price);

    // Box 29 is disabled in English and would not react to the pointer there.
    switchTo(*form, Language::Czech);
    fillChannels(modules);
    // In the row with 8 modules this is the ninth filled channel. Were it counted, the result
    // would be VRC732 at 2700 and not the expected VRC731 at 1900.
    grid->setCell(1, 12, QStringLiteral("---")); // separators do not count
    grid->setCell(2, 12, QStringLiteral("46"));
    child<QScrollBar>(form.get(), "ScrollBar1")->setValue(510);
    hover(box(29));
    QCOMPARE(label("Label14"), orderCode);
    QCOMPARE(label("Label15"), price);
    QCOMPARE(form->shownPicture(), 33);
    QCOMPARE(form->moduleCount(), modules);
}

void TestHover::disabledBoxIsBackground()
{
    // Gives the panel an item to keep; the checks below tell "unchanged" from "cleared" by box 7's
    // code and tag.
    hover(box(7));
    child<QScrollBar>(form.get(), "ScrollBar1")->setValue(510);
    hover(box(29)); // disabled in English
    QVERIFY(!box(29)->font().bold());
    QVERIFY(!box(7)->font().bold());
    QCOMPARE(label("Label14"), QStringLiteral("KX164")); // as over the group box
    QCOMPARE(form->hoverTag(), 7);
}

void TestHover::models()
{
    auto *rv8 = child<TCheckBox>(form.get(), "CheckBoxRV8");
    auto *rv8w = child<TCheckBox>(form.get(), "CheckBoxRV8W");
    hover(rv8, QPoint(50, 12));
    QCOMPARE(form->shownPicture(), 28);
    QCOMPARE(label("Label14"), QStringLiteral("RV8"));
    QCOMPARE(label("Label15"), QStringLiteral("15990,-"));
    QVERIFY(rv8->font().bold());
    QCOMPARE(QApplication::focusWidget(), rv8);
    QVERIFY(!rv8->isChecked()); // the hover alone ticks nothing

    // On the way to the next model the group box clears the panel.
    hover(child<QWidget>(form.get(), "GroupBox1"), QPoint(170, 30));
    // Unlike GroupBox2, which keeps the last accessory on show, GroupBox1 resets the panel between
    // its boxes.
    QCOMPARE(form->shownPicture(), 0);
    QCOMPARE(label("Label14"), QStringLiteral("---"));
    QVERIFY(!rv8->font().bold());
    hover(rv8w, QPoint(50, 12));
    QCOMPARE(form->shownPicture(), 29);
    QCOMPARE(label("Label15"), QStringLiteral("18980,-"));
    hover(child<TCheckBox>(form.get(), "CheckBoxKX203"), QPoint(50, 12));
    QCOMPARE(form->shownPicture(), 27);
    QCOMPARE(label("Label14"), QStringLiteral("KX203"));
    QCOMPARE(label("Label15"), QStringLiteral("23050,-"));
    QVERIFY(!rv8w->font().bold());
}

void TestHover::otherWindowClosesPicker()
{
    // Another window taking over closes the open list, which commits the
    // choice shown and hides the picker; pointing at a model afterwards
    // only shows it and ticks nothing.
    const QPoint cell = grid->clientOrigin() + grid->cellRect(1, 4).center();
    hover(grid, cell);
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(picker->isHidden());
    // Index 0 is the "---" entry. An empty cell would mean the choice was cancelled, as Escape
    // does, and not committed.
    QCOMPARE(grid->cell(2, 4), QStringLiteral("0"));

    auto *rv8w = child<TCheckBox>(form.get(), "CheckBoxRV8W");
    hover(rv8w, QPoint(50, 12));
    QVERIFY(!rv8w->isChecked());
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("RV8W"));
    // The total stays at zero, since the separator costs nothing and the model is only pointed at.
    QCOMPARE(child<QLabel>(form.get(), "Label13")->text(), QStringLiteral("0,-"));
}

void TestHover::channelGrid()
{
    // Written straight into the cells, so the picker has had no part in what the hover shows.
    // Index 36 leads to VM136, as 54 leads to VM154 elsewhere.
    grid->setCell(1, 3, QStringLiteral("K  "));
    grid->setCell(2, 3, QStringLiteral("36"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");

    hover(grid, grid->clientOrigin() + grid->cellRect(1, 3).center());
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->col(), 1);
    QVERIFY(picker->isHidden()); // following the pointer opens nothing
    QCOMPARE(label("Label14"), QStringLiteral("VM136"));
    QCOMPARE(label("Label15"), QStringLiteral("595,-"));
    QCOMPARE(form->shownPicture(), 4);
    // The tag carries the number of an accessory box; over the grid there is none.
    QCOMPARE(form->hoverTag(), -1);
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
    // Editing follows the pointer: off over the module column, on over the note column below. The
    // click on the note depends on the hover having switched it on.
    QVERIFY(!grid->editingEnabled());

    hover(grid, grid->clientOrigin() + grid->cellRect(3, 3).center());
    QCOMPARE(grid->col(), 3);
    QCOMPARE(label("Label14"), QStringLiteral("---"));
    QCOMPARE(label("Label15"), QStringLiteral("0,-"));
    QCOMPARE(grid->cursor().shape(), Qt::IBeamCursor);
    QVERIFY(grid->editingEnabled());

    // Over the note column a click edits the note in place.
    QTest::mouseClick(grid, Qt::LeftButton, {},
                      grid->clientOrigin() + grid->cellRect(3, 3).center());
    // The same pointer serves for the second edit further down, so the grid has to reuse one
    // editor and not create another.
    QLineEdit *editor = grid->editor();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("kotel 2"));
    // Moving within the cell during an edit must not end it; the "!" typed afterwards arrives only
    // if the editor is still open and keeps its text.
    hover(grid, grid->clientOrigin() + grid->cellRect(3, 3).center() + QPoint(20, 0));
    QTest::keyClicks(editor, QStringLiteral("!"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->cell(3, 3), QStringLiteral("kotel 2!"));
    QVERIFY(!editor->isVisible());

    // Escape takes an edit back, and neither key reaches the window's buttons.
    QTest::mouseClick(grid, Qt::LeftButton, {},
                      grid->clientOrigin() + grid->cellRect(3, 3).center());
    QVERIFY(editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral(" typo"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(grid->cell(3, 3), QStringLiteral("kotel 2!"));
    QVERIFY(!editor->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHover::gridRowsAndNotes_data()
{
    QTest::addColumn<QPoint>("pos"); // in the grid's client pixels
    // Rows are 23 pixels high and channel 1 starts at y 42, so channel 16 ends at 42 + 16 * 23 - 1
    // = 409 and 410 is already below it. At y 100 the row is (100 - 42) / 23 + 1 = 3. A row of -1
    // stands for no channel under the pointer.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("noteCursor");
    QTest::newRow("top of channel 1") << QPoint(100, 42) << 1 << false;
    QTest::newRow("last pixel of channel 16") << QPoint(100, 409) << 16 << false;
    QTest::newRow("below channel 16") << QPoint(100, 410) << -1 << false;
    // The cursor depends on x alone: from 318 on it is the note cursor, even where there is no
    // channel.
    QTest::newRow("note, below channel 16") << QPoint(400, 410) << -1 << true;
    QTest::newRow("note column edge") << QPoint(318, 100) << 3 << true;
    QTest::newRow("header") << QPoint(100, 20) << -1 << false;
}

void TestHover::gridRowsAndNotes()
{
    QFETCH(QPoint, pos);
    QFETCH(int, row);
    QFETCH(bool, noteCursor);

    // With a module in all 16 channels, dashes in the label can only come from the pointer's
    // place, never from an empty cell.
    for (int r = 1; r <= 16; ++r) {
        grid->setCell(1, r, QStringLiteral("MB "));
        grid->setCell(2, r, QStringLiteral("54"));
    }
    // Makes 10 the current row, which none of the data rows expects, so a position outside the
    // channels is seen to leave it alone.
    hover(grid, QPoint(150, 250)); // channel 10
    hover(grid, grid->clientOrigin() + pos);
    QCOMPARE(grid->row(), row > 0 ? row : 10);
    // Both conditions are needed: (318, 100) is on channel 3 but in the note column, and (100,
    // 410) is left of the notes but below the channels.
    const bool moduleShown = row > 0 && pos.x() < 318;
    QCOMPARE(label("Label14"), moduleShown ? QStringLiteral("VM154") : QStringLiteral("---"));
    QCOMPARE(grid->cursor().shape(), noteCursor ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void TestHover::backgrounds()
{
    hover(box(9));
    toBackground();
    QCOMPARE(form->shownPicture(), 0);
    QCOMPARE(label("Label14"), QStringLiteral("---"));
    QCOMPARE(label("Label15"), QStringLiteral("0,-"));
    QCOMPARE(form->hoverTag(), -1);
    // A white pixel in the middle of the preview shows that the image itself was blanked, not just
    // the number reset.
    const QImage preview = child<TImage>(form.get(), "Image1")->picture();
    QCOMPARE(preview.pixelColor(100, 80), QColor(Qt::white));

    // Leaving the grid across its panel lets the grid's picture load again.
    child<QScrollBar>(form.get(), "ScrollBar1")->setValue(0);
    hover(grid, QPoint(100, 100));
    const int decodes = Pictures::decodeCount();
    hover(child<QWidget>(form.get(), "Panel1"), QPoint(6, 300));
    hover(grid, QPoint(100, 120));
    // Without the crossing of Panel1 the grid would still count its picture as shown and the
    // difference would be 0, as oneDecodePerVisit() checks.
    QCOMPARE(Pictures::decodeCount(), decodes + 1);

    // The right-hand column changes nothing.
    hover(box(9));
    hover(child<QWidget>(form.get(), "Panel4"), QPoint(5, 5));
    // Still the code of box 9: Panel4 neither clears the panel nor shows anything of its own.
    QCOMPARE(label("Label14"), QStringLiteral("KX170"));
}

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // The counter does not own the widget. Qt drops the filter when the counter is destroyed, so
    // it may go out of scope before the preview does.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, which still paints itself as usual.
        return false;
    }
};

} // namespace

// The pointer crosses the background often; a preview that is blank already
// is not painted again, and one that changes is.
void TestHover::blankPreviewStays()
{
    auto *preview = child<TImage>(form.get(), "Image1");
    hover(box(9));
    toBackground();
    // Delivers the paint that blanking the preview has queued; left pending, it would reach the
    // counter and spoil the zero below.
    QCoreApplication::processEvents();
    PaintCounter counter(preview);
    for (int x = 700; x < 760; x += 10) {
        QTest::mouseMove(form.get(), QPoint(x, 500));
        // Handled after each of the six moves, so a repaint that one of them asks for is delivered
        // before the count is read.
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 0);
    QCOMPARE(preview->picture().pixelColor(100, 80), QColor(Qt::white));

    hover(box(9));
    QTRY_VERIFY(counter.paints > 0); // the item's picture
    // One change may bring more than one paint, so the next check asks for more than this number,
    // not for an exact one.
    const int shown = counter.paints;
    toBackground();
    QTRY_VERIFY(counter.paints > shown); // blank again
    QCOMPARE(form->shownPicture(), 0);
}

// A box is clicked on its indicator and its caption; when the caption
// changes, so does the part that takes the click.
void TestHover::clickableCaptionFollowsText()
{
    TCheckBox box;
    // Wide enough for x 300 to lie inside the widget with either caption; whether the click counts
    // then depends on the text alone.
    box.resize(400, 17);
    box.setText(QStringLiteral("KX"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint farRight(300, 8);
    QTest::mouseClick(&box, Qt::LeftButton, {}, farRight);
    QVERIFY(!box.isChecked()); // beyond the short caption
    box.setText(QString(60, u'W'));
    QTest::mouseClick(&box, Qt::LeftButton, {}, farRight);
    QVERIFY(box.isChecked()); // on the long one
    box.setText(QStringLiteral("KX"));
    QTest::mouseClick(&box, Qt::LeftButton, {}, farRight);
    // Still ticked because the click missed; a hit would have unticked the box.
    QVERIFY(box.isChecked()); // beyond the short one again
}

void TestHover::brokenPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Box 5 asks for picture 19 and box 6 for picture 20, so the two hovers cover a file that
    // cannot be decoded and one that does not exist.
    QFile broken(dir.filePath(QStringLiteral("19.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xE0 not really a picture");
    broken.close();
    Pictures::setDirectory(dir.path()); // 19 broken, 20 missing

    hover(box(5));
    // A picture that fails to load counts as none, the same 0 as over the background, while the
    // order code still follows the pointer.
    QCOMPARE(form->shownPicture(), 0);
    QCOMPARE(label("Label14"), QStringLiteral("KX173"));
    QCOMPARE(child<TImage>(form.get(), "Image1")->picture().pixelColor(10, 10), QColor(Qt::white));
    hover(box(6));
    QCOMPARE(form->shownPicture(), 0);
    QCOMPARE(label("Label14"), QStringLiteral("KX176"));
    QVERIFY(!QApplication::activeModalWidget()); // nothing to tell the user
}

// Supplies main(), with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHover)
#include "tst_hover.moc"
