/*
 * Builds the order form's controls at fixed pixel positions and stores pointers to them for the
 * form's handlers. setupUi() runs first and calls the create functions area by area; each builds
 * its widgets through the small helpers at the top, which name and place them under a parent that
 * then owns them. Among siblings a later widget lies above an earlier one, so the order of
 * creation also decides what covers what. The tab order comes last because it needs pointers that
 * the other steps fill in. Nothing is connected to a handler here, and several captions are left
 * empty.
 */
#include "app/MainFormUi.h"

#include "app/TextMeasure.h"
#include "i18n/Texts.h"
#include "order/OrderRules.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Fonts.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/PickerItemDelegate.h"
#include "widgets/SpeedButton.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor Maroon(128, 0, 0);

constexpr int AccessoryLeft = 12;
constexpr int AccessoryHeight = 17;
// Drawn from 1, a rule ends at 572, inside the 574 wide GroupBox2; drawn from 3, it ends exactly
// at that edge.
constexpr int SectionRuleWidth = 571;

// Returns the widget with its own type, so creation, naming and placing fit in one expression. The
// position is relative to the parent the widget was constructed with. The name is copied, so a
// temporary buffer will do.
template<typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1StringView(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel *createLabel(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    label->move(left, top);
    TextMeasure::fitLabel(label);
    return label;
}

QFrame *createBevel(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *bevel = place(new QFrame(parent), name, left, top, width, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setLineWidth(1);
    return bevel;
}

// Sized to its caption once the caption is known.
QLabel *createSectionLabel(QWidget *parent, const char *name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    label->move(left, top);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Maroon);
    label->setPalette(palette);
    label->setAutoFillBackground(true); // the label sits on its rule and hides it
    return label;
}

// A null glyph leaves the button without an icon, as for BitBtn4 and BitBtn5. The height is 27 for
// each button made here; callers choose only the width.
QPushButton *createButton(QWidget *parent, const char *name, int left, int top, int width,
                          const QImage &glyph)
{
    auto *button = place(new QPushButton(parent), name, left, top, width, 27);
    if (!glyph.isNull()) {
        // One picture, for the screen (see Glyphs): given one for each scale,
        // the toolkit would take the smaller for a screen scaled by 1.5 and
        // enlarge it.
        button->setIcon(QPixmap::fromImage(glyph));
        // The icon size counts in device independent pixels: a picture 32 pixels wide with a ratio
        // of 2 gives 16. Left unset, the style's own icon size would apply and a larger picture
        // would be shrunk to it.
        button->setIconSize(glyph.deviceIndependentSize().toSize());
    }
    button->setAutoDefault(false);
    return button;
}

} // namespace

void Ui_MainForm::setupUi(QWidget *MainForm)
{
    MainForm->setObjectName(QStringLiteral("MainForm"));
    MainForm->setFixedSize(ClientWidth, ClientHeight);
    // Set before any child exists; children inherit this font unless they are given one of their
    // own, as the bold and model captions are.
    MainForm->setFont(Fonts::dialog());

    Image2 = place(new TImage(MainForm), "Image2", 641, 549, 157, 89);
    Image2->setPicture(Glyphs::vendorLogo(qApp->devicePixelRatio()));
    Image2->setCursor(Qt::PointingHandCursor);

    // Lies inside Image2, which spans 641 to 798 across and 549 to 638 down. It has to be created
    // after Image2, or the picture would cover it.
    Label16 = place(new QLabel(QString::fromUtf8(Texts::VersionLabel), MainForm), "Label16", 717,
                    607, 71, 15);
    Label16->setFont(Fonts::versionLabel());

    createModelsAndGrid(MainForm);

    Panel2 = place(new TPanel(MainForm), "Panel2", 611, 5, 214, 164);
    Panel2->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);
    Panel2->setColor(Qt::white);
    // Two pixels smaller than Panel2 on each side (2 + 210 + 2 = 214), so the picture leaves the
    // panel's lowered edge visible.
    Image1 = place(new TImage(Panel2), "Image1", 2, 2, 210, 160);
    Image1->setCentered(true);

    createAccessories(MainForm);
    createRightColumn(MainForm);

    PopupMenu1 = new QMenu(MainForm);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(Fonts::dialog());
    Odebratmodul1 = PopupMenu1->addAction(QString());
    Odebratmodul1->setObjectName(QStringLiteral("Odebratmodul1"));

    createActions(MainForm);
    setUpTabOrder(MainForm);
}

