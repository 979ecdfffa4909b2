// What goes wrong around the order form and what the user is told: a
// document that cannot be written, a settings store that cannot be read or
// written, a picture that cannot be decoded, a word processor that is not
// there. Each is told in the UI language, and the earlier document, the
// stored settings and the configuration on the screen come through.
//
// Some faults need what only root may do here (a full or read-only disk is a
// small tmpfs, mounted in a mount namespace of the test's own so that
// nothing outlives it; a read-only file that stops root too carries the
// immutable attribute). Without that they are skipped, saying why.
#include "OtherUser.h"
#include "SpecialFiles.h"
#include "TestSupport.h"

#include "contact/KontaktForm.h"
#include "document/DocumentFile.h"
#include "viewer/ImageForm.h"
#include "viewer/Pictures.h"
#include "widgets/CheckBox.h"
#include "widgets/Image.h"
#include "widgets/StringGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSysInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace TestSupport;

Q_DECLARE_METATYPE(Language)

namespace {

enum class Fault {
    FolderInPlace, // a folder where the file belongs
    ReadOnlyFile,  // the file exists and may not be written
    ReadOnlyDisk,  // the folder is on a read-only disk
    DiskFull,      // the folder is on a disk without room
    CannotOpen,    // settings: a file where their folder belongs
    Unreadable,    // settings: the file cannot be read
    Garbage,       // settings: the file is not a settings file
    OtherType,     // settings: a value that is not text
    Fifo,          // a named pipe where the file belongs
    Device,        // a device node where the file belongs
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The mounts made here stay in the test's own mount namespace: they vanish
// with the process, however it ends, and no other process sees them.
bool privateMounts()
{
    static const bool ok = ::unshare(CLONE_NEWNS) == 0
                           && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

bool setImmutable(const QString &path, bool immutable)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool writable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

class TestFaults : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void documentNotWritten_data();
    void documentNotWritten();
    void documentInTheWay_data();
    void documentInTheWay();
    void workingFolderDeleted_data();
    void workingFolderDeleted();
    void anotherOrderFormWriting_data();
    void anotherOrderFormWriting();
    void settingsFault_data();
    void settingsFault();
    void continueWithoutSaving_data();
    void continueWithoutSaving();
    void pictureNotDecoded_data();
    void pictureNotDecoded();
    void wordProcessorMissing_data();
    void wordProcessorMissing();

private:
    QString settingsFile() const
    {
        return settingsDir->filePath(QStringLiteral("Talvaro/Formular.conf"));
    }
    QString documentPath() const
    {
        return QDir::current().filePath(QStringLiteral("formular.rtf"));
    }
    void store(const QString &name, const QVariant &value)
    {
        QSettings(QStringLiteral("Talvaro"), QStringLiteral("Formular")).setValue(name, value);
    }

    // Fault helpers; each skips the test when this user cannot bring it about.
    void makeReadOnly(const QString &path);
    bool mountTmpfs(const QString &folder, const char *options);
    QString mountDisk(const QString &name); // an empty tiny disk, returns its folder
    void fillDisk(const QString &folder);
    void remountReadOnly(const QString &folder);
    void makeSettingsFault(Fault fault); // sets skipped when it cannot

    void configure();
    QStringList state() const;
    void startResponder();
    void respondContacts(QWidget *dialog);
    void generate() { QTest::mouseClick(child<QWidget>(form.get(), "BitBtn2"), Qt::LeftButton); }
    QStringList boxTexts(QMessageBox::Icon icon) const;

    QString previousFolder;
    std::unique_ptr<QTemporaryDir> tools;
    QString startedMarker; // written by the stand-in word processor and opener
    std::unique_ptr<QTemporaryDir> workDir;
    std::unique_ptr<QTemporaryDir> settingsDir;
    QStringList mounts;
    QStringList immutables;

    // What the message boxes said, and what the contact dialog held when
    // the store refused its details.
    QList<std::pair<QMessageBox::Icon, QString>> boxes;
    // For each box, whether another order form could have taken the
    // document's lock meanwhile.
    QList<bool> lockFreeAtBox;
    QStringList otherWindows; // closed with Escape
    QString keptAfterRefusal;
    int contactShowings = 0;
    bool responding = false;
    bool skipped = false;
    QString refusalAnswer; // the button of a store's refusal to press, by its text; else OK
};

void TestFaults::initTestCase()
{
    setUpApplication();
    // The offscreen platform says so for every list that opens, and the
    // decoder for every broken picture, which here is the point.
    dropMessages({QStringLiteral("This plugin does not support")});
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    previousFolder = QDir::currentPath();

    // A word processor that only leaves a mark, and a desktop opener that
    // does the same, for when a broken store hides the program chosen.
    tools = std::make_unique<QTemporaryDir>();
    QVERIFY(tools->isValid());
    startedMarker = tools->filePath(QStringLiteral("started"));
    const QString wordProcessor = tools->filePath(QStringLiteral("word-processor"));
    QVERIFY(writeAll(wordProcessor,
                     "#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(startedMarker) + "'\n"));
    QVERIFY(writeAll(tools->filePath(QStringLiteral("xdg-open")),
                     "#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(startedMarker) + "'\n"));
    for (const char *name : {"word-processor", "xdg-open"})
        QVERIFY(QFile::setPermissions(tools->filePath(QLatin1StringView(name)),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(tools->path()) + ':' + qgetenv("PATH"));
}

void TestFaults::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid() && settingsDir->isValid());
    // Where mounting is allowed, both folders are memory of the test's own:
    // what it leaves there, an immutable file included, is gone with it.
    for (const QTemporaryDir *dir : {workDir.get(), settingsDir.get()})
        mountTmpfs(dir->path(), "size=16m,mode=0700");
    QVERIFY(QDir::setCurrent(workDir->path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->path());
    store(QStringLiteral("CompanyName"), QStringLiteral("Stored Firm"));
    store(QStringLiteral("Telephone"), QStringLiteral("+420 111"));
    store(QStringLiteral("WordProcessor"), tools->filePath(QStringLiteral("word-processor")));
    QFile::remove(startedMarker);

    QVERIFY(openForm());
    boxes.clear();
    lockFreeAtBox.clear();
    otherWindows.clear();
    keptAfterRefusal.clear();
    contactShowings = 0;
    skipped = false;
    refusalAnswer.clear();
    startResponder();
}

void TestFaults::cleanup()
{
    closeForm();
    Pictures::setDirectory(QStringLiteral(":/pictures"));
    QDir::setCurrent(previousFolder);
    for (const QString &path : std::as_const(immutables))
        setImmutable(path, false);
    immutables.clear();
    for (const QString &mount : std::as_const(mounts))
        ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
    mounts.clear();
    workDir.reset();
    settingsDir.reset();
}

void TestFaults::makeReadOnly(const QString &path)
{
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (!writable(path))
        return;
    // Root writes whatever the permissions say; the immutable attribute
    // stops root as well.
    if (setImmutable(path, true))
        immutables << path;
    if (writable(path)) {
        skipped = true;
        QSKIP("neither the permissions nor the immutable attribute keep this user from writing");
    }
}

bool TestFaults::mountTmpfs(const QString &folder, const char *options)
{
    if (!privateMounts()
        || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                   MS_NOSUID | MS_NODEV | MS_NOEXEC, options)
               != 0)
        return false;
    mounts.prepend(folder); // the innermost is unmounted first
    return true;
}

QString TestFaults::mountDisk(const QString &name)
{
    const QString folder = workDir->filePath(name);
    if (!QDir().mkpath(folder) || !mountTmpfs(folder, "size=32k,mode=0755"))
        return {};
    return folder;
}

void TestFaults::fillDisk(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    const QByteArray block(512, 'f');
    while (::write(fd, block.constData(), block.size()) > 0) { }
    const int error = errno;
    ::close(fd);
    QCOMPARE(error, ENOSPC);
}

void TestFaults::remountReadOnly(const QString &folder)
{
    QCOMPARE(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                     MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr),
             0);
}

// A bit of everything: model, a module with a note, accessories, a variant.
void TestFaults::configure()
{
    clickBox(child<QCheckBox>(form.get(), "CheckBoxRV8W"));
    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    QTRY_VERIFY(picker->view()->isVisible());
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QTRY_VERIFY(picker->isHidden());
    child<TStringGrid>(form.get(), "StringGrid1")->setCell(3, 1, QStringLiteral("kotel 1"));
    clickBox(child<QCheckBox>(form.get(), "CheckBox1"));
    clickBox(child<QCheckBox>(form.get(), "CheckBox2"));
    auto *adapters = child<QComboBox>(form.get(), "ComboBox2");
    QTRY_VERIFY(adapters->view()->isVisible());
    QTest::keyClick(adapters->view(), Qt::Key_End);
    QTest::keyClick(adapters->view(), Qt::Key_Return);
    QTRY_VERIFY(!adapters->view()->isVisible());
}

QStringList TestFaults::state() const
{
    QStringList state = configuration(*form);
    return state;
}

// Answers every message box with its OK (or default) button, keeping what
// it said, and runs respondContacts on each showing of the contact dialog.
// Answers are queued rather than given in the timer: an answer may lead to
// the next box (OK in the dialog to a refusal of the store), and a timer is
// not run again while its handler waits in that box's loop.
void TestFaults::startResponder()
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer")); // dropped by cancelModalAnswers
    auto queued = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, queued] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (*queued || !modal || !modal->isVisible())
            return;
        const bool contacts = modal == form->kontaktForm();
        if (contacts && responding)
            return; // its script runs, and waits in a box of its own
        *queued = true;
        QMetaObject::invokeMethod(
            timer,
            [this, modal, queued] {
                *queued = false;
                if (!modal || !modal->isVisible())
                    return;
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    boxes.append({box->icon(), box->text()});
                    DocumentFile::Lock other(documentPath());
                    lockFreeAtBox.append(other.acquire(std::chrono::milliseconds(0))
                                         != DocumentFile::Lock::Status::Busy);
                    QAbstractButton *button = nullptr;
                    for (QAbstractButton *offered : box->buttons()) {
                        if (!refusalAnswer.isEmpty() && offered->text() == refusalAnswer)
                            button = offered;
                    }
                    if (!button)
                        button = box->button(QMessageBox::Ok);
                    if (!button)
                        button = box->button(QMessageBox::No); // an unexpected question
                    if (button)
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        box->close();
                } else if (modal == form->kontaktForm()) {
                    respondContacts(modal);
                } else {
                    otherWindows << modal->objectName();
                    QTest::keyClick(modal, Qt::Key_Escape);
                }
            },
            Qt::QueuedConnection);
    });
    timer->start(5);
}

