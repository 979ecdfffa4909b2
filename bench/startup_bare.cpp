// A bare Qt window of the order form's size: the yardstick for the order
// form's start-up. It shows the window and runs until it is ended, as the
// order form does; bench_startup watches both from outside.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(830, 651);
    window.show();
    return app.exec();
}
