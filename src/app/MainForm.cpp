#include "app/MainForm.h"

#include "app/FocusReturn.h"
#include "app/LanguageSwitch.h"
#include "app/OrderFileCommand.h"
#include "app/RecoveryCopy.h"
#include "catalogue/Catalogue.h"
#include "contact/KontaktForm.h"
#include "document/OrderDocument.h"
#include "document/RecentOrders.h"
#include "i18n/MessageTitles.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "order/ItemInfo.h"
#include "order/ModulePicker.h"
#include "order/OrderFile.h"
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"
#include "viewer/ImageForm.h"
#include "viewer/Pictures.h"
#include "widgets/CellPainting.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Fonts.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "x11/X11Frame.h"

#ifdef Q_OS_WIN
#include "platform/WinShell.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

namespace {

const QColor Yellow(255, 255, 0);

constexpr int WheelStep = 20; // pixels per notch

} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setupUi(this);
    // Where the window goes depends on its frame, which the window manager
    // tells when asked; it answers while the window gets its texts. (Asked
    // once the window has its fixed size: a window that can be resized gets
    // another frame.)
    X11Frame::askMargins(this);
    Image2->setToolTip(QStringLiteral(FORMULAR_VENDOR_URL));
    FNoteFont = Fonts::typedText();

    connectHandlers();
    FormCreate();

    KontaktForm = new TKontaktForm(this);
    ImageForm = new TImageForm(this);
    X11Frame::askMargins(ImageForm); // for its placement by frame
    FDocumentCommand = std::make_unique<TDocumentCommand>(this, KontaktForm, [this](bool busy) {
        // While the word processor is awaited, the grid's hover waits too; it
        // sets its own cursor again at the next move.
        FGridMouseMoveDetached = busy;
        if (busy) {
            setCursor(Qt::WaitCursor);
            StringGrid1->setCursor(Qt::WaitCursor);
        } else {
            unsetCursor();
        }
    });
    FOrderFiles = std::make_unique<TOrderFileCommand>(
        this, [this] { return currentOrder(); }, [this](const Order &order) { applyOrder(order); },
        [this] { orderFileChanged(); });
    FRecovery =
        std::make_unique<TRecoveryCopy>(this, FOrderFiles.get(), [this] { return currentOrder(); });

    FPickerLabel = new QLabel(Panel1);
    FPickerLabel->setObjectName(QStringLiteral("ComboBox1Label"));
    FPickerLabel->hide();
    FPickerLabel->setBuddy(ComboBox1);

    // A saved order dropped onto the window opens as if chosen to open.
    setAcceptDrops(true);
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

void TMainForm::placeInScreenCentre(const QMargins &frameMargins)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    fitInto(desktop.size().shrunkBy(frameMargins));
    QRect frame(QPoint(), size().grownBy(frameMargins));
    frame.moveCenter(desktop.center());
    // On a screen lower than the window the title bar stays on it.
    if (frame.top() < desktop.top())
        frame.moveTop(desktop.top());
    if (frame.left() < desktop.left())
        frame.moveLeft(desktop.left());
    // Placed by the window itself: move() would take the frame the toolkit
    // knows of, which on X11 is none until the window manager has framed it.
    setGeometry(QRect(frame.topLeft() + QPoint(frameMargins.left(), frameMargins.top()), size()));
}

void TMainForm::fitInto(const QSize &room)
{
    if (FClient || (room.width() >= ClientWidth && room.height() >= ClientHeight))
        return;
    // On a screen smaller than the form its controls move into a client of
    // the form's size, which scrolls in the window as large as fits.
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("Client"));
    FClient->setFixedSize(ClientWidth, ClientHeight);
    const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child == FClient || child->isWindow())
            continue;
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(FClient);
        child->setGeometry(geometry);
        child->setVisible(!hidden);
    }
    // Moves over the form's background now reach the client.
    FClient->setMouseTracking(true);
    FClient->installEventFilter(this);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(FClient);
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize size(ClientWidth, ClientHeight);
    if (room.height() < size.height())
        size.rwidth() += bar;
    if (room.width() < size.width())
        size.rheight() += bar;
    size = size.boundedTo(room);
    area->setGeometry(QRect(QPoint(), size));
    area->show();
    FClient->show();
    setFixedSize(size);
    // Nothing unnamed between the window and its controls.
    for (QWidget *widget : {static_cast<QWidget *>(area), area->viewport(), FClient})
        widget->setAccessibleName(Texts::WindowCaption.text(FLanguage));
}

