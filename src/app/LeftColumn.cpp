#include "app/LeftColumn.h"

#include "app/MainFormUi.h"
#include "widgets/ComboBox.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int WheelStep = 20; // pixels per notch

} // namespace

void TLeftColumn::scrollTo(int position)
{
    m_ui.Panel1->move(m_ui.Panel1->x(), Ui_MainForm::Panel1Top - position);
    m_ui.GroupBox2->move(m_ui.GroupBox2->x(), Ui_MainForm::GroupBox2Top - position);
}

void TLeftColumn::scrollIntoView(const QWidget *control)
{
    // Just enough to show the whole control, through the scroll bar, so
    // that the column moves as with any other scrolling.
    const QRect rect(control->mapTo(client(), QPoint(0, 0)), control->size());
    QScrollBar *bar = m_ui.ScrollBar1;
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= Ui_MainForm::ClientHeight)
        bar->setValue(bar->value() + rect.bottom() + 1 - Ui_MainForm::ClientHeight);
}

void TLeftColumn::wheelDown()
{
    m_ui.ScrollBar1->setValue(m_ui.ScrollBar1->value() + WheelStep);
}

void TLeftColumn::wheelUp()
{
    m_ui.ScrollBar1->setValue(m_ui.ScrollBar1->value() - WheelStep);
}

QWidget *TLeftColumn::focusTarget(QWidget *target) const
{
    // The control under the pointer, or what holds it when it takes no focus.
    if (target && !client()->isAncestorOf(target))
        target = nullptr; // the scroll area's own bars, on a small screen
    while (target && target != client()
           && (!target->isEnabled() || qobject_cast<QLabel *>(target)
               || qobject_cast<TImage *>(target) || qobject_cast<TSpeedButton *>(target)
               || (qobject_cast<QFrame *>(target)
                   && static_cast<QFrame *>(target)->frameShape() == QFrame::HLine)))
        target = target->parentWidget();
    return target;
}

bool TLeftColumn::wheel(QWheelEvent *event)
{
    // An open picker list scrolls itself.
    if (m_ui.ComboBox1->isDroppedDown())
        return false;

    // The control under the pointer takes the focus, and the wheel scrolls
    // the left column wherever the pointer is, one step per notch. The
    // control's own wheel handling does not run: a list under the pointer
    // keeps its item, the grid its current cell.
    QWidget *target =
        focusTarget(m_window.childAt(m_window.mapFromGlobal(event->globalPosition().toPoint())));
    QWidget *focused = m_window.focusWidget();
    TStringGrid *grid = m_ui.StringGrid1;
    const bool editingNote = grid->isEditing() || (target == grid && grid->isAncestorOf(focused));
    if (target && target != client() && target != focused && !editingNote)
        target->setFocus(Qt::MouseFocusReason);

    m_wheelDelta += event->angleDelta().y();
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        wheelUp();
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        wheelDown();
    }
    event->accept();
    return true;
}
