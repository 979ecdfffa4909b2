/*
 * Draws a picture within the widget, shrinking it if needed but never enlarging it, and reports a
 * left click on release. The setters only store and request a repaint; the target is worked out
 * afresh on each paint.
 */
#include "widgets/Image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) { }

void TImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TImage::setCentered(bool centered)
{
    m_centered = centered;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    // A picture drawn for a scaled screen has more pixels than it takes room.
    const QSize natural = m_picture.deviceIndependentSize().toSize();
    QSize size = natural;
    // A 200 x 100 picture in a 100 x 100 widget becomes 100 x 50.
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    if (m_centered)
        target.moveCenter(rect().center());
    QPainter painter(this);
    // Smoothing is asked for only when the picture is shrunk.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != natural);
    painter.drawImage(target, m_picture);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
