// The per-user settings: where the contact details are kept, how they come
// back, and how a store that refuses them is told.
#include "ScratchSettings.h"

#include "document/Settings.h"

#ifndef Q_OS_WIN
#include "SmallDisk.h"
#include "SpecialFiles.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Reason = TSettings::Failure::Reason;
using Kind = DocumentFile::Kind;

// Reason and Kind travel through the data tables as column types: Kind in notAFile, Reason in
// describe.
Q_DECLARE_METATYPE(Reason)
Q_DECLARE_METATYPE(Kind)

namespace {

// The store as another program, or an older version of this one, sees it.
std::unique_ptr<QSettings> stored()
{
    // QSettings writes pending changes when it is destroyed. Tests that set values therefore use a
    // temporary or an inner block, so that the store is on disk before TSettings looks at it.
    return TestSupport::storedSettings();
}

// Replaces whatever the file held, and closes it on return. A failed open marks the test as failed
// but leaves only this helper, as QVERIFY returns from the function it stands in.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

#ifndef Q_OS_WIN
// The marker text keeps a file that cannot be opened from passing for an empty one in a
// comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A Unix mode's owner, group and other bits as Qt spells them.
QFile::Permissions permissions(int mode)
{
    // Each octal digit becomes one hexadecimal digit: 0640 gives 0x6000 for the owner, 0x0040 for
    // the group and nothing for others, together 0x6040. The digit between owner and group is Qt's
    // view of the current user, and stays zero.
    return QFile::Permissions::fromInt(((mode >> 6 & 7) << 12) | ((mode >> 3 & 7) << 4)
                                       | (mode & 7));
}

QFile::Permissions permissionsOf(const QString &path)
{
    // QFileInfo also reports what the current user may do. The mask takes those bits away, so that
    // the result compares equal to permissions(mode).
    return QFileInfo(path).permissions() & permissions(0777);
}
#endif

} // namespace

// Each test sets up a store in a fresh folder, often by writing the file directly, then works on
// it through TSettings and looks at the result from outside. Nearly every step makes a new
// TSettings, so what is read back must have come through the store and not from an object's
// memory. Cases about files are skipped on Windows, where the store is the registry, and
// readOnlyKey is skipped elsewhere.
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
    void readOnlyKey();
    void damagedFileIsMended();
    void damagedFileIsKept_data();
    void damagedFileIsKept();
    void rewriteKeepsWhatItDrops_data();
    void rewriteKeepsWhatItDrops();
    void fullDisk_data();
    void fullDisk();
    void notAFile_data();
    void notAFile();
    void linkToFileIsFollowed();
    void folderInPlaceOfFile();
    void wordProcessor_data();
    void wordProcessor();
    void describe_data();
    void describe();

private:
    QString settingsFolder() const { return dir->filePath(QStringLiteral("Talvaro")); }
    // The path at which the store is expected outside Windows. location() checks it against the
    // real store; other tests plant files, links and folders there.
    QString settingsFile() const { return dir->filePath(QStringLiteral("Talvaro/Formular.conf")); }

    // A pointer, so that init can swap in a new folder. The old QTemporaryDir removes its files
    // when it is replaced.
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before every test function and again before every row of a data table, so
// rows cannot see each other's files either.
void TestSettings::init()
{
    // A folder of its own for every test: what one leaves cannot mislead the next.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Must come before the first TSettings or stored() of a test, which would otherwise not look
    // in the new folder.
    TestSupport::useScratchSettings(dir->path());
}

void TestSettings::location()
{
#ifdef Q_OS_WIN
    QSKIP("the registry key is named by the organisation and application names");
#endif
    // Even an empty contact must create the file. The last check shows that stored() and the
    // tests' own path mean the same file, on which the other tests build.
    QVERIFY(TSettings().saveContact({}));
    QVERIFY(QFileInfo(settingsFile()).isFile());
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

    // Filled with other texts first, so a field that loading left alone would differ from the
    // saved contact.
    TSettings::Contact loaded{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5")};
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
}

// Saving must write its five keys, remove the misspelt key of old and leave the word processor's
// entry as it was.
void TestSettings::savedValues()
{
    {
        // The inner block ends the store's life, and with it writes both values, before
        // saveContact runs.
        auto store = stored();
        store->setValue(QStringLiteral("ContaktPerson"), QStringLiteral("stale"));
        store->setValue(QStringLiteral("WordProcessor"), QStringLiteral("abiword"));
    }
    QVERIFY(TSettings().saveContact({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("P"),
                                     QStringLiteral("T"), QString()}));

    auto store = stored();
    // Comparing the complete key list shows both a key that should have gone and one that was not
    // written. It is sorted because the expected names stand in alphabetical order.
    QStringList keys = store->allKeys();
    keys.sort();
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
    // Loading succeeds though none of the five values is stored, and it empties the fields instead
    // of leaving the digits in them.
    TSettings::Contact contact{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), QStringLiteral("5")};
    QVERIFY(TSettings().loadContact(contact));
    QCOMPARE(contact, TSettings::Contact());
}

