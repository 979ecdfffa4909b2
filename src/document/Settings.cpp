#include "document/Settings.h"

#include "catalogue/Product.h"
#include "document/DocumentFile.h"
#include "i18n/Texts.h"

#ifdef Q_OS_WIN
#include "platform/WinSettings.h"

#include <qt_windows.h>

#include <iterator>
#include <vector>
#else
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

using Contact = TSettings::Contact;
using Failure = TSettings::Failure;
using Reason = Failure::Reason;

#ifdef Q_OS_WIN

// The registry holds the values as typed, which QSettings would not: it
// marks a text that begins with "@" and decodes one written as "@ByteArray(...)",
// and it falls back on the machine's hive for a value the user lacks.

std::wstring &storeKey()
{
    static std::wstring key = WinSettings::FormularKey;
    return key;
}

QString registryLocation()
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + QString::fromStdWString(storeKey());
}

// The contact's fields in the same order as the registry's.
QString Contact::*const ContactFields[] = {&Contact::company, &Contact::address, &Contact::person,
                                           &Contact::telephone, &Contact::email};
std::wstring WinSettings::Contact::*const WinContactFields[] = {
    &WinSettings::Contact::company, &WinSettings::Contact::address, &WinSettings::Contact::person,
    &WinSettings::Contact::telephone, &WinSettings::Contact::email};

WinSettings::Contact toRegistry(const Contact &contact)
{
    WinSettings::Contact stored;
    for (std::size_t i = 0; i < std::size(ContactFields); ++i)
        stored.*WinContactFields[i] = (contact.*ContactFields[i]).toStdWString();
    return stored;
}

void fromRegistry(const WinSettings::Contact &stored, Contact &contact)
{
    for (std::size_t i = 0; i < std::size(ContactFields); ++i)
        contact.*ContactFields[i] = QString::fromStdWString(stored.*WinContactFields[i]);
}

QStringList names(const std::vector<std::wstring> &values)
{
    QStringList list;
    for (const std::wstring &value : values)
        list << QString::fromStdWString(value);
    return list;
}

bool fail(Failure *failure, Reason reason, const QStringList &values = {})
{
    if (failure)
        *failure = Failure{reason, values, registryLocation()};
    return false;
}

Reason writeReason(long error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return Reason::AccessDenied;
    case ERROR_DISK_FULL:
        return Reason::DiskFull;
    default:
        return Reason::NotWritten;
    }
}

#else // a settings file

// The names of the store and of its values. Stored files and registry keys
// depend on them as spelt, "Adress" with one "d" included.
using Product::ApplicationName;
using Product::OrganizationName;

struct ContactValue
{
    const char *name;
    QString Contact::*text;
};

const ContactValue ContactValues[] = {
    {"CompanyName", &Contact::company},  {"Adress", &Contact::address},
    {"ContactPerson", &Contact::person}, {"Telephone", &Contact::telephone},
    {"Email", &Contact::email},
};

// The contact person's name as a version long ago misspelt it; saving drops it.
const char *const StaleContactPerson = "ContaktPerson";

const char *const WordProcessorValue = "WordProcessor";

QString name(const char *value)
{
    return QString::fromLatin1(value);
}

// The store is opened afresh for every call; the constructor already reads
// it, and its status tells whether that was possible.
class Store : public QSettings
{
    struct Seen
    {
        QString file;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const Seen &) const = default;
    };

    static std::optional<Seen> &damagedSeen()
    {
        static std::optional<Seen> seen;
        return seen;
    }

    Seen now() const
    {
        const QFileInfo info(fileName());
        return {fileName(), info.size(), info.lastModified()};
    }

