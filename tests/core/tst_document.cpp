// The order document, byte for byte. Each configuration has its expected
// document under data/documents/; the lines that carry the point of the case
// are spelt out here as well, so a reader sees what is being checked.
// Line numbers are those of the template: contact lines 2 to 5, the model on
// line 9, channel n on line 13 + 2n, accessory placeholder 101 + k on 50 + k.
#include "document/DocumentText.h"
#include "i18n/Texts.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <initializer_list>

using Catalogue::Model;
using Lines = QList<std::pair<int, QByteArray>>;

// Lets both types serve as column types in the test tables. The alias Lines is needed for the
// second one: the comma inside std::pair<int, QByteArray> would otherwise split the macro's
// argument in two.
Q_DECLARE_METATYPE(OrderSnapshot)
Q_DECLARE_METATYPE(Lines)

namespace {

constexpr int channelLine(int channel)
{
    return 13 + 2 * channel;
}
constexpr int accessoryLine(int number)
{
    return number - 51;
}

// Builds an OrderSnapshot in one chained expression. The constructor sets language, model and
// captions; each further call changes the held snapshot and returns the same object, so whatever a
// case does not mention keeps the snapshot's default. Later calls overwrite earlier ones for the
// same field, while ticks add up.
class Case
{
public:
    // The captions are part of the snapshot and carry their own colon and space, which is why the
    // expected lines have a space before \b0 even when nothing was typed.
    Case(Language language, std::optional<Model> model)
    {
        s.order.language = language;
        s.order.model = model;
        const bool czech = language == Language::Czech;
        ContactDetails &c = s.contact;
        c.companyCaption =
            czech ? QStringLiteral("Název firmy: ") : QStringLiteral("Company name: ");
        c.addressCaption = czech ? QStringLiteral("Adresa: ") : QStringLiteral("Address: ");
        c.personCaption =
            czech ? QStringLiteral("Kontaktní osoba: ") : QStringLiteral("Contact person: ");
        c.telephoneCaption = czech ? QStringLiteral("Telefon: ") : QStringLiteral("Telephone: ");
        c.emailCaption = QStringLiteral("Email: ");
    }

    // Arguments are UTF-8. An empty string leaves the label alone on its line.
    Case &contacts(const char *company, const char *address, const char *person,
                   const char *telephone, const char *email)
    {
        s.contact.company = QString::fromUtf8(company);
        s.contact.address = QString::fromUtf8(address);
        s.contact.person = QString::fromUtf8(person);
        s.contact.telephone = QString::fromUtf8(telephone);
        s.contact.email = QString::fromUtf8(email);
        return *this;
    }
    Case &standardContacts()
    {
        // Plain ASCII, so cases that use these contacts do not depend on how accented letters are
        // encoded.
        return contacts("Acme Logging s.r.o.", "Prumyslova 12, 612 00 Brno", "Jan Novak",
                        "+420 541 000 111", "jan.novak@example.cz");
    }
    // A module chosen in the picker by its catalogue row.
    Case &module(int channel, int row, const char *note = "")
    {
        // The channel is the number printed in the document, 1 for the first, and the array counts
        // from 0. Both row and note are replaced, so a note set earlier for the same channel is
        // lost.
        s.order.channels[channel - 1] = {row, QString::fromUtf8(note)};
        return *this;
    }
    Case &note(int channel, const char *note)
    {
        // Leaves the catalogue row alone, so a channel can have a note and no module.
        s.order.channels[channel - 1].note = QString::fromUtf8(note);
        return *this;
    }
    Case &tick(std::initializer_list<int> tags)
    {
        // Unlike channels, accessory tags index the array directly, with no shift by one. The
        // order of the tags given here has no effect on the document, which follows the panel
        // order.
        for (const int tag : tags)
            s.order.accessories[tag] = true;
        return *this;
    }
    Case &tickAll()
    {
        s.order.accessories.fill(true);
        return *this;
    }
    // Picks the variant for accessory 2 without ticking it, so a case also needs tick({2}). The
    // cases below expect E3284 for 0, E3461 for 1 and E7025 for 2.
    Case &adapter(int index)
    {
        s.order.adapterVariant = index;
        return *this;
    }
    // Picks the cable length for accessory 18, which has to be ticked separately. The cases expect
    // 5 m for 1 and 10 m for 2; with no call the length is 0.6 m.
    Case &cable(int index)
    {
        s.order.cableVariant = index;
        return *this;
    }