// Rows differ by platform because the registry and a settings file keep types differently. The
// last column counts only where isText is true.
void TestSettings::valueTypes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("text");

    QTest::newRow("text") << QVariant(QStringLiteral("+420 123")) << true << "+420 123";
    QTest::newRow("list") << QVariant(QStringList{"1", "2"}) << false << "";
#ifdef Q_OS_WIN
    // QSettings stores these as a number and as bytes in the registry; what
    // it stores as text ("@Size(2 3)") the program takes as typed.
    QTest::newRow("number") << QVariant(42) << false << "";
    // The length is given because the bytes hold a zero, at which a plain C string would end.
    QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3)) << false << "";
    QTest::newRow("typed-value mark")
        << QVariant(QStringLiteral("@Size(2 3)")) << true << "@Size(2 3)";
#else
    QTest::newRow("UTF-8 bytes") << QVariant(QByteArray::fromHex("c5bd6162")) << true << "Žab";
    // The byte ff occurs nowhere in UTF-8, so these bytes cannot be taken as text.
    QTest::newRow("other bytes") << QVariant(QByteArray::fromHex("fffe")) << false << "";
    // 61 is a whole character, but c5 opens a sequence of two bytes whose second is missing.
    QTest::newRow("UTF-8 cut short") << QVariant(QByteArray::fromHex("61c5")) << false << "";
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
    // Stands for what the dialog already shows. A stored value that is not text must leave it
    // there rather than blank it.
    contact.telephone = QStringLiteral("as shown");
    TSettings::Failure failure;
    // One unusable value makes the whole call return false, although the readable fields have been
    // filled in.
    QCOMPARE(TSettings().loadContact(contact, &failure), isText);
    QCOMPARE(contact.company, QStringLiteral("Firm")); // the others are read all the same
    if (isText) {
        QCOMPARE(contact.telephone, text);
    } else {
        QCOMPARE(contact.telephone, QStringLiteral("as shown"));
        QCOMPARE(failure.reason, Reason::NotText);
        // The failure names the key that could not be used, and only that one.
        QCOMPARE(failure.values, QStringList{QStringLiteral("Telephone")});
    }
}

void TestSettings::unavailable_data()
{
    QTest::addColumn<bool>("folderForFile"); // else a file where the folder belongs
    QTest::newRow("folder where the file belongs") << true;
    QTest::newRow("file where the folder belongs") << false;
}

