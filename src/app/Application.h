#pragma once

#include <functional>

class QWidget;

// Application-wide set-up shared by the program and its tests: names under
// which settings are kept, the widget style and the window icon.
namespace Application {

void setUp();

// The program: creates the application and the order form, shows the form
// and runs until it is closed. beforeShow, when given, sees the form first
// (the start-up benchmark hooks in there).
int run(int argc, char *argv[], const std::function<void(QWidget &)> &beforeShow = {});

// The program's entry: the command line (--help, --version, --document
// OUTPUT CONFIG without a window, or a saved order to open), then run().
int main(int argc, char *argv[]);

} // namespace Application
