// Saved orders: what a file holds comes back as the same order, a file of an
// earlier format version still opens, and every bad file is refused with a
// message that names what is wrong, in either language.
#include "order/OrderFile.h"
#include "order/OrderRules.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using Catalogue::Model;

// The order travels in a column of the test data, which stores its values by meta type, so Order
// has to be a complete, copyable type at this point.
Q_DECLARE_METATYPE(Order)

namespace {

// How a bad file is made: its bytes, or something that is not a plain file
// of readable bytes.
enum class Kind { Text, Huge, Unreadable, Folder, Fifo, SymlinkLoop, Missing };

// A file that loads: every field present, so that each row below breaks
// exactly one thing.
QJsonObject validFile()
{
    // Channel 1 has a module and no note, channel 2 a note and no module, so both optional halves
    // are covered. Accessory 18 is the cable: its code KX152 fits only cable variant 0, so these
    // two values have to be changed together.
    return QJsonObject{
        {"format", "rv8-order"},
        {"version", 1},
        {"language", "cs"},
        {"model", "RV8"},
        {"channels",
         QJsonArray{QJsonObject{{"channel", 1}, {"module", "L"}, {"order_code", "VM101"}},
                    QJsonObject{{"channel", 2}, {"note", "kotel"}}}},
        {"accessories", QJsonArray{QJsonObject{{"number", 1}, {"order_code", "TQ850"}},
                                   QJsonObject{{"number", 18}, {"order_code", "KX152"}}}},
        {"adapter_variant", 0},
        {"cable_variant", 0},
    };
}

QByteArray text(const QJsonObject &object)
{
    // The default layout of toJson() is the indented one, so blanks and line ends count towards
    // the size; the rows that need an exact length measure the result instead of reckoning it.
    return QJsonDocument(object).toJson();
}

QJsonObject with(const char *field, const QJsonValue &value)
{
    // insert() replaces a field that is there and adds one that is not. Rows use both: "version"
    // gets a new value, while "padding" is a field the valid file lacks.
    QJsonObject object = validFile();
    object.insert(QLatin1StringView(field), value);
    return object;
}

QJsonObject without(const char *field)
{
    QJsonObject object = validFile();
    object.remove(QLatin1StringView(field));
    return object;
}

QJsonObject withChannels(const QJsonArray &channels)
{
    // The list is replaced, not extended: channels 1 and 2 of the valid file are gone, so a row
    // may use their numbers again without making a duplicate.
    return with("channels", channels);
}

QJsonObject withAccessory(const QJsonValue &number, const QString &orderCode)
{
    // Only the accessories change; cable_variant stays 0, and a row for number 18 is judged
    // against that length.
    return with("accessories",
                QJsonArray{QJsonObject{{"number", number}, {"order_code", orderCode}}});
}

// The number is a JSON value rather than an int so that a row can pass 1.5 as well. Module and
// order code go in unchecked, which lets a row pair codes that do not belong together.
QJsonObject channel(const QJsonValue &number, const QString &module, const QString &orderCode)
{
    return QJsonObject{{"channel", number}, {"module", module}, {"order_code", orderCode}};
}

// An order with every channel and every accessory used, the notes in any
// script and full of what the file's text has to escape.
Order fullOrder()
{
    Order order;
    order.language = Language::Czech;
    order.model = Model::RV8;
    const int modules[Order::ChannelCount] = {1,  3,  5,  0,  13, 17, 29, 31,
                                              36, 42, 45, 47, 50, 52, 53, 54};
    // Each note guards against one kind of loss: the blanks at both ends would go if notes were
    // trimmed, and the one that starts with a NUL would come back empty if a C string were used on
    // the way. QStringLiteral takes its length from the literal, so that NUL does not end it here.
    const QString notes[Order::ChannelCount] = {QStringLiteral("kotel č. 1"),
                                                QStringLiteral("\"uvozovky\" a \\ lomítko"),
                                                QStringLiteral("{závorky}"),
                                                QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"),
                                                QStringLiteral("€ 12,50"),
                                                QStringLiteral("日本"),
                                                QStringLiteral("🌡️ teplota"),
                                                QStringLiteral("tab\tvnitř"),
                                                QStringLiteral("řádek\nnový"),
                                                QStringLiteral("  mezery  "),
                                                QStringLiteral("$_01A"),
                                                QStringLiteral("/* ne komentář */"),
                                                QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"),
                                                QStringLiteral("\u0000nula"),
                                                QStringLiteral("x"),
                                                QStringLiteral("konec")};
    for (int i = 0; i < Order::ChannelCount; ++i)
        order.channels[i] = {modules[i], notes[i]};
    // Accessories are indexed by their number, from 1 up to and including AccessoryRows; element 0
    // belongs to no accessory and is left as it is.
    for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag)
        order.accessories[tag] = true;
    // The two variants differ from each other and from 0, so a file that swapped them or dropped
    // one for 0 would not compare equal.
    order.adapterVariant = 2;
    order.cableVariant = 1;
    return order;
}

} // namespace

