// A module named as the windows' module, planted where the program must not
// look for it: it only leaves a mark in the working folder and ends.
#include "app/WindowModule.h"

#include <cstdio>

int formular_window_main(int, char **)
{
    if (FILE *mark = std::fopen("planted-module-ran", "w"))
        std::fclose(mark);
    return 42;
}
