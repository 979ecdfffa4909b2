#include "app/ComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    view()->installEventFilter(this);
}

void TComboBox::showPopup()
{
    m_droppedDown = true;
    QComboBox::showPopup();
}

void TComboBox::hidePopup()
{
    const bool wasDroppedDown = m_droppedDown;
    m_droppedDown = false;
    QComboBox::hidePopup();
    if (wasDroppedDown)
        emit closeUp();
}

void TComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Opening the own list moves the focus into it for a while, and another
    // window becoming active takes it only until this one is back; neither
    // is leaving the control.
    const Qt::FocusReason reason = event->reason();
    if (!m_droppedDown && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        emit exited();
}

void TComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        event->accept();
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        event->accept();
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        emit escapePressed();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
