// Every caption fits its control in both languages with the fonts chosen.
#include "TestSupport.h"

#include "widgets/CheckBox.h"
#include "widgets/Fonts.h"
#include "widgets/GroupBox.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

using namespace TestSupport;

// Measures the captions of the real window against the widgets that hold them, and checks which
// fonts Qt actually resolved. The caption tests run once per language row from addLanguages(),
// switch the form first, and only then compare wanted widths, given widths and neighbouring
// positions. The form comes from the WindowTest base, and widgets are found by object name, so
// renaming one in the form breaks its check here.
Q_DECLARE_METATYPE(Language)

class TestFonts : public WindowTest
{
    Q_OBJECT

private slots:
    void families();
    void accessories_data();
    void accessories();
    void otherCaptions_data();
    void otherCaptions();

private:
    void addLanguages();
};

void TestFonts::addLanguages()
{
    // The column name and type must match QFETCH(Language, language) in the tests that read it.
    QTest::addColumn<Language>("language");
    QTest::newRow("Czech") << Language::Czech;
    QTest::newRow("English") << Language::English;
}

void TestFonts::families()
{
    // QFontInfo describes the font the system matched, not the one requested, so a silent
    // substitute shows up here. Two families are accepted because the Liberation fonts have the
    // same character widths as their counterparts.
    const QFontInfo dialog(Fonts::dialog());
    QVERIFY2(dialog.family() == u"Liberation Sans" || dialog.family() == u"Arial",
             qPrintable(dialog.family()));
    QCOMPARE(dialog.pixelSize(), 11);

    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"}) {
        const QFontInfo model(child<QWidget>(form.get(), name)->font());
        QVERIFY2(model.family() == u"Liberation Serif" || model.family() == u"Times New Roman",
                 qPrintable(model.family()));
        QCOMPARE(model.pixelSize(), 29);
    }

    // The version mark: Times New Roman bold at a character height of 13.
    const QFontInfo version(child<QWidget>(form.get(), "Label16")->font());
    QVERIFY2(version.family() == u"Liberation Serif" || version.family() == u"Times New Roman",
             qPrintable(version.family()));
    QVERIFY(version.bold());
    QCOMPARE(version.pixelSize(), 13);
}

void TestFonts::accessories_data()
{
    addLanguages();
}

void TestFonts::accessories()
{
    QFETCH(Language, language);
    // Switch before measuring, since the captions and their widths change with the language.
    switchTo(*form, language);

    auto *group = child<QWidget>(form.get(), "GroupBox2");
    for (TCheckBox *box : form->accessoryBoxes()) {
        const QString what = box->objectName() + QStringLiteral(": ") + box->text();
        QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(what));
        QVERIFY2(box->fontMetrics().height() <= box->height(), qPrintable(what));
        // Positions are relative to the parent and right() is x + width - 1. In a group 300 pixels
        // wide the last permitted column is 297, which leaves two free at the edge.
        QVERIFY2(box->geometry().right() < group->width() - 2, qPrintable(what));
    }
    // The two boxes with a variant list end before their list begins.
    QVERIFY(child<QWidget>(form.get(), "CheckBox2")->geometry().right()
            < child<QWidget>(form.get(), "ComboBox2")->x());
    QVERIFY(child<QWidget>(form.get(), "CheckBox18")->geometry().right()
            < child<QWidget>(form.get(), "ComboBox3")->x());

    for (QLabel *label : group->findChildren<QLabel *>()) {
        // isHidden() is true only for a widget hidden explicitly, not for one whose window is not
        // shown.
        if (label->isHidden())
            continue;
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        QVERIFY2(label->geometry().right() < group->width() - 2, qPrintable(label->text()));
    }
    for (QComboBox *list : group->findChildren<QComboBox *>()) {
        for (int i = 0; i < list->count(); ++i) {
            // A list 100 pixels wide leaves 76 for text. Each entry is measured, not just the
            // current one.
            const int room = list->width() - 24; // the arrow and the frame
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= room,
                     qPrintable(list->itemText(i)));
        }
    }
}

void TestFonts::otherCaptions_data()
{
    addLanguages();
}

void TestFonts::otherCaptions()
{
    QFETCH(Language, language);
    switchTo(*form, language);

    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"}) {
        auto *box = child<QCheckBox>(form.get(), name);
        QVERIFY2(box->sizeHint().width() <= box->width(), name);
    }
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        auto *button = child<QPushButton>(form.get(), name);
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    }
    for (TGroupBox *box : form->findChildren<TGroupBox *>()) {
        // The title is measured in the bold dialog font, not in the font the box reports. A
        // 90-pixel title needs a box at least 99 wide.
        const int width = QFontMetrics(Fonts::dialogBold()).horizontalAdvance(box->title());
        QVERIFY2(8 + width < box->width(), qPrintable(box->title()));
    }
    auto *version = child<QLabel>(form.get(), "Label16");
    QVERIFY(version->sizeHint().width() <= version->width());

    // The price box: each caption ends before the value beside it.
    const auto right = [this](const char *name) {
        // The last column inside the label: at x 10 and 50 wide it is 59, so the neighbour may
        // start at 60.
        return child<QLabel>(form.get(), name)->geometry().right();
    };
    const auto left = [this](const char *name) { return child<QLabel>(form.get(), name)->x(); };
    QVERIFY(right("Label11") < left("Label14"));
    QVERIFY(right("Label10") < left("Label15"));
    QVERIFY(right("Label12") < left("Label13"));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