// Each test with a _data partner runs once for each row of its table, with the row's columns
// fetched by name. Most check OrderFile from both sides: what it saves it must load, and what it
// would refuse to load it must refuse to save. The limits are therefore tested in pairs, at the
// last allowed size and just beyond it.
class TestOrderFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other tests; if it fails, Qt Test skips them, so they can use the folder
    // without checking it again.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void roundTrip_data();
    void roundTrip();
    void badFile_data();
    void badFile();
    void notSaved_data();
    void notSaved();
    void versionOneExample();
    void largestOpens_data();
    void largestOpens();
    void tooLargeNotSaved_data();
    void tooLargeNotSaved();

private:
    // Shared by all tests but badFile, and removed with its contents at the end. Files stay from
    // row to row, so each test uses file names of its own.
    QTemporaryDir dir;
};

void TestOrderFile::roundTrip_data()
{
    QTest::addColumn<Order>("order");

    QTest::newRow("16 channels and 31 accessories, Czech") << fullOrder();

    Order english = fullOrder();
    english.language = Language::English;
    english.model = Model::RV8W;
    english.accessories[OrderRules::CalibrationTag] = false; // not offered in English
    QTest::newRow("English") << english;

    Order kx203;
    kx203.model = Model::KX203;
    for (const int tag : OrderRules::IncludedInKx203)
        kx203.accessories[tag] = true;
    kx203.cableVariant = 2;
    // Index 15 is channel 16, the last one. Its note has to survive although no module goes with
    // it.
    kx203.channels[15] = {OrderChannel::NoModule, QStringLiteral("jen poznámka")};
    QTest::newRow("KX203, a note-only channel") << kx203;

    QTest::newRow("blank") << Order{};
}

// The order goes round twice, first in memory through toJson() and fromJson(), then through a
// file. When only the second half fails, the fault is in the reading or writing of the file and
// not in the format.
void TestOrderFile::roundTrip()
{
    QFETCH(Order, order);
    const QByteArray saved = OrderFile::toJson(order);
    OrderFile::Problem problem;
    const std::optional<Order> read = OrderFile::fromJson(saved, &problem);
    QVERIFY2(read, qPrintable(problem.message(Language::English)));
    QCOMPARE(*read, order);
    QCOMPARE(OrderFile::toJson(*read), saved); // the same order is always the same text

    // The same name in each row: from the second row on, save() has to replace the file of the row
    // before.
    const QString path = dir.filePath(QStringLiteral("order.rv8order"));
    QString error;
    QVERIFY2(OrderFile::save(path, order, &error), qPrintable(error));
    const std::optional<Order> loaded = OrderFile::load(path, &problem);
    QVERIFY2(loaded, qPrintable(problem.message(Language::English)));
    QCOMPARE(*loaded, order);
}

