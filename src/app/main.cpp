#include "app/CommandLine.h"

#ifdef FORMULAR_WINDOW_MODULE
#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>
#else
#include "app/Application.h"
#endif

namespace {

#ifdef FORMULAR_WINDOW_MODULE
// Where the windows' module may be: beside the program as built, and where
// it is installed, both from the program's own full path, never from the
// working folder or the library search path; nothing when program is not a
// full path.
std::vector<std::string> windowModulePaths(const std::string &program)
{
    if (program.empty() || program.front() != '/')
        return {};
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    return {folder + FORMULAR_WINDOW_MODULE_BUILT, folder + FORMULAR_WINDOW_MODULE_INSTALLED};
}

// The windows live in a module of their own: the order document made from
// the command line then loads Qt Core alone, not the forty libraries that
// Qt Gui and Qt Widgets bring along.
int runWindow(int argc, char *argv[])
{
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    program.resize(length > 0 && size_t(length) < program.size() ? size_t(length) : 0);
    const std::vector<std::string> candidates = windowModulePaths(program);
    if (candidates.empty()) {
        CommandLine::complain(QStringLiteral(
            "the order form's windows cannot be loaded: the program's own path cannot be read "
            "from /proc/self/exe (is /proc mounted?)"));
        return 1;
    }
    std::string error;
    for (const std::string &path : candidates) {
        void *module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            error = dlerror();
            continue;
        }
        using Entry = decltype(&formular_window_main);
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, formularWindowEntry)))
            return entry(argc, argv);
        error = dlerror();
    }
    CommandLine::complain(QStringLiteral("the order form's windows cannot be loaded: %1"),
                          {QString::fromLocal8Bit(error.c_str())});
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
