#pragma once

#include "catalogue/Catalogue.h"
#include "i18n/Language.h"

#include <QString>

#include <array>
#include <optional>

// One configured data logger, as a value: everything that the order document
// is made from except the customer's contact details. The window reads it off
// its controls and applies it back to them; the order file stores it; the
// document and the total are computed from it without a window.
struct OrderChannel
{
    int module = NoModule; // catalogue row 0..54 as chosen in the picker
    QString note;          // as typed

    static constexpr int NoModule = -1; // the picker was never used on this channel

    bool operator==(const OrderChannel &) const = default;
};

struct Order
{
    static constexpr int ChannelCount = 16;

    Language language = Language::Czech;
    std::optional<Catalogue::Model> model;
    std::array<OrderChannel, ChannelCount> channels; // channels 1..16
    // Ticked accessory boxes by Tag 1..31; entry 0 is unused.
    std::array<bool, Catalogue::AccessoryRows + 1> accessories{};
    int adapterVariant = 0; // item of the power adapter list
    int cableVariant = 0;   // item of the display cable list

    bool operator==(const Order &) const = default;

    // Nothing chosen, typed or ticked (the language aside).
    bool isBlank() const;
};