// Types a company and confirms; when the store refuses the details, notes
// what the dialog kept and gives up.
void TestFaults::respondContacts(QWidget *dialog)
{
    responding = true;
    ++contactShowings;
    auto *company = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    company->setText(QStringLiteral("Nová firma"));
    QTest::keyClick(company, Qt::Key_Return);
    if (dialog->isVisible()) {
        keptAfterRefusal = company->text();
        QTest::keyClick(company, Qt::Key_Escape);
    }
    responding = false;
}

QStringList TestFaults::boxTexts(QMessageBox::Icon icon) const
{
    QStringList texts;
    for (const auto &[shownIcon, text] : boxes) {
        if (shownIcon == icon)
            texts << text;
    }
    return texts;
}

void TestFaults::documentNotWritten_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Fault>("fault");

    // A folder in the document's place: see documentInTheWay.
    const std::pair<const char *, Fault> faults[] = {
        {"read-only document", Fault::ReadOnlyFile},
        {"read-only disk", Fault::ReadOnlyDisk},
        {"disk full", Fault::DiskFull},
    };
    for (const auto &[name, fault] : faults) {
        QTest::addRow("%s, Czech", name) << Language::Czech << fault;
        QTest::addRow("%s, English", name) << Language::English << fault;
    }
}

void TestFaults::documentNotWritten()
{
    QFETCH(Language, language);
    QFETCH(Fault, fault);

    const QByteArray earlier = "{\\rtf1 the earlier order}";
    if (fault == Fault::ReadOnlyDisk || fault == Fault::DiskFull) {
        const QString disk = mountDisk(QStringLiteral("disk"));
        if (disk.isEmpty())
            QSKIP("a disk of its own needs a mount namespace and mounting, which this user may not "
                  "do");
        QVERIFY(QDir::setCurrent(disk));
    }
    QVERIFY(writeAll(documentPath(), earlier));
    if (fault == Fault::ReadOnlyFile)
        makeReadOnly(documentPath());
    if (skipped)
        return;
    if (fault == Fault::ReadOnlyDisk)
        remountReadOnly(QDir::currentPath());
    if (fault == Fault::DiskFull)
        fillDisk(QDir::currentPath());

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    const QStringList filesBefore =
        QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(contactShowings, 1);
    QCOMPARE(boxes.size(), 1);
    if (fault == Fault::ReadOnlyDisk) {
        // A folder that cannot be written is no dead end: the user is told
        // and offered another place (and here declines it).
        const QStringList told = boxTexts(QMessageBox::Information);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QDir::toNativeSeparators(QDir::currentPath())),
                 qPrintable(told[0]));
        QCOMPARE(otherWindows.size(), 1);
    } else {
        const QStringList errors = boxTexts(QMessageBox::Critical);
        QCOMPARE(errors.size(), 1);
        const QString path = QDir::toNativeSeparators(documentPath());
        const QString sentence =
            language == Language::Czech
                ? QStringLiteral("Dokument „%1“ se nepodařilo uložit:").arg(path)
                : QStringLiteral("The document \"%1\" could not be saved:").arg(path);
        QVERIFY2(errors[0].startsWith(sentence + u'\n'), qPrintable(errors[0]));
        QVERIFY2(errors[0].size() > sentence.size() + 5, "and the system's reason");
    }

    // The lock was free while the box waited for the user.
    QCOMPARE(lockFreeAtBox, QList<bool>{true});
    // Nothing lost, nothing left behind, nothing started.
    QCOMPARE(readAll(documentPath()), earlier);
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    QCOMPARE(state(), before);
    QVERIFY(!QFile::exists(startedMarker));
    // The details confirmed on the way are kept, and so is the rest.
    QSettings stored(QStringLiteral("Talvaro"), QStringLiteral("Formular"));
    QCOMPARE(stored.value("CompanyName"), QVariant(QStringLiteral("Nová firma")));
    QCOMPARE(stored.value("Telephone"), QVariant(QStringLiteral("+420 111")));
    QCOMPARE(stored.value("WordProcessor"),
             QVariant(tools->filePath(QStringLiteral("word-processor"))));
}

