#pragma once

class QWheelEvent;
class QWidget;
class Ui_MainForm;

// The left column of the order form (the models with the channel grid, and
// the accessories below), which ScrollBar1 scrolls, as does the wheel
// wherever the pointer is over the window.
class TLeftColumn
{
public:
    TLeftColumn(Ui_MainForm &ui, QWidget &window) : m_ui(ui), m_window(window) { }

    // On a screen smaller than the form its controls are in a scrolled client.
    void setClient(QWidget *client) { m_client = client; }

    // The column at the scroll bar's position.
    void scrollTo(int position);
    // Just enough to show the whole control.
    void scrollIntoView(const QWidget *control);
    // One notch of the wheel.
    void wheelDown();
    void wheelUp();
    // A turn of the wheel anywhere over the window; false when it is left to
    // the control under the pointer.
    bool wheel(QWheelEvent *event);

private:
    // What holds the controls: the window, or its scrolled client.
    QWidget *client() const { return m_client ? m_client : &m_window; }
    QWidget *focusTarget(QWidget *target) const;

    Ui_MainForm &m_ui;
    QWidget &m_window;
    QWidget *m_client = nullptr;
    int m_wheelDelta = 0; // wheel movement not yet taken as a whole notch
};
