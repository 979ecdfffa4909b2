#pragma once

#include <QDialog>

// The customer's contact details, asked before the order document is made.
class TKontaktForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontaktForm(QWidget *parent = nullptr);

    static constexpr int ClientWidth = 374;
    static constexpr int ClientHeight = 312;
};