// Reading fails in both cases and must leave the passed contact untouched, so that the user does
// not lose what is on the screen.
void TestSettings::unavailable()
{
#ifdef Q_OS_WIN
    QSKIP("the registry has no files in the way");
#endif
    QFETCH(bool, folderForFile);
    // mkpath on the file's own path makes a folder of that name. The other case puts a plain file
    // at the parent, under which no settings file can exist.
    if (folderForFile)
        QVERIFY(QDir().mkpath(settingsFile()));
    else
        writeFile(settingsFolder(), "CompanyName=not settings\n");

    const TSettings::Contact shown{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")};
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

// A key that lets the user read it but not write to it: showing keeps what
// the edits hold, as for a store that cannot be opened, but saving is
// refused and says so.
void TestSettings::readOnlyKey()
{
#ifndef Q_OS_WIN
    QSKIP("the registry's access rights; a settings file's are tested in tst_faults");
#else
    using TestSupport::KeyAccess;
    // Stored before write access is taken away, both to have a key to protect and to show at the
    // end that the refused save changed nothing.
    stored()->setValue(QStringLiteral("CompanyName"), QStringLiteral("Stored"));
    QVERIFY(TestSupport::setKeyAccess(KeyAccess::ReadOnly));
    // Runs on every way out, a failed check included. Without it the key would stay closed to the
    // tests that follow.
    const auto restore = qScopeGuard([] { TestSupport::setKeyAccess(KeyAccess::Full); });

    const TSettings::Contact shown{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")};
    TSettings::Contact contact = shown;
    TSettings::Failure failure;
    QVERIFY(!TSettings().loadContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::Unavailable);
    QCOMPARE(contact, shown);

    QVERIFY(!TSettings().saveContact(shown, &failure));
    QCOMPARE(failure.reason, Reason::AccessDenied);
    // The exact sentence is compared, so a change of wording in the English text must be made here
    // too.
    QCOMPARE(TSettings::describe(failure, Language::English),
             QStringLiteral("The settings cannot be written to HKEY_CURRENT_USER\\%1: access is "
                            "denied.")
                 .arg(TSettings::registryKey()));
    QCOMPARE(stored()->value("CompanyName"), QVariant(QStringLiteral("Stored")));
#endif
}

void TestSettings::damagedFileIsMended()
{
#ifdef Q_OS_WIN
    QSKIP("registry values cannot be damaged this way");
#endif
    QVERIFY(QDir().mkpath(settingsFolder()));
    // The section header lacks its closing bracket.
    writeFile(settingsFile(), "[General\nCompanyName=Firm\n");

    TSettings::Contact contact;
    TSettings::Failure failure;
    QVERIFY(!TSettings().loadContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::Damaged);

    // The contact goes back with whatever the damaged file still yielded, plus an email. Damage
    // must not stop a save, and the file written must then load without a complaint.
    contact.email = QStringLiteral("a@b.cz");
    QVERIFY(TSettings().saveContact(contact, &failure));
    TSettings::Contact loaded;
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
}

// The table covers how the name of the copy is found: the plain name first, then numbers from 2
// upwards, taking the first that is free.
void TestSettings::damagedFileIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("earlierCopies"); // copies already beside the store
    QTest::addColumn<QString>("copy");              // the name the new copy gets

    const QByteArray damaged = "; kept by hand\n\x01\x02\xff\xfe binary\n[Broken\n"
                               "CompanyName=Firm\nWordProcessor=/opt/writer\n";
    QTest::newRow("comment, binary line, open section")
        << damaged << QStringList() << "Formular.conf.damaged";
    QTest::newRow("an earlier copy stays")
        << damaged << QStringList{"Formular.conf.damaged"} << "Formular.conf.damaged.2";
    QStringList hundred{"Formular.conf.damaged"};
    // The unnumbered copy and numbers 2 to 100 make a hundred names, so the next free one ends in
    // 101.
    for (int number = 2; number <= 100; ++number)
        hundred << QStringLiteral("Formular.conf.damaged.%1").arg(number);
    QTest::newRow("a hundred earlier copies stay")
        << damaged << hundred << "Formular.conf.damaged.101";
}

void TestSettings::damagedFileIsKept()
{
#ifdef Q_OS_WIN
    QSKIP("registry values cannot be damaged this way");
#endif
    QFETCH(QByteArray, content);
    QFETCH(QStringList, earlierCopies);
    QFETCH(QString, copy);
    QVERIFY(QDir().mkpath(settingsFolder()));
    writeFile(settingsFile(), content);
    // The content differs from the damaged file's, so an earlier copy that was overwritten would
    // be noticed below.
    for (const QString &earlier : earlierCopies)
        writeFile(dir->filePath(QStringLiteral("Talvaro/") + earlier), "earlier");

    TSettings::Contact contact;
    TSettings::Failure failure;
    QVERIFY(!TSettings().loadContact(contact, &failure));
    QCOMPARE(failure.reason, Reason::Damaged);

    contact.company = QStringLiteral("New Firm");
    QString kept;
    // The third argument receives the path of the copy in the platform's own notation, for showing
    // to the user.
    QVERIFY(TSettings().saveContact(contact, &failure, &kept));
    const QString copyPath = dir->filePath(QStringLiteral("Talvaro/") + copy);
    QCOMPARE(kept, QDir::toNativeSeparators(copyPath));
    QFile file(copyPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The copy must match byte for byte, including the comment and the binary line that the
    // settings library cannot give back.
    QCOMPARE(file.readAll(), content);
    for (const QString &earlier : earlierCopies) {
        QFile other(dir->filePath(QStringLiteral("Talvaro/") + earlier));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("earlier"));
    }

    // Written anew, the store reads whole, and the next save keeps nothing.
    TSettings::Contact loaded;
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
    // Cleared so that the path from the first save cannot be mistaken for a result of the second.
    kept.clear();
    QVERIFY(TSettings().saveContact(contact, &failure, &kept));
    QCOMPARE(kept, QString());
    // The two extra files are the store and the one new copy: 2 files with no earlier copies, 102
    // with a hundred. A second copy or a lock file left behind would raise the number.
    QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files).size(), earlierCopies.size() + 2);
}

