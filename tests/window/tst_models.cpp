// Choosing the data logger model: at most one, the protective-case model's
// included accessories, and the lead on to the first channel.
#include "TestSupport.h"

#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>

using namespace TestSupport;

// Clicks the model and accessory boxes as a user would and checks the ticks, the locks and the
// total shown after each change. transitions() covers switching between models, the next two tests
// the accessories that CheckBoxKX203 takes over and gives back, and picker() when the channel list
// opens by itself. An open picker has to be closed before the next click, which is what
// closePicker() is for. The expected totals contain catalogue prices, so a price change has to be
// carried over here.
class TestModels : public WindowTest
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void caseModelLocksItsAccessories();
    void otherModelFreesThem();
    void picker_data();
    void picker();

private:
    QCheckBox *box(const char *name) { return child<QCheckBox>(form.get(), name); }
    QString total() { return child<QLabel>(form.get(), "Label13")->text(); }
    // Does nothing when the picker is not showing, so callers need not know whether their click
    // opened it. Escape goes to the list's view, which is what takes the keys while it is open.
    void closePicker()
    {
        auto *picker = child<QComboBox>(form.get(), "ComboBox1");
        if (picker->isVisible())
            QTest::keyClick(picker->view(), Qt::Key_Escape);
    }
};

void TestModels::transitions_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("total");

    QTest::newRow("RV8") << QStringList{"CheckBoxRV8"} << "CheckBoxRV8"
                         << "15990,-";
    QTest::newRow("RV8 then RV8W") << QStringList{"CheckBoxRV8", "CheckBoxRV8W"} << "CheckBoxRV8W"
                                   << "18980,-";
    QTest::newRow("RV8W then KX203")
        << QStringList{"CheckBoxRV8W", "CheckBoxKX203"} << "CheckBoxKX203"
        << "23050,-";
    // The second click unticks the model. The empty name matches none of the three boxes, so all
    // must be unticked.
    QTest::newRow("RV8 ticked twice") << QStringList{"CheckBoxRV8", "CheckBoxRV8"} << ""
                                      << "0,-";
    QTest::newRow("KX203 then RV8") << QStringList{"CheckBoxKX203", "CheckBoxRV8"} << "CheckBoxRV8"
                                    << "15990,-";
}

void TestModels::transitions()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, ticked);
    QFETCH(QString, total);

    for (const QString &name : clicks) {
        clickBox(form->findChild<QWidget *>(name));
        closePicker(); // ticking a model on an empty grid opens it
    }
    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"})
        QCOMPARE(box(name)->isChecked(), ticked == QLatin1StringView(name));
    // The fetched total hides the method of the same name, hence this->.
    QCOMPARE(this->total(), total);
}

void TestModels::caseModelLocksItsAccessories()
{
    // Ticked by the user before: the model takes them over all the same.
    clickBox(box("CheckBox3"));
    clickBox(box("CheckBox28"));
    clickBox(box("CheckBoxKX203"));
    closePicker();

    for (const char *name : {"CheckBox3", "CheckBox17", "CheckBox18"}) {
        QVERIFY2(box(name)->isChecked(), name);
        QVERIFY2(!box(name)->isEnabled(), name);
    }
    QVERIFY(!box("CheckBox28")->isChecked());
    QVERIFY(!box("CheckBox28")->isEnabled());
    // CheckBox18 is ticked but locked, and the cable list needs it both ticked and enabled.
    auto *cable = child<QComboBox>(form.get(), "ComboBox3");
    QVERIFY(!cable->isEnabled());
    QVERIFY(!cable->view()->isVisible());
    QCOMPARE(total(), QStringLiteral("23050,-")); // included, so not charged

    clickBox(box("CheckBox1"));
    // CheckBox1 is not included and adds its own price: 23050 + 2850 = 25900.
    QCOMPARE(total(), QStringLiteral("25900,-"));

    clickBox(box("CheckBoxKX203")); // unticking the case model frees them
    for (const char *name : {"CheckBox3", "CheckBox17", "CheckBox18", "CheckBox28"}) {
        QVERIFY2(!box(name)->isChecked(), name);
        QVERIFY2(box(name)->isEnabled(), name);
    }
    // Only CheckBox1 is left. CheckBox3, ticked by the user before the model took it over, does
    // not come back.
    QCOMPARE(total(), QStringLiteral("2850,-"));
}

void TestModels::otherModelFreesThem()
{
    clickBox(box("CheckBoxRV8"));
    closePicker();
    clickBox(box("CheckBox17"));
    // The model's 15990 plus 4930 for CheckBox17, which is charged here because RV8 does not
    // include it.
    QCOMPARE(total(), QStringLiteral("20920,-"));

    // Another model clears the four, also when the user ticked them.
    clickBox(box("CheckBoxRV8W"));
    QVERIFY(!box("CheckBox17")->isChecked());
    // The price of RV8W alone, so the 4930 went together with the tick.
    QCOMPARE(total(), QStringLiteral("18980,-"));

    clickBox(box("CheckBoxKX203"));
    clickBox(box("CheckBoxRV8"));
    for (const char *name : {"CheckBox3", "CheckBox17", "CheckBox18", "CheckBox28"}) {
        QVERIFY2(!box(name)->isChecked(), name);
        QVERIFY2(box(name)->isEnabled(), name);
    }
    // Unticking RV8 leaves the accessories alone.
    clickBox(box("CheckBox4"));
    clickBox(box("CheckBoxRV8"));
    QVERIFY(box("CheckBox4")->isChecked());
    // The price of CheckBox4 by itself, now that no model is ticked.
    QCOMPARE(total(), QStringLiteral("195,-"));
}

void TestModels::picker_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty grid") << "" << true;
    // Cells hold the first three characters of a picker item, so a two-letter code keeps its
    // trailing space.
    QTest::newRow("a module") << "PT " << false;
    // A separator costs nothing but still counts as a filled channel.
    QTest::newRow("a separator") << "---" << false;
}

void TestModels::picker()
{
    QFETCH(QString, cell);
    QFETCH(bool, opens);

    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // Channel 9 rather than 1, to show that a filled cell further down also keeps the picker shut.
    grid->setCell(1, 9, cell);
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    clickBox(box("CheckBoxRV8W"));
    QCOMPARE(picker->isVisible(), opens);
    if (opens) {
        // 23 is a row's 22 pixels plus its line, giving a top of 121 here.
        QCOMPARE(picker->y(), 1 * 23 + 98); // over channel 1
        QCOMPARE(picker->currentIndex(), 0);
        // The list may drop down only after the click has returned, so this check waits.
        QTRY_VERIFY(picker->view()->isVisible());
        QCOMPARE(grid->row(), 1);
        closePicker();
    }
    clickBox(box("CheckBoxRV8W")); // unticking never opens it
    QVERIFY(!picker->isVisible());
}

QTEST_MAIN(TestModels)
#include "tst_models.moc"
