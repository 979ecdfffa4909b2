// The order as a value: every configuration clicked together in the window
// makes the document that the same order, written down in code, makes
// without a window; saved, reset and opened again it makes it once more.
// And the questions that keep unsaved work: closing or opening another file
// asks Save / Discard / Cancel in the window's language.
#include "TestSupport.h"

#include "document/OrderDocument.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QWindow>

#include "document/DocumentFile.h"
#include "i18n/Texts.h"

#include <variant>

using namespace TestSupport;
using Catalogue::Model;

namespace {

// One configuration as a user makes it, step by step: boxes ticked before
// the model is chosen, the model, the modules picked by channel, the notes
// typed by channel, boxes ticked afterwards. Ticking the adapter or the
// cable box chooses the variant given here in the list that opens.
struct Steps
{
    // Czech is the default, so a row that does not call english() is built, typed and compared in
    // Czech.
    Language language = Language::Czech;
    QList<int> ticksBefore;
    // Left empty, build() clicks no model box and generate() expects the no-model question before
    // the contact dialog.
    std::optional<Model> model;
    QList<std::pair<int, int>> modules; // channel, picker item
    QList<std::pair<int, QString>> notes;
    QList<int> ticksAfter;
    int adapter = 0;
    int cable = 0;
    TSettings::Contact contact;

    // The comma expression assigns first and then yields *this by reference, so calls can be
    // chained on a temporary Steps(). The finished value is copied into the test row before that
    // temporary ends with the statement.
    Steps &english() { return language = Language::English, *this; }
    Steps &before(QList<int> tags) { return ticksBefore = tags, *this; }
    Steps &on(Model chosen) { return model = chosen, *this; }
    Steps &picks(QList<std::pair<int, int>> chosen) { return modules = chosen, *this; }
    Steps &typed(QList<std::pair<int, QString>> texts) { return notes = texts, *this; }
    Steps &after(QList<int> tags) { return ticksAfter = tags, *this; }
    Steps &adapterItem(int item) { return adapter = item, *this; }
    Steps &cableItem(int item) { return cable = item, *this; }
    Steps &contactTyped(const TSettings::Contact &typed) { return contact = typed, *this; }
};

// The order that these steps mean, written down without a window: every
// click on a box ticks it, as the user asked; locked boxes and boxes not
// offered in a language are the order rules' business.
Order orderOf(const Steps &steps)
{
    // Fields that the steps leave out keep the defaults of Order. Nothing here applies a rule: a
    // tick on a box that the window keeps locked is still recorded, and the comparison with the
    // window then shows whether the generator treats it as the window does.
    Order order;
    order.language = steps.language;
    order.model = steps.model;
    // Steps count channels from 1 as the grid rows do, the array from 0: {16, 31} puts item 31
    // into channels[15].
    for (const auto &[channel, item] : steps.modules)
        order.channels[channel - 1].module = item;
    for (const auto &[channel, note] : steps.notes)
        order.channels[channel - 1].note = note;
    // Each tag flips its entry, as a click does, so a tag listed both before and after the model
    // would end unticked.
    for (const int tag : steps.ticksBefore + steps.ticksAfter)
        order.accessories[tag] = !order.accessories[tag];
    // The variants are copied even when their boxes are not ticked. With the default 0 this is the
    // first item of the list.
    order.adapterVariant = steps.adapter;
    order.cableVariant = steps.cable;
    return order;
}

QList<std::pair<int, int>> modulesOnChannels(int count)
{
    // Gives a different picker item to each channel: channel 1 gets item 4, channel 2 gets 7,
    // channel 8 gets 25 and channel 9 gets 28. A count of 0 gives an empty list.
    QList<std::pair<int, int>> modules;
    for (int channel = 1; channel <= count; ++channel)
        modules.append({channel, 3 * channel + 1});
    return modules;
}

const TSettings::Contact CzechContact = {
    QStringLiteral("Šroubárna Žďár, s.r.o."),
    QStringLiteral("Náměstí Míru 1, 591 01 Žďár nad Sázavou"), QStringLiteral("Ing. Jiří Čermák"),
    QStringLiteral("+420 555 123 456"), QStringLiteral("jiri.cermak@sroubarna.cz")};
const TSettings::Contact EnglishContact = {
    QStringLiteral("Acme Ltd."), QStringLiteral("1 High Street, Leeds"),
    QStringLiteral("Jane O'Neill"), QStringLiteral("+44 113 496 0000"),
    QStringLiteral("jane@acme.example")};
// Braces and backslashes are control characters in RTF, and the emoji lies beyond the first
// Unicode plane. Typed as contact details, they have to come out of the window and of the value in
// the same bytes.
const TSettings::Contact OddContact = {
    QStringLiteral("{Firma} \\par € 日本"), QStringLiteral("Ulice \\u12 }{ 😀"),
    QStringLiteral("Łukasz Ørsted"), QStringLiteral("$_01A \\'e8"), QStringLiteral("a\\b@c{d}.cz")};

// Where two documents part, for a failure message a reader can use.
QByteArray firstDifference(const QByteArray &window, const QByteArray &value)
{
    const QList<QByteArray> a = window.split('\n');
    const QList<QByteArray> b = value.split('\n');
    // The loop runs to the end of the longer document. value(i) gives an empty array past the end
    // of the shorter one, so a missing line shows up as an empty side instead of reading out of
    // range.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = a.value(i), right = b.value(i);
        if (left != right)
            return "line " + QByteArray::number(i + 1) + "\n window: " + left
                   + "\n value:  " + right;
    }
    return "the same";
}

// The question texts that the window must show, as the product spells them.
QString unsavedQuestion(Language language, const QString &name)
{
    return language == Language::Czech
               ? QStringLiteral("Objednávka „%1“ obsahuje neuložené změny. Uložit je?").arg(name)
               : QStringLiteral("The order \"%1\" has unsaved changes. Save them?").arg(name);
}

QString untitled(Language language)
{
    return language == Language::Czech ? QStringLiteral("bez názvu") : QStringLiteral("untitled");
}

// Typed as the keyboard delivers it: one key event per character, the
// characters beyond the first plane as one event with both halves, each to
// the widget that has the keyboard at that moment.
void type(const std::function<QWidget *()> &target, const QString &text)
{
    // Going through UCS-4 keeps a surrogate pair together: an emoji is two UTF-16 units in the
    // QString but one element here, and so one key event.
    for (const char32_t c : text.toUcs4()) {
        const QString piece = QString::fromUcs4(&c, 1);
        // Qt's key codes for printable ASCII equal the upper-case character, so "x" (0x78) is sent
        // as Key_X (0x58). For other characters the key is unknown and the text of the event
        // carries the character.
        const Qt::Key key = c > 0x20 && c < 0x7F ? Qt::Key(QChar(c).toUpper().unicode())
                            : c == 0x20          ? Qt::Key_Space
                                                 : Qt::Key_unknown;
        // The target is asked again for each character, because a key can move the focus: the
        // first one typed on a grid cell opens an editor, and the rest must go there.
        QTest::sendKeyEvent(QTest::Click, target(), key, piece, Qt::NoModifier);
    }
}

