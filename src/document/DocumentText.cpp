/*
 * Turns a template into the order document by walking it line by line and swapping each known
 * five-byte placeholder starting with "$_" for text from the order. generate() cuts out the lines
 * and passes them to one LineFiller, whose fill() finds the tokens and whose replacement() picks
 * the text. Contact, model and channel fields depend on their token alone, but accessory
 * placeholders draw on a shared list of boxes still to write. A LineFiller therefore serves a
 * single document, and the lines must reach it in template order.
 */
#include "document/DocumentText.h"

#include "document/Cp1250.h"
#include "i18n/Texts.h"
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace DocumentText {

namespace {

// The rule and the total are placed by counting on from this number, so it has to stay one above
// the bound of 100 in accessoryNumber().
constexpr int FirstAccessoryPlaceholder = 101;

// The tags whose lines are not simply "caption _ price".
using OrderRules::AdapterTag;
using OrderRules::CableTag;
using OrderRules::CalibrationTag;
using OrderRules::CaseSetTag;
using OrderRules::WallSetTag;

using OrderRules::AccessoryPanelOrder;
using OrderRules::IncludedInKx203;
using OrderRules::LockedByKx203;

// The space after \b and \b0 ends the control word and is not printed. Both arguments go in
// unchanged, so they must already be RTF text.
QByteArray bold(const QByteArray &label, const QByteArray &value)
{
    return "\\b " + label + "\\b0 " + value;
}

// The accessory captions as the panel shows them, by Tag.
QString accessoryCaption(int tag, Language language)
{
    // Built once, on the first call, and indexed directly by tag; slot 0 stays null because tags
    // start at 1.
    static const std::array<const LocalizedText *, Catalogue::AccessoryRows + 1> byTag = [] {
        std::array<const LocalizedText *, Catalogue::AccessoryRows + 1> captions{};
        for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag) {
            const QByteArray name = "CheckBox" + QByteArray::number(tag);
            // Taken by reference, since the address of the caption is kept after the loop; a copy
            // would leave a dangling pointer.
            for (const ControlText &control : Texts::AccessorySection) {
                if (name == control.objectName)
                    captions[tag] = &control.caption;
            }
        }
        return captions;
    }();
    const LocalizedText *caption =
        tag >= 1 && tag <= Catalogue::AccessoryRows ? byTag[tag] : nullptr;
    return caption ? caption->text(language) : QString();
}

// Digits only: "$_1x1" or "$_+12" are not accessory placeholders.
std::optional<int> accessoryNumber(QByteArrayView token)
{
    int number = 0;
    for (const char c : token.sliced(2)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // replacement() passes only five-byte tokens, so three digits follow the "$_" and the
        // value cannot exceed 999.
        number = number * 10 + (c - '0');
    }
    // Lets "$_000" fall through to the model name, although it too consists of digits only.
    if (number <= 100)
        return std::nullopt;
    return number;
}

// Holds references into the snapshot, which must outlive it, and remembers between lines which
// accessories are already written.
class LineFiller
{
public:
    explicit LineFiller(const OrderSnapshot &snapshot)
        : m_order(snapshot.order),
          m_contact(snapshot.contact),
          m_czech(m_order.language == Language::Czech),
          m_kx203(m_order.model == Catalogue::Model::KX203)
    {
        // Counted before anything is written; the boxes the case includes
        // share the single assembly line.
        for (size_t i = 0; i < AccessoryPanelOrder.size(); ++i) {
            // Indexed by position in the panel order, not by tag, so that a plain walk over the
            // array yields the lines in the order of the panel.
            m_pending[i] = OrderRules::accessoryState(m_order, AccessoryPanelOrder[i]).ticked;
            m_lineCount += m_pending[i] ? 1 : 0;
        }
        // All included boxes were counted as ticked above, yet they give one line together. With
        // four included boxes and one other ticked, 5 - 3 leaves 2 lines.
        if (m_kx203)
            m_lineCount -= int(IncludedInKx203.size()) - 1;
    }

    // Copies the text between tokens unchanged. In "x$_01Ay" the token is found at 1, "x" is
    // copied, and the search goes on at 6 with "y". Near the end of the line a token may be
    // shorter than five bytes; replacement() then refuses it and it is copied as it stands.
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
            // Continues behind the token in the template, not in the inserted text, so a typed
            // value that happens to contain "$_01A" is not expanded again.
            pos = found + token.size();
        }
        filled += line.sliced(pos);
        return filled;
    }

