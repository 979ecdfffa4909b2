// The language switch: every text in both languages, the layout of each
// language, the picker's list, and what survives a switch.
#include "TestSupport.h"

#include "app/LanguageSwitch.h"
#include "app/TextMeasure.h"
#include "widgets/CheckBox.h"
#include "widgets/Fonts.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeView>

using namespace TestSupport;
using namespace Qt::StringLiterals;

// Language is used as a test data column below, and column values travel through QVariant, which
// works with types known to the meta-type system.
Q_DECLARE_METATYPE(Language)

namespace {

// Reads one text as the window shows it now. Failures come back as a marker in angle brackets
// instead of stopping the test, so the comparison in texts() prints which object was missing or
// unreadable. The order of the branches matters: the special names come first, then the kind of
// text asked for, then the type of the object.
QString shownText(TMainForm &form, const QString &name, const QString &what)
{
    // findChild() looks at descendants and would not find the form itself, so its title is read
    // before the lookup.
    if (name == u"MainForm")
        return form.windowTitle();
    // A header is a cell in row 0 of the grid, not an object with a name. The column follows the
    // seven characters of "header ", so "header 3" reads cell (3, 0).
    if (what.startsWith(u"header ")) {
        const int col = what.sliced(7).toInt();
        return child<TStringGrid>(&form, "StringGrid1")->cell(col, 0);
    }
    // The search is for QObject, not QWidget, because a QAction is no widget and is handled below
    // too.
    QObject *object = form.findChild<QObject *>(name);
    if (!object)
        return u"<no %1>"_s.arg(name);
    // Asked before the type of the object: CheckBoxKX203 has one row for its tool tip and another
    // for its text, and as a button it would answer both with its text.
    if (what == u"toolTip")
        return qobject_cast<QWidget *>(object)->toolTip();
    // The cast is used without a check, so a row that asks for a title has to name a group box,
    // just as a toolTip row has to name a widget.
    if (what == u"title")
        return qobject_cast<QGroupBox *>(object)->title();
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *action = qobject_cast<QAction *>(object))
        return action->text();
    // Reached when the object exists but is neither button, label nor action. A new kind of object
    // in texts_data() needs a branch above.
    return u"<cannot read %1>"_s.arg(name);
}

// Everything a switch may touch, for comparing before and after.
QStringList snapshot(TMainForm &form)
{
    // The window title goes in first, since the loop covers the form's descendants and not the
    // form.
    QStringList state{form.windowTitle()};
    // The lines follow the order of the object tree, so a widget that a switch creates, deletes or
    // restacks also shows up as a difference, even if its own values are unchanged.
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        QString line = widget->objectName();
        // isVisibleTo() asks whether the widget would show if the form did, so the result does not
        // depend on the form being on screen. The temporary QDebug has written its text into line
        // by the end of the statement, which keeps the later additions in order.
        QDebug(&line) << widget->geometry() << widget->isVisibleTo(&form) << widget->isEnabled()
                      << widget->toolTip() << widget->font().bold();
        // A checked state is taken along with the caption, so a box that loses its tick in a
        // switch counts as a change.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QDebug(&line) << button->text() << button->isChecked();
        if (auto *label = qobject_cast<QLabel *>(widget))
            QDebug(&line) << label->text();
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            QDebug(&line) << box->title();
        // The items are written out as well as the index, because a list can keep its selection
        // and still be left in the wrong language.
        if (auto *list = qobject_cast<QComboBox *>(widget)) {
            QDebug(&line) << list->currentIndex();
            for (int i = 0; i < list->count(); ++i)
                line += list->itemText(i);
        }
        // The bar after each cell marks where it ends. Without it, "ab" beside an empty cell would
        // read the same as "a" beside "b".
        if (auto *grid = qobject_cast<TStringGrid *>(widget)) {
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int col = 0; col < grid->colCount(); ++col)
                    line += grid->cell(col, row) + u'|';
        }
        // One entry per widget lets a failed comparison of two snapshots point at the first widget
        // that differs.
        state << line;
    }
    return state;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and once if
