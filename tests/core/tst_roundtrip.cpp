// Order documents read back by a real RTF reader: LibreOffice converts them
// to plain text, which must hold every typed value as the customer typed it.
#include "catalogue/Catalogue.h"
#include "document/DocumentText.h"
#include "i18n/Texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Feeds known values into order documents, lets LibreOffice turn the RTF into UTF-8 text, and
// searches that text for them. order() builds the base snapshot, DocumentText makes the bytes, and
// convert or convertAll writes them to a shared temporary folder, runs soffice and reads the
// result. readBack checks one form per language; manyValues sends a larger generated set through a
// single LibreOffice run. initTestCase must succeed first, since it finds the program that both
// conversions start.
Q_DECLARE_METATYPE(Language)

namespace {

// Typed values a reader must give back unchanged: Czech, RTF's own special
// characters, and characters that Windows-1250 cannot hold.
const QStringList TypedValues = {
    QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"),
    QStringLiteral("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"),
    QStringLiteral("{braces} and \\backslash\\ and \\par"),
    QStringLiteral("„uvozovky“ – pomlčka € 100 °C ±5 %"),
    QStringLiteral("Привет, мир"),
    QStringLiteral("日本語のテキスト"),
    QStringLiteral("Emoji 🙂 and 𝄞"),
    QStringLiteral("Ελληνικά, Türkçe, Français: œuvre"),
    QStringLiteral("$_01A stays $_101 as typed"),
    QStringLiteral("a@b.cz; +420 123 456 789"),
};

// Compares the content of the object names, not their pointers. A name that is not in the
// accessory section gives a null string.
QString caption(const char *objectName, Language language)
{
    for (const ControlText &control : Texts::AccessorySection) {
        if (qstrcmp(control.objectName, objectName) == 0)
            return control.caption.text(language);
    }
    return {};
}

// Spreads all ten typed values over the form: 0 to 3 and 9 go to the contact, 4 to 9 to the
// channel notes. The model, channels and accessories set here also fix the total that readBack
// expects.
OrderSnapshot order(Language language)
{
    const bool czech = language == Language::Czech;
    OrderSnapshot snapshot;
    snapshot.order.language = language;
    snapshot.contact = {czech ? QStringLiteral("Název firmy: ") : QStringLiteral("Company name: "),
                        TypedValues[0],
                        czech ? QStringLiteral("Adresa: ") : QStringLiteral("Address: "),
                        TypedValues[1],
                        czech ? QStringLiteral("Kontaktní osoba: ")
                              : QStringLiteral("Contact person: "),
                        TypedValues[2],
                        czech ? QStringLiteral("Telefon: ") : QStringLiteral("Telephone: "),
                        TypedValues[3],
                        QStringLiteral("Email: "),
                        TypedValues[9]};
    Order &order = snapshot.order;
    order.model = Catalogue::Model::KX203;
    // The first channel gets number 1 and value 4, the last 1 + 5 * 9 = 46 and value 9.
    for (int i = 0; i < 6; ++i)
        order.channels[i] = {1 + i * 9, TypedValues[4 + i]};
    // RTF ignores a bare line break, so this note comes back whole only if the break is written in
    // RTF's own terms.
    order.channels[10].note = QStringLiteral("first line\nsecond line\tafter a tab");
    for (const int tag : {3, 5, 17, 18, 30})
        order.accessories[tag] = true;
    return snapshot;
}

} // namespace

// The test functions share one temporary folder and one LibreOffice path. Both converters use the
// same profile in that folder and keep their files apart by name: a row's tag in one, many0, many1
// and so on in the other.
class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readBack_data();
    void readBack();
    void manyValues();

private:
    QString convert(const QByteArray &document, const QString &name);
    QStringList convertAll(const QList<QByteArray> &documents);

    QTemporaryDir dir;
    QString soffice;
};

void TestRoundTrip::initTestCase()
{
    QVERIFY(dir.isValid());
    // Searches PATH and gives an empty string when nothing is found. A failure here makes Qt Test
    // leave out the other test functions.
    soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!soffice.isEmpty(),
             "LibreOffice (soffice) is needed; scripts/install-deps installs it");
}

// Converts a batch with one start of LibreOffice. The texts keep the order of the documents, and
// one that cannot be read leaves a null string, so the indexes still match. An empty list means
// that writing or converting failed.
QStringList TestRoundTrip::convertAll(const QList<QByteArray> &documents)
{
    QStringList paths;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("many%1.rtf").arg(i));
        // Going out of scope at the end of each turn closes the file, so its bytes are on disk
        // before LibreOffice starts.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(documents[i]) != documents[i].size())
            return {};
        paths << path;
    }
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QProcess office;
    office.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=") + profile,
                                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                      QStringLiteral("txt:Text (encoded):UTF8"),
                                      QStringLiteral("--outdir"), dir.path()}
                              + paths);
    // False also when the program could not be started. After five minutes the wait ends, and the
    // QProcess destructor kills a process still running.
    if (!office.waitForFinished(300000) || office.exitCode() != 0)
        return {};
    QStringList texts;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        QFile text(dir.filePath(QStringLiteral("many%1.txt").arg(i)));
        texts << (text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString());
    }
    return texts;
}

