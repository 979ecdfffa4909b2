#include "order/OrderRules.h"

#include "order/PriceCalculator.h"

#include <algorithm>

namespace OrderRules {

namespace {

bool lockedByKx203(int tag)
{
    return std::find(LockedByKx203.begin(), LockedByKx203.end(), tag) != LockedByKx203.end();
}

} // namespace

bool accessoryEnabled(const Order &order, int tag)
{
    if (order.model == Catalogue::Model::KX203 && lockedByKx203(tag))
        return false;
    if (order.language == Language::English && tag == CalibrationTag)
        return false;
    return true;
}

bool accessoryCharged(const Order &order, int tag)
{
    return tag >= 1 && tag <= Catalogue::AccessoryRows && order.accessories[tag]
           && accessoryEnabled(order, tag);
}

Order normalized(Order order)
{
    if (order.model == Catalogue::Model::KX203) {
        for (const int tag : IncludedInKx203)
            order.accessories[tag] = true;
        order.accessories[ExcludedByKx203] = false;
    }
    if (order.language == Language::English)
        order.accessories[CalibrationTag] = false;
    order.accessories[0] = false;
    for (OrderChannel &channel : order.channels) {
        if (channel.module < OrderChannel::NoModule || channel.module >= Catalogue::ModuleRows)
            channel.module = OrderChannel::NoModule;
    }
    order.adapterVariant = std::clamp(order.adapterVariant, 0, int(AdapterVariants.size()) - 1);
    order.cableVariant = std::clamp(order.cableVariant, 0, int(CableVariants.size()) - 1);
    return order;
}

QString moduleCell(int row)
{
    if (row < 0 || row >= Catalogue::ModuleRows)
        return {};
    return QString::fromUtf8(Catalogue::ModulTextCz[row]).left(3);
}

int moduleCount(const Order &order)
{
    std::array<QString, Order::ChannelCount> cells;
    for (int i = 0; i < Order::ChannelCount; ++i)
        cells[i] = moduleCell(order.channels[i].module);
    return PriceCalculator::countModules(cells);
}

int total(const Order &order)
{
    return PriceCalculator::compute(PriceCalculator::inputFor(order)).total;
}

} // namespace OrderRules
