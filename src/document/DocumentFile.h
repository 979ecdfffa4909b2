#pragma once

#include "i18n/Language.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLockFile;
struct LocalizedText;

// The order document on disk. It has a fixed name in the working folder,
// which other people may share, so nothing is ever written through a link
// there or over something that is not a plain file: the new document is
// written beside the old one and renamed into its place, and only a regular
// file (or nothing) at the document's name is replaced.
namespace DocumentFile {

// The order document's name, in the folder the program was started from.
inline constexpr const char *DefaultName = "formular.rtf";

// What stands at a path.
enum class Kind {
    None,         // nothing, or nothing that can be looked at
    Regular,      // a plain file
    Link,         // a symbolic link (not followed)
    DanglingLink, // a symbolic link to nothing (when links are followed)
    Folder,
    Device,
    Fifo,
    Socket,
    Other,
};

enum class Links { Keep, Follow };

// Looks without opening anything, so that a device or a FIFO there is not
// touched; with Links::Follow a link counts as what it leads to.
Kind kindAt(const QString &path, Links links = Links::Keep);

// What stands there, for the user ("a folder"); empty for None and Regular.
QString kindText(Kind kind, Language language);

struct Result
{
    enum class Status {
        Written,
        InTheWay,   // something that is not a file stands at the name; left as it is
        FolderGone, // the folder was deleted (or moved away while in use)
        Failed,     // the system refused; error holds its reason
    };
    Status status = Status::Failed;
    Kind inTheWay = Kind::None; // for InTheWay
    QString error;              // for Failed
};

// A sentence for the user: the text and what fills its %1, %2, ...
struct Message
{
    const LocalizedText *text = nullptr;
    QStringList arguments;

    QString in(Language language) const; // empty when there is no text
};

// Writes content to path whole or not at all: a failure leaves an earlier
// document as it was. An earlier document keeps its permissions.
Result write(const QString &path, const QByteArray &content);

// Why the document could not be written to path, for the user; empty when
// it was written.
QString describe(const Result &result, const QString &path, Language language);
Message explain(const Result &result, const QString &path, Language language);

// Whether the two paths name one file (the same file system and inode on
// Unix): through a link, a hard link or two spellings of one path. False
// when either is not there.
bool sameFile(const QString &first, const QString &second);

// The folder the program works in, as the user knows it, also once it has
// been deleted (its last name then).
QString workingFolder();

// The full path of path for the user, in the platform's notation.
QString displayPath(const QString &path);

// Held while one order form writes the document and hands it to the word
// processor, so that two order forms started in one folder do not replace
// each other's document before it is shown. The lock file lies beside the
// document and is removed when released; one left by an order form that
// ended without releasing it is taken over, except that of another user in
// a shared folder (one with the sticky bit, as /tmp), which only its owner
// may remove.
class Lock
{
public:
    enum class Status {
        Locked,
        Busy,       // another order form holds it
        LeftBehind, // another user's order form ended and left it; we may not remove it
        InTheWay,   // something that is not a file stands at the lock's name
        NotTaken,   // the folder takes no lock file; the write will tell why
    };

    explicit Lock(const QString &documentPath);
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    // Tries for at most wait while another order form holds the lock.
    Status acquire(std::chrono::milliseconds wait);
    void release();

    QString fileName() const { return m_fileName; }
    Kind inTheWay() const { return m_inTheWay; }
    // For LeftBehind: the user who left the lock (the name, else the number)
    // and since when it has been there.
    QString owner() const { return m_owner; }
    QDateTime since() const { return m_since; }

    // Why the document was not written, for a status other than Locked and
    // NotTaken; the document's path as the user gave it.
    Message explain(Status status, const QString &documentPath, Language language) const;

private:
    bool leftBehind();

    QString m_fileName;
    Kind m_inTheWay = Kind::None;
    QString m_owner;
    QDateTime m_since;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace DocumentFile
