#include "document/DocumentText.h"

#include "document/Cp1250.h"
#include "order/OrderRules.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <optional>

namespace DocumentText {

namespace {

using Catalogue::PrislusenstviTable;

constexpr int FirstAccessoryPlaceholder = 101;

// The tags whose lines are not simply "caption _ price".
using OrderRules::AdapterTag;
using OrderRules::CableTag;
using OrderRules::CalibrationTag;
using OrderRules::CaseSetTag;
using OrderRules::WallSetTag;

using OrderRules::ExcludedByKx203;
using OrderRules::IncludedInKx203;

QByteArray bold(const QByteArray &label, const QByteArray &value)
{
    return "\\b " + label + "\\b0 " + value;
}

QString accessoryPrice(int tag, int variant)
{
    if (tag < 0 || tag >= int(PrislusenstviTable.size()) || variant < 0 || variant > 2)
        return {};
    return QString::fromLatin1(PrislusenstviTable[tag].Price[variant]);
}

// Digits only: "$_1x1" or "$_+12" are not accessory placeholders.
std::optional<int> accessoryNumber(QByteArrayView token)
{
    int number = 0;
    for (const char c : token.sliced(2)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number <= 100)
        return std::nullopt;
    return number;
}

class LineFiller
{
public:
    explicit LineFiller(const OrderSnapshot &order)
        : m_order(order),
          m_czech(order.language == Language::Czech),
          m_accessories(order.accessories),
          m_totalText(QStringLiteral("Celkem bez DPH: ") + order.totalLabel)
    {
        // Counted before anything is written; the three boxes the case
        // includes share the single assembly line.
        for (const AccessoryState &box : m_accessories)
            m_lineCount += box.checked ? 1 : 0;
        if (m_order.model == Catalogue::Model::KX203)
            m_lineCount -= 2;
    }

    QByteArray fill(QByteArrayView line)
    {
        QByteArray filled;
        filled.reserve(line.size() + 64);
        qsizetype pos = 0;
        while (true) {
            const qsizetype found = line.indexOf("$_", pos);
            if (found < 0)
                break;
            filled += line.sliced(pos, found - pos);
            const QByteArrayView token =
                line.sliced(found, std::min<qsizetype>(5, line.size() - found));
            // An unknown token stays as it is, so a hand-edited template shows
            // its mistake instead of losing text.
            filled += replacement(token).value_or(token.toByteArray());
            pos = found + token.size();
        }
        filled += line.sliced(pos);
        return filled;
    }

private:
    std::optional<QByteArray> replacement(QByteArrayView token)
    {
        if (token.size() != 5)
            return std::nullopt;
        if (const std::optional<int> number = accessoryNumber(token))
            return accessoryLine(*number);

        const ContactDetails &c = m_order.contact;
        if (token == "$_01A")
            return contactLine(c.companyCaption, c.company);
        if (token == "$_02A")
            return contactLine(c.addressCaption, c.address);
        if (token == "$_03A")
            return contactLine(c.personCaption, c.person);
        if (token == "$_04A")
            return contactLine(c.telephoneCaption, c.telephone) + " ; "
                   + contactLine(c.emailCaption, c.email);
        if (token == "$_000") {
            if (!m_order.model)
                return QByteArray(Catalogue::NoItem);
            return Cp1250::rtfText(
                QString::fromLatin1(Catalogue::model(*m_order.model).documentText));
        }
        if (token == "$_00C") {
            if (!m_order.model)
                return QByteArray();
            return Cp1250::rtfText(Catalogue::priceText(Catalogue::model(*m_order.model).price));
        }
        return channelField(token);
    }

    static QByteArray contactLine(const QString &caption, const QString &value)
    {
        return bold(Cp1250::rtfText(caption), Cp1250::rtfText(value));
    }

    // "$_nnM", "$_nnK", "$_nnC", "$_nnP" for the channels 01 to 16.
    std::optional<QByteArray> channelField(QByteArrayView token) const
    {
        const char tens = token[2];
        const char units = token[3];
        if (tens < '0' || tens > '9' || units < '0' || units > '9')
            return std::nullopt;
        const int channel = (tens - '0') * 10 + (units - '0');
        if (channel < 1 || channel > int(m_order.channels.size()))
            return std::nullopt;
        const ChannelRow &row = m_order.channels[channel - 1];

        switch (token[4]) {
        case 'M':
            return Cp1250::rtfText(row.moduleCell);
        case 'P':
            return Cp1250::rtfText(row.note);
        case 'K':
        case 'C': {
            // The index cell is only ever written by the picker; anything that
            // is not a catalogue row counts as no module.
            bool ok = false;
            const int index = row.indexCell.toInt(&ok);
            if (row.indexCell.isEmpty() || !ok || index < 0 || index >= Catalogue::ModuleRows)
                return QByteArray();
            const TModulArray &module = Catalogue::ModulTable[index];
            if (token[4] == 'K')
                return Cp1250::rtfText(QString::fromLatin1(module.OrderCode));
            return Cp1250::rtfText(Catalogue::priceText(module.Price));
        }
        default:
            return std::nullopt;
        }
    }

