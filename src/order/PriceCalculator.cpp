/*
 * Adds up the total in one pass over model, channels and accessories, leaving to OrderRules which
 * boxes count and in which variant.
 */
#include "order/PriceCalculator.h"

#include "catalogue/Catalogue.h"
#include "order/OrderRules.h"

namespace PriceCalculator {

Result compute(const Order &order)
{
    Result result;
    if (order.model)
        result.total = Catalogue::model(*order.model).price;

    for (const OrderChannel &channel : order.channels) {
        if (const std::optional<int> row = OrderRules::moduleRow(channel))
            result.total += Catalogue::ModulTable[*row].Price;
    }

    // A ticked box that the chosen model includes is greyed and not charged.
    for (const int tag : OrderRules::AccessoryPanelOrder) {
        if (!OrderRules::accessoryCharged(order, tag))
            continue;
        if (tag == OrderRules::CalibrationTag)
            result.moduleCount = OrderRules::moduleCount(order);
        // Nine charged modules ask for certificate variant 1, eight for variant 0; variant()
        // limits either to what the row has.
        result.total += Catalogue::accessoryPrice(tag, OrderRules::variant(order, tag));
    }
    return result;
}

} // namespace PriceCalculator
