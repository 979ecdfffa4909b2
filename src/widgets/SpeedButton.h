#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button that shows one glyph, centred, on a plain button face. A click
// leaves the focus where it was; the keyboard reaches it by Tab (then Space
// or Enter press it) or by its shortcut.
class TSpeedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    const QPixmap &glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_glyph;
};