void TestOrderFile::badFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("czech");   // a part of the message in Czech
    QTest::addColumn<QString>("english"); // and in English

    // For files that differ only in their bytes. The expected texts are UTF-8 literals and may be
    // just a part of the message, as badFile looks for them with contains().
    const auto row = [](const char *name, const QByteArray &content, const char *czech,
                        const char *english) {
        QTest::newRow(name) << Kind::Text << content << QString::fromUtf8(czech)
                            << QString::fromUtf8(english);
    };
    // For files whose fault is not in chosen bytes: the content column stays empty, and badFile
    // makes the file according to its kind.
    const auto special = [](const char *name, Kind kind, const char *czech, const char *english) {
        QTest::newRow(name) << kind << QByteArray() << QString::fromUtf8(czech)
                            << QString::fromUtf8(english);
    };

    // The parser's own English words stay out; the place of the fault is given.
    row("not JSON", "{\"format\": \"rv8-order\", \"version\": 1,",
        "Soubor není objednávka (není to JSON, chyba na pozici 37).",
        "The file is not an order (not JSON: an error at offset 37).");
    // An empty file gets no message of its own; it counts as JSON that breaks off at its first
    // byte.
    row("empty", "", "není to JSON, chyba na pozici 0", "not JSON: an error at offset 0");
    // Valid JSON, but not an object, so it is told in the same words as a wrong or absent
    // "format".
    row("JSON array", "[1, 2, 3]", "Soubor není objednávka tohoto programu.",
        "The file is not an order of this program.");
    row("wrong format", text(with("format", "rv7-order")),
        "Soubor není objednávka tohoto programu.", "The file is not an order of this program.");
    row("no format", text(without("format")), "Soubor není objednávka tohoto programu.",
        "The file is not an order of this program.");
    row("version 2", text(with("version", 2)),
        "ve formátu verze 2, tento program zná jen verze do 1",
        "format version 2; this program knows versions up to 1");
    row("version 0", text(with("version", 0)), "ve formátu verze 0", "format version 0;");
    // The right number in the wrong type: a text is not converted, and the message names the field
    // instead of a version.
    row("version as text", text(with("version", "1")),
        "Položka „version“ chybí nebo má nesprávný typ.",
        "The field \"version\" is missing or has the wrong type.");
    row("unknown language", text(with("language", "de")), "Položka „language“",
        "The field \"language\"");
    row("unknown model", text(with("model", "RV9")), "Položka „model“", "The field \"model\"");
    row("unknown module code", text(withChannels({channel(4, "XYZ", "VM101")})),
        "Kanál 4: neznámý typ vstupního modulu „XYZ“.",
        "Channel 4: unknown input module type \"XYZ\".");
    // Codes are compared exactly, without trimming; the quotation marks in the message let the
    // user see the blanks.
    row("module code with trailing blank", text(withChannels({channel(3, "L  ", "VM101")})),
        "Kanál 3: neznámý typ vstupního modulu „L  “.",
        "Channel 3: unknown input module type \"L  \".");
    // An empty code is not a way to say "no module"; a channel without one leaves the field out,
    // as channel 2 of the valid file does.
    row("empty module code", text(withChannels({channel(3, "", "VM101")})),
        "Kanál 3: neznámý typ vstupního modulu „“.", "Channel 3: unknown input module type \"\".");
    row("channel 0", text(withChannels({channel(0, "L", "VM101")})),
        "Kanál 0 neexistuje (kanály jsou 1 až 16).",
        "There is no channel 0 (channels are 1 to 16).");
    row("channel 17", text(withChannels({channel(17, "L", "VM101")})), "Kanál 17 neexistuje",
        "There is no channel 17");
    // A fraction must not be cut down to channel 1, and the message shows the number as the file
    // has it.
    row("channel 1.5", text(withChannels({channel(1.5, "L", "VM101")})), "Kanál 1.5 neexistuje",
        "There is no channel 1.5");
    // The second entry has only a note, yet the two are not merged: the repeated number alone is
    // enough to refuse the file.
    row("duplicate channel",
        text(withChannels({channel(3, "L", "VM101"), QJsonObject{{"channel", 3}, {"note", "b"}}})),
        "Kanál 3 je v souboru dvakrát.", "Channel 3 appears twice in the file.");
    // With no number to name the entry by, the brackets in the field's path stay empty.
    row("channel without number", text(withChannels({QJsonObject{{"note", "kotel"}}})),
        "Položka „channels[].channel“", "The field \"channels[].channel\"");
    // The 5 in the path is the channel's number, not its place in the list, which is 0 here. So
    // the number has to be read before the note is judged.
    row("note not text", text(withChannels({QJsonObject{{"channel", 5}, {"note", 5}}})),
        "Položka „channels[5].note“", "The field \"channels[5].note\"");
    row("module order code does not match", text(withChannels({channel(2, "L", "VM102")})),
        "Kanál 2: typ modulu „L“ nemá objednací kód „VM102“.",
        "Channel 2: the module type \"L\" does not have the order code \"VM102\".");
    // TQ850 is a real code, that of accessory 1 in the valid file, so the number is the only thing
    // wrong.
    row("accessory 0", text(withAccessory(0, "TQ850")),
        "Příslušenství 0 neexistuje (jsou 1 až 31).",
        "There is no accessory 0 (they are 1 to 31).");
    row("accessory 32", text(withAccessory(32, "TQ850")), "Příslušenství 32 neexistuje",
        "There is no accessory 32");
    row("accessory order code does not match", text(withAccessory(5, "KX176")),
        "Příslušenství 5 nemá objednací kód „KX176“.",
        "The accessory 5 does not have the order code \"KX176\".");
    // The cable's code is that of the chosen length, 0.6 m in the valid file.
    row("cable code of another length", text(withAccessory(18, "KX152-5")),
        "Příslušenství 18 nemá objednací kód „KX152-5“.",
        "The accessory 18 does not have the order code \"KX152-5\".");
    row("adapter variant 3", text(with("adapter_variant", 3)),
        "Položka „adapter_variant“: varianta 3 neexistuje.",
        "The field \"adapter_variant\": there is no variant 3.");
    row("adapter variant -1", text(with("adapter_variant", -1)),
        "Položka „adapter_variant“: varianta -1 neexistuje.",
        "The field \"adapter_variant\": there is no variant -1.");
    // The valid file orders the cable too, whose code depends on this variant. The variant has to
    // be judged first, or the message would blame accessory 18.
    row("cable variant 3", text(with("cable_variant", 3)),
        "Položka „cable_variant“: varianta 3 neexistuje.",
        "The field \"cable_variant\": there is no variant 3.");
    row("cable variant -1", text(with("cable_variant", -1)),
        "Položka „cable_variant“: varianta -1 neexistuje.",
        "The field \"cable_variant\": there is no variant -1.");
    QByteArray garbage;
    // 7919 is odd, so any 256 steps in a row give each byte value once, and the 4096 bytes hold
    // each 16 times. The sequence is fixed, which makes a failure repeatable.
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919 + 13) % 256); // NULs, control bytes, broken UTF-8
    row("binary garbage", garbage, "není to JSON", "not JSON");

    // What a real order never has, refused before it can take much memory.
    const QString longNote(OrderFile::MaxNoteLength + 1, u'x');
    row("a note of a megabyte and a character",
        text(withChannels({QJsonObject{{"channel", 7}, {"note", longNote}}})),
        "Kanál 7: poznámka je delší než 1048576 znaků.",
        "Channel 7: the note is longer than 1048576 characters.");
    QJsonArray values;
    // The objects alone use up the whole allowance, and the other fields take the count over it.
    // The text stays far below 2 MB, so the size limit cannot be what refuses it.
    for (int i = 0; i < OrderFile::MaxValues; ++i)
        values.append(QJsonObject{});
    row("ten thousand values", text(with("padding", values)),
        "Soubor obsahuje více než 10000 údajů", "The file holds more than 10000 values");
    QByteArray overSize = text(validFile());
    // Blanks after the opening brace are legal JSON, so this is still a valid order and only its
    // size is wrong: 2 × 1048576 + 1 = 2097153 bytes.
    overSize.insert(1, QByteArray(OrderFile::MaxSizeMiB * 1024 * 1024 + 1 - overSize.size(), ' '));
    row("2 MB and a byte", overSize, "Soubor je větší než 2 MB", "The file is larger than 2 MB");
    special("100 MB", Kind::Huge, "Soubor je větší než 2 MB", "The file is larger than 2 MB");
    special("unreadable", Kind::Unreadable, "K souboru nemáte potřebná práva.",
            "You have no permission for the file.");
    // A case the program has no words for: the system's, quoted.
    special("symlink loop", Kind::SymlinkLoop, "Soubor nelze přečíst (systém hlásí: „",
            "The file cannot be read (the system says: \"");
    special("missing", Kind::Missing, "Soubor neexistuje.", "The file does not exist.");
    special("folder", Kind::Folder, "Je to složka, ne soubor.", "It is a folder, not a file.");
    special("FIFO", Kind::Fifo, "Není to obyčejný soubor", "It is not a regular file");
}

