#include "widgets/CellPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace CellPainting {

namespace {

// Lines up to this length are drawn as they are on every paint; laying out
// a longer one is what a cache is worth having for.
constexpr qsizetype LongLine = 512;
// A long line's glyphs are looked at in pieces of this many characters, so
// that the positions of the whole line are never all in memory at once.
constexpr qsizetype GlyphPiece = 16384;

constexpr int LineFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;

// The glyphs of one long line that fall into a strip of the given width, laid
// out and centred as QPainter::drawText(rect, LineFlags, line) does it.
QList<QGlyphRun> visibleGlyphs(QPainter *painter, const QString &line, int width, QPointF *origin)
{
    QString text = line;
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')); // as drawText without expanded tabs
    QTextLayout layout(text, painter->font(), painter->device());
    QTextOption option;
    option.setTextDirection(painter->layoutDirection());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const QFontMetricsF metrics(painter->font(), painter->device());
    const qreal leading = metrics.leading();
    qreal height = -leading;
    layout.beginLayout();
    for (;;) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(0x01000000); // no wrapping
        height += leading;
        height = std::ceil(height);
        textLine.setPosition(QPointF(0, height));
        height += textLine.height();
    }
    layout.endLayout();

    QList<QGlyphRun> shown;
    if (layout.lineCount() == 0)
        return shown;
    // One line: the strip is one line high.
    const QTextLine textLine = layout.lineAt(0);
    const qreal offset = (width - textLine.horizontalAdvance()) / 2;
    *origin = QPointF(offset, 0);
    // Glyphs reach out of their advance a little (italics, accents); a margin
    // of a line height on each side keeps every one that touches the strip.
    const qreal margin = metrics.height() * 2;
    const qreal left = -offset - margin;
    const qreal right = -offset + width + margin;
    for (qsizetype from = 0; from < text.size(); from += GlyphPiece) {
        const qsizetype length = std::min(GlyphPiece, text.size() - from);
        for (const QGlyphRun &run : textLine.glyphRuns(int(from), int(length))) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QList<quint32> keptIndexes;
            QList<QPointF> keptPositions;
            for (qsizetype i = 0; i < positions.size(); ++i) {
                if (positions.at(i).x() >= left && positions.at(i).x() <= right) {
                    keptIndexes << indexes.at(i);
                    keptPositions << positions.at(i);
                }
            }
            if (keptIndexes.isEmpty())
                continue;
            QGlyphRun kept = run;
            kept.setGlyphIndexes(keptIndexes);
            kept.setPositions(keptPositions);
            kept.setBoundingRect(QRectF());
            shown << kept;
        }
    }
    return shown;
}

} // namespace

void drawCenteredLines(QPainter *painter, const QRect &rect, const QString &text)
{
    CenteredLines().draw(painter, rect, text);
}

void CenteredLines::prepare(QPainter *painter, const QSize &size, const QString &text)
{
    m_lines.clear();
    const int lineHeight = painter->fontMetrics().height();
    // Only the lines that start inside the cell are looked at; a note may
    // have very many.
    qsizetype start = 0;
    for (int top = 0; top < size.height() && start <= text.size(); top += lineHeight) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        Line line;
        line.rect = QRect(0, top, size.width(), lineHeight);
        const QString content = text.sliced(start, end - start);
        if (content.size() <= LongLine)
            line.text = content;
        else
            line.glyphs = visibleGlyphs(painter, content, size.width(), &line.origin);
        m_lines << line;
        if (end >= text.size())
            break;
        start =
            end
            + (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n' ? 2 : 1);
    }
}

void CenteredLines::draw(QPainter *painter, const QRect &rect, const QString &text)
{
    if (text.isEmpty())
        return;
    // The same text is the same shared string: a changed text is a new one.
    const bool same = m_prepared && text.constData() == m_text.constData()
                      && text.size() == m_text.size() && rect.size() == m_size
                      && painter->layoutDirection() == m_direction && painter->font() == m_font;
    if (!same) {
        prepare(painter, rect.size(), text);
        m_text = text;
        m_size = rect.size();
        m_font = painter->font();
        m_direction = painter->layoutDirection();
        m_prepared = true;
    }

    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    for (const Line &line : std::as_const(m_lines)) {
        const QRect lineRect = line.rect.translated(rect.topLeft());
        if (line.glyphs.isEmpty()) {
            if (!line.text.isEmpty())
                painter->drawText(lineRect, LineFlags, line.text);
            continue;
        }
        // drawText takes the start of a line to its fixed-point grid of
        // 1/64 pixel, cutting off the rest; so must the glyphs that stand
        // for the line, or some would land on another subpixel position.
        QPointF start = lineRect.topLeft() + line.origin;
        start.setX(std::trunc(start.x() * 64) / 64);
        // And it clips a line to its own strip.
        painter->save();
        painter->setClipRect(lineRect, Qt::IntersectClip);
        for (const QGlyphRun &run : line.glyphs)
            painter->drawGlyphRun(start, run);
        painter->restore();
    }
    painter->restore();
}

} // namespace CellPainting
