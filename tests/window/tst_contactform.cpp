// The contact details dialog: what it shows, what it remembers, and how it
// tells of a store that refuses.
#include "TestSupport.h"

#include "contact/KontaktForm.h"
#include "widgets/GroupBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <QScopeGuard>

#include <qt_windows.h>
#else
#include "SmallDisk.h"
#endif

using namespace TestSupport;

// Makes Language known to Qt's meta-type system, which addColumn<Language>() and QFETCH use to
// carry it in a data row. The macro has to stand at global scope, hence its place before the
// unnamed namespace.
Q_DECLARE_METATYPE(Language)

namespace {

// The store as the next run of the program sees it.
std::unique_ptr<QSettings> stored()
{
    return storedSettings();
}

// Types text key by key, letters beyond Latin-1 included.
void type(QWidget *widget, const QString &text)
{
    // The edit takes the character from the event's text, so the key code may stay unknown and a
    // letter such as Ž needs no key of its own. Text goes in at the cursor and replaces only a
    // selection; a caller that wants the old text gone selects it first.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

#ifndef Q_OS_WIN
QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a marker instead of an empty array, so that it is not
    // mistaken for an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
#endif

// Answers every message box that comes up with OK, or with the button named
// *answer when it has one, and keeps its text, so that a box nobody expected
// is seen rather than left waiting.
void answerBoxes(QStringList *texts, const QString *answer)
{
    // The timer goes on ticking after a box is answered, since one test may raise several. It
    // keeps the two pointers it is given, so what they point to must outlive it; the test passes
    // members of its own object.
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer")); // dropped by cancelModalAnswers
    QObject::connect(timer, &QTimer::timeout, timer, [texts, answer] {
        // The contact dialog is modal too, but it is no QMessageBox: the cast gives null for it
        // and the tick passes without touching it.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The text is kept before the click, because the click closes the box and lets the code
        // that raised it go on. Each box thus adds one entry, and a test may count them.
        texts->append(box->text());
        // The name is read through the pointer at each tick, so a test can change the answer while
        // the dialog is open. The check for an empty name is needed because findChild() given a
        // null name accepts any button. When no button bears the name, OK is tried, and a box
        // without OK is closed.
        if (auto *named = box->findChild<QAbstractButton *>(*answer); named && !answer->isEmpty())
            QTest::mouseClick(named, Qt::LeftButton);
        else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->close();
    });
    timer->start(5);
}

// Shows the dialog as the generate button does and runs script once the
// dialog is the window the user works in. A script that leaves it open gets
// it cancelled, so that a failed check cannot leave the test waiting.
int showAndRun(TKontaktForm *dialog, Language language, const std::function<void()> &script)
{
    // The timer has to run before the dialog is shown, because showFor() returns only when the
    // dialog is left; the script can run only from inside the dialog's event loop.
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer"));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, dialog, script] {
        // While a message box lies over the dialog, or the dialog is not up yet, the tick does
        // nothing and the next one, 5 ms later, looks again.
        if (QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before the script runs: a script that waits or raises a box spins an event loop
        // of its own, in which a live timer would start the same script a second time.
        timer->stop();
        // Deleted later and not at once, as the script being run belongs to the timer's connection
        // and would be destroyed under its own feet.
        timer->deleteLater();
        script();
        // A QVERIFY that fails inside a script returns from the script alone, not from the test
        // function. The dialog would then stay open and showFor() would never return.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(5);
    return dialog->showFor(language);
}

} // namespace

// Each test plays the user in one or more showings of the dialog, collects in local variables what
// it sees there, and checks them once the dialog has closed. Checks that matter stand outside the
// script for this reason: a failure inside it does not end the test function.
class TestContactForm : public WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each row of one that has data, so
    // no row sees the store or the boxes of another.
    void init();

    void geometry_data();
    void geometry();
    void window();
    void firstRun();
    void secondRun();
    void enterInEdit_data();
    void enterInEdit();
    void cancel_data();
    void cancel();
    void tabOrder();
    void staleContactPerson();
    void captions_data();
    void captions();
    void unreadableValue_data();
    void unreadableValue();
    void unwritableStore_data();
    void unwritableStore();
    void fullDisk_data();
    void fullDisk();
    void damagedInsideSection_data();
    void damagedInsideSection();
    void storeCannotBeOpened();
    void readOnlyKey();

private:
    // Edit1 to Edit5 hold company, address, contact person, telephone and email, in that order. A
    // number outside 1 to 5 finds nothing and gives null.
    QLineEdit *edit(int number) const
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(number));
    }
    QPushButton *button() const { return child<QPushButton>(dialog, "Button1"); }
    // Where the store lies on platforms other than Windows, inside the scratch folder. On Windows
    // the store is a registry key and this path is not used.
    QString settingsFile() const { return dir->filePath(QStringLiteral("Talvaro/Formular.conf")); }

    // Removes its folder with all content when it is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> dir;
    // Not owned: it comes from the form and has to be fetched again whenever the form is replaced,
    // as secondRun() does.
    TKontaktForm *dialog = nullptr;
    QStringList boxes; // texts of the message boxes shown
    QString answer;    // the objectName of the button that answers them, else OK
};

