// Typed text as it goes into the order document: Windows-1250 bytes where the
// code page has the character, RTF escapes for the rest.
#include "catalogue/Catalogue.h"
#include "document/Cp1250.h"
#include "i18n/Texts.h"

#include <QTest>

// Checks the conversion of typed text to document bytes from two sides. One table pairs
// hand-picked inputs with the exact bytes expected; the other takes the program's own captions and
// module names and asks only that each character gives one plain byte. QtTest calls a slot ending
// in _data first and then runs the slot of the same base name once per row, so the column names
// declared there must match the names fetched in the test.
class TestCp1250 : public QObject
{
    Q_OBJECT

private slots:
    void rtfText_data();
    void rtfText();
    void productTexts_data();
    void productTexts();
};

void TestCp1250::rtfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");

    // Czech letters, each where Windows-1250 puts it (not where Latin-1 or
    // Latin-2 would).
    QTest::newRow("ř") << QStringLiteral("ř") << QByteArray("\xF8");
    QTest::newRow("š") << QStringLiteral("š") << QByteArray("\x9A");
    QTest::newRow("°") << QStringLiteral("°") << QByteArray("\xB0");
    QTest::newRow("Š Ť Ž ť ž") << QStringLiteral("ŠŤŽťž") << QByteArray("\x8A\x8D\x8E\x9D\x9E");
    // The expected literals are cut wherever a letter from a to f follows a hex escape: \xE1
    // directly before "belsk" would be read as one longer escape, because b and e are hex digits
    // too.
    QTest::newRow("lower case")
        << QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")
        << QByteArray("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
                      "belsk\xE9 \xF3"
                      "dy");
    QTest::newRow("upper case")
        << QStringLiteral("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY")
        << QByteArray("P\xD8\xCDLI\x8A \x8ELU\x8DOU\xC8K\xDD K\xD9\xD2 \xDAP\xCCL \xCF\xC1"
                      "BELSK\xC9 \xD3"
                      "DY");
    QTest::newRow("punctuation") << QStringLiteral("„ok“ – 5 € ± 1 ×\u00A0")
                                 << QByteArray("\x84ok\x93 \x96 5 \x80 \xB1 1 \xD7\xA0");
    QTest::newRow("other Central European")
        << QStringLiteral("ąęłńőűĺŕ") << QByteArray("\xB9\xEA\xB3\xF1\xF5\xFB\xE5\xE0");

    QTest::newRow("ASCII as is") << QStringLiteral("Acme s.r.o., +420 (5) 41/00-11 #7 @ 100% ~_")
                                 << QByteArray("Acme s.r.o., +420 (5) 41/00-11 #7 @ 100% ~_");
    QTest::newRow("placeholder text stays") << QStringLiteral("$_01A") << QByteArray("$_01A");
    QTest::newRow("empty") << QString() << QByteArray();

    QTest::newRow("backslash and braces")
        << QStringLiteral("a\\b {c}") << QByteArray("a\\\\b \\{c\\}");
    QTest::newRow("control word typed") << QStringLiteral("\\par") << QByteArray("\\\\par");
    // The space after \tab ends the control word and is not printed. Without it the reader would
    // see the unknown word \tabb and lose the letter.
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
    QTest::newRow("CR LF is one break") << QStringLiteral("a\r\nb") << QByteArray("a\\line b");
    // Three breaks come out: the lone CR is one and the two LFs are one each. Only a CR directly
    // followed by LF is merged.
    QTest::newRow("CR, LF, LF") << QStringLiteral("a\rb\n\nc")
                                << QByteArray("a\\line b\\line \\line c");
    QTest::newRow("LF CR is two breaks")
        << QStringLiteral("a\n\rb") << QByteArray("a\\line \\line b");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029c") << QByteArray("a\\line b\\line c");
    // U+0085 and U+009F must not pass through as bytes of the same value, since 0x85 and 0x9F are
    // the ellipsis and ź in Windows-1250.
    QTest::newRow("other controls dropped")
        << QStringLiteral("a\u0001\u001B\u007F\u0085\u009Fb") << QByteArray("ab");

    // Not in the code page: the UTF-16 unit as a signed decimal and the one
    // fallback byte.
    QTest::newRow("Cyrillic") << QStringLiteral("Жж") << QByteArray("\\u1046?\\u1078?");
    // In Latin-1 this letter is 0xF1, but that byte is ń in Windows-1250, so it has to be escaped
    // rather than copied.
    QTest::newRow("Latin not in the code page") << QStringLiteral("ñ") << QByteArray("\\u241?");
    QTest::newRow("CJK") << QStringLiteral("中") << QByteArray("\\u20013?");
    // 0xFF71 is 65393, and 65393 - 65536 = -143.
    QTest::newRow("above 0x7FFF is negative") << QStringLiteral("\uFF71") << QByteArray("\\u-143?");
    // The pair is D83D DE00: 55357 - 65536 = -10179 and 56832 - 65536 = -8704. Each half has its
    // own fallback byte.
    QTest::newRow("emoji as surrogates")
        << QStringLiteral("ok 😀") << QByteArray("ok \\u-10179?\\u-8704?");

    // Direction controls a value leaves open are closed at its end, so that
    // the template's text after it keeps its direction: PDF (U+202C) ends an
    // embedding or override, PDI (U+2069) an isolate.
    QTest::newRow("override left open")
        << QStringLiteral("+420 \u202E123") << QByteArray("+420 \\u8238?123\\u8236?");
    QTest::newRow("embedding closed by the user")
        << QStringLiteral("\u202Bab\u202Cc") << QByteArray("\\u8235?ab\\u8236?c");
    QTest::newRow("isolate left open")
        << QStringLiteral("\u2067ab") << QByteArray("\\u8295?ab\\u8297?");
    QTest::newRow("first strong isolate left open")
        << QStringLiteral("\u2068a") << QByteArray("\\u8296?a\\u8297?");
    QTest::newRow("nested, innermost closed first")
        << QStringLiteral("\u2066a\u202Db") << QByteArray("\\u8294?a\\u8237?b\\u8236?\\u8297?");
    // The typed U+2069 ends the isolate together with the override inside it, so no U+202C may be
    // added at the end.
    QTest::newRow("an isolate's end closes what was opened in it")
        << QStringLiteral("\u2067\u202Ea\u2069b") << QByteArray("\\u8295?\\u8238?a\\u8297?b");
    QTest::newRow("PDF inside an isolate leaves the embedding outside it open")
        << QStringLiteral("\u202Aa\u2066b\u202C")
        << QByteArray("\\u8234?a\\u8294?b\\u8236?\\u8297?\\u8236?");
    QTest::newRow("stray closers add nothing")
        << QStringLiteral("\u202C\u2069a") << QByteArray("\\u8236?\\u8297?a");
    QTest::newRow("marks need no closing")
        << QStringLiteral("\u200Fa\u200E") << QByteArray("\\u8207?a\\u8206?");
    QTest::newRow("a line break ends nothing")
        << QStringLiteral("\u202Ea\nb") << QByteArray("\\u8238?a\\line b\\u8236?");
    // 130 openers exceed the 125 levels of the Unicode bidirectional algorithm. The expected text
    // still has one closer for each opener, so the closing must not stop at that depth.
    QByteArray deep;
    for (int i = 0; i < 130; ++i)
        deep += "\\u8294?";
    deep += 'x';
    for (int i = 0; i < 130; ++i)
        deep += "\\u8297?";
    QTest::newRow("beyond the nesting limit") << QString(130, QChar(0x2066)) + u'x' << deep;
}

