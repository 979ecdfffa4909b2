#include "app/MainForm.h"

#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Fonts.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "catalogue/Catalogue.h"
#include "document/Settings.h"
#include "document/DocumentText.h"
#include "document/KontaktForm.h"
#include "document/WordProcessor.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "widgets/CellPainting.h"
#include "order/ItemInfo.h"
#include "order/ModulePicker.h"
#include "viewer/Pictures.h"
#include "order/PriceCalculator.h"
#include "viewer/ImageForm.h"

#include <QAbstractItemView>
#include <QMetaMethod>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QWheelEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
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
constexpr int Panel1Top = 5;
constexpr int GroupBox2Top = 510;
constexpr int WheelStep = 20; // pixels per notch
constexpr int PickerItemHeight = 16;

// The picker's items: plain text one pixel from the left edge, at the top,
// in a fixed row height.
class PickerItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), PickerItemHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        painter->fillRect(option.rect, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(1, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
    }
};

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
    connectHandlers();
    FormCreate();

    KontaktForm = new TKontaktForm(this);
    ImageForm = new TImageForm(this);

    StringGrid1->setFocus();
}

TMainForm::~TMainForm()
{
    // The controls outlive this part of the window for a moment, and hiding
    // them would still run handlers (the picker's exit) on a window half gone.
    qApp->removeEventFilter(this);
    const auto objects = findChildren<QObject *>();
    for (QObject *object : objects) {
        object->removeEventFilter(this);
        object->disconnect(this);
    }
}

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
    StringGrid1->setEditorFont(FNoteFont);
    connect(StringGrid1, &TStringGrid::drawCell, this, &TMainForm::StringGrid1DrawCell);

    ComboBox1 = place(new TComboBox(Panel1), "ComboBox1", 78, 100, 253, 22);
    ComboBox1->setMaxVisibleItems(18);
    ComboBox1->setItemDelegate(new PickerItemDelegate(ComboBox1));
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
    ScrollBar1->setContextMenuPolicy(Qt::NoContextMenu); // Qt's own menu would be English only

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
    // Nothing is painted while the handler runs: the controls whose text
    // changes are repainted together afterwards, in one frame, so the
    // switch shows no flicker without freezing the whole window.
    applyTexts(otherLanguage(FLanguage));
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

// --- Wiring ------------------------------------------------------------------

void TMainForm::watchMouse(QWidget *widget)
{
    // Moves reach only the control under the pointer and are not passed on
    // to its parent; controls without a handler take no moves at all.
    widget->setMouseTracking(true);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->installEventFilter(this);
}

void TMainForm::connectHandlers()
{
    setMouseTracking(true);
    for (QWidget *widget : std::initializer_list<QWidget *>{Panel1, GroupBox1, GroupBox2})
        watchMouse(widget);
    watchMouse(StringGrid1);
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        watchMouse(box);
    for (TCheckBox *box : FAccessoryBoxes)
        watchMouse(box);

    // A check box runs its handler whenever its state changes, from a click
    // or from code; a list runs its change handler only for the user's choice.
    connect(CheckBoxRV8, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8Click);
    connect(CheckBoxRV8W, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8WClick);
    connect(CheckBoxKX203, &QCheckBox::toggled, this, &TMainForm::CheckBoxKX203Click);
    for (TCheckBox *box : FAccessoryBoxes) {
        if (box == FCheckBoxes[2])
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBox2Click);
        else if (box == FCheckBoxes[18])
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBox18Click);
        else
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBoxClick);
    }
    connect(ComboBox2, &QComboBox::activated, this, &TMainForm::ComboBox2Change);
    connect(ComboBox3, &QComboBox::activated, this, &TMainForm::ComboBox3Change);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMainForm::ScrollBar1Change);

    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int col, int row, bool &canSelect) {
        if (!FGridSelectDetached)
            StringGrid1SelectCell(StringGrid1, col, row, canSelect);
    });
    connect(StringGrid1, &TStringGrid::mouseDown, this, &TMainForm::StringGrid1MouseDown);
    connect(ComboBox1, &QComboBox::activated, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::closeUp, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::exited, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::enterPressed, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::escapePressed, this, &TMainForm::ComboBox1Escape);
    // While the list is open, the labels follow the highlighted module.
    connect(ComboBox1, &QComboBox::highlighted, this, [this](int index) {
        if (index >= 0 && index < Catalogue::ModuleRows) {
            const ItemInfo::Info info = ItemInfo::module(index);
            setItemLabels(info.orderCode, info.priceText);
        }
    });
    connect(Odebratmodul1, &QAction::triggered, this, &TMainForm::Odebratmodul1Click);

    connect(BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    connect(Image2, &TImage::clicked, this, &TMainForm::Image2Click);

    // Every wheel turn over the window, whichever control is under the
    // pointer, passes through MouseWheelHandler.
    qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            return MouseWheelHandler(static_cast<QWheelEvent *>(event));
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (auto *box = qobject_cast<TCheckBox *>(watched)) {
        if (box == CheckBoxRV8 || box == CheckBoxRV8W || box == CheckBoxKX203)
            ModelMouseMove(box);
        else if (box->isEnabled())
            CheckBoxMouseMove(box);
        else // a disabled box leaves the pointer to its group box
            GroupBox2MouseMove();
    } else if (watched == StringGrid1) {
        if (!FGridMouseMoveDetached)
            StringGrid1MouseMove(pos - StringGrid1->clientOrigin());
    } else if (watched == GroupBox1) {
        GroupBox1MouseMove();
    } else if (watched == GroupBox2) {
        GroupBox2MouseMove();
    } else if (watched == Panel1) {
        Panel1MouseMove();
    }
    return false;
}

