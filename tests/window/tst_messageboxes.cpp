// The titles of the program's message boxes: the toolkit's standard words,
// the same in both languages, never the program's name.
#include "TestSupport.h"

#include "contact/KontaktForm.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace TestSupport;

// Brings the form into each situation that raises a message box, in both languages, and compares
// the icon and title of the first box that appears. titles_data() crosses five scenarios with two
// languages into ten rows. For each row init() makes a new folder, empties the stored settings and
// opens the form, then titles() sets up the scenario, starts a timer that answers whatever opens,
// and clicks a button. The metatype declarations let these enums travel through the test table.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

enum class Scenario { Reset, NoModel, NoWordProcessor, DocumentNotSaved, ContactsUnreadable };

} // namespace

// Has to stand outside the unnamed namespace, since the macro specialises a Qt template and works
// only at global scope.
Q_DECLARE_METATYPE(Scenario)

class TestMessageBoxes : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titles_data();
    void titles();

private:
    std::unique_ptr<ScratchFolder> dir;
};

void TestMessageBoxes::init()
{
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid());
    QSettings store(QStringLiteral("Talvaro"), QStringLiteral("Formular"));
    // Drops what an earlier row stored, such as the Email list of the unreadable contacts.
    store.clear();
    // Nothing is created at this path, so no word processor can be started from it.
    store.setValue(QStringLiteral("WordProcessor"), dir->filePath(QStringLiteral("none")));
    store.sync();
    QVERIFY(openForm());
}

void TestMessageBoxes::cleanup()
{
    // The form goes first, while the folder it worked in still exists.
    closeForm();
    dir.reset();
}

void TestMessageBoxes::titles_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("title");

    const auto row = [](const char *name, Scenario scenario, QMessageBox::Icon icon,
                        const char *title) {
        for (Language language : {Language::Czech, Language::English}) {
            QTest::addRow("%s, %s", name, language == Language::Czech ? "Czech" : "English")
                << scenario << language << icon << QString::fromLatin1(title);
        }
    };
    row("reset", Scenario::Reset, QMessageBox::Question, "Confirm");
    row("no model", Scenario::NoModel, QMessageBox::Warning, "Warning");
    row("no word processor", Scenario::NoWordProcessor, QMessageBox::Warning, "Warning");
    row("document not saved", Scenario::DocumentNotSaved, QMessageBox::Critical, "Error");
    row("contacts unreadable", Scenario::ContactsUnreadable, QMessageBox::Critical, "Error");
}

void TestMessageBoxes::titles()
{
    QFETCH(Scenario, scenario);
    QFETCH(Language, language);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, title);
    switchTo(*form, language);

    // Without a model BitBtn2 stops at the NoModel warning, so the other scenarios behind that
    // button need one ticked to get further.
    if (scenario != Scenario::NoModel)
        form->findChild<QCheckBox *>(QStringLiteral("CheckBoxRV8"))->setChecked(true);
    // A folder occupying the name keeps a file of that name from being written.
    if (scenario == Scenario::DocumentNotSaved)
        QVERIFY(QDir().mkdir(QStringLiteral("formular.rtf")));
    // QVariant turns a string list into a single string only when it has exactly one element, so
    // these two cannot be read as a text.
    if (scenario == Scenario::ContactsUnreadable)
        QSettings(QStringLiteral("Talvaro"), QStringLiteral("Formular"))
            .setValue(QStringLiteral("Email"), QStringList({"a", "b"}));

    // Every box is answered No where it asks, OK where it tells; the contact
    // dialog is confirmed.
    QList<std::pair<QMessageBox::Icon, QString>> seen;
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer"));
    // The timer fires inside the modal window's own event loop, which lets a box be answered while
    // the mouseClick() that opened it is still waiting.
    connect(timer, &QTimer::timeout, timer, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            // Noted before the answer, which closes the box.
            seen.append({box->icon(), box->windowTitle()});
            // button() returns null when the box offers no No, and the click then goes to OK.
            QAbstractButton *answer = box->button(QMessageBox::No);
            QTest::mouseClick(answer ? answer : box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (auto *contacts = qobject_cast<TKontaktForm *>(modal);
                   contacts && contacts->isVisible()) {
            QTest::mouseClick(contacts->findChild<QPushButton *>(QStringLiteral("Button1")),
                              Qt::LeftButton);
        }
    });
    timer->start(5);

    const char *button = scenario == Scenario::Reset ? "BitBtn1" : "BitBtn2";
    QTest::mouseClick(child<QWidget>(form.get(), button), Qt::LeftButton);
    // Waits for both: at least one box seen and no window left open. Later boxes are answered but
    // not compared.
    QTRY_VERIFY(!seen.isEmpty() && !QApplication::activeModalWidget());
    QCOMPARE(seen.first().first, icon);
    QCOMPARE(seen.first().second, title);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
