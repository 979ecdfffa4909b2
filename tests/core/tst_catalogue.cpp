/*
 * Checks the catalogue's tables against figures written out a second time by hand, so that a slip
 * in a code, a text or a price fails under the name of its row. The modules are run once for each
 * language, from the picker's text to the three characters a grid cell keeps and back to the row;
 * the accessories are run by tag, and the sets are added up from their parts. The tests keep no
 * state between them, so their order does not matter. A module added to the catalogue needs an
 * entry here and a new count in codesAreUnique.
 */
#include "catalogue/Catalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Catalogue;

namespace {

// One module as it is expected, independent of the catalogue's own arrays. The brackets are
// compared character for character, blanks included, so an edit of a catalogue text has to be made
// here as well.
struct ModuleRow
{
    // The index into ModulTable and into both picker texts. The entries pass from 45 to 47, and
    // row 0 has none either: a row whose code is "---" could not meet the code pattern in
    // displayTexts, so separatorRows looks at those.
    int row;
    // From the opening bracket to the end of the text, in UTF-8; the code and the blanks before it
    // are checked apart.
    const char *bracketCz;
    const char *bracketEn;
    // One figure for both languages, compared with the Price of the module's row.
    int price;
};

// The measuring ranges, isolation and prices as the price list states them.
const ModuleRow ExpectedModules[] = {
    {1, "[aktiv. 4..20 mA , galvanicky neoddělený]",
     "[activ. 4..20 mA , galvanically not isolated]", 298},
    {2, "[pasiv. 4..20 mA , galvanicky neoddělený]",
     "[pasiv. 4..20 mA , galvanically not isolated]", 298},
    {3, "[pasiv. 4..20 mA , galvanicky oddělený]", "[pasiv. 4..20 mA , galvanically isolated]",
     1975},
    {4, "[0..20 mA , galvanicky neoddělený]", "[0..20 mA , galvanically not isolated]", 550},
    {5, "[0..20 mA , galvanicky oddělený]", "[0..20 mA , galvanically isolated]", 2227},
    {6, "[0..1 A , galvanicky neoddělený]", "[0..1 A , galvanically not isolated]", 550},
    {7, "[0..1A , galvanicky oddělený]", "[0..1A , galvanically isolated]", 2227},
    {8, "[0..5 A , galvanicky neoddělený]", "[0..5 A , galvanically not isolated]", 550},
    {9, "[0..5 A , galvanicky oddělený]", "[0..5 A , galvanically isolated]", 2227},
    {10, "[AC 0..20 mA , galvanicky oddělený]", "[AC 0..20 mA , galvanically isolated]", 2100},
    {11, "[AC 0..1 A , galvanicky oddělený]", "[AC 0..1 A , galvanically isolated]", 2100},
    {12, "[AC 0..5 A , galvanicky oddělený]", "[AC 0..5 A , galvanically isolated]", 2100},
    {13, "[0..100 mV , galvanicky neoddělený]", "[0..100 mV , galvanically not isolated]", 550},
    {14, "[0..100 mV , galvanicky oddělený]", "[0..100 mV , galvanically isolated]", 2227},
    {15, "[0..1 V , galvanicky neoddělený]", "[0..1 V , galvanically not isolated]", 550},
    {16, "[0..1 V , galvanicky oddělený]", "[0..1 V , galvanically isolated]", 2227},
    {17, "[0..10 V , galvanicky neoddělený]", "[0..10 V , galvanically not isolated]", 550},
    {18, "[0..10 VV , galvanicky oddělený]", "[0..10 VV , galvanically isolated]", 2227},
    {19, "[0..75 V , galvanicky neoddělený]", "[0..75 V , galvanically not isolated]", 550},
    {20, "[0..75 V , galvanicky oddělený]", "[0..75 V , galvanically isolated]", 2227},
    {21, "[-10..10 V , galvanicky neoddělený]", "[-10..10 V , galvanically not isolated]", 550},
    {22, "[-10..10 V , galvanicky oddělený]", "[-10..10 V , galvanically isolated]", 2227},
    {23, "[AC 0..100 mV , galvanicky oddělený]", "[AC 0..100 mV , galvanically isolated]", 2100},
    {24, "[AC 0..1 V , galvanicky oddělený]", "[AC 0..1 V , galvanically isolated]", 2100},
    {25, "[AC 0..10 V , galvanicky oddělený]", "[AC 0..10 V , galvanically isolated]", 2100},
    {26, "[AC 0..50 V , galvanicky oddělený]", "[AC 0..50 V , galvanically isolated]", 2100},
    {27, "[měření R , galvanicky neoddělený]", "[měření R , not galvanic isolated]", 550},
    {28, "[měření R , galvanicky oddělený]", "[měření R , galvanically isolated]", 2227},
    {29, "[-50..250 °C , galvanicky neoddělený]", "[-50..250 °C , galvanically not isolated]", 550},
    {30, "[-50..250 °C , galvanicky oddělený]", "[-50..250 °C , galvanically isolated]", 2227},
    {31, "[-140..600 °C , galvanicky neoddělený]", "[-140..600 °C , galvanically not isolated]",
     550},
    {32, "[-140..600 °C , galvanicky oddělený]", "[-140..600 °C , galvanically isolated]", 2227},
    {33, "[-140..600 °C , galvanicky neoddělený]", "[-140..600 °C , galvanically not isolated]",
     550},
    {34, "[-140..600 °C , galvanicky oddělený]", "[-140..600 °C , galvanically isolated]", 2227},
    {35, "[-10..50  °C , galvanicky neoddělený]", "[-10..50  °C , galvanically not isolated]", 890},
    {36, "[-70..1300 °C , galvanicky neoddělený]", "[-70..1300 °C , galvanically not isolated]",
     595},
    {37, "[-70..1300 °C , galvanicky oddělený]", "[-70..1300 °C , galvanically isolated]", 2272},
    {38, "[-200..400 °C , galvanicky neoddělený]", "[-200..400 °C , galvanically not isolated]",
     595},
    {39, "[-200..400 °C , galvanicky oddělený]", "[-200..400 °C , galvanically isolated]", 2272},
    {40, "[-200..750 °C , galvanicky neoddělený]", "[-200..750 °C , galvanically not isolated]",
     595},
    {41, "[-200..750 °C , galvanicky oddělený]", "[-200..750 °C , galvanically isolated]", 2272},
    {42, "[0..1700 °C , galvanicky neoddělený]", "[0..1700 °C , galvanically not isolated]", 595},
    {43, "[0..1700 °C , galvanicky oddělený]", "[0..1700 °C , galvanically isolated]", 2272},
    {44, "[100..1800 °C , galvanicky neoddělený]", "[100..1800 °C , galvanically not isolated]",
     595},
    {45, "[100..1800 °C , galvanicky oddělený]", "[100..1800 °C , galvanically isolated]", 2272},
    {47, "[binární , galvanicky neoddělený]", "[binární , not galvanic isolated]", 298},
    {48, "[binární , galvanicky oddělený]", "[binární , galvanically isolated]", 790},
    {49, "[binární napěťový , galvanicky oddělený]", "[binární napěťový , galvanically isolated]",
     298},
    {50, "[čítačový napěť. , galvanicky oddělený]", "[counter of volt. , galvanically isolated]",
     1190},
    {51, "[čítačový , galvanicky neoddělený]", "[counter of cont. , not galvanically isolated]",
     1190},
    {52, "[frekvenční napěťový , galvanicky oddělený]",
     "[frequency of voltage , galvanically isolated]", 790},
    {53, "[frekvenční , galvanicky neoddělený]", "[frequency of cont. , not galvanic isolated]",
     790},
    {54, "[ModBus RTU, Advantech, galvanicky oddělený]",
     "[ModBus RTU, Advantech, galvanically isolated]", 1570},
};

// Keeps every text, separators included, so that an item's index equals its table row:
// displayTexts takes an item by its row and also compares the index a search finds with that row.
// The texts hold letters such as ě and the degree sign, hence fromUtf8 and not fromLatin1.
QStringList pickerItems(const std::array<const char *, ModuleRows> &texts)
{
    QStringList items;
    for (const char *text : texts)
        items << QString::fromUtf8(text);
    return items;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot with the ending
// _data first to fill the rows of the test it is named after. The class is defined in a .cpp file,
// so the moc file has to be included at the end.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void displayTexts_data();
    void displayTexts();
    void codesAreUnique();
    void separatorRows();
    void accessories_data();
    void accessories();
    void setsCostTheirParts();
    void priceText();
};

// Two rows for each entry, 106 for the 53 modules. The whole list of items goes into each row,
// because the test must see which item a search from the top meets first, not only the module's
// own.
void TestCatalogue::displayTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<int>("price");

