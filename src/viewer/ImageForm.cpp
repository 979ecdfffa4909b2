#include "viewer/ImageForm.h"

#include "widgets/Image.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <utility>

TImageForm::TImageForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageForm"));
    // A tool window with a close button only and no title text.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // An empty title is not shown as such: the toolkit or the window
    // manager puts the program's name in its place. A blank shows nothing.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1->setCentered(true);

    FormCreate();
}

QPoint TImageForm::placement(const QSize &screen, const QSize &window)
{
    const int left = screen.width() / 2 - window.width() / 2;
    const int top = screen.width() > 1024 ? screen.height() / 2 - window.height() / 2 : 0;
    return {left, top};
}

void TImageForm::FormCreate()
{
    // Placed once; a viewer the user moved comes back where it was left.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(placement(screen->size(), frameGeometry().size()));
}

void TImageForm::showDiagram(const QImage &diagram, const QString &name)
{
    setAccessibleName(name);
    Image1->setAccessibleName(name);
    Image1->setPicture(diagram);
    exec();
}

void TImageForm::placeByFrame(const QMargins &frame)
{
    if (std::exchange(FPlacedByFrame, true))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint at = placement(screen->size(), size().grownBy(frame));
    // The client's place: the frame the toolkit knows of is none as yet.
    setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size()));
}

const QImage &TImageForm::diagram() const
{
    return Image1->picture();
}

void TImageForm::keyPressEvent(QKeyEvent *event)
{
    FormKeyPress(event);
}

void TImageForm::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(event);
}
