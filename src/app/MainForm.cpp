#include "app/MainForm.h"

#include "app/CheckBox.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/GroupBox.h"
#include "app/Image.h"
#include "app/Panel.h"
#include "app/Resources.h"
#include "app/SpeedButton.h"
#include "catalogue/Catalogue.h"
#include "document/KontaktForm.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "order/CellPainting.h"
#include "viewer/ImageForm.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#ifndef FORMULAR_VENDOR_URL
#define FORMULAR_VENDOR_URL "https://www.talvaro.cz/"
#endif

namespace {

const QColor Maroon(128, 0, 0);
const QColor Yellow(255, 255, 0);

constexpr int HeaderRowHeight = 42;
constexpr int AccessoryLeft = 12;
constexpr int AccessoryHeight = 17;
constexpr int SectionRuleWidth = 571;
constexpr int PriceBoxPanelTop = 323; // the button panel below the price box
constexpr int NoPriceBoxPanelTop = 233;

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
    label->adjustSize();
    return label;
}

// The flag shown on the language button is the one of the language that a
// click switches to. The strip holds Czech, United Kingdom, Czech.
QPixmap flagFor(Language target)
{
    static const QPixmap strip = QPixmap::fromImage(Glyphs::flagStrip());
    const int third = strip.width() / 3;
    const int index = target == Language::English ? 1 : 0;
    return strip.copy(index * third, 0, third, strip.height());
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(Fonts::dialog());

    createControls();
    setUpTabOrder();
    FormCreate();

    KontaktForm = new TKontaktForm(this);
    ImageForm = new TImageForm(this);

    StringGrid1->setFocus();
}

TMainForm::~TMainForm() = default;

void TMainForm::createControls()
{
    Image2 = place(new TImage(this), "Image2", 641, 549, 157, 89);
    Image2->setPicture(Glyphs::vendorLogo());
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setToolTip(QStringLiteral(FORMULAR_VENDOR_URL));

    Label16 = createLabel(this, "Label16", 717, 607, QString::fromUtf8(Texts::VersionLabel));
    Label16->setFont(Fonts::versionLabel());
    Label16->resize(71, 15);

    createModelsAndGrid();

    Panel2 = place(new TPanel(this), "Panel2", 611, 5, 214, 164);
    Panel2->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);
    Panel2->setColor(Qt::white);
    Image1 = place(new TImage(Panel2), "Image1", 2, 2, 210, 160);
    Image1->setCentered(true);

    createAccessories();
    createRightColumn();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(Fonts::dialog());
    Odebratmodul1 = PopupMenu1->addAction(QString());
    Odebratmodul1->setObjectName(QStringLiteral("Odebratmodul1"));
}

void TMainForm::createModelsAndGrid()
{
    Panel1 = place(new TPanel(this), "Panel1", 5, 5, 573, 500);
    Panel1->setBevels(TPanel::Bevel::None, TPanel::Bevel::Lowered);

    GroupBox1 = place(new TGroupBox(Panel1), "GroupBox1", 12, 6, 549, 56);
    GroupBox1->setCaptionFont(Fonts::dialogBold());
    GroupBox1->setCaptionColor(Maroon);
    GroupBox1->setFlatLook(true);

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

    StringGrid1 = place(new TStringGrid(4, ChannelCount + 1, Panel1), "StringGrid1", 12, 76, 549,
                        412);
    StringGrid1->setDefaultRowHeight(22);
    for (int col = 0; const int width : {64, 253, 2, 228})
        StringGrid1->setColWidth(col++, width);
    StringGrid1->setCursor(Qt::PointingHandCursor);
    FNoteFont = Fonts::typedText();
    connect(StringGrid1, &TStringGrid::drawCell, this, &TMainForm::StringGrid1DrawCell);

    ComboBox1 = place(new QComboBox(Panel1), "ComboBox1", 78, 100, 253, 22);
    ComboBox1->setMaxVisibleItems(18);
    ComboBox1->hide();
}

