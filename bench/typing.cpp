// Typing into a long note, and opening an order that holds one, watched from
// outside:
//   bench/desktop.sh build/bench/bench_typing [rounds] [--keys N] [--megabytes M]
//                                             [--form PROGRAM]...
//
// The benchmark writes a saved order whose channel 1 has a note of M
// megabytes (1 unless told: a Czech sentence repeated, one line) and is an X
// client of its own, as bench_startup is. In every round each program (the
// order form, build/formular unless told; several --form programs take
// their turns in every round) is started twice as a whole process: once
// plainly and once with the saved order (`formular FILE`), each timed from
// process start to the first complete picture of its window (DAMAGE events
// and grabs, as in bench_startup). The second one is then typed into as a
// user does, with real pointer and key events made by the X server's XTEST
// extension: the pointer onto the note of channel 1, a click that makes it
// the current cell, F2 to open its editor, then N letters (10 unless told).
// While the caret blinks the window shows two pictures by turns; they are
// learnt (grabbed over 1.2 s) before each letter, and the letter is timed
// from the moment its key is pressed to the first grab of a picture not
// among them: the letter with the caret after it, which shows whole in one
// frame. (Waiting for the picture to settle would not do: a blink just
// before a slow key looks like a settled picture without the letter.) The
// processor time per letter is the program's own over the same span. With
// BENCH_VERBOSE set, the hash of each letter's picture is told, to compare
// builds; with BENCH_PICTURES set to a folder, the pictures are saved there.
// The resident memory is read after the plain start has settled, before the
// editor opens and after the last letter. Medians over all rounds are
// printed.
#include "XSession.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace XSession;

namespace {

constexpr uint32_t KeyF2 = 0xffbf;
constexpr uint32_t KeyA = 0x61;
// Longer than the caret's blinking takes to show both its pictures.
constexpr double BlinkCycleMs = 1200;

struct Figures
{
    std::vector<double> plain, opened, perKey, cpuPerKey, editorMib, overPlainMib;
    int failed = 0;
};

// The window's picture as a PPM file, for looking at by eye.
void savePicture(Connection &x, xcb_window_t window, int width, int height, const std::string &path)
{
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x.c,
                            xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          uint16_t(width), uint16_t(height), ~0u),
                            nullptr));
    if (!image)
        return;
    const uint8_t *data = xcb_get_image_data(image.get());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (int i = 0; i < width * height; ++i)
        out << char(data[i * 4 + 2]) << char(data[i * 4 + 1]) << char(data[i * 4]);
}

std::string writeOrder(double megabytes)
{
    const std::string sentence = "Teplota v kotelně, čidlo u výměníku č. 3. ";
    // The note's length in characters; the sentence has 42 of them.
    const size_t characters = size_t(megabytes * 1024 * 1024);
    std::string note;
    size_t counted = 0;
    while (counted + 42 <= characters) {
        note += sentence;
        counted += 42;
    }
    const std::string path = "/tmp/bench_typing_" + std::to_string(getpid()) + ".rv8order";
    std::ofstream out(path);
    out << R"({"format": "rv8-order", "version": 1, "language": "cs", "model": "RV8", )"
        << R"("channels": [{"channel": 1, "note": ")" << note << R"("}], "accessories": []})"
        << "\n";
    if (!out)
        fail("cannot write " + path);
    return path;
}

std::optional<double> startAndSettle(Connection &x, const std::string &program,
                                     const std::vector<std::string> &arguments,
                                     std::unique_ptr<Process> *kept, WindowWatch &watch)
{
    auto process = std::make_unique<Process>(program, arguments);
    watch.setProcess(process->pid);
    if (!watch.waitForWindow(20000) || !watch.waitUntilSettled(500, 20000))
        return std::nullopt;
    const std::optional<double> complete = watch.firstSettledGrab();
    if (!complete)
        return std::nullopt;
    const double ms = *complete - process->startMs;
    if (kept)
        *kept = std::move(process);
    return ms;
}