public:
    Store()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, name(OrganizationName),
                    name(ApplicationName))
    {
        // Only the user's own values: a value missing there must read as
        // empty, not as what the organisation-wide file (~/.config/Talvaro.conf,
        // /etc/xdg/..., HKEY_LOCAL_MACHINE) holds, which would then be shown
        // and saved as the user's own.
        setFallbacksEnabled(false);
        if (status() == QSettings::FormatError)
            damagedSeen() = now();
    }

    QString location() const { return QDir::toNativeSeparators(fileName()); }

    // Whether the store's file could not be read whole. QSettings parses a
    // file once and hands the next objects that parse while the file stays
    // as it was, with a status that no longer tells; what was seen is kept
    // until the file changes.
    bool damaged() const
    {
        const std::optional<Seen> &seen = damagedSeen();
        return status() == QSettings::FormatError || (seen && *seen == now());
    }

    static void forgetDamage() { damagedSeen().reset(); }

    // Opening a registry key with creation allowed has, for a settings file,
    // its folder as counterpart; the file itself appears with the first write.
    bool makeFolder() const { return QDir().mkpath(QFileInfo(fileName()).absolutePath()); }
};

// Text is what the store keeps for a string. A byte array counts when it is
// valid UTF-8, as a hand-edited file may hold one; a number, a list or
// anything else is not the user's text and is not made into one.
std::optional<QString> asText(const QVariant &value)
{
    if (!value.isValid())
        return QString(); // no such value
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray: {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(value.toByteArray());
        if (utf8.hasError())
            return std::nullopt;
        return text;
    }
    default:
        return std::nullopt;
    }
}

// What stands in the way of writing the store's file, as far as the system
// tells; nothing when no obstacle can be found.
std::optional<Reason> writeObstacle(const QString &file)
{
    const QFileInfo info(file);
    if (info.isDir())
        return Reason::FolderInPlace;
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct statvfs disk;
    if (::statvfs(folder.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return Reason::ReadOnlyDisk;
        if (disk.f_bavail == 0)
            return Reason::DiskFull;
    }
    // The file is replaced by a new one written beside it, so the folder must
    // take new files as well.
    const bool writable =
        ::access(folder.constData(), W_OK) == 0
        && (!info.exists() || ::access(QFile::encodeName(file).constData(), W_OK) == 0);
    if (!writable) {
        if (errno == EROFS)
            return Reason::ReadOnlyDisk;
        if (errno == EACCES || errno == EPERM)
            return Reason::AccessDenied;
    }
    return std::nullopt;
}

bool fail(Failure *failure, Reason reason, const Store &store, const QStringList &values = {})
{
    if (failure)
        *failure = Failure{reason, values, store.location()};
    return false;
}

using DocumentFile::Kind;

// Something that is not a file, found where the store would open one.
struct Obstruction
{
    QString file;
    Kind kind;
};

bool fail(Failure *failure, const Obstruction &obstruction)
{
    if (failure)
        *failure = Failure{
            Reason::NotAFile, {}, QDir::toNativeSeparators(obstruction.file), obstruction.kind};
    return false;
}

bool neverRead(QIODevice &, QSettings::SettingsMap &)
{
    return false;
}

bool neverWritten(QIODevice &, const QSettings::SettingsMap &)
{
    return false;
}

// QSettings reads its files as soon as it is made, and opening a FIFO waits
// for a writer for good. Where it looks is found without opening anything:
// a format of our own, whose files never exist, is looked for in the same
// folders (the settings' folder as QSettings::setPath gives it for files).
QString storeFile()
{
    static const QString suffix = QStringLiteral("formular-probe");
    static const QSettings::Format probe =
        QSettings::registerFormat(suffix, neverRead, neverWritten);
    const QSettings located(probe, QSettings::UserScope, name(OrganizationName),
                            name(ApplicationName));
    QString file = located.fileName();
    file.chop(suffix.size());
    return file + QStringLiteral("conf");
}

// Before QSettings opens the store: the store's file may be a link to a
// file (dot-files are often kept so), or a folder, which QSettings reports
// itself; anything else is neither opened nor, when writing, replaced.
std::optional<Obstruction> obstruction(bool writing)
{
    const QString file = storeFile();
    const auto acceptable = [](Kind kind) {
        return kind == Kind::None || kind == Kind::Regular || kind == Kind::Folder;
    };
    // QSettings also reads the organisation's file beside the folder.
    const QString organisationFile = QFileInfo(file).absolutePath() + QStringLiteral(".conf");
    for (const QString &candidate : {file, organisationFile}) {
        const Kind kind = DocumentFile::kindAt(candidate, DocumentFile::Links::Follow);
        if (!acceptable(kind))
            return Obstruction{candidate, kind};
    }
    // Writing takes a lock beside the file, which QSettings reads when it
    // finds one.
    if (writing) {
        const QString lock = file + QStringLiteral(".lock");
        const Kind kind = DocumentFile::kindAt(lock);
        if (kind != Kind::None && kind != Kind::Regular)
            return Obstruction{lock, kind};
    }
    return std::nullopt;
}

// The store's file as it is, under a name of its own beside it: the first of
// "<file>.damaged", "<file>.damaged.2", ... that is free. Nothing there is
// overwritten or followed.
std::optional<QString> keepCopy(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    QFile source;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return std::nullopt;
    for (int number = 1; number <= 100; ++number) {
        QString name = file + QStringLiteral(".damaged");
        if (number > 1)
            name += u'.' + QString::number(number);
        QFile copy(name);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(name) || DocumentFile::kindAt(name) != Kind::None)
                continue;
            return std::nullopt;
        }
        const bool written = copy.write(content) == content.size() && copy.flush();
        copy.close();
        if (written && copy.error() == QFileDevice::NoError)
            return name;
        copy.remove();
        return std::nullopt;
    }
    return std::nullopt;
}

