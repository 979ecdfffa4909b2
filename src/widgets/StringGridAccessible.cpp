/*
 * Presents a string grid to assistive technology as a table of cells. The table object answers for
 * the widget and makes a cell object when one is first asked for, registers it with QAccessible
 * and hands out the same one afterwards. Cell objects store only their position and read text,
 * place and state from the grid at each call, so they follow its changes. Three numberings meet
 * here: grid columns count hidden ones, table columns do not, and table rows start below the
 * header row, while child indexes run row by row with the header row included.
 */
#include "widgets/StringGridAccessible.h"

#include "widgets/StringGrid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace StringGridAccessible {

namespace {

// The columns a user sees; a hidden column keeps data only.
QList<int> visibleColumns(const TStringGrid *grid)
{
    // The result is in ascending order, so a column's position in this list is its table column.
    // With widths 40, -1, 60 the list is 0, 2, and grid column 2 becomes table column 1.
    QList<int> columns;
    for (int col = 0; col < grid->colCount(); ++col) {
        if (grid->colWidth(col) >= 0)
            columns << col;
    }
    return columns;
}

// A header text is shown in several lines; read as one phrase.
QString spoken(const QString &text)
{
    // Runs of white space shrink to one blank and the ends are trimmed, so "Name\r\n(long)" is
    // read as "Name (long)".
    return QString(text).replace(u'\r', u' ').replace(u'\n', u' ').simplified();
}

// The guarded grid pointer turns null once the widget is gone, which is why the methods that read
// the grid test it first: a client may still hold the cell by then.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    GridCell(TStringGrid *grid, int col, int row) : m_grid(grid), m_col(col), m_row(row) { }

    bool isValid() const override { return m_grid && m_col < m_grid->colCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_grid)
            return {};
        if (t == QAccessible::Name)
            return spoken(m_grid->cell(m_col, m_row));
        if (t == QAccessible::Description && !isHeader())
            return m_grid->cellDescription(m_col, m_row);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!m_grid)
            return {};
        // The cell rectangle is relative to the inside of the frame, so the origin is added to get
        // widget coordinates before mapping to the screen. GridTable::childAt takes the same steps
        // backwards.
        const QRect local = m_grid->cellRect(m_col, m_row).translated(m_grid->clientOrigin());
        return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_grid)
            return state;
        if (!m_grid->isVisible())
            state.invisible = true;
        // Cells of the header row and the fixed column are reported as neither focusable nor
        // selectable.
        if (isHeader() || m_col < TStringGrid::FixedCols)
            return state;
        state.focusable = true;
        state.selectable = true;
        const bool current = isCurrent();
        state.selected = current;
        // The current cell stays selected when the grid loses the keyboard focus, but is then no
        // longer focused.
        state.focused = current && m_grid->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Header cells must not offer this interface: GridTable::indexOfChild tells them from
        // table cells by its absence.
        if (type == QAccessible::TableCellInterface && !isHeader())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // The table cell: rows and columns counted without the header row.
    bool isSelected() const override { return isCurrent(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {childOfGrid(0)}; }
    // The channel number heads its row, itself included.
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return {childOfGrid(m_row, 0)};
    }
    int columnIndex() const override { return m_grid ? visibleColumns(m_grid).indexOf(m_col) : -1; }
    int rowIndex() const override { return m_row - TStringGrid::FixedRows; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isHeader() const { return m_row < TStringGrid::FixedRows; }
    bool isCurrent() const
    {
        return m_grid && m_col == m_grid->col() && m_row == m_grid->row() && !isHeader();
    }
    // Without a column, the cell's own is used. Going through the table's child() yields the
    // registered object rather than a second one for the same cell, so the grid's index must
    // follow the numbering child() uses.
    QAccessibleInterface *childOfGrid(int row, int col = -1) const
    {
        QAccessibleInterface *table = parent();
        const int index = m_grid ? m_grid->accessibleChildIndex(col < 0 ? m_col : col, row) : -1;
        return table && index >= 0 ? table->child(index) : nullptr;
    }

    QPointer<TStringGrid> m_grid;
    int m_col;
    int m_row;
};

// The grid as a table: the header row gives the column headers, every other
// row is one channel, and the hidden column is left out.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridTable(TStringGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) { }

    ~GridTable() override
    {
        // Registration gave the cells to QAccessible, so they are deleted through their ids, which
        // also clears them from its cache.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return columnCount() * (rowCount() + 1); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<int> columns = visibleColumns(grid());
        if (index < 0 || index >= childCount() || columns.isEmpty())
            return nullptr;
        // With 3 visible columns, index 7 is column 7 % 3 = 1 of the visible ones in grid row 7 /
        // 3 = 2. The quotient is a grid row already, since the header row is counted.
        return cell(columns.at(index % columns.size()), index / columns.size());
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *cell =
            child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
        if (!cell) { // a header cell
            for (int i = 0; i < columnCount(); ++i) {
                // Comparing pointers works because child() returns the same object for a cell each
                // time.
                if (this->child(i) == child)
                    return i;
            }
            return -1;
        }
        // The reverse of child(): table row 1, column 1 of 3 visible columns gives (1 + 1) * 3 + 1
        // = 7.
        return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y)) - grid()->clientOrigin();
        const QPoint at = grid()->cellAt(local);
        return at.x() < 0 ? nullptr : cell(at.x(), at.y());
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return int(visibleColumns(grid()).size()); }
    int rowCount() const override { return grid()->rowCount() - TStringGrid::FixedRows; }
    QString columnDescription(int column) const override
    {
        const QList<int> columns = visibleColumns(grid());
        return column >= 0 && column < columns.size() ? spoken(grid()->cell(columns.at(column), 0))
                                                      : QString();
    }
    QString rowDescription(int row) const override
    {
        return spoken(grid()->cell(0, row + TStringGrid::FixedRows));
    }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QList<int> columns = visibleColumns(grid());
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
            return nullptr;
        return cell(columns.at(column), row + TStringGrid::FixedRows);
    }
    // The selection is the grid's current cell alone; whole rows and columns are never selected,
    // and requests to select them are refused.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        return {cell(grid()->col(), grid()->row())};
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    TStringGrid *grid() const { return static_cast<TStringGrid *>(widget()); }

    // One interface per cell for the table's life, as assistive technology
    // keeps referring to the cells it has seen.
    QAccessibleInterface *cell(int col, int row) const
    {
        // Hidden columns count in the key, so hiding or showing a column leaves the stored cells
        // valid. In a grid of 4 columns, row 2, column 3 has key 11; the keys rely on the column
        // count staying the same.
        const int key = row * grid()->colCount() + col;
        if (const auto found = m_cells.constFind(key); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        auto *cell = new GridCell(grid(), col, row);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    // Mutable because const lookups such as child() add cells on first use.
    mutable QHash<int, QAccessible::Id> m_cells;
};

} // namespace

QAccessibleInterface *create(TStringGrid *grid)
{
    return new GridTable(grid);
}

} // namespace StringGridAccessible
