#pragma once

#include "order/Order.h"

#include <optional>

// The order total, always recomputed whole from the order.
namespace PriceCalculator {

struct Result
{
    int total = 0;
    // Counted only when the calibration certificate is priced; otherwise the
    // previous count stands.
    std::optional<int> moduleCount;
};

// The model, the modules and every accessory that is ticked and not locked
// by the model, each at the price of its variant in use.
Result compute(const Order &order);

// The total without VAT.
inline int total(const Order &order)
{
    return compute(order).total;
}

} // namespace PriceCalculator
