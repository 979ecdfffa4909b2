#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

namespace CellPainting {

// Draws text into rect with every line centred horizontally, the first line
// at the top edge, lines broken only at CR, LF or CR LF and never wrapped,
// clipped to the rectangle.
void drawCenteredLines(QPainter *painter, const QRect &rect, const QString &text);

// The same drawing for a cell that is painted again and again, such as a
// note cell: it keeps what the cell shows of its text, so that a long text
// is laid out once, when it first shows, and not on every paint. Of a line
// too long for the cell only the glyphs that fall inside the cell are kept,
// at the very places where laying out the whole line puts them, so the cell
// looks exactly as if the whole line were drawn. Of a line of many thousand
// characters only the part in the middle is laid out, placed by the
// characters' own advances: where the line is kerned or joined, that part
// may stand a little aside of where the whole line would put it. The text
// itself is not copied: the cell keeps a share of it.
class CenteredLines
{
public:
    void draw(QPainter *painter, const QRect &rect, const QString &text);

private:
    struct Line
    {
        QRect rect;              // relative to the cell's top left corner
        QString text;            // a short line, drawn as it is
        QList<QGlyphRun> glyphs; // or what shows of a long one
        QPointF origin;          // where the glyphs' positions start from
    };

    void prepare(QPainter *painter, const QSize &size, const QString &text);

    QString m_text;
    QFont m_font;
    QSize m_size;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_prepared = false;
    QList<Line> m_lines;
};

} // namespace CellPainting
