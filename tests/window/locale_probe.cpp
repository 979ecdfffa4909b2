// Opens the order form as the program does and prints the language it chose
// and its window caption; the start-language test runs it under different
// locales.
#include "app/Application.h"
#include "app/MainForm.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    TMainForm form;
    QTextStream out(stdout);
    out << (form.uiLanguage() == Language::Czech ? "Czech" : "English") << '\n'
        << form.windowTitle() << '\n';
    return 0;
}
