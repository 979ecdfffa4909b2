#include "document/DocumentFile.h"

#include <QSaveFile>

namespace DocumentFile {

bool write(const QString &path, const QByteArray &document, QString *error)
{
    // What write() buffered reaches the disk only at the flush, and commit()
    // would put even a file the full disk left empty in the document's place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()
        || !file.flush() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace DocumentFile
