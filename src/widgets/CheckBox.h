#pragma once

#include <QCheckBox>
#include <QRect>
#include <QString>

// A check box that carries a number of its own: for an accessory, its row
// in the accessory table.
class TCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) { }

    int Tag = 0;

protected:
    // Qt asks on every move of the pointer whether it is over the box's
    // clickable part, and the style works that out by laying the caption
    // out; the part is kept until the caption, the font or the size change.
    bool hitButton(const QPoint &pos) const override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    mutable QRect m_clickRect;
    mutable QString m_clickRectText; // the caption m_clickRect was worked out for
    mutable bool m_clickRectValid = false;
};
