/*
 * Turns an Order into JSON and back, moves that text to and from disk, and fingerprints the file
 * at a path. Loading passes from load to fromJson to Reader, and the first problem found ends it.
 * A Problem holds a text and its arguments and is put into a language only when message() is
 * called. Saving checks the same note and size limits as loading before it writes through a
 * temporary file. Modules and accessories are stored with their order codes, which must agree with
 * the catalogue when read back.
 */
#include "order/OrderFile.h"

#include "document/DocumentFile.h"
#include "i18n/Texts.h"
#include "order/OrderRules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace OrderFile {

namespace {

// toJson indexes this with int(order.language), while read() pairs entry 0 with Czech and entry 1
// with English, so the enum's values must stay in that order.
constexpr const char *LanguageCodes[] = {"cs", "en"}; // by Language

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// A JSON number that is a whole number within int's range.
std::optional<int> wholeNumber(const QJsonValue &value)
{
    // A missing field or a number written as a string, such as "3", ends here as no value instead
    // of turning into 0.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested on the double because converting one that does not fit an int is
    // undefined. 3.0 passes as 3; 3.5 fails because its floor is 3.
    if (std::floor(number) != number || number < -2147483648.0 || number > 2147483647.0)
        return std::nullopt;
    return int(number);
}

// Renders a value from the file for quoting in a problem's message.
QString shown(const QJsonValue &value)
{
    // 17 significant digits are enough to tell any two doubles apart, and 'g' drops trailing
    // zeros, so 99 still shows as 99.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isString())
        return value.toString();
    // QJsonDocument takes only an array or an object at the top, so the value is wrapped in an
    // array and the brackets are cut off again: [true] becomes true.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

constexpr qint64 MaxSize = MaxSizeMiB * 1024 * 1024;

// At least how many values the text holds, counting no further than limit:
// every one but the first follows a comma or opens an array or an object.
qsizetype valueCount(const QByteArray &text, qsizetype limit)
{
    // Starts at 1 for the outermost value: [1,2] gives 3, the array and its two numbers. An empty
    // [] gives 2, since the bracket counts whether or not a value follows.
    qsizetype count = 1;
    bool inString = false;
    // Stopping once the count passes the limit means at most limit + 1 is returned, which is all
    // the caller's comparison needs.
    for (qsizetype i = 0; i < text.size() && count <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string and commas
            // inside a note are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '{' || c == '[') {
            ++count;
        }
    }
    return count;
}

// The channel whose note is longer than a file may hold, from 1; 0 if none.
int overlongNote(const Order &order)
{
    // Measures in QString's UTF-16 units, as readChannels does, so both agree on the limit; a note
    // of exactly MaxNoteLength passes.
    for (int i = 0; i < Order::ChannelCount; ++i) {
        if (order.channels[i].note.size() > MaxNoteLength)
            return i + 1;
    }
    return 0;
}

// Fills an Order from a parsed document. The bool helpers record their problem through fail()
// before they return false, so read() only has to pass the failure on.
class Reader
{
public:
    explicit Reader(Problem *problem) : m_problem(problem) { }

    std::optional<Order> read(const QJsonObject &root)
    {
        // Tested before the version, so that some other JSON file is reported as not being an
        // order and not as having a bad version.
        if (root.value(QLatin1StringView("format")).toString() != QLatin1StringView(Format))
            return fail(&Texts::FileNotOrder);
        const QJsonValue versionValue = root.value(QLatin1StringView("version"));
        const std::optional<int> version = wholeNumber(versionValue);
        if (!version)
            return fail(&Texts::FileBadField, {QStringLiteral("version")});
        // Versions from 1 up to the current one are read by the same code below. The message names
        // both the file's version and the newest one known here.
        if (*version < 1 || *version > Version)
            return fail(&Texts::FileUnknownVersion,
                        {shown(versionValue), QString::number(Version)});

        Order order;
        const QString language = root.value(QLatin1StringView("language")).toString();
        if (language == QLatin1StringView(LanguageCodes[0]))
            order.language = Language::Czech;
        else if (language == QLatin1StringView(LanguageCodes[1]))
            order.language = Language::English;
        else
            return fail(&Texts::FileBadField, {QStringLiteral("language")});

        // The order of these calls matters: an accessory's expected order code depends on the
        // variants, so both must be in the order before readAccessories runs. The || chain stops
        // at the first failure, which keeps its problem from being overwritten by a later one.
        if (!readModel(root.value(QLatin1StringView("model")), order)
            || !readChannels(root.value(QLatin1StringView("channels")), order)
            || !readVariant(root, "adapter_variant", OrderRules::AdapterVariants.size(),
                            order.adapterVariant)
            || !readVariant(root, "cable_variant", OrderRules::CableVariants.size(),
                            order.cableVariant)
            || !readAccessories(root.value(QLatin1StringView("accessories")), order))
            return std::nullopt;
        // The caller receives what OrderRules::normalized makes of the fields, not the fields as
        // they were read.
        return OrderRules::normalized(order);
    }

private:
    // Returns nullopt so that read() can report and leave in one statement; the bool helpers
    // ignore the result. A null m_problem means the caller does not want the reason.
    std::nullopt_t fail(const LocalizedText *text, QStringList arguments = {})
    {
        if (m_problem)
            *m_problem = {text, std::move(arguments)};
        return std::nullopt;
    }