// Clicks into an edit and replaces what it holds by typing.
void retype(QLineEdit *edit, const QString &text)
{
    // The click gives the field the focus, then select-all and Delete empty it, so an empty text
    // leaves an empty field and not the old contents.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    type([edit] { return edit; }, text);
}

// Answers the next file dialog by typing the path into its name field. The
// dialog reads the folder and the MIME database first, which under the
// sanitizers takes long: the answer waits for it, and a dialog it cannot
// answer is closed, so that the test fails instead of hanging. Whatever
// comes next is answered by then(), set up once the dialog is done.
void answerFileDialog(const QString &path, std::function<void()> then = {})
{
    whenModal(
        [path, then](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // "fileNameEdit" is the object name inside Qt's own file dialog widget. A modal that
            // is not a QFileDialog, or one without that field, gives null and takes the closing
            // branch, where then() is not called.
            auto *edit =
                dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit) {
                modal->close();
                return;
            }
            // Without the keyboard focus in the name field the dialog takes the
            // files selected in its list instead of the typed name.
            // (An activation of the main window still on its way would take
            // the keyboard from the dialog again.)
            if (!QTest::qWaitFor([dialog] {
                    // The activation is requested again at each poll, so one that was lost to the
                    // main window is repeated. When the wait runs out the dialog is rejected and
                    // then() is skipped.
                    dialog->activateWindow();
                    return QApplication::activeWindow() == dialog;
                })) {
                dialog->reject();
                return;
            }
            // The name is typed in its folder: typing the whole path would
            // make the dialog read every folder on the way (a busy /tmp
            // takes minutes under the sanitizers).
            dialog->setDirectory(QFileInfo(path).absolutePath());
            // Only the file name is typed, so it is resolved against the directory set just
            // before. Swapping the two steps would resolve it against the folder that the dialog
            // opened in.
            retype(edit, QFileInfo(path).fileName());
            // The name field's completion list would take the Enter.
            while (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            QTest::keyClick(edit, Qt::Key_Return);
            if (then)
                then();
        },
        120000);
}

// Cancels the next file dialog, telling whether one came.
void cancelFileDialog(bool *came)
{
    // The flag is written when a modal appears and left alone otherwise, so the caller must set it
    // to false beforehand and keep it alive until then. A modal that is not a file dialog is
    // closed too, but reported as false.
    whenModal(
        [came](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            *came = dialog != nullptr;
            modal->close();
        },
        120000);
}

// What the desktop shows as the window's title.
QString shownTitle(const QWidget &window)
{
    // QWidget::windowTitle() returns the string as it was set, with a [*] placeholder still in it.
    // The QWindow's title is what Qt hands to the platform, with the placeholder resolved. The
    // handle exists once the window has been created.
    return window.windowHandle()->title();
}

} // namespace

// Needed for a type to travel through addColumn, the data rows and QFETCH. The macro specialises a
// template of the global namespace, so it stands outside the anonymous one.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestOrderValue : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndValueMakeOneDocument_data();
    void windowAndValueMakeOneDocument();
    void boxesShowTheRules_data();
    void boxesShowTheRules();
    void unsavedChangesAsk_data();
    void unsavedChangesAsk();
    void savedOrOpenedDoesNotAsk_data();
    void savedOrOpenedDoesNotAsk();
    void rejectedFileLeavesOrder_data();
    void rejectedFileLeavesOrder();
    void resetForgetsFile();
    void saveNameGetsSuffix_data();
    void saveNameGetsSuffix();
    void openDialogOffersAllFiles_data();
    void openDialogOffersAllFiles();
    void changedFileIsNotOverwritten_data();
    void changedFileIsNotOverwritten();
    void emptiedOrderIsAChange_data();
    void emptiedOrderIsAChange();
    void titleShowsChanges_data();
    void titleShowsChanges();

private:
    // These helpers use the QtTest macros, which on failure return from the helper and not from
    // the test. A caller that goes on to depend on the result has to look at
    // QTest::currentTestFailed().
    void build(const Steps &steps);
    void tick(int tag, const Steps &steps);
    void choose(QComboBox *list, int item);
    void reactivate();
    void pickModule(int channel, int item);
    void typeNote(int channel, const QString &note);
    // The document comes back through a pointer because the QtTest macros contain a plain return,
    // which needs a void function.
    void generate(const Steps &steps, QByteArray *document);
    void click(const char *name)
    {
        QTest::mouseClick(child<QWidget>(form.get(), name), Qt::LeftButton);
    }
    QCheckBox *box(int tag) const
    {
        // The object names carry the tag, so tag 20 is CheckBox20. An unknown tag gives null.
        return form->findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(tag));
    }
    // The qualification is required: inside the class the member's own name hides the helper of
    // TestSupport.
    QPoint cellCentre(int col, int row) const { return TestSupport::cellCentre(grid, col, row); }
    void hover(QWidget *widget, const QPoint &pos)
    {
        QTest::mouseMove(widget, pos + QPoint(1, 0)); // a move to where the pointer is gets dropped
        QTest::mouseMove(widget, pos);
    }
    // What the user sees of the configuration: every box ticked and enabled
    // or not, the variant lists, the total, the module and note cells.
    QStringList controls() const
    {
        // The result is compared as a whole list, so the order of the entries counts. A ticked,
        // enabled box reads "CheckBox20xe", an unticked, locked one "CheckBox3.-". A variant list
        // is its current text followed by e or -.
        QStringList state;
        for (const QCheckBox *box : form->findChildren<QCheckBox *>())
            state << box->objectName() + (box->isChecked() ? u'x' : u'.')
                         + (box->isEnabled() ? u'e' : u'-');
        for (const char *name : {"ComboBox2", "ComboBox3"}) {
            const auto *list = child<QComboBox>(form.get(), name);
            state << list->currentText() + (list->isEnabled() ? u'e' : u'-');
        }
        state << child<QLabel>(form.get(), "Label13")->text();
        // Row numbers equal channel numbers here, so the loop starts at 1. Column 1 holds the
        // module and column 3 the note.
        for (int row = 1; row <= TMainForm::ChannelCount; ++row)
            state << grid->cell(1, row) + u'|' + grid->cell(3, row);
        return state;
    }
    // A saved order in the window's language: the model, a module with a
    // note on channel 1, one accessory; empty when it could not be written.
    QString savedOrder(const char *name, std::optional<Model> model, const QString &note);
    static QByteArray fileBytes(const QString &path)
    {
        // An unreadable file and an empty one both give an empty array, so callers that need a
        // file check its contents as well. A link is followed: the bytes are those of its target.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A fresh folder for each data row, made in init() and removed in cleanup().
    std::unique_ptr<ScratchFolder> dir;
    // The grid and the picker belong to the form. init() looks them up again for each row, since
    // the previous form has been closed.
    TStringGrid *grid = nullptr;
    QComboBox *picker = nullptr;
};

