#include "document/Cp1250.h"

#include <QList>

#include <algorithm>
#include <array>

namespace Cp1250 {

namespace {

// The upper half of Windows-1250, byte 0x80 + i holding High[i]; 0 marks the
// five bytes the code page leaves undefined. The lower half is ASCII.
constexpr std::array<char16_t, 128> High = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

// The byte of a character above ASCII, or 0 when the code page lacks it.
char highByte(char16_t c)
{
    // Most letters are below U+0180: those are looked up directly.
    static const std::array<char, 0x180> latin = [] {
        std::array<char, 0x180> bytes{};
        for (std::size_t i = 0; i < High.size(); ++i) {
            if (High[i] != 0 && High[i] < bytes.size())
                bytes[High[i]] = char(0x80 + i);
        }
        return bytes;
    }();
    if (c < latin.size())
        return latin[c];
    // The rest of the code page's characters in order, each with its byte.
    struct Entry
    {
        char16_t c;
        char byte;
    };
    static const std::array<Entry, 128> sorted = [] {
        std::array<Entry, 128> entries{};
        for (std::size_t i = 0; i < High.size(); ++i)
            entries[i] = {High[i], char(0x80 + i)};
        std::sort(entries.begin(), entries.end(),
                  [](const Entry &a, const Entry &b) { return a.c < b.c; });
        return entries;
    }();
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), c,
                                        [](const Entry &entry, char16_t c) { return entry.c < c; });
    return found != sorted.end() && found->c == c && c != 0 ? found->byte : 0;
}

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The explicit direction controls: embeddings and overrides end with PDF,
// isolates with PDI.
constexpr char16_t Lre = 0x202A, Rle = 0x202B, Pdf = 0x202C, Lro = 0x202D, Rlo = 0x202E;
constexpr char16_t Lri = 0x2066, Rli = 0x2067, Fsi = 0x2068, Pdi = 0x2069;

// The direction controls a text leaves open, innermost last, as the reader's
// bidirectional algorithm pairs them: a PDF ends the innermost embedding or
// override only inside the same isolate, a PDI ends the innermost isolate
// and everything opened within it, and an unmatched one ends nothing.
// Closing more than was opened is harmless (an unmatched closer is
// ignored), too few is not. Beyond the algorithm's nesting limit the pairing
// follows other rules; there one closer for every opener seen, isolates
// first, ends all of them whatever the pairing.
class DirectionControls
{
public:
    void see(char16_t c)
    {
        if (c == Lre || c == Rle || c == Lro || c == Rlo) {
            open(Pdf);
            ++m_embeddings;
        } else if (c == Lri || c == Rli || c == Fsi) {
            open(Pdi);
            ++m_isolates;
        } else if (c == Pdf) {
            if (!m_open.isEmpty() && m_open.back() == Pdf)
                m_open.pop_back();
        } else if (c == Pdi) {
            const qsizetype isolate = m_open.lastIndexOf(Pdi);
            if (isolate >= 0)
                m_open.resize(isolate);
        }
    }

    // What ends them, innermost first.
    QList<char16_t> closing() const
    {
        if (!m_deep)
            return {m_open.crbegin(), m_open.crend()};
        return QList<char16_t>(m_isolates, Pdi) + QList<char16_t>(m_embeddings, Pdf);
    }

private:
    static constexpr qsizetype NestingLimit = 125;

    void open(char16_t closer)
    {
        m_open.push_back(closer);
        m_deep = m_deep || m_open.size() >= NestingLimit;
    }

    QList<char16_t> m_open;
    qsizetype m_embeddings = 0;
    qsizetype m_isolates = 0;
    bool m_deep = false;
};

// RTF numbers are signed 16-bit, and a character beyond the BMP is written
// as its two surrogates; "?" is the one byte "\\uc1" skips.
QByteArray unicodeEscape(char16_t c)
{
    return "\\u" + QByteArray::number(qint16(c)) + '?';
}

} // namespace

QByteArray rtfText(QStringView text)
{
    // Written in place (a note may be long): no character takes more than
    // "\\u-32768?", and what is not written is never touched.
    constexpr qsizetype Widest = 9;
    QByteArray rtf(text.size() * Widest, Qt::Uninitialized);
    char *out = rtf.data();
    const auto put = [&out](const char *written) {
        while (*written)
            *out++ = *written++;
    };
    // A direction control typed into a value and left open would turn the
    // template's own text after the value around; each value closes its own.
    DirectionControls direction;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}') {
            *out++ = char(c); // the most of any text
            continue;
        }
        if (c >= Lre) // the direction controls are all above
            direction.see(c);
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            put("\\line ");
        } else if (c == u'\t') {
            put("\\tab ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            *out++ = '\\';
            *out++ = char(c);
        } else if (isControl(c)) {
            // Nothing a reader could show; a stray one would only garble the line.
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (const char byte = highByte(c)) {
            *out++ = byte;
        } else {
            put(unicodeEscape(c).constData());
        }
    }
    rtf.truncate(out - rtf.constData());
    for (const char16_t c : direction.closing())
        rtf += unicodeEscape(c);
    return rtf;
}

} // namespace Cp1250
