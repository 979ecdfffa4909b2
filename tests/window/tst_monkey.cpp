// Thousands of random moves, clicks, wheel turns and keys over the order
// form, every question answered on the way, and after each step the rules
// that hold whatever the user did: one model at most, a total that matches
// what the window shows, a picker over its channel row, the calibration
// certificate out of reach in English, the protective-case model's locked
// accessories, and no error box.
//
//   MONKEY_SEED=<number>    replays another run (the seed is printed)
//   MONKEY_EVENTS=<number>  how many steps at most (default 20000; the run
//                           also ends after 20 seconds)
#include "TestSupport.h"

#include "catalogue/Catalogue.h"
#include "contact/KontaktForm.h"
#include "viewer/ImageForm.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>

#include <deque>

using namespace TestSupport;

// Stands in for the browser that the vendor logo would start.
class UrlSink : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &) { ++opened; }

public:
    int opened = 0;
};

class TestMonkey : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void randomSession();
    void typingStaysInNotes_data();
    void typingStaysInNotes();

private:
    // One step of the user, described for the log.
    QString step();
    QPoint somewhere();
    void answer(QWidget *modal);
    void startAnswering();
    QString brokenRule() const;
    std::optional<int> expectedTotal(QString *why) const;
    void remember(const QString &action);

    TCheckBox *box(int number) const
    {
        return form->findChild<TCheckBox *>(QStringLiteral("CheckBox%1").arg(number));
    }

    quint32 seed = 20240611;
    int maxEvents = 20000;
    QRandomGenerator user;    // the monkey's own steps
    QRandomGenerator answers; // its answers to the questions, apart so that
                              // their number does not shift the steps
    std::unique_ptr<ScratchFolder> folder;
    UrlSink browser;
    TStringGrid *grid = nullptr;
    QComboBox *picker = nullptr;
    QList<QWidget *> targets;
    QTimer *answering = nullptr;
    bool answerPending = false;
    int stepsDone = 0;
    std::deque<QString> lastSteps;
    QStringList errorBoxes;
    QMap<QString, int> answered; // by kind of window
};

void TestMonkey::initTestCase()
{
    setUpApplication();
    // The offscreen platform says so for every list and menu that opens.
    dropMessages({QStringLiteral("This plugin does not support")});
    bool ok = false;
    if (const quint32 value = qEnvironmentVariable("MONKEY_SEED").toUInt(&ok); ok)
        seed = value;
    if (const int value = qEnvironmentVariableIntValue("MONKEY_EVENTS", &ok); ok && value > 0)
        maxEvents = value;
    qInfo("monkey seed %u (MONKEY_SEED=%u replays it)", seed, seed);
    user.seed(seed);
    answers.seed(seed ^ 0x5eedu);

    // The generate button writes into the current folder and starts the word
    // processor: a throwaway folder, and a program that does nothing.
    folder = std::make_unique<ScratchFolder>();
    QVERIFY(folder->isValid());
    storedSettings()->setValue(QStringLiteral("WordProcessor"), doNothingProgram());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
}

void TestMonkey::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    folder.reset();
}

void TestMonkey::init()
{
    QVERIFY(openForm());
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    picker = child<QComboBox>(form.get(), "ComboBox1");
}

void TestMonkey::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("monkey seed %u: rerun with MONKEY_SEED=%u", seed, seed);
    delete answering;
    answering = nullptr;
    closeForm();
}

void TestMonkey::remember(const QString &action)
{
    lastSteps.push_back(action);
    if (lastSteps.size() > 40)
        lastSteps.pop_front();
}