// Makes the bad file at one fixed path, loads it once, and asks the one Problem for its message in
// both languages.
void TestOrderFile::badFile()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, czech);
    QFETCH(QString, english);

#ifdef Q_OS_WIN
    // Windows has no permission bits that take reading away, no FIFO in a
    // folder, and links of its own kind.
    if (kind == Kind::Unreadable || kind == Kind::Fifo || kind == Kind::SymlinkLoop)
        QSKIP("a kind of file that Windows has not");
#endif
    // A new folder for each row, because a FIFO, a folder or a looping link left at this path
    // would get in the way of the next one.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("bad.rv8order"));
    switch (kind) {
    case Kind::Text:
    case Kind::Unreadable: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The unreadable file holds a valid order, so that its permissions are the only reason
        // left to refuse it.
        file.write(kind == Kind::Text ? content : text(validFile()));
        // Closing writes out what is still buffered; load() opens the path afresh and would
        // otherwise find too little.
        file.close();
#ifndef Q_OS_WIN
        if (kind == Kind::Unreadable) {
            if (geteuid() == 0)
                QSKIP("root reads every file");
            // Takes away all permission bits. The file can still be deleted with the folder, as
            // that depends on the folder's rights and not on the file's.
            QVERIFY(file.setPermissions({}));
        }
#endif
        break;
    }
    case Kind::Huge: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text(validFile()));
        // The added part reads as NUL bytes and would be a JSON error. The row expects the message
        // about size, so the size has to be checked before the content is parsed.
        QVERIFY(file.resize(100 * 1024 * 1024)); // sparse: no disk taken
        break;
    }
    case Kind::Folder:
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bad.rv8order")));
        break;
    case Kind::Fifo:
