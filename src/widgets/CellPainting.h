#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace CellPainting {

// Draws text into rect with every line centred horizontally, the first line
// at the top edge, lines broken only at CR, LF or CR LF and never wrapped,
// clipped to the rectangle.
void drawCenteredLines(QPainter *painter, const QRect &rect, const QString &text);

} // namespace CellPainting