#endif

} // namespace

#ifdef Q_OS_WIN

bool TSettings::loadContact(Contact &contact, Failure *failure) const
{
    WinSettings::Contact stored = toRegistry(contact);
    const WinSettings::Result result = WinSettings::loadContact(stored, storeKey());
    fromRegistry(stored, contact); // what could not be read is as it was
    switch (result.status) {
    case WinSettings::Result::Status::Done:
        return true;
    case WinSettings::Result::Status::Unavailable:
        return fail(failure, Reason::Unavailable);
    case WinSettings::Result::Status::NotText:
    case WinSettings::Result::Status::NotWritten:
        break;
    }
    return fail(failure, Reason::NotText, names(result.values));
}

bool TSettings::saveContact(const Contact &contact, Failure *failure, QString *)
{
    // Registry values are read whole or not at all: nothing is kept aside.
    const WinSettings::Result result = WinSettings::saveContact(toRegistry(contact), storeKey());
    switch (result.status) {
    case WinSettings::Result::Status::Done:
        return true;
    case WinSettings::Result::Status::Unavailable:
        // A key that is there but that this user may not write refuses the
        // details; one that cannot be made at all lets the order go on.
        if (result.error == ERROR_ACCESS_DENIED)
            return fail(failure, Reason::AccessDenied);
        return fail(failure, Reason::Unavailable);
    case WinSettings::Result::Status::NotText:
    case WinSettings::Result::Status::NotWritten:
        break;
    }
    return fail(failure, writeReason(result.error));
}

QString TSettings::wordProcessor() const
{
    return QString::fromStdWString(WinSettings::wordProcessor(storeKey()));
}

void TSettings::setRegistryKey(const QString &key)
{
    storeKey() = key.isEmpty() ? WinSettings::FormularKey : key.toStdWString();
}

QString TSettings::registryKey()
{
    return QString::fromStdWString(storeKey());
}

QString TSettings::location()
{
    return registryLocation();
}

#else

bool TSettings::loadContact(Contact &contact, Failure *failure) const
{
    if (const std::optional<Obstruction> found = obstruction(false))
        return fail(failure, *found);
    Store store;
    if (store.status() == QSettings::AccessError || !store.makeFolder())
        return fail(failure, Reason::Unavailable, store);

    QStringList unreadable;
    for (const ContactValue &value : ContactValues) {
        if (const std::optional<QString> text = asText(store.value(name(value.name))))
            contact.*value.text = *text;
        else
            unreadable << name(value.name);
    }
    if (!unreadable.isEmpty())
        return fail(failure, Reason::NotText, store, unreadable);
    if (store.damaged())
        return fail(failure, Reason::Damaged, store);
    return true;
}