void TestFaults::documentInTheWay_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("what");  // what stands in the way
    QTest::addColumn<QString>("where"); // the document, or the lock taken beside it
    QTest::addColumn<QString>("told");  // what stands there, as the message says it

    QTest::newRow("link to another user's file") << Language::Czech << "link to a file"
                                                 << "formular.rtf"
                                                 << "symbolický odkaz";
    QTest::newRow("link to nothing") << Language::English << "link to nothing"
                                     << "formular.rtf"
                                     << "a symbolic link";
    QTest::newRow("link to a device") << Language::English << "link to a device"
                                      << "formular.rtf"
                                      << "a symbolic link";
    QTest::newRow("folder") << Language::Czech << "folder"
                            << "formular.rtf"
                            << "složka";
    QTest::newRow("device") << Language::English << "device"
                            << "formular.rtf"
                            << "a device";
    QTest::newRow("FIFO") << Language::Czech << "fifo"
                          << "formular.rtf"
                          << "pojmenovaná roura (FIFO)";
    QTest::newRow("socket") << Language::English << "socket"
                            << "formular.rtf"
                            << "a socket";
    QTest::newRow("FIFO where the lock goes") << Language::English << "fifo"
                                              << "formular.rtf.lock"
                                              << "a named pipe (FIFO)";
}

