#pragma once

#include "order/Order.h"

#include <QString>

#include <array>
#include <optional>

// The order total, always recomputed whole from what the window shows.
namespace PriceCalculator {

struct AccessoryBox
{
    int tag = 0;
    bool checked = false;
    bool enabled = true;
};

struct Input
{
    bool rv8 = false;
    bool rv8w = false;
    bool kx203 = false;
    std::array<QString, 16> moduleCells; // grid column 1 of channels 1..16
    std::array<AccessoryBox, 31> accessories;
    int adapterIndex = 0; // selected item of the power adapter list
    int cableIndex = 0;   // selected item of the cable length list
};

struct Result
{
    int total = 0;
    // Counted only when the calibration certificate is priced; otherwise the
    // previous count stands.
    std::optional<int> moduleCount;
};

Result compute(const Input &input);

// Channels whose module cell holds a catalogue module ("---" and empty cells
// do not count).
int countModules(const std::array<QString, 16> &moduleCells);

// What the total is computed from for an order value: the boxes enabled as the
// window would show them.
Input inputFor(const Order &order);

} // namespace PriceCalculator