void Ui_MainForm::createActions(QWidget *MainForm)
{
    // addAction() is what makes a shortcut work: a window shortcut fires only if its action is
    // attached to a widget of the active window. Without keys the action gets an empty sequence,
    // so it has no shortcut but can still be triggered or found by its object name.
    const auto action = [MainForm](const char *name, const QKeySequence &keys = {}) {
        auto *command = new QAction(MainForm);
        command->setObjectName(QLatin1String(name));
        command->setShortcut(keys);
        command->setShortcutContext(Qt::WindowShortcut);
        MainForm->addAction(command);
        return command;
    };
    ResetAction = action("ResetAction");
    GenerateAction = action("GenerateAction");
    DiagramAction = action("DiagramAction");
    SaveAction = action("SaveAction", QKeySequence::Save);
    // Spelled out because the standard SaveAs key has no binding on some platforms.
    SaveAsAction = action("SaveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    OpenAction = action("OpenAction", QKeySequence::Open);
    LanguageAction = action("LanguageAction", QKeySequence(Qt::CTRL | Qt::Key_L));
}

void Ui_MainForm::createModelsAndGrid(QWidget *MainForm)
{
    Panel1 = place(new TPanel(MainForm), "Panel1", 5, Panel1Top, 573, 500);
    Panel1->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);

    GroupBox1 = place(new TGroupBox(Panel1), "GroupBox1", 12, 6, 549, 56);
    GroupBox1->setCaptionFont(Fonts::dialogBold());
    GroupBox1->setCaptionColor(Maroon);
    GroupBox1->setFlatLook(true);

    // The caption is cut from the object name, so a name passed here must begin with the eight
    // letters of "CheckBox"; renaming a box changes what the user reads.
    const auto modelBox = [this](const char *name, int left, int width) {
        auto *box = place(new TCheckBox(GroupBox1), name, left, 20, width, 25);
        box->setText(QLatin1StringView(name).sliced(8)); // "CheckBoxRV8" shows "RV8"
        box->setFont(Fonts::model());
        box->setCursor(Qt::PointingHandCursor);
        return box;
    };
    CheckBoxRV8 = modelBox("CheckBoxRV8", 36, 97);
    CheckBoxRV8W = modelBox("CheckBoxRV8W", 216, 109);
    CheckBoxKX203 = modelBox("CheckBoxKX203", 400, 113);

    StringGrid1 =
        place(new TStringGrid(4, ChannelCount + 1, Panel1), "StringGrid1", 12, 76, 549, 412);
    StringGrid1->setDefaultRowHeight(22);
    // The widths add up to 547, two less than the grid's 549. Widening one column means narrowing
    // another or resizing the grid.
    for (int col = 0; const int width : {64, 253, 2, 228})
        StringGrid1->setColWidth(col++, width);
    StringGrid1->setCursor(Qt::PointingHandCursor);
    StringGrid1->setEditorFont(Fonts::typedText());

    // Placed over column 1 of row 1: 12 + 64 + 2 = 78 across and 76 + 22 + 2 = 100 down, with that
    // column's width of 253 and the row height of 22. A change to the grid's position, first
    // columns or row height has to be repeated here. It is a later sibling of the grid, so it
    // appears on top once shown.
    ComboBox1 = place(new TComboBox(Panel1), "ComboBox1", 78, 100, 253, 22);
    ComboBox1->setMaxVisibleItems(18);
    ComboBox1->setItemDelegate(new TPickerItemDelegate(ComboBox1));
    ComboBox1->hide();
}

void Ui_MainForm::createAccessories(QWidget *MainForm)
{
    GroupBox2 = place(new TGroupBox(MainForm), "GroupBox2", 5, GroupBox2Top, 574, 647);
    GroupBox2->setCaptionFont(Fonts::dialogBold());
    GroupBox2->setCaptionColor(Maroon);

    // Never shown: only its font counts.
    TextWidthLabel = new QLabel(GroupBox2);
    TextWidthLabel->setObjectName(QStringLiteral("TextWidthLabel"));
    TextWidthLabel->move(445, 109);
    TextWidthLabel->setFont(Fonts::dialogBold());
    TextWidthLabel->hide();

    createSections();
    createAccessoryBoxes();
    createVariantLists();
}

