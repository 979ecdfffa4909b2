#include "app/TextMeasure.h"

#include "app/MainFormUi.h"
#include "i18n/Texts.h"
#include "widgets/Fonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPicture>
#include <QPixmap>
#include <QTextDocument>
#include <QThread>

#include <memory>
#include <utility>

namespace TextMeasure {

namespace {

// Texts in one font, by text.
template<typename Measure>
struct InFont
{
    QFont font;
    QHash<QString, Measure> measures;
};

struct Measured
{
    InFont<int> captions; // the accessory boxes' captions, in bold; taken by advance()
    InFont<QSize> labels; // the labels the window sizes by their texts
};

// Filled by the thread, taken by the first look-up.
struct Ahead
{
    std::unique_ptr<QThread> thread;
    Measured result;
};

Ahead &ahead()
{
    static Ahead measuring;
    return measuring;
}

Measured &measured()
{
    static Measured known;
    if (Ahead &measuring = ahead(); measuring.thread) {
        measuring.thread->wait();
        measuring.thread.reset();
        known = std::exchange(measuring.result, {});
    }
    return known;
}

// The size a label of one line of plain text works out for itself, with no
// frame, margin, indent, picture or shortcut: its text laid out left
// aligned in a box 2000 pixels wide.
QSize plainLabelSize(const QFontMetrics &metrics, const QString &text)
{
    return metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
}

bool sizedByTextAlone(const QLabel *label)
{
    const bool plainText =
        label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return plainText && !label->wordWrap() && label->frameWidth() == 0 && label->margin() == 0
           && label->indent() <= 0 && label->contentsMargins().isNull()
           && label->minimumSize().isNull() && !label->buddy()
           && label->alignment() == (Qt::AlignLeft | Qt::AlignVCenter)
           && label->layoutDirection() == Qt::LeftToRight && label->pixmap().isNull()
           && label->picture().isNull() && !label->movie();
}

void measure(Measured &result)
{
    result.captions.font = Fonts::dialogBold();
    result.labels.font = Fonts::dialog();
    const QFontMetrics bold(result.captions.font);
    const QFontMetrics plain(result.labels.font);
    const auto addLabel = [&](const QString &text) {
        result.labels.measures.insert(text, plainLabelSize(plain, text));
    };
    for (const Language language : {Language::Czech, Language::English}) {
        for (const ControlText &control : Texts::AccessorySection) {
            const QString caption = control.caption.text(language);
            if (QLatin1StringView(control.objectName).startsWith(QLatin1StringView("CheckBox")))
                result.captions.measures.insert(caption, bold.horizontalAdvance(caption));
            else
                addLabel(caption);
        }
        addLabel(Texts::PowerOptionsLabel.text(language));
    }
    for (const QString &text : Ui_MainForm::priceBoxTexts())
        addLabel(text);
}

} // namespace

void measureAhead()
{
    // Text can be measured on any thread: the font database is shared and
    // safe to use from several, the loaded fonts are each thread's own.
    Ahead &measuring = ahead();
    if (measuring.thread) // one still measuring fills the same result
        measuring.thread->wait();
    measuring.thread.reset(QThread::create([&result = measuring.result] { measure(result); }));
    measuring.thread->start();
}

int advance(const QWidget *widget, const QString &text)
{
    // A text's advance is worked out once for the font it was measured in.
    static QFont font;
    static QHash<QString, int> advances;
    if (Measured &known = measured(); !known.captions.measures.isEmpty()) {
        font = known.captions.font;
        advances = std::exchange(known.captions.measures, {});
    }
    if (!widget->font().isCopyOf(font) && widget->font() != font) {
        font = widget->font();
        advances.clear();
    }
    auto found = advances.constFind(text);
    if (found == advances.cend())
        found = advances.insert(text, widget->fontMetrics().horizontalAdvance(text));
    return *found;
}

void fitLabel(QLabel *label)
{
    const InFont<QSize> &ahead = measured().labels;
    if (const auto found = ahead.measures.constFind(label->text());
        found != ahead.measures.cend() && label->font() == ahead.font && sizedByTextAlone(label)) {
        label->resize(*found);
        return;
    }
    static QHash<QString, QHash<QString, QSize>> sizes; // by font, then text
    QHash<QString, QSize> &ofFont = sizes[label->font().key()];
    if (const auto found = ofFont.constFind(label->text()); found != ofFont.cend()) {
        label->resize(*found);
        return;
    }
    label->adjustSize();
    ofFont.insert(label->text(), label->size());
}

} // namespace TextMeasure