    const QStringList cz = pickerItems(ModulTextCz);
    const QStringList en = pickerItems(ModulTextEn);
    for (const ModuleRow &expected : ExpectedModules) {
        QTest::addRow("row %d cz", expected.row)
            << expected.row << cz << QString::fromUtf8(expected.bracketCz) << expected.price;
        QTest::addRow("row %d en", expected.row)
            << expected.row << en << QString::fromUtf8(expected.bracketEn) << expected.price;
    }
}

// Takes a module's text apart from left to right: code, blanks, bracket. What is left of it in a
// grid cell must then be enough to find the row again, both by findModuleByCode and by a search
// through the items.
void TestCatalogue::displayTexts()
{
    QFETCH(int, row);
    QFETCH(QStringList, items);
    QFETCH(QString, bracket);
    QFETCH(int, price);

    const TModulArray &module = ModulTable[row];
    const QString code = QString::fromLatin1(module.Code);
    const QString text = items.at(row);

    // A cell has room for three characters, so a longer code would be cut and could not be found
    // again.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9]{1,3}$")).match(code).hasMatch(),
             qPrintable(code));
    // Five characters is a rule for the modules only; accessories also have longer order codes,
    // such as KX152-10.
    QCOMPARE(qstrlen(module.OrderCode), 5u);
    QCOMPARE(module.Price, price);

    // The code, then the blanks that line the brackets up, then the bracket.
    const qsizetype bracketStart = text.indexOf(u'[');
    // The position is -1 without a bracket and 0 without a code before it. Either would make the
    // lengths taken below meaningless, and QVERIFY leaves the test here.
    QVERIFY(bracketStart > 0);
    QCOMPARE(text.left(code.size()), code);
    const QString blanks = text.mid(code.size(), bracketStart - code.size());
    // Compared with as many plain blanks as the piece is long, so a tab or a stray letter in
    // between fails.
    QCOMPARE(blanks, QString(blanks.size(), u' '));
    // Both bounds are included. They put the bracket at position 6 or 7 after a code of one
    // character (1 + 5, 1 + 6), at 4 to 6 after two, and at 4 or 5 after three.
    const auto allowed = code.size() == 1   ? std::pair(5, 6)
                         : code.size() == 2 ? std::pair(2, 4)
                                            : std::pair(1, 2);
    QVERIFY2(blanks.size() >= allowed.first && blanks.size() <= allowed.second,
             qPrintable(QStringLiteral("%1 blanks after %2").arg(blanks.size()).arg(code)));
    QCOMPARE(text.mid(bracketStart), bracket);

    // The grid keeps the first three characters; they must lead back to this row.
    const QString cell = text.left(3);
    // A code of one character brings two of its blanks into the cell, one of two characters brings
    // one, and one of three fills the cell alone. The least numbers of blanks above are enough for
    // that.
    QCOMPARE(cell, code.leftJustified(3, u' '));
    QCOMPARE(findModuleByCode(cell), row);
    // The first item that has the cell's characters anywhere must be this row, so an earlier
    // bracket that happened to contain them would fail the test. The blanks in the cell help to
    // tell them apart: "A" and two blanks is not found in "mA , ", where only one blank follows
    // the A.
    qsizetype preselected = -1;
    for (qsizetype i = 0; i < items.size() && preselected < 0; ++i) {
        if (items.at(i).contains(cell))
            preselected = i;
    }
    QCOMPARE(preselected, qsizetype(row));
}

