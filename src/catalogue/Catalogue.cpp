/*
 * Holds the fixed data of the order form, modules, accessories and models with their prices, and
 * the look-ups over it. The module tables run in parallel: the row that findModuleByCode() returns
 * is the index into ModulTable and into the Czech and the English texts alike, so a row added,
 * removed or moved in one has to be so in all three, and the rows after it change their numbers.
 * Accessories are indexed by tag from 1, with up to three variants whose prices stay text until
 * accessoryPrice() reads them. Everything here is constant, so the look-ups share no changing
 * state and need no order of calls.
 */
#include "catalogue/Catalogue.h"

namespace Catalogue {

// Rows 0 and 46 are the "---" entries of the picker: no module, and the line
// between the analogue inputs and the on/off, counter and bus inputs.
// The blanks after each code line the brackets up in the picker's font.
// clang-format off
const std::array<TModulArray, ModuleRows> ModulTable = {{
    {"---", "---", 0},
    {"L",    "VM101", 298}, // 1: current loop
    {"LP",   "VM102", 298}, // 2: current loop
    {"LPG",  "VM103", 1975}, // 3: current loop
    {"C",    "VM104", 550}, // 4: DC current
    {"CG",   "VM105", 2227}, // 5: DC current
    {"C1",   "VM106", 550}, // 6: DC current
    {"C1G",  "VM107", 2227}, // 7: DC current
    {"C5",   "VM108", 550}, // 8: DC current
    {"C5G",  "VM109", 2227}, // 9: DC current
    {"AC",   "VM110", 2100}, // 10: AC current
    {"AC1",  "VM111", 2100}, // 11: AC current
    {"AC5",  "VM112", 2100}, // 12: AC current
    {"M",    "VM113", 550}, // 13: DC voltage
    {"MG",   "VM114", 2227}, // 14: DC voltage
    {"U1",   "VM115", 550}, // 15: DC voltage
    {"U1G",  "VM116", 2227}, // 16: DC voltage
    {"U",    "VM117", 550}, // 17: DC voltage
    {"UG",   "VM118", 2227}, // 18: DC voltage
    {"U75",  "VM119", 550}, // 19: DC voltage
    {"U7G",  "VM120", 2227}, // 20: DC voltage
    {"B",    "VM121", 550}, // 21: DC voltage
    {"BG",   "VM122", 2227}, // 22: DC voltage
    {"AM",   "VM123", 2100}, // 23: AC voltage
    {"AU1",  "VM124", 2100}, // 24: AC voltage
    {"AU",   "VM125", 2100}, // 25: AC voltage
    {"A50",  "VM126", 2100}, // 26: AC voltage
    {"R",    "VM127", 550}, // 27: resistance
    {"RG",   "VM128", 2227}, // 28: resistance
    {"T",    "VM129", 550}, // 29: temperature
    {"TG",   "VM130", 2227}, // 30: temperature
    {"PT",   "VM131", 550}, // 31: temperature
    {"PTG",  "VM132", 2227}, // 32: temperature
    {"NI",   "VM133", 550}, // 33: temperature
    {"NIG",  "VM134", 2227}, // 34: temperature
    {"TR",   "VM135", 890}, // 35: temperature
    {"K",    "VM136", 595}, // 36: temperature
    {"KG",   "VM137", 2272}, // 37: temperature
    {"N",    "VM138", 595}, // 38: temperature
    {"NG",   "VM139", 2272}, // 39: temperature
    {"J",    "VM140", 595}, // 40: temperature
    {"JG",   "VM141", 2272}, // 41: temperature
    {"S",    "VM142", 595}, // 42: temperature
    {"SG",   "VM143", 2272}, // 43: temperature
    {"BT",   "VM144", 595}, // 44: temperature
    {"BTG",  "VM145", 2272}, // 45: temperature
    {"---", "---", 0},
    {"D",    "VM147", 298}, // 47: on/off
    {"DG",   "VM148", 790}, // 48: on/off
    {"DU",   "VM149", 298}, // 49: on/off
    {"CV",   "VM150", 1190}, // 50: counter
    {"CK",   "VM151", 1190}, // 51: counter
    {"FV",   "VM152", 790}, // 52: frequency
    {"FK",   "VM153", 790}, // 53: frequency
    {"MB",   "VM154", 1570}, // 54: serial bus
}};
// clang-format on

const std::array<const char *, ModuleRows> ModulTextCz = {{
    "---",
    "L      [aktiv. 4..20 mA , galvanicky neoddělený]",
    "LP    [pasiv. 4..20 mA , galvanicky neoddělený]",
    "LPG [pasiv. 4..20 mA , galvanicky oddělený]",
    "C     [0..20 mA , galvanicky neoddělený]",
    "CG  [0..20 mA , galvanicky oddělený]",
    "C1   [0..1 A , galvanicky neoddělený]",
    "C1G [0..1A , galvanicky oddělený]",
    "C5   [0..5 A , galvanicky neoddělený]",
    "C5G [0..5 A , galvanicky oddělený]",
    "AC   [AC 0..20 mA , galvanicky oddělený]",
    "AC1 [AC 0..1 A , galvanicky oddělený]",
    "AC5 [AC 0..5 A , galvanicky oddělený]",
    "M     [0..100 mV , galvanicky neoddělený]",
    "MG  [0..100 mV , galvanicky oddělený]",
    "U1   [0..1 V , galvanicky neoddělený]",
    "U1G [0..1 V , galvanicky oddělený]",
    "U     [0..10 V , galvanicky neoddělený]",
    "UG  [0..10 VV , galvanicky oddělený]",
    "U75 [0..75 V , galvanicky neoddělený]",
    "U7G [0..75 V , galvanicky oddělený]",
    "B     [-10..10 V , galvanicky neoddělený]",
    "BG   [-10..10 V , galvanicky oddělený]",
    "AM  [AC 0..100 mV , galvanicky oddělený]",
    "AU1 [AC 0..1 V , galvanicky oddělený]",
    "AU   [AC 0..10 V , galvanicky oddělený]",
    "A50 [AC 0..50 V , galvanicky oddělený]",
    "R     [měření R , galvanicky neoddělený]",
    "RG  [měření R , galvanicky oddělený]",
    "T      [-50..250 °C , galvanicky neoddělený]",
    "TG   [-50..250 °C , galvanicky oddělený]",
    "PT   [-140..600 °C , galvanicky neoddělený]",
    "PTG [-140..600 °C , galvanicky oddělený]",
    "NI    [-140..600 °C , galvanicky neoddělený]",
    "NIG [-140..600 °C , galvanicky oddělený]",
    "TR   [-10..50  °C , galvanicky neoddělený]",
    "K     [-70..1300 °C , galvanicky neoddělený]",
    "KG   [-70..1300 °C , galvanicky oddělený]",
    "N     [-200..400 °C , galvanicky neoddělený]",
    "NG  [-200..400 °C , galvanicky oddělený]",
    "J      [-200..750 °C , galvanicky neoddělený]",
    "JG   [-200..750 °C , galvanicky oddělený]",
    "S     [0..1700 °C , galvanicky neoddělený]",
    "SG   [0..1700 °C , galvanicky oddělený]",
    "BT   [100..1800 °C , galvanicky neoddělený]",
    "BTG [100..1800 °C , galvanicky oddělený]",
    "---",
    "D     [binární , galvanicky neoddělený]",
    "DG  [binární , galvanicky oddělený]",
    "DU   [binární napěťový , galvanicky oddělený]",
    "CV   [čítačový napěť. , galvanicky oddělený]",
    "CK   [čítačový , galvanicky neoddělený]",
    "FV   [frekvenční napěťový , galvanicky oddělený]",
    "FK   [frekvenční , galvanicky neoddělený]",
    "MB  [ModBus RTU, Advantech, galvanicky oddělený]",
}};

// The rows stand in the order of ModulTextCz and ModulTable, with the same "---" entries at 0 and
// 46, so that one row number serves both languages. The compiler checks the length in one
// direction only: a string too many is an error, but one too few leaves a null pointer in the last
// row. The texts hold characters beyond ASCII, such as the degree sign, so in a UTF-8 source they
// cannot be read as Latin-1 the way the codes are.
const std::array<const char *, ModuleRows> ModulTextEn = {{
    "---",
    "L      [activ. 4..20 mA , galvanically not isolated]",
    "LP    [pasiv. 4..20 mA , galvanically not isolated]",
    "LPG [pasiv. 4..20 mA , galvanically isolated]",
    "C     [0..20 mA , galvanically not isolated]",
    "CG  [0..20 mA , galvanically isolated]",
    "C1   [0..1 A , galvanically not isolated]",
    "C1G [0..1A , galvanically isolated]",
    "C5   [0..5 A , galvanically not isolated]",
    "C5G [0..5 A , galvanically isolated]",
    "AC   [AC 0..20 mA , galvanically isolated]",
    "AC1 [AC 0..1 A , galvanically isolated]",
    "AC5 [AC 0..5 A , galvanically isolated]",
    "M     [0..100 mV , galvanically not isolated]",
    "MG  [0..100 mV , galvanically isolated]",
    "U1   [0..1 V , galvanically not isolated]",
    "U1G [0..1 V , galvanically isolated]",
    "U     [0..10 V , galvanically not isolated]",
    "UG  [0..10 VV , galvanically isolated]",
    "U75 [0..75 V , galvanically not isolated]",
    "U7G [0..75 V , galvanically isolated]",
    "B     [-10..10 V , galvanically not isolated]",
    "BG   [-10..10 V , galvanically isolated]",
    "AM  [AC 0..100 mV , galvanically isolated]",
    "AU1 [AC 0..1 V , galvanically isolated]",
    "AU   [AC 0..10 V , galvanically isolated]",
    "A50 [AC 0..50 V , galvanically isolated]",
    "R     [měření R , not galvanic isolated]",
    "RG  [měření R , galvanically isolated]",
    "T      [-50..250 °C , galvanically not isolated]",
    "TG   [-50..250 °C , galvanically isolated]",
    "PT   [-140..600 °C , galvanically not isolated]",
    "PTG [-140..600 °C , galvanically isolated]",
    "NI    [-140..600 °C , galvanically not isolated]",
    "NIG [-140..600 °C , galvanically isolated]",
    "TR   [-10..50  °C , galvanically not isolated]",
    "K     [-70..1300 °C , galvanically not isolated]",
    "KG   [-70..1300 °C , galvanically isolated]",
    "N     [-200..400 °C , galvanically not isolated]",
    "NG  [-200..400 °C , galvanically isolated]",
    "J      [-200..750 °C , galvanically not isolated]",
    "JG   [-200..750 °C , galvanically isolated]",
    "S     [0..1700 °C , galvanically not isolated]",
    "SG   [0..1700 °C , galvanically isolated]",
    "BT   [100..1800 °C , galvanically not isolated]",
    "BTG [100..1800 °C , galvanically isolated]",
    "---",
    "D     [binární , not galvanic isolated]",
    "DG  [binární , galvanically isolated]",
    "DU   [binární napěťový , galvanically isolated]",
    "CV   [counter of volt. , galvanically isolated]",
    "CK   [counter of cont. , not galvanically isolated]",
    "FV   [frequency of voltage , galvanically isolated]",
    "FK   [frequency of cont. , not galvanic isolated]",
    "MB  [ModBus RTU, Advantech, galvanically isolated]",
}};

// Rows 30 and 31 are sets without an order code of their own; their prices
// are the sums of their parts (see setParts).
// clang-format off
const std::array<TPrislusenstviArray, AccessoryRows + 1> PrislusenstviTable = {{
    {{"", "", ""}, {"", "", ""}}, // no row 0
    {{"TQ850", "", ""}, {"2850", "", ""}}, // 1
    {{"E3284", "E3461", "E7025"}, {"680", "300", "1960"}}, // 2
    {{"KX137", "", ""}, {"350", "", ""}}, // 3
    {{"KX140", "", ""}, {"195", "", ""}}, // 4
    {{"KX173", "", ""}, {"790", "", ""}}, // 5
    {{"KX176", "", ""}, {"2980", "", ""}}, // 6
    {{"KX164", "", ""}, {"2980", "", ""}}, // 7
    {{"KX167", "", ""}, {"1990", "", ""}}, // 8
    {{"KX170", "", ""}, {"6490", "", ""}}, // 9
    {{"KX179", "", ""}, {"450", "", ""}}, // 10
    {{"KX107", "", ""}, {"3490", "", ""}}, // 11
    {{"KX155", "", ""}, {"7270", "", ""}}, // 12
    {{"KX152", "", ""}, {"440", "", ""}}, // 13
    {{"KX140", "", ""}, {"195", "", ""}}, // 14
    {{"KX158", "", ""}, {"350", "", ""}}, // 15
    {{"KX161", "", ""}, {"350", "", ""}}, // 16
    {{"KX149", "", ""}, {"4930", "", ""}}, // 17
    {{"KX152", "KX152-5", "KX152-10"}, {"440", "690", "980"}}, // 18
    {{"KX197", "", ""}, {"5990", "", ""}}, // 19
    {{"KX128", "", ""}, {"6980", "", ""}}, // 20
    {{"KX128/1", "", ""}, {"420", "", ""}}, // 21
    {{"KX128/2", "", ""}, {"220", "", ""}}, // 22
    {{"KX128/3", "", ""}, {"420", "", ""}}, // 23
    {{"KX182", "", ""}, {"690", "", ""}}, // 24
    {{"KX122", "", ""}, {"90", "", ""}}, // 25
    {{"KX191", "", ""}, {"260", "", ""}}, // 26
    {{"KX194", "", ""}, {"155", "", ""}}, // 27
    {{"KX200", "", ""}, {"1690", "", ""}}, // 28
    {{"VRC731", "VRC732", ""}, {"1900", "2700", ""}}, // 29
    {{"---", "", ""}, {"10835", "", ""}}, // 30
    {{"---", "", ""}, {"4520", "", ""}}, // 31
}};
// clang-format on

const std::array<ModelInfo, 3> Models = {{
    {"RV8", 15990, "RV8 "},
    {"RV8W", 18980, "RV8W"},
    {"KX203", 23050, "RV8 (KX203)"},
}};

// The number is written in plain digits, without grouping and whatever the locale: 10835 becomes
// "10835" followed by PriceSuffix. Zero is written as a price like any other, so a caller that
// wants nothing shown for it has to test before the call.
QString priceText(int price)
{
    // The suffix is read as Latin-1, one character for each byte, so PriceSuffix has to keep to
    // characters of that set.
    return QString::number(price) + QLatin1StringView(PriceSuffix);
}

// Reads the price of one accessory variant from its text in PrislusenstviTable; variant counts
// from 0, so tag 18 with variant 2 gives 980. The result is 0 for a tag or variant out of range
// and also for a variant the row leaves empty, such as variant 2 of tag 29, and the caller cannot
// tell these cases apart. For tags 30 and 31 it is the price of the set as the table has it, not a
// sum worked out from setParts().
int accessoryPrice(int tag, int variant)
{
    // Row 0 is only a filler that lets tags index the table directly, so tag 0 is refused with the
    // negative ones. AccessoryRows itself is a valid tag, because the table has one row more than
    // that.
    if (tag < 1 || tag > AccessoryRows || variant < 0 || variant >= 3)
        return 0;
    int price = 0;
    // Each digit moves the earlier ones up a place: "300" goes through 3 and 30 to 300. An empty
    // text ends the loop at once and leaves 0. Characters are not checked, so the prices in the
    // table must be digits alone, with no blank, sign or separator, and small enough for an int.
    for (const char *digit = PrislusenstviTable[tag].Price[variant]; *digit; ++digit)
        price = price * 10 + (*digit - '0');
    return price;
}

namespace {

// The prices add up to the set's own in row 30: 6840 + 3930 + 65 = 10835. Nothing computes that
// sum here, so a change to a part's price has to be made in row 30 as well.
constexpr SetPart CaseSetParts[] = {{1, "E8137", 6840}, {1, "E9137", 3930}, {1, "KX206", 65}};
constexpr SetPart WallSetParts[] = {{1, "E8142", 3360}, {2, "E9142", 1160}};

} // namespace

// Gives the parts behind the two rows that have "---" for a code. The span only points at the
// constant arrays above, which live as long as the program, so a caller may keep it and has
// nothing to free.
std::span<const SetPart> setParts(int tag)
{
    if (tag == 30)
        return CaseSetParts;
    if (tag == 31)
        return WallSetParts;
    // An empty span means that the tag is not a set; a tag outside the table gets the same answer,
    // so no range check is needed before the call.
    return {};
}

// Finds the table row for the code in a cell, or -1 when there is none. The whole text has to
// equal the code, in the same case: a full picker text with its bracket matches nothing, nor does
// an empty cell, since no row has an empty code. Row 0 is a valid result, the "---" entry for no
// module, so callers have to test for -1 and not for zero.
int findModuleByCode(QStringView cellText)
{
    qsizetype length = cellText.size();
    // Only blanks at the end are dropped, so "--- " is still found as "---". A blank in front, a
    // tab or a no-break space stays and makes the comparison fail. The length is tested first, so
    // that a cell of nothing but blanks ends at 0 without reading before the text.
    while (length > 0 && cellText.at(length - 1) == u' ')
        --length;
    const QStringView code = cellText.first(length);
    // The first match wins, which matters for "---" alone: it stands in rows 0 and 46, and the
    // search from the top gives 0, so the dividing line is never returned. The other codes occur
    // once each, and a new one has to differ from them or its row could not be found.
    for (int row = 0; row < ModuleRows; ++row) {
        if (code == QLatin1StringView(ModulTable[row].Code))
            return row;
    }
    return -1;
}

} // namespace Catalogue
