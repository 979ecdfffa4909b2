#include "document/Settings.h"

#include "catalogue/Product.h"
#include "document/DocumentFile.h"
#include "document/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>

#include <memory>
#include <optional>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using Contact = TSettings::Contact;
using Failure = TSettings::Failure;
using Reason = Failure::Reason;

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
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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

bool fail(Failure *failure, Reason reason, const QStringList &values = {})
{
    if (failure)
        *failure = Failure{reason, values, TSettings::location()};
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

// Why a file could not be read or written, from the system's error number
// when it gave one, else from what stands in the way.
Reason reasonFor(int error, const QString &file)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Reason::DiskFull;
    case EROFS:
        return Reason::ReadOnlyDisk;
    case EACCES:
    case EPERM:
        return Reason::AccessDenied;
    case EISDIR:
        return Reason::FolderInPlace;
    default:
        return writeObstacle(file).value_or(Reason::NotWritten);
    }
}

bool makeFolder(const QString &file)
{
    // Opening a registry key with creation allowed has, for a settings file,
    // its folder as counterpart; the file itself appears with the first write.
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

// The store as it is on disk now, parsed afresh; nothing when it cannot be read.
std::unique_ptr<SettingsFile::Parsed> readStore(const QString &file,
                                                SettingsFile::Content *content = nullptr,
                                                int *error = nullptr)
{
    int failed = 0;
    const std::optional<SettingsFile::Content> read = SettingsFile::read(file, &failed);
    if (error)
        *error = failed;
    if (!read)
        return nullptr;
    if (content)
        *content = *read;
    auto parsed = std::make_unique<SettingsFile::Parsed>(read->bytes);
    if (!parsed->isValid())
        return nullptr;
    return parsed;
}

// How long a save waits for another program that is writing the store.
constexpr int LockWaitMs = 5000;

} // namespace

bool TSettings::loadContact(Contact &contact, Failure *failure) const
{
    if (const std::optional<Obstruction> found = obstruction(false))
        return fail(failure, *found);
    const QString file = storeFile();
    if (!makeFolder(file))
        return fail(failure, Reason::Unavailable);
    const std::unique_ptr<SettingsFile::Parsed> store = readStore(file);
    if (!store)
        return fail(failure, Reason::Unavailable);

    QStringList unreadable;
    for (const ContactValue &value : ContactValues) {
        if (const std::optional<QString> text = asText(store->settings().value(name(value.name))))
            contact.*value.text = *text;
        else
            unreadable << name(value.name);
    }
    if (!unreadable.isEmpty())
        return fail(failure, Reason::NotText, unreadable);
    if (store->damaged())
        return fail(failure, Reason::Damaged);
    return true;
}

bool TSettings::saveContact(const Contact &contact, Failure *failure, QString *keptCopy)
{
    if (const std::optional<Obstruction> found = obstruction(true))
        return fail(failure, *found);
    const QString file = storeFile();
    if (!makeFolder(file))
        return fail(failure, Reason::Unavailable);
    if (QFileInfo(file).isDir())
        return fail(failure, Reason::FolderInPlace);
    // The lock QSettings takes, so that another program writing the store
    // meanwhile, an earlier version of this one included, is waited for.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return fail(failure, writeObstacle(file).value_or(Reason::NotWritten));

    // A store that could not be read is left alone: it is written whole, and
    // whatever else it holds would be lost.
    SettingsFile::Content before;
    int error = 0;
    const std::unique_ptr<SettingsFile::Parsed> store = readStore(file, &before, &error);
    if (!store)
        return fail(failure, error ? reasonFor(error, file) : Reason::NotWritten);
    for (const ContactValue &value : ContactValues)
        store->settings().setValue(name(value.name), contact.*value.text);
    store->settings().remove(name(StaleContactPerson));
    const std::optional<QByteArray> after = store->rewritten();
    if (!after)
        return fail(failure, Reason::NotWritten);

    // What the rewrite would lose (lines that could not be read, comments,
    // values it spells otherwise) is kept before the file is written anew; a
    // copy that cannot be made stops the write.
    std::optional<QString> copy;
    QList<QByteArray> replaced = {StaleContactPerson};
    for (const ContactValue &value : ContactValues)
        replaced << value.name;
    if (SettingsFile::dropsLines(before.bytes, *after, replaced)) {
        copy = SettingsFile::keepCopy(file, before, &error);
        if (!copy)
            return fail(failure, reasonFor(error, file));
    }
    if (const int failed = SettingsFile::replace(file, *after))
        return fail(failure, reasonFor(failed, file));
    if (copy && keptCopy)
        *keptCopy = QDir::toNativeSeparators(*copy);
    return true;
}

QString TSettings::wordProcessor() const
{
    if (obstruction(false))
        return {};
    const std::unique_ptr<SettingsFile::Parsed> store = readStore(storeFile());
    if (!store)
        return {};
    return asText(store->settings().value(name(WordProcessorValue))).value_or(QString());
}

QString TSettings::location()
{
    return QDir::toNativeSeparators(storeFile());
}