    // Returns a copy, so a snapshot outlives the temporary builder. The table rows spell out
    // OrderSnapshot(...) because the streaming operator is a template: it would take the type Case
    // as it is and not match the column.
    operator OrderSnapshot() const { return s; }

private:
    OrderSnapshot s;
};

Case czech(std::optional<Model> model = std::nullopt)
{
    return Case(Language::Czech, model);
}
Case english(std::optional<Model> model = std::nullopt)
{
    return Case(Language::English, model);
}

// Splits at LF only, so each line of a CR LF document keeps its CR and a wrong line ending still
// shows up in a comparison.
QList<QByteArray> lines(const QByteArray &document)
{
    QList<QByteArray> result = document.split('\n');
    // The last LF leaves an empty piece after it, which is not a line: "a\r\nb\r\n" gives two
    // entries. Just one piece is removed, so blank lines before it still count.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// Start of the Czech and English model lines, up to the model name.
const QByteArray CzModel = "\\b\\fs24 Z\\'e1znamov\\'e1 \\'fast\\'f8edna:\\b0  \\fs32 ";
// The Czech label above has its accents as RTF escapes such as \'e1, whereas captions and product
// texts are expected as raw code-page bytes such as 0xE1. A reader shows both alike, but a byte
// comparison does not, so the two spellings must not be mixed up here.
const QByteArray EnModel = "\\b\\fs24 Data logger:\\b0  \\fs32 ";
const QByteArray Body = "\\viewkind4\\uc1\\pard\\nowidctlpar\\lang1033\\f0\\fs16 ";
const QByteArray Rule = "________________________\\par";
// What is left of an accessory line whose placeholder gives no text. The line itself stays, which
// keeps the document at the same number of lines whatever is ordered.
const QByteArray Empty = "\\par";
// The same in both languages and without a price, even in Czech; the assembly is priced on the
// model line.
const QByteArray Kx203Line = "KX203 - (KX137, KX185, KX149, KX152, KX206)\\par";
// "Calibration sheet from an accredited calibration laboratory".
const QByteArray CzCalibration = "kalibra\xE8n\xED list z akreditovan\xE9 kalibra\xE8n\xED "
                                 "laborato\xF8"
                                 "e Tavin";
// Split before "ch" because c is a hex digit and would be drawn into the escape \xED.
const QByteArray CzCable = "KX152 - komunika\xE8n\xED kabel pro extern\xED displej a desku "
                           "v\xFDstupn\xED"
                           "ch rel\xE9";
const QByteArray CzAdapter = "nap\xE1jec\xED adapt\xE9r";
const QByteArray EnCable = "KX152 - connection cable for terminal with display and output "
                           "relays module";
// One accessory fills one template line even though it prints several paragraphs: the \par inside
// is not followed by CR LF. The parts add 6840 + 3930 + 65 = 10835 to a total.
const QByteArray CzCaseSet =
    "z\xE1lo\x9En\xED nap\xE1jec\xED zdroj 24V/1.3Ah pro KX200 a KX203:\\par \\i 1ks - E8137 _ "
    "6840,-\\par 1ks - E9137 _ 3930,-\\par 1ks - KX206 _ 65,-\\i0\\par";
// The 1160 is for both pieces together, so this set adds 3360 + 1160 = 4520.
const QByteArray CzWallSet = "z\xE1lo\x9En\xED nap\xE1jec\xED zdroj 24V/7Ah pro mont\xE1\x9E na "
                             "ze\xEF:\\par \\i 1ks - E8142 _ 3360,-\\par 2ks - E9142 _ "
                             "1160,-\\i0\\par";
// The English texts list the same parts without prices.
const QByteArray EnCaseSet = "back-up power source 24V/1.3Ah for KX200 and KX203:\\par \\i 1 piece "
                             "- E8137\\par 1 piece - E9137\\par 1 piece - KX206\\i0\\par";
const QByteArray EnWallSet = "back-up power source 24V/7Ah for wall mounting:\\par \\i 1 piece - "
                             "E8142\\par 2 pieces - E9142\\i0\\par";

// The label is the finished price text, such as "15990,-". \par belongs to the template line and
// not to the inserted total, as the small templates in filling_data show.
QByteArray czTotal(const char *label)
{
    return QByteArray("\\b Celkem bez DPH: ") + label + "\\b0 \\par";
}

} // namespace

// Tests document generation at two levels. documents() fills the real template of each language
// and compares the result with a stored file, while filling() feeds tiny templates to the same
// function to pin down single rules of the line and placeholder scan. The last test follows
// direction controls through a line that holds two typed values.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void filling_data();
    void filling();
    void directionStaysInValue();
};

