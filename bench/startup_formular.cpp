// The order form as the program starts it, ending at its first frame.
#include "FirstFrame.h"

#include "app/Application.h"
#include "app/MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    TMainForm form;
    new FirstFrame(&form);
    form.show();
    return app.exec();
}
