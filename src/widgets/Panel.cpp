/*
 * Paints up to two one-pixel bevels, the inner one within the outer, over an optional background
 * colour.
 */
#include "widgets/Panel.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget *parent) : QFrame(parent) { }

void TPanel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void TPanel::setColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    // Without this a child widget would not paint its own Window colour.
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect rect = this->rect();
    for (Bevel bevel : {m_outer, m_inner}) {
        // An absent bevel takes no room: with None outside, the inner one lies on the panel's
        // edge.
        if (bevel == Bevel::None)
            continue;
        qDrawShadePanel(&painter, rect, palette(), bevel == Bevel::Lowered, 1);
        rect.adjust(1, 1, -1, -1);
    }
}