#ifndef Q_OS_WIN
        // A plain open for reading waits until a writer comes, so load() must find out what kind
        // of file this is first, or the test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); // nobody ever writes to it
#endif
        break;
    case Kind::SymlinkLoop:
        // The link points to itself, so following it ends in an error of the system and not in
        // "does not exist".
        QVERIFY(QFile::link(path, path));
        break;
    case Kind::Missing:
        break;
    }

    OrderFile::Problem problem;
    const std::optional<Order> order = OrderFile::load(path, &problem);
    // The rows differ only in the message; that nothing is returned holds for each of them.
    QVERIFY(!order);
    QVERIFY(problem.text);
    const QString inCzech = problem.message(Language::Czech);
    const QString inEnglish = problem.message(Language::English);
    QVERIFY2(inCzech.contains(czech), qPrintable(inCzech));
    QVERIFY2(inEnglish.contains(english), qPrintable(inEnglish));
}

void TestOrderFile::notSaved_data()
{
    QTest::addColumn<QString>("where"); // in the test's folder
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");
    QTest::newRow("no such folder") << "missing/order.rv8order"
                                    << "Složka neexistuje."
                                    << "The folder does not exist.";
    // The target itself is an existing folder, which notSaved makes before it saves.
    QTest::newRow("a folder") << "folder"
                              << "Je to složka, ne soubor."
                              << "It is a folder, not a file.";
}

