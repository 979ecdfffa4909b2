#pragma once

#include "catalogue/Catalogue.h"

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

// For an accessory by its Tag; the variant comes from the adapter or cable
// list, or for the calibration certificate from the number of modules.
// A Tag outside 1..31 gives nothing.
std::optional<Info> accessory(int tag, int adapterIndex, int cableIndex, int moduleCount);

Info model(Catalogue::Model model);

// For the catalogue row kept in a channel's index cell; "---" rows give
// "---" and "0,-". Nothing for a cell that is not a row number.
std::optional<Info> module(const QString &indexCell);
Info module(int catalogueRow);

} // namespace ItemInfo