void round(Connection &x, const std::string &program, const std::string &order, int keys,
           Figures *figures)
{
    long long plainKib = -1;
    {
        WindowWatch watch(x);
        std::unique_ptr<Process> process;
        if (const auto ms = startAndSettle(x, program, {}, &process, watch)) {
            figures->plain.push_back(*ms);
            plainKib = process->residentKib();
        } else {
            ++figures->failed;
        }
    }
    WindowWatch watch(x);
    std::unique_ptr<Process> process;
    const auto opened = startAndSettle(x, program, {order}, &process, watch);
    if (!opened) {
        ++figures->failed;
        return;
    }
    figures->opened.push_back(*opened);

    // The note of channel 1: the grid's client area begins at 18, 82 of the
    // window; its note column at 319, the first channel's row at 43, 22 high.
    const auto [left, top] = watch.rootPosition();
    x.movePointer(left + 18 + 319 + 114, top + 82 + 43 + 11);
    watch.pump(nowMs() + 50);
    x.click();
    watch.waitUntilSettled(300, 5000);
    const long long before = process->residentKib();
    x.typeKey(KeyF2);
    watch.waitUntilSettled(300, 20000);
    // The pictures the window shows meanwhile: the caret on and off.
    std::set<uint64_t> known;
    const auto learn = [&] {
        watch.restart();
        watch.pump(nowMs() + BlinkCycleMs);
        for (const Grab &grab : watch.grabs())
            known.insert(grab.hash);
    };
    learn();
    double cpuUsed = 0;
    for (int i = 0; i < keys; ++i) {
        watch.restart();
        const double cpuBefore = process->cpuMs();
        const double pressed = nowMs();
        x.typeKey(KeyA);
        // The first picture not shown before the key is the one with the
        // letter, the caret shown after it.
        std::optional<double> shown;
        uint64_t shownHash = 0;
        while (!shown && nowMs() < pressed + 20000) {
            watch.pump(nowMs() + 5);
            for (const Grab &grab : watch.grabs()) {
                if (grab.atMs >= pressed && !known.count(grab.hash)) {
                    shown = grab.atMs;
                    shownHash = grab.hash;
                    break;
                }
            }
        }
        cpuUsed += process->cpuMs() - cpuBefore;
        if (!shown) {
            ++figures->failed;
            return;
        }
        figures->perKey.push_back(*shown - pressed);
        if (const char *folder = std::getenv("BENCH_PICTURES"))
            savePicture(x, watch.window(), watch.width(), watch.height(),
                        std::string(folder) + "/" + std::to_string(getpid()) + "-"
                            + std::to_string(i) + ".ppm");
        known.clear();
        learn();
        if (std::getenv("BENCH_VERBOSE"))
            std::fprintf(stderr, "%s: letter %d shows as picture %016llx\n", program.c_str(), i + 1,
                         static_cast<unsigned long long>(shownHash));
    }
    figures->cpuPerKey.push_back(cpuUsed / keys);
    const long long after = process->residentKib();
    figures->editorMib.push_back((after - before) / 1024.0);
    figures->overPlainMib.push_back((after - plainKib) / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string self = argv[0];
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    std::vector<std::string> forms;
    int rounds = 10, keys = 10;
    double megabytes = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--form" && i + 1 < argc)
            forms.push_back(argv[++i]);
        else if (arg == "--keys" && i + 1 < argc)
            keys = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--megabytes" && i + 1 < argc)
            megabytes = std::max(0.001, std::atof(argv[++i]));
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    if (forms.empty())
        forms.push_back(dir + "../formular");

    Connection x;
    if (!x.hasXTest)
        fail("the X server has no XTEST extension");
    const std::string order = writeOrder(megabytes);
    std::vector<Figures> figures(forms.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t f = 0; f < forms.size(); ++f)
            round(x, forms[f], order, keys, &figures[f]);
    }
    std::remove(order.c_str());

    std::printf("%d rounds, %d letters each, a %.2f MB note, on display %s\n", rounds, keys,
                megabytes, std::getenv("DISPLAY"));
    bool failed = false;
    for (size_t f = 0; f < forms.size(); ++f) {
        const Figures &fig = figures[f];
        std::printf("order form: %s%s\n", forms[f].c_str(),
                    fig.failed ? (" (" + std::to_string(fig.failed) + " failures)").c_str() : "");
        std::printf("  start %.1f ms, with the order %.1f ms (%.2fx) to the complete picture\n",
                    median(fig.plain), median(fig.opened), median(fig.opened) / median(fig.plain));
        std::printf("  a letter typed into the note: median %.1f ms, 90%% %.1f ms, worst %.1f ms\n",
                    median(fig.perKey), percentile(fig.perKey, 0.9),
                    fig.perKey.empty() ? 0.0
                                       : *std::max_element(fig.perKey.begin(), fig.perKey.end()));
        std::printf("  processor time per letter, from its key to its picture: %.2f ms\n",
                    median(fig.cpuPerKey));
        std::printf("  resident memory with the editor open: %+.1f MiB over the order before it "
                    "opened, %+.1f MiB over the plain start\n",
                    median(fig.editorMib), median(fig.overPlainMib));
        failed = failed || fig.failed;
    }
    return failed ? 1 : 0;
}