QString TestRoundTrip::convert(const QByteArray &document, const QString &name)
{
    const QString rtf = dir.filePath(name + QStringLiteral(".rtf"));
    QFile file(rtf);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        return {};
    // Flushes the buffer: the object lives on to the end of the function, while LibreOffice must
    // find the whole document.
    file.close();

    // A profile of its own, so that no running LibreOffice of the user's is
    // disturbed and nothing of theirs leaks into the conversion.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QProcess office;
    office.start(soffice,
                 {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                  QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                  QStringLiteral("--outdir"), dir.path(), rtf});
    if (!office.waitForFinished(120000) || office.exitCode() != 0)
        return {};
    QFile text(dir.filePath(name + QStringLiteral(".txt")));
    if (!text.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(text.readAll());
}

void TestRoundTrip::readBack_data()
{
    QTest::addColumn<Language>("language");
    // The tags also name the files that convert writes, so they must differ and be valid file
    // names.
    QTest::newRow("Czech") << Language::Czech;
    QTest::newRow("English") << Language::English;
}

void TestRoundTrip::readBack()
{
    QFETCH(Language, language);
    const OrderSnapshot snapshot = order(language);
    const QByteArray document =
        DocumentText::generate(DocumentText::templateFor(language), snapshot);
    const QString text = convert(document, QLatin1StringView(QTest::currentDataTag()));
    QVERIFY2(!text.isEmpty(), "LibreOffice could not read the document");

    for (const QString &value : TypedValues)
        QVERIFY2(text.contains(value), qPrintable(value));
    QVERIFY(text.contains(QStringLiteral("first line\nsecond line\tafter a tab")));

    // The Czech form states the total, and the comparison below also requires that the English one
    // does not.
    const bool czech = language == Language::Czech;
    QVERIFY(text.contains(czech ? QStringLiteral("Objednací formulář")
                                : QStringLiteral("Ordering form")));
    QVERIFY(text.contains(QStringLiteral("RV8 (KX203)")));
    QVERIFY(text.contains(QStringLiteral("KX203 - (KX137, KX185, KX149, KX152, KX206)")));
    QVERIFY(text.contains(caption("CheckBox5", language)));
    QVERIFY(text.contains(czech ? QStringLiteral("1ks - E9137 _ 3930,-")
                                : QStringLiteral("1 piece - E9137")));
    // 23050 + modules 298 + 2100 + 550 + 2227 + 2272 + 0 + KX173 790 + set 10835
    QCOMPARE(text.contains(QStringLiteral("Celkem bez DPH: 42122,-")), czech);
    // Searches for one placeholder in full rather than for its first characters, as a typed value
    // holds $_01A and $_101, which must survive.
    QVERIFY(!text.contains(QStringLiteral("$_01M"))); // every placeholder replaced
}

void TestRoundTrip::manyValues()
{
    // A few hundred values made of pieces that each stress the way in: Czech
    // letters of both cases, the code page's upper half, RTF's own specials,
    // other scripts, characters beyond the BMP, and some very long values.
    const QStringList pieces = {
        QStringLiteral("ěščřžýáíéúůťďňó"),
        QStringLiteral("ĚŠČŘŽÝÁÍÉÚŮŤĎŇÓ"),
        QStringLiteral("\\{}"),
        QStringLiteral("{\\b bold?}"),
        QStringLiteral("„“‚‘–—…€†‡‰"),
        QStringLiteral("°±×÷§¤"),
        QStringLiteral("Привет"),
        QStringLiteral("Ελλάδα"),
        QStringLiteral("עברית"),
        QStringLiteral("中文字符"),
        QStringLiteral("🙂🚀"),
        QStringLiteral("𝄞𝔘"),
        QStringLiteral("$_01A"),
        QStringLiteral("$_1"),
        QStringLiteral("plain ASCII 123"),
        QStringLiteral("Ünïcödé äöü ß"),
        QStringLiteral("łńśźżąę"),
        QStringLiteral("ÂĂÎȘȚ"),
    };
    QStringList values;
    // Value 0 joins pieces 0 and 3, value 1 pieces 1 and 10. As 7 and 18 share no factor, each
    // piece also comes up in second place. The number at the end keeps values apart when the pairs
    // repeat after 18.
    for (int i = 0; values.size() < 320; ++i) {
        QString value = pieces[i % pieces.size()] + u' ' + pieces[(i * 7 + 3) % pieces.size()];
        // True for 0, 40 and so on to 280, eight values in all. Value 0 has 26 characters here and
        // grows to 10 400.
        if (i % 40 == 0)
            value = value.repeated(400); // about 10 000 characters
        values << value + u' ' + QString::number(i);
    }

    // Sixteen notes and four contact values a document.
    QList<QByteArray> documents;
    QList<QStringList> expected;
    for (qsizetype at = 0; at < values.size(); at += 20) {
        OrderSnapshot snapshot = order(Language::English);
        const QStringList chunk = values.mid(at, 20);
        for (int i = 0; i < 16 && i < chunk.size(); ++i)
            snapshot.order.channels[i].note = chunk[i];
        snapshot.contact.company = chunk.value(16);
        snapshot.contact.address = chunk.value(17);
        snapshot.contact.person = chunk.value(18);
        snapshot.contact.telephone = chunk.value(19);
        documents << DocumentText::generate(DocumentText::templateFor(Language::English), snapshot);
        expected << chunk;
    }
    const QStringList texts = convertAll(documents);
    QCOMPARE(texts.size(), documents.size());
    int checked = 0;
    for (qsizetype d = 0; d < texts.size(); ++d) {
        for (const QString &value : expected[d]) {
            QVERIFY2(texts[d].contains(value), qPrintable(value.left(80)));
            ++checked;
        }
    }
    // Guards against loops that ran over too little: 16 documents of 20 values each.
    QCOMPARE(checked, 320);
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