// there is none. The tests other than roundTrip() switch to the language they need first, so they
// do not lean on the one the window starts in.
class TestLanguage : public WindowTest
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void layout_data();
    void layout();
    void picker_data();
    void picker();
    void textSizes_data();
    void textSizes();
    void roundTrip();
    void choicesSurvive();
    void calibrationCertificate();
    void noRecentOrders_data();
    void noRecentOrders();
    void toolkitDialogs_data();
    void toolkitDialogs();
};

// One row per text, read by texts() through shownText(). The strings are compared exactly, so
// trailing spaces, doubled spaces and runs of dashes belong to the expected value.
void TestLanguage::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");

    // Builds the row's tag from the object and the kind of text, for example "StringGrid1 header
    // 0", so that a failure names the text at fault. The names are plain Latin-1, while the
    // captions come as QString because the Czech letters need it.
    const auto row = [](const char *name, const char *what, const QString &czech,
                        const QString &english) {
        QTest::addRow("%s %s", name, what)
            << QString::fromLatin1(name) << QString::fromLatin1(what) << czech << english;
    };
    row("MainForm", "windowTitle", u"Objednací formulář pro ústředny RV8, RV8W"_s,
        u"Ordering form for RV8, RV8W data loggers"_s);
    row("GroupBox1", "title", u"Typ požadované ústředny: "_s,
        u"Choose data logger model please: "_s);
    row("CheckBoxKX203", "toolTip", u"Ústředna RV8 ve skříni IP54 s připojeným terminálem."_s,
        u"RV8 data logger in IP54 case with connected terminal with LCD."_s);
    // The \r characters are part of the text stored in the cell. The header of column 3 even
    // begins with one.
    row("StringGrid1", "header 0", u"Číslo\rvstupního\rkanálu"_s, u"Input\rchannel\rnumber"_s);
    row("StringGrid1", "header 1", u"Typ\rvstupního\rmodulu"_s, u"Input\rmodule\rtype"_s);
    row("StringGrid1", "header 3", u"\rPoznámka"_s, u"\rNote"_s);
    row("Odebratmodul1", "text", u"Odebrat vstupní modul"_s, u"Remove input module"_s);
    row("BitBtn1", "text", u"Vynulovat formulář"_s, u"Delete form"_s);
    row("BitBtn2", "text", u"Vygenerovat dokument"_s, u"Create document"_s);
    row("BitBtn3", "text", u"Zobrazit blokové schéma"_s, u"Show system architecture"_s);
    row("GroupBox2", "title", u"Příslušenství za příplatek: "_s, u"Accessories: "_s);
    row("Label17", "text", u"Možnosti napájení ústředny: "_s, u"Power supply options: "_s);
    // From here down to CheckBoxKX203 both columns hold the same text: these captions stay as they
    // are in either language, and the row fails if a switch alters them. The Czech price box texts
    // can stay because layout() expects that box to be hidden in English.
    row("GroupBox3", "title", u"Choose language: "_s, u"Choose language: "_s);
    row("GroupBox4", "title", u"Cenová kalkulace bez DPH: "_s, u"Cenová kalkulace bez DPH: "_s);
    row("Label11", "text", u"Objednací kod:"_s, u"Objednací kod:"_s);
    row("Label10", "text", u"Cena za položku: "_s, u"Cena za položku: "_s);
    row("Label12", "text", u"Celkem:"_s, u"Celkem:"_s);
    row("Label16", "text", u"Version: 1. 4"_s, u"Version: 1. 4"_s);
    row("CheckBoxRV8", "text", u"RV8"_s, u"RV8"_s);
    row("CheckBoxRV8W", "text", u"RV8W"_s, u"RV8W"_s);
    row("CheckBoxKX203", "text", u"KX203"_s, u"KX203"_s);
    row("CheckBox1", "text", u"TQR850 - software pro ústředny RV rozšířený - registrační karta"_s,
        u"TQR853 - optional PC software for RV system - registration card"_s);
    row("CheckBox2", "text", u"napájecí adaptér - zvolte si prosím typ    ------- >>>"_s,
        u"power supply - choose type please  ------- >>>"_s);
    row("CheckBox30", "text", u"záložní napájecí zdroj 24V/1.3Ah pro KX200 a KX203"_s,
        u"back-up power source 24V/1.3Ah for KX200 and KX203"_s);
    row("CheckBox31", "text", u"záložní napájecí zdroj 24V/7Ah pro montáž na zeď"_s,
        u"back-up power source 24V/7Ah for wall mounting"_s);
    row("Label1", "text", u"Příslušenství pro upevnění ústředny: "_s,
        u"Accessories for data logger mounting: "_s);
    row("CheckBox3", "text", u"KX137 - držák ústředny na DIN lištu 35mm"_s,
        u"KX137 - holder for data logger mounting to DIN 35mm rail"_s);
    row("CheckBox4", "text", u"KX140 - univerzální držáky pro montáž ústředny a relé desky"_s,
        u"KX140 - universal metal wall holders for data logger wall mounting"_s);
    row("Label2", "text", u"Volitelná vnitřní vybavení: "_s, u"Optional internal equipment: "_s);
    row("CheckBox5", "text",
        u"KX173 - zabudované nezávislé seriové rozhraní pro příjem a vysílání SMS zpráv"_s,
        u"KX173 - built-in independent SMS port for GSM modem, for SMS reception and sending"_s);
    row("CheckBox6", "text", u"KX176 - vnitřní Ethernetové rozhraní"_s,
        u"KX176 - built-in LAN interface, connection to Ethernet network"_s);
    row("Label3", "text", u"Externí převodníky komunikačních rozhraní: "_s,
        u"External communication converters: "_s);
    // The two texts of a row need not be translations of one another. Here the English one
    // mentions the adapter and the terminator, the Czech one the COMx port. Take over each wording
    // as it stands when a caption changes.
    row("CheckBox7", "text",
        u"KX164 - převodník RS485/RS232 pro sériový port COMx na straně počítače"_s,
        u"KX164 - converter RS485/RS232, including ac/dc adapter and terminator R917"_s);
    row("CheckBox8", "text", u"KX167 - převodník USB/RS485 pro USB rozhraní na straně počítače"_s,
        u"KX167 - converter USB/RS485 for USB port at the PC side, including terminator R917"_s);
    row("CheckBox9", "text", u"KX170 - převodník Ethernet/RS485 s napáječem"_s,
        u"KX170 - converter Ethernet/RS485, including ac/dc adapter and terminator R917"_s);
    row("Label4", "text", u"Příslušenství pro zpracování alarmového signálu ALARM OUT: "_s,
        u"Accessories connectable to ALARM OUT output: "_s);
    row("CheckBox10", "text", u"KX179 - skříňka externí akustické signalizace"_s,
        u"KX179 - external audio indication unit"_s);
    row("CheckBox11", "text", u"KX107 - telefonní hlásič alarmů, včetně napáječe"_s,
        u"KX107 - telephone voice dialer for alarm reporting, ac/dc adapter included"_s);
    row("Label5", "text", u"Modul výstupních relé: "_s, u"Output relays module: "_s);
    row("CheckBox12", "text", u"KX155 - deska výstupních relé"_s,
        u"KX155 - output relays module with interconnection cable"_s);
    row("CheckBox13", "text",
        u"KX152 - komunikační kabel pro externí displej a desku výstupních relé délky 0.6 m"_s,
        u"KX152 - connection cable for terminal with display and output relays module with length 0.6 m"_s);
    // In English this caption equals that of CheckBox4, though the Czech ones differ. A caption
    // therefore does not identify a box, which is why the rows go by object name.
    row("CheckBox14", "text",
        u"KX140 - kovové boční úchyty pro montáž na stěnu nebo jinou pevnou plochu"_s,
        u"KX140 - universal metal wall holders for data logger wall mounting"_s);
    row("CheckBox15", "text", u"KX158 - držák desky relé na DIN lištu 35mm"_s,
        u"KX158 - holder for relay module mounting to DIN 35mm rail"_s);
    row("CheckBox16", "text",
        u"KX161 - DIN lišta pro modul relé se zvýšenými konzolami pro montáž do skříně KX200, KX203"_s,
        u"KX161 - DIN rail for relay module with elevated consoles, for the KX200, KX203 case"_s);
    row("Label6", "text", u"Terminály s displejem: "_s, u"Terminals with display: "_s);
    row("CheckBox17", "text", u"KX149 - externí displej pro RV8"_s,
        u"KX149 - external display for RV8"_s);
    row("CheckBox18", "text",
        u"KX152 - komunikační kabel pro externí displej a desku výstupních relé ------ >>>"_s,
        u"KX152 - connection cable for terminal with display and output relays module -- >"_s);
    row("CheckBox19", "text",
        u"KX197 - externí terminál s dvouřádkovým alfanumerickým LCD - kabel 2m"_s,
        u"KX197 - external display built in a IP54 protection case - cable length 2 m"_s);
    row("Label7", "text", u"GSM modem s příslušenstvím: "_s, u"GSM modem and accessories: "_s);
    row("CheckBox20", "text", u"KX128 - GSM modem Fastrack M1306B, bez příslušenství"_s,
        u"KX128 - GSM modem Fastrack M1306B, without accessories"_s);
    row("CheckBox21", "text", u"KX128/1 - GSM anténa 3dB pro modem Fastrack M1306B, lomená"_s,
        u"KX128/1 - antenna for GSM modem WaveCom Fastrack, right-angled"_s);
    row("CheckBox22", "text", u"KX128/2 - datový kabel pro nastavení GSM modemu Fastrack"_s,
        u"KX128/2 - communication cable for GSM modem Fastrack"_s);
    row("CheckBox23", "text", u"KX128/3 - zdroj 230V/12V pro napájení GSM modemu Fastrack"_s,
        u"KX128/3 - ac/dc adapter 230V/12V for GSM modem Fastrack"_s);
    row("Label8", "text", u"Kryty, kabely a ostatní příslušenství: "_s,
        u"Covers, cables and other accessories: "_s);
    row("CheckBox24", "text", u"KX182 - boční kryty kabelů (2ks)"_s,
        u"KX182 - covers of data logger terminals (pair)"_s);
    row("CheckBox25", "text", u"KX122 - USB kabel propojovací A-B, 1,8m"_s,
        u"KX122 - USB connection cable A-B, 1,8m"_s);
    row("CheckBox26", "text", u"KX191 - RS232 konektor se svorkami"_s,
        u"KX191 - RS232 connector with terminals for RS232 interface"_s);
    row("CheckBox27", "text", u"KX194 - šroubovák pro snadné připojení vodičů do WAGO svorek"_s,
        u"KX194 - screwdriver for easy connection of cables to WAGO terminals"_s);
    row("Label9", "text", u"Sestavy ve skříni s vyšším stupněm krytí: "_s,
        u"Assemblies in case with higher IP protection: "_s);
    row("CheckBox28", "text",
        u"KX200 - skříň s krytím IP65 s držáky na zeď a držáky ústředny bez otvoru ve víku"_s,
        u"KX200 - case with IP65 protection with wall holders and data logger holders"_s);
    row("CheckBox29", "text", u"kalibrační list z akreditované kalibrační laboratoře Tavin"_s,
        u"calibration certificate from accredited calibration laboratory TAVIN"_s);
}

