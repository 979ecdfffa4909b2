// A note and contact details of a megabyte each, pasted as a user would:
// the grid still draws, the pointer still shows the items, the document
// carries all of it, and the settings give all of it back.
#include "TestSupport.h"

#include "contact/KontaktForm.h"
#include "widgets/CheckBox.h"
#include "widgets/StringGrid.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace TestSupport;

namespace {

constexpr qsizetype Megabyte = 1024 * 1024;

// About a megabyte of text that the document has to convert and escape:
// Czech letters, the RTF's own specials and a placeholder, then an end mark.
QString megabyte(const QString &end)
{
    const QString piece = QStringLiteral("Žluťoučký kůň {úpěl} \\ ódy $_01A ");
    QString text;
    text.reserve(Megabyte + end.size());
    while (text.size() + piece.size() <= Megabyte - end.size())
        text += piece;
    return text + end;
}

// The letters above in Windows-1250 with the RTF escapes, as the document
// holds them.
QByteArray inDocument(const QString &text)
{
    static const QString high = QStringLiteral("ŽťčýůňěóúÁ");
    static const char codes[] = "\x8E\x9D\xE8\xFD\xF9\xF2\xEC\xF3\xFA\xC1";
    QByteArray bytes;
    for (const QChar c : text) {
        const qsizetype at = high.indexOf(c);
        if (at >= 0)
            bytes += codes[at];
        else if (c == u'\\' || c == u'{' || c == u'}')
            bytes += '\\' + QByteArray(1, char(c.unicode()));
        else
            bytes += char(c.unicode());
    }
    return bytes;
}

// Puts text on the clipboard and pastes it where the focus is.
void paste(QWidget *target, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestLongInput : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void megabyteNoteAndContacts();
    void longNoteEditedThroughout();

private:
    QPoint cellCentre(int col, int row) const { return TestSupport::cellCentre(grid, col, row); }
    void hover(QWidget *widget, const QPoint &pos)
    {
        QTest::mouseMove(widget, pos + QPoint(1, 0)); // a move to where the pointer is gets dropped
        QTest::mouseMove(widget, pos);
    }
    QString label(const char *name) const { return child<QLabel>(form.get(), name)->text(); }

    std::unique_ptr<ScratchFolder> folder;
    TStringGrid *grid = nullptr;
};

void TestLongInput::initTestCase()
{
    setUpApplication();
    folder = std::make_unique<ScratchFolder>();
    QVERIFY(folder->isValid());
    storedSettings()->setValue(QStringLiteral("WordProcessor"), doNothingProgram());
}

void TestLongInput::cleanupTestCase()
{
    closeForm();
    folder.reset();
}

void TestLongInput::megabyteNoteAndContacts()
{
    QVERIFY(form = showMainForm());
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    switchTo(*form, Language::Czech);

    // A module on channel 1, the note on channel 2, pasted into the cell.
    clickBox(child<QCheckBox>(form.get(), "CheckBoxRV8"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    const QString note = megabyte(QStringLiteral("KONEC POZNÁMKY"));
    hover(grid, cellCentre(3, 2));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(3, 2));
    QLineEdit *editor = grid->editor();
    QVERIFY(editor && editor->isVisible());
    paste(editor, note);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(grid->cell(3, 2) == note); // not QCOMPARE: it would print a megabyte
    QCOMPARE(grid->cell(1, 1), QStringLiteral("L  "));

    // Drawing: the part of the note that fits shows, the rest of the grid too.
    const QImage image = grid->grab().toImage();
    QVERIFY(!image.isNull());
    const QRect cell = grid->cellRect(3, 2).translated(grid->clientOrigin());
    int inked = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    QVERIFY(inked > 50);
    const QRect channel = grid->cellRect(0, 16).translated(grid->clientOrigin());
    QCOMPARE(image.pixelColor(channel.left() + 2, channel.top() + 2), QColor(Qt::yellow));

    // The pointer goes on showing what is under it, the note included.
    hover(grid, cellCentre(1, 1));
    QCOMPARE(label("Label14"), QStringLiteral("VM101"));
    hover(grid, cellCentre(3, 2));
    QCOMPARE(grid->row(), 2);
    QCOMPARE(label("Label14"), QStringLiteral("---"));
    auto *software = child<TCheckBox>(form.get(), "CheckBox1");
    hover(software, QPoint(30, 8));
    QCOMPARE(label("Label14"), QStringLiteral("TQ850"));
    QCOMPARE(form->shownPicture(), 30);

    // The contact details, a megabyte each, pasted into the dialog.
    QStringList contacts;
    for (int number = 1; number <= 5; ++number)
        contacts << megabyte(QStringLiteral("KONEC %1").arg(number));
    QString unexpected;
    whenModal([&](QWidget *dialog) {
        for (int number = 1; number <= 5; ++number) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(number));
            edit->setFocus();
            edit->selectAll();
            paste(edit, contacts[number - 1]);
        }
        answerMessageBox(QMessageBox::Ok, &unexpected); // none should come
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("Edit5")), Qt::Key_Return);
    });
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    cancelModalAnswers();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));

    // The document holds every megabyte, converted and escaped.
    QFile file(QDir::current().filePath(QStringLiteral("formular.rtf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    QVERIFY(document.size() > 6 * Megabyte);
    QVERIFY(document.contains(inDocument(note.right(200)) + "\\par"));
    QVERIFY(document.contains("\\b N\xe1zev firmy: \\b0 " + inDocument(contacts[0].left(100))));
    for (const QString &contact : std::as_const(contacts))
        QVERIFY(document.contains(inDocument(contact.right(100))));
    QVERIFY(document.contains("\\b Celkem bez DPH: 16288,-\\b0 \\par"));
    QVERIFY(document.endsWith("}\r\n \r\n"));
    QVERIFY(grid->cell(3, 2) == note);

    // The store gives all of it back to the next order.
    QStringList shown;
    whenModal([&](QWidget *dialog) {
        for (int number = 1; number <= 5; ++number)
            shown << dialog->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(number))->text();
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("Edit1")), Qt::Key_Escape);
    });
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(shown == contacts);
}