QMargins TMainForm::expectedFrameMargins(QWidget *window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto margins = X11Frame::expectedMargins(window))
            return *margins;
    window->winId(); // elsewhere the frame is known once the window exists
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void TMainForm::centreDialog(QWidget *dialog)
{
    // As the toolkit centres a dialog over its window once it knows the
    // dialog's frame: the client in the middle of the window's client.
    const QPoint centre = mapToGlobal(QPoint(width() / 2, height() / 2));
    QRect client(centre - QPoint(dialog->width() / 2, dialog->height() / 2), dialog->size());
    const QMargins frame = expectedFrameMargins(dialog);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry().marginsRemoved(frame);
        client.moveLeft(std::clamp(client.left(), desktop.left(),
                                   std::max(desktop.left(), desktop.right() - client.width() + 1)));
        client.moveTop(std::clamp(client.top(), desktop.top(),
                                  std::max(desktop.top(), desktop.bottom() - client.height() + 1)));
    }
    dialog->setGeometry(client);
}

QMargins TMainForm::knownFrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool TMainForm::event(QEvent *event)
{
    // Every size of the icon, once the window is up: it is for the task bar
    // and the window switcher, and handing it over earlier would hold up the
    // window's first appearance. That is complete when the window has been
    // drawn as the active window (the window manager focuses it, and the grid
    // shows its current cell then); the window manager, which reads the icon
    // as it comes, must not be kept from that. Without one, a second after the
    // first frame.
    if (event->type() == QEvent::Paint && !FFullIconSet) {
        const auto setFullIcon = [this] {
            if (FFullIconSet)
                return;
            FFullIconSet = true;
            QApplication::setWindowIcon(Glyphs::windowIcon());
        };
        if (isActiveWindow())
            QTimer::singleShot(0, this, setFullIcon);
        else if (!FFullIconPending)
            QTimer::singleShot(1000, this, setFullIcon);
        FFullIconPending = true;
    }
    return QWidget::event(event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FPlaced)
        return;
    FPlaced = true;
    // The window is not on the screen yet. Elsewhere its frame is known by
    // now; on X11 the window manager tells it only once it has framed the
    // window, unless it is asked beforehand, which lets the window appear
    // centred at once rather than jump there.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        placeInScreenCentre(knownFrameMargins());
    else
        placeInScreenCentre(X11Frame::expectedMargins(this).value_or(QMargins()));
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
    LanguageSwitch::apply(*this, language);
    updateWindowTitle();
    describeItems();
}

