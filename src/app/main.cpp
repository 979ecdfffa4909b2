#include "app/CommandLine.h"

#ifdef FORMULAR_WINDOW_MODULE
#include <dlfcn.h>
#include <unistd.h>

#include <string>
#else
#include "app/Application.h"
#endif

namespace {

#ifdef FORMULAR_WINDOW_MODULE
// The windows live in a module of their own: the order document made from
// the command line then loads Qt Core alone, not the forty libraries that
// Qt Gui and Qt Widgets bring along.
int runWindow(int argc, char *argv[])
{
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    program.resize(length > 0 ? size_t(length) : 0);
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    std::string error;
    for (const char *candidate : {FORMULAR_WINDOW_MODULE_BUILT, FORMULAR_WINDOW_MODULE_INSTALLED}) {
        const std::string path = folder + candidate;
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = dlerror();
            continue;
        }
        using Entry = int (*)(int, char **);
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, "formular_window_main")))
            return entry(argc, argv);
        error = dlerror();
    }
    CommandLine::complain(QStringLiteral("the order form's windows cannot be loaded: %1")
                              .arg(QString::fromLocal8Bit(error.c_str())));
    return 1;
}
#else
int runWindow(int argc, char *argv[])
{
    return Application::main(argc, argv);
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    if (CommandLine::asksForNoWindow(argc, argv))
        return CommandLine::runWithoutWindow(argc, argv);
    if (!CommandLine::hasDisplay(argc, argv))
        return CommandLine::runWithoutDisplay(argc, argv);
    return runWindow(argc, argv);
}