// English is read after a switch away from Czech, so a caption that the switch forgets still holds
// its Czech text and fails the second comparison.
void TestLanguage::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(QString, czech);
    QFETCH(QString, english);

    switchTo(*form, Language::Czech);
    QCOMPARE(shownText(*form, name, what), czech);
    switchTo(*form, Language::English);
    QCOMPARE(shownText(*form, name, what), english);
}

// The button panel sits 90 pixels higher in English, at 233 instead of 323, where the price box is
// hidden. The flag is that of the language a click would lead to, not of the current one.
void TestLanguage::layout_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("priceBox");
    QTest::addColumn<int>("buttonPanelTop");
    QTest::addColumn<int>("flagOffset"); // where in the strip the shown flag comes from

    QTest::newRow("Czech") << Language::Czech << true << 323 << 40;     // United Kingdom
    QTest::newRow("English") << Language::English << false << 233 << 0; // Czech
}

// Checks what a switch does to the window apart from its texts.
void TestLanguage::layout()
{
    QFETCH(Language, language);
    QFETCH(bool, priceBox);
    QFETCH(int, buttonPanelTop);
    QFETCH(int, flagOffset);

    switchTo(*form, language);
    QCOMPARE(form->uiLanguage(), language);
    // isVisible() is true only if the parents are visible too, so the Czech row needs a window
    // that is really on screen.
    QCOMPARE(child<QWidget>(form.get(), "GroupBox4")->isVisible(), priceBox);
    QCOMPARE(child<QWidget>(form.get(), "Panel4")->y(), buttonPanelTop);
    // The calibration certificate can be ordered in the same language that shows the price box, so
    // one column serves for both checks.
    QCOMPARE(child<QCheckBox>(form.get(), "CheckBox29")->isEnabled(), priceBox);

    // The strip holds three flags of 40 by 25 pixels side by side. Offset 40 therefore takes
    // columns 40 to 79, the middle flag.
    const QImage strip = Glyphs::flagStrip();
    QCOMPARE(strip.size(), QSize(120, 25));
    const QImage shown = child<TSpeedButton>(form.get(), "SpeedButton1")->glyph().toImage();
    // QImage counts images of different formats as unequal even when the pixels match, and a
    // pixmap may come back in another format than the strip, so both sides are converted first.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
             strip.copy(flagOffset, 0, 40, 25).convertToFormat(QImage::Format_ARGB32));
}