void TMainForm::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

// --- Models ------------------------------------------------------------------

void TMainForm::CheckBoxRV8Click()
{
    modelClick(CheckBoxRV8);
}

void TMainForm::CheckBoxRV8WClick()
{
    modelClick(CheckBoxRV8W);
}

void TMainForm::CheckBoxKX203Click()
{
    modelClick(CheckBoxKX203);
}

bool TMainForm::allModuleCellsEmpty() const
{
    for (int row = 1; row <= ChannelCount; ++row) {
        if (!StringGrid1->cell(1, row).isEmpty())
            return false;
    }
    return true;
}

void TMainForm::setModelIncludedBoxes(bool included)
{
    const std::array<TCheckBox *, 4> boxes = {FCheckBoxes[3], FCheckBoxes[17], FCheckBoxes[18],
                                              FCheckBoxes[28]};
    if (included) {
        // Greyed first, so that ticking the cable does not open its list.
        for (TCheckBox *box : boxes)
            box->setEnabled(false);
        ComboBox3->setEnabled(false);
        for (TCheckBox *box : {boxes[0], boxes[1], boxes[2]})
            box->setChecked(true);
        boxes[3]->setChecked(false);
    } else {
        for (TCheckBox *box : boxes)
            box->setChecked(false);
        for (TCheckBox *box : boxes)
            box->setEnabled(true);
    }
}

void TMainForm::modelClick(TCheckBox *model)
{
    // At most one model: the others are unticked without running their handlers.
    for (TCheckBox *other : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203}) {
        if (other == model)
            continue;
        const QSignalBlocker detached(other);
        other->setChecked(false);
    }

    if (model->isChecked()) {
        if (allModuleCellsEmpty()) {
            bool canSelect = true;
            StringGrid1SelectCell(model, 1, 1, canSelect); // lead on to channel 1
        }
        setModelIncludedBoxes(model == CheckBoxKX203);
    } else if (model == CheckBoxKX203) {
        setModelIncludedBoxes(false);
    }
    RecalcTotal();
}

// --- Channel grid and module picker ------------------------------------------

void TMainForm::moveGridCurrent(int col, int row)
{
    // Moves made by the program itself open no picker.
    const bool wasDetached = std::exchange(FGridSelectDetached, true);
    StringGrid1->setRow(row);
    StringGrid1->setCol(col);
    FGridSelectDetached = wasDetached;
}

void TMainForm::StringGrid1SelectCell(QObject *sender, int col, int row, bool &)
{
    if (sender == StringGrid1 && col == 3)
        return; // a note cell is selected as usual and may be edited
    if (row < TStringGrid::FixedRows)
        return;

    moveGridCurrent(1, row);
    // A module is chosen in the picker, never typed: moved here by key from
    // a note, the grid must not edit the module cell afterwards.
    StringGrid1->setEditingEnabled(false);
    ComboBox1->move(ComboBox1->x(), row * 23 + 98);
    const int item = ModulePicker::preselectedItem(
        ComboBox1->count(), [this](int i) { return ComboBox1->itemText(i); },
        StringGrid1->cell(1, row));
    {
        const QSignalBlocker silent(ComboBox1);
        ComboBox1->setCurrentIndex(item);
    }
    ComboBox1->show();
    ComboBox1->raise();
    ComboBox1->setFocus(Qt::OtherFocusReason);
    ComboBox1->showPopup();
}