// A set drops repeats, so a code used twice leaves it one short of 53, the number of entries in
// ExpectedModules.
void TestCatalogue::codesAreUnique()
{
    QSet<QString> codes;
    QSet<QString> orderCodes;
    for (int row = 1; row < ModuleRows; ++row) {
        // Row 0 is passed over by the loop's start, the other separator here; their shared "---"
        // would otherwise add a 54th code.
        if (row == SeparatorRow)
            continue;
        codes.insert(QString::fromLatin1(ModulTable[row].Code));
        orderCodes.insert(QString::fromLatin1(ModulTable[row].OrderCode));
    }
    QCOMPARE(codes.size(), 53);
    QCOMPARE(orderCodes.size(), 53);
    QVERIFY(!codes.contains(QStringLiteral("---")));
}

// Both rows carry the code "---", and the lookup answers 0 for it, so the code alone does not lead
// to SeparatorRow.
void TestCatalogue::separatorRows()
{
    for (int row : {0, SeparatorRow}) {
        QCOMPARE(ModulTable[row].Code, "---");
        QCOMPARE(ModulTable[row].OrderCode, "---");
        QCOMPARE(ModulTable[row].Price, 0);
        QCOMPARE(ModulTextCz[row], "---");
        QCOMPARE(ModulTextEn[row], "---");
        QCOMPARE(findModuleByCode(u"---"), 0);
    }
    // No match is -1, which cannot be taken for row 0. An empty text must not match either, as it
    // would if codes were compared by their beginnings.
    QCOMPARE(findModuleByCode(u""), -1);
    QCOMPARE(findModuleByCode(u"ZZ "), -1);
}