// The expected strings are the ends of the first and last real items. What stands before the
// bracket is left unchecked.
void TestLanguage::picker_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("Czech") << Language::Czech << u"[aktiv. 4..20 mA , galvanicky neoddělený]"_s
                           << u"[ModBus RTU, Advantech, galvanicky oddělený]"_s;
    QTest::newRow("English") << Language::English
                             << u"[activ. 4..20 mA , galvanically not isolated]"_s
                             << u"[ModBus RTU, Advantech, galvanically isolated]"_s;
}

// A switch refills the list in the new language and puts the selection back on the first line.
void TestLanguage::picker()
{
    QFETCH(Language, language);
    QFETCH(QString, first);
    QFETCH(QString, last);

    auto *picker = child<QComboBox>(form.get(), "ComboBox1");
    // Starting from the other language makes the second switch a real change, whichever language
    // the window opened in.
    switchTo(*form, otherLanguage(language));
    // An item other than the first is chosen, or the check for index 0 below would pass without a
    // reset.
    picker->setCurrentIndex(7);
    switchTo(*form, language);

    QCOMPARE(picker->count(), 55);
    QCOMPARE(picker->currentIndex(), 0);
    QCOMPARE(picker->itemText(0), u"---"_s);
    QCOMPARE(picker->itemText(46), u"---"_s);
    // The message carries the whole item, as a bare endsWith() would report no more than false.
    QVERIFY2(picker->itemText(1).endsWith(first), qPrintable(picker->itemText(1)));
    QVERIFY2(picker->itemText(54).endsWith(last), qPrintable(picker->itemText(54)));
}

