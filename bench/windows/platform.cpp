// Speed of the Windows platform layer, without Qt:
//
//   bench_platform store [rounds]   saving the five contact values and reading
//                                   them back (in a scratch key of its own):
//                                   median, 90th percentile and most of a round
//   bench_platform wait             the processor time of one full wait for a
//                                   window that never comes
//   bench_platform                  both
//
// Under Wine the registry and the window list live in the wineserver
// process, whose share of the work this process does not see;
// scripts/test-windows measures it beside.
#include "platform/WinRegistry.h"
#include "platform/WinSettings.h"
#include "platform/WinWindows.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double seconds(const FILETIME &time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return double(value.QuadPart) / 1e7;
}

double processorSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return seconds(kernel) + seconds(user);
}

double nowSeconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

bool benchStore(int rounds)
{
    const std::wstring key =
        L"Software\\Talvaro\\FormularBench-" + std::to_wstring(GetCurrentProcessId());
    // What a customer types, in Czech.
    const WinSettings::Contact contact{L"Žluťoučký kůň, s.r.o.", L"Dlouhá 12, 110 00 Praha 1",
                                       L"Ing. Jiří Novák", L"+420 123 456 789",
                                       L"jiri.novak@kun.cz"};

    std::vector<double> times;
    times.reserve(std::size_t(rounds));
    bool allDone = true;
    for (int round = 0; round < rounds; ++round) {
        WinSettings::Contact loaded;
        const double start = nowSeconds();
        allDone = WinSettings::saveContact(contact, key).done() && allDone;
        allDone = WinSettings::loadContact(loaded, key).done() && allDone;
        times.push_back((nowSeconds() - start) * 1000);
        allDone = allDone && loaded == contact;
    }
    WinRegistry::deleteTree(key);
    std::printf("save and read back the five values: median %.3f ms, 90th percentile %.3f ms, "
                "most %.3f ms (%d rounds)%s\n",
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 1.0), rounds,
                allDone ? "" : " [SOME ROUNDS FAILED]");
    std::fflush(stdout);
    return allDone;
}

void benchWait()
{
    const double wallBefore = nowSeconds();
    const double processorBefore = processorSeconds();
    const WinWindows::WaitResult result = WinWindows::waitForDocumentWindow();
    const double processor = processorSeconds() - processorBefore;
    const double wall = nowSeconds() - wallBefore;
    std::printf("waiting for a window that never comes: %.2f s, %.3f s of processor time "
                "(%.2f%% of a core)%s\n",
                wall, processor, 100 * processor / wall,
                result == WinWindows::WaitResult::NotFound ? "" : " [not a full wait]");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    bool done = true;
    if (what.empty() || what == "store")
        done = benchStore(argc > 2 ? std::max(1, std::atoi(argv[2])) : 200);
    if (what.empty() || what == "wait")
        benchWait();
    return done ? 0 : 1;
}
