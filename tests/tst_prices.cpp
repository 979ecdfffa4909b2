// The order total, computed whole from what the window shows.
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"

#include <QTest>

using PriceCalculator::Input;

// Hands PriceCalculator::compute() inputs built by hand and compares the total and the module
// count with sums written out from single prices. order() sets the accessory boxes, withModules()
// fills the module cells, and the rows set the remaining fields themselves. The metatype
// declaration lets an Input travel through QtTest's data table from total_data() to total().
Q_DECLARE_METATYPE(Input)

namespace {

// Panel order of the accessory boxes and their rows of the price list.
constexpr int PanelTags[31] = {1,  2,  30, 31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                               15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

// Boxes are matched by tag and not by position: order({30}) ticks accessories[2], because
// PanelTags[2] is 30. A tag missing from the table would be ignored silently. Without arguments
// all boxes are unticked and enabled.
Input order(std::initializer_list<int> ticked = {}, std::initializer_list<int> greyed = {})
{
    Input input;
    for (int i = 0; i < 31; ++i) {
        const int tag = PanelTags[i];
        input.accessories[i].tag = tag;
        input.accessories[i].checked = std::find(ticked.begin(), ticked.end(), tag) != ticked.end();
        input.accessories[i].enabled = std::find(greyed.begin(), greyed.end(), tag) == greyed.end();
    }
    return input;
}

// Works on a copy, so rv8 can serve several rows. Fills the cells from the first on; count must
// not exceed the number of cells. Codes are padded with blanks to three characters.
Input withModules(Input input, int count, const char *cell = "L  ")
{
    for (int i = 0; i < count; ++i)
        input.moduleCells[i] = QString::fromLatin1(cell);
    return input;
}

} // namespace

class TestPrices : public QObject
{
    Q_OBJECT

private slots:
    void total_data();
    void total();
    void moduleCount();
};

// A module count is expected only where calibration, tag 29, is both ticked and enabled; the other
// rows expect -1.
void TestPrices::total_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("moduleCount"); // -1: not counted

    Input rv8 = order();
    rv8.rv8 = true;
    Input rv8w = order();
    rv8w.rv8w = true;

    QTest::newRow("nothing") << order() << 0 << -1;
    QTest::newRow("RV8") << rv8 << 15990 << -1;
    QTest::newRow("RV8W") << rv8w << 18980 << -1;
    QTest::newRow("RV8 and a 298 module") << withModules(rv8, 1) << 15990 + 298 << -1;

    // If the two separators counted as modules, the count would be 10 and calibration would cost
    // 2700 instead of 1900.
    Input separators = withModules(order({29}), 8);
    separators.moduleCells[8] = QStringLiteral("---");
    separators.moduleCells[9] = QStringLiteral("---");
    QTest::newRow("separators add and count nothing") << separators << 8 * 298 + 1900 << 8;
    QTest::newRow("calibration, 8 modules") << withModules(order({29}), 8) << 8 * 298 + 1900 << 8;
    QTest::newRow("calibration, 9 modules") << withModules(order({29}), 9) << 9 * 298 + 2700 << 9;
    QTest::newRow("calibration, none") << order({29}) << 1900 << 0;
    QTest::newRow("calibration greyed") << withModules(order({29}, {29}), 9) << 9 * 298 << -1;

    // Tags 3, 17 and 18 are ticked but greyed and add nothing, so of the accessories only tag 1 is
    // charged: 23050 + 2850 = 25900.
    Input kx203 = order({3, 17, 18, 1}, {3, 17, 18, 28});
    kx203.kx203 = true;
    QTest::newRow("KX203 includes its accessories") << kx203 << 23050 + 2850 << -1;

    Input adapter = order({2});
    adapter.adapterIndex = 2;
    QTest::newRow("third adapter") << adapter << 1960 << -1;
    // The chosen adapter costs something only while tag 2 is ticked: the same index gives 1960
    // above and 0 here.
    Input unticked = order();
    unticked.adapterIndex = 2;
    QTest::newRow("adapter unticked") << unticked << 0 << -1;
    Input cable = order({18});
    cable.cableIndex = 1;
    QTest::newRow("5 m cable") << cable << 690 << -1;
    QTest::newRow("sets") << order({30, 31}) << 10835 + 4520 << -1;
    QTest::newRow("a module of every price") <<
        [] {
            Input input = order();
            const char *cells[] = {"LPG", "CG ", "AC ", "TR ", "K  ", "D  ", "MB ", "BT "};
            for (int i = 0; i < 8; ++i)
                input.moduleCells[i] = QString::fromLatin1(cells[i]);
            return input;
        }() << 1975 + 2227 + 2100 + 890 + 595 + 298 + 1570 + 595
                                             << -1;

    // With 16 modules calibration takes its higher price, 2700. The adapter and cable indexes stay
    // at their defaults, hence 680 and 440 in the sum, which runs in tag order from 1 to 31 and
    // not in panel order.
    Input full = withModules(order({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}),
                             16, "PTG");
    full.rv8w = true;
    const int accessories = 2850 + 680 + 350 + 195 + 790 + 2980 + 2980 + 1990 + 6490 + 450 + 3490
                            + 7270 + 440 + 195 + 350 + 350 + 4930 + 440 + 5990 + 6980 + 420 + 220
                            + 420 + 690 + 90 + 260 + 155 + 1690 + 2700 + 10835 + 4520;
    QTest::newRow("everything") << full << 18980 + 16 * 2227 + accessories << 16;
}

void TestPrices::total()
{
    QFETCH(Input, input);
    QFETCH(int, total);
    QFETCH(int, moduleCount);

    const PriceCalculator::Result result = PriceCalculator::compute(input);
    QCOMPARE(result.total, total);
    // An absent count becomes -1, which keeps it apart from the real 0 in the "calibration, none"
    // row.
    QCOMPARE(result.moduleCount.value_or(-1), moduleCount);
}

// Only cells 0 and 3 count: the separator, the unknown code and the twelve empty cells are passed
// over. The calibration variant changes between 8 and 9 modules, the same step that takes the
// price from 1900 to 2700 in total_data().
void TestPrices::moduleCount()
{
    std::array<QString, 16> cells;
    cells[0] = QStringLiteral("L  ");
    cells[1] = QStringLiteral("---");
    cells[2] = QStringLiteral("ZZ "); // not a catalogue code
    cells[3] = QStringLiteral("MB ");
    QCOMPARE(PriceCalculator::countModules(cells), 2);
    QCOMPARE(OrderRules::calibrationVariant(8), 0);
    QCOMPARE(OrderRules::calibrationVariant(9), 1);
}

QTEST_GUILESS_MAIN(TestPrices)
#include "tst_prices.moc"