void TestContactForm::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Comes before the form is opened, so that whatever the form reads or writes of its settings
    // falls into the scratch store.
    useScratchSettings(dir->path());
    QVERIFY(openForm());
    dialog = form->kontaktForm();
    QVERIFY(dialog);
    // Emptied before the timer starts, so that the texts counted in a test are its own and the
    // first box is answered with OK unless the test sets a name.
    boxes.clear();
    answer.clear();
    answerBoxes(&boxes, &answer);
}

void TestContactForm::geometry_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // The row's name doubles as the objectName of the widget, which geometry() looks up by the
    // current data tag. Positions count from the parent's corner, not from the dialog's.
    const auto row = [](const char *name, const char *parent, int x, int y, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(parent) << QRect(x, y, w, h);
    };
    row("GroupBox1", "KontaktForm", 8, 6, 357, 45);
    row("Edit1", "GroupBox1", 8, 16, 341, 21);
    row("GroupBox2", "KontaktForm", 8, 57, 357, 45);
    row("Edit2", "GroupBox2", 8, 16, 341, 21);
    // The line covers y 110 to 122 and so overlaps the first 6 pixels of GroupBox3, which starts
    // at 117. The boxes are not evenly spaced: 51 pixels from the first to the second, 52 between
    // the three below the line.
    row("Bevel1", "KontaktForm", 6, 110, 361, 13);
    row("GroupBox3", "KontaktForm", 8, 117, 357, 45);
    row("Edit3", "GroupBox3", 8, 16, 341, 21);
    row("GroupBox4", "KontaktForm", 8, 169, 357, 45);
    row("Edit4", "GroupBox4", 8, 16, 341, 21);
    row("GroupBox5", "KontaktForm", 8, 221, 357, 45);
    row("Edit5", "GroupBox5", 8, 16, 341, 21);
    row("Button1", "KontaktForm", 254, 276, 111, 25);
}

void TestContactForm::geometry()
{
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    auto *widget = child<QWidget>(dialog, QTest::currentDataTag());
    QVERIFY(widget);
    // The five edits share one rectangle, 8, 16, 341, 21, so only the parent tells a right edit
    // from one put into the wrong box.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
}

