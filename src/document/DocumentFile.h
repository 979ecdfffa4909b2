#pragma once

#include "i18n/Language.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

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

// Writes content to path whole or not at all: a failure leaves an earlier
// document as it was. An earlier document keeps its permissions.
Result write(const QString &path, const QByteArray &content);

// Why the document could not be written to path, for the user; empty when
// it was written.
QString describe(const Result &result, const QString &path, Language language);

// The folder the program works in, as the user knows it, also once it has
// been deleted (its last name then).
QString workingFolder();

// The full path of path for the user, in the platform's notation.
QString displayPath(const QString &path);

// Held while one order form writes the document and hands it to the word
// processor, so that two order forms started in one folder do not replace
// each other's document before it is shown. The lock file lies beside the
// document and is removed when released; one left by an order form that
// ended without releasing it is taken over.
class Lock
{
public:
    enum class Status {
        Locked,
        Busy,     // another order form holds it
        InTheWay, // something that is not a file stands at the lock's name
        NotTaken, // the folder takes no lock file; the write will tell why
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

private:
    QString m_fileName;
    Kind m_inTheWay = Kind::None;
    std::unique_ptr<QLockFile> m_lock;
};

// Why the lock of the document at documentPath was not taken, for the user,
// with each path as shown() gives it; empty when it is held or when the
// folder takes no lock file (the write then tells what is wrong).
QString describe(Lock::Status status, const Lock &lock, const QString &documentPath,
                 Language language, QString (*shown)(const QString &) = displayPath);

} // namespace DocumentFile
