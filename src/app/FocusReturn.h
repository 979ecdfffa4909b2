#pragma once

#include <QPointer>
#include <QWidget>

// Gives the keyboard back to a window once a dialog it opened has closed:
// the window is the active one again and the control that had the focus
// before has it, as a focus event that a screen reader follows. Without
// it the focus stays wherever closing the dialog left it: on another
// control (an opened order leads on to the grid), or nowhere at all when
// the window manager does not activate the window again.
class TFocusReturn
{
public:
    explicit TFocusReturn(QWidget *window) : m_window(window), m_focused(window->focusWidget()) { }
    ~TFocusReturn()
    {
        if (!m_window || !m_window->isVisible())
            return;
        // Set while the window may still be inactive: the activation that
        // follows then hands the focus to this control.
        if (m_focused && m_focused->isVisible() && m_focused->isEnabled()
            && m_focused->window() == m_window)
            m_focused->setFocus(Qt::OtherFocusReason);
        m_window->activateWindow();
    }
    // For a window that goes away instead.
    void dismiss() { m_window = nullptr; }

    TFocusReturn(const TFocusReturn &) = delete;
    TFocusReturn &operator=(const TFocusReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focused;
};