void TMainForm::StringGrid1DrawCell(QPainter *painter, int col, int row, const QRect &rect,
                                    const TStringGrid::DrawState &state)
{
    if (col == 0 || row == 0)
        painter->setBrush(Yellow);
    painter->fillRect(state.area, painter->brush());
    const QString text = StringGrid1->cell(col, row);
    if (col == 3 && row > 0) {
        if (!text.isEmpty())
            painter->setFont(FNoteFont); // a note may be in any script
        // A note may be long; its cell keeps what it shows of it.
        FNoteCells[row].draw(painter, rect, text);
        return;
    }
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
    for (TCheckBox *box : AccessoryBoxes)
        watchMouse(box);

    // A check box runs its handler whenever its state changes, from a click
    // or from code; a list runs its change handler only for the user's choice.
    connect(CheckBoxRV8, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8Click);
    connect(CheckBoxRV8W, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8WClick);
    connect(CheckBoxKX203, &QCheckBox::toggled, this, &TMainForm::CheckBoxKX203Click);
    for (TCheckBox *box : AccessoryBoxes) {
        if (box == CheckBoxes[OrderRules::AdapterTag])
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBox2Click);
        else if (box == CheckBoxes[OrderRules::CableTag])
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBox18Click);
        else
            connect(box, &QCheckBox::toggled, this, &TMainForm::CheckBoxClick);
    }
    connect(ComboBox2, &QComboBox::activated, this, &TMainForm::ComboBox2Change);
    connect(ComboBox3, &QComboBox::activated, this, &TMainForm::ComboBox3Change);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMainForm::ScrollBar1Change);

    connect(StringGrid1, &TStringGrid::drawCell, this, &TMainForm::StringGrid1DrawCell);
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int col, int row, bool &canSelect) {
        if (!FGridSelectDetached)
            StringGrid1SelectCell(StringGrid1, col, row, canSelect);
    });
    connect(StringGrid1, &TStringGrid::mouseDown, this, &TMainForm::StringGrid1MouseDown);
    connect(StringGrid1, &TStringGrid::cellEdited, this, &TMainForm::updateWindowTitle);
    connect(ComboBox1, &QComboBox::activated, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::closeUp, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::exited, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::enterPressed, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::escapePressed, this, &TMainForm::ComboBox1Escape);
    // While the list is open, the labels follow the highlighted module.
    connect(ComboBox1, &QComboBox::highlighted, this, [this](int index) {
        if (index >= 0 && index < Catalogue::ModuleRows) {
            const ItemInfo::Info info = ItemInfo::module(index);
            FItemInfo.setLabels(info.orderCode, info.priceText);
        }
    });
    connect(Odebratmodul1, &QAction::triggered, this, &TMainForm::Odebratmodul1Click);
    // Arrow keys move the current cell; the panel follows it as it follows
    // the pointer (whose own moves come with the handler detached).
    connect(StringGrid1, &TStringGrid::currentChanged, this, [this](int col, int row) {
        if (!FGridSelectDetached && StringGrid1->hasFocus())
            showGridCellInfo(col, row);
    });

    // Each command is its action: the button and the shortcut trigger it.
    const auto command = [this](QAction *action, QAbstractButton *button, auto handler) {
        connect(action, &QAction::triggered, this, handler);
        if (button)
            connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    };
    command(ResetAction, BitBtn1, &TMainForm::BitBtn1Click);
    command(GenerateAction, BitBtn2, &TMainForm::BitBtn2Click);
    command(DiagramAction, BitBtn3, &TMainForm::BitBtn3Click);
    command(SaveAction, BitBtn4, &TMainForm::BitBtn4Click);
    command(SaveAsAction, nullptr, &TMainForm::saveAs);
    command(OpenAction, BitBtn5, &TMainForm::BitBtn5Click);
    command(LanguageAction, SpeedButton1, &TMainForm::SpeedButton1Click);
    BitBtn5->installEventFilter(this);
    BitBtn5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BitBtn5, &QWidget::customContextMenuRequested, this, &TMainForm::showRecentOrders);
    connect(Image2, &TImage::clicked, this, &TMainForm::Image2Click);

    const auto shortcut = [this](QKeySequence keys, auto handler) {
        auto *action = new QShortcut(keys, this);
        connect(action, &QShortcut::activated, this, handler);
    };
    // Closing by key asks about unsaved changes as the close box does.
    shortcut(QKeySequence::Quit, &QWidget::close);
    shortcut(QKeySequence::Close, &QWidget::close);

    // Every wheel turn over the window, whichever control is under the
    // pointer, passes through MouseWheelHandler.
    qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog of this window is centred over it by the toolkit in its show
    // handler, which on its first showing does not know the dialog's frame
    // yet and puts it too high; it is placed again by its frame right after.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched != ImageForm) {
        // The file dialog's own question is the file dialog's, in its language.
        if (auto *box = qobject_cast<QMessageBox *>(watched);
            box && !qobject_cast<QFileDialog *>(box->parentWidget()))
            LanguageSwitch::keepEnglishButtons(box);
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && dialog->parentWidget()
            && dialog->parentWidget()->window() == this && dialog->windowHandle()
            && !dialog->windowHandle()->isExposed()
            && dialog->frameGeometry() == dialog->geometry()) {
            FShowingDialog = dialog;
            // Only the move of this showing: the user's later ones stay.
            QTimer::singleShot(0, this, [this] { FShowingDialog = nullptr; });
        }
        return false;
    }
    if (event->type() == QEvent::Move && watched == FShowingDialog) {
        auto *dialog = static_cast<QWidget *>(FShowingDialog.data());
        FShowingDialog = nullptr;
        centreDialog(dialog);
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // A control the pointer gave the focus is on the screen already, and
        // scrolling would move another one under the pointer.
        auto *widget = qobject_cast<QWidget *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (widget && reason != Qt::MouseFocusReason
            && (Panel1->isAncestorOf(widget) || GroupBox2->isAncestorOf(widget)))
            scrollIntoView(widget);
        // What the keyboard reaches, the panel shows, as for the pointer.
        if (widget && isAncestorOf(widget)
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::ShortcutFocusReason))
            showFocusedItem(widget);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == StringGrid1)
            return StringGrid1KeyDown(key);
        // The recent orders hang from the open button: Alt+Down, as for a
        // list, or the context-menu key; a plain press still opens the dialog.
        if (watched == BitBtn5
            && ((key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)
                || (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier)
                || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))) {
            showRecentOrders();
            return true;
        }
        return false;
    }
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
    } else if (watched == FClient) {
        FormMouseMove();
    }
    return false;
}

void TMainForm::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

// --- The configuration as a value ----------------------------------------------

