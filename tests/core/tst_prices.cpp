// The order total, computed whole from the order.
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"

#include <QTest>

using Catalogue::Model;

// Order becomes usable inside a QVariant here, which the test columns need to carry it. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Order)

namespace {

// Accessories are indexed by tag, so {29} ticks accessories[29]. Passing {} as the model gives an
// empty optional, that is, an order of accessories alone.
Order order(std::optional<Model> model = std::nullopt, std::initializer_list<int> ticked = {})
{
    Order value;
    value.model = model;
    for (const int tag : ticked)
        value.accessories[tag] = true;
    return value;
}

// Changes its own copy and fills channels 0 to count - 1 with the same row. The count must stay
// within the channels array; 16 is the largest used here.
Order withModules(Order value, int count, int row = 1)
{
    for (int i = 0; i < count; ++i)
        value.channels[i].module = row;
    return value;
}

} // namespace

class TestPrices : public QObject
{
    Q_OBJECT

private slots:
    void total_data();
    void total();
    void moduleCount();
    void variants_data();
    void variants();
};

void TestPrices::total_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("moduleCount"); // -1: not counted

    QTest::newRow("nothing") << order() << 0 << -1;
    QTest::newRow("RV8") << order(Model::RV8) << 15990 << -1;
    QTest::newRow("RV8W") << order(Model::RV8W) << 18980 << -1;
    QTest::newRow("RV8 and a 298 module") << withModules(order(Model::RV8), 1) << 15990 + 298 << -1;

    // Channels 8 and 9 hold row 0 and the separator row. If either counted as a module there would
    // be nine, and the calibration would cost 2700 instead of 1900.
    Order separators = withModules(order({}, {29}), 8);
    separators.channels[8].module = 0;
    separators.channels[9].module = Catalogue::SeparatorRow;
    QTest::newRow("separators add and count nothing") << separators << 8 * 298 + 1900 << 8;
    // ModuleRows is the first row past the end and -7 lies below the start, so both bounds are
    // tried.
    Order outside = withModules(order({}, {29}), 8);
    outside.channels[8].module = Catalogue::ModuleRows;
    outside.channels[9].module = -7;
    QTest::newRow("rows outside the catalogue are no module") << outside << 8 * 298 + 1900 << 8;
    QTest::newRow("calibration, 8 modules")
        << withModules(order({}, {29}), 8) << 8 * 298 + 1900 << 8;
    QTest::newRow("calibration, 9 modules")
        << withModules(order({}, {29}), 9) << 9 * 298 + 2700 << 9;
    // A count of 0 differs from -1: the modules were counted and there were none. The lower
    // calibration price still applies.
    QTest::newRow("calibration, none") << order({}, {29}) << 1900 << 0;
    // In English the ticked accessory 29 brings neither a price nor a count, which leaves 9 * 298
    // = 2682.
    Order english = withModules(order({}, {29}), 9);
    english.language = Language::English;
    QTest::newRow("calibration in English") << english << 9 * 298 << -1;

    // Of the four ticked tags only 1 is charged, at 2850; the model's price covers 3, 17 and 18.
    QTest::newRow("KX203 includes its accessories")
        << order(Model::KX203, {3, 17, 18, 1}) << 23050 + 2850 << -1;
    QTest::newRow("KX203 excludes the KX200 case") << order(Model::KX203, {28}) << 23050 << -1;

    Order adapter = order({}, {2});
    adapter.adapterVariant = 2;
    QTest::newRow("third adapter") << adapter << 1960 << -1;
    // The chosen variant stays in the order, but without the tick on tag 2 it costs nothing.
    Order unticked = order();
    unticked.adapterVariant = 2;
    QTest::newRow("adapter unticked") << unticked << 0 << -1;
    Order cable = order({}, {18});
    cable.cableVariant = 1;
    QTest::newRow("5 m cable") << cable << 690 << -1;
    QTest::newRow("sets") << order({}, {30, 31}) << 10835 + 4520 << -1;
    QTest::newRow("a module of every price") <<
        [] {
            // The expected prices below follow this order: row 3 costs 1975, row 5 costs 2227, and
            // so on to row 44 at 595.
            Order value = order();
            const int rows[] = {3, 5, 10, 35, 36, 47, 54, 44};
            for (int i = 0; i < 8; ++i)
                value.channels[i].module = rows[i];
            return value;
        }() << 1975 + 2227 + 2100 + 890 + 595 + 298 + 1570 + 595
                                             << -1;

    // The accessory prices are summed in tag order. The 29th is 2700, not 1900, because sixteen
    // modules exceed the limit of eight. The total is 18980 + 35632 + 72190 = 126802.
    Order full = withModules(
        order(Model::RV8W, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                            17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}),
        16, 32);
    const int accessories = 2850 + 680 + 350 + 195 + 790 + 2980 + 2980 + 1990 + 6490 + 450 + 3490
                            + 7270 + 440 + 195 + 350 + 350 + 4930 + 440 + 5990 + 6980 + 420 + 220
                            + 420 + 690 + 90 + 260 + 155 + 1690 + 2700 + 10835 + 4520;
    QTest::newRow("everything") << full << 18980 + 16 * 2227 + accessories << 16;
}