void TestDocument::documents_data()
{
    QTest::addColumn<OrderSnapshot>("order");
    // Pairs of a line number counted from 1 and the expected line without its CR, which
    // documents() adds before comparing.
    QTest::addColumn<Lines>("checked");

    // No model and nothing typed: labels alone, "---" and no price; the rule
    // and the total take the first two accessory lines.
    QTest::newRow("cz_no_model") << OrderSnapshot(czech())
                                 << Lines{{2, Body + "\\b N\xE1zev firmy: \\b0 \\par"},
                                          {5, "\\b Telefon: \\b0  ; \\b Email: \\b0 \\par"},
                                          {9, CzModel + "---\\tab\\fs20 \\par"},
                                          {channelLine(1), "\\b  1:\\tab\\tab \\f1\\tab\\tab\\b0"
                                                           "\\f0 \\tab\\tab \\tab\\tab \\par"},
                                          {accessoryLine(101), Rule},
                                          {accessoryLine(102), czTotal("0,-")},
                                          {accessoryLine(103), Empty},
                                          {accessoryLine(133), Empty}};
    // English has no prices, so neither the rule nor the total appears and the accessory lines
    // stay empty from the first one on. The channel line also has its own layout, with no price
    // column.
    QTest::newRow("en_no_model") << OrderSnapshot(english())
                                 << Lines{{2, Body + "\\b Company name: \\b0 \\par"},
                                          {5, "\\b Telephone: \\b0  ; \\b Email: \\b0 \\par"},
                                          {9, EnModel + "---\\par"},
                                          {channelLine(1), "\\b  1:\\b0\\tab\\tab\\b  \\b0\\tab"
                                                           "\\tab \\tab\\tab \\par"},
                                          {accessoryLine(101), Empty},
                                          {accessoryLine(102), Empty},
                                          {accessoryLine(133), Empty}};

    // With nothing else ordered the total equals the model price. The name is followed by a space,
    // which makes "RV8 " as wide as "RV8W".
    QTest::newRow("cz_rv8")
        << OrderSnapshot(czech(Model::RV8).standardContacts())
        << Lines{{2, Body + "\\b N\xE1zev firmy: \\b0 Acme Logging s.r.o.\\par"},
                 {3, "\\b Adresa: \\b0 Prumyslova 12, 612 00 Brno\\par"},
                 {4, "\\b Kontaktn\xED osoba: \\b0 Jan Novak\\par"},
                 {5,
                  "\\b Telefon: \\b0 +420 541 000 111 ; \\b Email: \\b0 jan.novak@example.cz\\par"},
                 {9, CzModel + "RV8 \\tab\\fs20 15990,-\\par"},
                 {accessoryLine(101), Rule},
                 {accessoryLine(102), czTotal("15990,-")},
                 {accessoryLine(103), Empty}};
    // 18980 + 298 + 550 + 1570 = 21398. Type codes are padded to three characters ("L  ", "MB ")
    // and channel numbers to two, so channel 16 has one space fewer before it than channel 1.
    QTest::newRow("cz_rv8w")
        << OrderSnapshot(czech(Model::RV8W)
                             .standardContacts()
                             .module(1, 1, "tlak v potrubi")
                             .module(2, 29, "teplota")
                             .module(16, 54))
        << Lines{{9, CzModel + "RV8W\\tab\\fs20 18980,-\\par"},
                 {channelLine(1), "\\b  1:\\tab\\tab L  \\f1\\tab\\tab\\b0\\f0 VM101\\tab\\tab "
                                  "298,-\\tab\\tab tlak v potrubi\\par"},
                 {channelLine(2), "\\b  2:\\tab\\tab T  \\f1\\tab\\tab\\b0\\f0 VM129\\tab\\tab "
                                  "550,-\\tab\\tab teplota\\par"},
                 {channelLine(16), "\\b 16:\\tab\\tab MB \\f1\\tab\\tab\\b0\\f0 VM154\\tab\\tab "
                                   "1570,-\\tab\\tab \\par"},
                 {accessoryLine(102), czTotal("21398,-")}};

    // The three boxes the case includes give the one assembly line, so
    // N = 3 - 2 = 1.
    QTest::newRow("cz_kx203") << OrderSnapshot(czech(Model::KX203).standardContacts())
                              << Lines{{9, CzModel + "RV8 (KX203)\\tab\\fs20 23050,-\\par"},
                                       {accessoryLine(101), Kx203Line},
                                       {accessoryLine(102), Rule},
                                       {accessoryLine(103), czTotal("23050,-")},
                                       {accessoryLine(104), Empty}};
    // The assembly line appears in English too, but the line after it is already empty because no
    // rule or total follows.
    QTest::newRow("en_kx203") << OrderSnapshot(english(Model::KX203).standardContacts())
                              << Lines{{9, EnModel + "RV8 (KX203)\\par"},
                                       {accessoryLine(101), Kx203Line},
                                       {accessoryLine(102), Empty},
                                       {accessoryLine(103), Empty}};
    // N = 5 - 2 = 3: assembly first, then the two in panel order.
    QTest::newRow("cz_kx203_two_more")
        << OrderSnapshot(czech(Model::KX203).standardContacts().tick({25, 1}))
        << Lines{{accessoryLine(101), Kx203Line},
                 {accessoryLine(102), "TQR850 - software pro \xFAst\xF8"
                                      "edny RV roz\x9A\xED\xF8"
                                      "en\xFD - registra\xE8n\xED karta _ 2850,-\\par"},
                 {accessoryLine(103), "KX122 - USB kabel propojovac\xED A-B, 1,8m _ 90,-\\par"},
                 {accessoryLine(104), Rule},
                 {accessoryLine(105), czTotal("25990,-")},
                 {accessoryLine(106), Empty}};

    // Panel order: 1, 2, 30, 31, then 3 to 29.
    QTest::newRow("cz_all_accessories")
        << OrderSnapshot(czech(Model::RV8).standardContacts().tickAll())
        << Lines{{accessoryLine(102), "E3284 - " + CzAdapter + " (21V / 1A) _ 680,-\\par"},
                 {accessoryLine(103), CzCaseSet},
                 {accessoryLine(104), CzWallSet},
                 {accessoryLine(105), "KX137 - dr\x9E\xE1k \xFAst\xF8"
                                      "edny na DIN li\x9Atu 35mm _ 350,-\\par"},
                 {accessoryLine(120), CzCable + " - 0.6 m _ 440,-\\par"},
                 {accessoryLine(130), "KX200 - sk\xF8\xED\xF2 s kryt\xEDm IP65 s dr\x9E\xE1ky na "
                                      "ze\xEF a dr\x9E\xE1ky \xFAst\xF8"
                                      "edny bez otvoru ve v\xEDku _ 1690,-\\par"},
                 {accessoryLine(131), "VRC731 - " + CzCalibration + " _ 1900,-\\par"},
                 {accessoryLine(132), Rule},
                 {accessoryLine(133), czTotal("87380,-")}};
    // The Czech case above uses all 33 accessory lines: 31 accessories on 101 to 131, then the
    // rule and the total. Here 30 accessories end on 130 and the last three lines are empty.
    QTest::newRow("en_all_accessories")
        << OrderSnapshot(english(Model::RV8).standardContacts().tickAll())
        << Lines{{accessoryLine(101), "TQR853 - optional PC software for RV system - "
                                      "registration card\\par"},
                 {accessoryLine(102), "E3284 - power supply (21V / 1A)\\par"},
                 {accessoryLine(103), EnCaseSet},
                 {accessoryLine(104), EnWallSet},
                 {accessoryLine(120), EnCable + " - 0.6 m\\par"},
                 // The certificate is not offered in English, ticked or not.
                 {accessoryLine(130), "KX200 - case with IP65 protection with wall holders "
                                      "and data logger holders\\par"},
                 {accessoryLine(131), Empty},
                 {accessoryLine(132), Empty},
                 {accessoryLine(133), Empty}};

    // Takes the builder by value, changes its copy and returns it, so the chained temporary can be
    // passed straight in. The count may be at most 9, the length of the row list; module n of the
    // list goes to channel n.
    const auto nineModules = [](Case order, int count) {
        const int rows[] = {1, 3, 5, 13, 17, 29, 36, 47, 54};
        for (int channel = 1; channel <= count; ++channel)
            order.module(channel, rows[channel - 1]);
        return order;
    };
    // Eight modules and nine are the two sides of a limit: the same ticked box 29 gives VRC731 at
    // 1900 here and VRC732 at 2700 in the next case. The total here is 15990 for the model, 7043
    // for the modules and 1900 for the certificate, 24933 in all.
    QTest::newRow("cz_calibration_8")
        << OrderSnapshot(nineModules(czech(Model::RV8).standardContacts().tick({29}), 8))
        << Lines{{channelLine(8), "\\b  8:\\tab\\tab D  \\f1\\tab\\tab\\b0\\f0 VM147\\tab\\tab "
                                  "298,-\\tab\\tab \\par"},
                 {channelLine(9), "\\b  9:\\tab\\tab \\f1\\tab\\tab\\b0\\f0 \\tab\\tab \\tab\\tab "
                                  "\\par"},
                 {accessoryLine(101), "VRC731 - " + CzCalibration + " _ 1900,-\\par"},
                 {accessoryLine(103), czTotal("24933,-")}};
    // The ninth module adds 1570 and the dearer certificate 800, so the total rises by 2370 from
    // 24933 to 27303.
    QTest::newRow("cz_calibration_9")
        << OrderSnapshot(nineModules(czech(Model::RV8).standardContacts().tick({29}), 9))
        << Lines{{channelLine(9), "\\b  9:\\tab\\tab MB \\f1\\tab\\tab\\b0\\f0 VM154\\tab\\tab "
                                  "1570,-\\tab\\tab \\par"},
                 {accessoryLine(101), "VRC732 - " + CzCalibration + " _ 2700,-\\par"},
                 {accessoryLine(103), czTotal("27303,-")}};

    // The chosen variant decides both the text and the amount added: 15990 + 680 + 690 = 17360.
    QTest::newRow("cz_variants_e3284_5m")
        << OrderSnapshot(czech(Model::RV8).standardContacts().tick({2, 18}).adapter(0).cable(1))
        << Lines{{accessoryLine(101), "E3284 - " + CzAdapter + " (21V / 1A) _ 680,-\\par"},
                 {accessoryLine(102), CzCable + " - 5 m _ 690,-\\par"},
                 {accessoryLine(103), Rule},
                 {accessoryLine(104), czTotal("17360,-")}};
    QTest::newRow("cz_variants_e7025_10m")
        << OrderSnapshot(czech(Model::RV8W).standardContacts().tick({2, 18}).adapter(2).cable(2))
        << Lines{{accessoryLine(101), "E7025 - " + CzAdapter + " (24V / 2.5A) _ 1960,-\\par"},
                 {accessoryLine(102), CzCable + " - 10 m _ 980,-\\par"},
                 {accessoryLine(104), czTotal("21920,-")}};
    QTest::newRow("en_variants_e3461_5m")
        << OrderSnapshot(english(Model::RV8).standardContacts().tick({2, 18}).adapter(1).cable(1))
        << Lines{{accessoryLine(101), "E3461 - power supply (24V / 1A)\\par"},
                 {accessoryLine(102), EnCable + " - 5 m\\par"},
                 {accessoryLine(103), Empty}};

    // 18980 + 10835 + 4520 = 34335, so the parts of both sets are counted, although each set takes
    // a single accessory line.
    QTest::newRow("cz_sets") << OrderSnapshot(czech(Model::RV8W).standardContacts().tick({30, 31}))
                             << Lines{{accessoryLine(101), CzCaseSet},
                                      {accessoryLine(102), CzWallSet},
                                      {accessoryLine(103), Rule},
                                      {accessoryLine(104), czTotal("34335,-")}};
    QTest::newRow("en_sets") << OrderSnapshot(
        english(Model::RV8W).standardContacts().tick({30, 31}))
                             << Lines{{accessoryLine(101), EnCaseSet},
                                      {accessoryLine(102), EnWallSet},
                                      {accessoryLine(103), Empty}};

    // Channel 5 has a note but no module: type, code and price stay empty and the note still gets
    // printed. This differs from the "---" rows of the next case, which print a code and a zero
    // price.
    QTest::newRow("cz_note_only")
        << OrderSnapshot(czech(Model::RV8)
                             .standardContacts()
                             .module(1, 15, "napajeni")
                             .note(5, "rezerva pro druhy kotel"))
        << Lines{{channelLine(1), "\\b  1:\\tab\\tab U1 \\f1\\tab\\tab\\b0\\f0 VM115\\tab\\tab "
                                  "550,-\\tab\\tab napajeni\\par"},
                 {channelLine(5), "\\b  5:\\tab\\tab \\f1\\tab\\tab\\b0\\f0 \\tab\\tab \\tab\\tab "
                                  "rezerva pro druhy kotel\\par"}};
    // Both "---" rows of the picker: type and code "---", price "0,-".
    QTest::newRow("cz_separator")
        << OrderSnapshot(czech(Model::RV8)
                             .standardContacts()
                             .module(1, 0)
                             .module(2, Catalogue::SeparatorRow, "oddelovac")
                             .module(3, 47, "dvere"))
        << Lines{{channelLine(1), "\\b  1:\\tab\\tab ---\\f1\\tab\\tab\\b0\\f0 ---\\tab\\tab "
                                  "0,-\\tab\\tab \\par"},
                 {channelLine(2), "\\b  2:\\tab\\tab ---\\f1\\tab\\tab\\b0\\f0 ---\\tab\\tab "
                                  "0,-\\tab\\tab oddelovac\\par"},
                 {channelLine(3), "\\b  3:\\tab\\tab D  \\f1\\tab\\tab\\b0\\f0 VM147\\tab\\tab "
                                  "298,-\\tab\\tab dvere\\par"}};

    // Accented letters are typed both in the contacts and in the channel notes, so both ways into
    // the document are covered. The note for channel 2 adds signs beyond letters: the dash becomes
    // 0x96, the degree sign 0xB0 and the plus-minus sign 0xB1.
    QTest::newRow("cz_diacritics")
        << OrderSnapshot(czech(Model::RV8)
                             .contacts("Zámečnictví ŽĎÁR s.r.o.",
                                       "Třída Kpt. Jaroše 7, 602 00 Brno", "Jiří Šťastný",
                                       "+420 777 123 456", "jiri.stastny@example.cz")
                             .module(1, 29, "čidlo v kotelně")
                             .module(2, 52, "průtok – čerpadlo č. 2 (°C, ±0,5)"))
        << Lines{{2,
                  Body + "\\b N\xE1zev firmy: \\b0 Z\xE1me\xE8nictv\xED \x8E\xCF\xC1R s.r.o.\\par"},
                 {3, "\\b Adresa: \\b0 T\xF8\xED"
                     "da Kpt. Jaro\x9A"
                     "e 7, 602 00 Brno\\par"},
                 {4, "\\b Kontaktn\xED osoba: \\b0 Ji\xF8\xED \x8A\x9D"
                     "astn\xFD\\par"},
                 {channelLine(1), "\\b  1:\\tab\\tab T  \\f1\\tab\\tab\\b0\\f0 VM129\\tab\\tab "
                                  "550,-\\tab\\tab \xE8idlo v koteln\xEC\\par"},
                 {channelLine(2), "\\b  2:\\tab\\tab FV \\f1\\tab\\tab\\b0\\f0 VM152\\tab\\tab "
                                  "790,-\\tab\\tab pr\xF9tok \x96 \xE8"
                                  "erpadlo \xE8. 2 (\xB0"
                                  "C, \xB1"
                                  "0,5)\\par"}};
    // Typed text is never read for placeholders, not even one that would be
    // valid on its own line.
    QTest::newRow("cz_typed_placeholder")
        << OrderSnapshot(czech(Model::RV8)
                             .contacts("$_01A", "$_02A$_000", "Jan Novak", "+420 541 000 111",
                                       "jan.novak@example.cz")
                             .module(1, 1, "$_01P")
                             .note(2, "$_101"))
        << Lines{{2, Body + "\\b N\xE1zev firmy: \\b0 $_01A\\par"},
                 {3, "\\b Adresa: \\b0 $_02A$_000\\par"},
                 {channelLine(1), "\\b  1:\\tab\\tab L  \\f1\\tab\\tab\\b0\\f0 VM101\\tab\\tab "
                                  "298,-\\tab\\tab $_01P\\par"},
                 {channelLine(2), "\\b  2:\\tab\\tab \\f1\\tab\\tab\\b0\\f0 \\tab\\tab \\tab\\tab "
                                  "$_101\\par"},
                 {accessoryLine(101), Rule}};
    // Typed RTF specials, breaks and characters outside the code page.
    QTest::newRow("en_rtf_specials")
        << OrderSnapshot(english(Model::RV8W)
                             .contacts("Back\\slash {and} braces",
                                       "Line one\r\nLine two\nLine three", "Иван Петров",
                                       "+7\t495 000", "ivan@example.ru 😀")
                             .module(1, 4, "a\tb")
                             .module(2, 5, "{x}"))
        << Lines{{2, Body + "\\b Company name: \\b0 Back\\\\slash \\{and\\} braces\\par"},
                 {3, "\\b Address: \\b0 Line one\\line Line two\\line Line three\\par"},
                 {4, "\\b Contact person: \\b0 \\u1048?\\u1074?\\u1072?\\u1085? "
                     "\\u1055?\\u1077?\\u1090?\\u1088?\\u1086?\\u1074?\\par"},
                 {5, "\\b Telephone: \\b0 +7\\tab 495 000 ; \\b Email: \\b0 ivan@example.ru "
                     "\\u-10179?\\u-8704?\\par"},
                 {9, EnModel + "RV8W\\par"},
                 {channelLine(1), "\\b  1:\\b0\\tab\\tab\\b C   \\b0\\tab\\tab VM104\\tab\\tab "
                                  "a\\tab b\\par"},
                 {channelLine(2), "\\b  2:\\b0\\tab\\tab\\b CG  \\b0\\tab\\tab VM105\\tab\\tab "
                                  "\\{x\\}\\par"}};
}

