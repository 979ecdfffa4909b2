// Clearing the whole order after a confirmation.
#include "TestSupport.h"

#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QScrollBar>

using namespace TestSupport;

// Drives the form's controls with mouse and keyboard to check what the reset button and the Escape
// key do to a filled-in order. configure() changes several kinds of control, and state() flattens
// what they show into a list of strings. pressReset() clicks the button with the answer to the
// question already arranged, because the message box is modal once it is open. Cases that expect
// no change compare state() before and after, while endState() goes through the cleared controls
// one by one.
Q_DECLARE_METATYPE(Language)

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestReset : public WindowTest
{
    Q_OBJECT

private slots:
    void onlyYesResets_data();
    void onlyYesResets();
    void question_data();
    void question();
    void endState();
    void calibrationStaysDisabledInEnglish();

private:
    void configure(); // a bit of everything
    QStringList state() const;
    // The answer is arranged before the click and the helper returns only after the modal box has
    // gone, or its wait has timed out, so a caller can look at the form straight away. A caller
    // that passes question gets the text the box asked.
    void pressReset(QMessageBox::StandardButton answer, QString *question = nullptr)
    {
        answerMessageBox(answer, question);
        QTest::mouseClick(child<QWidget>(form.get(), "BitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCheckBox *box(const char *name) { return child<QCheckBox>(form.get(), name); }
};

void TestReset::configure()
{
    clickBox(box("CheckBoxKX203"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible()); // the empty grid leads to channel 1
    // The keys go to the popup's view, which holds the open list. Down moves to another entry,
    // Return takes it, and the picker hides again.
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // Row 1 is the channel that was just given a module, row 9 gets a note and nothing else, so
    // clearing is tried on both kinds of row.
    grid->setCell(3, 1, QStringLiteral("boiler"));
    grid->setCell(3, 9, QStringLiteral("note only"));

    auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    clickBox(box("CheckBox2"));
    QTRY_VERIFY(adapters->view()->isVisible());
    // End jumps to the last adapter; endState() expects this to be index 2, which differs from the
    // 0 a reset must bring back.
    QTest::keyClick(adapters->view(), Qt::Key_End);
    QTest::keyClick(adapters->view(), Qt::Key_Return);
    QTRY_VERIFY(!adapters->view()->isVisible());
    clickBox(box("CheckBox1"));
    // Hovering belongs to what a reset undoes: endState() looks at both the shown picture and the
    // hover tag.
    QTest::mouseMove(box("CheckBox1"), QPoint(30, 8));
    child<QScrollBar>(form.get(), "ScrollBar1")->setValue(250);
}

// Adds two label texts, the scroll position and the picture number to what configuration() gives.
// Numbers are turned into text so that a single list comparison covers everything, and a mismatch
// is reported with the index of the entry that differs.
QStringList TestReset::state() const
{
    QStringList state = configuration(*form);
    for (const char *name : {"Label14", "Label15"})
        state << child<QLabel>(form.get(), name)->text();
    state << QString::number(child<QScrollBar>(form.get(), "ScrollBar1")->value())
          << QString::number(form->shownPicture());
    return state;
}

// Both rows must leave the form as it was; the Yes answer is covered by endState().
void TestReset::onlyYesResets_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("No") << QMessageBox::No;
    QTest::newRow("the close box") << QMessageBox::NoButton;
}

void TestReset::onlyYesResets()
{
    QFETCH(QMessageBox::StandardButton, answer);
    configure();
    const QStringList before = state();
    pressReset(answer);
    QCOMPARE(state(), before);

    // Escape in the box answers No as well.
    whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // Clicked directly, since pressReset() would arrange an answer of its own beside the Escape
    // key.
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn1"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(state(), before);
}

void TestReset::question_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Czech") << Language::Czech
                           << QStringLiteral(
                                  "Opravdu si přejete vynulovat veškeré provedené volby ?");
    QTest::newRow("English") << Language::English
                             << QStringLiteral("Do you wish to delete all items ?");
}

// Answers No, as only the wording counts here. pressReset() waits for the box to close, so the
// text has arrived by the time it is compared.
void TestReset::question()
{
    QFETCH(Language, language);
    QFETCH(QString, text);
    switchTo(*form, language);
    QString asked;
    pressReset(QMessageBox::No, &asked);
    QCOMPARE(asked, text);
}

void TestReset::endState()
{
    configure();
    // These checks prove that configure() took effect. Without them the checks after the reset
    // could pass on a form that was never filled in.
    QVERIFY(box("CheckBoxKX203")->isChecked());
    QVERIFY(!box("CheckBox3")->isEnabled());
    QCOMPARE(child<QComboBox>(form.get(), "ComboBox2")->currentIndex(), 2);
    QCOMPARE(child<TStringGrid>(form.get(), "StringGrid1")->cell(1, 1), QStringLiteral("L  "));
    // Escape is the window's reset key when the focused control leaves it alone.
    child<QWidget>(form.get(), "StringGrid1")->setFocus();
    answerMessageBox(QMessageBox::Yes);
    QTest::keyClick(child<QWidget>(form.get(), "StringGrid1"), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    for (QCheckBox *box : form->findChildren<QCheckBox *>()) {
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        // CheckBox29 may stay disabled after a reset, depending on the language;
        // calibrationStaysDisabledInEnglish() checks it by itself.
        QVERIFY2(box->isEnabled() || box->objectName() == u"CheckBox29",
                 qPrintable(box->objectName()));
        if (box->objectName().startsWith(u"CheckBoxRV") || box->objectName() == u"CheckBoxKX203")
            QVERIFY(!box->font().bold());
    }
    for (const char *name : {"ComboBox2", "ComboBox3"}) {
        auto *list = child<QComboBox>(form.get(), name);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!list->isEnabled());
    }
    QVERIFY(child<QComboBox>(form.get(), "ComboBox1")->isHidden());
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // Row 0 holds the headers, so the channels are rows 1 to 16. Their numbers in column 0 must
    // survive, while columns 1 to 3 are emptied, the notes in rows 1 and 9 included.
    for (int row = 1; row <= 16; ++row) {
        QCOMPARE(grid->cell(0, row), QString::number(row));
        for (int col = 1; col <= 3; ++col)
            QVERIFY(grid->cell(col, row).isEmpty());
    }
    QVERIFY(!grid->cell(1, 0).isEmpty()); // the headers stay
    QCOMPARE(child<QLabel>(form.get(), "Label13")->text(), QStringLiteral("0,-"));
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("---"));
    QCOMPARE(child<QLabel>(form.get(), "Label15")->text(), QStringLiteral("0,-"));
    QCOMPARE(form->shownPicture(), 0);
    QCOMPARE(form->hoverTag(), -1);
    QCOMPARE(child<QScrollBar>(form.get(), "ScrollBar1")->value(), 0);
    // The scroll value alone would not show that the contents moved back with it, so two positions
    // are checked as well.
    QCOMPARE(child<QWidget>(form.get(), "Panel1")->y(), 5);
    QCOMPARE(child<QWidget>(form.get(), "GroupBox2")->y(), 510);

    // The adapter list offers the first type again.
    auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    // Ticking CheckBox2 opens the list as it did in configure(); index 0 now shows that the
    // earlier choice of index 2 is forgotten.
    clickBox(box("CheckBox2"));
    QTRY_VERIFY(adapters->view()->isVisible());
    QCOMPARE(adapters->currentIndex(), 0);
    QTest::keyClick(adapters->view(), Qt::Key_Escape);
}

// The first reset runs in the language the form starts with, so the case relies on that not being
// Czech. The box is looked at again after a second reset in Czech, which must enable it.
void TestReset::calibrationStaysDisabledInEnglish()
{
    pressReset(QMessageBox::Yes);
    QVERIFY(!box("CheckBox29")->isEnabled());
    switchTo(*form, Language::Czech);
    pressReset(QMessageBox::Yes);
    QVERIFY(box("CheckBox29")->isEnabled());
}

QTEST_MAIN(TestReset)
#include "tst_reset.moc"
