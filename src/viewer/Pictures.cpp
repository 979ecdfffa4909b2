/*
 * Builds a picture's path from its number and decodes the JPEG afresh on every load, caching no
 * image.
 */
#include "viewer/Pictures.h"

#include <QImageReader>

namespace Pictures {

namespace {

QString &directory()
{
    static QString path = QStringLiteral(":/pictures");
    return path;
}

int decodes = 0;

} // namespace

QString path(int number)
{
    return QStringLiteral("%1/%2.jpg").arg(directory()).arg(number);
}

QImage load(int number)
{
    // Counted before reading, so failed loads count too.
    ++decodes;
    QImageReader reader(path(number), "jpeg");
    return reader.read();
}

int decodeCount()
{
    return decodes;
}

void setDirectory(const QString &path)
{
    directory() = path;
}

} // namespace Pictures
