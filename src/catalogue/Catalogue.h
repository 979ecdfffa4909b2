#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <span>

// The built-in product catalogue: constant data, never read from a file and
// never changed at run time. All texts are UTF-8 literals; prices are whole
// currency units without VAT.

struct TModulArray
{
    const char *Code;      // type code, 1 to 3 letters or digits; "---" in rows 0 and 46
    const char *OrderCode; // 5 characters; "---" in rows 0 and 46
    int Price;
};

struct TPrislusenstviArray
{
    std::array<const char *, 3> OrderCode; // unused variants are ""
    std::array<const char *, 3> Price;     // decimal digits; unused variants are ""
};

namespace Catalogue {

inline constexpr int ModuleRows = 55;
inline constexpr int SeparatorRow = 46;
inline constexpr int AccessoryRows = 31;

extern const std::array<TModulArray, ModuleRows> ModulTable;
extern const std::array<const char *, ModuleRows> ModulTextCz;
extern const std::array<const char *, ModuleRows> ModulTextEn;

// Indexed by the accessory's Tag, 1..31; entry 0 is empty and never used.
extern const std::array<TPrislusenstviArray, AccessoryRows + 1> PrislusenstviTable;

enum class Model { RV8, RV8W, KX203 };

struct ModelInfo
{
    const char *hoverCode;    // order code shown on hover
    int price;                // price in the total
    const char *documentText; // model text in the order document
};

// In the order RV8, RV8W, KX203.
extern const std::array<ModelInfo, 3> Models;

inline const ModelInfo &model(Model m)
{
    return Models[static_cast<int>(m)];
}

// A price is the whole number of currency units followed by this; "0,-" is
// the zero price.
inline constexpr const char *PriceSuffix = ",-";
// Stands for a missing order code or item.
inline constexpr const char *NoItem = "---";

// "15990,-"; the zero price is "0,-".
QString priceText(int price);

// The price of an accessory's variant, 0 for a variant the row does not have.
int accessoryPrice(int tag, int variant);

// One line of the parts of a set (the case set and the wall set): how many
// pieces, their order code and the price of them all.
struct SetPart
{
    int pieces;
    const char *orderCode;
    int price;
};

// The parts of a set by its Tag, which add up to its price; empty for an
// accessory that is not a set.
std::span<const SetPart> setParts(int tag);

// The first row 0..54 whose Code equals cellText with trailing blanks removed,
// or -1 when there is none.
int findModuleByCode(QStringView cellText);

} // namespace Catalogue
