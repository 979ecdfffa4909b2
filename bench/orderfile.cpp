// Saving and opening orders, and the order document without a window:
//   bench_orderfile [runs]
// In the window (on whatever platform Qt picks; QT_QPA_PLATFORM=offscreen
// needs no display), with an order of 16 channels with notes and all 31
// accessories ticked, the median and 90th percentile of
//   - opening the saved order until the window is repainted,
//   - saving it again to the same file through the save button;
// then, as whole processes side by side and alternating, `formular
// --document` against a bare Qt Core program that writes a file of the same
// size (bench_write_bare), medians and their ratio.
#include "order/OrderFile.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "order/OrderRules.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Figures
{
    double median;
    double p90;
};

Figures measure(int runs, const std::function<void()> &step)
{
    std::vector<double> millis;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step();
        millis.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    return {millis[millis.size() / 2], millis[millis.size() * 9 / 10]};
}

Order fullOrder()
{
    Order order;
    order.language = Language::Czech;
    order.model = Catalogue::Model::RV8;
    for (int i = 0; i < Order::ChannelCount; ++i)
        order.channels[i] = {1 + i * 3, QStringLiteral("Měřicí místo č. %1 – kotelna").arg(i + 1)};
    order.accessories.fill(true);
    order.adapterVariant = 1;
    order.cableVariant = 2;
    return OrderRules::normalized(order);
}

double runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 40;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("full.rv8order"));
    QString error;
    if (!OrderFile::save(file, fullOrder(), &error))
        qFatal("cannot save: %s", qPrintable(error));

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window did not show");
    const Figures opening = measure(runs, [&] {
        if (!form.openOrderFile(file))
            qFatal("the order did not open");
        form.repaint();
    });
    auto *save = form.findChild<QPushButton *>(QStringLiteral("BitBtn4"));
    const Figures saving = measure(runs, [&] { save->click(); });
    out << QString::asprintf("opening a full order, repainted   median %6.2f ms   90%% %6.2f ms\n",
                             opening.median, opening.p90);
    out << QString::asprintf("saving it to the same file        median %6.2f ms   90%% %6.2f ms\n",
                             saving.median, saving.p90);

    // The document without a window, against the least a Qt program that
    // writes the same bytes can do.
    const QString binDir = QCoreApplication::applicationDirPath();
    const QString formular = QDir(binDir).filePath(QStringLiteral("../formular"));
    const QString bare = QDir(binDir).filePath(QStringLiteral("bench_write_bare"));
    const QString document = dir.filePath(QStringLiteral("document.rtf"));
    runProcess(formular, {QStringLiteral("--document"), document, file}); // warm the caches
    const QString size = QString::number(QFileInfo(document).size());
    std::vector<double> withForm, withBare;
    for (int i = 0; i < runs; ++i) {
        withForm.push_back(runProcess(formular, {QStringLiteral("--document"), document, file}));
        withBare.push_back(runProcess(bare, {dir.filePath(QStringLiteral("bare.rtf")), size}));
    }
    const double form_ = median(withForm);
    const double bare_ = median(withBare);
    out << QString::asprintf("formular --document (%s bytes)   median %6.2f ms\n", qPrintable(size),
                             form_);
    out << QString::asprintf("bare Qt Core program, same size   median %6.2f ms   ratio %.2f\n",
                             bare_, form_ / bare_);
    return 0;
}
