/*
 * Gives the dialog a fixed size and its font, and names its window hints one by one, so only those
 * listed apply.
 */
#include "document/KontaktForm.h"

#include "app/Fonts.h"

TKontaktForm::TKontaktForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KontaktForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(Fonts::dialog());
}
