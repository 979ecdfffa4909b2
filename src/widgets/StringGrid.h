#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

class QLineEdit;

// A grid of text cells with one fixed header row and one fixed column,
// lines between all cells and a current cell. Cells are drawn in rect (in
// the grid's own coordinates) and their background fills DrawState::area. Hidden columns (width -1)
// take no space and draw nothing, but keep their text. Cells are painted
// by whoever listens to drawCell; without a listener the grid draws the
// text itself.
class TStringGrid : public QFrame
{
    Q_OBJECT

public:
    struct DrawState
    {
        bool fixed = false;
        bool selected = false;
        bool focused = false;
        // What the cell covers on the screen, to be filled: its rectangle
        // give or take a fraction of a pixel on a scaled screen, where the
        // cells take the device pixels between the lines.
        QRectF area;
    };

    TStringGrid(int colCount, int rowCount, QWidget *parent = nullptr);

    int colCount() const { return m_colWidths.size(); }
    int rowCount() const { return m_rowHeights.size(); }
    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    int colWidth(int col) const { return m_colWidths.at(col); }
    void setColWidth(int col, int width);
    int rowHeight(int row) const { return m_rowHeights.at(row); }
    void setRowHeight(int row, int height);
    void setDefaultRowHeight(int height);

    // The current cell. Moving it asks selectCell first, as a click or an
    // arrow key does; a listener may refuse the move.
    int col() const { return m_col; }
    int row() const { return m_row; }
    void setCol(int col);
    void setRow(int row);

    // Whether the current cell may be edited in place, and whether it is.
    // An edit begins with F2, a click on the current cell or a typed
    // character, always with the caret after the cell's text: a typed
    // character is added to the text, never put in its place.
    bool editingEnabled() const { return m_editingEnabled; }
    bool isEditing() const;
    void setEditingEnabled(bool enabled);
    QLineEdit *editor() const { return m_editor; }
    void setEditorFont(const QFont &font);

    // Rectangle of a cell in the grid's client coordinates (inside the
    // frame); empty for hidden columns.
    QRect cellRect(int col, int row) const;
    // The cell under a point in client coordinates, or (-1, -1).
    QPoint cellAt(const QPoint &clientPos) const;
    QPoint clientOrigin() const { return contentsRect().topLeft(); }
    // A cell's index among the grid's children in the accessibility tree:
    // row by row, the header row first, hidden columns left out; -1 for a
    // cell of a hidden column.
    int accessibleChildIndex(int col, int row) const;
    // What a screen reader says of a cell besides its text; none unless set.
    void setCellDescription(std::function<QString(int col, int row)> description);
    QString cellDescription(int col, int row) const;

signals:
    void selectCell(int col, int row, bool &canSelect);
    void drawCell(QPainter *painter, int col, int row, const QRect &rect,
                  const TStringGrid::DrawState &state);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   const QPoint &clientPos);
    // The user changed a cell's text in the editor.
    void cellEdited(int col, int row);
    // The current cell has moved (after selectCell allowed it).
    void currentChanged(int col, int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool moveCurrent(int col, int row, bool reselect = false);
    void notifyAccessibility(QAccessible::Event type, int col, int row);
    int visibleCol(int from, int step) const;
    int colLeft(int col) const;
    int rowTop(int row) const;
    void showEditor();
    void hideEditor();
    void drawDefaultCell(QPainter *painter, int col, int row, const QRect &rect,
                         const DrawState &state);

    QList<int> m_colWidths;
    QList<int> m_rowHeights;
    QList<QString> m_cells; // row-major
    int m_col = FixedCols;
    int m_row = FixedRows;
    bool m_editingEnabled = false;
    QLineEdit *m_editor = nullptr;
    QString m_editedText;          // the cell's text when editing began
    QElapsedTimer m_openedByClick; // since the click that began the edit, if one did
    QFont m_editorFont;
    std::function<QString(int col, int row)> m_cellDescription;
};