QFrame *TMainForm::createBevel(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *bevel = place(new QFrame(parent), name, left, top, width, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setLineWidth(1);
    return bevel;
}

QLabel *TMainForm::createSectionLabel(const char *name, int left, int top)
{
    QLabel *label = createLabel(GroupBox2, name, left, top, QString());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Maroon);
    label->setPalette(palette);
    label->setAutoFillBackground(true); // the label sits on its rule and hides it
    return label;
}

TCheckBox *TMainForm::createAccessoryBox(int number, int top)
{
    const QByteArray name = "CheckBox" + QByteArray::number(number);
    auto *box = place(new TCheckBox(GroupBox2), name.constData(), AccessoryLeft, top, 400,
                      AccessoryHeight);
    box->Tag = number;
    box->setCursor(Qt::PointingHandCursor);
    FCheckBoxes[number] = box;
    return box;
}

void TMainForm::createAccessories()
{
    GroupBox2 = place(new TGroupBox(this), "GroupBox2", 5, 510, 574, 647);
    GroupBox2->setCaptionFont(Fonts::dialogBold());
    GroupBox2->setCaptionColor(Maroon);

    TextWidthLabel = createLabel(GroupBox2, "TextWidthLabel", 445, 109, QString());
    TextWidthLabel->setFont(Fonts::dialogBold());
    TextWidthLabel->hide();

    struct Section
    {
        const char *label;
        const char *bevel;
        int top;
    };
    static constexpr Section Sections[] = {
        {"Label1", "Bevel3", 91},  {"Label2", "Bevel4", 135},  {"Label3", "Bevel5", 179},
        {"Label4", "Bevel6", 239}, {"Label5", "Bevel7", 283},  {"Label6", "Bevel8", 375},
        {"Label7", "Bevel9", 435}, {"Label8", "Bevel10", 511}, {"Label9", "Bevel11", 587},
    };
    for (const Section &section : Sections) {
        // The rule runs through the middle of its label.
        createBevel(GroupBox2, section.bevel, 1, section.top + 7, SectionRuleWidth);
        createSectionLabel(section.label, 9, section.top);
    }
    createBevel(GroupBox2, "Bevel12", 1, 619, SectionRuleWidth);
    createBevel(GroupBox2, "Bevel13", 3, 36, SectionRuleWidth);
    Label17 = createSectionLabel("Label17", 13, 29);

    struct Box
    {
        int number;
        int top;
    };
    static constexpr Box Boxes[] = {
        {1, 13},   {2, 43},   {30, 59},  {31, 75},  {3, 104},  {4, 120},  {5, 148},  {6, 164},
        {7, 192},  {8, 208},  {9, 224},  {10, 252}, {11, 268}, {12, 296}, {13, 312}, {14, 328},
        {15, 344}, {16, 360}, {17, 388}, {18, 404}, {19, 420}, {20, 448}, {21, 464}, {22, 480},
        {23, 496}, {24, 524}, {25, 540}, {26, 556}, {27, 572}, {28, 600}, {29, 624},
    };
    for (int i = 0; const Box &box : Boxes)
        FAccessoryBoxes[i++] = createAccessoryBox(box.number, box.top);

    const auto variantList = [this](const char *name, int left, int top, int width,
                                    const QStringList &items) {
        auto *list = place(new QComboBox(GroupBox2), name, left, top, width, 21);
        list->addItems(items);
        list->setFont(Fonts::dialogBold());
        list->setCursor(Qt::PointingHandCursor);
        list->setEnabled(false);
        return list;
    };
    ComboBox2 = variantList("ComboBox2", 424, 41, 145,
                            {QStringLiteral("E3284   (21V / 1A)"), QStringLiteral("E3461   (24V / 1A)"),
                             QStringLiteral("E7025   (24V / 2.5A)")});
    ComboBox3 = variantList("ComboBox3", 492, 402, 77,
                            {QStringLiteral("0.6 m"), QStringLiteral("5 m"), QStringLiteral("10 m")});
}