// Every modal window is answered from the event loop it runs, and so is a
// menu that holds up the step that opened it (a scroll bar's own menu runs
// its loop until it closes). The answer is queued, not given inside the
// timer: an answer may open the next modal window (OK in the contact dialog
// leads to the document), and a timer is not run again while its own handler
// is still inside that window's loop.
void TestMonkey::startAnswering()
{
    answering = new QTimer;
    auto popupSeen = std::make_shared<QElapsedTimer>();
    auto seen = std::make_shared<std::pair<QPointer<QWidget>, int>>();
    QObject::connect(answering, &QTimer::timeout, answering, [this, popupSeen, seen] {
        if (answerPending)
            return;
        QPointer<QWidget> window = QApplication::activePopupWidget();
        if (window) {
            // A list or menu that the monkey's own steps can still reach is
            // theirs to close; one that stays while no step ends is blocking.
            if (seen->first != window || seen->second != stepsDone) {
                *seen = {window, stepsDone};
                popupSeen->start();
                return;
            }
            if (popupSeen->elapsed() < 100)
                return;
        } else {
            window = QApplication::activeModalWidget();
        }
        if (!window || !window->isVisible())
            return;
        answerPending = true;
        QMetaObject::invokeMethod(
            answering,
            [this, window] {
                answerPending = false;
                if (window && window->isVisible())
                    answer(window);
            },
            Qt::QueuedConnection);
    });
    answering->start(2);
}

void TestMonkey::answer(QWidget *modal)
{
    QRandomGenerator &random = answers;
    if (auto *menu = qobject_cast<QMenu *>(modal)) {
        ++answered[QStringLiteral("menu")];
        QList<QAction *> actions;
        for (QAction *action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator() && action->isVisible())
                actions << action;
        }
        if (actions.isEmpty() || random.bounded(2)) {
            remember(QStringLiteral("  menu: Escape"));
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            QAction *action = actions.at(random.bounded(int(actions.size())));
            remember(QStringLiteral("  menu: %1").arg(action->text()));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    } else if (modal->windowType() == Qt::Popup) {
        ++answered[QStringLiteral("list")];
        remember(QStringLiteral("  list: Escape"));
        QTest::keyClick(modal, Qt::Key_Escape);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        ++answered[QStringLiteral("message box")];
        // Questions and the word processor's warning are expected; an error
        // box means that something the user did went wrong.
        if (box->icon() == QMessageBox::Critical)
            errorBoxes << box->text();
        remember(QStringLiteral("  answer box \"%1\"").arg(box->text().simplified()));
        const QList<QAbstractButton *> buttons = box->buttons();
        const int choice = random.bounded(10);
        if (choice == 0 || buttons.isEmpty())
            QTest::keyClick(box, Qt::Key_Escape);
        else if (choice == 1)
            box->close(); // the title bar's close box
        else
            QTest::mouseClick(buttons.at(random.bounded(int(buttons.size()))), Qt::LeftButton);
    } else if (modal == form->kontaktForm()) {
        ++answered[QStringLiteral("contact dialog")];
        const int choice = random.bounded(10);
        if (choice < 7) {
            auto *edit =
                modal->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(1 + random.bounded(5)));
            static const QString words[] = {QStringLiteral("ACME"), QStringLiteral("Šroubárna"),
                                            QStringLiteral("{\\rtf $_01A}"), QString(),
                                            QStringLiteral("+420 123")};
            edit->setText(words[random.bounded(5)]);
            remember(QStringLiteral("  contact dialog: OK"));
            if (choice < 4)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Button1")),
                                  Qt::LeftButton);
        } else if (choice < 9) {
            remember(QStringLiteral("  contact dialog: Escape"));
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        } else {
            remember(QStringLiteral("  contact dialog: close box"));
            modal->close();
        }
    } else if (modal == form->imageForm()) {
        ++answered[QStringLiteral("diagram")];
        remember(QStringLiteral("  close diagram"));
        if (random.bounded(2))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    } else {
        ++answered[QStringLiteral("other: ") + modal->metaObject()->className()];
        remember(QStringLiteral("  close %1").arg(modal->metaObject()->className()));
        modal->close();
    }
}

// A point in the window: mostly on one of the controls, else anywhere.
QPoint TestMonkey::somewhere()
{
    const QRect window = form->rect();
    if (user.bounded(10) < 7) {
        QWidget *target = targets.at(user.bounded(int(targets.size())));
        const QRect rect =
            QRect(target->mapTo(form.get(), QPoint(0, 0)), target->size()).intersected(window);
        if (target->isVisible() && !rect.isEmpty())
            return {rect.left() + int(user.bounded(rect.width())),
                    rect.top() + int(user.bounded(rect.height()))};
    }
    return {int(user.bounded(window.width())), int(user.bounded(window.height()))};
}