// Both languages are run with and without the measuring ahead, since the sizes have to come out
// the same either way.
void TestLanguage::textSizes_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("measuredAhead"); // on a thread of its own before the window is made
    QTest::newRow("Czech") << Language::Czech << false;
    QTest::newRow("English") << Language::English << false;
    QTest::newRow("Czech, measured ahead") << Language::Czech << true;
    QTest::newRow("English, measured ahead") << Language::English << true;
}

void TestLanguage::textSizes()
{
    QFETCH(Language, language);
    QFETCH(bool, measuredAhead);
    if (measuredAhead) {
        // The existing window is dropped first, so that the one measured here is created after
        // measureAhead() was called. The assignment inside QVERIFY also checks that a window came
        // back.
        form.reset();
        TextMeasure::measureAhead();
        QVERIFY(form = showMainForm());
    }

    // Each box ends 20 pixels past its caption as the bold font measures it.
    switchTo(*form, otherLanguage(language));
    // The second switch makes sure the sizes tested were set by a change of language, not left
    // over from the creation of the window.
    switchTo(*form, language);
    // The width is reckoned with the bold font although the box itself is not bold, as checked
    // below. A caption 300 pixels wide in bold gives a box of 320, whatever its width in the
    // normal font.
    const QFontMetrics bold(Fonts::dialogBold());
    for (TCheckBox *box : form->accessoryBoxes()) {
        QCOMPARE(box->width(), bold.horizontalAdvance(box->text()) + 20);
        QCOMPARE(box->height(), 17);
        QVERIFY(!box->font().bold());
    }

    // Each section label has the size the toolkit works out for its caption.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Label8", "Label9", "Label17"}) {
        // Here the label's own font decides, so its size hint can be asked directly.
        const auto *label = child<QLabel>(form.get(), name);
        QCOMPARE(label->size(), label->sizeHint());
    }
    // The price box's labels are sized to their first texts, in the box's
    // font; the total's labels turn bold afterwards, and the last three are
    // widened to the room their later texts take.
    const QStringList texts = Ui_MainForm::priceBoxTexts();
    // The texts belong to the labels from Label10 upwards in order: index 0 is Label10, index 2 is
    // Label12. The width is compared for these three; the later ones are checked for height alone.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto *label = child<QLabel>(form.get(), qPrintable(u"Label%1"_s.arg(10 + i)));
        // A fresh label inside the price box inherits the box's font and so gives the size before
        // anything turned bold, which the real label's own hint no longer would. It goes away at
        // the end of each pass, ahead of its parent.
        const QLabel probe(texts.at(i), child<QWidget>(form.get(), "GroupBox4"));
        QCOMPARE(label->height(), probe.sizeHint().height());
        if (i < 3)
            QCOMPARE(label->width(), probe.sizeHint().width());
    }
}

