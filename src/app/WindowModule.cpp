#include "app/Application.h"

#include <QtGlobal>

// The entry of the windows' module, which the program loads when it shows
// a window (see main.cpp).
extern "C" Q_DECL_EXPORT int formular_window_main(int argc, char *argv[])
{
    return Application::main(argc, argv);
}
