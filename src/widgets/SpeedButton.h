#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button that never takes the focus and shows one glyph, centred, on a
// plain button face.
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

private:
    QPixmap m_glyph;
};