// Typing, moving and selecting all over a long note: the cell always holds
// exactly what was typed, wherever the caret has been, and the editor does
// not take the whole note in while only typing goes on.
void TestLongInput::longNoteEditedThroughout()
{
    QVERIFY(form = showMainForm());
    grid = child<TStringGrid>(form.get(), "StringGrid1");
    QString expected;
    for (int i = 0; expected.size() < 200000; ++i)
        expected += QStringLiteral("slovo %1 čidlo; ").arg(i);
    expected += QStringLiteral("KONEC");
    grid->setCell(3, 4, expected);
    hover(grid, cellCentre(3, 4));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(3, 4));
    QLineEdit *editor = grid->editor();
    QVERIFY(editor && editor->isVisible());
    const auto key = [editor](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(editor, k, modifiers);
    };
    const auto check = [this, &expected](const char *where) {
        QVERIFY2(grid->cell(3, 4) == expected, where); // not QCOMPARE: too long to print
    };

    QTest::keyClicks(editor, QStringLiteral("ab"));
    expected += QStringLiteral("ab");
    check("typed at the end");
    QVERIFY(editor->text().size() < expected.size() / 10);

    key(Qt::Key_Home);
    QTest::keyClicks(editor, QStringLiteral("Z"));
    expected.prepend(u'Z');
    check("typed at the start");

    // Far enough to the right that the caret leaves the part first held.
    for (int i = 0; i < 3000; ++i)
        key(Qt::Key_Right);
    QTest::keyClicks(editor, QStringLiteral("M"));
    expected.insert(3001, u'M');
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    expected.remove(3000, 2);
    check("typed and rubbed out in the middle");

    key(Qt::Key_End);
    for (int i = 0; i < 2500; ++i)
        key(Qt::Key_Left);
    key(Qt::Key_Delete);
    expected.remove(expected.size() - 2500, 1);
    check("deleted near the end");

    // A selection to the start, replaced by what is typed.
    key(Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(editor->selectedText().size(), expected.size() - 2499);
    QTest::keyClicks(editor, QStringLiteral("X"));
    expected = u'X' + expected.right(2499);
    check("selection to the start replaced");

    // Escape takes the whole edit back; Return keeps it.
    key(Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QVERIFY(grid->cell(3, 4).startsWith(QStringLiteral("slovo 0 čidlo; ")));
    QVERIFY(grid->cell(3, 4).endsWith(QStringLiteral("KONEC")));
}

QTEST_MAIN(TestLongInput)
#include "tst_longinput.moc"