QString TestMonkey::step()
{
    QWindow *window = form->windowHandle();
    QWidget *popup = QApplication::activePopupWidget();
    if (popup && popup->windowHandle() && user.bounded(3) == 0) {
        // Into the open list or menu; told before the click, which may
        // close and delete the menu.
        const QPoint pos(int(user.bounded(popup->width())), int(user.bounded(popup->height())));
        const QString done = QStringLiteral("click in %1 at %2,%3")
                                 .arg(popup->metaObject()->className())
                                 .arg(pos.x())
                                 .arg(pos.y());
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, pos);
        return done;
    }

    const int kind = int(user.bounded(100));
    const QPoint pos = somewhere();
    const QString at = QStringLiteral(" at %1,%2").arg(pos.x()).arg(pos.y());
    if (kind < 45) {
        QTest::mouseMove(window, pos);
        return QStringLiteral("move") + at;
    }
    if (kind < 68) {
        QTest::mouseClick(window, Qt::LeftButton, {}, pos);
        return QStringLiteral("click") + at;
    }
    if (kind < 71) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, pos);
        return QStringLiteral("double click") + at;
    }
    if (kind < 76) {
        QTest::mouseClick(window, Qt::RightButton, {}, pos);
        return QStringLiteral("right click") + at;
    }
    if (kind < 84) {
        // An open list takes the wheel itself; the form's routing is for the
        // window without one.
        if (popup) {
            QTest::keyClick(window, Qt::Key_Down);
            return QStringLiteral("key Down");
        }
        static const int deltas[] = {120, -120, -120, 240, -360, 60, -60};
        const int delta = deltas[user.bounded(int(std::size(deltas)))];
        turnWheel(form.get(), pos, delta);
        return QStringLiteral("wheel %1").arg(delta) + at;
    }
    struct Key
    {
        Qt::Key key;
        const char *name;
    };
    static const Key keys[] = {
        {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PageUp"},
        {Qt::Key_PageDown, "PageDown"},
        {Qt::Key_Return, "Return"},
        {Qt::Key_Escape, "Escape"},
        {Qt::Key_Tab, "Tab"},
        {Qt::Key_Backtab, "Backtab"},
        {Qt::Key_Space, "Space"},
        {Qt::Key_F2, "F2"},
        {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_A, "A"},
        {Qt::Key_X, "X"},
        {Qt::Key_1, "1"},
    };
    const Key &key = keys[user.bounded(int(std::size(keys)))];
    QTest::keyClick(window, key.key);
    return QStringLiteral("key ") + QLatin1StringView(key.name);
}

// The total by the price rules, from what the window shows.
std::optional<int> TestMonkey::expectedTotal(QString *why) const
{
    int total = 0;
    const char *models[] = {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"};
    for (int i = 0; i < 3; ++i) {
        if (child<QCheckBox>(form.get(), models[i])->isChecked())
            total = Catalogue::Models[i].price;
    }

    int modules = 0;
    for (int row = 1; row <= TMainForm::ChannelCount; ++row) {
        const QString cell = grid->cell(1, row);
        const QString index = grid->cell(2, row);
        if (cell.isEmpty() != index.isEmpty()) {
            *why = QStringLiteral("channel %1 holds \"%2\" with index \"%3\"")
                       .arg(row)
                       .arg(cell, index);
            return std::nullopt;
        }
        if (cell.isEmpty())
            continue;
        // Written together from one picker item: its first three characters
        // and its catalogue row.
        bool number = false;
        const int item = index.toInt(&number);
        if (!number || item < 0 || item >= Catalogue::ModuleRows
            || cell != QString::fromUtf8(Catalogue::ModulTextCz[item]).left(3)) {
            *why = QStringLiteral("channel %1 holds \"%2\" with index \"%3\"")
                       .arg(row)
                       .arg(cell, index);
            return std::nullopt;
        }
        if (cell == QLatin1StringView("---"))
            continue;
        QString code = cell;
        while (code.endsWith(u' '))
            code.chop(1);
        const auto found = std::find_if(
            Catalogue::ModulTable.begin(), Catalogue::ModulTable.end(),
            [&](const TModulArray &module) { return code == QLatin1StringView(module.Code); });
        if (found == Catalogue::ModulTable.end()) {
            *why = QStringLiteral("channel %1 holds \"%2\", no module of the catalogue")
                       .arg(row)
                       .arg(cell);
            return std::nullopt;
        }
        total += found->Price;
        ++modules;
    }

    const auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    const auto *cables = child<QComboBox>(form.get(), "ComboBox3");
    for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag) {
        const TCheckBox *accessory = box(tag);
        if (!accessory->isChecked() || !accessory->isEnabled())
            continue; // what the model includes is in the model's price
        int variant = 0;
        if (tag == 2)
            variant = adapters->currentIndex();
        else if (tag == 18)
            variant = cables->currentIndex();
        else if (tag == 29)
            variant = modules > 8 ? 1 : 0;
        total += QByteArray(Catalogue::PrislusenstviTable[tag].Price[variant]).toInt();
    }
    return total;
}

