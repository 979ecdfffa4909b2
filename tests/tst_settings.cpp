// The per-user settings: where the contact details are kept, how they come
// back, and how a store that refuses them is told.
#include "ScratchSettings.h"

#include "document/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Reason = TSettings::Failure::Reason;

// Lets Reason serve as a test-data column: describe_data() adds it with addColumn() and describe()
// fetches it back.
Q_DECLARE_METATYPE(Reason)

namespace {

// The store as another program, or an older version of this one, sees it.
std::unique_ptr<QSettings> stored()
{
    return TestSupport::storedSettings();
}

// The parent folder must exist, as QFile creates none. A failed QVERIFY returns from this helper
// only, so the test is marked as failed but the caller runs on. The file closes on return, so the
// content is written out before the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void location();
    void roundTrip();
    void savedValues();
    void missingValues();
    void valueTypes_data();
    void valueTypes();
    void unavailable_data();
    void unavailable();
    void damagedFileIsMended();
    void folderInPlaceOfFile();
    void wordProcessor_data();
    void wordProcessor();
    void describe_data();
    void describe();

private:
    // Both paths are built from dir at each call, so they hold only after init() has made the
    // folder. The file lies inside the folder, which is why an obstacle at either path can block
    // the store.
    QString settingsFolder() const { return dir->filePath(QStringLiteral("Talvaro")); }
    QString settingsFile() const { return dir->filePath(QStringLiteral("Talvaro/Formular.conf")); }