void TestOrderValue::init()
{
    // QtTest runs init() before each data row, so each one starts with a new folder, new settings
    // and a new form. A failed check here keeps the row from running.
    dir = std::make_unique<ScratchFolder>();
    QVERIFY(dir->isValid()); // the document goes where the program was started
    const auto settings = storedSettings();
    // Settings are cleared and written before the form is opened, so nothing that an earlier row
    // stored reaches it. The program entry has to come after clear(), which would remove it.
    settings->clear();
    settings->setValue(QStringLiteral("WordProcessor"), doNothingProgram());
    settings->sync();
    QVERIFY(openForm());
    // Typing goes where the keyboard focus is, which needs an active window.
    form->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and typeNote() sends its keys
    // to that widget.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    picker = child<QComboBox>(form.get(), "ComboBox1");
}

void TestOrderValue::cleanup()
{
    // QtTest calls cleanup() after a failed row too. The form goes first, while the folder it
    // works in still exists.
    closeForm();
    dir.reset();
}

// --- Building a configuration with the user's input ---------------------------

void TestOrderValue::choose(QComboBox *list, int item)
{
    // The list must already be opening: this function waits for the popup but does not open it.
    // pickModule() does that by clicking the cell, tick() by ticking the box.
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(item, 0);
    // Scrolling comes before the rectangle is read. For an item far down a long list, such as 54,
    // visualRect() would otherwise lie outside the viewport and the click would miss.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Waiting for the popup to close comes before the window is activated again, and the index
    // check proves that the click hit the intended row.
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentIndex(), item);
    reactivate();
}

void TestOrderValue::reactivate()
{
    // The offscreen platform leaves no window active when a popup closes; a
    // desktop gives the activation back to the window.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestOrderValue::pickModule(int channel, int item)
{
    // The click on the module cell brings up the picker with its list open, and choose() takes the
    // item. The picker hiding again marks the end of the step, so that the next click reaches the
    // grid and not the picker.
    hover(grid, cellCentre(1, channel));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(1, channel));
    choose(picker, item);
    QTRY_VERIFY(picker->isHidden());
}

void TestOrderValue::typeNote(int channel, const QString &note)
{
    // Hovering is enough to make the row current and give the grid the focus. Both are checked
    // before typing, since otherwise the text could land in another channel's note or in another
    // control.
    hover(grid, cellCentre(3, channel));
    QCOMPARE(grid->row(), channel);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    // The function itself is passed, not its result, so the focus is looked up for each character:
    // the grid takes the first, the editor it opens takes the others.
    type(&QApplication::focusWidget, note);
    // Return goes to whatever has the focus now and ends the edit. The check after it makes sure
    // that the grid has the keyboard back, which the next note starts from.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
}

void TestOrderValue::tick(int tag, const Steps &steps)
{
    QCheckBox *ticked = box(tag);
    // Read before the click, which changes it. A list opens when an enabled box becomes ticked; a
    // locked box ignores the click and unticking opens nothing, and waiting for a popup then would
    // fail the test.
    const bool opensList = ticked->isEnabled() && !ticked->isChecked();
    clickBox(ticked);
    // The opened list has to be answered at once: while a popup is open it takes the mouse and the
    // keyboard, and the next step would go to it.
    if (opensList && tag == OrderRules::AdapterTag)
        choose(child<QComboBox>(form.get(), "ComboBox2"), steps.adapter);
    else if (opensList && tag == OrderRules::CableTag)
        choose(child<QComboBox>(form.get(), "ComboBox3"), steps.cable);
}

void TestOrderValue::build(const Steps &steps)
{
    // The language comes first, so the steps that follow run in the window's final language.
    switchTo(*form, steps.language);
    QCOMPARE(form->uiLanguage(), steps.language);
    for (const int tag : steps.ticksBefore)
        tick(tag, steps);
    if (steps.model) {
        // Indexed by the numeric value of Model, so the names must stay in the order of that
        // enumeration.
        const char *names[] = {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"};
        clickBox(child<QCheckBox>(form.get(), names[int(*steps.model)]));
        // Escape closes the list without choosing, so channel 1 stays empty unless the steps fill
        // it. Closing a popup costs the window its activation, hence reactivate().
        if (picker->view()->isVisible()) { // an empty grid leads on to channel 1
            QTest::keyClick(picker->view(), Qt::Key_Escape);
            reactivate();
        }
        QTRY_VERIFY(picker->isHidden());
    }
    // Modules go in before notes, and the second group of ticks comes last. By then the model's
    // locks apply, so a click on a locked box changes nothing in the window.
    for (const auto &[channel, item] : steps.modules)
        pickModule(channel, item);
    for (const auto &[channel, note] : steps.notes)
        typeNote(channel, note);
    for (const int tag : steps.ticksAfter)
        tick(tag, steps);
}

// Presses the generate button, answers the no-model question with Yes and
// types the contact details into the dialog; the document it wrote.
void TestOrderValue::generate(const Steps &steps, QByteArray *document)
{
    // A document left from an earlier call must not be read as the new one: one test calls this
    // twice. If nothing is written, the file is missing and the result is empty.
    QFile::remove(dir->filePath(QStringLiteral("formular.rtf")));
    // The contact is copied into the closure because the handler runs later, when the dialog is
    // up. The array below must keep the order of the fields Edit1 to Edit5.
    const auto contacts = [contact = steps.contact](QWidget *dialog) {
        const QString fields[] = {contact.company, contact.address, contact.person,
                                  contact.telephone, contact.email};
        for (int i = 0; i < 5; ++i) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i + 1));
            if (!edit)
                return;
            retype(edit, fields[i]);
        }
        // Return in the last field confirms the dialog, so it is sent after the five fields have
        // been filled.
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("Edit5")), Qt::Key_Return);
    };
    if (!steps.model) {
        // Two modals follow each other here. The handler for the contact dialog is set up before
        // Yes is clicked, because that click is what brings the dialog on.
        whenModal([contacts](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                whenModal(contacts);
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            }
        });
    } else {
        whenModal(contacts);
    }
    click("BitBtn2");
    // The file is read once no modal is left. If one stays open, the check fails and the caller's
    // document remains empty.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    *document = fileBytes(dir->filePath(QStringLiteral("formular.rtf")));
}

// --- The document of the window and of the value -------------------------------

