// Starts the order form and a bare Qt window of the same size in turn, as
// whole processes, and compares the time from process start to the first
// shown window and the peak memory:
//   bench_startup [runs]
// Run it under the display to measure (xvfb-run for a virtual X server).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

struct Sample
{
    double milliseconds = 0;
    long long peakKib = 0;
};

Sample runOnce(const QString &program)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForFinished(60000);
    Sample sample;
    sample.milliseconds = timer.nsecsElapsed() / 1e6;
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype at = output.indexOf("peak_rss_kib ");
    if (process.exitCode() != 0 || at < 0)
        qFatal("%s did not show its window: %s", qPrintable(program),
               process.readAllStandardError().constData());
    sample.peakKib = output.mid(at + 13).trimmed().toLongLong();
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString formular = dir + QStringLiteral("/bench_startup_formular");
    const QString bare = dir + QStringLiteral("/bench_startup_bare");

    runOnce(formular); // warm the file cache for both
    runOnce(bare);
    std::vector<double> formularTimes, bareTimes, formularPeaks, barePeaks;
    for (int i = 0; i < runs; ++i) {
        // Alternate so that both see the same machine.
        const Sample f = runOnce(formular);
        const Sample b = runOnce(bare);
        formularTimes.push_back(f.milliseconds);
        bareTimes.push_back(b.milliseconds);
        formularPeaks.push_back(f.peakKib);
        barePeaks.push_back(b.peakKib);
    }

    const double ft = median(formularTimes), bt = median(bareTimes);
    const double fm = median(formularPeaks) / 1024, bm = median(barePeaks) / 1024;
    QTextStream out(stdout);
    out << "runs: " << runs << " each, platform " << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")) << "\n";
    const double fmin = *std::min_element(formularTimes.begin(), formularTimes.end());
    const double bmin = *std::min_element(bareTimes.begin(), bareTimes.end());
    out << QString::asprintf("time to first frame, median: order form %.1f ms, bare window %.1f ms, ratio %.2f\n",
                             ft, bt, ft / bt);
    out << QString::asprintf("time to first frame, fastest: order form %.1f ms, bare window %.1f ms, ratio %.2f\n",
                             fmin, bmin, fmin / bmin);
    out << QString::asprintf("peak memory, median: order form %.1f MiB, bare window %.1f MiB, difference %.1f MiB\n",
                             fm, bm, fm - bm);
    return 0;
}
