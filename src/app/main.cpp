#include "app/Application.h"
#include "app/MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();

    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
