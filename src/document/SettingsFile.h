#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

// The settings file where there is no registry, handled as the bytes on
// disk. QSettings alone cannot be trusted with it: it hands the next object
// on an unchanged file what it parsed before, with a status that no longer
// tells the file was damaged, and on a nearly full disk it commits a file cut
// short and reports no error. So the file is read here, parsed by QSettings
// on a private copy, rewritten there, checked, and only then put in place.
//
// Failures are the system's error numbers (errno); -1 when the system gave
// none.
namespace SettingsFile {

struct Content
{
    QByteArray bytes;
    bool exists = false; // nothing stands at the file's name
    mode_t mode = 0;     // its permissions, a link's target's for a link
};

// Reads the file, following a link to a file; a missing file is empty.
// Nothing but a plain file is read.
std::optional<Content> read(const QString &path, int *error);

// The settings that bytes hold, as a fresh parse sees them.
class Parsed
{
public:
    explicit Parsed(const QByteArray &bytes);
    ~Parsed();
    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;

    // False when no private copy could be made; nothing else can be used then.
    bool isValid() const { return m_settings != nullptr; }

    QSettings &settings() { return *m_settings; }

    // Whether a line could not be read: one that QSettings cannot parse, or
    // a key with bytes that spell no name (not UTF-8, control characters).
    bool damaged() const { return m_damaged; }

    // Writes the changes made to settings() and returns the bytes that now
    // hold them, once a fresh parse of those bytes gives every value back;
    // nothing when they could not be written whole.
    std::optional<QByteArray> rewritten();

private:
    QString m_file, m_checked; // the copy, and the name it is read back under
    std::unique_ptr<QSettings> m_settings;
    bool m_damaged = false;
};

// Whether `after` lacks a line of `before` that was there: a line that could
// not be read, a comment, a value it spells otherwise. The lines of the
// values named in `replaced` (keys of the General section) are new anyway and
// do not count, unless they held bytes that are not UTF-8 text.
bool dropsLines(const QByteArray &before, const QByteArray &after,
                const QList<QByteArray> &replaced);

// Puts bytes in the place of the file (of a link's target) whole or not at
// all: every byte written and on the disk before the old file is replaced.
// 0, or why not.
int replace(const QString &path, const QByteArray &bytes);

// Keeps content beside the file with the file's own permissions, under the
// first name after those of earlier copies: "<path>.damaged",
// "<path>.damaged.2", ... Nothing there is overwritten or followed. The
// copy's path, or nothing with *error set; no partial copy is left.
std::optional<QString> keepCopy(const QString &path, const Content &content, int *error);

} // namespace SettingsFile