// Being damaged and losing something are separate matters. A file can read without complaint and
// still lose a comment or its original bytes in a rewrite, so the copy depends on what would be
// dropped and not on what loading reported.
void TestSettings::rewriteKeepsWhatItDrops_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");     // the store's permissions, which its copy shares
    QTest::addColumn<bool>("damaged"); // told when the details are read
    QTest::addColumn<bool>("kept");    // the rewrite drops a line, so the old file is kept

    // Lines the settings library cannot read, inside a section it reads.
    QTest::newRow("value continued on a second line")
        << QByteArray("[General]\nCompanyName=Firm\n  s.r.o.\nWordProcessor=/opt/writer\n") << 0600
        << true << true;
    QTest::newRow("bad byte in a key")
        << QByteArray("[General]\nWordProcessor=/opt/writer\nTele\xffphone=+420 1\n") << 0640
        << true << true;
    QTest::newRow("open section header")
        << QByteArray("[General\nCompanyName=Firm\n") << 0600 << true << true;
    // Lines it reads but does not write back.
    QTest::newRow("comment") << QByteArray(
        "; chosen by hand\n[General]\nWordProcessor=/opt/writer\n")
                             << 0640 << false << true;
    // The path holds bytes that are not UTF-8. They can be read, but writing the value again would
    // not give the same bytes.
    QTest::newRow("hand-edited value not UTF-8")
        << QByteArray("[General]\nWordProcessor=/opt/p\xf8\xedsn\xfd\n") << 0600 << false << true;
    QTest::newRow("own value not UTF-8")
        << QByteArray("[General]\nCompanyName=Firma \xe8\nWordProcessor=/opt/writer\n") << 0644
        << false << true;
    // Nothing but what a rewrite gives back.
    QTest::newRow("as the settings library writes it")
        << QByteArray("[General]\nCompanyName=Old\nEmail=\"a, b\"\nWordProcessor=/opt/writer\n\n"
                      "[Window]\nlist=1, 2\nsize=@Size(2 3)\n")
        << 0600 << false << false;
    // QSettings counts lines before the first section as part of General, so a rewrite loses none
    // of them.
    QTest::newRow("values before any section")
        << QByteArray("CompanyName=Old\nWordProcessor=/opt/writer\n") << 0644 << false << false;
}

void TestSettings::rewriteKeepsWhatItDrops()
{
#ifdef Q_OS_WIN
    QSKIP("registry values are written one by one");
#else
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(bool, damaged);
    QFETCH(bool, kept);
    QVERIFY(QDir().mkpath(settingsFolder()));
    writeFile(settingsFile(), content);
    // The modes vary between rows, so a file created with the process's default mode would not
    // match in all of them.
    QVERIFY(QFile::setPermissions(settingsFile(), permissions(mode)));

    // Told every time the dialog opens, not only the first time.
    for (int showing = 1; showing <= 2; ++showing) {
        TSettings::Contact contact;
        TSettings::Failure failure;
        QCOMPARE(TSettings().loadContact(contact, &failure), !damaged);
        if (damaged)
            QCOMPARE(failure.reason, Reason::Damaged);
    }
    // Taken before the save and compared with itself afterwards. One row's path is not valid
    // UTF-8, so no fixed text is expected here.
    const QString program = TSettings().wordProcessor();

    const TSettings::Contact contact{QStringLiteral("New Firm"), {}, {}, {}, {}};
    TSettings::Failure failure;
    QString copy;
    QVERIFY(TSettings().saveContact(contact, &failure, &copy));
    // A rewrite must not open a private file to others, nor close a shared one.
    QCOMPARE(permissionsOf(settingsFile()), permissions(mode));
    if (kept) {
        QCOMPARE(copy, QDir::toNativeSeparators(settingsFile() + QStringLiteral(".damaged")));
        QCOMPARE(readFile(settingsFile() + QStringLiteral(".damaged")), content);
        // The copy holds the same details as the store, so it must be no easier to read.
        QCOMPARE(permissionsOf(settingsFile() + QStringLiteral(".damaged")), permissions(mode));
    } else {
        QCOMPARE(copy, QString());
        QVERIFY(!QFileInfo::exists(settingsFile() + QStringLiteral(".damaged")));
    }

    // What could be read is there as it was; the next rewrite drops nothing.
    TSettings::Contact loaded;
    // True for the damaged rows as well, since the save has replaced the lines that could not be
    // read.
    QVERIFY(TSettings().loadContact(loaded));
    QCOMPARE(loaded, contact);
    QCOMPARE(TSettings().wordProcessor(), program);
    copy.clear();
    // Saves over a file that the program itself wrote, in which nothing can be dropped any more.
    QVERIFY(TSettings().saveContact(contact, &failure, &copy));
    QCOMPARE(copy, QString());
#endif
}