Order TMainForm::currentOrder() const
{
    Order order;
    order.language = FLanguage;
    if (CheckBoxRV8->isChecked())
        order.model = Catalogue::Model::RV8;
    else if (CheckBoxRV8W->isChecked())
        order.model = Catalogue::Model::RV8W;
    else if (CheckBoxKX203->isChecked())
        order.model = Catalogue::Model::KX203;
    for (int row = 1; row <= ChannelCount; ++row) {
        OrderChannel &channel = order.channels[row - 1];
        // The picker writes the catalogue row beside the module cell; the
        // module cell alone still names its module by the type code.
        if (const int module = pickedModule(row); module != OrderChannel::NoModule)
            channel.module = module;
        else if (const QString cell = StringGrid1->cell(1, row); !cell.isEmpty())
            channel.module = std::max(Catalogue::findModuleByCode(cell), OrderChannel::NoModule);
        channel.note = StringGrid1->cell(3, row);
    }
    for (const TCheckBox *box : AccessoryBoxes)
        order.accessories[box->Tag] = box->isChecked();
    order.adapterVariant = ComboBox2->currentIndex();
    order.cableVariant = ComboBox3->currentIndex();
    return order;
}

void TMainForm::applyOrder(const Order &order)
{
    // The same handlers as the user's clicks, so that the model's locks, the
    // variant lists and the total follow; only no list opens meanwhile.
    FApplyingOrder = true;
    resetForm();
    if (order.language != FLanguage)
        applyTexts(order.language);
    for (int row = 1; row <= ChannelCount; ++row) {
        const OrderChannel &channel = order.channels[row - 1];
        if (channel.module != OrderChannel::NoModule)
            setChannelModule(row, channel.module);
        StringGrid1->setCell(3, row, channel.note);
    }
    ComboBox2->setCurrentIndex(OrderRules::variant(order, OrderRules::AdapterTag));
    ComboBox3->setCurrentIndex(OrderRules::variant(order, OrderRules::CableTag));
    if (order.model) {
        TCheckBox *const models[] = {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203};
        models[static_cast<int>(*order.model)]->setChecked(true);
    }
    for (TCheckBox *box : AccessoryBoxes) {
        if (box->isEnabled() && order.accessories[box->Tag])
            box->setChecked(true);
    }
    // A model ticked on an empty grid leads on to channel 1; an opened order
    // is looked at first.
    ComboBox1Escape();
    FApplyingOrder = false;
    moveGridCurrent(1, 1);
    RecalcTotal();
    ClearItemInfo();
    ScrollBar1->setValue(0);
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

void TMainForm::showAccessoryStates(const Order &order)
{
    std::array<OrderRules::AccessoryState, Catalogue::AccessoryRows> states;
    for (size_t i = 0; i < AccessoryBoxes.size(); ++i)
        states[i] = OrderRules::accessoryState(order, AccessoryBoxes[i]->Tag);
    // Greyed first, so that ticking the cable does not open its list, and a
    // greyed cable greys its list. Every box whose tick changes runs its
    // handler, top to bottom; boxes are enabled again last.
    for (size_t i = 0; i < AccessoryBoxes.size(); ++i) {
        if (!states[i].enabled)
            AccessoryBoxes[i]->setEnabled(false);
    }
    if (!CheckBoxes[OrderRules::CableTag]->isEnabled())
        ComboBox3->setEnabled(false);
    for (size_t i = 0; i < AccessoryBoxes.size(); ++i)
        AccessoryBoxes[i]->setChecked(states[i].ticked);
    for (size_t i = 0; i < AccessoryBoxes.size(); ++i) {
        if (states[i].enabled)
            AccessoryBoxes[i]->setEnabled(true);
    }
}

void TMainForm::modelClick(TCheckBox *model)
{
    const std::array<TCheckBox *, 3> models = {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203};
    const auto modelOf = [&models](const TCheckBox *box) {
        return static_cast<Catalogue::Model>(std::find(models.begin(), models.end(), box)
                                             - models.begin());
    };
    // The model chosen until now: the box unticked here, or the other one.
    std::optional<Catalogue::Model> previous;
    for (const TCheckBox *other : models) {
        if (other->isChecked() && other != model)
            previous = modelOf(other);
    }
    if (!model->isChecked())
        previous = modelOf(model);

    // At most one model: the others are unticked without running their handlers.
    for (TCheckBox *other : models) {
        if (other == model)
            continue;
        const QSignalBlocker detached(other);
        other->setChecked(false);
    }

    if (model->isChecked() && allModuleCellsEmpty()) {
        bool canSelect = true;
        StringGrid1SelectCell(model, 1, 1, canSelect); // lead on to channel 1
    }
    Order before = currentOrder();
    before.model = previous;
    showAccessoryStates(OrderRules::withModel(
        before, model->isChecked() ? std::optional(modelOf(model)) : std::nullopt));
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
    FPickerRow = row;
    // A module is chosen in the picker, never typed: moved here by key from
    // a note, the grid must not edit the module cell afterwards.
    StringGrid1->setEditingEnabled(false);
    ComboBox1->move(ComboBox1->x(), row * 23 + 98);
    // A screen reader names a drop-down list by its label on Linux and by its
    // own name elsewhere; the picker shows neither, the channel is both.
    const QString pickerName = Texts::ModulePickerName.text(FLanguage).arg(row);
    ComboBox1->setAccessibleName(pickerName);
    FPickerLabel->setText(pickerName);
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

int TMainForm::pickedModule(int row) const
{
    const QString cell = StringGrid1->cell(2, row);
    if (cell.isEmpty())
        return OrderChannel::NoModule;
    bool ok = false;
    const int module = cell.toInt(&ok);
    return ok && module >= 0 && module < Catalogue::ModuleRows ? module : OrderChannel::NoModule;
}

void TMainForm::setChannelModule(int row, int item)
{
    StringGrid1->setCell(1, row, OrderRules::moduleCell(item));
    StringGrid1->setCell(2, row, QString::number(item));
}

void TMainForm::ComboBox1Exit()
{
    // One choice may arrive here two or three times (the list closing, the
    // choice itself, the focus leaving); every run writes the same values.
    if (FPickerCancelling)
        return;
    // The grid takes the focus before the picker goes: a focused control
    // that is hidden hands the focus on to the next one first, and a screen
    // reader would hear of that one last.
    StringGrid1->setFocus(Qt::OtherFocusReason);
    ComboBox1->hide();
    const int item = ComboBox1->currentIndex();
    if (item >= 0) {
        // The channel the picker was opened on: while another window was
        // active the pointer may have moved the grid's current row.
        setChannelModule(FPickerRow, item);
    }
    if (item >= 0) {
        const ItemInfo::Info info = ItemInfo::module(item);
        FItemInfo.setLabels(info.orderCode, info.priceText);
    }
    RecalcTotal();
}

void TMainForm::ComboBox1Escape()
{
    // Escape leaves the channel as it was.
    const bool wasCancelling = std::exchange(FPickerCancelling, true);
    ComboBox1->hidePopup();
    StringGrid1->setFocus(Qt::OtherFocusReason);
    ComboBox1->hide();
    FPickerCancelling = wasCancelling;
}

void TMainForm::StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &)
{
    // The menu acts on the current cell, which the pointer moves (see the
    // grid's mouse-move handler).
    if (button != Qt::RightButton)
        return;
    if (StringGrid1->col() == 1 && !StringGrid1->cell(1, StringGrid1->row()).isEmpty())
        PopupMenu1->popup(QCursor::pos());
}

bool TMainForm::StringGrid1KeyDown(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int col = StringGrid1->col();
    const int row = StringGrid1->row();
    if (col == 3) {
        // A note is begun from the keyboard wherever the pointer is: F2 or
        // a typed character, which the grid then keeps as the first one.
        const bool typed = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                           && QChar::isPrint(event->text().toUcs4().value(0));
        if (!StringGrid1->isEditing() && (key == Qt::Key_F2 || typed))
            StringGrid1->setEditingEnabled(true);
        return false;
    }
    const bool filled = col == 1 && !StringGrid1->cell(1, row).isEmpty();
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (filled)
            Odebratmodul1Click();
        return filled;
    }
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        if (filled)
            showCellMenu();
        return true;
    }
    return false;
}