private:
    // No value means the token is unknown and stays visible; an empty value means it is known but
    // has nothing to show, and it disappears. Calling this for an accessory placeholder uses up a
    // line, so it must run once per token.
    std::optional<QByteArray> replacement(QByteArrayView token)
    {
        if (token.size() != 5)
            return std::nullopt;
        if (const std::optional<int> number = accessoryNumber(token))
            return accessoryLine(*number);

        const ContactDetails &c = m_contact;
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
        // Indexing up to token[4] relies on the length check in replacement().
        const char tens = token[2];
        const char units = token[3];
        if (tens < '0' || tens > '9' || units < '0' || units > '9')
            return std::nullopt;
        const int channel = (tens - '0') * 10 + (units - '0');
        if (channel < 1 || channel > Order::ChannelCount)
            return std::nullopt;
        const OrderChannel &row = m_order.channels[channel - 1];
        const std::optional<int> module = OrderRules::moduleRow(row);

        switch (token[4]) {
        case 'M':
            return module ? Cp1250::rtfText(OrderRules::moduleCell(*module)) : QByteArray();
        case 'P':
            // The note is written even when the channel has no module, unlike the code and the
            // price.
            return Cp1250::rtfText(row.note);
        case 'K':
            if (!module)
                return QByteArray();
            return Cp1250::rtfText(QString::fromLatin1(Catalogue::ModulTable[*module].OrderCode));
        case 'C':
            if (!module)
                return QByteArray();
            return Cp1250::rtfText(Catalogue::priceText(Catalogue::ModulTable[*module].Price));
        default:
            return std::nullopt;
        }
    }

    // The ticked boxes are the lines still to write, in panel order; each is
    // crossed off once its line is out.
    QByteArray accessoryLine(int number)
    {
        // The assembly line takes the first accessory placeholder and stands for all locked boxes,
        // which are crossed off here so that they do not appear again one by one. Clearing the
        // flag makes the next placeholder go on with the remaining boxes.
        if (m_kx203) {
            m_kx203 = false;
            for (size_t i = 0; i < AccessoryPanelOrder.size(); ++i) {
                const int tag = AccessoryPanelOrder[i];
                if (std::find(LockedByKx203.begin(), LockedByKx203.end(), tag)
                    != LockedByKx203.end())
                    m_pending[i] = false;
            }
            return OrderRules::Kx203AssemblyLine;
        }
        // The placeholder's number plays no part here: whichever comes next in the template gets
        // the next pending box.
        for (size_t i = 0; i < AccessoryPanelOrder.size(); ++i) {
            if (m_pending[i]) {
                m_pending[i] = false;
                return singleAccessory(AccessoryPanelOrder[i]);
            }
        }
        // Reached once no box is pending. With 3 lines, placeholders 101 to 103 hold them, 104
        // becomes the rule and 105 the total. This works only if the template numbers its
        // placeholders upwards from 101 without gaps.
        if (m_czech) {
            if (number == FirstAccessoryPlaceholder + m_lineCount)
                return QByteArray(24, '_');
            if (number == FirstAccessoryPlaceholder + m_lineCount + 1)
                return bold(
                    Cp1250::rtfText(QStringLiteral("Celkem bez DPH: ")
                                    + Catalogue::priceText(PriceCalculator::total(m_order))),
                    {});
        }
        // Spare placeholders vanish, as do all those after the last accessory in English, which
        // gets neither rule nor total.
        return {};
    }

    // The text with its price in Czech, alone in English.
    QString priced(const QString &text, int price) const
    {
        return m_czech ? text + QStringLiteral(" _ ") + Catalogue::priceText(price) : text;
    }

    // Writes the caption with a colon, then the parts in italics, each in its own paragraph and
    // with its own price in Czech. The \par and \i marks are added outside rtfText(), which is
    // given only the plain text.
    QByteArray setLine(int tag, const QString &caption) const
    {
        QByteArray line = Cp1250::rtfText(caption + u':') + "\\par \\i ";
        bool first = true;
        for (const Catalogue::SetPart &part : Catalogue::setParts(tag)) {
            if (!std::exchange(first, false))
                line += "\\par ";
            line += Cp1250::rtfText(priced(Texts::pieces(part.pieces, m_order.language)
                                               + QStringLiteral(" - ")
                                               + QLatin1StringView(part.orderCode),
                                           part.price));
        }
        return line + "\\i0";
    }

    // The variant picks the price and the order code alike, and for the adapter and the cable also
    // the list text, so those tables must keep the same order.
    QByteArray singleAccessory(int tag) const
    {
        const QString caption = accessoryCaption(tag, m_order.language);
        const int variant = OrderRules::variant(m_order, tag);
        const int price = Catalogue::accessoryPrice(tag, variant);
        const QLatin1StringView orderCode(Catalogue::PrislusenstviTable[tag].OrderCode[variant]);

        switch (tag) {
        case CaseSetTag:
        case WallSetTag:
            return setLine(tag, caption);
        case AdapterTag: {
            // "E3284 - power supply (21V / 1A)": the code, the caption's item
            // name, then the list item's bracket with the rating.
            const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
            const QString item = dash < 0 ? caption : caption.left(dash);
            // The rating is appended to the item without a separator, so what remains after the
            // first seven characters has to bring its own leading space.
            const QString rating = QString::fromLatin1(OrderRules::AdapterVariants[variant]).mid(7);
            return Cp1250::rtfText(
                priced(orderCode + QStringLiteral(" - ") + item + rating, price));
        }
        case CableTag: {
            // The caption's arrow "------ >>>" points at the drop-down; its first
            // dash stays as the separator before the length.
            const qsizetype arrow = caption.indexOf(QStringLiteral("--"));
            // A caption "X ------ >>>" is cut to "X -", and the chosen length follows after a
            // space.
            const QString item = arrow < 0 ? caption : caption.left(arrow + 1);
            return Cp1250::rtfText(
                priced(item + u' ' + QLatin1StringView(OrderRules::CableVariants[variant]), price));
        }
        case CalibrationTag:
            return Cp1250::rtfText(priced(orderCode + QStringLiteral(" - ") + caption, price));
        default:
            return Cp1250::rtfText(priced(caption, price));
        }
    }

    // Must be declared before m_czech and m_kx203, whose initialisers read it; members are
    // initialised in order of declaration.
    const Order &m_order;
    const ContactDetails &m_contact;
    const bool m_czech;
    bool m_kx203; // the assembly line is still to write
    std::array<bool, AccessoryPanelOrder.size()> m_pending{};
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
    // end is where the line's text stops and next is where the following line begins. For "A\r\nB"
    // the first round gives end 1 and next 3, the second gives 4 for both. An empty template
    // yields an empty document.
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf('\n', start);
        qsizetype next = end + 1;
        if (end < 0) {
            end = source.size();
            next = end;
        } else if (end > start && source[end - 1] == '\r') {
            // The test end > start keeps a blank line from looking at the byte before its own
            // start, which for the first line would lie outside the template.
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
    // Any language other than Czech gets the English template.
    QFile file(language == Language::Czech ? QStringLiteral(":/templates/SABLONA_CZ.rtf")
                                           : QStringLiteral(":/templates/SABLONA_EN.rtf"));
    // Opened without text mode, so the line ends arrive as stored. On failure the result is empty,
    // and generate() then makes an empty document from it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace DocumentText
