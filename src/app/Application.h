#pragma once

#include <functional>

class QWidget;

// Application-wide set-up shared by the program and its tests: names under
// which settings are kept, the widget style and the window icon.
namespace Application {

void setUp();

// The program: creates the application and the order form, shows the form
// and runs until it is closed. beforeShow, when given, sees the form first;
// when it returns false, the program ends with exit code 1 instead.
int run(int argc, char *argv[], const std::function<bool(QWidget &)> &beforeShow = {});

// The window's part of the program: run() with the saved order that the
// command line names, if any, opened once the window is up.
int main(int argc, char *argv[]);

} // namespace Application
