#pragma once

#include <QFrame>

// A panel with an outer and an inner bevel, each raised, lowered or absent.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    enum class Bevel { None, Lowered, Raised };

    explicit TPanel(QWidget *parent = nullptr);

    void setBevels(Bevel outer, Bevel inner);
    void setColor(const QColor &color); // fills the panel with its own colour

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_outer = Bevel::None;
    Bevel m_inner = Bevel::None;
};
