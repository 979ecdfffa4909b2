/*
 * Answers the hit test from a cached rectangle: hitButton() works it out on demand, while the two
 * event handlers only mark it stale, so several changes in a row cost one layout at the next
 * question.
 */
#include "widgets/CheckBox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

bool TCheckBox::hitButton(const QPoint &pos) const
{
    // setText() sends no change event, so a new caption is noticed by comparison.
    if (!m_clickRectValid || m_clickRectText != text()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        m_clickRect = style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, this);
        m_clickRectText = text();
        m_clickRectValid = true;
    }
    return m_clickRect.contains(pos);
}

void TCheckBox::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_clickRectValid = false;
        break;
    default:
        break;
    }
    QCheckBox::changeEvent(event);
}

void TCheckBox::resizeEvent(QResizeEvent *event)
{
    m_clickRectValid = false;
    QCheckBox::resizeEvent(event);
}
