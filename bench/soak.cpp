// What a long session leaves behind:
//   bench_soak [generations] [moves]
// Runs on whatever platform Qt picks (offscreen needs no display:
// QT_QPA_PLATFORM=offscreen). Makes the order document the given number of
// times in a row (1000 unless told) through the generate button and the
// contact dialog, then moves the pointer over the items the given number of
// times (100000 unless told), and prints the resident memory (VmRSS), the
// heap in use and the open file descriptors before and after each. Both start after a warm-up,
// so that what the first runs load once (fonts, caches) does not count.
// The document goes to a throwaway folder, the settings to a throwaway
// store, and the word processor is /bin/true.
#include "app/Application.h"
#include "app/MainFormHooks.h"
#include "contact/KontaktForm.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <malloc.h>
#include <vector>

namespace {

struct Usage
{
    qint64 residentKb = 0;
    qint64 heapKb = 0; // what malloc has handed out and not got back
    int descriptors = 0;
};

Usage usage()
{
    Usage now;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now.residentKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    now.heapKb = qint64(mallinfo2().uordblks / 1024);
    // The listing holds the descriptor it reads the folder with; so does
    // every other listing, so the figures compare.
    now.descriptors = int(QDir(QStringLiteral("/proc/self/fd"))
                              .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                              .size());
    return now;
}

void report(QTextStream &out, const char *what, int count, qint64 ms, const Usage &before,
            const Usage &after)
{
    out << QString::asprintf("%-20s %6d in %6lld ms   VmRSS %6lld -> %6lld kB (%+lld)   "
                             "heap %6lld -> %6lld kB (%+lld)   fds %3d -> %3d (%+d)\n",
                             what, count, ms, before.residentKb, after.residentKb,
                             after.residentKb - before.residentKb, before.heapKb, after.heapKb,
                             after.heapKb - before.heapKb, before.descriptors, after.descriptors,
                             after.descriptors - before.descriptors);
    out.flush();
}

// A move as the window system delivers it to the control under the pointer.
void moveOver(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QTemporaryDir folder;
    if (!settings.isValid() || !folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("no throwaway folder");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    Application::setUp();
    QSettings(QStringLiteral("Talvaro"), QStringLiteral("Formular"))
        .setValue(QStringLiteral("WordProcessor"), QStringLiteral("/bin/true"));
    const int generations = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int moves = argc > 2 ? std::max(1, atoi(argv[2])) : 100000;

    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window did not show");
    QTextStream out(stdout);

    // A full order: a model, every channel with a module and a note, and
    // most accessories.
    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    form.findChild<QCheckBox *>(QStringLiteral("CheckBoxRV8W"))->setChecked(true);
    for (int row = 1; row <= 16; ++row) {
        grid->setCell(1, row, QStringLiteral("PTG"));
        grid->setCell(2, row, QStringLiteral("32"));
        grid->setCell(3, row, QStringLiteral("měřicí místo č. %1 {kotelna}").arg(row));
    }
    for (TCheckBox *accessory : form.accessoryBoxes())
        accessory->setChecked(accessory->Tag % 3 != 0);
    for (QComboBox *list : form.findChildren<QComboBox *>())
        list->hidePopup();
    TMainForm::Hooks::recalcTotal(form);

    // The contact dialog is confirmed as it comes, with details that change
    // every time; any other box is counted and closed.
    int dialogs = 0;
    int otherBoxes = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &form, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == form.kontaktForm()) {
            ++dialogs;
            auto *company = modal->findChild<QLineEdit *>(QStringLiteral("Edit1"));
            company->setText(QStringLiteral("Šroubárna Příbram s.r.o. %1").arg(dialogs));
            modal->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ++otherBoxes;
            out << "unexpected box: " << box->text() << '\n';
            box->close();
        } else {
            modal->close();
        }
    });
    answer.start(0);

    auto *generate = form.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    const auto generateTimes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            generate->click();
            QCoreApplication::processEvents();
        }
    };

    // The pointer goes round the items: accessories, the accessory group,
    // the models and their group, the grid (module and note cells), its
    // panel and the window itself, so that pictures are decoded over and over.
    struct Stop
    {
        QWidget *widget;
        QPoint pos;
    };
    std::vector<Stop> round;
    for (const char *name : {"CheckBox1", "CheckBox2", "CheckBox30", "CheckBox31", "CheckBox3"})
        round.push_back({form.findChild<QWidget *>(QLatin1StringView(name)), QPoint(30, 8)});
    round.push_back({form.findChild<QWidget *>(QStringLiteral("GroupBox2")), QPoint(500, 10)});
    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"}) {
        round.push_back({form.findChild<QWidget *>(QLatin1StringView(name)), QPoint(40, 12)});
        round.push_back({form.findChild<QWidget *>(QStringLiteral("GroupBox1")), QPoint(20, 30)});
    }
    for (int row = 1; row <= 16; row += 3) {
        round.push_back({grid, grid->cellRect(1, row).center()});
        round.push_back({grid, grid->cellRect(3, row).center()});
    }
    round.push_back({form.findChild<QWidget *>(QStringLiteral("Panel1")), QPoint(6, 300)});
    round.push_back({&form, QPoint(820, 645)});
    const auto moveTimes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const Stop &stop = round[i % round.size()];
            moveOver(stop.widget, stop.pos + QPoint(i % 3, 0));
            if (i % 8 == 0)
                QCoreApplication::processEvents(); // the repaints
        }
        QCoreApplication::processEvents();
    };

    const auto phase = [&](const char *what, int count, const std::function<void(int)> &run) {
        run(std::max(1, count / 50)); // warm-up
        const Usage before = usage();
        QElapsedTimer clock;
        clock.start();
        run(count);
        const qint64 ms = clock.elapsed();
        report(out, what, count, ms, before, usage());
    };

    const Usage start = usage();
    out << "start: VmRSS " << start.residentKb << " kB, heap " << start.heapKb << " kB, fds "
        << start.descriptors << '\n';
    phase("documents generated", generations, generateTimes);
    const qint64 size = QFileInfo(QStringLiteral("formular.rtf")).size();
    out << "  contact dialogs confirmed " << dialogs << ", other boxes " << otherBoxes
        << ", last document " << size << " bytes\n";
    phase("pointer moves", moves, moveTimes);
    return otherBoxes == 0 && size > 0 ? 0 : 1;
}
