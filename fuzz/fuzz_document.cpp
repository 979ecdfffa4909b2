// libFuzzer target of the order document. The input bytes make up an order
// and the contact details: language, model, the ticked accessory boxes, the
// variant indices and the channels' catalogue rows (in range or not), and
// every typed text, each as UTF-8 or as raw UTF-16 (invalid sequences and
// lone surrogates included). The document generated from the embedded
// template must then
// - have the template's lines, in order, CR LF after each, every line's fixed
//   text intact around the replacements;
// - be well-formed RTF: braces balance and never go below zero, no control
//   bytes but the line ends, every "\uN" a signed 16-bit N followed by "?";
// - keep every replacement self-contained: no brace, no control word but the
//   few the generator writes, nothing that runs into the template's control
//   words, Windows-1250 bytes only where the code page defines them;
// - give back each typed contact field and note, and each module's type
//   code, when its RTF is read again;
// - hold no "$_" that no typed "$" accounts for.
// With flag bit 5 the rest of the input is a template of its own instead,
// which can hold any bytes: then the document must have exactly one line per
// template line (and the sanitizers watch the placeholder scan).
// Any violation prints what was wrong and aborts.
//
// Input layout (missing bytes read as 0, so a short input is a valid one):
//   flags      bit 0 English; bits 1-2 model (0 none, 1 RV8, 2 RV8W, 3 KX203);
//              bit 5 the bytes after the texts are the template
//   2 bytes    adapter variant, cable variant (signed)
//   4 bytes    ticked boxes, bit n = panel position n (little endian)
//   16 bytes   the catalogue rows of channels 1 to 16 (signed; -1 none)
//   texts      header byte (bit 7 UTF-16LE, else UTF-8; bits 0-6 byte count),
//              then the bytes; in this order: the five contact captions and
//              fields (company, address, person, telephone, e-mail; caption
//              first), then the notes of channels 1 to 16.
#include "document/DocumentText.h"
#include "order/OrderRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// ---------------------------------------------------------------- input

class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) { }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    uint32_t word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(byte()) << (8 * i);
        return value;
    }

    QString text()
    {
        const uint8_t header = byte();
        const size_t length = std::min<size_t>(header & 0x7F, m_size - m_pos);
        const uint8_t *bytes = m_data + m_pos;
        m_pos += length;
        if (!(header & 0x80))
            return QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(length));
        QString units;
        for (size_t i = 0; i + 1 < length; i += 2)
            units += QChar(char16_t(bytes[i] | bytes[i + 1] << 8));
        return units;
    }

    // What is left, all of it.
    QByteArray rest()
    {
        const size_t start = m_pos;
        m_pos = m_size;
        return QByteArray(reinterpret_cast<const char *>(m_data + start),
                          qsizetype(m_size - start));
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

constexpr uint8_t OwnTemplate = 32;

OrderSnapshot readOrder(Input &in, uint8_t flags)
{
    OrderSnapshot snapshot;
    Order &order = snapshot.order;
    order.language = flags & 1 ? Language::English : Language::Czech;
    switch ((flags >> 1) & 3) {
    case 1:
        order.model = Catalogue::Model::RV8;
        break;
    case 2:
        order.model = Catalogue::Model::RV8W;
        break;
    case 3:
        order.model = Catalogue::Model::KX203;
        break;
    default:
        break;
    }

    order.adapterVariant = int8_t(in.byte());
    order.cableVariant = int8_t(in.byte());
    const uint32_t ticked = in.word();
    for (size_t box = 0; box < OrderRules::AccessoryPanelOrder.size(); ++box)
        order.accessories[OrderRules::AccessoryPanelOrder[box]] = ticked >> box & 1;
    for (OrderChannel &channel : order.channels)
        channel.module = int8_t(in.byte());

    ContactDetails &c = snapshot.contact;
    for (QString *field :
         {&c.companyCaption, &c.company, &c.addressCaption, &c.address, &c.personCaption, &c.person,
          &c.telephoneCaption, &c.telephone, &c.emailCaption, &c.email})
        *field = in.text();
    for (OrderChannel &channel : order.channels)
        channel.note = in.text();
    return snapshot;
}

// ---------------------------------------------------------------- RTF

// Windows-1250 as the C library knows it, independent of the product's table:
// the character of each byte, 0 for the bytes the code page leaves undefined.
struct CodePage
{
    std::array<char16_t, 256> character{};
    std::vector<bool> defined = std::vector<bool>(0x10000);

    CodePage()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        if (cd == iconv_t(-1)) {
            std::perror("iconv_open CP1250");
            std::abort();
        }
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            unsigned char out[4] = {};
            char *inPtr = &in;
            char *outPtr = reinterpret_cast<char *>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2)
                character[b] = char16_t(out[0] | out[1] << 8);
        }
        iconv_close(cd);
        for (const char16_t c : character)
            defined[c] = c != 0;
    }

    bool has(char16_t c) const { return defined[c]; }
};