// The document has a fixed name in a folder that others may share: what
// someone put there in its place is neither followed nor replaced.
void TestFaults::documentInTheWay()
{
    QFETCH(Language, language);
    QFETCH(QString, what);
    QFETCH(QString, where);
    QFETCH(QString, told);

    // Where a link could lead: a file of someone else's, outside the folder.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString victim = elsewhere.filePath(QStringLiteral("someone-elses.txt"));
    QVERIFY(writeAll(victim, "not the order form's"));
    const QString device = elsewhere.filePath(QStringLiteral("device"));
    const QString path = QDir::current().filePath(where);
    const QByteArray earlier = "{\\rtf1 the earlier order}";
    if (where != QStringLiteral("formular.rtf"))
        QVERIFY(writeAll(documentPath(), earlier));

    if (what == QStringLiteral("link to a file")) {
        QVERIFY(QFile::link(victim, path));
    } else if (what == QStringLiteral("link to nothing")) {
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("new")), path));
    } else if (what == QStringLiteral("link to a device")) {
        if (!SpecialFiles::makeDevice(device))
            QSKIP("only a privileged user may make a device node");
        QVERIFY(QFile::link(device, path));
    } else if (what == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (what == QStringLiteral("device")) {
        if (!SpecialFiles::makeDevice(path))
            QSKIP("only a privileged user may make a device node");
    } else if (what == QStringLiteral("fifo")) {
        QVERIFY(SpecialFiles::makeFifo(path));
    } else {
        QVERIFY(SpecialFiles::makeSocket(path));
    }
    const mode_t type = SpecialFiles::typeAt(path);
    const QString target = QFileInfo(path).symLinkTarget();
    std::optional<SpecialFiles::FifoWatch> watch;
    if (type == S_IFIFO)
        watch.emplace(path);

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    const QStringList filesBefore =
        QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList elsewhereBefore =
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const QString sentence =
        language == Language::Czech
            ? QStringLiteral(
                "Dokument nebyl uložen: %1 je %2, nikoli soubor. Nic na něm nebylo změněno.")
            : QStringLiteral(
                "The document was not saved: %1 is %2, not a file. Nothing there was changed.");
    QCOMPARE(boxTexts(QMessageBox::Critical),
             QStringList{sentence.arg(QDir::toNativeSeparators(path), told)});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(lockFreeAtBox, QList<bool>{true});

    // What stands there, and where it leads, as it was; nothing started.
    QCOMPARE(SpecialFiles::typeAt(path), type);
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    QCOMPARE(readAll(victim), QByteArray("not the order form's"));
    if (what == QStringLiteral("link to a device"))
        QCOMPARE(SpecialFiles::typeAt(device), mode_t(S_IFCHR));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             elsewhereBefore);
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    if (where != QStringLiteral("formular.rtf"))
        QCOMPARE(readAll(documentPath()), earlier);
    if (watch)
        QVERIFY2(!watch->opened(), "the FIFO was opened");
    QCOMPARE(state(), before);
    QVERIFY(!QFile::exists(startedMarker));
    QSettings stored(QStringLiteral("Talvaro"), QStringLiteral("Formular"));
    QCOMPARE(stored.value("CompanyName"), QVariant(QStringLiteral("Nová firma")));
}

void TestFaults::workingFolderDeleted_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("told");
    QTest::newRow("Czech") << Language::Czech
                           << QStringLiteral(
                                  "Dokument nebyl uložen: složka %1, ze které byl objednací "
                                  "formulář spuštěn, již neexistuje.");
    QTest::newRow("English") << Language::English
                             << QStringLiteral(
                                    "The document was not saved: the folder %1, from which "
                                    "the order form was started, no longer exists.");
}

void TestFaults::workingFolderDeleted()
{
    QFETCH(Language, language);
    QFETCH(QString, told);
    const QString gone = workDir->filePath(QStringLiteral("started here"));
    QVERIFY(QDir().mkdir(gone));
    QVERIFY(QDir::setCurrent(gone));
    QVERIFY(QDir().rmdir(gone)); // still the working folder, but gone

    // A full path made from the folder that is gone would name the root.
    const QString rootDocument = QDir::rootPath() + QStringLiteral("formular.rtf");
    const bool inRootBefore = QFileInfo::exists(rootDocument);

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // Told as it is, and another place offered (declined here).
    QCOMPARE(boxTexts(QMessageBox::Information),
             QStringList{told.arg(QDir::toNativeSeparators(gone))});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(otherWindows.size(), 1);
    QCOMPARE(state(), before);
    QVERIFY(!QFile::exists(startedMarker));
    QVERIFY(!QFileInfo::exists(gone));
    QCOMPARE(QFileInfo::exists(rootDocument), inRootBefore);
}

void TestFaults::anotherOrderFormWriting_data()
{
    QTest::addColumn<bool>("running");   // the other order form still runs, else it ended long ago
    QTest::addColumn<bool>("otherUser"); // it ran as another user, in a shared folder
    QTest::addColumn<Language>("language");
    QTest::newRow("another one writes there, Czech") << true << false << Language::Czech;
    QTest::newRow("another one writes there, English") << true << false << Language::English;
    QTest::newRow("one that ended left its lock") << false << false << Language::English;
    QTest::newRow("another user's that ended, shared folder, English")
        << false << true << Language::English;
    QTest::newRow("another user's that ended, shared folder, Czech")
        << false << true << Language::Czech;
}