// Uses the flag button itself, not switchTo(), so the click that a user makes is covered as well.
void TestLanguage::roundTrip()
{
    // The two ends can match because nothing has been chosen in the window. A ticked calibration
    // box or a selected picker item would not come back, as calibrationCertificate() and picker()
    // show.
    const QStringList before = snapshot(*form);
    auto *flag = child<TSpeedButton>(form.get(), "SpeedButton1");
    QTest::mouseClick(flag, Qt::LeftButton);
    // Without this check a button that does nothing would pass, because the snapshots before and
    // after would be equal.
    QVERIFY(snapshot(*form) != before);
    QTest::mouseClick(flag, Qt::LeftButton);
    QCOMPARE(snapshot(*form), before);
    // The snapshot does not record this. A window left with updates switched off would have the
    // right values but would no longer repaint.
    QVERIFY(form->updatesEnabled());
}

// Fills in an order, goes to English and back, and expects it unchanged but for the calibration
// certificate. It starts in Czech because that box is disabled in English.
void TestLanguage::choicesSurvive()
{
    switchTo(*form, Language::Czech);
    auto *grid = child<TStringGrid>(form.get(), "StringGrid1");
    // setCell() takes the column first: these are columns 1 to 3 of row 3. The space after PT is
    // part of the value and has to survive too.
    grid->setCell(1, 3, u"PT "_s);
    grid->setCell(2, 3, u"31"_s);
    grid->setCell(3, 3, u"kotel č. 2"_s);
    auto *model = child<QCheckBox>(form.get(), "CheckBoxRV8W");
    auto *software = child<QCheckBox>(form.get(), "CheckBox1");
    auto *calibration = child<QCheckBox>(form.get(), "CheckBox29");
    model->setChecked(true);
    software->setChecked(true);
    calibration->setChecked(true);
    auto *scroll = child<QScrollBar>(form.get(), "ScrollBar1");
    // A scroll bar clamps its value to its range, so 120 has to lie within it for the comparison
    // at the end to hold.
    scroll->setValue(120);

    switchTo(*form, Language::English);
    switchTo(*form, Language::Czech);

    QCOMPARE(grid->cell(1, 3), u"PT "_s);
    QCOMPARE(grid->cell(2, 3), u"31"_s);
    QCOMPARE(grid->cell(3, 3), u"kotel č. 2"_s);
    QVERIFY(model->isChecked());
    QVERIFY(software->isChecked());
    QVERIFY(!calibration->isChecked()); // the only choice that English takes away
    QCOMPARE(scroll->value(), 120);
}

// Follows the one box that English disables: it loses its tick on the way out and gets back its
// enabled state, but not the tick, on return.
void TestLanguage::calibrationCertificate()
{
    switchTo(*form, Language::Czech);
    auto *calibration = child<QCheckBox>(form.get(), "CheckBox29");
    calibration->setChecked(true);
    // The spy is attached after the box is ticked, so that the count starts at zero and holds just
    // what the switches cause.
    QSignalSpy toggled(calibration, &QCheckBox::toggled);

    switchTo(*form, Language::English);
    QVERIFY(!calibration->isChecked());
    QVERIFY(!calibration->isEnabled());
    QCOMPARE(toggled.count(), 1); // unticked like a user's click, so its handler ran

    switchTo(*form, Language::Czech);
    QVERIFY(calibration->isEnabled());
    QVERIFY(!calibration->isChecked());
    // Still one signal: the return to Czech enables the box without touching its tick. Ticking and
    // unticking it in passing would look the same in isChecked() but raise the count to 3.
    QCOMPARE(toggled.count(), 1);
}