void TestOrderValue::windowAndValueMakeOneDocument_data()
{
    QTest::addColumn<Steps>("steps");
    using N = QList<std::pair<int, QString>>;

    // clang-format off
    QTest::newRow("RV8, Czech, adapter 0, cable 0")
        << Steps().before({1}).on(Model::RV8).picks({{1, 1}, {2, 5}, {3, 54}})
               .typed({{1, QStringLiteral("kotel č. 1 – výstup")}}).after({2, 18, 20})
               .contactTyped(CzechContact);
    // Takes the last channel before the first, so the order of picking differs from the order of
    // the rows in the grid.
    QTest::newRow("RV8W, English, adapter 1, cable 1")
        << Steps().english().on(Model::RV8W).picks({{16, 31}, {1, 47}})
               .typed({{16, QStringLiteral("boiler room, north wall")}}).after({2, 18, 30, 31})
               .adapterItem(1).cableItem(1).contactTyped(EnglishContact);
    // This row and the next tick the same four boxes on either side of choosing the KX203. Here
    // they are ticked while no model restricts them, so the model meets ticks that already exist.
    QTest::newRow("KX203, ticks on 3/17/18/28 before, cable 2")
        << Steps().before({3, 17, 18, 28}).on(Model::KX203).picks({{1, 10}}).cableItem(2)
               .contactTyped(CzechContact);
    // Here the model is chosen first, so a click on a box that it has locked is lost in the
    // window, while orderOf() still records it. Both must lead to one document.
    QTest::newRow("KX203, ticks on 3/17/18/28 after, English")
        << Steps().english().on(Model::KX203).picks({{2, 29}}).after({3, 17, 18, 28, 4})
               .contactTyped(EnglishContact);
    // With no model, generate() first has to get past the question that offers to go on without
    // one.
    QTest::newRow("no model")
        << Steps().picks({{4, 13}}).typed({{4, QStringLiteral("bez ústředny")}}).after({1})
               .contactTyped(CzechContact);
    // Notes without a module stand on channels 4 and 16, and channel 2 combines item 46 with a
    // note. Rows with a note alone must appear in both documents in the same way.
    QTest::newRow("separators and note-only rows")
        << Steps().on(Model::RV8).picks({{1, 0}, {2, 46}, {3, 1}, {5, 46}})
               .typed(N{{2, QStringLiteral("oddělovač s poznámkou")},
                        {4, QStringLiteral("jen poznámka")},
                        {16, QStringLiteral("poslední kanál")}})
               .contactTyped(CzechContact);
    QTest::newRow("8 modules with the certificate, adapter 2")
        << Steps().on(Model::RV8).picks(modulesOnChannels(8)).after({29, 2}).adapterItem(2)
               .contactTyped(CzechContact);
    // One module more than in the row above: channel 9 gets item 28. The certificate box is ticked
    // in both.
    QTest::newRow("9 modules with the certificate, cable 2")
        << Steps().on(Model::RV8W).picks(modulesOnChannels(9)).after({18, 29}).cableItem(2)
               .contactTyped(CzechContact);
    QTest::newRow("certificate clicked in English")
        << Steps().english().on(Model::RV8).picks(modulesOnChannels(9)).after({29})
               .contactTyped(EnglishContact);
    // The notes hold RTF control characters, text that looks like RTF commands, and characters
    // outside Windows-1250. Written unescaped, a brace or backslash would change the structure of
    // the document.
    QTest::newRow("braces, backslashes, outside Windows-1250, Czech")
        << Steps().on(Model::RV8).picks({{1, 1}, {2, 2}})
               .typed(N{{1, QStringLiteral("{a} \\b\\ }{ \\par")},
                        {2, QStringLiteral("€ 12 日本 😀 ŁØ")},
                        {3, QStringLiteral("$_01A $_16P \\'e8")}})
               .contactTyped(OddContact);
    QTest::newRow("braces, backslashes, outside Windows-1250, English")
        << Steps().english().on(Model::KX203).picks({{7, 36}})
               .typed({{7, QStringLiteral("Ω ≥ 5 {\\rtf1} 🌡️")}}).contactTyped(OddContact);
    // The single key both opens the editor and is the whole note, so losing it on the way would
    // leave the cell empty.
    QTest::newRow("one-letter note")
        << Steps().on(Model::RV8).typed({{3, QStringLiteral("x")}}).contactTyped(CzechContact);
    // Here the key that opens the editor carries two UTF-16 units, and both halves have to reach
    // the text.
    QTest::newRow("note starting with an emoji")
        << Steps().on(Model::RV8).typed({{3, QStringLiteral("😀 ok")}}).contactTyped(CzechContact);
    // clang-format on
}

void TestOrderValue::windowAndValueMakeOneDocument()
{
    QFETCH(Steps, steps);
    build(steps);
    // A failed check inside build() returns from build() alone. Without this test the comparison
    // would go on with a half-built configuration.
    if (QTest::currentTestFailed())
        return;

    QByteArray window;
    generate(steps, &window);
    QVERIFY(window.startsWith("{\\rtf1"));
    const Order order = orderOf(steps);
    const QByteArray value = OrderDocument::generate(
        order, OrderDocument::contactDetails(steps.contact, order.language));
    QVERIFY2(window == value, firstDifference(window, value).constData());
    // Taken after the document has been generated, as the picture that the reopened order has to
    // restore.
    const QStringList built = controls();

    // Saved through the save button's file dialog, the form reset and
    // switched to the other language, the file opened through the open
    // button's: the same window and the same document.
    const QString path = dir->filePath(QStringLiteral("configuration.rv8order"));
    // The answer is set up before the click, because the click opens a modal dialog and the test
    // has to be ready for it.
    answerFileDialog(path);
    click("BitBtn4");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->orderFileName(), path);
    QVERIFY(form->windowHandle()->title().startsWith(QStringLiteral("configuration.rv8order - ")));
    QVERIFY(!form->hasUnsavedChanges());

    answerMessageBox(QMessageBox::Yes);
    click("BitBtn1");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(form->currentOrder().isBlank());
    // Switching to the other language makes the later language check count: the file has to bring
    // its own language back, not just find it still set.
    switchTo(*form, otherLanguage(steps.language));

    // The blank form has nothing to save, so the next modal should be the file dialog. A question
    // in its place would be closed by this handler, and the checks below would fail.
    answerFileDialog(path);
    click("BitBtn5");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->uiLanguage(), steps.language);
    QVERIFY(!form->hasUnsavedChanges());
    QVERIFY(picker->isHidden());
    QCOMPARE(controls(), built); // the locks, the lists, the total, the grid
    QByteArray reopened;
    // The contact details are not part of Order, so they are typed again from the steps for the
    // second document.
    generate(steps, &reopened);
    QVERIFY2(reopened == window, firstDifference(reopened, window).constData());

    // A click that changes the document is a change; taking it back is none.
    clickBox(box(20));
    // Unsaved means different from the saved order, not touched since. In the first row box 20 is
    // already ticked by the steps, so the first click unticks it and the second restores it.
    QVERIFY(form->hasUnsavedChanges());
    clickBox(box(20));
    QVERIFY(!form->hasUnsavedChanges());
}

// --- The boxes as the rules show them -------------------------------------------

// Clicks in the order made: a Tag clicks that accessory box (when it can be
// clicked), a model clicks that model's box.
using Click = std::variant<int, Model>;
using Clicks = QList<Click>;
// The alias is needed because the macro takes a single argument, and the comma in the variant's
// template list would split it in two.
Q_DECLARE_METATYPE(Clicks)

