#include "widgets/GroupBox.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent) { }

void TGroupBox::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    m_hasCaptionFont = true;
    update();
}

void TGroupBox::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

void TGroupBox::setFlatLook(bool flat)
{
    m_flatLook = flat;
    update();
}

void TGroupBox::focusInEvent(QFocusEvent *event)
{
    // QGroupBox hands its focus on to one of its controls; the wheel gives
    // the focus to the group box itself, and a key pressed then must not
    // act on a box the user is not pointing at.
    QWidget::focusInEvent(event);
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont captionFont = m_hasCaptionFont ? m_captionFont : font();
    const QFontMetrics metrics(captionFont);

    // The frame starts halfway down the caption, as the caption sits on it.
    const int frameTop = metrics.height() / 2;
    const QRect frame(0, frameTop, width(), height() - frameTop);
    if (m_flatLook) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    }

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(captionRect, palette().brush(backgroundRole()));
    painter.setFont(captionFont);
    painter.setPen(m_captionColor.isValid() ? m_captionColor
                                            : palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}
