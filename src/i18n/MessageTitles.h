#pragma once

#include <QString>

// The titles of the standard message boxes: the toolkit's own words, in
// English whatever the language of the form, as the buttons' captions are.
// Without one the box would show the program's name.
namespace MessageTitles {

inline QString warning()
{
    return QStringLiteral("Warning");
}

inline QString confirmation()
{
    return QStringLiteral("Confirm");
}

inline QString information()
{
    return QStringLiteral("Information");
}

inline QString error()
{
    return QStringLiteral("Error");
}

} // namespace MessageTitles
