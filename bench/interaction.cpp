// How quickly the order form answers the user:
//   bench_interaction [iterations]
// Runs on whatever platform Qt picks (offscreen needs no display:
// QT_QPA_PLATFORM=offscreen). Prints the median and the 90th percentile of
//   - a mouse move over an item whose picture is shown already,
//   - a mouse move onto another item, which decodes its picture,
//   - RecalcTotal with 16 modules and all accessories ticked,
//   - one language switch.
#include "app/Application.h"
#include "app/MainFormHooks.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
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

Figures measure(int iterations, const std::function<void(int)> &step)
{
    std::vector<double> micros;
    micros.reserve(iterations);
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        step(i);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

// A move event as the window system delivers it to the control under the
// pointer, followed by whatever painting it causes; without the cursor
// warping and event loop round trip that QTest::mouseMove adds.
void moveOver(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCoreApplication::processEvents();
}

void report(QTextStream &out, const char *what, const Figures &figures)
{
    out << QString::asprintf("%-52s median %8.1f us   90%% %8.1f us\n", what, figures.median,
                             figures.p90);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp();
    const int iterations = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window did not show");
    QTextStream out(stdout);

    const auto box = [&form](int number) {
        return form.findChild<TCheckBox *>(QStringLiteral("CheckBox%1").arg(number));
    };
    TCheckBox *sms = box(5);
    TCheckBox *ethernet = box(6);
    form.findChild<QScrollBar *>(QStringLiteral("ScrollBar1"))->setValue(200);
    QTest::mouseMove(sms, QPoint(20, 8));

    report(out, "mouse move over an item already shown",
           measure(iterations, [&](int i) { QTest::mouseMove(sms, QPoint(20 + i % 40, 8)); }));
    report(out, "  the same, delivered straight to the box",
           measure(iterations, [&](int i) { moveOver(sms, QPoint(20 + i % 40, 8)); }));
    QWidget *logo = form.findChild<QWidget *>(QStringLiteral("Image2"));
    report(out, "  for comparison: a move where nothing reacts",
           measure(iterations, [&](int i) { QTest::mouseMove(logo, QPoint(20 + i % 40, 8)); }));
    report(out, "mouse move onto another item (decodes its picture)",
           measure(iterations / 4, [&](int i) {
               QTest::mouseMove(i % 2 ? sms : ethernet, QPoint(20 + i % 3, 8));
           }));

    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    for (int row = 1; row <= 16; ++row) {
        grid->setCell(1, row, QStringLiteral("PTG"));
        grid->setCell(2, row, QStringLiteral("32"));
    }
    TMainForm::Hooks::switchLanguage(form); // to Czech, where every accessory can be ticked
    if (form.uiLanguage() != Language::Czech)
        TMainForm::Hooks::switchLanguage(form);
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxRV8W"))->setChecked(true);
    for (TCheckBox *accessory : form.accessoryBoxes())
        accessory->setChecked(true);
    report(out, "RecalcTotal, 16 modules and 31 accessories",
           measure(iterations, [&](int) { TMainForm::Hooks::recalcTotal(form); }));

    report(out, "  language switch, the texts alone (no repaint)",
           measure(std::max(10, iterations / 20),
                   [&](int) { TMainForm::Hooks::switchLanguage(form); }));
    QCoreApplication::processEvents();
    report(out, "language switch", measure(std::max(10, iterations / 20), [&](int) {
               TMainForm::Hooks::switchLanguage(form);
               QCoreApplication::processEvents(); // the repaint it causes
           }));
    return 0;
}
