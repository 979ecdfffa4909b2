#pragma once

#include <QDialog>

class TImage;

// The block diagram of the data logger system in a window of its own.
class TImageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TImageForm(QWidget *parent = nullptr);

    static constexpr int ClientWidth = 525;
    static constexpr int ClientHeight = 700;

private:
    TImage *Image1 = nullptr;
};