void TMainForm::showCellMenu()
{
    // Opened by key, the menu stands at the cell it acts on, its item ready
    // for Enter.
    const QRect cell = StringGrid1->cellRect(StringGrid1->col(), StringGrid1->row())
                           .translated(StringGrid1->clientOrigin());
    PopupMenu1->popup(StringGrid1->mapToGlobal(cell.center()));
    PopupMenu1->setActiveAction(Odebratmodul1);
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
    const PriceCalculator::Result result = PriceCalculator::compute(currentOrder());
    FTotal = result.total;
    if (result.moduleCount)
        FModuleCount = *result.moduleCount;
    Label13->setText(Catalogue::priceText(FTotal));
    // Every change of the order ends here.
    updateWindowTitle();
    describeItems();
}

void TMainForm::describeItems()
{
    // A screen reader says what the panel shows for the item with the focus:
    // its order code and price, also of the variant chosen now.
    const auto describe = [this](QWidget *widget, const ItemInfo::Info &info) {
        const QString text =
            Texts::ItemDescription.text(FLanguage).arg(info.orderCode, info.priceText);
        if (widget->accessibleDescription() != text)
            widget->setAccessibleDescription(text);
    };
    const std::array<TCheckBox *, 3> models = {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203};
    for (int i = 0; i < int(models.size()); ++i)
        describe(models[i], ItemInfo::model(static_cast<Catalogue::Model>(i)));
    const Order order = currentOrder();
    for (TCheckBox *box : AccessoryBoxes) {
        if (const auto info = ItemInfo::accessory(order, box->Tag))
            describe(box, *info);
    }
}