// Goes from the narrowest check to the widest, so that a failure is reported where it is easiest
// to read: first the lines spelt out in the table, then line by line against the stored file, then
// the whole document. QVERIFY and QCOMPARE leave the function on failure, and later steps rely on
// that.
void TestDocument::documents()
{
    QFETCH(OrderSnapshot, order);
    QFETCH(Lines, checked);

    const QByteArray document =
        DocumentText::generate(DocumentText::templateFor(order.order.language), order);

    // The row's tag is the file name, so a new or renamed row needs a stored file of the same
    // name.
    QFile golden(QStringLiteral(TEST_DATA "/documents/%1.rtf")
                     .arg(QLatin1StringView(QTest::currentDataTag())));
    // Opened without the Text flag, so that CR LF reaches the comparison unchanged on Windows as
    // well.
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QByteArray expected = golden.readAll();

    // Every template line comes out with CR LF, the closing blank included.
    QVERIFY(document.endsWith("}\r\n \r\n"));
    const QList<QByteArray> actualLines = lines(document);
    // Must come before the lookups below, which index by line number and need all 84 lines to be
    // there.
    QCOMPARE(actualLines.size(), 84);

    // Table numbers start at 1 and the list at 0. The CR is added because lines() leaves it in
    // place.
    for (const auto &[number, text] : checked)
        QCOMPARE(actualLines.at(number - 1), text + '\r');

    const QList<QByteArray> expectedLines = lines(expected);
    // Equal counts make the index valid for both lists in the loop.
    QCOMPARE(actualLines.size(), expectedLines.size());
    for (qsizetype i = 0; i < actualLines.size(); ++i) {
        // The comparison message does not say which line it was, so the number is logged first,
        // counted from 1. The loop ends at the first difference.
        if (actualLines[i] != expectedLines[i])
            qWarning("line %d differs from the expected document", int(i + 1));
        QCOMPARE(actualLines[i], expectedLines[i]);
    }
    // Covers what the line lists cannot show: lines() gives the same result with or without the
    // last LF.
    QCOMPARE(document, expected);
}

