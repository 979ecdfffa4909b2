// The order document for a full order (16 modules with notes, all 31
// accessories):
//   bench_document [iterations]
// prints the median time to generate it and write it out as the order form
// does (the lock beside it taken and released). Under an X server
// (xvfb-run) it also measures the processor time used while waiting the full
// 7.5 seconds for a word processor window that never comes.
#include "catalogue/Catalogue.h"
#include "document/DocumentFile.h"
#include "document/DocumentText.h"
#include "document/WordProcessor.h"
#include "i18n/Texts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

OrderSnapshot fullOrder()
{
    OrderSnapshot order;
    order.language = Language::Czech;
    order.contact = {
        QStringLiteral("Název firmy: "),     QStringLiteral("Šroubárna Příbram s.r.o."),
        QStringLiteral("Adresa: "),          QStringLiteral("Dlouhá 12, 261 01 Příbram"),
        QStringLiteral("Kontaktní osoba: "), QStringLiteral("Ing. Jiří Čermák"),
        QStringLiteral("Telefon: "),         QStringLiteral("+420 318 123 456"),
        QStringLiteral("Email: "),           QStringLiteral("cermak@example.cz")};
    order.model = Catalogue::Model::RV8W;
    for (int i = 0; i < 16; ++i) {
        const int row = 1 + i * 3;
        order.channels[i] = {QString::fromUtf8(Catalogue::ModulTextCz[row]).left(3),
                             QString::number(row),
                             QStringLiteral("měřicí místo č. %1 {kotelna}").arg(i + 1)};
    }
    const int tags[31] = {1,  2,  30, 31, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    for (int i = 0; i < 31; ++i) {
        const QByteArray name = "CheckBox" + QByteArray::number(tags[i]);
        QString caption;
        for (const ControlText &control : Texts::AccessorySection) {
            if (name == control.objectName)
                caption = control.caption.text(Language::Czech);
        }
        order.accessories[i] = {tags[i], caption, true, true};
    }
    order.adapterText = QStringLiteral("E7025   (24V / 2.5A)");
    order.adapterIndex = 2;
    order.cableText = QStringLiteral("10 m");
    order.cableIndex = 2;
    order.totalLabel = QStringLiteral("123456,-");
    order.moduleCount = 16;
    return order;
}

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

    const OrderSnapshot order = fullOrder();
    const QByteArray templateBytes = DocumentText::templateFor(Language::Czech);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formular.rtf"));
    std::vector<double> micros;
    QElapsedTimer timer;
    qsizetype size = 0;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        const QByteArray document = DocumentText::generate(templateBytes, order);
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
