#pragma once

#include "catalogue/Catalogue.h"
#include "order/Order.h"

#include <QString>

#include <optional>

// What the information panel shows for an item: order code, price text and
// the number of its picture (1..37; 0 for none).
namespace ItemInfo {

struct Info
{
    QString orderCode;
    QString priceText;
    int picture = 0;
};

inline constexpr int GridPicture = 4;
inline constexpr int CzechDiagram = 34;
inline constexpr int EnglishDiagram = 35;

// For an accessory by its Tag, in the variant the order uses. A Tag outside
// 1..31 gives nothing.
std::optional<Info> accessory(const Order &order, int tag);

Info model(Catalogue::Model model);

// For a catalogue row; "---" rows give "---" and "0,-".
Info module(int catalogueRow);

} // namespace ItemInfo