void TMainForm::createRightColumn()
{
    Panel4 = place(new TPanel(this), "Panel4", 612, PriceBoxPanelTop, 214, 122);
    Panel4->setBevels(TPanel::Bevel::Lowered, TPanel::Bevel::Raised);
    createBevel(Panel4, "Bevel2", 46, 78, 121);

    const auto button = [this](const char *name, int top, const QImage &glyph) {
        auto *button = place(new QPushButton(Panel4), name, 27, top, 160, 27);
        const QPixmap pixmap = QPixmap::fromImage(glyph);
        button->setIcon(pixmap);
        button->setIconSize(pixmap.size());
        button->setAutoDefault(false);
        return button;
    };
    BitBtn1 = button("BitBtn1", 44, Glyphs::eraser());
    BitBtn2 = button("BitBtn2", 86, Glyphs::document());
    BitBtn2->setFont(Fonts::dialogBold());
    BitBtn2->setDefault(true);
    BitBtn3 = button("BitBtn3", 10, Glyphs::help());

    GroupBox3 = place(new TGroupBox(this), "GroupBox3", 612, 171, 214, 57);
    GroupBox3->setTitle(QString::fromUtf8(Texts::LanguageGroupCaption));
    SpeedButton1 = place(new TSpeedButton(GroupBox3), "SpeedButton1", 87, 20, 40, 28);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &TSpeedButton::clicked, this, &TMainForm::SpeedButton1Click);

    ScrollBar1 = place(new QScrollBar(Qt::Vertical, this), "ScrollBar1", 585, 6, 20, 640);
    ScrollBar1->setRange(0, 510);
    ScrollBar1->setSingleStep(50);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);

    GroupBox4 = place(new TGroupBox(this), "GroupBox4", 612, 228, 214, 89);
    GroupBox4->setTitle(QString::fromUtf8(Texts::PriceGroupCaption));
    Label10 = createLabel(GroupBox4, "Label10", 8, 36, QStringLiteral("Cena za položku: "));
    Label11 = createLabel(GroupBox4, "Label11", 8, 20, QStringLiteral("Objednací kod:"));
    Label12 = createLabel(GroupBox4, "Label12", 8, 64, QStringLiteral("Celkem:"));
    Label13 = createLabel(GroupBox4, "Label13", 59, 64, QStringLiteral("0,-"));
    createBevel(GroupBox4, "Bevel1", 9, 55, 195);
    Label14 = createLabel(GroupBox4, "Label14", 112, 20, QStringLiteral("---"));
    Label15 = createLabel(GroupBox4, "Label15", 112, 36, QStringLiteral("0,-"));
    Label12->setFont(Fonts::dialogBold());
    Label13->setFont(Fonts::dialogBold());
    // These three are rewritten as the order changes; give them the room of
    // the longest text they can hold.
    for (QLabel *label : {Label13, Label14, Label15})
        label->resize(214 - 8 - label->x(), label->height());
}

void TMainForm::setUpTabOrder()
{
    QList<QWidget *> chain = {StringGrid1, ComboBox1, CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203,
                              ComboBox2};
    for (TCheckBox *box : FAccessoryBoxes)
        chain << box;
    chain << ComboBox3 << BitBtn3 << BitBtn1 << BitBtn2 << ScrollBar1;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TMainForm::placeInScreenCentre()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame is known once the window is shown; centre all of it.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FPlaced) {
        FPlaced = true;
        placeInScreenCentre();
    }
}

void TMainForm::FormCreate()
{
    StringGrid1->setRowHeight(0, HeaderRowHeight);
    // Column 2 keeps each channel's catalogue row; it takes no room on screen.
    StringGrid1->setColWidth(2, -1);
    for (int row = 1; row <= ChannelCount; ++row)
        StringGrid1->setCell(0, row, QString::number(row));

    // The switch flips the language, so start from the other one.
    const Language start =
        StartLanguage::fromLocaleLanguageName(StartLanguage::userLocaleLanguageName());
    FLanguage = otherLanguage(start);
    SpeedButton1Click();
}