const CodePage &codePage()
{
    static const CodePage page;
    return page;
}

struct Token
{
    enum Kind { Text, Word, Symbol, Open, Close, Broken };
    Kind kind;
    qsizetype begin, end;
    QByteArrayView name; // Word: the letters; Symbol: the character after "\"
    std::optional<long long> parameter;
};

bool isLetter(char c)
{
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One line split into RTF tokens. A control word owns the blank that
// delimits it, and "\uN" owns the "?" that has to follow it (a "\uN" without
// it is Broken, like a "\" at the end of the line or a "\'" without two hex
// digits).
std::vector<Token> tokenize(QByteArrayView line)
{
    std::vector<Token> tokens;
    tokens.reserve(size_t(line.size()));
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const qsizetype begin = i;
        const char c = line[i];
        if (c == '{' || c == '}') {
            tokens.push_back({c == '{' ? Token::Open : Token::Close, begin, ++i, {}, {}});
        } else if (c != '\\') {
            tokens.push_back({Token::Text, begin, ++i, {}, {}});
        } else if (i + 1 >= n) {
            tokens.push_back({Token::Broken, begin, ++i, {}, {}});
        } else if (!isLetter(line[i + 1])) {
            i += 2;
            Token::Kind kind = Token::Symbol;
            if (line[begin + 1] == '\'') {
                const auto hex = [](char h) {
                    return isDigit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
                };
                if (i + 2 <= n && hex(line[i]) && hex(line[i + 1]))
                    i += 2;
                else
                    kind = Token::Broken;
            }
            tokens.push_back({kind, begin, i, line.sliced(begin + 1, 1), {}});
        } else {
            ++i;
            while (i < n && isLetter(line[i]))
                ++i;
            Token word{Token::Word, begin, 0, line.sliced(begin + 1, i - begin - 1), {}};
            const bool negative = i + 1 < n && line[i] == '-' && isDigit(line[i + 1]);
            if (negative || (i < n && isDigit(line[i]))) {
                if (negative)
                    ++i;
                long long value = 0;
                int digits = 0;
                while (i < n && isDigit(line[i])) {
                    if (++digits <= 12)
                        value = value * 10 + (line[i] - '0');
                    ++i;
                }
                word.parameter = negative ? -value : value;
            }
            if (word.name == "u" && word.parameter) {
                if (i < n && line[i] == '?' && *word.parameter >= -32768
                    && *word.parameter <= 32767)
                    ++i;
                else
                    word.kind = Token::Broken;
            } else if (i < n && line[i] == ' ') {
                ++i;
            }
            word.end = i;
            tokens.push_back(word);
        }
    }
    return tokens;
}

// ---------------------------------------------------------------- checks

[[noreturn]] void fail(const char *what, int lineNumber, QByteArrayView text)
{
    std::fprintf(stderr, "\n*** order document: %s (line %d)\n    %s\n", what, lineNumber,
                 text.toByteArray().toPercentEncoding(" \\{}?;:,.-_/()!+*=#@~'\"").constData());
    std::abort();
}

struct TemplateLine
{
    QList<QByteArray> fixed;  // the text around the placeholders, one more than them
    QList<QByteArray> tokens; // the placeholders, "$_" and three characters
};

QList<TemplateLine> templateLines(const QByteArray &bytes)
{
    QList<TemplateLine> lines;
    for (const QByteArray &text : bytes.split('\n')) {
        QByteArray line = text;
        if (line.endsWith('\r'))
            line.chop(1);
        TemplateLine parsed;
        qsizetype pos = 0;
        for (qsizetype found; (found = line.indexOf("$_", pos)) >= 0; pos = found + 5) {
            if (found + 5 > line.size())
                fail("template placeholder cut short", int(lines.size() + 1), line);
            parsed.fixed.append(line.mid(pos, found - pos));
            parsed.tokens.append(line.mid(found, 5));
        }
        parsed.fixed.append(line.mid(pos));
        lines.append(parsed);
    }
    return lines;
}

