#pragma once

#include <QComboBox>

// A drop-down list that also reports when its list closes, when it loses
// the keyboard focus, and Enter or Escape pressed on it; the module picker
// commits or cancels on these.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent = nullptr);

    // Whether the list is open: it follows the list itself, which may also
    // be closed by the toolkit without hidePopup().
    bool isDroppedDown() const { return m_droppedDown; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void closeUp();
    void exited();
    void enterPressed();
    void escapePressed(); // on the closed list or in its open list

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listClosed();

    bool m_droppedDown = false;
    bool m_swallowRelease = false;
};
