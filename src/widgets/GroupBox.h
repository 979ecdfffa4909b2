#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

// A group box whose caption may carry its own font and colour while the
// controls inside keep the window font: the caption is painted here rather
// than inherited through the widget font.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    void setCaptionFont(const QFont &font);
    void setCaptionColor(const QColor &color);
    void setFlatLook(bool flat); // a single dark line instead of the etched frame

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_captionFont;
    QColor m_captionColor;
    bool m_hasCaptionFont = false;
    bool m_flatLook = false;
};