// What a typed text reads as in the document: every line break one "\n",
// tabs kept, other control characters gone.
QString asWritten(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += u'\n';
        } else if (c == u'\t') {
            result += u'\t';
        } else if (c >= 0x20 && !(c >= 0x7F && c < 0xA0)) {
            result += QChar(c);
        }
    }
    return result;
}

// A replacement read back: its text runs, split at its bold switches ("b" and
// "b0" in `switches`, and any other formatting word too, so that one where
// none belongs shows as a mismatch).
struct ReadBack
{
    QList<QString> runs{QString()};
    QList<QByteArray> switches;
};

ReadBack readBack(QByteArrayView line, const std::vector<Token> &tokens, qsizetype begin,
                  qsizetype end)
{
    ReadBack result;
    for (const Token &t : tokens) {
        if (t.begin < begin || t.end > end)
            continue;
        QString &run = result.runs.last();
        switch (t.kind) {
        case Token::Text:
            run += QChar(codePage().character[uint8_t(line[t.begin])]);
            break;
        case Token::Symbol:
            run += QChar(char16_t(uint8_t(t.name[0])));
            break;
        case Token::Word:
            if (t.name == "line" && !t.parameter)
                run += u'\n';
            else if (t.name == "tab" && !t.parameter)
                run += u'\t';
            else if (t.name == "u")
                run += QChar(char16_t(*t.parameter));
            else {
                result.switches.append(
                    line.sliced(t.begin, t.end - t.begin).toByteArray().trimmed());
                result.runs.append(QString());
            }
            break;
        default:
            break;
        }
    }
    return result;
}

// Everything a replacement may hold: text bytes of the code page, the three
// escaped specials, and the control words the generator writes.
void checkReplacement(QByteArrayView line, const std::vector<Token> &tokens, qsizetype begin,
                      qsizetype end, int lineNumber)
{
    const QByteArrayView piece = line.sliced(begin, end - begin);
    for (const Token &t : tokens) {
        if ((t.begin < begin && t.end > begin) || (t.begin < end && t.end > end))
            fail("a replacement runs into the template's RTF", lineNumber, piece);
        if (t.begin < begin || t.end > end)
            continue;
        switch (t.kind) {
        case Token::Text: {
            const uint8_t b = uint8_t(line[t.begin]);
            if (b < 0x20 || b == 0x7F || (b >= 0x80 && !codePage().character[b]))
                fail("a byte outside Windows-1250 text in a replacement", lineNumber, piece);
            break;
        }
        case Token::Symbol:
            if (t.name != "\\" && t.name != "{" && t.name != "}")
                fail("a control symbol in a replacement", lineNumber, piece);
            break;
        case Token::Word: {
            const bool plain = !t.parameter;
            const bool off = t.parameter == 0;
            const bool allowed =
                ((t.name == "b" || t.name == "i") && (plain || off))
                || ((t.name == "par" || t.name == "line" || t.name == "tab") && plain)
                || (t.name == "u" && !plain);
            if (!allowed)
                fail("a control word in a replacement", lineNumber, piece);
            if (t.name == "u") {
                const char16_t unit = char16_t(*t.parameter);
                if (unit < 0x80 || codePage().has(unit))
                    fail("a Windows-1250 character escaped as \\u", lineNumber, piece);
            }
            break;
        }
        case Token::Open:
        case Token::Close:
            fail("a brace in a replacement", lineNumber, piece);
        case Token::Broken:
            fail("a broken escape in a replacement", lineNumber, piece);
        }
    }
}

