#pragma once

#include "order/Order.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

// The product rules of a configuration, each spelt here once; the window,
// the order document, the total, the item information and the order file
// all follow them.
namespace OrderRules {

// Accessory boxes by Tag.
inline constexpr int AdapterTag = 2;
inline constexpr int CableTag = 18;
inline constexpr int CalibrationTag = 29;
inline constexpr int CaseSetTag = 30;
inline constexpr int WallSetTag = 31;

// What the KX203 variant sets up: the holder, display and cable are part of
// the case, so they are ticked and locked; the KX200 case is unticked and
// locked.
inline constexpr std::array<int, 3> IncludedInKx203 = {3, 17, 18};
inline constexpr int ExcludedByKx203 = 28;
inline constexpr std::array<int, IncludedInKx203.size() + 1> LockedByKx203 = [] {
    std::array<int, IncludedInKx203.size() + 1> locked{};
    std::copy(IncludedInKx203.begin(), IncludedInKx203.end(), locked.begin());
    locked.back() = ExcludedByKx203;
    std::sort(locked.begin(), locked.end());
    return locked;
}();
// The order document's single line for the case and what it includes.
inline constexpr const char *Kx203AssemblyLine = "KX203 - (KX137, KX185, KX149, KX152, KX206)";

// The calibration certificate: up to this many modules the small one, above
// it the large one.
inline constexpr int CalibrationSmallMaxModules = 8;

inline int calibrationVariant(int moduleCount)
{
    return moduleCount > CalibrationSmallMaxModules ? 1 : 0;
}

// The accessory boxes top to bottom as the panel shows them, which is also
// the order of the document's accessory lines.
inline constexpr std::array<int, Catalogue::AccessoryRows> AccessoryPanelOrder = {
    1,  2,  30, 31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

// The items of the two variant lists; the first five characters of an
// adapter item are its order code.
inline constexpr std::array<const char *, 3> AdapterVariants = {
    "E3284   (21V / 1A)", "E3461   (24V / 1A)", "E7025   (24V / 2.5A)"};
inline constexpr std::array<const char *, 3> CableVariants = {"0.6 m", "5 m", "10 m"};

// What an accessory box shows for an order.
struct AccessoryState
{
    bool ticked = false;
    bool enabled = true;

    bool operator==(const AccessoryState &) const = default;
};

// The KX203 ticks and locks what it includes and unticks and locks what it
// excludes; the calibration certificate is not offered in English. Every
// other box shows what the order holds. A Tag outside 1..31 is an unticked box.
AccessoryState accessoryState(const Order &order, int tag);

// A box that is ticked but locked by the model is part of the model: it is
// neither charged nor written on a line of its own.
bool accessoryCharged(const Order &order, int tag);

// The variant of an accessory in use, always one the catalogue row has: the
// adapter's and the cable's from their lists, the certificate's from the
// number of modules, 0 for every other accessory.
int variant(const Order &order, int tag);

// The order after the model box of `model` was ticked, or after the ticked
// one was unticked (nullopt): choosing RV8 or RV8W clears the boxes that the
// KX203 locks, also those the user had ticked, and so does leaving the KX203;
// leaving RV8 or RV8W keeps them.
Order withModel(Order order, std::optional<Catalogue::Model> model);

// The order as the window would hold it after the same choices: every box as
// accessoryState shows it, modules and variants in range.
Order normalized(Order order);

// The catalogue row of a channel's module, or nullopt for none (also for a
// row outside the catalogue).
std::optional<int> moduleRow(const OrderChannel &channel);

// Channels that hold a catalogue module (the "---" rows do not count).
int moduleCount(const Order &order);

// The module cell of the channel grid for a catalogue row: the three first
// characters of the picker's item, the same in both languages; empty for no
// module.
QString moduleCell(int row);

} // namespace OrderRules