void TestOrderFile::notSaved()
{
    QFETCH(QString, where);
    QFETCH(QString, czech);
    QFETCH(QString, english);
    // mkpath() also succeeds when the folder is there already, which it is from the second row on;
    // mkdir() would fail then.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    // In the order's language.
    for (const Language language : {Language::Czech, Language::English}) {
        Order order;
        // save() takes no language of its own: the order's decides which words the error comes in.
        // The text is compared whole here, not in part.
        order.language = language;
        QString error;
        QVERIFY(!OrderFile::save(dir.filePath(where), order, &error));
        QCOMPARE(error, language == Language::Czech ? czech : english);
    }
}

// Reads a stored file rather than one written a moment ago. If writer and reader changed in step,
// roundTrip would still pass, but files users already have would no longer open; this test catches
// that. The stored file should therefore stay as it is when the format moves on.
void TestOrderFile::versionOneExample()
{
    OrderFile::Problem problem;
    const std::optional<Order> order =
        OrderFile::load(QStringLiteral(TEST_DATA "/orders/version-1.rv8order"), &problem);
    QVERIFY2(order, qPrintable(problem.message(Language::English)));

    QCOMPARE(order->language, Language::Czech);
    QCOMPARE(order->model, Model::RV8W);
    // Module 0 and NoModule are different things: the third channel is a separator row, the fourth
    // has nothing chosen. A reader that mixed them up would fail here.
    const std::array<OrderChannel, Order::ChannelCount> channels = {{
        {1, QStringLiteral("Kotel č. 1 – výstupní voda")},
        {31, QStringLiteral("Teplota v místnosti {sever}")},
        {0, QString()}, // a separator row
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QStringLiteral("Rezerva \\ doplnit později")},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {50, QStringLiteral("Průtokoměr ř. 3")},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {OrderChannel::NoModule, QString()},
        {54, QStringLiteral("Měřič energie — Modbus")},
    }};
    for (int i = 0; i < Order::ChannelCount; ++i) {
        QCOMPARE(order->channels[i].module, channels[i].module);
        QCOMPARE(order->channels[i].note, channels[i].note);
    }
    // Starts at 0, which is no accessory and has to stay unticked. The message gives the number,
    // since a bare true or false would not tell which one is wrong.
    for (int tag = 0; tag <= Catalogue::AccessoryRows; ++tag) {
        const bool ticked =
            tag == 1 || tag == 2 || tag == 18 || tag == 20 || tag == 29 || tag == 30;
        QVERIFY2(order->accessories[tag] == ticked, qPrintable(QString::number(tag)));
    }
    QCOMPARE(order->adapterVariant, 2);
    QCOMPARE(order->cableVariant, 1);
}

