// Renders the order form in each language for the README:
//   screenshot <czech.png> <english.png>
#include "app/Application.h"
#include "app/MainFormHooks.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

// Grabs the shown form twice from one timer callback, switching language in between, and returns 1
// if either save fails.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: screenshot <czech.png> <english.png>");
        return 2;
    }
    Application::setUp();
    TMainForm form;
    form.show();

    int status = 0;
    // Fires only inside app.exec(), which keeps the locals captured by reference alive.
    QTimer::singleShot(300, &form, [&] {
        // switchLanguage takes no target language, so the starting one decides whether a switch is
        // needed.
        if (form.uiLanguage() != Language::Czech)
            TMainForm::Hooks::switchLanguage(form);
        if (!form.grab().save(QString::fromLocal8Bit(argv[1])))
            status = 1;
        TMainForm::Hooks::switchLanguage(form);
        if (!form.grab().save(QString::fromLocal8Bit(argv[2])))
            status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
