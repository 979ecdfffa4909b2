// Long notes in the channel grid:
//   bench/desktop.sh build/bench/bench_notes [megabytes]
// Runs the order form on the X server (bench/desktop.sh starts one), puts a
// note of the given size (1 MB unless told; a Czech sentence repeated, one
// line) into channel 1 and prints
//   - the time to repaint the note's cell against an empty note cell,
//     both painted and sent to the server at once (QWidget::repaint),
//   - the time of a scroll step of the left column, with its repaint,
//   - the time of a pointer move from one note cell onto the long one, with
//     its repaint,
//   - the processor time used while the note is open in the cell's editor and
//     only the caret blinks, as a share of one core,
//   - the resident memory before the note and after all that.
#include "app/Application.h"
#include "app/MainForm.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double cpuMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

long long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Figures
{
    double median, worst;
};

Figures measure(int times, const std::function<void(int)> &step)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < times; ++i) {
        timer.start();
        step(i);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    const double megabytes = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window did not show");
    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    auto *scroll = form.findChild<QScrollBar *>(QStringLiteral("ScrollBar1"));
    QCoreApplication::processEvents();
    const long long before = residentKib();

    QString note;
    const QString sentence = QStringLiteral("Teplota v kotelně, čidlo u výměníku č. 3. ");
    const qsizetype length = qsizetype(megabytes * 1024 * 1024);
    note.reserve(length);
    while (note.size() < length)
        note += sentence;
    note.truncate(length);
    grid->setCell(3, 1, note);
    grid->setCell(3, 2, QStringLiteral("krátká poznámka"));
    QCoreApplication::processEvents();

    const QRect longCell = grid->cellRect(3, 1).translated(grid->clientOrigin());
    const QRect emptyCell = grid->cellRect(3, 5).translated(grid->clientOrigin());
    const Figures empty = measure(200, [&](int) { grid->repaint(emptyCell); });
    const Figures full = measure(200, [&](int) { grid->repaint(longCell); });
    std::printf("%.1f MB note (%lld characters)\n", megabytes, qlonglong(note.size()));
    std::printf(
        "repaint of a cell: empty note %.3f ms, the long note %.3f ms (%.2fx), worst %.3f ms\n",
        empty.median, full.median, full.median / empty.median, full.worst);

    const Figures steps = measure(60, [&](int i) {
        scroll->setValue((i % 10) * 20);
        QCoreApplication::processEvents();
    });
    scroll->setValue(0);
    QCoreApplication::processEvents();
    std::printf("scroll step with its repaint: median %.2f ms, worst %.2f ms\n", steps.median,
                steps.worst);

    // A move as the window system delivers it to the grid.
    const auto moveTo = [grid](const QPoint &pos) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(grid->mapToGlobal(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    };
    const QPoint overLong = grid->clientOrigin() + grid->cellRect(3, 1).center();
    const QPoint overShort = grid->clientOrigin() + grid->cellRect(3, 2).center();
    const Figures hover = measure(60, [&](int i) {
        moveTo(i % 2 ? overShort : overLong);
        QCoreApplication::processEvents();
    });
    std::printf("pointer move between note cells with its repaint: median %.2f ms, worst %.2f ms\n",
                hover.median, hover.worst);

    // The note open in the editor; only the caret blinks.
    moveTo(overLong);
    QTest::keyClick(grid, Qt::Key_F2);
    QCoreApplication::processEvents();
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("InplaceEditor"));
    if (!editor || !editor->isVisible() || !editor->hasFocus())
        qFatal("the note's editor did not open");
    // The first blink after a change works out how the caret's place looks;
    // what opening the editor and that cost is told apart from the blinking.
    const double cpuOpened = cpuMs();
    QTest::qWait(2000);
    std::printf("the first 2 s with the editor open: %.1f ms of processor time\n",
                cpuMs() - cpuOpened);
    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(6000);
    const double used = cpuMs() - cpuBefore;
    std::printf("editor open on the note, caret blinking: %.1f ms of processor time in %.1f s "
                "(%.2f%% of one core)\n",
                used, wall.nsecsElapsed() / 1e9, 100 * used / (wall.nsecsElapsed() / 1e6));
    std::printf("resident memory: %.1f MiB before the note, %.1f MiB after\n", before / 1024.0,
                residentKib() / 1024.0);
    return 0;
}