// Two order forms in one folder: the second must not replace the first's
// document before the first one's word processor has shown it.
void TestFaults::anotherOrderFormWriting()
{
    QFETCH(bool, running);
    QFETCH(bool, otherUser);
    QFETCH(Language, language);
    if (otherUser) {
        if (!OtherUser::available())
            QSKIP("only root can make a file of another user here");
        QVERIFY(OtherUser::makeSharedFolder(workDir->filePath(QStringLiteral("shared"))));
        QVERIFY(QDir::setCurrent(workDir->filePath(QStringLiteral("shared"))));
    }
    const QString lockPath = documentPath() + QStringLiteral(".lock");
    const QByteArray earlier = "{\\rtf1 the other order form's order}";
    QVERIFY(writeAll(documentPath(), earlier));

    QLockFile other(lockPath);
    if (running) {
        QVERIFY(other.tryLock(0)); // as the other order form holds it while handing off
    } else {
        // The lock of an order form that was killed: its process is gone.
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        QVERIFY(ended.waitForStarted());
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QVERIFY(writeAll(lockPath, QByteArray::number(pid) + "\nformular\n"
                                       + QSysInfo::machineHostName().toUtf8() + "\n"));
        if (otherUser)
            QVERIFY(OtherUser::giveAway(lockPath));
    }

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    {
        // As any user but root, who may remove every file.
        OtherUser::WithoutOwnerRights asAnyUser;
        QVERIFY(asAnyUser.ok());
        generate();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(state(), before);

    if (otherUser) {
        // Not taken, and not told as an order form at work: whose it is,
        // since when, and what to remove.
        const QString stamp =
            QFileInfo(lockPath).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const QString told =
            language == Language::Czech
                ? QStringLiteral(
                    "Dokument nebyl uložen: v cestě je zámek %1, který zde zanechal uživatel "
                    "nobody (%2), a objednací formulář nesmí ze sdílené složky odstranit soubor "
                    "jiného uživatele. Požádejte prosím uživatele nobody nebo správce, aby "
                    "soubor %1 smazal, a pak dokument vytvořte znovu.")
                : QStringLiteral(
                    "The document was not saved: the lock %1, left behind by the user nobody "
                    "(%2), is in the way, and the order form may not remove another user's file "
                    "from this shared folder. Please ask nobody or the administrator to delete "
                    "%1, then create the document again.");
        QCOMPARE(boxTexts(QMessageBox::Critical),
                 QStringList{told.arg(QDir::toNativeSeparators(lockPath), stamp)});
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(readAll(documentPath()), earlier);
        QVERIFY(!QFile::exists(startedMarker));
        QVERIFY(QFileInfo::exists(lockPath));
        return;
    }

    if (!running) {
        // Taken over: the order is written and handed off, and no lock is left.
        QVERIFY(boxes.isEmpty());
        QVERIFY(readAll(documentPath()).contains("Nov\xe1 firma"));
        QTRY_VERIFY(QFile::exists(startedMarker));
        QVERIFY(!QFileInfo::exists(lockPath));
        return;
    }
    const QString told =
        language == Language::Czech
            ? QStringLiteral(
                "Jiný objednací formulář právě zapisuje dokument %1, proto tato objednávka "
                "uložena nebyla. Vytvořte prosím dokument za chvíli znovu.")
            : QStringLiteral(
                "Another order form is writing the document %1 at this moment, so this "
                "order was not saved. Please create the document again in a moment.");
    QCOMPARE(boxTexts(QMessageBox::Critical),
             QStringList{told.arg(QDir::toNativeSeparators(documentPath()))});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(readAll(documentPath()), earlier);
    QVERIFY(!QFile::exists(startedMarker));
    QVERIFY(other.isLocked()); // still the other one's
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("formular.rtf"), QStringLiteral("formular.rtf.lock")}));
}

void TestFaults::continueWithoutSaving_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("unreadable, English") << Language::English << Fault::Unreadable;
    QTest::newRow("read-only file, Czech") << Language::Czech << Fault::ReadOnlyFile;
    QTest::newRow("folder in place, English") << Language::English << Fault::FolderInPlace;
    QTest::newRow("FIFO in place, Czech") << Language::Czech << Fault::Fifo;
    QTest::newRow("device in place, English") << Language::English << Fault::Device;
}

