#include "order/ItemInfo.h"

#include "order/OrderRules.h"

#include <algorithm>

namespace ItemInfo {

namespace {

// Picture of each accessory, by Tag; the adapter's depends on its type.
constexpr int AccessoryPicture[32] = {
    0,  30, 1,  10, 11, 19, 20, 17, 18, 31, 21, 5,  14, 13, 11, 15,
    16, 12, 13, 25, 7,  8,  9,  32, 22, 6,  23, 24, 26, 33, 36, 37,
};

} // namespace

std::optional<Info> accessory(int tag, int adapterIndex, int cableIndex, int moduleCount)
{
    if (tag < 1 || tag > Catalogue::AccessoryRows)
        return std::nullopt;
    int variant = 0;
    if (tag == OrderRules::AdapterTag)
        variant = adapterIndex;
    else if (tag == OrderRules::CableTag)
        variant = cableIndex;
    else if (tag == OrderRules::CalibrationTag)
        variant = OrderRules::calibrationVariant(moduleCount);
    variant = std::clamp(variant, 0, 2);

    const TPrislusenstviArray &row = Catalogue::PrislusenstviTable[tag];
    Info info;
    info.orderCode = QString::fromLatin1(row.OrderCode[variant]);
    info.priceText =
        QString::fromLatin1(row.Price[variant]) + QLatin1StringView(Catalogue::PriceSuffix);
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
    const TModulArray &row = Catalogue::ModulTable[catalogueRow];
    return {QString::fromLatin1(row.OrderCode), Catalogue::priceText(row.Price), GridPicture};
}

std::optional<Info> module(const QString &indexCell)
{
    bool ok = false;
    const int row = indexCell.toInt(&ok);
    if (!ok || row < 0 || row >= Catalogue::ModuleRows)
        return std::nullopt;
    return module(row);
}

} // namespace ItemInfo