    AccessoryState *box(int tag)
    {
        for (AccessoryState &candidate : m_accessories) {
            if (candidate.tag == tag)
                return &candidate;
        }
        return nullptr;
    }

    bool kx203Assembly()
    {
        if (m_order.model != Catalogue::Model::KX203)
            return false;
        for (const int tag : IncludedInKx203) {
            const AccessoryState *included = box(tag);
            if (!included || !included->checked || included->enabled)
                return false;
        }
        const AccessoryState *excluded = box(ExcludedByKx203);
        return excluded && !excluded->checked && !excluded->enabled;
    }

    // The ticked boxes of the copy are the lines still to write; each is
    // unticked once its line is out, which is what moves the list along.
    QByteArray accessoryLine(int number)
    {
        if (kx203Assembly()) {
            for (const int tag : IncludedInKx203)
                box(tag)->checked = false;
            box(ExcludedByKx203)->checked = false;
            return OrderRules::Kx203AssemblyLine;
        }
        for (AccessoryState &next : m_accessories) {
            if (next.checked) {
                next.checked = false;
                return singleAccessory(next);
            }
        }
        if (m_czech) {
            if (number == FirstAccessoryPlaceholder + m_lineCount)
                return QByteArray(24, '_');
            if (number == FirstAccessoryPlaceholder + m_lineCount + 1)
                return bold(Cp1250::rtfText(m_totalText), {});
        }
        return {};
    }

    QByteArray singleAccessory(const AccessoryState &accessory) const
    {
        const QString &caption = accessory.caption;
        const auto priced = [this](const QString &text, const QString &price) {
            return m_czech ? text + QStringLiteral(" _ ") + price
                                 + QLatin1StringView(Catalogue::PriceSuffix)
                           : text;
        };

        switch (accessory.tag) {
        case CaseSetTag:
            return Cp1250::rtfText(caption + u':')
                   + (m_czech ? "\\par \\i 1ks - E8137 _ 6840,-\\par 1ks - E9137 _ 3930,-"
                                "\\par 1ks - KX206 _ 65,-\\i0"
                              : "\\par \\i 1 piece - E8137\\par 1 piece - E9137"
                                "\\par 1 piece - KX206\\i0");
        case WallSetTag:
            return Cp1250::rtfText(caption + u':')
                   + (m_czech ? "\\par \\i 1ks - E8142 _ 3360,-\\par 2ks - E9142 _ 1160,-\\i0"
                              : "\\par \\i 1 piece - E8142\\par 2 pieces - E9142\\i0");
        case AdapterTag: {
            // "E3284   (21V / 1A)": the code, the caption's item name, then the
            // bracket with the rating.
            const QString &adapter = m_order.adapterText;
            const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
            const QString item = dash < 0 ? caption : caption.left(dash);
            return Cp1250::rtfText(
                priced(adapter.left(5) + QStringLiteral(" - ") + item + adapter.mid(7),
                       accessoryPrice(AdapterTag, m_order.adapterIndex)));
        }
        case CableTag: {
            // The caption's arrow "------ >>>" points at the drop-down; its first
            // dash stays as the separator before the length.
            const qsizetype arrow = caption.indexOf(QStringLiteral("--"));
            const QString item = arrow < 0 ? caption : caption.left(arrow + 1);
            return Cp1250::rtfText(priced(item + u' ' + m_order.cableText,
                                          accessoryPrice(CableTag, m_order.cableIndex)));
        }
        case CalibrationTag: {
            const int variant = OrderRules::calibrationVariant(m_order.moduleCount);
            return Cp1250::rtfText(
                priced(QLatin1StringView(OrderRules::CalibrationOrderCodes[variant])
                           + QStringLiteral(" - ") + caption,
                       accessoryPrice(CalibrationTag, variant)));
        }
        default:
            return Cp1250::rtfText(priced(caption, accessoryPrice(accessory.tag, 0)));
        }
    }

    const OrderSnapshot &m_order;
    const bool m_czech;
    std::array<AccessoryState, 31> m_accessories;
    const QString m_totalText;
    int m_lineCount = 0;
};

} // namespace

QByteArray generate(const QByteArray &templateBytes, const OrderSnapshot &order)
{
    LineFiller filler(order);
    QByteArray document;
    document.reserve(templateBytes.size() + 2048);

    // Lines end in CR LF; a bare LF is taken as a line end too, so a template
    // whose line ends were converted on the way still gives the same document.
    // A final line without a break is a line; a final break adds none.
    const QByteArrayView source(templateBytes);
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf('\n', start);
        qsizetype next = end + 1;
        if (end < 0) {
            end = source.size();
            next = end;
        } else if (end > start && source[end - 1] == '\r') {
            --end;
        }
        document += filler.fill(source.sliced(start, end - start));
        document += "\r\n";
        start = next;
    }
    return document;
}

QByteArray templateFor(Language language)
{
    QFile file(language == Language::Czech ? QStringLiteral(":/templates/SABLONA_CZ.rtf")
                                           : QStringLiteral(":/templates/SABLONA_EN.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace DocumentText