// Expands to main(). It may stand ahead of the remaining definitions because the class is already
// complete here.
QTEST_MAIN(TestLanguage)
void TestLanguage::noRecentOrders_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("entry");

    QTest::newRow("Czech") << Language::Czech << u"Žádné nedávné objednávky"_s;
    QTest::newRow("English") << Language::English << u"No recent orders"_s;
}

void TestLanguage::noRecentOrders()
{
    QFETCH(Language, language);
    QFETCH(QString, entry);

    // Nothing saved or opened yet: the open button's menu says so, greyed.
    switchTo(*form, language);
    // The key press has to return while the menu is still open, since the next line looks for the
    // active popup. A menu that ran its own event loop would block here until closed.
    QTest::keyClick(child<QWidget>(form.get(), "BitBtn5"), Qt::Key_Menu);
    auto *recent = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(recent);
    const QList<QAction *> entries = recent->actions();
    // The count is checked before first() is called, which must not be used on an empty list.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->text(), entry);
    QVERIFY(!entries.first()->isEnabled());
    // An open popup would go on catching the input of whatever runs next.
    recent->close();
}

// The labels are compared as one list, so their order must match the order in which
// toolkitDialogs() collects them. An ampersand marks the shortcut letter and counts as part of the
// text.
void TestLanguage::toolkitDialogs_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("labels"); // name, type, the save button, a column
    QTest::newRow("Czech") << Language::Czech
                           << QStringList{QStringLiteral("Název &souboru:"),
                                          QStringLiteral("Soubory typu:"), QStringLiteral("Uložit"),
                                          QStringLiteral("Název")};
    QTest::newRow("English") << Language::English
                             << QStringList{QStringLiteral("File &name:"),
                                            QStringLiteral("Files of type:"),
                                            QStringLiteral("Save"), QStringLiteral("Name")};
}

// Reads the captions of Qt's own file dialog, and then the buttons of the reset question, from
// inside callbacks that run while the dialog is open.
void TestLanguage::toolkitDialogs()
{
    QFETCH(Language, language);
    QFETCH(QStringList, labels);
    // There and back with the flag: the dialogs follow the last switch.
    switchTo(*form, otherLanguage(language));
    switchTo(*form, language);

    QStringList shown;
    // Set up before the key press, because the dialog is modal and the test's next lines run after
    // it has closed.
    whenModal([&shown](QWidget *modal) {
        // If another modal window appears, nothing is collected and the comparison below fails on
        // an empty list.
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog) {
            // The names looked up here are those Qt gives to the parts of its own dialog, so a
            // native dialog of the platform would not do. A missing view yields an empty string,
            // which fails the comparison instead of crashing.
            auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            shown << child<QLabel>(dialog, "fileNameLabel")->text()
                  << child<QLabel>(dialog, "fileTypeLabel")->text()
                  << child<QDialogButtonBox>(dialog, "buttonBox")
                         ->button(QDialogButtonBox::Save)
                         ->text()
                  << (view ? view->model()->headerData(0, Qt::Horizontal).toString() : QString());
        }
        // Outside the condition on purpose: whatever window came up has to be closed, or the key
        // press below would not return.
        modal->close();
    });
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shown, labels);

    // The reset question keeps the toolkit's English buttons.
    QStringList buttons;
    // The same pattern as above. The question is closed without pressing one of its buttons; their
    // texts are what matters.
    whenModal([&buttons](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
        }
        modal->close();
    });
    QTest::mouseClick(child<QPushButton>(form.get(), "BitBtn1"), Qt::LeftButton);
    // The order of the buttons in a message box can depend on the platform. Sorting gives "&No"
    // before "&Yes" everywhere.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&No"), QStringLiteral("&Yes")}));
}

#include "tst_language.moc"
