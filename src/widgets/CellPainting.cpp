#include "widgets/CellPainting.h"

#include <QPainter>
#include <QRegularExpression>

namespace CellPainting {

void drawCenteredLines(QPainter *painter, const QRect &rect, const QString &text)
{
    if (text.isEmpty())
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QFontMetrics metrics = painter->fontMetrics();
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    int top = rect.top();
    for (const QString &line : text.split(lineBreak)) {
        if (top > rect.bottom())
            break;
        const QRect lineRect(rect.left(), top, rect.width(), metrics.height());
        painter->drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        top += metrics.height();
    }
    painter->restore();
}

} // namespace CellPainting