// What is wrong with the window now; empty when nothing is.
QString TestMonkey::brokenRule() const
{
    int models = 0;
    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"})
        models += child<QCheckBox>(form.get(), name)->isChecked();
    if (models > 1)
        return QStringLiteral("%1 models ticked").arg(models);

    QString why;
    const std::optional<int> total = expectedTotal(&why);
    if (!total)
        return why;
    const QString shown = child<QLabel>(form.get(), "Label13")->text();
    if (shown != QString::number(*total) + QStringLiteral(",-"))
        return QStringLiteral("total shows %1, the prices add up to %2").arg(shown).arg(*total);

    if (picker->isVisible() && picker->y() != grid->row() * 23 + 98)
        return QStringLiteral("picker at top %1 with channel %2 current")
            .arg(picker->y())
            .arg(grid->row());

    if (form->uiLanguage() == Language::English && box(29)->isEnabled())
        return QStringLiteral("calibration certificate enabled in English");

    if (child<QCheckBox>(form.get(), "CheckBoxKX203")->isChecked()) {
        for (int number : {3, 17, 18}) {
            if (!box(number)->isChecked() || box(number)->isEnabled())
                return QStringLiteral("KX203 ticked, CheckBox%1 %2 and %3")
                    .arg(number)
                    .arg(box(number)->isChecked() ? "ticked" : "unticked",
                         box(number)->isEnabled() ? "enabled" : "disabled");
        }
        if (box(28)->isChecked() || box(28)->isEnabled())
            return QStringLiteral("KX203 ticked, CheckBox28 not unticked and disabled");
    }

    // A variant can be chosen exactly while its accessory is on the order.
    if (child<QComboBox>(form.get(), "ComboBox2")->isEnabled() != box(2)->isChecked())
        return QStringLiteral("adapter list enabled %1 with the adapter ticked %2")
            .arg(child<QComboBox>(form.get(), "ComboBox2")->isEnabled())
            .arg(box(2)->isChecked());
    if (child<QComboBox>(form.get(), "ComboBox3")->isEnabled()
        != (box(18)->isChecked() && box(18)->isEnabled()))
        return QStringLiteral("cable list enabled %1 with the cable ticked %2, enabled %3")
            .arg(child<QComboBox>(form.get(), "ComboBox3")->isEnabled())
            .arg(box(18)->isChecked())
            .arg(box(18)->isEnabled());
    return {};
}