// --- Accessories and scrolling -------------------------------------------------

void TMainForm::CheckBoxClick()
{
    RecalcTotal();
}

void TMainForm::openVariantList(QComboBox *list, bool open)
{
    // The user who ticks the box chooses the variant next; an order being
    // opened already has its variant.
    if (open && !FApplyingOrder)
        list->showPopup();
    else
        list->hidePopup();
}

void TMainForm::CheckBox2Click()
{
    const bool ticked = CheckBoxes[OrderRules::AdapterTag]->isChecked();
    setBold(ComboBox2, ticked);
    ComboBox2->setEnabled(ticked);
    openVariantList(ComboBox2, ticked);
    RecalcTotal();
}

void TMainForm::CheckBox18Click()
{
    TCheckBox *cable = CheckBoxes[OrderRules::CableTag];
    setBold(ComboBox3, cable->isChecked());
    // With the protective-case model the cable is part of the model: ticked
    // but greyed, and its length fixed.
    const bool choosable = cable->isEnabled() && cable->isChecked();
    ComboBox3->setEnabled(choosable);
    openVariantList(ComboBox3, choosable);
    RecalcTotal();
}

void TMainForm::ComboBox2Change(int)
{
    if (const auto info = ItemInfo::accessory(currentOrder(), OrderRules::AdapterTag)) {
        FItemInfo.setLabels(info->orderCode, info->priceText);
        ShowItemPicture(info->picture);
    }
    FHoverTag = -1; // the next hover of the adapter box shows the new type
    RecalcTotal();
}

void TMainForm::ComboBox3Change(int)
{
    if (const auto info = ItemInfo::accessory(currentOrder(), OrderRules::CableTag))
        FItemInfo.setLabels(info->orderCode, info->priceText);
    RecalcTotal();
}

void TMainForm::ScrollBar1Change(int position)
{
    Panel1->move(Panel1->x(), Panel1Top - position);
    GroupBox2->move(GroupBox2->x(), GroupBox2Top - position);
}

void TMainForm::scrollIntoView(const QWidget *control)
{
    // Just enough to show the whole control, through the scroll bar, so
    // that the column moves as with any other scrolling.
    const QRect rect(control->mapTo(client(), QPoint(0, 0)), control->size());
    if (rect.top() < 0)
        ScrollBar1->setValue(ScrollBar1->value() + rect.top());
    else if (rect.bottom() >= ClientHeight)
        ScrollBar1->setValue(ScrollBar1->value() + rect.bottom() + 1 - ClientHeight);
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
    if (target && !client()->isAncestorOf(target))
        target = nullptr; // the scroll area's own bars, on a small screen
    while (target && target != client()
           && (!target->isEnabled() || qobject_cast<QLabel *>(target)
               || qobject_cast<TImage *>(target) || qobject_cast<TSpeedButton *>(target)
               || (qobject_cast<QFrame *>(target)
                   && static_cast<QFrame *>(target)->frameShape() == QFrame::HLine)))
        target = target->parentWidget();
    QWidget *focused = focusWidget();
    const bool editingNote =
        StringGrid1->isEditing() || (target == StringGrid1 && StringGrid1->isAncestorOf(focused));
    if (target && target != client() && target != focused && !editingNote)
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
    for (TCheckBox *box : AccessoryBoxes)
        setBold(box, box == except);
}

void TMainForm::ClearItemInfo()
{
    FItemInfo.clear();
    FHoverTag = -1;
}

void TMainForm::ShowItemPicture(int number)
{
    FItemInfo.showPicture(number);
}

void TMainForm::CheckBoxMouseMove(TCheckBox *sender)
{
    setAllBoxesNormal(sender); // and the one under the pointer bold
    LanguageSwitch::fitCaptionWidth(*this, sender);
    if (!sender->hasFocus() && !StringGrid1->isEditing())
        sender->setFocus(Qt::MouseFocusReason);
    showAccessoryInfo(sender);
}

void TMainForm::showAccessoryInfo(const TCheckBox *box)
{
    if (box->Tag != FHoverTag) {
        const Order order = currentOrder();
        if (box->Tag == OrderRules::CalibrationTag)
            FModuleCount = OrderRules::moduleCount(order);
        if (const auto info = ItemInfo::accessory(order, box->Tag)) {
            FItemInfo.setLabels(info->orderCode, info->priceText);
            ShowItemPicture(info->picture);
        } else {
            ClearItemInfo();
        }
    }
    FHoverTag = box->Tag;
}

