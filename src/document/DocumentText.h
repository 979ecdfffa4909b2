#pragma once

#include "document/OrderSnapshot.h"

#include <QByteArray>

namespace DocumentText {

// The order document: the template's lines (CR LF separated) with every
// placeholder replaced from the order, the catalogue and the contact details,
// each line followed by CR LF. The accessory boxes count as the order rules
// show them. Typed values are written as RTF text in Windows-1250.
QByteArray generate(const QByteArray &templateBytes, const OrderSnapshot &order);

// The embedded template of a language ("SABLONA_CZ" or "SABLONA_EN").
QByteArray templateFor(Language language);

} // namespace DocumentText