// The typed texts that a placeholder stands for, as its replacement must
// read back, and a module's type code; nothing for the other placeholders
// filled from the catalogue.
std::optional<ReadBack> typedFor(const OrderSnapshot &order, QByteArrayView token)
{
    const ContactDetails &c = order.contact;
    const QList<QByteArray> bold{"\\b", "\\b0"};
    if (token == "$_01A")
        return ReadBack{{{}, asWritten(c.companyCaption), asWritten(c.company)}, bold};
    if (token == "$_02A")
        return ReadBack{{{}, asWritten(c.addressCaption), asWritten(c.address)}, bold};
    if (token == "$_03A")
        return ReadBack{{{}, asWritten(c.personCaption), asWritten(c.person)}, bold};
    if (token == "$_04A")
        return ReadBack{{{},
                         asWritten(c.telephoneCaption),
                         asWritten(c.telephone) + QStringLiteral(" ; "),
                         asWritten(c.emailCaption),
                         asWritten(c.email)},
                        bold + bold};
    const int channel = (token[2] - '0') * 10 + (token[3] - '0');
    if (channel < 1 || channel > 16 || (token[4] != 'M' && token[4] != 'P'))
        return std::nullopt;
    const OrderChannel &row = order.order.channels[channel - 1];
    if (token[4] == 'P')
        return ReadBack{{asWritten(row.note)}, {}};
    const std::optional<int> module = OrderRules::moduleRow(row);
    return ReadBack{{module ? OrderRules::moduleCell(*module) : QString()}, {}};
}

// A typed value that leaves a direction embedding, override or isolate open
// is closed at its end, so that it cannot turn the template's own text after
// it: what reads back is the value, then nothing but closers (PDF, PDI), and
// those only where the value opened one, then the template's text.
bool isDirectionOpener(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E && u != 0x202C) || (u >= 0x2066 && u <= 0x2068);
}

bool runMatches(const QString &got, const QString &expected)
{
    if (got == expected)
        return true;
    for (const QString tail : {QString(), QStringLiteral(" ; ")}) {
        if (!expected.endsWith(tail) || !got.endsWith(tail))
            continue;
        const QString value = expected.chopped(tail.size());
        const QString read = got.chopped(tail.size());
        if (!read.startsWith(value) || read.size() == value.size())
            continue;
        const QStringView closers = QStringView(read).sliced(value.size());
        const bool onlyClosers = std::all_of(closers.begin(), closers.end(), [](QChar c) {
            return c.unicode() == 0x202C || c.unicode() == 0x2069;
        });
        if (onlyClosers && std::any_of(value.begin(), value.end(), isDirectionOpener))
            return true;
    }
    return false;
}

bool runsMatch(const QList<QString> &got, const QList<QString> &expected)
{
    if (got.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (!runMatches(got[i], expected[i]))
            return false;
    }
    return true;
}

void checkTyped(const OrderSnapshot &order, QByteArrayView token, QByteArrayView line,
                const std::vector<Token> &tokens, qsizetype begin, qsizetype end, int lineNumber)
{
    const std::optional<ReadBack> expected = typedFor(order, token);
    if (!expected)
        return;
    const ReadBack got = readBack(line, tokens, begin, end);
    if (got.switches == expected->switches && runsMatch(got.runs, expected->runs))
        return;
    for (qsizetype i = 0; i < got.runs.size(); ++i)
        std::fprintf(stderr, "    read back run %d: %s\n", int(i),
                     got.runs[i].toUtf8().toPercentEncoding(" ").constData());
    for (qsizetype i = 0; i < expected->runs.size(); ++i)
        std::fprintf(stderr, "    expected run %d: %s\n", int(i),
                     expected->runs[i].toUtf8().toPercentEncoding(" ").constData());
    fail("a typed text does not read back as typed", lineNumber, line.sliced(begin, end - begin));
}

// An upper bound of the "$_" pairs typed text can bring into the document:
// every "$" of a text times the number of places the text can appear in.
qsizetype typedDollars(const OrderSnapshot &order)
{
    const auto dollars = [](const QString &text) { return text.count(u'$'); };
    const ContactDetails &c = order.contact;
    qsizetype count = 0;
    for (const QString *text :
         {&c.companyCaption, &c.company, &c.addressCaption, &c.address, &c.personCaption, &c.person,
          &c.telephoneCaption, &c.telephone, &c.emailCaption, &c.email})
        count += dollars(*text);
    for (const OrderChannel &row : order.order.channels)
        count += dollars(row.note);
    return count;
}

