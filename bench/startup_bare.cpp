// A bare Qt window of the order form's size, ending at its first frame: the
// yardstick for the order form's start-up.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(830, 651);
    new FirstFrame(&window);
    window.show();
    return app.exec();
}
