#pragma once

#include "i18n/Language.h"
#include "order/Order.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

struct LocalizedText;

// Saved orders: a JSON text with a format version, readable by people and by
// every later version of the program.
//
//   {
//     "format": "rv8-order", "version": 1, "language": "cs" | "en",
//     "model": "RV8" | "RV8W" | "KX203" | null,
//     "channels": [{"channel": 1..16, "module": type code, "order_code": ..., "note": ...}],
//     "accessories": [{"number": 1..31, "order_code": ...}],
//     "adapter_variant": 0..2, "cable_variant": 0..2
//   }
//
// Only channels with a module or a note are listed; "module" and "order_code"
// go together and are checked against each other, and so is an accessory's
// order code against its number (for the adapter and the cable, the code of
// the chosen variant).
namespace OrderFile {

inline constexpr const char *Format = "rv8-order";
inline constexpr int Version = 1;
// The file name pattern and the MIME type of saved orders.
inline constexpr const char *Suffix = "rv8order";
inline constexpr const char *MimeType = "application/x-rv8-order";
// A saved order is a few kilobytes: sixteen notes of a line or two. What is
// opened is bounded so that the largest file taken, shown in the window,
// stays within some 100 MB of memory: a file of at most MaxSizeMiB, no note
// longer than MaxNoteLength characters (the megabyte that a pasted note may
// have), and at most MaxValues JSON values (an order has fewer than 200),
// whose number the parse's memory follows far more than the text's size.
// An order beyond these is not saved either.
inline constexpr qint64 MaxSizeMiB = 2;
inline constexpr qsizetype MaxNoteLength = 1024 * 1024;
inline constexpr qsizetype MaxValues = 10000;

// Why a file could not be taken, for the user in either language.
struct Problem
{
    const LocalizedText *text = nullptr;
    QStringList arguments;

    QString message(Language language) const;
};

QByteArray toJson(const Order &order);
// The same text with members of the caller's own beside the order's; a
// reader of orders passes over them.
QByteArray toJson(const Order &order, const QJsonObject &extra);

// The order of a file's text, or nothing with the reason in *problem. What
// is taken is always an order the window can show (the model's locks and the
// language's rules applied).
std::optional<Order> fromJson(const QByteArray &text, Problem *problem);

// Reads a file whole; never follows into a folder or waits on a pipe.
std::optional<Order> load(const QString &path, Problem *problem);

// Writes the file whole or not at all; false with the reason in the order's
// language: the limits above, what the program knows of the case (missing
// folder, permission, a folder, a full disk), else the system's words quoted.
bool save(const QString &path, const Order &order, QString *error);
// The same safe write for a text made by toJson.
bool saveText(const QString &path, const QByteArray &text, QString *error);

// A name typed for a saved order with the suffix that makes it one: added
// unless the name already ends in it, whatever dots the name holds.
QString withSuffix(const QString &path);

// What stands at a saved order's name: enough to tell, before the window
// saves there again, whether it is still the file that the window opened or
// last saved, or whether another window or program has changed it or put
// something else in its place since.
struct Stamp
{
    bool exists = false;
    bool link = false; // a symbolic link stands at the name itself
    QString target;    // where the name leads, links resolved
    QByteArray digest; // of the file's bytes; empty for what is not a file

    bool operator==(const Stamp &) const = default;
};

// Looks at path without opening anything that is not a plain file.
Stamp stamp(const QString &path);

} // namespace OrderFile