void TestCp1250::rtfText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);

    QCOMPARE(Cp1250::rtfText(text), rtf);
}

void TestCp1250::productTexts_data()
{
    QTest::addColumn<QString>("text");

    // The row tag joins the object name and the language, so a failure names the caption at fault.
    for (const ControlText &control : Texts::AccessorySection) {
        QTest::addRow("%s cz", control.objectName) << control.caption.text(Language::Czech);
        QTest::addRow("%s en", control.objectName) << control.caption.text(Language::English);
    }
    for (int row = 0; row < Catalogue::ModuleRows; ++row) {
        QTest::addRow("module %d cz", row) << QString::fromUtf8(Catalogue::ModulTextCz[row]);
        QTest::addRow("module %d en", row) << QString::fromUtf8(Catalogue::ModulTextEn[row]);
    }
}

void TestCp1250::productTexts()
{
    QFETCH(QString, text);

    // Everything the program itself writes is Czech or English: it must come
    // out as plain code-page bytes, one per character, never as an escape.
    const QByteArray rtf = Cp1250::rtfText(text);
    QVERIFY2(!rtf.contains('\\'), rtf.constData());
    // Equal length also catches a dropped control character, which leaves no backslash behind.
    QCOMPARE(rtf.size(), text.size());
}

// The conversion needs no application object, so none is created. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestCp1250)
#include "tst_cp1250.moc"