    // Replaced by init() before each test; giving up the old folder deletes it with whatever the
    // last test left inside.
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before each test function and again before each data row, so rows do not see
// each other's values either.
void TestSettings::init()
{
    // A folder of its own for every test: what one leaves cannot mislead the next.
    dir = std::make_unique<QTemporaryDir>();
    // Checked before the settings are pointed at the folder; when init() fails, Qt Test does not
    // run the test itself.
    QVERIFY(dir->isValid());
    TestSupport::useScratchSettings(dir->path());
}

void TestSettings::location()
{
#ifdef Q_OS_WIN
    QSKIP("the registry key is named by the organisation and application names");
#endif
    // Even a contact with nothing filled in has to create the file.
    QVERIFY(TSettings().saveContact({}));
    QVERIFY(QFileInfo(settingsFile()).isFile());
    // Ties the two views together: stored() must open the very file that TSettings writes, or the
    // checks made through it in the other tests would prove nothing.
    QCOMPARE(stored()->fileName(), settingsFile());
}

void TestSettings::roundTrip()
{
    // Texts that a store of strings could mistake for something else: a
    // comma (a list), a leading "@" (a tagged value), blanks at the ends,
    // quotes, a line break and non-Latin letters.
    const TSettings::Contact contact{
        QStringLiteral("Žluťoučký kůň, s.r.o."), QStringLiteral("Dlouhá 12, 110 00 Praha 1"),
        QStringLiteral("  Jiří Novák "), QStringLiteral("@ByteArray(+420 123)"),
        QStringLiteral("\"a\"@b.cz\nx")};
    QVERIFY(TSettings().saveContact(contact));

    // Filled with digits that differ from the saved texts, so a field that loading skipped would
    // show up in the comparison.
    TSettings::Contact loaded{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5")};
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
}

void TestSettings::savedValues()
{
    {
        // The block ends the life of this QSettings, which writes its pending changes when
        // destroyed, before TSettings opens the store.
        auto store = stored();
        store->setValue(QStringLiteral("ContaktPerson"), QStringLiteral("stale"));
        store->setValue(QStringLiteral("WordProcessor"), QStringLiteral("abiword"));
    }
    QVERIFY(TSettings().saveContact({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("P"),
                                     QStringLiteral("T"), QString()}));

    auto store = stored();
    QStringList keys = store->allKeys();
    keys.sort();
    // Written in sorted order to match the sorted keys. ContaktPerson is absent, so saving must
    // have removed the stale entry, while WordProcessor, which is no part of the contact, must
    // survive. The key is spelt "Adress" in the store, and this test holds it to that.
    const QStringList expected = {"Adress", "CompanyName", "ContactPerson",
                                  "Email",  "Telephone",   "WordProcessor"};
    QCOMPARE(keys, expected);
    QCOMPARE(store->value("CompanyName"), QVariant(QStringLiteral("C")));
    QCOMPARE(store->value("Adress"), QVariant(QStringLiteral("A")));
    QCOMPARE(store->value("ContactPerson"), QVariant(QStringLiteral("P")));
    QCOMPARE(store->value("Telephone"), QVariant(QStringLiteral("T")));
    QCOMPARE(store->value("Email"), QVariant(QString())); // stored, and empty
    QCOMPARE(store->value("WordProcessor"), QVariant(QStringLiteral("abiword")));
}

void TestSettings::missingValues()
{
    // The misspelt name of old is not read in place of the right one.
    stored()->setValue(QStringLiteral("ContaktPerson"), QStringLiteral("stale"));
    // Keys that are not stored count as empty texts, not as a failure: loading succeeds and must
    // overwrite all five digits.
    TSettings::Contact contact{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5")};
    QVERIFY(TSettings().loadContact(contact));
    QCOMPARE(contact, TSettings::Contact());
}

void TestSettings::valueTypes_data()
{
    // The value is stored as the telephone; isText says whether loading should accept it, and text
    // is what it should then read. In rows with isText false, text is not looked at.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << QVariant(QStringLiteral("+420 123")) << true << "+420 123";
    QTest::newRow("list") << QVariant(QStringList{"1", "2"}) << false << "";
#ifdef Q_OS_WIN
    // QSettings stores these as a number and as bytes in the registry; what
    // it stores as text ("@Size(2 3)") the program takes as typed.
    QTest::newRow("number") << QVariant(42) << false << "";
    QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3)) << false << "";
    QTest::newRow("typed-value mark") << QVariant(QStringLiteral("@Size(2 3)")) << true
                                      << "@Size(2 3)";
#else
    // The bytes c5 bd are the UTF-8 form of "Ž", and 61 62 are "ab", so this row reads as "Žab".
    // The next row, ff fe, is not valid UTF-8 and must be refused.
    QTest::newRow("UTF-8 bytes") << QVariant(QByteArray::fromHex("c5bd6162")) << true << "Žab";
    QTest::newRow("other bytes") << QVariant(QByteArray::fromHex("fffe")) << false << "";
    QTest::newRow("size") << QVariant(QSize(2, 3)) << false << "";
#endif
}

void TestSettings::valueTypes()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isText);
    QFETCH(QString, text);

    {
        auto store = stored();
        store->setValue(QStringLiteral("CompanyName"), QStringLiteral("Firm"));
        store->setValue(QStringLiteral("Telephone"), value);
    }
    TSettings::Contact contact;
    // A marker for what the field held before loading: a refused value must leave it alone, an
    // accepted one must replace it.
    contact.telephone = QStringLiteral("as shown");
    TSettings::Failure failure;
    // One value that is not text makes the whole call return false, although the sound company
    // name next to it is still filled in.
    QCOMPARE(TSettings().loadContact(contact, &failure), isText);
    QCOMPARE(contact.company, QStringLiteral("Firm")); // the others are read all the same
    if (isText) {
        QCOMPARE(contact.telephone, text);
    } else {
        QCOMPARE(contact.telephone, QStringLiteral("as shown"));
        QCOMPARE(failure.reason, Reason::NotText);
        QCOMPARE(failure.values, QStringList{QStringLiteral("Telephone")});
    }
}

void TestSettings::unavailable_data()
{
    QTest::addColumn<bool>("folderForFile"); // else a file where the folder belongs
    QTest::newRow("folder where the file belongs") << true;
    QTest::newRow("file where the folder belongs") << false;
}

