// The two order templates as the program embeds them. The document generator
// relies on their exact line structure, so a template re-saved by a word
// processor or by a checkout that rewrote the line ends shows up here first.
#include "document/DocumentText.h"

#include <QTest>

Q_DECLARE_METATYPE(Language)

namespace {

constexpr int Lines = 84;

// Every placeholder in template order: contact lines, model, per channel the
// type, order code, (Czech) price and note, then the accessory lines.
QByteArrayList expectedPlaceholders(Language language)
{
    const bool czech = language == Language::Czech;
    QByteArrayList tokens = {"$_01A", "$_02A", "$_03A", "$_04A", "$_000"};
    if (czech)
        tokens << "$_00C";
    for (int channel = 1; channel <= 16; ++channel) {
        const QByteArray nn = QByteArray::number(channel).rightJustified(2, '0');
        tokens << "$_" + nn + 'M' << "$_" + nn + 'K';
        if (czech)
            tokens << "$_" + nn + 'C';
        tokens << "$_" + nn + 'P';
    }
    for (int number = 101; number <= 133; ++number)
        tokens << "$_" + QByteArray::number(number);
    return tokens;
}

QByteArrayList placeholders(const QByteArray &bytes)
{
    QByteArrayList tokens;
    for (qsizetype at = bytes.indexOf("$_"); at >= 0; at = bytes.indexOf("$_", at + 1))
        tokens << bytes.mid(at, 5);
    return tokens;
}

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void structure_data();
    void structure();
    void placeholders_data();
    void placeholders();
    void accessoryLines_data();
    void accessoryLines();
};

void TestTemplates::structure_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("header");

    QTest::newRow("Czech") << Language::Czech << 3639
                           << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{\\fonttbl"
                                         "{\\f0\\fmodern\\fprq1\\fcharset238{\\*\\fname Courier "
                                         "New;}Courier New CE;}{\\f1\\fmodern\\fprq1\\fcharset0 "
                                         "Courier New;}}");
    QTest::newRow("English") << Language::English << 2999
                             << QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029{"
                                           "\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset238{\\*\\fname "
                                           "Courier New;}Courier New CE;}}");
}

void TestTemplates::structure()
{
    QFETCH(Language, language);
    QFETCH(int, size);
    QFETCH(QByteArray, header);

    const QByteArray bytes = DocumentText::templateFor(language);
    QCOMPARE(bytes.size(), size);

    // CR LF between the lines and nowhere else; the last line is a blank
    // without a break, right after the "}" that closes the document.
    QCOMPARE(bytes.count("\r\n"), Lines - 1);
    QCOMPARE(bytes.count('\r'), Lines - 1);
    QCOMPARE(bytes.count('\n'), Lines - 1);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), Lines);
    QCOMPARE(lines.at(Lines - 2), QByteArray("}\r"));
    QCOMPARE(lines.at(Lines - 1), QByteArray(" "));

    // Accented letters of the fixed texts are \'xx escapes: the document
    // bytes above 0x7F are the typed ones only.
    for (const char c : bytes)
        QVERIFY2(uchar(c) < 0x80, "raw 8-bit byte in a template");

    QCOMPARE(lines.first(), header + '\r');
    QVERIFY(
        lines.at(1).startsWith("\\viewkind4\\uc1\\pard\\nowidctlpar\\lang1033\\f0\\fs16 $_01A"));
}

void TestTemplates::placeholders_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");

    QTest::newRow("Czech") << Language::Czech << 103;
    QTest::newRow("English") << Language::English << 86;
}

void TestTemplates::placeholders()
{
    QFETCH(Language, language);
    QFETCH(int, count);

    // Each known placeholder once, in reading order; no other "$_" anywhere.
    const QByteArrayList found = ::placeholders(DocumentText::templateFor(language));
    QCOMPARE(found.size(), count);
    QCOMPARE(found, expectedPlaceholders(language));
}

void TestTemplates::accessoryLines_data()
{
    placeholders_data();
}

void TestTemplates::accessoryLines()
{
    QFETCH(Language, language);

    // The rule and the total land at 101 + N and 102 + N, so the accessory
    // placeholders must follow each other without a gap, one per line.
    const QList<QByteArray> lines = DocumentText::templateFor(language).split('\n');
    const qsizetype first = lines.indexOf(QByteArray("$_101\\par\r"));
    QCOMPARE(first, 49);
    for (int number = 101; number <= 133; ++number)
        QCOMPARE(lines.at(first + number - 101), "$_" + QByteArray::number(number) + "\\par\r");
    QCOMPARE(lines.at(first - 1), QByteArray("\\fs16\r"));
    QCOMPARE(lines.at(first + 33), QByteArray("}\r"));
}

QTEST_APPLESS_MAIN(TestTemplates)
#include "tst_templates.moc"