void TMainForm::showModelInfo(const TCheckBox *model)
{
    const std::array<const TCheckBox *, 3> models = {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203};
    const int index = int(std::find(models.begin(), models.end(), model) - models.begin());
    const ItemInfo::Info info = ItemInfo::model(static_cast<Catalogue::Model>(index));
    if (!FItemInfo.modelPictureShown(index)) {
        FItemInfo.setModelPictureShown(index);
        ShowItemPicture(info.picture);
    }
    FItemInfo.setLabels(info.orderCode, info.priceText);
}

void TMainForm::showGridCellInfo(int col, int row)
{
    const int module = col == 1 && row > 0 ? pickedModule(row) : OrderChannel::NoModule;
    if (module != OrderChannel::NoModule) {
        const ItemInfo::Info info = ItemInfo::module(module);
        FItemInfo.setLabels(info.orderCode, info.priceText);
    } else
        FItemInfo.setLabels(QLatin1StringView(Catalogue::NoItem), Catalogue::priceText(0));

    if (!FItemInfo.gridPictureShown()) {
        FItemInfo.setGridPictureShown(true);
        ShowItemPicture(ItemInfo::GridPicture);
    }
    FHoverTag = -1;
}

void TMainForm::showFocusedItem(QWidget *widget)
{
    // The pointer passes over the background between two items, which lets
    // the next one load its picture; the focus jumps from item to item, so
    // each one arriving loads its own.
    if (widget == StringGrid1) {
        FItemInfo.setGridPictureShown(false);
        showGridCellInfo(StringGrid1->col(), StringGrid1->row());
        return;
    }
    auto *box = qobject_cast<TCheckBox *>(widget);
    if (!box)
        return;
    if (box == CheckBoxRV8 || box == CheckBoxRV8W || box == CheckBoxKX203) {
        FItemInfo.forgetModelPictures();
        showModelInfo(box);
    } else {
        FHoverTag = -1;
        showAccessoryInfo(box);
    }
}

void TMainForm::ModelMouseMove(TCheckBox *sender)
{
    // A note being typed keeps the keys; a space would tick the box.
    if (!sender->hasFocus() && !StringGrid1->isEditing())
        sender->setFocus(Qt::MouseFocusReason);
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, box == sender);
    showModelInfo(sender);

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
    // While a note is typed, the pointer drifting over the grid neither ends
    // the edit nor moves the current cell: the next key would begin editing
    // the note under the pointer, one the user is not looking at.
    if (!StringGrid1->isEditing()) {
        if (row > 0 && col > 0)
            moveGridCurrent(col, row);
        // Only a note is typed; below the last channel the current cell may
        // still be a module cell.
        StringGrid1->setEditingEnabled(overNotes && StringGrid1->col() == 3);
    }

    showGridCellInfo(col, row);
}

void TMainForm::GroupBox1MouseMove()
{
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, false);
    FItemInfo.forgetModelPictures();
    ClearItemInfo();
}

void TMainForm::GroupBox2MouseMove()
{
    // The panel keeps the last item, so coming back to it reloads nothing.
    setAllBoxesNormal();
}

void TMainForm::Panel1MouseMove()
{
    FItemInfo.setGridPictureShown(false);
}

void TMainForm::FormMouseMove()
{
    ClearItemInfo();
}

// --- Commands ------------------------------------------------------------------

