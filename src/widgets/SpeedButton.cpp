#include "widgets/SpeedButton.h"

#include <QPainter>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

QSize TSpeedButton::sizeHint() const
{
    return m_glyph.deviceIndependentSize().toSize() + QSize(4, 4);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    QRect target(QPoint(0, 0), m_glyph.deviceIndependentSize().toSize());
    target.moveCenter(rect().center());
    if (isDown())
        target.translate(1, 1);
    painter.drawPixmap(target, m_glyph);
}