void TestPrices::total()
{
    QFETCH(Order, order);
    QFETCH(int, total);
    QFETCH(int, moduleCount);

    const PriceCalculator::Result result = PriceCalculator::compute(order);
    QCOMPARE(result.total, total);
    // An empty count becomes -1, so a row can tell "not counted" from a count of 0.
    QCOMPARE(result.moduleCount.value_or(-1), moduleCount);
}

void TestPrices::moduleCount()
{
    // Only channels 0 and 3 count, with rows 1 and 54.
    Order value;
    value.channels[0].module = 1;
    value.channels[1].module = 0;
    value.channels[2].module = Catalogue::SeparatorRow;
    value.channels[3].module = 54;
    value.channels[4].module = Catalogue::ModuleRows; // not a catalogue row
    QCOMPARE(OrderRules::moduleCount(value), 2);
    QCOMPARE(OrderRules::calibrationVariant(8), 0);
    QCOMPARE(OrderRules::calibrationVariant(9), 1);
}

// The variant in use is always one the catalogue row has, whatever the order
// holds: the price, the hover and the document read the same row.
void TestPrices::variants_data()
{
    // Adapter and cable indexes start at 0 and are clamped to three variants: -1 gives 0, while 3
    // and 40 give 2.
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("adapter");
    QTest::addColumn<int>("cable");
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("variant");

    QTest::newRow("adapter 1") << OrderRules::AdapterTag << 1 << 0 << 0 << 1;
    QTest::newRow("adapter below the list") << OrderRules::AdapterTag << -1 << 0 << 0 << 0;
    QTest::newRow("adapter beyond the list") << OrderRules::AdapterTag << 3 << 0 << 0 << 2;
    QTest::newRow("cable 2") << OrderRules::CableTag << 0 << 2 << 0 << 2;
    QTest::newRow("cable beyond the list") << OrderRules::CableTag << 0 << 40 << 0 << 2;
    QTest::newRow("certificate, 8 modules") << OrderRules::CalibrationTag << 0 << 0 << 8 << 0;
    QTest::newRow("certificate, 9 modules") << OrderRules::CalibrationTag << 0 << 0 << 9 << 1;
    QTest::newRow("one-variant row ignores the lists") << 5 << 2 << 2 << 16 << 0;
    QTest::newRow("a set") << OrderRules::CaseSetTag << 2 << 2 << 16 << 0;
    QTest::newRow("no such row") << 40 << 2 << 2 << 0 << 0;
}

void TestPrices::variants()
{
    QFETCH(int, tag);
    QFETCH(int, adapter);
    QFETCH(int, cable);
    QFETCH(int, modules);
    QFETCH(int, variant);

    // The modules matter only through their number, which picks the certificate's variant; row 36
    // is just a valid module row.
    Order value = withModules(order(), modules, 36);
    value.adapterVariant = adapter;
    value.cableVariant = cable;
    QCOMPARE(OrderRules::variant(value, tag), variant);
}

QTEST_GUILESS_MAIN(TestPrices)
#include "tst_prices.moc"
