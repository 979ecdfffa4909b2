#include "document/OrderDocument.h"

#include "document/DocumentText.h"
#include "i18n/Texts.h"
#include "order/OrderRules.h"

#include <QHash>

namespace OrderDocument {

namespace {

// The accessory captions as the panel shows them, by Tag.
QString accessoryCaption(int tag, Language language)
{
    static const QHash<QByteArray, LocalizedText> captions = [] {
        QHash<QByteArray, LocalizedText> byName;
        for (const ControlText &control : Texts::AccessorySection)
            byName.insert(QByteArray(control.objectName), control.caption);
        return byName;
    }();
    const auto found = captions.constFind("CheckBox" + QByteArray::number(tag));
    return found == captions.cend() ? QString() : found->text(language);
}

} // namespace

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

OrderSnapshot snapshot(const Order &value, const ContactDetails &contact)
{
    const Order order = OrderRules::normalized(value);
    OrderSnapshot snapshot;
    snapshot.language = order.language;
    snapshot.contact = contact;
    snapshot.model = order.model;
    for (int i = 0; i < Order::ChannelCount; ++i) {
        const OrderChannel &channel = order.channels[i];
        ChannelRow &row = snapshot.channels[i];
        if (channel.module != OrderChannel::NoModule) {
            row.moduleCell = OrderRules::moduleCell(channel.module);
            row.indexCell = QString::number(channel.module);
        }
        row.note = channel.note;
    }
    for (size_t i = 0; i < OrderRules::AccessoryPanelOrder.size(); ++i) {
        const int tag = OrderRules::AccessoryPanelOrder[i];
        snapshot.accessories[i] = {tag, accessoryCaption(tag, order.language),
                                   order.accessories[tag],
                                   OrderRules::accessoryEnabled(order, tag)};
    }
    snapshot.adapterIndex = order.adapterVariant;
    snapshot.adapterText = QString::fromLatin1(OrderRules::AdapterVariants[order.adapterVariant]);
    snapshot.cableIndex = order.cableVariant;
    snapshot.cableText = QString::fromLatin1(OrderRules::CableVariants[order.cableVariant]);
    snapshot.totalLabel = Catalogue::priceText(OrderRules::total(order));
    snapshot.moduleCount = OrderRules::moduleCount(order);
    return snapshot;
}

QByteArray generate(const Order &order, const ContactDetails &contact)
{
    return DocumentText::generate(DocumentText::templateFor(order.language),
                                  snapshot(order, contact));
}

} // namespace OrderDocument
