// The order form under a user's hand, watched from outside:
//   bench/desktop.sh build/bench/bench_desktop [moves] [--form PROGRAM] [--bare PROGRAM]
//
// The benchmark is an X client of its own. It starts the program (and, for
// comparison, a bare Qt window of the same size), waits until its window's
// picture has settled (as bench_startup does), and then acts on it with real
// input events made by the X server's XTEST extension, which the program
// cannot tell from a mouse's:
//   - pointer moves over an accessory check box that is shown already: the
//     program's processor time per move, against the same moves over the
//     bare window; moves are 2.5 ms apart, so that none is merged with the
//     next;
//   - pointer moves over the window's background: processor time, and how
//     many DAMAGE events (repaints that reached the server) each move caused;
//   - clicks on the language button: the time from the click to the first
//     grab of the window that equals the picture it settles on (DAMAGE events
//     and grabs, as in bench_startup), and the processor time per switch.
// The processor time is the program's own (all its threads), read from its
// process clock before and after.
#include "XSession.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace XSession;

namespace {

constexpr double MoveGapMs = 2.5;

void pause(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(long(ms * 1000)));
}

struct Started
{
    std::unique_ptr<Process> process;
    std::unique_ptr<WindowWatch> watch;
    int left = 0, top = 0; // the client area on the screen
};

Started start(Connection &x, const std::string &program)
{
    Started started;
    started.watch = std::make_unique<WindowWatch>(x);
    started.process = std::make_unique<Process>(program);
    started.watch->setProcess(started.process->pid);
    if (!started.watch->waitForWindow(20000) || !started.watch->waitUntilSettled(500, 20000))
        fail(program + ": no settled window");
    std::tie(started.left, started.top) = started.watch->rootPosition();
    return started;
}

struct MoveFigures
{
    double cpuMicrosPerMove = 0;
    double damagePerMove = 0;
};

// Moves the pointer to and fro between two points of the window, moves
// times, after a first move there that may change what is shown.
MoveFigures moveOver(Connection &x, Started &s, int x0, int x1, int y, int moves)
{
    x.movePointer(s.left + x0, s.top + y);
    s.watch->waitUntilSettled(300, 2000, false);
    pause(200);
    s.watch->pump(nowMs() + 1, false);
    s.watch->restart();
    const double before = s.process->cpuMs();
    for (int i = 0; i < moves; ++i) {
        x.movePointer(s.left + x0 + (x1 - x0) * (i % 2), s.top + y);
        s.watch->pump(nowMs() + MoveGapMs, false);
    }
    pause(100);
    s.watch->pump(nowMs() + 50, false);
    const double used = s.process->cpuMs() - before;
    return {used * 1000 / moves, double(s.watch->damageEvents()) / moves};
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    std::string form = dir + "../formular";
    std::string bare = dir + "bench_startup_bare";
    int moves = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--form" && i + 1 < argc)
            form = argv[++i];
        else if (arg == "--bare" && i + 1 < argc)
            bare = argv[++i];
        else
            moves = std::max(20, std::atoi(argv[i]));
    }

    Connection x;
    if (!x.hasXTest)
        fail("the X server has no XTEST extension");
    std::printf("order form: %s, on display %s\n", form.c_str(), std::getenv("DISPLAY"));

    // The first accessory box, CheckBox1 at 12, 13 in the accessories group
    // box at 5, 510: its caption runs from about 20 to 60.
    const int boxY = 510 + 13 + 8;
    MoveFigures bareMoves;
    {
        Started bareWindow = start(x, bare);
        bareMoves = moveOver(x, bareWindow, 25, 55, boxY, moves);
    }
    Started s = start(x, form);
    const MoveFigures boxMoves = moveOver(x, s, 25, 55, boxY, moves);
    std::printf("pointer moves over a check box already shown: order form %.1f us, bare window "
                "%.1f us of processor time per move, difference %+.1f us\n",
                boxMoves.cpuMicrosPerMove, bareMoves.cpuMicrosPerMove,
                boxMoves.cpuMicrosPerMove - bareMoves.cpuMicrosPerMove);

    // The background between the button panel and the logo, in both
    // languages.
    const MoveFigures background = moveOver(x, s, 680, 760, 500, moves);
    std::printf("pointer moves over the background: %.1f us of processor time and %.2f repaints "
                "reaching the server per move\n",
                background.cpuMicrosPerMove, background.damagePerMove);

    // The language button, SpeedButton1 at 87, 20 in GroupBox3 at 612, 171.
    const int flagX = 612 + 87 + 20, flagY = 171 + 20 + 14;
    x.movePointer(s.left + flagX, s.top + flagY);
    s.watch->waitUntilSettled(300, 2000, false);
    const int clicks = std::max(20, moves / 40);
    std::vector<double> latencies, cpu;
    int unseen = 0;
    for (int i = 0; i < clicks; ++i) {
        s.watch->restart();
        const double cpuBefore = s.process->cpuMs();
        const double clicked = nowMs();
        x.click();
        s.watch->waitUntilSettled(150, 3000);
        const std::optional<double> complete = s.watch->firstSettledGrab(clicked);
        if (!complete || s.watch->damageEvents() == 0) {
            ++unseen;
            continue;
        }
        latencies.push_back(*complete - clicked);
        cpu.push_back(s.process->cpuMs() - cpuBefore);
    }
    std::printf("language switch by a click, to the complete new picture: median %.1f ms, 90%% "
                "%.1f ms, %.0f%% over 10 ms; processor %.2f ms per switch (%d clicks%s)\n",
                median(latencies), percentile(latencies, 0.9),
                100.0
                    * double(std::count_if(latencies.begin(), latencies.end(),
                                           [](double ms) { return ms > 10; }))
                    / double(std::max<size_t>(1, latencies.size())),
                median(cpu), clicks,
                unseen ? (", " + std::to_string(unseen) + " without a new picture").c_str() : "");
    return 0;
}
