/*
 * Tells whether an order holds any choice yet; a changed adapter or cable variant alone still
 * leaves it blank.
 */
#include "order/Order.h"

#include <algorithm>

bool Order::isBlank() const
{
    const bool noChannel = std::all_of(channels.begin(), channels.end(), [](const OrderChannel &c) {
        return c.module == OrderChannel::NoModule && c.note.isEmpty();
    });
    const bool noAccessory =
        std::none_of(accessories.begin(), accessories.end(), [](bool ticked) { return ticked; });
    return !model && noChannel && noAccessory;
}