void TMainForm::ComboBox1Exit()
{
    // One choice may arrive here two or three times (the list closing, the
    // choice itself, the focus leaving); every run writes the same values.
    if (FPickerCancelling)
        return;
    ComboBox1->hide();
    const int item = ComboBox1->currentIndex();
    if (item >= 0) {
        const int row = StringGrid1->row();
        StringGrid1->setCell(1, row, ComboBox1->currentText().left(3));
        StringGrid1->setCell(2, row, QString::number(item));
    }
    StringGrid1->setFocus(Qt::OtherFocusReason);
    if (item >= 0) {
        const ItemInfo::Info info = ItemInfo::module(item);
        setItemLabels(info.orderCode, info.priceText);
    }
    RecalcTotal();
}

void TMainForm::ComboBox1Escape()
{
    // Escape leaves the channel as it was.
    const bool wasCancelling = std::exchange(FPickerCancelling, true);
    ComboBox1->hidePopup();
    ComboBox1->hide();
    StringGrid1->setFocus(Qt::OtherFocusReason);
    FPickerCancelling = wasCancelling;
}

void TMainForm::StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers,
                                     const QPoint &)
{
    // The menu acts on the current cell, which the pointer moves (see the
    // grid's mouse-move handler).
    if (button != Qt::RightButton)
        return;
    if (StringGrid1->col() == 1 && !StringGrid1->cell(1, StringGrid1->row()).isEmpty())
        PopupMenu1->popup(QCursor::pos());
}

void TMainForm::Odebratmodul1Click()
{
    const int row = StringGrid1->row();
    for (int col = 1; col <= 3; ++col)
        StringGrid1->setCell(col, row, QString());
    RecalcTotal();
}

// --- Prices ------------------------------------------------------------------

void TMainForm::RecalcTotal()
{
    PriceCalculator::Input input;
    input.rv8 = CheckBoxRV8->isChecked();
    input.rv8w = CheckBoxRV8W->isChecked();
    input.kx203 = CheckBoxKX203->isChecked();
    for (int row = 1; row <= ChannelCount; ++row)
        input.moduleCells[row - 1] = StringGrid1->cell(1, row);
    for (size_t i = 0; i < FAccessoryBoxes.size(); ++i) {
        const TCheckBox *box = FAccessoryBoxes[i];
        input.accessories[i] = {box->Tag, box->isChecked(), box->isEnabled()};
    }
    input.adapterIndex = ComboBox2->currentIndex();
    input.cableIndex = ComboBox3->currentIndex();

    const PriceCalculator::Result result = PriceCalculator::compute(input);
    FTotal = result.total;
    if (result.moduleCount)
        FModuleCount = *result.moduleCount;
    Label13->setText(Catalogue::priceText(FTotal));
}

// --- Accessories and scrolling -------------------------------------------------

void TMainForm::CheckBoxClick()
{
    RecalcTotal();
}

void TMainForm::CheckBox2Click()
{
    const bool ticked = FCheckBoxes[2]->isChecked();
    setBold(ComboBox2, ticked);
    ComboBox2->setEnabled(ticked);
    if (ticked)
        ComboBox2->showPopup();
    else
        ComboBox2->hidePopup();
    RecalcTotal();
}

void TMainForm::CheckBox18Click()
{
    TCheckBox *cable = FCheckBoxes[18];
    setBold(ComboBox3, cable->isChecked());
    // With the protective-case model the cable is part of the model: ticked
    // but greyed, and its length fixed.
    const bool choosable = cable->isEnabled() && cable->isChecked();
    ComboBox3->setEnabled(choosable);
    if (choosable)
        ComboBox3->showPopup();
    else
        ComboBox3->hidePopup();
    RecalcTotal();
}

void TMainForm::ComboBox2Change(int index)
{
    if (const auto info = ItemInfo::accessory(2, index, 0, 0)) {
        setItemLabels(info->orderCode, info->priceText);
        ShowItemPicture(info->picture);
    }
    FHoverTag = -1; // the next hover of the adapter box shows the new type
    RecalcTotal();
}

void TMainForm::ComboBox3Change(int index)
{
    if (const auto info = ItemInfo::accessory(18, 0, index, 0))
        setItemLabels(info->orderCode, info->priceText);
    RecalcTotal();
}

