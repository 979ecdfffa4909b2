#pragma once

#include <QCheckBox>

// A check box that carries a number of its own: for an accessory, its row
// in the accessory table.
class TCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TCheckBox(QWidget *parent = nullptr) : QCheckBox(parent) {}

    int Tag = 0;
};