// The last two rows have the same space free and differ in the address length, 10000 against 100
// letters, and in damage. This shows that the outcome depends on the size of what must be written.
void TestSettings::fullDisk_data()
{
    QTest::addColumn<qint64>("free"); // blocks left on the store's disk
    QTest::addColumn<int>("length");  // of the stored and of the new address
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("saved");

    QTest::newRow("1 block free") << qint64(1) << 10000 << false << false;
    QTest::newRow("2 blocks free") << qint64(2) << 10000 << false << false;
    QTest::newRow("2 blocks free, no room for the copy of a damaged store")
        << qint64(2) << 10000 << true << false;
    QTest::newRow("2 blocks free, room for short details") << qint64(2) << 100 << false << true;
}

void TestSettings::fullDisk()
{
#ifdef Q_OS_WIN
    QSKIP("a disk of its own needs a Linux mount namespace");
#else
    QFETCH(qint64, free);
    QFETCH(int, length);
    QFETCH(bool, damaged);
    QFETCH(bool, saved);
    // mount returns the reason when it cannot provide a disk, and an empty string on success.
    // Without such a disk the test is skipped, not failed.
    if (const QString why = SmallDisk::mount(settingsFolder(), 64); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Set up right after mounting, so the disk is released even when a later check ends the test
    // early, and before the temporary folder is removed.
    const auto unmount = qScopeGuard([this] { SmallDisk::unmount(settingsFolder()); });
    // The damaged variant ends in a continuation line that cannot be read back, which forces a
    // copy and so needs more room than a rewrite alone.
    const QByteArray content = "[General]\nAdress=" + QByteArray(length, 'a')
                               + "\nCompanyName=Old Firm\nWordProcessor=/opt/writer\n"
                               + (damaged ? "  s.r.o.\n" : "");
    // Written before the disk is filled, so the store has its blocks and exactly the given number
    // remains for the save.
    writeFile(settingsFile(), content);
    QVERIFY(SmallDisk::fill(settingsFolder(), free));

    const TSettings::Contact contact{QStringLiteral("New Firm"), QString(length, u'b'), {}, {}, {}};
    TSettings::Failure failure;
    QString copy;
    QCOMPARE(TSettings().saveContact(contact, &failure, &copy), saved);
    if (saved) {
        TSettings::Contact loaded;
        QVERIFY(TSettings().loadContact(loaded));
        QCOMPARE(loaded, contact);
        QCOMPARE(TSettings().wordProcessor(), QStringLiteral("/opt/writer"));
        return;
    }
    QCOMPARE(failure.reason, Reason::DiskFull);
    QCOMPARE(failure.location, QDir::toNativeSeparators(settingsFile()));
    // No path may be reported for a copy that was not completed.
    QCOMPARE(copy, QString());
    // A save that runs out of room must leave the old details byte for byte, not cut short.
    QCOMPARE(readFile(settingsFile()), content);
    // Nothing half-written is left behind: no new file, no partial copy.
    QCOMPARE(QDir(settingsFolder())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("Formular.conf"), QStringLiteral("filler")}));
    // Space taken during the attempt must be given back in full, which the list of names alone
    // would not show.
    QCOMPARE(SmallDisk::freeBlocks(settingsFolder()), free);
#endif
}

