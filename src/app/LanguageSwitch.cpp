#include "app/LanguageSwitch.h"

#include "app/MainFormUi.h"
#include "app/TextMeasure.h"
#include "catalogue/Catalogue.h"
#include "i18n/Texts.h"
#include "order/OrderRules.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTranslator>

#include <utility>

namespace LanguageSwitch {

namespace {

// The toolkit's translations, which can be held back for a moment.
class ToolkitTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        return m_held ? QString() : QTranslator::translate(context, source, disambiguation, n);
    }
    bool m_held = false;
};

ToolkitTranslator &toolkitTranslator()
{
    static ToolkitTranslator translator;
    return translator;
}

// Czech from the translations that come with the toolkit; English is the
// toolkit's own.
void useToolkitTranslations(Language language)
{
    ToolkitTranslator &translator = toolkitTranslator();
    if (language == Language::English) {
        QCoreApplication::removeTranslator(&translator);
        return;
    }
    static const bool loaded = translator.load(QStringLiteral("qtbase_cs"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(&translator);
}

QString standardText(QMessageBox::StandardButton button)
{
    QDialogButtonBox box;
    return box.addButton(QDialogButtonBox::StandardButton(int(button)))->text();
}

} // namespace

void keepEnglishButtons(QMessageBox *box)
{
    ToolkitTranslator &translator = toolkitTranslator();
    for (QAbstractButton *button : box->buttons()) {
        const QMessageBox::StandardButton standard = box->standardButton(button);
        if (standard == QMessageBox::NoButton || button->text() != standardText(standard))
            continue; // a text of the program's own
        translator.m_held = true;
        button->setText(standardText(standard));
        translator.m_held = false;
    }
}

QPixmap flagFor(Language target)
{
    // The strip holds Czech, United Kingdom, Czech. It is cut in its own
    // pixels, which a scaled screen has twice as many of.
    static const QPixmap strip = QPixmap::fromImage(Glyphs::flagStrip(qApp->devicePixelRatio()));
    const int third = strip.width() / 3;
    const int index = target == Language::English ? 1 : 0;
    QPixmap flag = strip.copy(index * third, 0, third, strip.height());
    flag.setDevicePixelRatio(strip.devicePixelRatio());
    return flag;
}

void fitCaptionWidth(const Ui_MainForm &ui, TCheckBox *box)
{
    // The hover fits the box on every move of the pointer; a caption is
    // measured once, by the measuring label.
    box->resize(TextMeasure::advance(ui.TextWidthLabel, box->text()) + 20, box->height());
}

namespace {

// Each section's rule runs through its caption, and a screen reader calls it
// so (unnamed, it would take the group box's caption); the plain rule sets
// the calibration certificate apart.
void nameSectionRules(Ui_MainForm &ui)
{
    const auto rule = [&ui](int number) {
        return ui.GroupBox2->findChild<QFrame *>(QStringLiteral("Bevel%1").arg(number),
                                                 Qt::FindDirectChildrenOnly);
    };
    for (int number = 1; number <= 9; ++number) {
        const auto *label = ui.GroupBox2->findChild<QLabel *>(QStringLiteral("Label%1").arg(number),
                                                              Qt::FindDirectChildrenOnly);
        if (QFrame *line = rule(number + 2); line && label)
            line->setAccessibleName(label->text());
    }
    if (QFrame *line = rule(13))
        line->setAccessibleName(ui.Label17->text());
    if (QFrame *line = rule(12))
        line->setAccessibleName(ui.CheckBoxes[OrderRules::CalibrationTag]->text());
}

} // namespace

namespace {

// The names that a screen reader speaks for the controls that show no text
// of their own.
void nameControls(Ui_MainForm &ui, Language language)
{
    // The flag names no language in words; the hint and the name that a
    // screen reader speaks do, with the shortcut.
    const QString switchTo = Texts::SwitchLanguage.text(language);
    ui.SpeedButton1->setAccessibleName(switchTo);
    ui.SpeedButton1->setToolTip(switchTo + QStringLiteral(" (")
                                + ui.LanguageAction->shortcut().toString(QKeySequence::NativeText)
                                + u')');
    const std::pair<QWidget *, const LocalizedText *> names[] = {
        {ui.StringGrid1, &Texts::ChannelGrid},
        {ui.Panel2, &Texts::ItemPicture},
        {ui.Image1, &Texts::ItemPicture},
        {ui.Panel1, &Texts::ModelsAndChannels},
        {ui.Panel4, &Texts::CommandsPanel},
        {ui.Panel5, &Texts::SavedOrdersPanel},
        {ui.ScrollBar1, &Texts::ScrollBarName},
        {ui.Image2, &Texts::VendorLogo}, // the hint gives the address
    };
    for (const auto &[widget, name] : names)
        widget->setAccessibleName(name->text(language));
}

// The price box is shown in Czech only; the commands take its room.
void placePriceBox(Ui_MainForm &ui, Language language)
{
    const bool czech = language == Language::Czech;
    ui.GroupBox4->setVisible(czech);
    const int commandsTop = czech ? Ui_MainForm::PriceBoxPanelTop : Ui_MainForm::NoPriceBoxPanelTop;
    ui.Panel4->move(ui.Panel4->x(), commandsTop);
    ui.Panel5->move(ui.Panel5->x(), commandsTop + ui.Panel4->height() + Ui_MainForm::FilePanelGap);
}

void captionModelsAndGrid(Ui_MainForm &ui, Language language)
{
    ui.Odebratmodul1->setText(Texts::RemoveModule.text(language));
    ui.CheckBoxKX203->setToolTip(Texts::Kx203Hint.text(language));
    ui.Panel1->window()->setWindowTitle(Texts::WindowCaption.text(language));
    ui.GroupBox1->setTitle(Texts::ModelGroupCaption.text(language));

    ui.StringGrid1->setRowHeight(0, Ui_MainForm::HeaderRowHeight);
    ui.StringGrid1->setCell(0, 0, Texts::GridHeader0.text(language));
    ui.StringGrid1->setCell(1, 0, Texts::GridHeader1.text(language));
    ui.StringGrid1->setCell(3, 0, Texts::GridHeader3.text(language));
}

void fillPicker(Ui_MainForm &ui, Language language)
{
    const QSignalBlocker blocker(ui.ComboBox1);
    const auto &texts =
        language == Language::Czech ? Catalogue::ModulTextCz : Catalogue::ModulTextEn;
    QStringList items;
    items.reserve(texts.size());
    for (const char *text : texts)
        items << QString::fromUtf8(text);
    ui.ComboBox1->clear();
    ui.ComboBox1->addItems(items);
    ui.ComboBox1->setCurrentIndex(0);
}

void captionCommands(Ui_MainForm &ui, Language language)
{
    struct Command
    {
        QPushButton *button;
        const LocalizedText &text;
        const LocalizedText *hint;
    };
    const Command commands[] = {
        {ui.BitBtn1, Texts::ResetButton, nullptr},
        {ui.BitBtn2, Texts::GenerateButton, nullptr},
        {ui.BitBtn3, Texts::DiagramButton, nullptr},
        {ui.BitBtn4, Texts::SaveButton, &Texts::SaveHint},
        {ui.BitBtn5, Texts::OpenButton, &Texts::OpenHint},
    };
    for (const Command &command : commands) {
        command.button->setText(command.text.text(language));
        if (command.hint)
            command.button->setToolTip(command.hint->text(language));
    }
}

void captionAccessories(Ui_MainForm &ui, Language language)
{
    ui.GroupBox2->setTitle(Texts::AccessoriesCaption.text(language));
    ui.Label17->setText(Texts::PowerOptionsLabel.text(language));
    TextMeasure::fitLabel(ui.Label17);
    for (const ControlText &control : Texts::AccessorySection) {
        auto *widget = ui.GroupBox2->findChild<QWidget *>(QLatin1StringView(control.objectName),
                                                          Qt::FindDirectChildrenOnly);
        if (auto *box = qobject_cast<TCheckBox *>(widget)) {
            box->setText(control.caption.text(language));
            fitCaptionWidth(ui, box);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(control.caption.text(language));
            TextMeasure::fitLabel(label);
        }
    }
    nameSectionRules(ui);
}

// The calibration certificate is offered in Czech only. Unticking it runs
// its click handler like a user's click would.
void offerCalibration(Ui_MainForm &ui, Language language)
{
    Order languageOnly;
    languageOnly.language = language;
    TCheckBox *calibration = ui.CheckBoxes[OrderRules::CalibrationTag];
    if (OrderRules::accessoryState(languageOnly, OrderRules::CalibrationTag).enabled) {
        calibration->setEnabled(true);
    } else {
        calibration->setChecked(false);
        calibration->setEnabled(false);
    }
}

} // namespace

void apply(Ui_MainForm &ui, Language language)
{
    useToolkitTranslations(language);
    ui.SpeedButton1->setGlyph(flagFor(otherLanguage(language)));
    nameControls(ui, language);
    placePriceBox(ui, language);
    captionModelsAndGrid(ui, language);
    fillPicker(ui, language);
    captionCommands(ui, language);
    captionAccessories(ui, language);
    offerCalibration(ui, language);
}

} // namespace LanguageSwitch