    bool readModel(const QJsonValue &value, Order &order)
    {
        // toJson writes null when no model is chosen; a file without the field is read the same
        // way.
        if (value.isNull() || value.isUndefined())
            return true;
        for (int m = 0; m < int(Catalogue::Models.size()); ++m) {
            if (value.toString() == QLatin1StringView(Catalogue::Models[m].hoverCode)) {
                // The index in Models is taken as the enum value, so the array must list the
                // models in the enum's order.
                order.model = static_cast<Catalogue::Model>(m);
                return true;
            }
        }
        fail(&Texts::FileBadField, {QStringLiteral("model")});
        return false;
    }

    // Entries may come in any order, and channels that are not listed keep their defaults of no
    // module and no note.
    bool readChannels(const QJsonValue &value, Order &order)
    {
        if (value.isUndefined())
            return true;
        if (!value.isArray()) {
            fail(&Texts::FileBadField, {QStringLiteral("channels")});
            return false;
        }
        std::array<bool, Order::ChannelCount> seen{};
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonObject channel = entry.toObject();
            const QJsonValue numberValue = channel.value(QLatin1StringView("channel"));
            const std::optional<int> number = wholeNumber(numberValue);
            // toObject() gives an empty object for anything else, so the lookups above are
            // harmless before this check. A missing number is reported as a bad field; one that is
            // present but unusable, such as 17 or "3", is reported as a bad channel.
            if (!entry.isObject() || numberValue.isUndefined()) {
                fail(&Texts::FileBadField, {QStringLiteral("channels[].channel")});
                return false;
            }
            if (!number || *number < 1 || *number > Order::ChannelCount) {
                fail(&Texts::FileBadChannel, {shown(numberValue)});
                return false;
            }
            // exchange() sets the mark and returns the old one: the first entry for channel 5 gets
            // false, a second gets true and is refused instead of overwriting the first.
            if (std::exchange(seen[*number - 1], true)) {
                fail(&Texts::FileDuplicateChannel, {QString::number(*number)});
                return false;
            }
            OrderChannel &target = order.channels[*number - 1];
            const QJsonValue note = channel.value(QLatin1StringView("note"));
            // A missing note is allowed and becomes empty text below; a number or an object in its
            // place is refused.
            if (!note.isUndefined() && !note.isString()) {
                fail(&Texts::FileBadField, {QStringLiteral("channels[%1].note").arg(*number)});
                return false;
            }
            if (note.toString().size() > MaxNoteLength) {
                fail(&Texts::FileNoteTooLong,
                     {QString::number(*number), QString::number(MaxNoteLength)});
                return false;
            }
            target.note = note.toString();
            if (!readModule(channel, *number, target))
                return false;
        }
        return true;
    }