void Ui_MainForm::createSections()
{
    struct Section
    {
        const char *label;
        const char *bevel;
        int top;
    };
    // The first box of each of these sections starts 13 below the section's top, for example 91
    // and 104 or 587 and 600. These tops and those in createAccessoryBoxes() must therefore move
    // together.
    static constexpr Section Sections[] = {
        {"Label1", "Bevel3", 91},  {"Label2", "Bevel4", 135},  {"Label3", "Bevel5", 179},
        {"Label4", "Bevel6", 239}, {"Label5", "Bevel7", 283},  {"Label6", "Bevel8", 375},
        {"Label7", "Bevel9", 435}, {"Label8", "Bevel10", 511}, {"Label9", "Bevel11", 587},
    };
    for (const Section &section : Sections) {
        // The rule runs through the middle of its label.
        createBevel(GroupBox2, section.bevel, 1, section.top + 7, SectionRuleWidth);
        createSectionLabel(GroupBox2, section.label, 9, section.top);
    }
    // A rule without a label: it runs between the box at 600, which ends at 617, and the last one
    // at 624.
    createBevel(GroupBox2, "Bevel12", 1, 619, SectionRuleWidth);
    createBevel(GroupBox2, "Bevel13", 3, 36, SectionRuleWidth);
    Label17 = createSectionLabel(GroupBox2, "Label17", 13, 29);
}

void Ui_MainForm::createAccessoryBoxes()
{
    // The top of each box, in the panel's order.
    static constexpr std::array<int, 31> Tops = {
        13,  43,  59,  75,  104, 120, 148, 164, 192, 208, 224, 252, 268, 296, 312, 328,
        344, 360, 388, 404, 420, 448, 464, 480, 496, 524, 540, 556, 572, 600, 624,
    };
    // Here i is the place on the panel and number is the box's identity. CheckBoxes is indexed by
    // number and AccessoryBoxes by place, so both lead to the same widget; the numbers in
    // AccessoryPanelOrder must be distinct, or a later box would replace an earlier one in
    // CheckBoxes.
    for (size_t i = 0; i < Tops.size(); ++i) {
        const int number = OrderRules::AccessoryPanelOrder[i];
        const QByteArray name = "CheckBox" + QByteArray::number(number);
        auto *box = place(new TCheckBox(GroupBox2), name.constData(), AccessoryLeft, Tops[i], 400,
                          AccessoryHeight);
        box->Tag = number;
        box->setCursor(Qt::PointingHandCursor);
        CheckBoxes[number] = box;
        AccessoryBoxes[i] = box;
    }
}

void Ui_MainForm::createVariantLists()
{
    // The first item added to an empty combo box becomes the current one, so each list starts on
    // its first variant although it is disabled.
    const auto variantList = [this](const char *name, int left, int top, int width,
                                    const auto &items) {
        auto *list = place(new QComboBox(GroupBox2), name, left, top, width, 21);
        // The font first: a new font lays out every item of the list again.
        list->setFont(Fonts::dialogBold());
        for (const char *item : items)
            list->addItem(QString::fromLatin1(item));
        list->setCursor(Qt::PointingHandCursor);
        list->setEnabled(false);
        return list;
    };
    // Both lists end at 569 and stand beside a box: this one at 41 next to the box at 43,
    // ComboBox3 at 402 next to the box at 404. The boxes end at 412, left of both lists.
    ComboBox2 = variantList("ComboBox2", 424, 41, 145, OrderRules::AdapterVariants);
    ComboBox3 = variantList("ComboBox3", 492, 402, 77, OrderRules::CableVariants);
}