void TestOrderValue::boxesShowTheRules_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Clicks>("clicks");

    // The boxes the KX203 locks, the certificate not offered in English, the
    // two with a variant list, and one the rules leave alone.
    const Clicks boxes = {3, 17, 18, 28, 29, 2, 5};
    // Each language gives one row without a model and four for each of three models, 13 rows, so
    // 26 in all.
    for (const Language language : {Language::Czech, Language::English}) {
        const char *name = language == Language::Czech ? "cs" : "en";
        QTest::addRow("%s, no model", name) << language << boxes;
        for (const Model model : {Model::RV8, Model::RV8W, Model::KX203}) {
            const char *code = Catalogue::model(model).hoverCode;
            // The other model is KX203 for RV8 and RV8W, and RV8 for KX203. Each change of model
            // therefore crosses into or out of the KX203's locks.
            const Model other = model == Model::KX203 ? Model::RV8 : Model::KX203;
            QTest::addRow("%s, %s, boxes first", name, code) << language << boxes + Clicks{model};
            QTest::addRow("%s, %s, boxes after", name, code) << language << Clicks{model} + boxes;
            // The second click on the same model takes it off again, so boxes 28 and 3 are clicked
            // first before the model, then once more with none chosen. The row ends without a
            // model.
            QTest::addRow("%s, %s, ticked and unticked around it", name, code)
                << language << Clicks{3, 28, model, 17, 18, 29, 2, model, 28, 3};
            // After the boxes, the other model replaces the first, box 17 is clicked under it, a
            // second click on that model leaves none, and the last click brings the first one
            // back.
            QTest::addRow("%s, %s, then another model", name, code)
                << language << Clicks{model} + boxes + Clicks{other, 17, other, model};
        }
    }
}

void TestOrderValue::boxesShowTheRules()
{
    QFETCH(Language, language);
    QFETCH(Clicks, clicks);

    // The adapter and the cable are taken in the second and third item of
    // the list that ticking them opens.
    Steps steps;
    steps.language = language;
    steps.adapter = 1;
    steps.cable = 2;
    steps.contact = language == Language::Czech ? CzechContact : EnglishContact;
    switchTo(*form, language);
    pickModule(4, 36); // a filled grid: ticking a model opens no picker

    // The same clicks on the value, by the rules alone.
    Order order;
    // From here the order is kept in step with the window, one click at a time. channels[3] is
    // channel 4, the cell that was filled through the picker above.
    order.language = language;
    order.channels[3].module = 36;
    const char *modelBoxes[] = {"CheckBoxRV8", "CheckBoxRV8W", "CheckBoxKX203"};
    for (const Click &click : clicks) {
        if (const Model *model = std::get_if<Model>(&click)) {
            clickBox(child<QCheckBox>(form.get(), modelBoxes[int(*model)]));
            // Clicking the chosen model clears it and clicking another replaces it, so the
            // expected model depends on the one held before the click.
            order = OrderRules::withModel(order, order.model == *model ? std::nullopt
                                                                       : std::optional(*model));
        } else {
            const int tag = std::get<int>(click);
            // The state is read before the click because it decides what the click means: a locked
            // box ignores it, and a shown box turns to the opposite.
            const OrderRules::AccessoryState shown = OrderRules::accessoryState(order, tag);
            tick(tag, steps);
            if (shown.enabled) {
                // The new value is the opposite of what is shown, not of what is stored. The two
                // can differ when a rule shows a box otherwise than the order records it, and the
                // user's click answers what is on screen.
                order.accessories[tag] = !shown.ticked;
                // The variant is recorded on ticking, when the list opens, and left as it is on
                // unticking.
                if (!shown.ticked && tag == OrderRules::AdapterTag)
                    order.adapterVariant = steps.adapter;
                if (!shown.ticked && tag == OrderRules::CableTag)
                    order.cableVariant = steps.cable;
            }
        }
        if (QTest::currentTestFailed())
            return;
        // The whole set of boxes is checked after each click, not just the one clicked, since a
        // model or a box can change the state of others.
        for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag) {
            const OrderRules::AccessoryState state = OrderRules::accessoryState(order, tag);
            QVERIFY2(box(tag)->isChecked() == state.ticked
                         && box(tag)->isEnabled() == state.enabled,
                     qPrintable(QStringLiteral("CheckBox%1").arg(tag)));
        }
        const auto *adapter = child<QComboBox>(form.get(), "ComboBox2");
        const auto *cable = child<QComboBox>(form.get(), "ComboBox3");
        QCOMPARE(adapter->currentIndex(), OrderRules::variant(order, OrderRules::AdapterTag));
        QCOMPARE(cable->currentIndex(), OrderRules::variant(order, OrderRules::CableTag));
        const OrderRules::AccessoryState cableBox =
            OrderRules::accessoryState(order, OrderRules::CableTag);
        // The cable list can be used when its box is both ticked and enabled. A box that is ticked
        // but locked leaves the list disabled.
        QCOMPARE(cable->isEnabled(), cableBox.ticked && cableBox.enabled);
        QCOMPARE(child<QLabel>(form.get(), "Label13")->text(),
                 Catalogue::priceText(PriceCalculator::total(order)));
    }

    // generate() looks at the model in the steps just to know whether the no-model question will
    // come, so it gets the one left after the last click.
    steps.model = order.model;
    QByteArray window;
    generate(steps, &window);
    QVERIFY(window.startsWith("{\\rtf1"));
    const QByteArray value =
        OrderDocument::generate(order, OrderDocument::contactDetails(steps.contact, language));
    QVERIFY2(window == value, firstDifference(window, value).constData());
}

// --- Questions about unsaved work ----------------------------------------------

QString TestOrderValue::savedOrder(const char *name, std::optional<Model> model,
                                   const QString &note)
{
    // Written directly through OrderFile, without the window, so the form keeps its own state. The
    // order takes the form's language, and opening it does not switch the window to another one.
    Order order;
    order.language = form->uiLanguage();
    order.model = model;
    order.channels[0] = {1, note};
    order.accessories[1] = true;
    // The name is read as Latin-1, so callers should pass ASCII names.
    const QString path = dir->filePath(QString::fromLatin1(name));
    QString error;
    if (!OrderFile::save(path, order, &error)) {
        // This is no QtTest check, so the test does not fail here: callers check for an empty
        // path.
        qWarning("%s", qPrintable(error));
        return {};
    }
    return path;
}

enum class Action { Close, Open };
Q_DECLARE_METATYPE(Action)