    // Finds the catalogue row by the module's code and uses the order code as a cross-check. The
    // target is changed only once both agree.
    bool readModule(const QJsonObject &channel, int number, OrderChannel &target)
    {
        const QJsonValue code = channel.value(QLatin1StringView("module"));
        const QJsonValue orderCode = channel.value(QLatin1StringView("order_code"));
        // A channel that carries only a note has neither field. An order code without a module
        // goes on to the next check and is refused there.
        if (code.isUndefined() && orderCode.isUndefined())
            return true;
        if (!code.isString()) {
            fail(&Texts::FileUnknownModule, {QString::number(number), shown(code)});
            return false;
        }
        const QString typed = code.toString();
        // Trailing blanks are how the grid shows short codes, never part of one.
        const int row = typed.endsWith(u' ') ? -1 : Catalogue::findModuleByCode(typed);
        if (row < 0) {
            fail(&Texts::FileUnknownModule, {QString::number(number), typed});
            return false;
        }
        // A file whose two codes disagree is refused, so that a changed or mistyped code cannot
        // silently select a different product. A missing order code compares as empty text.
        if (orderCode.toString() != QLatin1StringView(Catalogue::ModulTable[row].OrderCode)) {
            fail(&Texts::FileModuleCodeMismatch,
                 {QString::number(number), typed, shown(orderCode)});
            return false;
        }
        target.module = row;
        return true;
    }

    // A missing field leaves the variant at the default it has in Order, which is 0.
    bool readVariant(const QJsonObject &root, const char *field, size_t count, int &variant)
    {
        const QJsonValue value = root.value(QLatin1StringView(field));
        if (value.isUndefined())
            return true;
        const std::optional<int> number = wholeNumber(value);
        // The variant is a zero-based list index: with a count of 3, the values 0 to 2 pass and 3
        // is refused.
        if (!number || *number < 0 || *number >= int(count)) {
            fail(&Texts::FileBadVariant, {latin1(field), shown(value)});
            return false;
        }
        variant = *number;
        return true;
    }

    bool readAccessories(const QJsonValue &value, Order &order)
    {
        if (value.isUndefined())
            return true;
        if (!value.isArray()) {
            fail(&Texts::FileBadField, {QStringLiteral("accessories")});
            return false;
        }
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonObject accessory = entry.toObject();
            const QJsonValue numberValue = accessory.value(QLatin1StringView("number"));
            if (!entry.isObject() || numberValue.isUndefined()) {
                fail(&Texts::FileBadField, {QStringLiteral("accessories[].number")});
                return false;
            }
            const std::optional<int> tag = wholeNumber(numberValue);
            // The tag indexes the catalogue table in orderCodeMatches and the accessories array
            // below, so its range must be settled first.
            if (!tag || *tag < 1 || *tag > Catalogue::AccessoryRows) {
                fail(&Texts::FileBadAccessory, {shown(numberValue)});
                return false;
            }
            const QJsonValue code = accessory.value(QLatin1StringView("order_code"));
            if (!orderCodeMatches(*tag, code.toString(), order)) {
                fail(&Texts::FileAccessoryCodeMismatch, {QString::number(*tag), shown(code)});
                return false;
            }
            // Naming the same accessory twice just ticks it again; unlike a repeated channel, it
            // is no error.
            order.accessories[*tag] = true;
        }
        return true;
    }

    // Expects a tag already known to be in range and an order whose variants have been read.
    static bool orderCodeMatches(int tag, const QString &code, const Order &order)
    {
        const auto &codes = Catalogue::PrislusenstviTable[tag].OrderCode;
        if (tag != OrderRules::CalibrationTag)
            return code == QLatin1StringView(codes[OrderRules::variant(order, tag)]);
        // The certificate's code follows the number of modules; either is its own.
        for (const char *own : codes) {
            // Empty slots are skipped, because a missing order code arrives here as empty text and
            // would otherwise match one.
            if (*own && code == QLatin1StringView(own))
                return true;
        }
        return false;
    }

    Problem *m_problem;
};

// The variant can depend on other parts of the order, so this needs the finished order and not
// just the tag.
QString accessoryOrderCode(const Order &order, int tag)
{
    return latin1(Catalogue::PrislusenstviTable[tag].OrderCode[OrderRules::variant(order, tag)]);
}

} // namespace

QString Problem::message(Language language) const
{
    if (!text)
        return {};
    QString message = text->text(language);
    // Each arg() call fills the lowest-numbered marker still left, so the arguments must be listed
    // in the order of %1, %2 and so on.
    for (const QString &argument : arguments)
        message = message.arg(argument);
    return message;
}

QByteArray toJson(const Order &order)
{
    return toJson(order, {});
}