// The largest files within the limits still open, and come back whole.
void TestOrderFile::largestOpens_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("noteLength"); // of channel 1

    const QString longest(OrderFile::MaxNoteLength, u'x');
    // The last length allowed; one character more is refused in badFile.
    QTest::newRow("a note of a megabyte")
        << text(withChannels({QJsonObject{{"channel", 1}, {"note", longest}}}))
        << int(OrderFile::MaxNoteLength);
    QJsonArray two;
    // Each note has 1048576 - 2000 = 1046576 characters, together 2093152 bytes. That leaves 4000
    // of the 2097152 for the rest of the file, so each note and the whole are within their limits.
    for (int channel = 1; channel <= 2; ++channel)
        two.append(QJsonObject{{"channel", channel}, {"note", longest.left(1024 * 1024 - 2000)}});
    QTest::newRow("two such notes, just within 2 MB")
        << text(withChannels(two)) << int(OrderFile::MaxNoteLength - 2000);
    QByteArray full = text(withChannels({QJsonObject{{"channel", 1}, {"note", "a"}}}));
    // Fills up to exactly 2097152 bytes, one fewer than the row that badFile refuses.
    full.insert(1, QByteArray(OrderFile::MaxSizeMiB * 1024 * 1024 - full.size(), ' '));
    QTest::newRow("2 MB to the byte") << full << 1;
    QJsonArray values;
    // 9800 zeros leave room for 200 values in the other fields. The unknown field has to be passed
    // over, not refused, and the expected note length is 0 because channel 1 of the valid file has
    // no note.
    for (int i = 0; i < OrderFile::MaxValues - 200; ++i)
        values.append(0);
    QTest::newRow("a field of later versions with many values")
        << text(with("padding", values)) << 0;
}

void TestOrderFile::largestOpens()
{
    QFETCH(QByteArray, content);
    QFETCH(int, noteLength);
    // Checks the table itself: a row that had grown beyond the limit would otherwise look like a
    // fault in load().
    QVERIFY(content.size() <= OrderFile::MaxSizeMiB * 1024 * 1024);
    const QString path = dir.filePath(QStringLiteral("largest.rv8order"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    OrderFile::Problem problem;
    const std::optional<Order> order = OrderFile::load(path, &problem);
    QVERIFY2(order, qPrintable(problem.message(Language::English)));
    QCOMPARE(order->channels[0].note.size(), noteLength);
}

// What the program would refuse to open is not written either: the earlier
// file stays, and the user is told why.
void TestOrderFile::tooLargeNotSaved_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<QString>("says");

    Order overlong;
    // Index 4 is channel 5, as the message says. No language is set, so the Czech text expected
    // below relies on Czech being the default of a new order.
    overlong.channels[4].note = QString(OrderFile::MaxNoteLength + 1, u'x');
    QTest::newRow("a note of a megabyte and a character")
        << overlong << QStringLiteral("Kanál 5: poznámka je delší než 1048576 znaků.");
    Order large;
    large.language = Language::English;
    // Each note is just within its own limit, but the two alone make 2 × 1048576 = 2097152 bytes,
    // the whole of the file's allowance, with nothing left for the JSON around them.
    for (int i = 0; i < 2; ++i)
        large.channels[i].note = QString(OrderFile::MaxNoteLength, u'x');
    QTest::newRow("two notes of a megabyte")
        << large << QStringLiteral("The order would take more than 2 MB in the file");
}

void TestOrderFile::tooLargeNotSaved()
{
    QFETCH(Order, order);
    QFETCH(QString, says);
    const QString path = dir.filePath(QStringLiteral("earlier.rv8order"));
    QString error;
    // The earlier file must really be there first; without it, the comparison at the end would
    // prove nothing about a refused save.
    QVERIFY2(OrderFile::save(path, fullOrder(), &error), qPrintable(error));
    const QByteArray earlier = OrderFile::toJson(fullOrder());

    QVERIFY(!OrderFile::save(path, order, &error));
    // Only the beginning is compared, so a row may leave out the rest of a longer message.
    QVERIFY2(error.startsWith(says), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte with what toJson() gives for the first order, so a file cut short or
    // partly overwritten by the refused save would show.
    QCOMPARE(file.readAll(), earlier);
}

// Builds a main() with a core application only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestOrderFile)
#include "tst_orderfile.moc"