void TestOrderValue::unsavedChangesAsk_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("named"); // the window shows a saved order

    // Two languages, two actions and three answers make 12 rows.
    for (const Language language : {Language::Czech, Language::English}) {
        for (const Action action : {Action::Close, Action::Open}) {
            for (const auto answer :
                 {QMessageBox::Cancel, QMessageBox::Discard, QMessageBox::Save}) {
                const QByteArray name =
                    QByteArray(language == Language::Czech ? "Czech" : "English")
                    + (action == Action::Close ? ", close, " : ", open, ")
                    + (answer == QMessageBox::Cancel    ? "Cancel"
                       : answer == QMessageBox::Discard ? "Discard"
                                                        : "Save");
                // Saving without a name would ask for one; that is the save
                // dialog's business.
                const bool named = answer == QMessageBox::Save || action == Action::Open;
                QTest::newRow(name.constData()) << language << action << answer << named;
            }
        }
    }
}

void TestOrderValue::unsavedChangesAsk()
{
    QFETCH(Language, language);
    QFETCH(Action, action);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, named);

    switchTo(*form, language);
    const QString first = savedOrder("first.rv8order", Model::RV8, QStringLiteral("první"));
    const QString other = savedOrder("other.rv8order", Model::RV8W, QStringLiteral("druhá"));
    QVERIFY(!first.isEmpty() && !other.isEmpty());
    if (named)
        QVERIFY(form->openOrderFile(first));
    // Neither the language switch nor opening a file may count as a change, otherwise the question
    // below could come without the click on the box.
    QVERIFY(!form->hasUnsavedChanges());
    clickBox(box(20));
    QVERIFY(form->hasUnsavedChanges());

    // Everything that the answer might alter is recorded after the change and before the question,
    // so that Cancel can be checked against it.
    const QByteArray firstBefore = fileBytes(first);
    const QStringList before = configuration(*form);
    const Order changed = form->currentOrder();
    const QString title = form->windowTitle();

    QString question;
    QStringList buttons;
    // Capturing by reference works because the handler runs inside the close or open call below,
    // while these locals are alive.
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        question = box->text();
        // A missing button adds an empty text instead of ending the handler, so the comparison of
        // captions below reports it.
        for (const auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            buttons << (box->button(button) ? box->button(button)->text() : QString());
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
    // Both calls return whether the action went through, and they return after the question has
    // been answered, so the next check needs no waiting.
    const bool done = action == Action::Close ? form->close() : form->openOrderFile(other);
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(question, unsavedQuestion(language, named ? QStringLiteral("first.rv8order")
                                                       : untitled(language)));
    QCOMPARE(buttons, language == Language::Czech ? QStringList({"Uložit", "Zahodit", "Zrušit"})
                                                  : QStringList({"Save", "Discard", "Cancel"}));

    if (answer == QMessageBox::Cancel) {
        // Cancel has to leave everything as it was: the action refused, the window open, and the
        // order, title, file name and file on disk unchanged, with the change still unsaved.
        QVERIFY(!done);
        QVERIFY(form->isVisible());
        QCOMPARE(configuration(*form), before);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->orderFileName(), named ? first : QString());
        QVERIFY(form->hasUnsavedChanges());
        QCOMPARE(fileBytes(first), firstBefore);
        return;
    }
    QVERIFY(done);
    if (answer == QMessageBox::Discard) {
        QCOMPARE(fileBytes(first), firstBefore);
    } else {
        OrderFile::Problem problem;
        // The order is loaded back and compared as a value with the one held before the question,
        // so the test does not depend on the layout of the file.
        const std::optional<Order> saved = OrderFile::load(first, &problem);
        QVERIFY2(saved, qPrintable(problem.message(Language::English)));
        QCOMPARE(*saved, changed);
    }
    if (action == Action::Close) {
        QVERIFY(!form->isVisible());
    } else {
        // value() throws if the file could not be loaded, so an unreadable file cannot pass as an
        // equal order.
        QCOMPARE(form->currentOrder(), OrderFile::load(other, nullptr).value());
        QCOMPARE(form->orderFileName(), other);
        QVERIFY(!form->hasUnsavedChanges());
    }
}

void TestOrderValue::savedOrOpenedDoesNotAsk_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("saveAfterChange");
    QTest::newRow("just opened, Czech") << Language::Czech << false;
    QTest::newRow("just opened, English") << Language::English << false;
    QTest::newRow("changed and saved with Ctrl+S, Czech") << Language::Czech << true;
    QTest::newRow("changed and saved with Ctrl+S, English") << Language::English << true;
}

void TestOrderValue::savedOrOpenedDoesNotAsk()
{
    QFETCH(Language, language);
    QFETCH(bool, saveAfterChange);

    switchTo(*form, language);
    const QString path = savedOrder("order.rv8order", Model::KX203, QStringLiteral("kotel"));
    QVERIFY(!path.isEmpty());
    QVERIFY(form->openOrderFile(path));
    if (saveAfterChange) {
        clickBox(box(20));
        QVERIFY(form->hasUnsavedChanges());
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); // the name is known: no dialog
        QVERIFY(!QApplication::activeModalWidget());
        // A failed load gives an empty optional, which differs from the wrapped order, so this
        // covers both reading and contents.
        QCOMPARE(OrderFile::load(path, nullptr), std::optional(form->currentOrder()));
    }
    QVERIFY(!form->hasUnsavedChanges());

    QString asked;
    // Cancel is the answer that would give a wrong question away: the text would be filled in and
    // close() would return false. With no question the text stays empty.
    answerMessageBox(QMessageBox::Cancel, &asked);
    QVERIFY(form->close());
    QCOMPARE(asked, QString());
    QVERIFY(!form->isVisible());
}

void TestOrderValue::rejectedFileLeavesOrder_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Czech") << Language::Czech << QStringLiteral("Kanál 17 neexistuje");
    QTest::newRow("English") << Language::English << QStringLiteral("There is no channel 17");
}

