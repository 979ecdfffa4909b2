// What the recovery copy of unsaved work costs the user:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_recovery [rounds]
// with the copies in a temporary folder (XDG_DATA_HOME), prints
//   - the time the user's thread spends on one copy after a change (reading
//     the order off the window, deciding whether it is unsaved, handing the
//     value to the writing thread): median and 99th percentile, for a full
//     order and for one with a note of 1 MB; and the writing thread's time
//     to have the copy on disk, for comparison;
//   - keystroke to repaint while typing into a note without a pause (a key
//     to the cell's editor, then the events until the editor has painted),
//     with the copies and without, in alternating rounds of two seconds, so
//     that the copies made meanwhile fall on some of the keystrokes.
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/RecoveryCopy.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Figures
{
    double median, p99, worst;
    size_t count;
};

Figures figures(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back(),
            micros.size()};
}

void report(QTextStream &out, const char *what, const Figures &f)
{
    out << QString::asprintf("%-46s median %8.1f us   99%% %8.1f us   worst %8.1f us   (%zu)\n",
                             what, f.median, f.p99, f.worst, f.count);
}

// Notices when a widget has painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    Application::setUp();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);

    TMainForm form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window did not show");
    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    TRecoveryCopy *copy = form.recoveryCopy();

    // A full order: a model, a module and a note on every channel, the
    // accessories that the model leaves free.
    for (int row = 1; row <= TMainForm::ChannelCount; ++row) {
        grid->setCell(1, row, QStringLiteral("A1 "));
        grid->setCell(3, row, QStringLiteral("měřicí místo č. %1 {kotelna}").arg(row));
    }
    form.findChild<TCheckBox *>(QStringLiteral("CheckBoxRV8W"))->setChecked(true);
    for (TCheckBox *box : form.accessoryBoxes()) {
        if (box->isEnabled() && !box->isChecked())
            box->setChecked(true);
        // The adapter's and the cable's lists open for a choice.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
    QCoreApplication::processEvents();

    // One copy per change, on the user's thread and on the writing thread.
    const auto perChange = [&](const QString &note, int times, const char *what) {
        std::vector<double> user, disk;
        QElapsedTimer timer;
        for (int i = 0; i < times; ++i) {
            grid->setCell(3, 1, note + QString::number(i));
            timer.start();
            copy->update();
            user.push_back(timer.nsecsElapsed() / 1e3);
            copy->saveForShutdown(); // waits for the writing thread
            disk.push_back(timer.nsecsElapsed() / 1e3);
        }
        report(out, what, figures(user));
        report(out, "  the copy on disk after the change", figures(disk));
    };
    perChange(QStringLiteral("kotel "), 400, "copy after a change, full order");
    QString longNote;
    while (longNote.size() < 1024 * 1024)
        longNote += QStringLiteral("Teplota v kotelně, čidlo u výměníku č. 3. ");
    perChange(longNote, 40, "copy after a change, a 1 MB note");
    grid->setCell(3, 1, QStringLiteral("kotel"));
    out.flush();

    // Typing into channel 2's note.
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(3, 2).center() + QPoint(1, 0));
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(3, 2).center());
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("InplaceEditor"));
    if (!editor || !editor->isVisible())
        qFatal("the note's editor did not open (current cell %d, %d; focus %s)", grid->col(),
               grid->row(),
               QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                           : "none");
    PaintWatch watch;
    editor->installEventFilter(&watch);
    std::vector<double> with, without;
    QElapsedTimer timer, round;
    for (int r = 0; r < 2 * rounds; ++r) {
        const bool copies = r % 2 == 0;
        copy->setEnabled(copies);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        round.start();
        for (int i = 0; round.elapsed() < 2000; ++i) {
            watch.painted = false;
            timer.start();
            QTest::keyClick(editor, char('a' + i % 26));
            while (!watch.painted)
                QCoreApplication::processEvents();
            (copies ? with : without).push_back(timer.nsecsElapsed() / 1e3);
        }
    }
    report(out, "keystroke to repaint, without copies", figures(without));
    report(out, "keystroke to repaint, with copies", figures(with));
    copy->setEnabled(true);
    return 0;
}