void checkDocument(const QList<TemplateLine> &lines, const OrderSnapshot &order,
                   const QByteArray &document)
{
    if (!document.endsWith("\r\n"))
        fail("the document does not end with CR LF", int(lines.size()), document.right(40));
    QList<QByteArrayView> out;
    for (qsizetype pos = 0; pos < document.size();) {
        const qsizetype end = document.indexOf("\r\n", pos);
        out.append(QByteArrayView(document).sliced(pos, end - pos));
        pos = end + 2;
    }
    if (out.size() != lines.size())
        fail("the document has another number of lines than the template", int(out.size()),
             document.right(80));

    int depth = 0;
    int closedAt = 0;
    for (qsizetype l = 0; l < out.size(); ++l) {
        const int number = int(l + 1);
        const QByteArrayView line = out[l];
        const TemplateLine &shape = lines[l];

        for (const char c : line) {
            if (uint8_t(c) < 0x20)
                fail("a control byte in a line", number, line);
        }

        // The fixed parts in order: the first at the start, the last at the
        // end, each replacement between two of them.
        const QByteArray &first = shape.fixed.first();
        const QByteArray &last = shape.fixed.last();
        if (shape.tokens.isEmpty()) {
            if (line != first)
                fail("a line without placeholders changed", number, line);
        } else if (!line.startsWith(first) || !line.endsWith(last)
                   || line.size() < first.size() + last.size()) {
            fail("the start or end of a line changed", number, line);
        }
        const std::vector<Token> tokens = tokenize(line);
        qsizetype pos = first.size();
        const qsizetype tail = line.size() - last.size();
        for (qsizetype k = 0; k < shape.tokens.size(); ++k) {
            qsizetype end = tail;
            if (k + 1 < shape.tokens.size()) {
                const QByteArray &next = shape.fixed[k + 1];
                end = line.indexOf(next, pos);
                if (end < 0 || end + next.size() > tail)
                    fail("a fixed part of a line is missing", number, line);
            }
            checkReplacement(line, tokens, pos, end, number);
            checkTyped(order, shape.tokens[k], line, tokens, pos, end, number);
            if (k + 1 < shape.tokens.size())
                pos = end + shape.fixed[k + 1].size();
        }

        for (const Token &t : tokens) {
            if (t.kind == Token::Broken)
                fail("a broken escape", number, line.sliced(t.begin, t.end - t.begin));
            if (t.kind == Token::Open) {
                if (closedAt)
                    fail("text after the document's group", number, line);
                ++depth;
            } else if (t.kind == Token::Close) {
                if (--depth < 0)
                    fail("a closing brace too many", number, line);
                if (depth == 0)
                    closedAt = number;
            } else if (depth == 0 && !(t.kind == Token::Text && line[t.begin] == ' ')) {
                fail("RTF outside the document's group", number, line);
            }
        }
    }
    if (depth != 0)
        fail("unbalanced braces", int(out.size()), document.right(40));

    const qsizetype left = document.count("$_");
    if (left > typedDollars(order))
        fail("a placeholder was left in the document", 0, QByteArray::number(left));
}

struct Templates
{
    QByteArray bytes[2];
    QList<TemplateLine> lines[2];

    Templates()
    {
        for (const Language language : {Language::Czech, Language::English}) {
            const int i = language == Language::Czech ? 0 : 1;
            bytes[i] = DocumentText::templateFor(language);
            lines[i] = templateLines(bytes[i]);
            if (lines[i].size() != 84) {
                std::fprintf(stderr, "template %d has %d lines, not 84\n", i, int(lines[i].size()));
                std::abort();
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Templates templates;
    Input in(data, size);
    const uint8_t flags = in.byte();
    const OrderSnapshot order = readOrder(in, flags);

    if (flags & OwnTemplate) {
        // Typed text never brings a line break of its own, so every LF of
        // the document ends one template line; a last line without a break
        // is a line, a final break adds none.
        const QByteArray own = in.rest();
        const QByteArray document = DocumentText::generate(own, order);
        const qsizetype lines = own.count('\n') + (own.isEmpty() || own.endsWith('\n') ? 0 : 1);
        if (document.count('\n') != lines || (lines > 0 && !document.endsWith("\r\n")))
            fail("the document's lines are not the template's", int(lines), document.right(80));
        return 0;
    }

    const int i = order.order.language == Language::Czech ? 0 : 1;
    const QByteArray document = DocumentText::generate(templates.bytes[i], order);
    checkDocument(templates.lines[i], order, document);
    return 0;
}