void TestOrderValue::rejectedFileLeavesOrder()
{
    QFETCH(Language, language);
    QFETCH(QString, reason);

    switchTo(*form, language);
    const QString good = savedOrder("good.rv8order", Model::RV8, QStringLiteral("kotel"));
    QVERIFY(!good.isEmpty());
    QVERIFY(form->openOrderFile(good));
    clickBox(box(20));
    const QStringList before = configuration(*form);

    QByteArray text = fileBytes(good);
    // Makes sure that the replacement below really hits something. The comma in the pattern keeps
    // "channel": 1 from matching 10 to 16.
    QVERIFY(text.contains("\"channel\": 1,"));
    // Turns channel 1 into 17, one past the last of the 16 channels. The rest of the file stays as
    // it was saved, so the channel is the one thing to refuse.
    text.replace("\"channel\": 1,", "\"channel\": 17,");
    const QString bad = dir->filePath(QStringLiteral("bad.rv8order"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    // The unsaved change is discarded first; then the file is refused.
    QString message;
    whenModal([&message](QWidget *modal) {
        auto *question = qobject_cast<QMessageBox *>(modal);
        if (!question)
            return;
        // The handler for the error message is set up before Discard is clicked, since that click
        // lets the opening go on to the refusal.
        answerMessageBox(QMessageBox::Ok, &message);
        QTest::mouseClick(question->button(QMessageBox::Discard), Qt::LeftButton);
    });
    QVERIFY(!form->openOrderFile(bad));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(message.contains(QDir::toNativeSeparators(bad)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // Discard was answered, yet the changed order is still there: it may be given up once the new
    // file has been read, not before. File name and unsaved mark stay with it.
    QCOMPARE(configuration(*form), before);
    QCOMPARE(form->orderFileName(), good);
    QVERIFY(form->hasUnsavedChanges());
}

// --- What is on disk stays the user's -------------------------------------------

void TestOrderValue::resetForgetsFile()
{
    const QString path = savedOrder("a.rv8order", Model::RV8, QStringLiteral("první"));
    QVERIFY(!path.isEmpty());
    QVERIFY(form->openOrderFile(path));
    const QByteArray saved = fileBytes(path);

    answerMessageBox(QMessageBox::Yes);
    click("BitBtn1");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->orderFileName(), QString());
    QCOMPARE(shownTitle(*form), Texts::WindowCaption.text(form->uiLanguage()));

    // A new order: its first save asks for a name.
    reactivate();
    clickBox(box(20));
    // Stays false if no dialog comes. That would mean the form still knew the old file name and
    // had saved to it.
    bool dialog = false;
    cancelFileDialog(&dialog);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(dialog);
    // The reset order must not reach the file that was open before it, so its bytes are compared
    // with those read at the start.
    QCOMPARE(fileBytes(path), saved);
    QVERIFY(form->hasUnsavedChanges());
}

void TestOrderValue::saveNameGetsSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");                   // a saved order already there, or none
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // to the question, if it comes
    QTest::addColumn<QString>("written");                    // empty when nothing is saved

    const QString order = QStringLiteral("zakazka.rv8order");
    QTest::newRow("no suffix") << "zakazka" << QString() << QMessageBox::NoButton << order;
    // The typed name has no suffix but the file with the suffix exists, so the question must be
    // about the completed name.
    QTest::newRow("no suffix, the file is there, replaced")
        << "zakazka" << order << QMessageBox::Yes << order;
    QTest::newRow("no suffix, the file is there, kept")
        << "zakazka" << order << QMessageBox::No << QString();
    // What follows the dot is part of the name, not a file suffix, so the order's suffix is added:
    // "objednávka č. 2" becomes "objednávka č. 2.rv8order".
    QTest::newRow("dots and blanks")
        << "objednávka č. 2" << QString() << QMessageBox::NoButton << "objednávka č. 2.rv8order";
    QTest::newRow("ends in an abbreviation")
        << "Firma s.r.o" << QString() << QMessageBox::NoButton << "Firma s.r.o.rv8order";
    QTest::newRow("has the suffix") << order << QString() << QMessageBox::NoButton << order;
    // The suffix is recognised whatever its case and not added twice, and the name keeps its
    // capitals.
    QTest::newRow("has the suffix in capitals")
        << "ZAKAZKA.RV8ORDER" << QString() << QMessageBox::NoButton << "ZAKAZKA.RV8ORDER";
}

void TestOrderValue::saveNameGetsSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, written);

    switchTo(*form, Language::Czech);
    QByteArray before;
    if (!existing.isEmpty()) {
        QVERIFY(!savedOrder(existing.toUtf8().constData(), Model::RV8W, QStringLiteral("stará"))
                     .isEmpty());
        before = fileBytes(dir->filePath(existing));
    }
    clickBox(box(20));
    const Order order = form->currentOrder();

    QString question;
    bool secondDialog = false;
    answerFileDialog(dir->filePath(typed), [&question, &secondDialog, answer] {
        // NoButton marks the rows where no question is expected, so no handler is set up for one.
        if (answer == QMessageBox::NoButton)
            return;
        // The inner handler writes to locals of the test through references. They outlive it
        // because the test waits below until no modal is left.
        whenModal([&question, &secondDialog, answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            question = box->text();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
            // Kept: the dialog comes back for another name, and is cancelled.
            if (answer == QMessageBox::No)
                cancelFileDialog(&secondDialog);
        });
    });
    click("BitBtn4");
    QTRY_VERIFY(!QApplication::activeModalWidget());

    if (answer != QMessageBox::NoButton)
        QCOMPARE(question, QStringLiteral("Soubor „zakazka.rv8order“ již existuje.\nChcete jej "
                                          "nahradit?"));
    if (written.isEmpty()) {
        // After No nothing is written: the old file keeps its bytes, the form gets no file name
        // and the change stays unsaved.
        QVERIFY(secondDialog);
        QCOMPARE(fileBytes(dir->filePath(existing)), before);
        QCOMPARE(form->orderFileName(), QString());
        QVERIFY(form->hasUnsavedChanges());
        return;
    }
    const QString path = dir->filePath(written);
    QCOMPARE(form->orderFileName(), path);
    QCOMPARE(OrderFile::load(path, nullptr), std::optional(order));
    // The folder must hold exactly one file: neither a second one under the typed name without
    // suffix nor a leftover from the writing.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{written});
}

void TestOrderValue::openDialogOffersAllFiles_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("Czech") << Language::Czech
                           << QStringList{"Objednávky RV8 (*.rv8order)", "Všechny soubory (*)"};
    QTest::newRow("English") << Language::English
                             << QStringList{"RV8 orders (*.rv8order)", "All files (*)"};
}

void TestOrderValue::openDialogOffersAllFiles()
{
    QFETCH(Language, language);
    QFETCH(QStringList, filters);

    switchTo(*form, language);
    QStringList offered;
    whenModal([&offered](QWidget *modal) {
        // The filters are read before the dialog is closed. A modal of another kind leaves the
        // list empty, and the comparison fails.
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            offered = dialog->nameFilters();
        modal->close();
    });
    click("BitBtn5");
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(offered, filters);
}

enum class Meanwhile { OtherWindowSaved, LinkPutInPlace };
Q_DECLARE_METATYPE(Meanwhile)

void TestOrderValue::changedFileIsNotOverwritten_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // Save replaces, SaveAll saves as
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("reason");

    const struct
    {
        const char *name;
        Meanwhile meanwhile;
        Language language;
        const char *reason;
    } cases[] = {
        {"another window saved it", Meanwhile::OtherWindowSaved, Language::Czech,
         "byl změněn jiným oknem nebo programem"},
        {"a link put in its place", Meanwhile::LinkPutInPlace, Language::English,
         "has been replaced by a link to another file"},
    };
    for (const auto &c : cases) {
        // Both cases are run with the three answers, which gives six rows. The reason depends on
        // what happened to the file, not on the answer.
        for (const auto answer : {QMessageBox::Cancel, QMessageBox::Save, QMessageBox::SaveAll}) {
            const QByteArray name = QByteArray(c.name)
                                    + (answer == QMessageBox::Cancel ? ", cancelled"
                                       : answer == QMessageBox::Save ? ", replaced"
                                                                     : ", saved as");
            QTest::newRow(name.constData())
                << c.meanwhile << answer << c.language << QString::fromUtf8(c.reason);
        }
    }
}

