#pragma once

#include <QByteArray>
#include <QStringView>

// The order document declares Windows-1250 ("\ansicpg1250") and one fallback
// byte per Unicode escape ("\uc1"); everything the program puts into it goes
// through here.
namespace Cp1250 {

// Text for insertion into the RTF body: "\", "{" and "}" escaped, a tab as
// "\tab ", each line break (CR LF, CR, LF, U+2028, U+2029) as "\line ", other
// control characters dropped, characters of the code page as their raw
// Windows-1250 byte and all others as "\uN?" per UTF-16 unit.
QByteArray rtfText(QStringView text);

} // namespace Cp1250