void TestContactForm::window()
{
    QCOMPARE(dialog->size(), QSize(374, 312));
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(
        !(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(button()->font().bold());
    QVERIFY(button()->isDefault());
    QVERIFY(!edit(1)->font().bold());
    // Long addresses are not cut.
    QVERIFY(edit(2)->maxLength() > 100000);

    // Measured while the dialog is open and with the window frames included. The 2 pixels allowed
    // leave room for one pixel of rounding in each direction, as the centre of a rectangle is
    // given in whole pixels.
    QPoint offset;
    showAndRun(dialog, Language::English,
               [&] { offset = dialog->frameGeometry().center() - form->frameGeometry().center(); });
    QVERIFY2(offset.manhattanLength() <= 2, "centred over the main window");
}

void TestContactForm::firstRun()
{
    QStringList texts;
    bool focused = false;
    const int result = showAndRun(dialog, Language::English, [&] {
        for (int number = 1; number <= 5; ++number)
            texts << edit(number)->text();
        // Focus arrives only once the window is active, which may be after the script starts.
        // Without it no key is sent, and the dialog is cancelled and the checks below fail.
        focused = QTest::qWaitFor([&] { return button()->hasFocus(); });
        if (focused) // Enter at once accepts what is shown
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });

    // Five null strings, which compare equal to empty ones.
    QCOMPARE(texts, QStringList(5));
    QVERIFY(focused);
    QCOMPARE(result, int(QDialog::Accepted));
    auto store = stored();
    // Asked for by contains() as well, since accepting empty edits must store five empty texts and
    // not leave the keys out. The spelling "Adress" is the name under which the address is stored.
    for (const char *name : {"CompanyName", "Adress", "ContactPerson", "Telephone", "Email"}) {
        QVERIFY2(store->contains(QLatin1StringView(name)), name);
        QCOMPARE(store->value(QLatin1StringView(name)), QVariant(QString()));
    }
#ifndef Q_OS_WIN
    QVERIFY(QFileInfo(settingsFile()).isFile());
#endif
}

void TestContactForm::secondRun()
{
    // Letters beyond Latin-1 and commas are the hard cases for an ini file: a bare comma there
    // separates the entries of a list, so an unquoted "Dlouhá 12, Praha" would come back as two.
    const QStringList values = {QStringLiteral("Žluťoučký kůň, s.r.o."),
                                QStringLiteral("Dlouhá 12, Praha"), QStringLiteral("Jiří Novák"),
                                QStringLiteral("+420 123 456"), QStringLiteral("jiri@kun.cz")};
    int result = showAndRun(dialog, Language::Czech, [&] {
        for (int number = 1; number <= 5; ++number)
            type(edit(number), values[number - 1]);
        QTest::mouseClick(button(), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));

    // The next run of the program starts with what was stored.
    form = showMainForm();
    QVERIFY(form);
    // The earlier pointer belonged to the form just replaced and must not be used any more.
    dialog = form->kontaktForm();
    QStringList shown;
    result = showAndRun(dialog, Language::English, [&] {
        for (int number = 1; number <= 5; ++number)
            shown << edit(number)->text();
        QTest::keyClick(button(), Qt::Key_Return);
    });
    QCOMPARE(shown, values);
    QCOMPARE(result, int(QDialog::Accepted));

    const ContactDetails details = dialog->contactDetails();
    QCOMPARE((QStringList{details.company, details.address, details.person, details.telephone,
                          details.email}),
             values);
    QVERIFY(boxes.isEmpty());
}

void TestContactForm::enterInEdit_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("value");
    QTest::newRow("Edit1") << 1 << "CompanyName";
    QTest::newRow("Edit2") << 2 << "Adress";
    QTest::newRow("Edit3") << 3 << "ContactPerson";
    QTest::newRow("Edit4") << 4 << "Telephone";
    QTest::newRow("Edit5") << 5 << "Email";
}

void TestContactForm::enterInEdit()
{
    QFETCH(int, number);
    QFETCH(QString, value);

    const int result = showAndRun(dialog, Language::English, [&] {
        // The click moves the focus from the button to the edit, so that Return is tried from
        // there. The spaces around the typed word show that the text is stored untrimmed.
        QTest::mouseClick(edit(number), Qt::LeftButton);
        type(edit(number), QStringLiteral(" typed "));
        QTest::keyClick(edit(number), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(stored()->value(value), QVariant(QStringLiteral(" typed ")));
}

void TestContactForm::cancel_data()
{
    QTest::addColumn<QString>("where"); // a control, or empty for the close box
    QTest::newRow("Escape in Edit1") << "Edit1";
    QTest::newRow("Escape in Edit3") << "Edit3";
    QTest::newRow("Escape in Edit5") << "Edit5";
    QTest::newRow("Escape on Button1") << "Button1";
    QTest::newRow("close box") << "";
}

void TestContactForm::cancel()
{
    QFETCH(QString, where);
    // One value is stored beforehand, so that the test can tell a cancel that writes nothing from
    // one that overwrites or clears.
    stored()->setValue(QStringLiteral("CompanyName"), QStringLiteral("Stored"));

    int result = showAndRun(dialog, Language::English, [&] {
        type(edit(1), QStringLiteral(" and typed"));
        type(edit(4), QStringLiteral("123"));
        if (where.isEmpty())
            dialog->close();
        else
            QTest::keyClick(dialog->findChild<QWidget *>(where), Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    auto store = stored();
    // The whole list of keys is compared: a cancel that stored just the typed telephone would show
    // up as a second key.
    QCOMPARE(store->allKeys(), QStringList{QStringLiteral("CompanyName")});
    QCOMPARE(store->value("CompanyName"), QVariant(QStringLiteral("Stored")));

    // What the cancelled showing was given gives way to what is stored.
    QStringList shown;
    // The script leaves the dialog open and showAndRun() cancels it. Edit4 held "123" and has no
    // stored value, so a key that is missing must empty its edit and not leave it as it was.
    showAndRun(dialog, Language::English, [&] { shown << edit(1)->text() << edit(4)->text(); });
    QCOMPARE(shown, (QStringList{QStringLiteral("Stored"), QString()}));
}

void TestContactForm::tabOrder()
{
    QStringList order;
    showAndRun(dialog, Language::English, [&] {
        QVERIFY(QTest::qWaitFor([&] { return button()->hasFocus(); }));
        // The focus starts on the button, so six steps go once round: the five edits and back to
        // the button. A further control in the chain would push the button out of the last place.
        for (int step = 0; step < 6; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
    });
    QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1"}));
}

void TestContactForm::staleContactPerson()
{
    // The old key differs from today's "ContactPerson" by one letter. Its value is not shown, and
    // accepting the dialog removes it from the store.
    stored()->setValue(QStringLiteral("ContaktPerson"), QStringLiteral("Old Name"));

    QString shown;
    const int result = showAndRun(dialog, Language::English, [&] {
        shown = edit(3)->text();
        type(edit(3), QStringLiteral("New Name"));
        QTest::keyClick(button(), Qt::Key_Return);
    });
    QCOMPARE(shown, QString());
    QCOMPARE(result, int(QDialog::Accepted));
    auto store = stored();
    QCOMPARE(store->value("ContactPerson"), QVariant(QStringLiteral("New Name")));
    QVERIFY(!store->contains(QStringLiteral("ContaktPerson")));
}

void TestContactForm::captions_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts"); // title, the five captions, the button

    QTest::newRow("Czech") << Language::Czech
                           << QStringList{"Kontaktní informace", "Název firmy: ", "Adresa: ",
                                          "Kontaktní osoba: ",   "Telefon: ",     "Email: ",
                                          "pokračovat >>>"};
    QTest::newRow("English") << Language::English
                             << QStringList{"Contact information", "Company name: ", "Address: ",
                                            "Contact person: ",    "Telephone: ",    "Email: ",
                                            "continue >>>"};
}

void TestContactForm::captions()
{
    QFETCH(Language, language);
    QFETCH(QStringList, texts);

    // Shown in the other language first: each showing follows the language
    // it is given.
    showAndRun(dialog, otherLanguage(language), [] {});
    QStringList shown;
    showAndRun(dialog, language, [&] {
        shown << dialog->windowTitle();
        for (int number = 1; number <= 5; ++number)
            shown << child<TGroupBox>(dialog, qPrintable(QStringLiteral("GroupBox%1").arg(number)))
                         ->title();
        shown << button()->text();
    });
    QCOMPARE(shown, texts);

    // The document prints the captions as the dialog showed them.
    const ContactDetails details = dialog->contactDetails();
    // Of the seven texts, mid(1, 5) takes entries 1 to 5, the captions, and leaves out the title
    // at 0 and the button at 6. Colon and trailing space are part of the caption.
    QCOMPARE((QStringList{details.companyCaption, details.addressCaption, details.personCaption,
                          details.telephoneCaption, details.emailCaption}),
             texts.mid(1, 5));
}

void TestContactForm::unreadableValue_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason"); // in the language of the dialog

    QTest::newRow("Czech, a list")
        << Language::Czech << QVariant(QStringList{"1", "2"}) << "není text";
#ifdef Q_OS_WIN
    QTest::newRow("English, a number") << Language::English << QVariant(42) << "is not text";
#else
    // Neither 0xFF nor 0xFE occurs in valid UTF-8, so these two bytes cannot be decoded as text.
    QTest::newRow("English, bytes that are not UTF-8")
        << Language::English << QVariant(QByteArray::fromHex("fffe")) << "is not text";
#endif
}

void TestContactForm::unreadableValue()
{
    QFETCH(Language, language);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    {
        // The block ends the life of this store object, which writes its changes out before the
        // dialog reads them.
        auto store = stored();
        store->setValue(QStringLiteral("CompanyName"), QStringLiteral("Firm"));
        store->setValue(QStringLiteral("Telephone"), value);
    }

    QStringList shown;
    const int result = showAndRun(dialog, language, [&] {
        // The box may come up before or after the script starts; waiting for its text covers both,
        // and makes sure that it is out of the way before the edits are used.
        QVERIFY(QTest::qWaitFor([&] { return !boxes.isEmpty(); }));
        shown << edit(1)->text() << edit(4)->text();
        // Still usable: what is typed replaces the value that could not be read.
        type(edit(4), QStringLiteral("+420 1"));
        QTest::keyClick(edit(4), Qt::Key_Return);
    });

    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains(QStringLiteral("\"Telephone\"")) // English quotes
                 || boxes[0].contains(QStringLiteral("\u201ETelephone\u201C")),
             qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(reason), qPrintable(boxes[0]));
    // One bad value does not stop the others from loading: the company is shown and only the
    // telephone stays empty.
    QCOMPARE(shown, (QStringList{QStringLiteral("Firm"), QString()}));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(stored()->value("Telephone"), QVariant(QStringLiteral("+420 1")));
}

void TestContactForm::unwritableStore_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Czech") << Language::Czech << "je složka";
    QTest::newRow("English") << Language::English << "a folder stands";
}

void TestContactForm::unwritableStore()
{
#ifdef Q_OS_WIN
    QSKIP("a folder cannot stand in the place of a registry key");
#endif
    QFETCH(Language, language);
    QFETCH(QString, reason);
    // A folder where the settings file belongs: even root cannot write it.
    QVERIFY(QDir().mkpath(settingsFile()));

    QStringList afterBox;
    bool stayedOpen = false;
    const int result = showAndRun(dialog, language, [&] {
        type(edit(1), QStringLiteral("Firm"));
        type(edit(5), QStringLiteral("a@b.cz"));
        // Returns only after the refusal has been told and its box answered, since the box runs
        // inside the handling of this key. The next line thus sees the dialog as the refusal left
        // it.
        QTest::keyClick(button(), Qt::Key_Return);
        stayedOpen = dialog->isVisible();
        afterBox << edit(1)->text() << edit(5)->text();

        // Once the cause is mended, OK goes through.
        QVERIFY(QDir(settingsFile()).removeRecursively());
        QTest::keyClick(button(), Qt::Key_Return);
    });

    QCOMPARE(boxes.size(), 1); // at OK, none at showing
    QVERIFY2(boxes[0].contains(reason), qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(QDir::toNativeSeparators(settingsFile())), qPrintable(boxes[0]));
    QVERIFY(stayedOpen);
    QCOMPARE(afterBox, (QStringList{QStringLiteral("Firm"), QStringLiteral("a@b.cz")}));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(stored()->value("CompanyName"), QVariant(QStringLiteral("Firm")));
}

void TestContactForm::fullDisk_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<qint64>("free"); // blocks left on the store's disk
    QTest::addColumn<QString>("reason");
    QTest::newRow("Czech, 1 block free") << Language::Czech << qint64(1) << "disk je plný";
    QTest::newRow("English, 2 blocks free") << Language::English << qint64(2) << "the disk is full";
}

void TestContactForm::fullDisk()
{
#ifdef Q_OS_WIN
    QSKIP("a disk of its own needs a Linux mount namespace");
#else
    QFETCH(Language, language);
    QFETCH(qint64, free);
    QFETCH(QString, reason);
    const QString folder = dir->filePath(QStringLiteral("Talvaro"));
    // An empty string means that the disk is mounted; otherwise it holds the reason, and the test
    // is skipped because a mount may not be allowed here.
    if (const QString why = SmallDisk::mount(folder, 64); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Also runs when a check below returns early, so the folder is unmounted before the temporary
    // directory is removed.
    const auto unmount = qScopeGuard([folder] { SmallDisk::unmount(folder); });
    {
        auto store = stored();
        store->setValue(QStringLiteral("CompanyName"), QStringLiteral("Old Firm"));
        // The long address makes the file too big for the space left: with blocks of 4096 bytes,
        // 10000 characters need three, and the rows leave one or two.
        store->setValue(QStringLiteral("Adress"), QString(10000, u'a'));
        // A key that the dialog does not edit; a failed save must not lose it either.
        store->setValue(QStringLiteral("WordProcessor"), QStringLiteral("/opt/writer"));
    }
    const QByteArray before = readFile(settingsFile());
    // Filled only after the old content is written, so that the first save succeeds and the
    // dialog's save is the one that fails.
    QVERIFY(SmallDisk::fill(folder, free));

    bool stayedOpen = false;
    QString kept;
    const int result = showAndRun(dialog, language, [&] {
        edit(1)->selectAll();
        type(edit(1), QStringLiteral("New Firm"));
        // The answer is still empty here, so the box gets OK, which returns to the dialog. Only
        // the second click meets the button that goes on without saving.
        QTest::mouseClick(button(), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        kept = edit(1)->text();
        // Given up on storing, the order goes on with what was typed.
        answer = QStringLiteral("ContinueWithoutSaving");
        QTest::mouseClick(button(), Qt::LeftButton);
    });

    QCOMPARE(boxes.size(), 2); // at each OK, none at showing
    for (const QString &text : std::as_const(boxes)) {
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(settingsFile())), qPrintable(text));
    }
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("New Firm"));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog->contactDetails().company, QStringLiteral("New Firm"));
    // Byte for byte the old file: a save that fails halfway must not leave it cut short or empty.
    QCOMPARE(readFile(settingsFile()), before);
#endif
}

void TestContactForm::damagedInsideSection_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("damaged"); // told when the dialog opens
    QTest::addColumn<QString>("kept");    // told after OK
    QTest::newRow("Czech") << Language::Czech << "je poškozený"
                           << "je jeho dřívější obsah uschován";
    QTest::newRow("English") << Language::English << "is damaged"
                             << "its earlier content is kept";
}

// A value continued on a line of its own: the file reads, all but that line.
void TestContactForm::damagedInsideSection()
{
#ifdef Q_OS_WIN
    QSKIP("registry values cannot be damaged this way");
#else
    QFETCH(Language, language);
    QFETCH(QString, damaged);
    QFETCH(QString, kept);
    const QByteArray content = "[General]\nCompanyName=Firm\n  s.r.o.\nWordProcessor=/opt/writer\n";
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
    {
        // Written as raw bytes, since QSettings would not produce such a line.
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    // The first showing is left open by its script and so cancelled, the second is accepted. That
    // the damage is told again the second time shows that a cancel leaves the file unmended.
    for (int showing = 1; showing <= 2; ++showing) {
        boxes.clear();
        QString shown;
        const int result = showAndRun(dialog, language, [&] {
            QVERIFY(QTest::qWaitFor([&] { return !boxes.isEmpty(); }));
            shown = edit(1)->text();
            if (showing == 2)
                QTest::mouseClick(button(), Qt::LeftButton);
        });
        QCOMPARE(shown, QStringLiteral("Firm"));
        // value(0) gives an empty string when no box came, so that the check fails with a message
        // instead of reading past the end of the list.
        QVERIFY2(boxes.value(0).contains(damaged), qPrintable(boxes.join(u'\n')));
        QCOMPARE(result, int(showing == 2 ? QDialog::Accepted : QDialog::Rejected));
    }
    // The list was emptied at the start of the second showing, so these are its boxes alone: the
    // damage at opening, then the kept copy after OK.
    QCOMPARE(boxes.size(), 2);
    const QString copy = settingsFile() + QStringLiteral(".damaged");
    QVERIFY2(boxes[1].contains(kept) && boxes[1].contains(QDir::toNativeSeparators(copy)),
             qPrintable(boxes[1]));
    // The copy holds the damaged file unchanged, the stray line included, while the store in use
    // still has the word processor's entry.
    QCOMPARE(readFile(copy), content);
    QCOMPARE(stored()->value("WordProcessor"), QVariant(QStringLiteral("/opt/writer")));
#endif
}

void TestContactForm::storeCannotBeOpened()
{
    // Leaves "Typed" in the edit without storing it. A later showing that can read the store would
    // replace it, so finding it again proves that nothing was read.
    showAndRun(dialog, Language::English, [&] {
        type(edit(1), QStringLiteral("Typed"));
        QTest::keyClick(edit(1), Qt::Key_Escape);
    });
#ifdef Q_OS_WIN
    // Below a volatile key no lasting one can be made: the store's key cannot
    // be created.
    const QString parent = TSettings::registryKey() + QStringLiteral("-volatile");
    const QString key = parent + QStringLiteral("\\Formular");
    HKEY handle = nullptr;
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(parent.utf16()),
                             0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &handle, nullptr),
             LONG(ERROR_SUCCESS));
    RegCloseKey(handle);
    // Set up before the store is pointed at the new key, so that the volatile key is deleted even
    // when a check below fails.
    const auto removeParent = qScopeGuard([parent] {
        WinRegistry::deleteTree(parent.toStdWString());
        useScratchSettings({});
    });
    TSettings::setRegistryKey(key);
#else
    // A file where the settings folder belongs: no store can be made there.
    QVERIFY(QDir(dir->filePath(QStringLiteral("Talvaro"))).removeRecursively());
    {
        // The folder had to go first, as a file and a folder cannot share one name;
        // removeRecursively() also succeeds when there is no folder.
        QFile file(dir->filePath(QStringLiteral("Talvaro")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not settings");
    }
#endif

    QString shown;
    const int result = showAndRun(dialog, Language::English, [&] {
        shown = edit(1)->text();
        QTest::keyClick(button(), Qt::Key_Return);
    });
    QCOMPARE(shown, QStringLiteral("Typed")); // kept, as nothing could be read
    QCOMPARE(result, int(QDialog::Accepted)); // the order goes on without storing
    QVERIFY(boxes.isEmpty());
#ifdef Q_OS_WIN
    HKEY made = nullptr;
    // Accepting the dialog must not have made the key after all.
    QVERIFY(RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(key.utf16()), 0,
                          KEY_READ, &made)
            != ERROR_SUCCESS);
#else
    // The file in the way is still a file: the dialog did not clear it to make room for its
    // folder.
    QVERIFY(QFileInfo(dir->filePath(QStringLiteral("Talvaro"))).isFile());
#endif
}

// A key the user may read but not write: the showing leaves the edits as
// they were, as for a key that cannot be opened, and OK tells that access is
// denied and keeps the dialog with what was typed.
void TestContactForm::readOnlyKey()
{
#ifndef Q_OS_WIN
    QSKIP("the registry's access rights; a settings folder's are tested in tst_faults");
#else
    showAndRun(dialog, Language::English, [&] {
        type(edit(1), QStringLiteral("Typed"));
        QTest::keyClick(edit(1), Qt::Key_Escape);
    });
    // Stored after the first showing, so that edit and store differ and the text shown tells which
    // of them it came from.
    stored()->setValue(QStringLiteral("CompanyName"), QStringLiteral("Stored"));
    QVERIFY(setKeyAccess(KeyAccess::ReadOnly));
    // Gives the rights back on every way out, a failed check included, so that later tests can
    // write the key.
    const auto restore = qScopeGuard([] { setKeyAccess(KeyAccess::Full); });

    QString shown;
    QStringList afterBox;
    bool stayedOpen = false;
    const int result = showAndRun(dialog, Language::English, [&] {
        shown = edit(1)->text();
        type(edit(5), QStringLiteral("a@b.cz"));
        QTest::keyClick(button(), Qt::Key_Return);
        stayedOpen = dialog->isVisible();
        afterBox << edit(1)->text() << edit(5)->text();

        // Once the user may write the key again, OK goes through.
        QVERIFY(setKeyAccess(KeyAccess::Full));
        QTest::keyClick(button(), Qt::Key_Return);
    });

    QCOMPARE(shown, QStringLiteral("Typed")); // not "Stored": the key could not be opened
    QCOMPARE(boxes.size(), 1);                // at OK, none at showing
    QVERIFY2(boxes[0].contains(QStringLiteral("access is denied")), qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(QStringLiteral("HKEY_CURRENT_USER\\") + TSettings::registryKey()),
             qPrintable(boxes[0]));
    QVERIFY(stayedOpen);
    QCOMPARE(afterBox, (QStringList{QStringLiteral("Typed"), QStringLiteral("a@b.cz")}));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(stored()->value("CompanyName"), QVariant(QStringLiteral("Typed")));
#endif
}

// Makes the application object and runs the test slots. The moc file is included below because a
// class with Q_OBJECT that is defined in a source file needs its generated code in the same unit.
QTEST_MAIN(TestContactForm)
#include "tst_contactform.moc"
