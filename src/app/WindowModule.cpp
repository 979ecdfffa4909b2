/*
 * Passes the module's entry straight on to Application::main() and returns its result.
 */
#include "app/WindowModule.h"

#include "app/Application.h"

int formular_window_main(int argc, char *argv[])
{
    return Application::main(argc, argv);
}
