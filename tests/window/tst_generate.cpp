// The generate button: the questions on the way, the order document in the
// current folder, and that the window's configuration comes through untouched.
#include "TestSupport.h"

#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

using namespace TestSupport;

// Plays a user who sets up the form, presses the generate button and answers the dialogs, then
// reads formular.rtf back from a scratch folder. Modal dialogs hold up the code that opened them,
// so each answer is queued with whenModal() before the click that brings its dialog up. generate()
// bundles that sequence for most tests, while state() takes snapshots that are compared before and
// after. init() and cleanup() give each test its own folder, settings and form.
Q_DECLARE_METATYPE(Language)

class TestGenerate : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noModel_data();
    void noModel();
    void contactsCancelled();
    void document();
    void englishDocument();
    void folderInPlace();
    void replacesPreviousDocument();

private:
    void useWordProcessor(const QString &program)
    {
        storedSettings()->setValue(QStringLiteral("WordProcessor"), program);
    }
    // Presses the generate button and answers what comes: the no-model
    // question (if answer is set) and the contact dialog (typing company).
    void generate(std::optional<QMessageBox::StandardButton> noModelAnswer, const QString &company,
                  bool confirm = true);
    // A missing or unreadable document gives an empty array, so checks for expected text fail
    // instead of crashing.
    QByteArray documentBytes() const
    {
        QFile file(dir->filePath(QStringLiteral("formular.rtf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList state() const;
    QCheckBox *box(const char *name) { return child<QCheckBox>(form.get(), name); }

    std::unique_ptr<ScratchFolder> dir;
};

void TestGenerate::init()
{
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid()); // the document goes where the program was started
    storedSettings()->clear();
    // Has to follow clear(), which would wipe this entry.
    useWordProcessor(doNothingProgram());
    QVERIFY(openForm());
}

void TestGenerate::cleanup()
{
    // The form is closed while its folder still exists; reset() then destroys the folder object.
    closeForm();
    dir.reset();
}

void TestGenerate::generate(std::optional<QMessageBox::StandardButton> noModelAnswer,
                            const QString &company, bool confirm)
{
    // Captures copies, because the handler is stored and runs later, from inside a dialog's event
    // loop.
    const auto contacts = [company, confirm](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        if (edit) {
            edit->setFocus();
            edit->setText(company);
        }
        // Without an Edit1 the key goes to the dialog itself. Escape is sent even though the
        // company was already typed, so a cancel is tried with a filled field.
        QTest::keyClick(edit ? static_cast<QWidget *>(edit) : dialog,
                        confirm ? Qt::Key_Return : Qt::Key_Escape);
    };
    // With nullopt the first modal window is taken to be the contact dialog, so the caller must
    // have chosen a model.
    if (noModelAnswer) {
        whenModal([answer = *noModelAnswer, contacts](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            // Queued before the click on Yes, since that click leads on to the contact dialog.
            // After another answer no second dialog is expected, and a leftover handler could
            // catch a later one.
            if (answer == QMessageBox::Yes)
                whenModal(contacts);
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
    } else {
        whenModal(contacts);
    }
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    // Keeps the event loop running until the last dialog has gone. The macro returns from the
    // function on failure, so generate() has to stay void.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QStringList TestGenerate::state() const
{
    QStringList state = configuration(*form);
    // These two texts join the configuration list, so a change in either label also makes a
    // before-and-after comparison fail.
    for (const char *name : {"Label14", "Label15"})
        state << child<QLabel>(form.get(), name)->text();
    return state;
}

void TestGenerate::noModel_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("question");
    // The question is compared in full, so a change of wording in the form has to be repeated
    // here.
    QTest::newRow("Czech") << Language::Czech
                           << QStringLiteral("Není vybrán typ ústředny, opravdu pokračovat?");
    QTest::newRow("English") << Language::English
                             << QStringLiteral("No data logger selected, do you wish to continue?");
}

void TestGenerate::noModel()
{
    QFETCH(Language, language);
    QFETCH(QString, question);
    switchTo(*form, language);

    QString asked;
    // The string is filled while the click below is being handled, so it must outlive that click.
    answerMessageBox(QMessageBox::No, &asked);
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(asked, question);
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("formular.rtf"))));

    // A second press on the same form. The check above showed that no document existed, so the one
    // read next comes from this Yes.
    generate(QMessageBox::Yes, QStringLiteral("ACME"));
    const QByteArray document = documentBytes();
    QVERIFY(document.startsWith("{\\rtf1"));
    QVERIFY(document.contains("---")); // no model
}

void TestGenerate::contactsCancelled()
{
    clickBox(box("CheckBoxRV8"));
    // Ticking a model opens the channel list. Escape dismisses it without a channel, so that it
    // does not stand in the way of the button.
    QTest::keyClick(child<QComboBox>(form.get(), "ComboBox1")->view(), Qt::Key_Escape);
    generate(std::nullopt, QStringLiteral("ACME"), false);
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("formular.rtf"))));
}

