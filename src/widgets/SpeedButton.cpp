/*
 * Paints a button face through the style with a pixmap on top, and leaves pressing, releasing and
 * shortcuts to QAbstractButton. The down state drives both the sunken face and the shift of the
 * glyph.
 */
#include "widgets/SpeedButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

TSpeedButton::TSpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void TSpeedButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button, as it does a push button, rather
    // than going on to the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Enter on the keypad carries KeypadModifier, which the test above therefore ignores; with
        // Ctrl or Shift held, the key goes to the base class.
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSpeedButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

QSize TSpeedButton::sizeHint() const
{
    // Leaves two pixels on each side: a 16 x 16 glyph gives 20 x 20, and so does a 32 x 32 one
    // with a device pixel ratio of 2.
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
    // The glyph moves with the face, so it seems pressed in too.
    if (isDown())
        target.translate(1, 1);
    painter.drawPixmap(target, m_glyph);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