void TestSettings::unavailable()
{
#ifdef Q_OS_WIN
    QSKIP("the registry has no files in the way");
#endif
    QFETCH(bool, folderForFile);
    // mkpath() makes a folder named Formular.conf, parents included. The other row puts a plain
    // file at the parent's path, so nothing can exist beneath it.
    if (folderForFile)
        QVERIFY(QDir().mkpath(settingsFile()));
    else
        writeFile(settingsFolder(), "CompanyName=not settings\n");

    const TSettings::Contact shown{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")};
    // A copy to compare with afterwards: when the store cannot be read at all, none of the five
    // fields may change, unlike the partial load in valueTypes().
    TSettings::Contact contact = shown;
    TSettings::Failure failure;
    QVERIFY(!TSettings().loadContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::Unavailable);
    QCOMPARE(contact, shown);

    // Saving where no folder can be made finds no store; the folder standing
    // in the file's place is a store that refuses (see folderInPlaceOfFile).
    if (!folderForFile) {
        QVERIFY(!TSettings().saveContact(shown, &failure));
        QCOMPARE(failure.reason, Reason::Unavailable);
    }
}

void TestSettings::damagedFileIsMended()
{
#ifdef Q_OS_WIN
    QSKIP("registry values cannot be damaged this way");
#endif
    QVERIFY(QDir().mkpath(settingsFolder()));
    // The section heading lacks its closing bracket, so the file does not parse as settings.
    writeFile(settingsFile(), "[General\nCompanyName=Firm\n");

    TSettings::Contact contact;
    TSettings::Failure failure;
    QVERIFY(!TSettings().loadContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::Damaged);

    // Saving over the damaged file must succeed and leave one that loads again with the same
    // contact.
    contact.email = QStringLiteral("a@b.cz");
    QVERIFY(TSettings().saveContact(contact, &failure));
    TSettings::Contact loaded;
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
}

void TestSettings::folderInPlaceOfFile()
{
#ifdef Q_OS_WIN
    QSKIP("the registry has no files in the way");
#endif
    // Whatever stands in the folder stays: it is not the store's to remove.
    QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral("/inside")));
    // The obstacle is the one that makes loading report Unavailable in unavailable(); saving names
    // it more exactly, as FolderInPlace, and gives the path.
    TSettings::Contact contact;
    contact.company = QStringLiteral("Firm");
    TSettings::Failure failure;
    QVERIFY(!TSettings().saveContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::FolderInPlace);
    QCOMPARE(failure.location, QDir::toNativeSeparators(settingsFile()));
    QVERIFY(QFileInfo(settingsFile() + QStringLiteral("/inside")).isDir());
}

void TestSettings::wordProcessor_data()
{
    QTest::addColumn<QVariant>("value"); // invalid: not stored
    QTest::addColumn<QString>("program");
    QTest::newRow("not set") << QVariant() << "";
    QTest::newRow("a program") << QVariant(QStringLiteral("/opt/office/bin/writer"))
                               << "/opt/office/bin/writer";
    // A stored list gives the same empty answer as no entry at all, since wordProcessor() returns
    // just the text.
    QTest::newRow("not text") << QVariant(QStringList{"a", "b"}) << "";
}

void TestSettings::wordProcessor()
{
    QFETCH(QVariant, value);
    QFETCH(QString, program);
    if (value.isValid())
        stored()->setValue(QStringLiteral("WordProcessor"), value);
    QCOMPARE(TSettings().wordProcessor(), program);
}

void TestSettings::describe_data()
{
    // One row for each reason to be put into words; a reason added to the enum goes unchecked
    // until it has a row here.
    QTest::addColumn<Reason>("reason");
    QTest::newRow("Unavailable") << Reason::Unavailable;
    QTest::newRow("NotText") << Reason::NotText;
    QTest::newRow("Damaged") << Reason::Damaged;
    QTest::newRow("FolderInPlace") << Reason::FolderInPlace;
    QTest::newRow("AccessDenied") << Reason::AccessDenied;
    QTest::newRow("ReadOnlyDisk") << Reason::ReadOnlyDisk;
    QTest::newRow("DiskFull") << Reason::DiskFull;
    QTest::newRow("NotWritten") << Reason::NotWritten;
}

void TestSettings::describe()
{
    QFETCH(Reason, reason);
    // The members are given in order: the reason, the names of the values concerned, and the
    // location.
    const TSettings::Failure failure{
        reason, {QStringLiteral("Email")}, QStringLiteral("/home/u/.config/Talvaro/Formular.conf")};
    const QString czech = TSettings::describe(failure, Language::Czech);
    const QString english = TSettings::describe(failure, Language::English);
    QVERIFY(czech != english);
    for (const QString &text : {czech, english}) {
        QVERIFY2(text.contains(failure.location), qPrintable(text));
        // A percent sign would be a placeholder such as %1 left unfilled, as neither the value
        // name nor the path given above contains one.
        QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(text));
        if (reason == Reason::NotText)
            QVERIFY2(text.contains(QStringLiteral("Email")), qPrintable(text));
    }
}

// Runs on a QCoreApplication, so this test needs no display. The class is declared in a source
// file, so its moc output has to be included below.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