// The line rules on small made-up templates, where the golden files would
// hide what is tested.
void TestDocument::filling_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QByteArray>("document");

    // One placeholder may occur more than once on a line. The template has no line break, yet the
    // output line ends in CR LF.
    QTest::newRow("several on a line, left to right")
        << QByteArray("$_000|$_00C|$_000") << QByteArray("RV8 |15990,-|RV8 \r\n");
    // A placeholder is "$_" and three characters, so the next one can begin right after it with no
    // separator.
    QTest::newRow("adjacent") << QByteArray("$_000$_00C") << QByteArray("RV8 15990,-\r\n");
    QTest::newRow("inserted text is skipped, the rest filled")
        << QByteArray("$_02A|$_03A")
        << QByteArray("\\b Adresa: \\b0 $_03A|\\b Kontaktn\xED "
                      "osoba: \\b0 $_02A\r\n");
    // Unknown placeholders are copied as they stand and do not stop the scan. Letter case matters,
    // as $_00c is kept while $_00C is a price, and $_100 is one below the first accessory number.
    QTest::newRow("unknown token kept, scan goes on")
        << QByteArray("$_xyz$_000 $_00c $_17M $_00M $_100 $_1x1")
        << QByteArray("$_xyzRV8  $_00c $_17M $_00M $_100 $_1x1\r\n");
    // Too few characters remain for a placeholder, once before a line break and once at the end of
    // the template. The scan must neither take the CR LF into the token nor read past the end.
    QTest::newRow("token cut by the line end")
        << QByteArray("a $_00\r\n$_") << QByteArray("a $_00\r\n$_\r\n");
    // One accessory is ticked, so 101 is its text, 102 the rule, 103 the total and 104 nothing,
    // though its line still ends in CR LF. The total is 15990 + 790 = 16780.
    QTest::newRow("accessory lines, then rule and total")
        << QByteArray("$_101\r\n$_102\r\n$_103\r\n$_104")
        << QByteArray("KX173 - zabudovan\xE9 nez\xE1visl\xE9 seriov\xE9 rozhran\xED pro p\xF8\xED"
                      "jem a vys\xEDl\xE1n\xED SMS zpr\xE1v _ 790,-\r\n"
                      "________________________\r\n\\b Celkem bez DPH: 16780,-\\b0 \r\n\r\n");
    // A break at the end closes the last line and does not open an empty one, so the output
    // matches the input here.
    QTest::newRow("final break adds no line")
        << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("bare LF ends a line too") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
    // Two empty lines and one holding a single space. The last has no break in the template and
    // gains one, as the closing blank of the real document does.
    QTest::newRow("blank lines kept") << QByteArray("\r\n\r\n ") << QByteArray("\r\n\r\n \r\n");
    // No line at all, so not even a CR LF comes out.
    QTest::newRow("empty template") << QByteArray() << QByteArray();
}

void TestDocument::filling()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, document);

    // The contact person's text looks like the address placeholder and the
    // address like the contact person's: a rescan would swap them.
    const OrderSnapshot order = czech(Model::RV8).contacts("", "$_03A", "$_02A", "", "").tick({5});
    // All rows share this order, so an expected text can change only with the template bytes.
    QCOMPARE(DocumentText::generate(templateBytes, order), document);
}

// A telephone number typed with a right-to-left override, as in a phone
// book pasted from elsewhere: the e-mail label and address after it must
// not come out reversed.
void TestDocument::directionStaysInValue()
{
    // The telephone opens an override and the e-mail address an isolate, which need different
    // closing characters.
    const OrderSnapshot order =
        czech(Model::RV8).contacts("", "", "", "+420 \u202E123", "\u2067a@b.cz");
    QCOMPARE(DocumentText::generate("$_04A", order),
             QByteArray("\\b Telefon: \\b0 +420 \\u8238?123\\u8236? ; "
                        "\\b Email: \\b0 \\u8295?a@b.cz\\u8297?\r\n"));
}

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