// A store that can never be written does not stop the order: the refusal
// offers to go on, and the document is made from what was typed.
void TestFaults::continueWithoutSaving()
{
    QFETCH(Language, language);
    QFETCH(Fault, fault);
    const QByteArray settingsBefore = readAll(settingsFile());
    makeSettingsFault(fault);
    if (skipped || QTest::currentTestFailed())
        return;
    const mode_t type = SpecialFiles::typeAt(settingsFile());
    std::optional<SpecialFiles::FifoWatch> watch;
    if (fault == Fault::Fifo)
        watch.emplace(settingsFile());
    refusalAnswer = language == Language::Czech ? QStringLiteral("Pokračovat bez uložení")
                                                : QStringLiteral("Continue without saving");

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The refusal was told as before, then the order went on.
    const QString summary = language == Language::Czech
                                ? QStringLiteral("Kontaktní údaje se nepodařilo uložit.\n\n")
                                : QStringLiteral("The contact details could not be saved.\n\n");
    const QStringList errors = boxTexts(QMessageBox::Critical);
    QVERIFY2(!errors.isEmpty() && errors.last().startsWith(summary)
                 && errors.last().contains(QDir::toNativeSeparators(settingsFile())),
             qPrintable(errors.join(u'\n')));
    QCOMPARE(keptAfterRefusal, QString()); // the dialog closed
    QTRY_VERIFY(QFile::exists(startedMarker));
    QVERIFY(readAll(documentPath()).contains("Nov\xe1 firma"));
    QCOMPARE(state(), before);

    QCOMPARE(SpecialFiles::typeAt(settingsFile()), type);
    if (type == S_IFREG) {
        QFile::setPermissions(settingsFile(), QFile::ReadOwner); // to read a file of mode 000
        QCOMPARE(readAll(settingsFile()), settingsBefore);
    }
    if (watch)
        QVERIFY2(!watch->opened(), "the FIFO was opened");
}

void TestFaults::makeSettingsFault(Fault fault)
{
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    if (fault == Fault::ReadOnlyDisk || fault == Fault::DiskFull) {
        // The settings move onto a disk of their own, as they are.
        const QByteArray settings = readAll(settingsFile());
        QVERIFY(QDir(folder).removeRecursively());
        if (mountDisk(QStringLiteral("settings-disk")).isEmpty()) {
            skipped = true;
            QSKIP("a disk of its own needs a mount namespace and mounting, which this user may not "
                  "do");
        }
        QVERIFY(QFile::link(workDir->filePath(QStringLiteral("settings-disk")), folder));
        QVERIFY(writeAll(settingsFile(), settings));
        if (fault == Fault::ReadOnlyDisk)
            remountReadOnly(workDir->filePath(QStringLiteral("settings-disk")));
        else
            fillDisk(workDir->filePath(QStringLiteral("settings-disk")));
    }
    switch (fault) {
    case Fault::CannotOpen:
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(writeAll(folder, "not a folder"));
        break;
    case Fault::Unreadable:
        QVERIFY(QFile::setPermissions(settingsFile(), {}));
        if (::access(QFile::encodeName(settingsFile()).constData(), R_OK) == 0) {
            // Root reads whatever the permissions say; what stands in the
            // file's place cannot be read by anyone.
            QVERIFY(QFile::remove(settingsFile()));
            QVERIFY(QDir().mkdir(settingsFile()));
        }
        break;
    case Fault::Garbage:
        QVERIFY(writeAll(settingsFile(), QByteArray("[General\n\x01\x02 garbage \xff\xfe=\n")));
        break;
    case Fault::OtherType:
        store(QStringLiteral("CompanyName"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        break;
    case Fault::FolderInPlace:
        QVERIFY(QFile::remove(settingsFile()));
        QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral("/inside")));
        break;
    case Fault::ReadOnlyFile:
        makeReadOnly(settingsFile());
        break;
    case Fault::Fifo:
        QVERIFY(QFile::remove(settingsFile()));
        QVERIFY(SpecialFiles::makeFifo(settingsFile()));
        break;
    case Fault::Device:
        QVERIFY(QFile::remove(settingsFile()));
        if (!SpecialFiles::makeDevice(settingsFile())) {
            skipped = true;
            QSKIP("only a privileged user may make a device node");
        }
        break;
    default:
        break;
    }
}

void TestFaults::settingsFault_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("shown");   // what the dialog tells when it opens, or empty
    QTest::addColumn<QString>("refused"); // what it tells at OK, or empty when OK goes through
    QTest::addColumn<QString>("kept");    // where it says at OK the old file is kept, or empty

    const QString readCz = QStringLiteral("Uložené kontaktní údaje nelze přečíst.\n\n");
    const QString readEn = QStringLiteral("The stored contact details cannot be read.\n\n");
    const QString saveCz = QStringLiteral("Kontaktní údaje se nepodařilo uložit.\n\n");
    const QString saveEn = QStringLiteral("The contact details could not be saved.\n\n");

    // A store that cannot be opened holds nothing up and is no news.
    QTest::newRow("cannot be opened")
        << Language::Czech << Fault::CannotOpen << QString() << QString() << QString();
    QTest::newRow("unreadable") << Language::English << Fault::Unreadable << QString()
                                << saveEn + QStringLiteral("The settings cannot be written to %1")
                                << QString();
    // Written anew, the file loses what could not be read: it is kept first.
    QTest::newRow("garbage") << Language::Czech << Fault::Garbage
                             << readCz + QStringLiteral("Soubor nastavení %1 je poškozený.")
                             << QString()
                             << QStringLiteral(
                                    "Soubor nastavení %1 nešlo přečíst celý, proto je jeho "
                                    "dřívější obsah uschován v souboru %1.damaged.");
    QTest::newRow("value of another type")
        << Language::English << Fault::OtherType
        << readEn + QStringLiteral("The value \"CompanyName\" in %1 is not text.") << QString()
        << QString();
    QTest::newRow("folder in place")
        << Language::Czech << Fault::FolderInPlace << QString()
        << saveCz + QStringLiteral("Nastavení nelze zapsat do %1: na místě souboru je složka.")
        << QString();
    QTest::newRow("read-only file")
        << Language::English << Fault::ReadOnlyFile << QString()
        << saveEn + QStringLiteral("The settings cannot be written to %1: access is denied.")
        << QString();
    QTest::newRow("read-only disk")
        << Language::Czech << Fault::ReadOnlyDisk << QString()
        << saveCz + QStringLiteral("Nastavení nelze zapsat do %1: disk je jen pro čtení.")
        << QString();
    QTest::newRow("disk full") << Language::English << Fault::DiskFull << QString()
                               << saveEn
                                      + QStringLiteral(
                                          "The settings cannot be written to %1: the disk is full.")
                               << QString();
    // Neither opened (a FIFO would wait for a writer for good) nor replaced.
    QTest::newRow("FIFO in place")
        << Language::English << Fault::Fifo
        << readEn
               + QStringLiteral("The settings are neither read nor written: %1 is a named pipe "
                                "(FIFO), not a file.")
        << saveEn
               + QStringLiteral("The settings are neither read nor written: %1 is a named pipe "
                                "(FIFO), not a file.")
        << QString();
    QTest::newRow("device in place")
        << Language::Czech << Fault::Device
        << readCz
               + QStringLiteral("Nastavení se nečte ani nezapisuje: %1 je zařízení, nikoli soubor.")
        << saveCz
               + QStringLiteral("Nastavení se nečte ani nezapisuje: %1 je zařízení, nikoli soubor.")
        << QString();
}

