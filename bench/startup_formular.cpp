// The order form as the program starts it, ending at its first frame.
#include "FirstFrame.h"

#include "app/Application.h"

int main(int argc, char *argv[])
{
    return Application::run(argc, argv, [](QWidget &form) { new FirstFrame(&form); });
}