void TMainForm::ScrollBar1Change(int position)
{
    Panel1->move(Panel1->x(), Panel1Top - position);
    GroupBox2->move(GroupBox2->x(), GroupBox2Top - position);
}

void TMainForm::FormMouseWheelDown()
{
    ScrollBar1->setValue(ScrollBar1->value() + WheelStep);
}

void TMainForm::FormMouseWheelUp()
{
    ScrollBar1->setValue(ScrollBar1->value() - WheelStep);
}

bool TMainForm::MouseWheelHandler(QWheelEvent *event)
{
    // An open picker list scrolls itself.
    if (ComboBox1->isDroppedDown())
        return false;

    // The control under the pointer takes the focus, and the wheel scrolls
    // the left column wherever the pointer is, one step per notch. The
    // control's own wheel handling does not run: a list under the pointer
    // keeps its item, the grid its current cell.
    QWidget *target = childAt(mapFromGlobal(event->globalPosition().toPoint()));
    while (target && target != this
           && (!target->isEnabled() || qobject_cast<QLabel *>(target)
               || qobject_cast<TImage *>(target) || qobject_cast<TSpeedButton *>(target)
               || (qobject_cast<QFrame *>(target)
                   && static_cast<QFrame *>(target)->frameShape() == QFrame::HLine)))
        target = target->parentWidget();
    QWidget *focused = focusWidget();
    const bool editingNote = target == StringGrid1 && StringGrid1->isAncestorOf(focused);
    if (target && target != this && target != focused && !editingNote)
        target->setFocus(Qt::MouseFocusReason);

    FWheelDelta += event->angleDelta().y();
    while (FWheelDelta >= 120) {
        FWheelDelta -= 120;
        FormMouseWheelUp();
    }
    while (FWheelDelta <= -120) {
        FWheelDelta += 120;
        FormMouseWheelDown();
    }
    event->accept();
    return true;
}

// --- Item information ----------------------------------------------------------

void TMainForm::setItemLabels(const QString &orderCode, const QString &priceText)
{
    Label14->setText(orderCode);
    Label15->setText(priceText);
}

void TMainForm::setBold(QWidget *widget, bool bold)
{
    if (widget->font().bold() == bold)
        return;
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void TMainForm::setAllBoxesNormal(const TCheckBox *except)
{
    // Only boxes whose style really changes are touched: a change of font
    // repaints the box, and the pointer moves many times over one box.
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, box == except);
    for (TCheckBox *box : FAccessoryBoxes)
        setBold(box, box == except);
}