void TestOrderValue::changedFileIsNotOverwritten()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(Language, language);
    QFETCH(QString, reason);

    switchTo(*form, language);
    const QString path = savedOrder("shared.rv8order", Model::RV8, QStringLiteral("kotel"));
    QVERIFY(!path.isEmpty());
    QVERIFY(form->openOrderFile(path));
    clickBox(box(20));
    // The order with box 20 ticked. It is what Save or Save as must write, whatever the file holds
    // by then.
    const Order mine = form->currentOrder();

    // Meanwhile, somebody else.
    const QString victim = dir->filePath(QStringLiteral("victim.txt"));
    if (meanwhile == Meanwhile::OtherWindowSaved) {
        // A second form in the same process stands for the other window, and it is destroyed at
        // the end of this block.
        TMainForm other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(other.openOrderFile(path));
        // Box 21 instead of 20, so that the other window's order differs from this one and the
        // checks can tell whose version is on disk.
        clickBox(other.findChild<QCheckBox *>(QStringLiteral("CheckBox21")));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(&other, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!other.hasUnsavedChanges());
        reactivate();
    } else {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an order, not yours");
        file.close();
        // The order file goes first because QFile::link() does not replace an existing file.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(victim, path));
    }
    // For the link this reads through to the target, so the value is the victim's text.
    const QByteArray theirs = fileBytes(path);
    const QString elsewhere = dir->filePath(QStringLiteral("mine.rv8order"));

    QString question;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        question = box->text();
        // Save as needs a file name next, so the answer to that dialog is set up before the button
        // is clicked.
        if (answer == QMessageBox::SaveAll)
            answerFileDialog(elsewhere);
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QVERIFY2(question.contains(QDir::toNativeSeparators(path)), qPrintable(question));
    QVERIFY2(question.contains(reason), qPrintable(question));
    // Holds for the three answers: saving must not write through the link into the file it points
    // to.
    if (meanwhile == Meanwhile::LinkPutInPlace)
        QCOMPARE(fileBytes(victim), QByteArray("not an order, not yours"));
    switch (answer) {
    case QMessageBox::Cancel:
        QCOMPARE(fileBytes(path), theirs);
        QCOMPARE(form->orderFileName(), path);
        QVERIFY(form->hasUnsavedChanges());
        break;
    case QMessageBox::Save:
        // Replacing means that the path is a regular file afterwards. For the link case this shows
        // that the link itself was exchanged for the order.
        QCOMPARE(DocumentFile::kindAt(path), DocumentFile::Kind::Regular);
        QCOMPARE(OrderFile::load(path, nullptr), std::optional(mine));
        QVERIFY(!form->hasUnsavedChanges());
        break;
    default:
        // Saving elsewhere leaves the disputed file as the other side made it, and the form goes
        // on with the new name.
        QCOMPARE(fileBytes(path), theirs);
        QCOMPARE(form->orderFileName(), elsewhere);
        QCOMPARE(OrderFile::load(elsewhere, nullptr), std::optional(mine));
        break;
    }
}

void TestOrderValue::emptiedOrderIsAChange_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("an opened order emptied") << true;
    QTest::newRow("a new order ticked and unticked") << false;
}

void TestOrderValue::emptiedOrderIsAChange()
{
    QFETCH(bool, opened);

    if (opened) {
        Order order;
        order.language = form->uiLanguage();
        // Box 20 is the one thing set in the file, so a single click on it empties the order.
        order.accessories[20] = true;
        const QString path = dir->filePath(QStringLiteral("one.rv8order"));
        QString error;
        QVERIFY2(OrderFile::save(path, order, &error), qPrintable(error));
        QVERIFY(form->openOrderFile(path));
        QVERIFY(box(20)->isChecked());
    } else {
        clickBox(box(20));
        QVERIFY(form->hasUnsavedChanges());
    }
    clickBox(box(20));
    QVERIFY(form->currentOrder().isBlank());
    // Both rows end with a blank order. The opened one differs from its file, which still has box
    // 20 ticked; the new one is back where it started. Being blank therefore cannot decide whether
    // there is something to save.
    QCOMPARE(form->hasUnsavedChanges(), opened);

    QString asked;
    answerMessageBox(QMessageBox::Cancel, &asked);
    // Cancel is the prepared answer, so close() fails exactly where the question comes, which is
    // in the opened row.
    QCOMPARE(form->close(), !opened);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(asked.isEmpty(), !opened);
}

enum class Change { None, BoxTicked, NoteBeingTyped };
Q_DECLARE_METATYPE(Change)

void TestOrderValue::titleShowsChanges_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("named");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("name"); // before " - " and the caption; empty for the caption alone

    QTest::newRow("new, unchanged") << Language::Czech << false << Change::None << QString();
    QTest::newRow("new, changed, Czech")
        << Language::Czech << false << Change::BoxTicked << "bez názvu*";
    QTest::newRow("new, changed, English")
        << Language::English << false << Change::BoxTicked << "untitled*";
    QTest::newRow("opened, unchanged")
        << Language::English << true << Change::None << "zakazka.rv8order";
    QTest::newRow("opened, box ticked")
        << Language::Czech << true << Change::BoxTicked << "zakazka.rv8order*";
    QTest::newRow("opened, note being typed")
        << Language::English << true << Change::NoteBeingTyped << "zakazka.rv8order*";
}

void TestOrderValue::titleShowsChanges()
{
    QFETCH(Language, language);
    QFETCH(bool, named);
    QFETCH(Change, change);
    QFETCH(QString, name);

    switchTo(*form, language);
    if (named) {
        const QString path = savedOrder("zakazka.rv8order", Model::RV8, QStringLiteral("kotel"));
        QVERIFY(form->openOrderFile(path));
    }
    if (change == Change::BoxTicked) {
        clickBox(box(20));
    } else if (change == Change::NoteBeingTyped) {
        // Row 2 is empty in the saved order, which has its note on channel 1. No Return follows,
        // so the edit is still open when the title is checked: a note counts as a change before it
        // is committed.
        hover(grid, cellCentre(3, 2));
        type(&QApplication::focusWidget, QStringLiteral("x"));
        QVERIFY(grid->isEditing());
    }
    const QString caption = Texts::WindowCaption.text(language);
    // For an opened and changed order the expected title is "zakazka.rv8order* - " followed by the
    // caption. A new, unchanged one shows the caption alone, without a separator.
    QCOMPARE(shownTitle(*form), name.isEmpty() ? caption : name + QStringLiteral(" - ") + caption);
    QCOMPARE(form->isWindowModified(), change != Change::None);
}

// Supplies main(), which runs the private slots as tests. The class with Q_OBJECT is declared in
// this source file, so the moc output has to be included after it.
QTEST_MAIN(TestOrderValue)
#include "tst_ordervalue.moc"