void Ui_MainForm::createRightColumn(QWidget *MainForm)
{
    Panel4 = place(new TPanel(MainForm), "Panel4", 612, PriceBoxPanelTop, 214, 122);
    Panel4->setBevels(TPanel::Bevel::Lowered, TPanel::Bevel::Raised);
    createBevel(Panel4, "Bevel2", 46, 78, 121);
    BitBtn1 =
        createButton(Panel4, "BitBtn1", 27, 44, 160, Glyphs::eraser(qApp->devicePixelRatio()));
    BitBtn2 =
        createButton(Panel4, "BitBtn2", 27, 86, 160, Glyphs::document(qApp->devicePixelRatio()));
    BitBtn2->setFont(Fonts::dialogBold());
    // createButton() turns auto-default off, so this is the only one of its buttons marked as
    // default.
    BitBtn2->setDefault(true);
    BitBtn3 = createButton(Panel4, "BitBtn3", 27, 10, 160, Glyphs::help(qApp->devicePixelRatio()));
    createFilePanel(MainForm);

    GroupBox3 = place(new TGroupBox(MainForm), "GroupBox3", 612, 171, 214, 57);
    GroupBox3->setTitle(QString::fromUtf8(Texts::LanguageGroupCaption));
    SpeedButton1 = place(new TSpeedButton(GroupBox3), "SpeedButton1", 87, 20, 40, 28);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    ScrollBar1 = place(new QScrollBar(Qt::Vertical, MainForm), "ScrollBar1", 585, 6, 20, 640);
    // Ten single steps reach 500 and the eleventh is cut off at 510, since the bar keeps its value
    // within the range. The page step of 1 makes a click beside the slider move by one unit and
    // keeps the slider at the style's shortest length.
    ScrollBar1->setRange(0, 510);
    ScrollBar1->setSingleStep(50);
    ScrollBar1->setPageStep(1);
    // A scroll bar takes no focus by default; without this its place in the tab order would have
    // no effect.
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    ScrollBar1->setContextMenuPolicy(Qt::NoContextMenu); // Qt's own menu would be English only

    createPriceBox(MainForm);
}

void Ui_MainForm::createFilePanel(QWidget *MainForm)
{
    // Saving and opening take the free room between the commands and the logo.
    Panel5 =
        place(new TPanel(MainForm), "Panel5", 612, PriceBoxPanelTop + 122 + FilePanelGap, 214, 43);
    Panel5->setBevels(TPanel::Bevel::Lowered, TPanel::Bevel::Raised);
    BitBtn4 = createButton(Panel5, "BitBtn4", 27, 8, 78, {});
    BitBtn5 = createButton(Panel5, "BitBtn5", 109, 8, 78, {});
}

// createPriceBox() picks these by index, so their order is fixed: three captions, then the
// starting values for the total, the order code and the item price.
QStringList Ui_MainForm::priceBoxTexts()
{
    return {QStringLiteral("Cena za položku: "),
            QStringLiteral("Objednací kod:"),
            QStringLiteral("Celkem:"),
            Catalogue::priceText(0),
            QLatin1StringView(Catalogue::NoItem),
            Catalogue::priceText(0)};
}

void Ui_MainForm::createPriceBox(QWidget *MainForm)
{
    GroupBox4 = place(new TGroupBox(MainForm), "GroupBox4", 612, 228, 214, 89);
    GroupBox4->setTitle(QString::fromUtf8(Texts::PriceGroupCaption));
    const QStringList texts = priceBoxTexts();
    Label10 = createLabel(GroupBox4, "Label10", 8, 36, texts.at(0));
    Label11 = createLabel(GroupBox4, "Label11", 8, 20, texts.at(1));
    Label12 = createLabel(GroupBox4, "Label12", 8, 64, texts.at(2));
    Label13 = createLabel(GroupBox4, "Label13", 59, 64, texts.at(3));
    createBevel(GroupBox4, "Bevel1", 9, 55, 195);
    Label14 = createLabel(GroupBox4, "Label14", 112, 20, texts.at(4));
    Label15 = createLabel(GroupBox4, "Label15", 112, 36, texts.at(5));
    Label12->setFont(Fonts::dialogBold());
    Label13->setFont(Fonts::dialogBold());
    // These three are rewritten as the order changes; give them the room of
    // the longest text they can hold.
    for (QLabel *label : {Label13, Label14, Label15})
        label->resize(214 - 8 - label->x(), label->height());
}

void Ui_MainForm::setUpTabOrder(QWidget *MainForm)
{
    // Tab passes over hidden and disabled widgets, so ComboBox1 and the two variant lists can
    // stand in the chain from the start and join in once shown or enabled.
    QList<QWidget *> chain = {StringGrid1,  ComboBox1,     CheckBoxRV8,
                              CheckBoxRV8W, CheckBoxKX203, ComboBox2};
    for (TCheckBox *box : AccessoryBoxes)
        chain << box;
    // The language button comes last: a keyboard user meets it after every
    // control of the order.
    chain << ComboBox3 << BitBtn3 << BitBtn1 << BitBtn2 << BitBtn4 << BitBtn5 << ScrollBar1
          << SpeedButton1;
    // Links neighbours from front to back, first with second, then second with third;
    // setTabOrder() builds a longer chain correctly only when the pairs come in this order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        MainForm->setTabOrder(chain.at(i - 1), chain.at(i));
}
