// The order document for a full order (16 modules with notes, all 31
// accessories):
//   bench_document [iterations]
// prints the median time to make it from the order value (the total and the
// accessory lines included) and write it out as the order form does (the
// lock beside it taken and released). Under an X server
// (xvfb-run) it also measures the processor time used while waiting the full
// 7.5 seconds for a word processor window that never comes.
#include "catalogue/Catalogue.h"
#include "document/DocumentFile.h"
#include "document/OrderDocument.h"
#include "handoff/WordProcessor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

Order fullOrder()
{
    Order order;
    order.language = Language::Czech;
    order.model = Catalogue::Model::RV8W;
    for (int i = 0; i < Order::ChannelCount; ++i)
        order.channels[i] = {1 + i * 3, QStringLiteral("měřicí místo č. %1 {kotelna}").arg(i + 1)};
    order.accessories.fill(true);
    order.adapterVariant = 2;
    order.cableVariant = 2;
    return order;
}

const ContactDetails Contact = {
    QStringLiteral("Název firmy: "),     QStringLiteral("Šroubárna Příbram s.r.o."),
    QStringLiteral("Adresa: "),          QStringLiteral("Dlouhá 12, 261 01 Příbram"),
    QStringLiteral("Kontaktní osoba: "), QStringLiteral("Ing. Jiří Čermák"),
    QStringLiteral("Telefon: "),         QStringLiteral("+420 318 123 456"),
    QStringLiteral("Email: "),           QStringLiteral("cermak@example.cz")};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    QTextStream out(stdout);

    const Order order = fullOrder();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formular.rtf"));
    std::vector<double> micros;
    QElapsedTimer timer;
    qsizetype size = 0;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        const QByteArray document = OrderDocument::generate(order, Contact);
        DocumentFile::Lock lock(path);
        if (lock.acquire(std::chrono::milliseconds(0)) != DocumentFile::Lock::Status::Locked
            || DocumentFile::write(path, document).status != DocumentFile::Result::Status::Written)
            qFatal("cannot write %s", qPrintable(path));
        lock.release();
        micros.push_back(timer.nsecsElapsed() / 1000.0);
        size = document.size();
    }
    std::sort(micros.begin(), micros.end());
    out << QString::asprintf(
        "full order document (%lld bytes), generated and written: median %.0f us, "
        "90%% %.0f us\n",
        qlonglong(size), micros[micros.size() / 2], micros[micros.size() * 9 / 10]);

    if (QGuiApplication::platformName() == u"xcb") {
        const double before = cpuSeconds();
        timer.start();
        const auto result = WordProcessor::waitForDocumentWindow();
        const double wall = timer.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - before;
        out << QString::asprintf(
            "waiting for a window that never comes: %.2f s, %.3f s of processor "
            "time (%.1f%% of one core)%s\n",
            wall, cpu, 100 * cpu / wall,
            result == WordProcessor::WaitResult::NotFound ? "" : " [not a full wait]");
    } else {
        out << "(run under xvfb-run to measure the wait for the word processor)\n";
    }
    return 0;
}