void TMainForm::blankPreview()
{
    QImage white(Image1->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    Image1->setPicture(white);
    FShownPicture = 0;
}

void TMainForm::ClearItemInfo()
{
    blankPreview();
    FHoverTag = -1;
    setItemLabels(QStringLiteral("---"), QStringLiteral("0,-"));
}

void TMainForm::ShowItemPicture(int number)
{
    const QImage picture = Pictures::load(number);
    if (picture.isNull()) {
        // A broken picture must not stop the form: show a blank preview.
        blankPreview();
        return;
    }
    Image1->setPicture(picture);
    FShownPicture = number;
}

void TMainForm::CheckBoxMouseMove(TCheckBox *sender)
{
    setAllBoxesNormal(sender); // and the one under the pointer bold
    FitCaptionWidth(sender);
    if (!sender->hasFocus())
        sender->setFocus(Qt::MouseFocusReason);

    if (sender->Tag != FHoverTag) {
        if (sender->Tag == 29) {
            std::array<QString, 16> cells;
            for (int row = 1; row <= ChannelCount; ++row)
                cells[row - 1] = StringGrid1->cell(1, row);
            FModuleCount = PriceCalculator::countModules(cells);
        }
        const auto info = ItemInfo::accessory(sender->Tag, ComboBox2->currentIndex(),
                                              ComboBox3->currentIndex(), FModuleCount);
        if (info) {
            setItemLabels(info->orderCode, info->priceText);
            ShowItemPicture(info->picture);
        } else {
            ClearItemInfo();
        }
    }
    FHoverTag = sender->Tag;
}

void TMainForm::ModelMouseMove(TCheckBox *sender)
{
    if (!sender->hasFocus())
        sender->setFocus(Qt::MouseFocusReason);
    const std::array<TCheckBox *, 3> models = {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203};
    const int index = int(std::find(models.begin(), models.end(), sender) - models.begin());
    for (TCheckBox *box : models)
        setBold(box, box == sender);

    const ItemInfo::Info info = ItemInfo::model(static_cast<Catalogue::Model>(index));
    if (!FModelPictureShown[index]) {
        FModelPictureShown.fill(false);
        FModelPictureShown[index] = true;
        ShowItemPicture(info.picture);
    }
    setItemLabels(info.orderCode, info.priceText);

    // A picker left open without the focus leads to ticking the model.
    if (ComboBox1->isVisible())
        sender->setChecked(true);
}

void TMainForm::StringGrid1MouseMove(const QPoint &pos)
{
    setAllBoxesNormal();
    // The grid's own in-place editor counts as the grid: typing a note
    // goes on while the pointer moves.
    QWidget *focused = QApplication::focusWidget();
    if (focused != StringGrid1 && !StringGrid1->isAncestorOf(focused))
        StringGrid1->setFocus(Qt::MouseFocusReason);

    const int x = pos.x();
    const int y = pos.y();
    const bool overNotes = x >= 318 && x <= 546 && y >= 42 && y <= 410;
    StringGrid1->setCursor(overNotes ? Qt::IBeamCursor : Qt::PointingHandCursor);

    int col = -1;
    if (x >= 64 && x < 318)
        col = 1;
    else if (x >= 318 && x <= 546)
        col = 3;
    int row = -1;
    if (y >= 42 && y < 42 + 23 * ChannelCount)
        row = (y - 42) / 23 + 1;
    if (row > 0 && col > 0)
        moveGridCurrent(col, row);
    // Only a note is typed; below the last channel the current cell may
    // still be a module cell.
    StringGrid1->setEditingEnabled(overNotes && StringGrid1->col() == 3);

    const auto info = col == 1 && row > 0 ? ItemInfo::module(StringGrid1->cell(2, row))
                                          : std::nullopt;
    if (info)
        setItemLabels(info->orderCode, info->priceText);
    else
        setItemLabels(QStringLiteral("---"), QStringLiteral("0,-"));

    if (!FGridPictureShown) {
        FGridPictureShown = true;
        ShowItemPicture(ItemInfo::GridPicture);
    }
    FHoverTag = -1;
}

void TMainForm::GroupBox1MouseMove()
{
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, false);
    FModelPictureShown.fill(false);
    ClearItemInfo();
}

void TMainForm::GroupBox2MouseMove()
{
    // The panel keeps the last item, so coming back to it reloads nothing.
    setAllBoxesNormal();
}

void TMainForm::Panel1MouseMove()
{
    FGridPictureShown = false;
}

void TMainForm::FormMouseMove()
{
    ClearItemInfo();
}

// --- Commands ------------------------------------------------------------------

