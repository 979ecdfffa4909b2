#pragma once

#include <QImage>
#include <QString>

// The product pictures and block diagrams, numbered 1 to 37, decoded from
// the embedded JPEG files when they are shown.
namespace Pictures {

// Where picture number is read from.
QString path(int number);

// Null when the picture is missing or cannot be decoded.
QImage load(int number);

// How many pictures have been decoded so far; the window decodes a picture
// only when the pointer reaches a new item.
int decodeCount();

// Where the pictures are read from: ":/pictures" unless changed (the tests
// point it at broken files).
void setDirectory(const QString &directory);

} // namespace Pictures
