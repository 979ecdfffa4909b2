#pragma once

#include "document/OrderSnapshot.h"
#include "document/Settings.h"
#include "order/Order.h"

#include <QByteArray>

// The order document made from an order value alone: what the generate
// button writes, without a window.
namespace OrderDocument {

// The contact lines' captions in the order's language with the typed texts.
ContactDetails contactDetails(const TSettings::Contact &typed, Language language);

// The document in the order's language.
QByteArray generate(const Order &order, const ContactDetails &contact);

} // namespace OrderDocument
