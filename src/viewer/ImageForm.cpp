#include "viewer/ImageForm.h"

#include "app/Image.h"

TImageForm::TImageForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageForm"));
    // A tool window with a close button only and no title text.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1->setCentered(true);
}