void TestFaults::settingsFault()
{
    QFETCH(Language, language);
    QFETCH(Fault, fault);
    QFETCH(QString, shown);
    QFETCH(QString, refused);
    QFETCH(QString, kept);

    const QString folder = QFileInfo(settingsFile()).absolutePath();
    makeSettingsFault(fault);
    if (skipped || QTest::currentTestFailed())
        return;
    const mode_t type = SpecialFiles::typeAt(settingsFile());
    std::optional<SpecialFiles::FifoWatch> watch;
    if (fault == Fault::Fifo)
        watch.emplace(settingsFile());

    switchTo(*form, language);
    configure();
    const QStringList before = state();
    const QByteArray settingsBefore = type == S_IFREG ? readAll(settingsFile()) : QByteArray();
    const QByteArray earlier = "{\\rtf1 the earlier order}";
    QVERIFY(writeAll(documentPath(), earlier));

    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const QString location = QDir::toNativeSeparators(settingsFile());
    QStringList expected;
    if (!shown.isEmpty())
        expected << shown.arg(location);
    if (!refused.isEmpty())
        expected << refused.arg(location);
    if (!kept.isEmpty())
        expected << kept.arg(location);
    QStringList told;
    for (const auto &[icon, text] : std::as_const(boxes))
        told << text;
    if (fault == Fault::Unreadable) // the reason depends on who the test runs as
        QVERIFY2(told.size() == 1 && told[0].startsWith(expected[0]) && told[0].contains(location),
                 qPrintable(told.join(u'\n')));
    else
        QCOMPARE(told, expected);
    for (const auto &[icon, text] : std::as_const(boxes))
        QCOMPARE(icon, kept.isEmpty() || text != told.last() ? QMessageBox::Critical
                                                             : QMessageBox::Information);
    QCOMPARE(state(), before);
    if (watch)
        QVERIFY2(!watch->opened(), "the FIFO was opened");
    if (!kept.isEmpty())
        QCOMPARE(readAll(settingsFile() + QStringLiteral(".damaged")), settingsBefore);

    if (refused.isEmpty()) {
        // The order goes on: the document is made from what the dialog holds.
        QTRY_VERIFY(QFile::exists(startedMarker));
        QVERIFY(readAll(documentPath()).contains("Nov\xe1 firma"));
        if (fault == Fault::CannotOpen) {
            QCOMPARE(readAll(folder), QByteArray("not a folder"));
        } else {
            QSettings stored(QStringLiteral("Talvaro"), QStringLiteral("Formular"));
            QCOMPARE(stored.value("CompanyName"), QVariant(QStringLiteral("Nová firma")));
            if (fault == Fault::OtherType) // the other values stay
                QCOMPARE(stored.value("Telephone"), QVariant(QStringLiteral("+420 111")));
        }
    } else {
        // The dialog kept what was typed; given up, nothing was made and
        // the store is as it was.
        QCOMPARE(keptAfterRefusal, QStringLiteral("Nová firma"));
        QCOMPARE(readAll(documentPath()), earlier);
        QVERIFY(!QFile::exists(startedMarker));
        if (type == S_IFREG)
            QCOMPARE(readAll(settingsFile()), settingsBefore);
        QCOMPARE(SpecialFiles::typeAt(settingsFile()), type);
    }
}

void TestFaults::pictureNotDecoded_data()
{
    QTest::addColumn<QByteArray>("content"); // of every picture; empty: none there
    QFile real(QStringLiteral(":/pictures/19.jpg"));
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QByteArray jpeg = real.readAll();

    // The frame header says 65535 x 65535 pixels: 16 GB once decoded.
    QByteArray huge = jpeg;
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    QVERIFY(frame > 0);
    huge.replace(frame + 5, 4, "\xFF\xFF\xFF\xFF");

    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not a picture") << QByteArray("\xFF\xD8\xFF\xE0 not really a picture");
    QTest::newRow("cut short") << jpeg.left(jpeg.size() / 3);
    QTest::newRow("too large to decode") << huge;
}

