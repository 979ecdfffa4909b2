#pragma once

#include "order/Order.h"

#include <QString>

// Everything the order document is made from: the order and the customer's
// contact details as the contact dialog had them when the document was
// asked for.

struct ContactDetails
{
    // The captions of the contact dialog's group boxes, in the UI language,
    // each ending in ": ", and the texts typed into its edits.
    QString companyCaption, company;
    QString addressCaption, address;
    QString personCaption, person;
    QString telephoneCaption, telephone;
    QString emailCaption, email;
};

struct OrderSnapshot
{
    Order order;
    ContactDetails contact;
};
