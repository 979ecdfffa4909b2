/*
 * Looks up the order code, price text and picture number of an accessory, a model or a catalogue
 * row in the catalogue tables. For an accessory, OrderRules first picks the variant that the order
 * calls for.
 */
#include "order/ItemInfo.h"

#include "order/OrderRules.h"

namespace ItemInfo {

namespace {

// Picture of each accessory, by Tag; the adapter's depends on its type.
constexpr int AccessoryPicture[32] = {
    0,  30, 1,  10, 11, 19, 20, 17, 18, 31, 21, 5,  14, 13, 11, 15,
    16, 12, 13, 25, 7,  8,  9,  32, 22, 6,  23, 24, 26, 33, 36, 37,
};

} // namespace

std::optional<Info> accessory(const Order &order, int tag)
{
    if (tag < 1 || tag > Catalogue::AccessoryRows)
        return std::nullopt;
    const int variant = OrderRules::variant(order, tag);
    Info info;
    info.orderCode = QString::fromLatin1(Catalogue::PrislusenstviTable[tag].OrderCode[variant]);
    info.priceText = Catalogue::priceText(Catalogue::accessoryPrice(tag, variant));
    // Adapter variant 0 gives picture 1 and variant 1 gives picture 2.
    info.picture = tag == OrderRules::AdapterTag ? 1 + variant : AccessoryPicture[tag];
    return info;
}

Info model(Catalogue::Model model)
{
    static constexpr int Pictures[] = {28, 29, 27}; // RV8, RV8W, KX203
    const Catalogue::ModelInfo &entry = Catalogue::model(model);
    return {QString::fromLatin1(entry.hoverCode), Catalogue::priceText(entry.price),
            Pictures[static_cast<int>(model)]};
}

Info module(int catalogueRow)
{
    // The row is used unchecked, so a channel's NoModule (-1) must be filtered out by the caller.
    const TModulArray &row = Catalogue::ModulTable[catalogueRow];
    return {QString::fromLatin1(row.OrderCode), Catalogue::priceText(row.Price), GridPicture};
}

} // namespace ItemInfo
