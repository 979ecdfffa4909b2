#include "widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    view()->parentWidget()->installEventFilter(this); // the frame of the open list
}

void TComboBox::showPopup()
{
    m_droppedDown = true;
    // Opened by a press elsewhere (the grid's module cell), the list would
    // take that button's release for a choice or for a click outside, and
    // close at once.
    m_swallowRelease = QGuiApplication::mouseButtons() != Qt::NoButton;
    QComboBox::showPopup();
}

void TComboBox::hidePopup()
{
    QComboBox::hidePopup();
    listClosed();
}

void TComboBox::listClosed()
{
    if (!m_droppedDown)
        return;
    m_droppedDown = false;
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
    // The toolkit closes the list by itself too, without hidePopup(): when
    // another window becomes active, for one. The list's frame going away is
    // what closes it, however that comes about.
    if (watched == view()->parentWidget() && event->type() == QEvent::Hide)
        listClosed();
    if (event->type() == QEvent::MouseButtonRelease && m_swallowRelease) {
        m_swallowRelease = false;
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        m_swallowRelease = false;
    // Escape may reach the list or the frame around it, whichever holds the
    // focus. The list would close on the shortcut stage already, as if an
    // item had been chosen; keep it open until the key itself arrives.
    const bool inList = watched == view() || watched == view()->parentWidget();
    if (inList && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            emit escapePressed();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