// For a link the kind describes its target, while the location reported is still the link's own
// path.
void TestSettings::notAFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("where"); // the store's file, or the lock its writing takes
    QTest::addColumn<Kind>("kind");

    QTest::newRow("FIFO") << "fifo"
                          << "Formular.conf" << Kind::Fifo;
    QTest::newRow("device") << "device"
                            << "Formular.conf" << Kind::Device;
    QTest::newRow("socket") << "socket"
                            << "Formular.conf" << Kind::Socket;
    QTest::newRow("link to a FIFO") << "link to fifo"
                                    << "Formular.conf" << Kind::Fifo;
    QTest::newRow("link to nothing") << "dangling link"
                                     << "Formular.conf" << Kind::DanglingLink;
    QTest::newRow("FIFO where the lock goes") << "fifo"
                                              << "Formular.conf.lock" << Kind::Fifo;
}

// Puts something other than a plain file in the store's or the lock's place. Loading and saving
// must refuse it by name and kind, without opening, replacing or removing it.
void TestSettings::notAFile()
{
#ifdef Q_OS_WIN
    QSKIP("the registry has no files in the way");
#else
    QFETCH(QString, what);
    QFETCH(QString, where);
    QFETCH(Kind, kind);
    QVERIFY(QDir().mkpath(settingsFolder()));
    const QString path = dir->filePath(QStringLiteral("Talvaro/") + where);
    const QString fifo = dir->filePath(QStringLiteral("fifo"));
    if (what == QStringLiteral("fifo")) {
        QVERIFY(SpecialFiles::makeFifo(path));
    } else if (what == QStringLiteral("device")) {
        // Making a device node needs privileges that a normal test run lacks, so a failure here
        // skips the row.
        if (!SpecialFiles::makeDevice(path))
            QSKIP("only a privileged user may make a device node");
    } else if (what == QStringLiteral("socket")) {
        QVERIFY(SpecialFiles::makeSocket(path));
    } else if (what == QStringLiteral("link to fifo")) {
        QVERIFY(SpecialFiles::makeFifo(fifo));
        QVERIFY(QFile::link(fifo, path));
    } else {
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("nowhere")), path));
    }
    const mode_t type = SpecialFiles::typeAt(path);
    // Watches the FIFO itself, which for the link row lies at the target. Opening a FIFO can block
    // until another process opens its other end, and the dialog would then hang.
    SpecialFiles::FifoWatch watch(what == QStringLiteral("link to fifo") ? fifo : path);

    const TSettings::Contact shown{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")};
    TSettings::Contact contact = shown;
    TSettings::Failure failure;
    // The lock belongs to writing. With only its place taken the checks on loading are left out,
    // and the save alone has to fail.
    const bool lockOnly = where.endsWith(QStringLiteral(".lock"));
    if (!lockOnly) {
        QVERIFY(!TSettings().loadContact(contact, &failure));
        QCOMPARE(failure.reason, Reason::NotAFile);
        QCOMPARE(failure.kind, kind);
        QCOMPARE(failure.location, QDir::toNativeSeparators(path));
        QCOMPARE(contact, shown);
        QCOMPARE(TSettings().wordProcessor(), QString());
    }
    // Reset so that the findings of the load cannot pass for those of the save.
    failure = {};
    QVERIFY(!TSettings().saveContact(shown, &failure));
    QCOMPARE(failure.reason, Reason::NotAFile);
    QCOMPARE(failure.kind, kind);
    QCOMPARE(failure.location, QDir::toNativeSeparators(path));

    QVERIFY2(!watch.opened(), "the FIFO was opened");
    QCOMPARE(SpecialFiles::typeAt(path), type); // left as it was
    if (what == QStringLiteral("link to fifo"))
        QCOMPARE(SpecialFiles::typeAt(fifo), mode_t(S_IFIFO));
    // Writing through the dangling link would have created its target.
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("nowhere"))));
#endif
}

