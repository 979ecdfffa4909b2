/*
 * Joins the typed contact texts with their captions and fills the template of the order's
 * language. The captions follow the language given to contactDetails(), the template follows
 * order.language, so callers must pass the same one to both.
 */
#include "document/OrderDocument.h"

#include "document/DocumentText.h"
#include "i18n/Texts.h"

namespace OrderDocument {

ContactDetails contactDetails(const TSettings::Contact &typed, Language language)
{
    return {.companyCaption = Texts::CompanyCaption.text(language),
            .company = typed.company,
            .addressCaption = Texts::AddressCaption.text(language),
            .address = typed.address,
            .personCaption = Texts::PersonCaption.text(language),
            .person = typed.person,
            .telephoneCaption = Texts::TelephoneCaption.text(language),
            .telephone = typed.telephone,
            .emailCaption = QString::fromLatin1(Texts::EmailCaption),
            .email = typed.email};
}

QByteArray generate(const Order &order, const ContactDetails &contact)
{
    // The braces build a temporary snapshot with copies of both values; it lives until the call
    // returns, as long as the filler refers to it.
    return DocumentText::generate(DocumentText::templateFor(order.language), {order, contact});
}

} // namespace OrderDocument