void TMainForm::BitBtn1Click()
{
    // Only an explicit Yes clears the form; closing the box keeps everything.
    if (QMessageBox::question(this, MessageTitles::confirmation(),
                              Texts::ResetQuestion.text(FLanguage),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    resetForm();
    // What follows is a new order: its first save asks for a name.
    FOrderFiles->startNew();
    FRecovery->update(); // what was discarded needs no copy
}

void TMainForm::resetForm()
{
    ComboBox1->hide();
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        box->setChecked(false);
    for (TCheckBox *box : {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203})
        setBold(box, false);
    FItemInfo.forgetModelPictures();

    for (int col = 1; col < StringGrid1->colCount(); ++col) {
        for (int row = 1; row < StringGrid1->rowCount(); ++row)
            StringGrid1->setCell(col, row, QString());
    }
    Order blank;
    blank.language = FLanguage;
    showAccessoryStates(blank);
    ComboBox2->setCurrentIndex(OrderRules::variant(blank, OrderRules::AdapterTag));
    ComboBox3->setCurrentIndex(OrderRules::variant(blank, OrderRules::CableTag));
    ClearItemInfo();
    Label13->setText(Catalogue::priceText(0));
    ScrollBar1->setValue(0);
}

void TMainForm::BitBtn2Click()
{
    const TFocusReturn focus(this);
    FDocumentCommand->run(currentOrder());
}

void TMainForm::BitBtn3Click()
{
    ImageForm->placeByFrame(expectedFrameMargins(ImageForm));
    ImageForm->showDiagram(Pictures::load(FLanguage == Language::Czech ? ItemInfo::CzechDiagram
                                                                       : ItemInfo::EnglishDiagram),
                           Texts::DiagramWindow.text(FLanguage));
}

void TMainForm::Image2Click()
{
    // Without a browser nothing happens; there is nothing the user could do.
#ifdef Q_OS_WIN
    // Through the shell itself, which Qt does not ask for a maximised window.
    WinShell::openUrl(reinterpret_cast<HWND__ *>(winId()),
                      QStringLiteral(FORMULAR_VENDOR_URL).toStdWString());
#else
    QDesktopServices::openUrl(QUrl(QStringLiteral(FORMULAR_VENDOR_URL)));
#endif
}

// --- Saved orders ----------------------------------------------------------------

void TMainForm::BitBtn4Click()
{
    const TFocusReturn focus(this);
    FOrderFiles->save(false);
}

void TMainForm::saveAs()
{
    const TFocusReturn focus(this);
    FOrderFiles->save(true);
}

void TMainForm::BitBtn5Click()
{
    if (FDocumentCommand->running())
        return;
    const TFocusReturn focus(this);
    FOrderFiles->open();
}

bool TMainForm::openOrderFile(const QString &path)
{
    const TFocusReturn focus(this);
    return FOrderFiles->open(path);
}

QString TMainForm::orderFileName() const
{
    return FOrderFiles->fileName();
}

bool TMainForm::hasUnsavedChanges() const
{
    return FOrderFiles->hasUnsavedChanges();
}

void TMainForm::offerRecoveredOrders()
{
    FRecovery->offerAbandoned();
}

void TMainForm::endForShutdown()
{
    FRecovery->saveForShutdown();
    QCoreApplication::exit(0);
}

void TMainForm::orderFileChanged()
{
    if (const QString file = FOrderFiles->fileName(); !file.isEmpty())
        RecentOrders::add(file);
    updateWindowTitle();
}

void TMainForm::showRecentOrders()
{
    if (!FRecentMenu) {
        FRecentMenu = new QMenu(this);
        FRecentMenu->setObjectName(QStringLiteral("RecentOrders"));
    }
    FRecentMenu->clear();
    const QStringList files = RecentOrders::files();
    for (const QString &file : files) {
        QAction *entry = FRecentMenu->addAction(QFileInfo(file).fileName(), this, [this, file] {
            if (!FDocumentCommand->running())
                openOrderFile(file);
        });
        entry->setToolTip(QDir::toNativeSeparators(file));
        entry->setStatusTip(entry->toolTip());
    }
    if (files.isEmpty())
        FRecentMenu->addAction(Texts::NoRecentOrders.text(FLanguage))->setEnabled(false);
    FRecentMenu->setToolTipsVisible(true);
    FRecentMenu->popup(BitBtn5->mapToGlobal(QPoint(0, BitBtn5->height())));
    if (!files.isEmpty())
        FRecentMenu->setActiveAction(FRecentMenu->actions().constFirst());
}

namespace {

// The one local order file a drag carries, if it carries nothing else.
QString droppedOrderFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().compare(QLatin1StringView(OrderFile::Suffix), Qt::CaseInsensitive)
        != 0)
        return {};
    return path;
}

} // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedOrderFile(event->mimeData()).isEmpty() && !FDocumentCommand->running())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedOrderFile(event->mimeData()).isEmpty() && !FDocumentCommand->running())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QString path = droppedOrderFile(event->mimeData());
    if (path.isEmpty() || FDocumentCommand->running()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The question about unsaved changes waits for the user; the program the
    // file came from must not wait with it.
    QTimer::singleShot(0, this, [this, path] { openOrderFile(path); });
}

void TMainForm::updateWindowTitle()
{
    // The title shows the order's file and, the way desktops mark it, its
    // unsaved changes.
    const QString caption = Texts::WindowCaption.text(FLanguage);
    // Asked once: it reads the whole order, on every key typed in a note.
    const bool modified = FOrderFiles && FOrderFiles->hasUnsavedChanges();
    const QString name = FOrderFiles ? FOrderFiles->titleName(modified) : QString();
    setWindowTitle(name.isEmpty() ? caption : name + QStringLiteral(" - ") + caption);
    setWindowModified(modified);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The wait for the word processor runs inside a handler of this window.
    if (FDocumentCommand->running()) {
        event->ignore();
        return;
    }
    TFocusReturn focus(this);
    if (!FOrderFiles->keepUnsavedChanges()) {
        event->ignore();
        return;
    }
    focus.dismiss(); // the window goes
    FRecovery->windowClosed();
    QWidget::closeEvent(event);
}