void TestFaults::pictureNotDecoded()
{
    QFETCH(QByteArray, content);
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    if (!content.isNull()) {
        for (int number = 1; number <= 37; ++number)
            QVERIFY(writeAll(pictures.filePath(QStringLiteral("%1.jpg").arg(number)), content));
    }
    configure();
    const QStringList before = state();
    Pictures::setDirectory(pictures.path());

    // Over an accessory, a model and the grid the information still shows.
    auto *accessory = child<TCheckBox>(form.get(), "CheckBox30");
    QTest::mouseMove(accessory, QPoint(31, 8));
    QTest::mouseMove(accessory, QPoint(30, 8));
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("---"));
    QCOMPARE(child<QLabel>(form.get(), "Label15")->text(), QStringLiteral("10835,-"));
    auto *model = child<QWidget>(form.get(), "CheckBoxRV8");
    QTest::mouseMove(model, QPoint(41, 12));
    QTest::mouseMove(model, QPoint(40, 12));
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("RV8"));
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(1, 1).center());
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("VM101"));
    QVERIFY(!child<TImage>(form.get(), "Image1")->grab().isNull());

    // The diagram viewer opens, shows what it can, and closes.
    QTest::mouseClick(child<QWidget>(form.get(), "BitBtn3"), Qt::LeftButton);
    QTRY_VERIFY(!form->imageForm()->isVisible());
    QCOMPARE(otherWindows, QStringList{QStringLiteral("ImageForm")});

    QVERIFY(boxes.isEmpty()); // nothing the user could do about it
    QCOMPARE(state(), before);

    // With the pictures back, the next item shows its picture again.
    Pictures::setDirectory(QStringLiteral(":/pictures"));
    auto *next = child<TCheckBox>(form.get(), "CheckBox31");
    QTest::mouseMove(next, QPoint(31, 8));
    QTest::mouseMove(next, QPoint(30, 8));
    QCOMPARE(form->shownPicture(), 37);
}

void TestFaults::wordProcessorMissing_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("program"); // empty: the desktop's opener, which is not there either
    QTest::addColumn<QString>("warning"); // %1 the document's full path

    // The word processor that could not be started is named, with the
    // system's reason (here in the tests' C locale) and the document.
    const auto czech = [](const QString &program, const char *reason) {
        return QStringLiteral(
                   "Textový editor „%1“ nelze spustit: %2.\nDokument je uložen v souboru ")
                   .arg(program, QString::fromUtf8(reason))
               + QStringLiteral("%1.");
    };
    const auto english = [](const QString &program, const char *reason) {
        return QStringLiteral(
                   "The word processor \"%1\" could not be started: %2.\nThe document is saved as ")
                   .arg(program, QLatin1StringView(reason))
               + QStringLiteral("%1.");
    };
    const QString missing = QStringLiteral("/nonexistent/word-processor");
    const QString notExecutable = tools->filePath(QStringLiteral("not-executable"));
    QVERIFY(writeAll(notExecutable, "#!/bin/sh\n"));
    // The toolkit's own words come in Czech with its translations.
    QTest::newRow("named program not there, Czech")
        << Language::Czech << missing
        << czech(missing, "Nepodařilo se najít žádný takový soubor nebo adresář");
    QTest::newRow("named program not there, English")
        << Language::English << missing << english(missing, "No such file or directory");
    QTest::newRow("no program, no desktop opener, English")
        << Language::English << QString()
        << english(QStringLiteral("xdg-open"), "No such file or directory");
    QTest::newRow("not executable, English")
        << Language::English << notExecutable << english(notExecutable, "Permission denied");
    QTest::newRow("a folder, Czech")
        << Language::Czech << tools->path() << czech(tools->path(), "Is a directory");
}

void TestFaults::wordProcessorMissing()
{
    QFETCH(Language, language);
    QFETCH(QString, program);
    QFETCH(QString, warning);

    store(QStringLiteral("WordProcessor"), program);
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    if (program.isEmpty())
        qputenv("PATH", QFile::encodeName(workDir->path())); // no xdg-open there

    QVERIFY(writeAll(documentPath(), "{\\rtf1 the earlier order}"));
    switchTo(*form, language);
    configure();
    const QStringList before = state();

    generate();
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(boxTexts(QMessageBox::Warning),
             QStringList{warning.arg(QDir::toNativeSeparators(documentPath()))});
    QCOMPARE(boxes.size(), 1);
    // The document is where the warning says, whole.
    const QByteArray document = readAll(documentPath());
    QVERIFY(document.startsWith("{\\rtf1"));
    QVERIFY(document.contains("Nov\xe1 firma"));
    QVERIFY(document.endsWith("}\r\n \r\n"));
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{QStringLiteral("formular.rtf")});
    QCOMPARE(state(), before);
    QCOMPARE(
        QSettings(QStringLiteral("Talvaro"), QStringLiteral("Formular")).value("WordProcessor"),
        QVariant(program));

    // The window is usable again: its cursor is back and the grid follows
    // the pointer.
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(3, 5).center());
    QTest::mouseMove(grid, grid->clientOrigin() + grid->cellRect(1, 1).center());
    QCOMPARE(child<QLabel>(form.get(), "Label14")->text(), QStringLiteral("VM101"));
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