void TestMonkey::randomSession()
{
    for (const char *name : {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203", "GroupBox1", "Panel1",
                             "GroupBox2", "ComboBox2", "ComboBox3", "BitBtn1", "BitBtn2", "BitBtn3",
                             "SpeedButton1", "ScrollBar1", "Image2"})
        targets << child<QWidget>(form.get(), name);
    for (int i = 0; i < 4; ++i)
        targets << grid; // where most of the work is
    for (TCheckBox *accessory : form->accessoryBoxes())
        targets << accessory;
    startAnswering();

    QElapsedTimer clock;
    clock.start();
    int events = 0;
    int pickerShown = 0;
    int nonZeroTotals = 0;
    int inEnglish = 0;
    int withKx203 = 0;
    for (; events < maxEvents && clock.elapsed() < 20000; ++events) {
        remember(QString::number(events) + QStringLiteral(": ") + step());
        ++stepsDone;
        QCoreApplication::processEvents();
        QVERIFY2(!QApplication::activeModalWidget(), "a modal window stayed open");
        const QString broken = brokenRule();
        if (!broken.isEmpty()) {
            QString log;
            for (const QString &line : lastSteps)
                log += QStringLiteral("\n    ") + line;
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\n  last steps:%4")
                                 .arg(seed)
                                 .arg(events)
                                 .arg(broken, log)));
        }
        pickerShown += picker->isVisible();
        nonZeroTotals += child<QLabel>(form.get(), "Label13")->text() != QLatin1StringView("0,-");
        inEnglish += form->uiLanguage() == Language::English;
        withKx203 += child<QCheckBox>(form.get(), "CheckBoxKX203")->isChecked();
    }
    qInfo("%d steps in %lld ms, %d in English, %d with KX203; answered %s; vendor link %d times",
          events, clock.elapsed(), inEnglish, withKx203, qPrintable([this] {
              QStringList kinds;
              for (auto it = answered.cbegin(); it != answered.cend(); ++it)
                  kinds << QStringLiteral("%1 x %2").arg(it.value()).arg(it.key());
              return kinds.join(QStringLiteral(", "));
          }()),
          browser.opened);

    QVERIFY2(errorBoxes.isEmpty(), qPrintable(errorBoxes.join(u'\n')));
    // The run got somewhere: questions came and went, channels were picked,
    // something was priced, both languages and the case model were seen. A
    // monkey stuck behind a window would check the same still form over and
    // over.
    QVERIFY(events >= std::min(maxEvents, 500));
    QVERIFY(answered.value(QStringLiteral("message box")) > 0);
    QVERIFY(answered.value(QStringLiteral("contact dialog")) > 0);
    QVERIFY(pickerShown > 0);
    QVERIFY(nonZeroTotals > 0);
    QVERIFY(inEnglish > 0 && inEnglish < events);
    QVERIFY(withKx203 > 0);
}

// Found by the monkey, replayed step by step: the grid's in-place editor is
// for notes, and a module cell is only ever filled from the picker. Typed
// into, it would hold a code of no module (or of another module than its
// catalogue row), and the total and the document would disagree.
void TestMonkey::typingStaysInNotes_data()
{
    QTest::addColumn<QList<QPoint>>("moves"); // in the grid's client pixels
    QTest::addColumn<QList<int>>("keys");     // before the typing

    const QPoint note(430, 42 + 23 * 3 + 11); // channel 4
    const QPoint module(150, 42 + 23 * 3 + 11);
    QTest::newRow("from the note to the module cell by key")
        << QList<QPoint>{note} << QList<int>{Qt::Key_Left, Qt::Key_Escape};
    QTest::newRow("from the module cell to below the last channel")
        << QList<QPoint>{module, QPoint(430, 410)} << QList<int>{};
}

void TestMonkey::typingStaysInNotes()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QList<int>, keys);

    QWindow *window = form->windowHandle();
    for (const QPoint &move : moves) {
        const QPoint at = grid->mapTo(form.get(), grid->clientOrigin() + move);
        QTest::mouseMove(window, at + QPoint(1, 0)); // a move to where the pointer is gets dropped
        QTest::mouseMove(window, at);
    }
    for (int key : keys)
        QTest::keyClick(window, Qt::Key(key));
    QTRY_VERIFY(picker->isHidden());
    QCOMPARE(grid->row(), 4);
    QCOMPARE(grid->col(), 1);

    QTest::keyClick(window, Qt::Key_F2);
    QTest::keyClick(window, Qt::Key_X);
    QCOMPARE(grid->cell(1, 4), QString());
    QCOMPARE(grid->cell(2, 4), QString());
    QCOMPARE(child<QLabel>(form.get(), "Label13")->text(), QStringLiteral("0,-"));
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
