#pragma once

#include <QString>

// Paths of what the program ships inside itself.
namespace Resources {

inline QString picture(int number)
{
    return QStringLiteral(":/pictures/%1.jpg").arg(number);
}


} // namespace Resources