void TMainForm::SpeedButton1Click()
{
    // Rewriting some eighty texts shows as flicker; paint once at the end.
    const bool wasUpdating = updatesEnabled();
    setUpdatesEnabled(false);
    applyTexts(otherLanguage(FLanguage));
    setUpdatesEnabled(wasUpdating);
}

void TMainForm::applyTexts(Language language)
{
    FLanguage = language;
    const bool czech = language == Language::Czech;

    SpeedButton1->setGlyph(flagFor(otherLanguage(language)));
    GroupBox4->setVisible(czech);
    Panel4->move(Panel4->x(), czech ? PriceBoxPanelTop : NoPriceBoxPanelTop);
    Odebratmodul1->setText(Texts::RemoveModule.text(language));
    CheckBoxKX203->setToolTip(Texts::Kx203Hint.text(language));
    setWindowTitle(Texts::WindowCaption.text(language));
    GroupBox1->setTitle(Texts::ModelGroupCaption.text(language));

    StringGrid1->setRowHeight(0, HeaderRowHeight);
    StringGrid1->setCell(0, 0, Texts::GridHeader0.text(language));
    StringGrid1->setCell(1, 0, Texts::GridHeader1.text(language));
    StringGrid1->setCell(3, 0, Texts::GridHeader3.text(language));

    {
        const QSignalBlocker blocker(ComboBox1);
        const auto &texts = czech ? Catalogue::ModulTextCz : Catalogue::ModulTextEn;
        QStringList items;
        items.reserve(texts.size());
        for (const char *text : texts)
            items << QString::fromUtf8(text);
        ComboBox1->clear();
        ComboBox1->addItems(items);
        ComboBox1->setCurrentIndex(0);
    }

    BitBtn1->setText(Texts::ResetButton.text(language));
    BitBtn2->setText(Texts::GenerateButton.text(language));
    BitBtn3->setText(Texts::DiagramButton.text(language));
    GroupBox2->setTitle(Texts::AccessoriesCaption.text(language));

    Label17->setText(Texts::PowerOptionsLabel.text(language));
    Label17->adjustSize();
    for (const ControlText &control : Texts::AccessorySection) {
        auto *widget = GroupBox2->findChild<QWidget *>(QLatin1StringView(control.objectName),
                                                       Qt::FindDirectChildrenOnly);
        if (auto *box = qobject_cast<TCheckBox *>(widget)) {
            box->setText(control.caption.text(language));
            FitCaptionWidth(box);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(control.caption.text(language));
            label->adjustSize();
        }
    }

    // The calibration certificate is offered in Czech only. Unticking it
    // runs its click handler like a user's click would.
    TCheckBox *calibration = FCheckBoxes[29];
    if (czech) {
        calibration->setEnabled(true);
    } else {
        calibration->setChecked(false);
        calibration->setEnabled(false);
    }
}

void TMainForm::FitCaptionWidth(TCheckBox *box)
{
    // Measured in the bold font of the measuring label, so that the box keeps
    // its width when the hover makes its caption bold.
    const int width = TextWidthLabel->fontMetrics().horizontalAdvance(box->text());
    box->resize(width + 20, box->height());
}

void TMainForm::StringGrid1DrawCell(QPainter *painter, int col, int row, const QRect &rect,
                                    const TStringGrid::DrawState &)
{
    if (col == 0 || row == 0)
        painter->setBrush(Yellow);
    painter->fillRect(rect, painter->brush());
    const QString text = StringGrid1->cell(col, row);
    if (col == 3 && row > 0 && !text.isEmpty())
        painter->setFont(FNoteFont); // a note may be in any script
    CellPainting::drawCenteredLines(painter, rect, text);
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Keys the focused control leaves alone reach the window: Enter presses
    // the focused button or else the generate button, Esc the reset button.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto *focused = qobject_cast<QPushButton *>(focusWidget()))
                focused->click();
            else
                BitBtn2->click();
            return;
        case Qt::Key_Escape:
            BitBtn1->click();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}