void TMainForm::BitBtn1Click()
{
    const QString question = FLanguage == Language::Czech
                                 ? QStringLiteral("Opravdu si přejete vynulovat veškeré provedené volby ?")
                                 : QStringLiteral("Do you wish to delete all items ?");
    // Only an explicit Yes clears the form; closing the box keeps everything.
    if (QMessageBox::question(this, QGuiApplication::applicationDisplayName(), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;

    ComboBox1->hide();
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        box->setChecked(false);
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, false);
    FModelPictureShown.fill(false);

    for (int col = 1; col < StringGrid1->colCount(); ++col) {
        for (int row = 1; row < StringGrid1->rowCount(); ++row)
            StringGrid1->setCell(col, row, QString());
    }
    for (TCheckBox *box : FAccessoryBoxes)
        box->setChecked(false);
    for (int number : {3, 17, 18, 28})
        FCheckBoxes[number]->setEnabled(true);
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ClearItemInfo();
    Label13->setText(QStringLiteral("0,-"));
    ScrollBar1->setValue(0);
}

void TMainForm::BitBtn2Click()
{
    // The wait for the word processor keeps the window responsive; a second
    // press meanwhile must not start a second document.
    if (FGenerating)
        return;
    const bool czech = FLanguage == Language::Czech;
    if (!CheckBoxRV8->isChecked() && !CheckBoxRV8W->isChecked() && !CheckBoxKX203->isChecked()) {
        const QString question = czech
                                     ? QStringLiteral("Není vybrán typ ústředny, opravdu pokračovat?")
                                     : QStringLiteral("No data logger selected, do you wish to continue?");
        if (QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), question,
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    if (KontaktForm->showFor(FLanguage) != QDialog::Accepted)
        return;
    GenerateDocument();
}

OrderSnapshot TMainForm::orderSnapshot() const
{
    OrderSnapshot order;
    order.language = FLanguage;
    order.contact = KontaktForm->contactDetails();
    if (CheckBoxRV8->isChecked())
        order.model = Catalogue::Model::RV8;
    else if (CheckBoxRV8W->isChecked())
        order.model = Catalogue::Model::RV8W;
    else if (CheckBoxKX203->isChecked())
        order.model = Catalogue::Model::KX203;
    std::array<QString, 16> cells;
    for (int row = 1; row <= ChannelCount; ++row) {
        ChannelRow &channel = order.channels[row - 1];
        channel.moduleCell = StringGrid1->cell(1, row);
        channel.indexCell = StringGrid1->cell(2, row);
        channel.note = StringGrid1->cell(3, row);
        cells[row - 1] = channel.moduleCell;
    }
    for (size_t i = 0; i < FAccessoryBoxes.size(); ++i) {
        const TCheckBox *box = FAccessoryBoxes[i];
        order.accessories[i] = {box->Tag, box->text(), box->isChecked(), box->isEnabled()};
    }
    order.adapterText = ComboBox2->currentText();
    order.adapterIndex = ComboBox2->currentIndex();
    order.cableText = ComboBox3->currentText();
    order.cableIndex = ComboBox3->currentIndex();
    order.totalLabel = Label13->text();
    // The certificate's line follows the modules now in the grid, as the
    // total does whenever the certificate is priced.
    order.moduleCount = PriceCalculator::countModules(cells);
    return order;
}

bool TMainForm::writeDocument(const QByteArray &document, QString *error) const
{
    // Written whole or not at all: a failed run leaves the previous document.
    // What write() buffered reaches the disk only at the flush, and commit()
    // would put even a file the full disk left empty in the document's place.
    QSaveFile file(QString::fromLatin1(DocumentName));
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()
        || !file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void TMainForm::GenerateDocument()
{
    // The document is made from a snapshot of the controls, which therefore
    // stay exactly as they are.
    const OrderSnapshot order = orderSnapshot();
    const QByteArray document = DocumentText::generate(DocumentText::templateFor(FLanguage), order);
    QString error;
    if (!writeDocument(document, &error)) {
        const bool czech = FLanguage == Language::Czech;
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              (czech ? QStringLiteral("Dokument „%1“ se nepodařilo uložit:\n%2")
                                     : QStringLiteral("The document \"%1\" could not be saved:\n%2"))
                                  .arg(QString::fromLatin1(DocumentName), error));
        return;
    }
    handOffDocument();
}

void TMainForm::handOffDocument()
{
    FGenerating = true;
    setCursor(Qt::WaitCursor);
    FGridMouseMoveDetached = true;
    StringGrid1->setCursor(Qt::WaitCursor);
    // Whatever happens below, the window gets its cursor and the grid its
    // hover back; the grid sets its own cursor again at the next move.
    const auto restore = qScopeGuard([this] {
        unsetCursor();
        FGridMouseMoveDetached = false;
        FGenerating = false;
    });

    QString error;
    const bool started = WordProcessor::startWordProcessor(QString::fromLatin1(DocumentName),
                                                           TSettings().wordProcessor(), &error);
    const WordProcessor::WaitResult result =
        started ? WordProcessor::waitForDocumentWindow() : WordProcessor::WaitResult::NotFound;
    if (result != WordProcessor::WaitResult::NotFound)
        return;

    const QString text = FLanguage == Language::Czech
        ? QString(15, u' ') + QStringLiteral("Nepodařilo se spustit aplikaci \"WordPad.exe\".\r")
              + QStringLiteral("Vytvořený formulář najdete ve složce odkud je spuštěna tato aplikace.")
        : QString(20, u' ') + QStringLiteral("Can`t run \"WordPad.exe\".\r")
              + QStringLiteral("Please find your Form at folder with this application.");
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void TMainForm::BitBtn3Click()
{
    ImageForm->showDiagram(Pictures::load(FLanguage == Language::Czech ? ItemInfo::CzechDiagram
                                                                        : ItemInfo::EnglishDiagram));
}

void TMainForm::Image2Click()
{
    // Without a browser nothing happens; there is nothing the user could do.
    QDesktopServices::openUrl(QUrl(QStringLiteral(FORMULAR_VENDOR_URL)));
}
