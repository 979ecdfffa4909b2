#include "widgets/CellPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace CellPainting {

namespace {

// Lines up to this length are drawn as they are on every paint; laying out
// a longer one is what a cache is worth having for.
constexpr qsizetype LongLine = 512;

constexpr int LineFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;

// A line longer than this is not laid out whole: laying out a megabyte takes
// a third of a second. Where its part in the middle of the cell goes is
// worked out from the advances of its characters one by one, and only that
// part is laid out.
constexpr qsizetype WholeLine = 8192;
// Characters laid out on either side of what shows, so that the shown ones
// are shaped as in the whole line.
constexpr qsizetype Context = 32;

// The glyphs of text, laid out as one line as QPainter::drawText(rect,
// LineFlags, text) does it, whose places fall into the strip that strip
// gives for the line's width: from left to right, in the line's own
// coordinates, which begin at its left end.
QList<QGlyphRun> glyphsBetween(QPainter *painter, const QString &line,
                               const std::function<std::pair<qreal, qreal>(qreal)> &strip)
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
    const auto [left, right] = strip(textLine.horizontalAdvance());
    for (const QGlyphRun &run : textLine.glyphRuns()) {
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
    return shown;
}

// The glyphs of one long line that fall into a strip of the given width, the
// line centred in it as QPainter::drawText(rect, LineFlags, line) does it;
// *origin is where the glyphs' places start from.
QList<QGlyphRun> visibleGlyphs(QPainter *painter, QStringView line, int width, QPointF *origin)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    // Glyphs reach out of their advance a little (italics, accents); a margin
    // of a line height on each side keeps every one that touches the strip.
    const qreal margin = metrics.height() * 2;
    if (line.size() <= WholeLine) {
        // Laid out whole; the glyphs outside the strip are dropped.
        return glyphsBetween(painter, line.toString(), [&](qreal advance) {
            const qreal offset = (width - advance) / 2;
            *origin = QPointF(offset, 0);
            return std::pair(-offset - margin, -offset + width + margin);
        });
    }

    // The advance of each character on its own, kept per character code of
    // the first plane (the rest are rare enough to be asked each time).
    std::vector<float> known(0x10000, -1);
    const qsizetype length = line.size();
    const QChar *chars = line.constData();
    const auto knownAdvance = [&](char16_t c) {
        float &advance = known[c];
        if (advance < 0)
            advance = float(metrics.horizontalAdvance(QChar(c)));
        return advance;
    };
    // The width of character i, and the characters it takes (two halves of
    // one beyond the first plane).
    const auto advanceAt = [&](qsizetype i, qsizetype *taken) -> qreal {
        const char16_t c = chars[i] == u'\t' ? u' ' : chars[i].unicode();
        *taken = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < length && chars[i + 1].isLowSurrogate()) {
            *taken = 2;
            return metrics.horizontalAdvance(line.sliced(i, 2).toString());
        }
        return knownAdvance(c);
    };
    // The whole line's width, with where it has got to every so many
    // characters, so that the strip is then looked for from close by.
    constexpr qsizetype Stride = 1024;
    std::vector<qreal> marks;
    marks.reserve(length / Stride + 2);
    qreal whole = 0;
    qsizetype i = 0, taken = 1;
    for (qsizetype mark = 0; i < length; i += taken) {
        if (i >= mark) {
            marks.push_back(whole);
            mark += Stride;
            // A pair's halves stay together, so a mark may come a character late.
            if (i > mark - Stride)
                marks.back() = -1;
        }
        const char16_t c = chars[i].unicode();
        if (c < 0xD800 || c >= 0xE000) {
            const float known = knownAdvance(c);
            whole += known;
            taken = 1;
        } else {
            whole += advanceAt(i, &taken);
        }
    }
    const qreal offset = (width - whole) / 2;
    const qreal left = -offset - margin, right = -offset + width + margin;
    // The characters that begin in the strip, and some more on either side.
    qsizetype start = 0;
    qreal x = 0;
    for (qsizetype m = 1; m < qsizetype(marks.size()) && marks[m] >= 0 && marks[m] <= left; ++m) {
        start = m * Stride;
        x = marks[m];
    }
    qsizetype first = -1, last = length;
    qreal firstAt = 0;
    for (i = start; i < length; i += taken) {
        const qreal next = x + advanceAt(i, &taken);
        if (first < 0 && next > left) {
            first = i;
            firstAt = x;
        }
        if (x > right) {
            last = i;
            break;
        }
        x = next;
    }
    if (first < 0)
        return {};
    qsizetype from = first, to = std::min(length, last + Context);
    for (qsizetype n = 0; n < Context && from > 0; ++n) {
        qsizetype taken = 1;
        --from;
        if (from > 0 && chars[from].isLowSurrogate() && chars[from - 1].isHighSurrogate())
            --from;
        firstAt -= advanceAt(from, &taken);
    }
    if (to < length && chars[to].isLowSurrogate())
        ++to;
    *origin = QPointF(offset + firstAt, 0);
    return glyphsBetween(painter, line.sliced(from, to - from).toString(),
                         [&](qreal) { return std::pair(left - firstAt, right - firstAt); });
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
        const QStringView rest = QStringView(text).sliced(start);
        const qsizetype lf = rest.indexOf(u'\n'), cr = rest.indexOf(u'\r');
        const qsizetype end =
            start + (lf < 0 ? (cr < 0 ? rest.size() : cr) : (cr < 0 ? lf : std::min(lf, cr)));
        Line line;
        line.rect = QRect(0, top, size.width(), lineHeight);
        const QStringView content = QStringView(text).sliced(start, end - start);
        if (content.size() <= LongLine)
            line.text = content.toString();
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
