// Start-up as a user meets it: from the start of the process to the first
// complete picture of its window on the X server, for the order form and for
// a bare Qt window of the same size, and for that bare window with one line
// of text.
//   bench/desktop.sh build/bench/bench_startup [runs] [--form PROGRAM]... [--bare PROGRAM]
//                                             [--text PROGRAM]
//
// Method. The benchmark is an X client of its own and stays connected for
// the whole run, so the server is never reset between the programs (and
// bench/desktop.sh starts it with -noreset and a window manager, as on a
// desktop). It starts each program as a whole process; from the moment it
// starts the process it follows every window created on the server, and
// takes the first window that the process maps as the program's window. Each
// DAMAGE event on that window makes it grab the window's picture (after
// taking the damage off, so that drawing during the grab is reported anew).
// Once the window has been left alone for half a second its picture counts as
// settled, and the first grab equal to the settled picture gives the time to
// the complete picture; the first damage gives the time to the first pixels.
// A grab is dated when it is asked for, by which time the server holds all
// drawing reported before it. Then the benchmark reads the process's
// processor time and peak resident memory and ends it. The programs run in
// turn, each once before the count to warm the file cache, then runs times
// each (40 unless told); medians, the ratio of the medians to the bare
// window and the difference of peak memory are printed.
//
// The order form is the program itself (build/formular) with the
// environment given; the bare window is bench_startup_bare. Several --form
// programs (two builds, say) take their turns in every round with the bare
// window, so that they are compared on the same machine at the same time.
// The text window (bench_startup_text) is the bare window with one check box
// and its caption in the order form's font: what the first text in a Qt
// window costs by itself, the least any window with text can take.
#include "XSession.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace XSession;

namespace {

constexpr double QuietMs = 500;
constexpr double TimeoutMs = 20000;

struct Figures
{
    std::vector<double> firstPixels, complete, cpu, peakMib;
    int failed = 0;
};

void runOnce(Connection &x, const std::string &program, Figures *figures)
{
    WindowWatch watch(x);
    Process process(program);
    watch.setProcess(process.pid);
    if (!watch.waitForWindow(TimeoutMs) || !watch.waitUntilSettled(QuietMs, TimeoutMs)) {
        if (figures)
            ++figures->failed;
        std::fprintf(stderr, "%s: no settled window\n", program.c_str());
        return;
    }
    const std::optional<double> complete = watch.firstSettledGrab();
    if (std::getenv("BENCH_VERBOSE")) {
        std::fprintf(stderr, "%s: window at %.1f ms, first damage %.1f, %d damage events, grabs:",
                     program.c_str(), watch.mappedMs() - process.startMs,
                     watch.firstDamageMs() - process.startMs, watch.damageEvents());
        for (const Grab &grab : watch.grabs())
            std::fprintf(stderr, " %.1f:%04x", grab.atMs - process.startMs,
                         unsigned(grab.hash & 0xffff));
        // In full, to tell two builds' settled pictures apart.
        std::fprintf(stderr, "; settled picture %016llx\n",
                     static_cast<unsigned long long>(watch.grabs().back().hash));
    }
    const double cpu = process.cpuMs();
    const long long peak = process.peakKib();
    process.stop();
    if (!figures)
        return;
    figures->firstPixels.push_back(watch.firstDamageMs() - process.startMs);
    figures->complete.push_back(*complete - process.startMs);
    figures->cpu.push_back(cpu);
    figures->peakMib.push_back(peak / 1024.0);
}

void print(const char *name, const Figures &f)
{
    std::printf("%-12s first pixels %6.1f ms   complete picture %6.1f ms (90%% %6.1f)   "
                "processor %5.1f ms   peak memory %5.1f MiB%s\n",
                name, median(f.firstPixels), median(f.complete), percentile(f.complete, 0.9),
                median(f.cpu), median(f.peakMib),
                f.failed ? (" (" + std::to_string(f.failed) + " runs failed)").c_str() : "");
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    std::vector<std::string> forms;
    std::string bare = dir + "bench_startup_bare";
    std::string text = dir + "bench_startup_text";
    int runs = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--form" && i + 1 < argc)
            forms.push_back(argv[++i]);
        else if (arg == "--bare" && i + 1 < argc)
            bare = argv[++i];
        else if (arg == "--text" && i + 1 < argc)
            text = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (forms.empty())
        forms.push_back(dir + "../formular");

    Connection x;
    for (const std::string &form : forms)
        runOnce(x, form, nullptr); // warms the file cache
    runOnce(x, bare, nullptr);
    runOnce(x, text, nullptr);
    std::vector<Figures> formFigures(forms.size());
    Figures bareFigures, textFigures;
    for (int i = 0; i < runs; ++i) {
        // In turn, so that all see the same machine.
        for (size_t f = 0; f < forms.size(); ++f)
            runOnce(x, forms[f], &formFigures[f]);
        runOnce(x, bare, &bareFigures);
        runOnce(x, text, &textFigures);
    }

    std::printf("%d runs each, from process start, on display %s\n", runs, std::getenv("DISPLAY"));
    std::printf("bare window: %s\n", bare.c_str());
    print("bare window", bareFigures);
    const auto printRatios = [&bareFigures](const Figures &figures) {
        std::printf(
            "  ratio of the medians to the bare window: complete picture %.2f, first pixels "
            "%.2f, processor %.2f; peak memory %+.1f MiB\n",
            median(figures.complete) / median(bareFigures.complete),
            median(figures.firstPixels) / median(bareFigures.firstPixels),
            median(figures.cpu) / median(bareFigures.cpu),
            median(figures.peakMib) - median(bareFigures.peakMib));
    };
    std::printf("text window: %s\n", text.c_str());
    print("text window", textFigures);
    printRatios(textFigures);
    bool failed = bareFigures.failed || textFigures.failed;
    for (size_t f = 0; f < forms.size(); ++f) {
        const Figures &form = formFigures[f];
        std::printf("order form: %s\n", forms[f].c_str());
        print("order form", form);
        printRatios(form);
        failed = failed || form.failed;
    }
    return failed ? 1 : 0;
}