// The two lists run side by side, and the position in them is the variant: tag 29 has VRC731 at
// 1900 as variant 0 and VRC732 at 2700 as variant 1. Prices are texts here, since the table holds
// them as texts.
void TestCatalogue::accessories_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("orderCodes");
    QTest::addColumn<QStringList>("prices");

    const auto row = [](int tag, QStringList codes, QStringList prices) {
        QTest::addRow("tag %d", tag) << tag << codes << prices;
    };
    row(1, {"TQ850"}, {"2850"});
    row(2, {"E3284", "E3461", "E7025"}, {"680", "300", "1960"});
    row(3, {"KX137"}, {"350"});
    row(4, {"KX140"}, {"195"});
    row(5, {"KX173"}, {"790"});
    row(6, {"KX176"}, {"2980"});
    row(7, {"KX164"}, {"2980"});
    row(8, {"KX167"}, {"1990"});
    row(9, {"KX170"}, {"6490"});
    row(10, {"KX179"}, {"450"});
    row(11, {"KX107"}, {"3490"});
    row(12, {"KX155"}, {"7270"});
    row(13, {"KX152"}, {"440"});
    row(14, {"KX140"}, {"195"});
    row(15, {"KX158"}, {"350"});
    row(16, {"KX161"}, {"350"});
    row(17, {"KX149"}, {"4930"});
    row(18, {"KX152", "KX152-5", "KX152-10"}, {"440", "690", "980"});
    row(19, {"KX197"}, {"5990"});
    row(20, {"KX128"}, {"6980"});
    row(21, {"KX128/1"}, {"420"});
    row(22, {"KX128/2"}, {"220"});
    row(23, {"KX128/3"}, {"420"});
    row(24, {"KX182"}, {"690"});
    row(25, {"KX122"}, {"90"});
    row(26, {"KX191"}, {"260"});
    row(27, {"KX194"}, {"155"});
    row(28, {"KX200"}, {"1690"});
    row(29, {"VRC731", "VRC732"}, {"1900", "2700"});
    // The two sets have no order code of their own. Their prices are the totals that
    // setsCostTheirParts adds up: 6840 + 3930 + 65 = 10835 and 3360 + 1160 = 4520.
    row(30, {"---"}, {"10835"});
    row(31, {"---"}, {"4520"});
}

void TestCatalogue::accessories()
{
    QFETCH(int, tag);
    QFETCH(QStringList, orderCodes);
    QFETCH(QStringList, prices);

    const TPrislusenstviArray &accessory = PrislusenstviTable[tag];
    for (int variant = 0; variant < 3; ++variant) {
        // value() gives an empty string past the end of the list, where at() would assert. Tag 3
        // lists one code, so its variants 1 and 2 must be empty in the table too.
        QCOMPARE(QString::fromLatin1(accessory.OrderCode[variant]), orderCodes.value(variant));
        QCOMPARE(QString::fromLatin1(accessory.Price[variant]), prices.value(variant));
    }
}

// The parts the document lists for a set add up to the set's price; only
// the two sets have parts.
void TestCatalogue::setsCostTheirParts()
{
    QCOMPARE(Catalogue::accessoryPrice(30, 0), 6840 + 3930 + 65);
    QCOMPARE(Catalogue::accessoryPrice(31, 0), 3360 + 1160);
    // Tags count from 1, and AccessoryRows is itself a tag, hence the <=.
    for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag) {
        const auto parts = Catalogue::setParts(tag);
        QCOMPARE(parts.empty(), tag != 30 && tag != 31);
        int sum = 0;
        // A part's price is added once, whatever its number of pieces: the last part of set 31
        // comes in two pieces, and the sum must still be 4520.
        for (const Catalogue::SetPart &part : parts)
            sum += part.price;
        // Without parts the sum stays 0 and says nothing about the accessory's price.
        if (!parts.empty())
            QCOMPARE(sum, Catalogue::accessoryPrice(tag, 0));
    }
    QCOMPARE(Catalogue::setParts(31).back().pieces, 2);
    QCOMPARE(Catalogue::accessoryPrice(29, 1), 2700);
    QCOMPARE(Catalogue::accessoryPrice(29, 2), 0); // a variant the row does not have
}

// The text is the plain number and ",-", without a separator for the thousands, and 0 is written
// out like other prices.
void TestCatalogue::priceText()
{
    QCOMPARE(Catalogue::priceText(15990), QStringLiteral("15990,-"));
    QCOMPARE(Catalogue::priceText(0), QStringLiteral("0,-"));
    QCOMPARE(model(Model::RV8).price, 15990);
    QCOMPARE(model(Model::RV8W).price, 18980);
    QCOMPARE(model(Model::KX203).price, 23050);
}

// Sets up a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