QByteArray toJson(const Order &order, const QJsonObject &extra)
{
    // The extra fields go in first, so the order's own fields replace those of the same name.
    QJsonObject root = extra;
    root.insert(QLatin1StringView("format"), latin1(Format));
    root.insert(QLatin1StringView("version"), Version);
    root.insert(QLatin1StringView("language"), latin1(LanguageCodes[int(order.language)]));
    root.insert(QLatin1StringView("model"),
                order.model ? QJsonValue(latin1(Catalogue::model(*order.model).hoverCode))
                            : QJsonValue(QJsonValue::Null));

    QJsonArray channels;
    for (int i = 0; i < Order::ChannelCount; ++i) {
        const OrderChannel &channel = order.channels[i];
        // Untouched channels are left out, which is why each entry carries its number: an order
        // using only channel 3 gives a single entry with "channel": 3.
        if (channel.module == OrderChannel::NoModule && channel.note.isEmpty())
            continue;
        QJsonObject entry;
        entry.insert(QLatin1StringView("channel"), i + 1);
        // NoModule is -1 and must not reach the table index. A channel with just a note is written
        // without the two codes.
        if (channel.module != OrderChannel::NoModule) {
            const TModulArray &module = Catalogue::ModulTable[channel.module];
            entry.insert(QLatin1StringView("module"), latin1(module.Code));
            entry.insert(QLatin1StringView("order_code"), latin1(module.OrderCode));
        }
        if (!channel.note.isEmpty())
            entry.insert(QLatin1StringView("note"), channel.note);
        channels.append(entry);
    }
    root.insert(QLatin1StringView("channels"), channels);

    QJsonArray accessories;
    // Walking the panel's list gives the file a fixed order of accessories, and only tags in that
    // list are written.
    for (const int tag : OrderRules::AccessoryPanelOrder) {
        if (!order.accessories[tag])
            continue;
        QJsonObject entry;
        entry.insert(QLatin1StringView("number"), tag);
        entry.insert(QLatin1StringView("order_code"), accessoryOrderCode(order, tag));
        accessories.append(entry);
    }
    root.insert(QLatin1StringView("accessories"), accessories);
    // Both variants are written even when the accessory they belong to is not ticked, so the list
    // selections survive saving and loading.
    root.insert(QLatin1StringView("adapter_variant"), order.adapterVariant);
    root.insert(QLatin1StringView("cable_variant"), order.cableVariant);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Order> fromJson(const QByteArray &text, Problem *problem)
{
    if (text.size() > MaxSize) {
        if (problem)
            *problem = {&Texts::FileTooLarge, {QString::number(MaxSizeMiB)}};
        return std::nullopt;
    }
    // The count needs only a scan of the bytes, so a text with too many values is refused before
    // QJsonDocument builds anything from it.
    if (valueCount(text, MaxValues) > MaxValues) {
        if (problem)
            *problem = {&Texts::FileTooManyValues, {QString::number(MaxValues)}};
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        if (problem)
            *problem = {&Texts::FileNotJson, {QString::number(error.offset)}};
        return std::nullopt;
    }
    // A top-level array is valid JSON but has no fields to read, so it is reported as not being an
    // order.
    if (!document.isObject()) {
        if (problem)
            *problem = {&Texts::FileNotOrder, {}};
        return std::nullopt;
    }
    return Reader(problem).read(document.object());
}

// Judges the path before opening it, then leaves the content to fromJson. Problem may be null.
std::optional<Order> load(const QString &path, Problem *problem)
{
    const auto fail = [problem](const LocalizedText *text, QStringList arguments = {}) {
        if (problem)
            *problem = {text, std::move(arguments)};
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(&Texts::FileIsFolder);
    if (info.exists() && !info.isFile()) // a pipe or a device would never end
        return fail(&Texts::FileNotRegular);
    // Refuses by the reported size without reading; the read below is still bounded in case the
    // file has grown since.
    if (info.size() > MaxSize)
        return fail(&Texts::FileTooLarge, {QString::number(MaxSizeMiB)});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // What the program knows to say in the user's language; the
        // system's own words, quoted, only otherwise.
        if (!info.exists() && !info.isSymLink())
            return fail(&Texts::FileMissing);
        // A link whose target is gone passes both this test and the one above, since exists() is
        // false but isSymLink() is true, and so ends in the system's own words.
        if (info.exists() && (!info.isReadable() || file.error() == QFileDevice::PermissionsError))
            return fail(&Texts::FileNoPermission);
        return fail(&Texts::FileUnreadable, {file.errorString()});
    }
    // One byte more than allowed is enough for fromJson to see that the text is too large, without
    // reading the rest.
    const QByteArray text = file.read(MaxSize + 1);
    // A read can fail after delivering part of the data, and that part must not be parsed as if it
    // were the whole file.
    if (file.error() != QFileDevice::NoError)
        return fail(&Texts::FileUnreadable, {file.errorString()});
    return fromJson(text, problem);
}

namespace {

// Writes the text whole or not at all; false with the reason, in words of
// the program's own where it knows the case.
bool writeText(const QString &path, const QByteArray &text, Problem *problem)
{
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit(); if
    // a step before that fails, the previous file stays as it was.
    QSaveFile file(path);
    // What write() buffered reaches the disk only at the flush; a full disk
    // must not leave an empty file in place of the previous one.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush()
        && file.commit())
        return true;
    if (!problem)
        return false;
    // The reason is worked out afterwards from the state of the path. A missing folder is tested
    // before an unwritable one, because isWritable() is false for both.
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (info.isDir())
        *problem = {&Texts::FileIsFolder, {}};
    else if (file.error() == QFileDevice::ResourceError)
        *problem = {&Texts::DiskFull, {}};
    else if (!folder.isDir())
        *problem = {&Texts::FolderMissing, {}};
    else if (info.exists() && !info.isWritable())
        *problem = {&Texts::FileNoPermission, {}};
    else if (!folder.isWritable())
        *problem = {&Texts::FolderNoPermission, {}};
    else
        *problem = {&Texts::FileNotWritten, {file.errorString()}};
    return false;
}

} // namespace

