#pragma once

#include <QByteArray>
#include <QString>

// Writing the order document: whole or not at all, so that a failed run
// leaves the previous document as it was.
namespace DocumentFile {

// The order document's name, in the folder the program was started from.
inline constexpr const char *DefaultName = "formular.rtf";

// False with the system's reason in *error.
bool write(const QString &path, const QByteArray &document, QString *error);

} // namespace DocumentFile