void TestSettings::linkToFileIsFollowed()
{
#ifdef Q_OS_WIN
    QSKIP("settings files are a Unix matter");
#endif
    // Dot-files kept elsewhere and linked into place.
    const QString kept = dir->filePath(QStringLiteral("dotfiles/Formular.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(kept).absolutePath()));
    QVERIFY(QDir().mkpath(settingsFolder()));
    writeFile(kept, "[General]\nCompanyName=Old Firm\n");
    // The first argument is the target, the second the name of the new link.
    QVERIFY(QFile::link(kept, settingsFile()));

    TSettings::Contact contact;
    QVERIFY(TSettings().loadContact(contact));
    QCOMPARE(contact.company, QStringLiteral("Old Firm"));
    contact.company = QStringLiteral("New Firm");
    QVERIFY(TSettings().saveContact(contact));

    // Replacing the file by renaming a new one over it would turn the link into a plain file. The
    // link must remain and the change must reach its target.
    QCOMPARE(QFileInfo(settingsFile()).symLinkTarget(), kept);
    // Opened by the target's own path, so the check does not depend on the link.
    QSettings linked(kept, QSettings::IniFormat);
    QCOMPARE(linked.value("CompanyName"), QVariant(QStringLiteral("New Firm")));
}

void TestSettings::folderInPlaceOfFile()
{
#ifdef Q_OS_WIN
    QSKIP("the registry has no files in the way");
#endif
    // Whatever stands in the folder stays: it is not the store's to remove.
    QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral("/inside")));
    TSettings::Contact contact;
    contact.company = QStringLiteral("Firm");
    TSettings::Failure failure;
    QVERIFY(!TSettings().saveContact(contact, &failure));
    // A reason of its own, unlike the Unavailable that loading reports for the same obstacle.
    QCOMPARE(failure.reason, Reason::FolderInPlace);
    QCOMPARE(failure.location, QDir::toNativeSeparators(settingsFile()));
    QVERIFY(QFileInfo(settingsFile() + QStringLiteral("/inside")).isDir());
}

void TestSettings::wordProcessor_data()
{
    // An empty QVariant cannot be stored as a setting here, so it marks the row in which the key
    // is absent.
    QTest::addColumn<QVariant>("value"); // invalid: not stored
    QTest::addColumn<QString>("program");
    QTest::newRow("not set") << QVariant() << "";
    QTest::newRow("a program") << QVariant(QStringLiteral("/opt/office/bin/writer"))
                               << "/opt/office/bin/writer";
    QTest::newRow("not text") << QVariant(QStringList{"a", "b"}) << "";
}

void TestSettings::wordProcessor()
{
    QFETCH(QVariant, value);
    QFETCH(QString, program);
    if (value.isValid())
        stored()->setValue(QStringLiteral("WordProcessor"), value);
    // The call reports no failure: a missing value and one that is not text both give an empty
    // string.
    QCOMPARE(TSettings().wordProcessor(), program);
}

// The rows are listed by hand, so a new reason is tested only once it has a row here.
void TestSettings::describe_data()
{
    QTest::addColumn<Reason>("reason");
    QTest::newRow("Unavailable") << Reason::Unavailable;
    QTest::newRow("NotText") << Reason::NotText;
    QTest::newRow("Damaged") << Reason::Damaged;
    QTest::newRow("FolderInPlace") << Reason::FolderInPlace;
    QTest::newRow("AccessDenied") << Reason::AccessDenied;
    QTest::newRow("ReadOnlyDisk") << Reason::ReadOnlyDisk;
    QTest::newRow("DiskFull") << Reason::DiskFull;
    QTest::newRow("NotWritten") << Reason::NotWritten;
    QTest::newRow("NotAFile") << Reason::NotAFile;
}

void TestSettings::describe()
{
    QFETCH(Reason, reason);
    // Every field is filled for every reason, though the value names matter only to NotText and
    // the kind only to NotAFile.
    const TSettings::Failure failure{reason,
                                     {QStringLiteral("Email")},
                                     QStringLiteral("/home/u/.config/Talvaro/Formular.conf"),
                                     Kind::Fifo};
    const QString czech = TSettings::describe(failure, Language::Czech);
    const QString english = TSettings::describe(failure, Language::English);
    QVERIFY(czech != english);
    for (const QString &text : {czech, english}) {
        QVERIFY2(text.contains(failure.location), qPrintable(text));
        // Neither the path nor the other fields contain a percent sign, so one in the text means a
        // placeholder such as %1 was not replaced.
        QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(text));
        if (reason == Reason::NotText)
            QVERIFY2(text.contains(QStringLiteral("Email")), qPrintable(text));
        if (reason == Reason::NotAFile)
            QVERIFY2(text.contains(QStringLiteral("FIFO")), qPrintable(text));
    }
}

// Starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