// Returns false with the reason in the order's own language; error may be null.
bool save(const QString &path, const Order &order, QString *error)
{
    // What the program would not open again is not written.
    const auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // overlongNote returns 0 when every note fits, so the branch runs only with a real channel
    // number.
    if (const int channel = overlongNote(order))
        return refuse(Texts::FileNoteTooLong.text(order.language)
                          .arg(QString::number(channel), QString::number(MaxNoteLength)));
    const QByteArray text = toJson(order);
    if (text.size() > MaxSize)
        return refuse(
            Texts::OrderTooLargeToSave.text(order.language).arg(QString::number(MaxSizeMiB)));
    Problem problem;
    if (writeText(path, text, &problem))
        return true;
    return refuse(problem.message(order.language));
}

// Writes the text as given, without the limits that save() applies. There is no order here to take
// a language from, so the reason is in English.
bool saveText(const QString &path, const QByteArray &text, QString *error)
{
    Problem problem;
    if (writeText(path, text, &problem))
        return true;
    if (error)
        *error = problem.message(Language::English);
    return false;
}

QString withSuffix(const QString &path)
{
    // The suffix is appended, not swapped in: a name with a different extension keeps it and gets
    // this one after it.
    const QString suffix = u'.' + QLatin1StringView(Suffix);
    // The file dialogs list saved orders by their suffix in any case.
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

// Records what stands at the path at this moment. Each early return leaves the remaining fields at
// their defaults, so something that cannot be opened still counts as existing but has no digest.
Stamp stamp(const QString &path)
{
    Stamp result;
    const DocumentFile::Kind kind = DocumentFile::kindAt(path);
    if (kind == DocumentFile::Kind::None)
        return result;
    result.exists = true;
    result.link = kind == DocumentFile::Kind::Link;
    result.target = QFileInfo(path).canonicalFilePath();
    // The first kindAt call reports a link as a link; this one looks through it. Only a regular
    // file is opened, since reading a pipe or a device might not end.
    if (DocumentFile::kindAt(path, DocumentFile::Links::Follow) != DocumentFile::Kind::Regular)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    if (file.size() > MaxSizeMiB * 1024 * 1024) { // no saved order; its size tells it apart
        // A size has at most 19 decimal digits, so it cannot equal the 32 raw bytes of a SHA-256
        // digest.
        result.digest = QByteArray::number(file.size());
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the open file through to its end in pieces, so the content is not held in
    // memory as a whole.
    hash.addData(&file);
    result.digest = hash.result();
    return result;
}

} // namespace OrderFile