bool TSettings::saveContact(const Contact &contact, Failure *failure, QString *keptCopy)
{
    if (const std::optional<Obstruction> found = obstruction(true))
        return fail(failure, *found);
    Store store;
    if (!store.makeFolder())
        return fail(failure, Reason::Unavailable, store);
    // A store that could not be read is left alone: it is written whole, and
    // whatever else it holds would be lost.
    if (store.status() == QSettings::AccessError)
        return fail(failure, writeObstacle(store.fileName()).value_or(Reason::NotWritten), store);

    const bool damaged = store.damaged();
    if (damaged) {
        // What the file held beyond what could be read is kept before the
        // file is written anew; a copy that cannot be made stops the write.
        if (const std::optional<Reason> obstacle = writeObstacle(store.fileName()))
            return fail(failure, *obstacle, store);
        const std::optional<QString> copy = keepCopy(store.fileName());
        if (!copy)
            return fail(failure, Reason::NotWritten, store);
        if (keptCopy)
            *keptCopy = QDir::toNativeSeparators(*copy);
    }
    for (const ContactValue &value : ContactValues)
        store.setValue(name(value.name), contact.*value.text);
    store.remove(name(StaleContactPerson));
    store.sync();

    // The status keeps the first problem met, so once the file read as
    // damaged it cannot tell whether the write went through; the obstacles a
    // write can meet are looked for instead. Writing it anew mends it.
    if (damaged) {
        if (const std::optional<Reason> obstacle = writeObstacle(store.fileName()))
            return fail(failure, *obstacle, store);
        Store::forgetDamage();
        return true;
    }
    switch (store.status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError:
        return fail(failure, Reason::Damaged, store);
    case QSettings::AccessError:
        break;
    }
    return fail(failure, writeObstacle(store.fileName()).value_or(Reason::NotWritten), store);
}

QString TSettings::wordProcessor() const
{
    if (obstruction(false))
        return {};
    const Store store;
    return asText(store.value(name(WordProcessorValue))).value_or(QString());
}

QString TSettings::location()
{
    return QDir::toNativeSeparators(storeFile());
}

#endif

QString TSettings::describe(const Failure &failure, Language language)
{
    const auto text = [language](const char *cz, const char *en) {
        return LocalizedText{cz, en}.text(language);
    };
    const auto notWritten = [&](const char *cz, const char *en) {
        return text("Nastavení nelze zapsat do %1: ", "The settings cannot be written to %1: ")
                   .arg(failure.location)
               + text(cz, en);
    };

    switch (failure.reason) {
    case Reason::Unavailable:
        return text("Nastavení v %1 nelze otevřít.", "The settings in %1 cannot be opened.")
            .arg(failure.location);
    case Reason::NotText: {
        const bool czech = language == Language::Czech;
        QStringList quoted;
        for (const QString &value : failure.values)
            quoted << (czech ? QChar(0x201E) + value + QChar(0x201C)
                             : QChar(u'"') + value + QChar(u'"'));
        const QString names = quoted.join(QStringLiteral(", "));
        if (failure.values.size() == 1)
            return text("Hodnota %1 v %2 není text.", "The value %1 in %2 is not text.")
                .arg(names, failure.location);
        return text("Hodnoty %1 v %2 nejsou text.", "The values %1 in %2 are not text.")
            .arg(names, failure.location);
    }
    case Reason::Damaged:
        return text("Soubor nastavení %1 je poškozený.", "The settings file %1 is damaged.")
            .arg(failure.location);
    case Reason::FolderInPlace:
        return notWritten("na místě souboru je složka.",
                          "a folder stands in the place of the file.");
    case Reason::AccessDenied:
        return notWritten("přístup byl odepřen.", "access is denied.");
    case Reason::ReadOnlyDisk:
        return notWritten("disk je jen pro čtení.", "the disk is read-only.");
    case Reason::DiskFull:
        return notWritten("disk je plný.", "the disk is full.");
    case Reason::NotAFile:
        return Texts::SettingsNotAFile.text(language).arg(
            failure.location, DocumentFile::kindText(failure.kind, language));
    case Reason::NotWritten:
        break;
    }
    return text("Nastavení nelze zapsat do %1.", "The settings cannot be written to %1.")
        .arg(failure.location);
}
