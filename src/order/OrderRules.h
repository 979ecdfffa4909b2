#pragma once

#include "order/Order.h"

#include <QString>

#include <array>

// The product rules of a configuration, each spelt here once; the window,
// the order document and the order file all follow them.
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
inline constexpr std::array<int, 4> LockedByKx203 = {3, 17, 18, 28};
// The order document's single line for the case and what it includes.
inline constexpr const char *Kx203AssemblyLine = "KX203 - (KX137, KX185, KX149, KX152, KX206)";

// The calibration certificate: up to this many modules the small one, above
// it the large one, each with its order code.
inline constexpr int CalibrationSmallMaxModules = 8;
inline constexpr std::array<const char *, 2> CalibrationOrderCodes = {"VRC731", "VRC732"};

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

// Whether a box can be ticked or unticked: the KX203 locks its boxes, and the
// calibration certificate is not offered in English.
bool accessoryEnabled(const Order &order, int tag);

// A box that is ticked but locked by the model is part of the model: it is
// neither charged nor written on a line of its own.
bool accessoryCharged(const Order &order, int tag);

// The order as the window would hold it after the same choices: the model's
// locked boxes set, the certificate unticked in English, variants in range.
Order normalized(Order order);

// Channels that hold a catalogue module (the "---" rows do not count).
int moduleCount(const Order &order);

// The module cell of the channel grid for a catalogue row: the three first
// characters of the picker's item, the same in both languages; empty for no
// module.
QString moduleCell(int row);

// The total without VAT.
int total(const Order &order);

} // namespace OrderRules
