#pragma once

class QAccessibleInterface;
class TStringGrid;

// What assistive technology (screen readers, through AT-SPI or UI
// Automation) sees of a TStringGrid: a table of cells, the header row giving
// the column headers and the fixed column the row headers, hidden columns
// left out. A cell's description is the grid's cellDescription.
namespace StringGridAccessible {

QAccessibleInterface *create(TStringGrid *grid);

} // namespace StringGridAccessible