void TestGenerate::document()
{
    switchTo(*form, Language::Czech);
    clickBox(box("CheckBoxRV8"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    // Keys are sent only once the list is on screen, and the grid is edited only after the picker
    // has hidden itself again.
    QTRY_VERIFY(picker->view()->isVisible()); // channel 1, picked with the keyboard
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    // Braces delimit groups in RTF, so this text must reach the document as kotel \{č. 2\}, which
    // the row check below expects.
    child<TStringGrid>(form.get(), "StringGrid1")->setCell(3, 1, QStringLiteral("kotel {č. 2}"));
    clickBox(box("CheckBox1"));
    clickBox(box("CheckBox18"));
    auto *cables = child<QComboBox>(form.get(), "ComboBox3");
    QTRY_VERIFY(cables->view()->isVisible());
    QTest::keyClick(cables->view(), Qt::Key_Down);
    QTest::keyClick(cables->view(), Qt::Key_Return);
    QTRY_VERIFY(!cables->view()->isVisible());
    QFile user(dir->filePath(QStringLiteral("sablona.rtf"))); // the user's own file
    QVERIFY(user.open(QIODevice::WriteOnly));
    user.write("mine");
    user.close();

    // Taken after the last choice and before the button, so any difference later comes from
    // generating.
    const QStringList before = state();
    // The name holds a text shaped like the $_01M marker that must be gone from the document. It
    // has to appear there exactly as typed.
    generate(std::nullopt, QStringLiteral("Šroubárna $_01A"));
    QCOMPARE(state(), before); // every box, list, cell and label as it was

    const QByteArray document = documentBytes();
    const auto cp1250 = [](const char *utf8) {
        QByteArray bytes;
        for (const QChar c : QString::fromUtf8(utf8)) {
            // A letter and its byte share the same index in the two tables: č is at index 5 and
            // takes the byte at index 5. Extend both together. A character not listed is cut to
            // its low byte, which is right for plain ASCII only.
            static const QString high = QStringLiteral("ŠšťžČčěřůáíéýĚŘŮÁÍÉÝ");
            static const char codes[] =
                "\x8A\x9A\x9D\x9E\xC8\xE8\xEC\xF8\xF9\xE1\xED\xE9\xFD\xCC\xD8\xD9\xC1\xCD\xC9\xDD";
            const qsizetype at = high.indexOf(c);
            bytes += at >= 0 ? codes[at] : char(c.unicode());
        }
        return bytes;
    };
    QVERIFY(document.contains(cp1250("\\b Název firmy: \\b0 Šroubárna $_01A\\par")));
    QVERIFY(document.contains("\\fs32 RV8 \\tab\\fs20 15990,-\\par"));
    QVERIFY(document.contains("$_01M") == false);
    QVERIFY(document.contains(
        cp1250("L  \\f1\\tab\\tab\\b0\\f0 VM101\\tab\\tab 298,-\\tab\\tab kotel \\{č. 2\\}\\par")));
    QVERIFY(document.contains(
        cp1250("TQR850 - software pro ústředny RV rozšířený - registrační karta _ 2850,-\\par")));
    QVERIFY(document.contains(cp1250("KX152 - komunikační kabel pro externí displej a desku "
                                     "výstupních relé - 5 m _ 690,-\\par")));
    QVERIFY(document.contains("________________________\\par"));
    // The sum of the four prices checked above: 15990 + 298 + 2850 + 690 = 19828.
    QVERIFY(document.contains("\\b Celkem bez DPH: 19828,-\\b0 \\par"));
    QVERIFY(document.endsWith("}\r\n \r\n"));

    QFile mine(dir->filePath(QStringLiteral("sablona.rtf")));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    // The exact list also rules out leftover working files. entryList() sorts by name, so the
    // expected names must stay in that order.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({"formular.rtf", "sablona.rtf"}));
}

void TestGenerate::englishDocument()
{
    // No switchTo() here: the English texts below rely on the language the form opens in with
    // cleared settings.
    clickBox(box("CheckBoxRV8W"));
    QTest::keyClick(child<QComboBox>(form.get(), "ComboBox1")->view(), Qt::Key_Escape);
    clickBox(box("CheckBox30"));
    generate(std::nullopt, QStringLiteral("ACME"));
    const QByteArray document = documentBytes();
    QVERIFY(document.contains("\\b Company name: \\b0 ACME\\par"));
    QVERIFY(document.contains("Data logger:\\b0  \\fs32 RV8W\\par"));
    QVERIFY(document.contains(
        "back-up power source 24V/1.3Ah for KX200 and KX203:\\par \\i 1 piece - E8137"));
    // An empty document would pass this line too; the checks before it make sure there is text.
    QVERIFY(!document.contains(",-")); // no prices in English
}

void TestGenerate::folderInPlace()
{
    // A folder with the document's name stops a file from being written there, which forces the
    // error path.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("formular.rtf")));
    const QString marker = dir->filePath(QStringLiteral("started"));
    useWordProcessor(
        QStringLiteral("/usr/bin/touch")); // would leave the document's path... as a file
    clickBox(box("CheckBoxRV8"));
    QTest::keyClick(child<QComboBox>(form.get(), "ComboBox1")->view(), Qt::Key_Escape);
    const QStringList before = state();

    QString message;
    // generate() has no answer for a message box after the contacts, so the handlers are nested
    // here. The inner one is queued before Return closes the contact dialog, ready for the error
    // that follows.
    whenModal([&message](QWidget *dialog) {
        whenModal([&message](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                message = box->text();
                box->accept();
            }
        });
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Return);
    });
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    // A non-empty text proves that the error box appeared and was read; the next line waits for it
    // to close.
    QTRY_VERIFY(!message.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QVERIFY2(message.contains(QStringLiteral("formular.rtf")), qPrintable(message));
    QCOMPARE(state(), before);
    QVERIFY(QFileInfo(dir->filePath(QStringLiteral("formular.rtf"))).isDir());
    // AllEntries lists folders as well, so the blocking folder itself must be the single entry.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"formular.rtf"})); // nothing left behind, nothing started
    QVERIFY(!QFile::exists(marker));
}

void TestGenerate::replacesPreviousDocument()
{
    // The old file holds only this short text, so the strings found below must come from the new
    // document.
    QFile old(dir->filePath(QStringLiteral("formular.rtf")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the previous order");
    old.close();
    clickBox(box("CheckBoxKX203"));
    QTest::keyClick(child<QComboBox>(form.get(), "ComboBox1")->view(), Qt::Key_Escape);
    generate(std::nullopt, QStringLiteral("ACME"));
    const QByteArray document = documentBytes();
    QVERIFY(document.contains("RV8 (KX203)"));
    QVERIFY(document.contains("KX203 - (KX137, KX185, KX149, KX152, KX206)"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"formular.rtf"}));
}

// Runs the private slots as tests, with init() and cleanup() around each one and around each data
// row.
QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
