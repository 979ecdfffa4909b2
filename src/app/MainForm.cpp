#include "app/MainForm.h"

#include "app/ChannelGrid.h"
#include "app/FocusReturn.h"
#include "app/LanguageSwitch.h"
#include "app/OrderFileCommand.h"
#include "app/RecoveryCopy.h"
#include "app/WindowKeys.h"
#include "catalogue/Catalogue.h"
#include "contact/KontaktForm.h"
#include "document/RecentOrders.h"
#include "i18n/MessageTitles.h"
#include "i18n/StartLanguage.h"
#include "i18n/Texts.h"
#include "order/ItemInfo.h"
#include "order/OrderRules.h"
#include "order/PriceCalculator.h"
#include "viewer/ImageForm.h"
#include "viewer/Pictures.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Glyphs.h"
#include "widgets/GroupBox.h"
#include "widgets/Image.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "x11/WindowPlacement.h"
#include "x11/X11Frame.h"

#ifdef Q_OS_WIN
#include "platform/WinShell.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QWheelEvent>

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
    FChannels = std::make_unique<TChannelGrid>(static_cast<Ui_MainForm &>(*this),
                                               [this] { return FLanguage; });

    connectHandlers();
    FormCreate();

    ImageForm = new TImageForm(this);
    // The viewer's frame, for its placement by frame, and the icon of every
    // size are asked for once the window is up: neither shows in its first
    // picture, and the viewer's native window takes milliseconds to make.
    FFirstFrame.afterwards([] { QApplication::setWindowIcon(Glyphs::windowIcon()); });
    FFirstFrame.afterwards([this] { X11Frame::askMargins(ImageForm); });
    FDialogPlacement.leaveAlone(ImageForm);
    const auto contacts = [this]() -> TKontaktForm & { return *kontaktForm(); };
    FDocumentCommand =
        std::make_unique<TDocumentCommand>(this, contacts, [this](bool busy) { showBusy(busy); });
    FOrderFiles = std::make_unique<TOrderFileCommand>(
        this, [this] { return currentOrder(); }, [this](const Order &order) { applyOrder(order); },
        [this] { orderFileChanged(); }, [this] { return FDocumentCommand->running(); });
    FRecovery =
        std::make_unique<TRecoveryCopy>(this, FOrderFiles.get(), [this] { return currentOrder(); });

    // A saved order dropped onto the window opens as if chosen to open.
    setAcceptDrops(true);
    StringGrid1->setFocus();
}

void TMainForm::showBusy(bool busy)
{
    // While the word processor is awaited, the grid's hover waits too; it
    // sets its own cursor again at the next move.
    FItemInfo.setGridHoverDetached(busy);
    if (busy) {
        setCursor(Qt::WaitCursor);
        StringGrid1->setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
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

TKontaktForm *TMainForm::kontaktForm()
{
    if (!KontaktForm) {
        // Made on its own and handed to the window after: made under a window
        // that is on the screen already, on a screen scaled by 1.5 it would
        // come out a pixel narrower than it is.
        KontaktForm = new TKontaktForm;
        KontaktForm->setParent(this, KontaktForm->windowFlags());
    }
    return KontaktForm;
}

void TMainForm::fitInto(const QSize &room)
{
    if (FClient)
        return;
    FClient = WindowPlacement::scrollWhenSmaller(this, QSize(ClientWidth, ClientHeight), room,
                                                 Texts::WindowCaption.text(FLanguage));
    if (!FClient)
        return;
    // Moves over the form's background now reach the client.
    FClient->setMouseTracking(true);
    FClient->installEventFilter(this);
    FLeftColumn.setClient(FClient);
}

bool TMainForm::event(QEvent *event)
{
    FFirstFrame.windowEvent(event);
    return QWidget::event(event);
}

void TMainForm::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible)
        FFirstFrame.drawWhileMapped();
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
    const QMargins frame = QGuiApplication::platformName() != QLatin1String("xcb")
                               ? WindowPlacement::knownFrameMargins(this)
                               : X11Frame::expectedMargins(this).value_or(QMargins());
    WindowPlacement::placeInScreenCentre(this, frame, [this](const QSize &room) { fitInto(room); });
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
    FItemInfo.describeItems(currentOrder());
}

void TMainForm::StringGrid1DrawCell(QPainter *painter, int col, int row, const QRect &rect,
                                    const TStringGrid::DrawState &state)
{
    FChannels->drawCell(painter, col, row, rect, state);
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button or else generate, Esc reset.
    if (!WindowKeys::pressButton(*event, focusWidget(), *BitBtn2, *BitBtn1))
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
    watchHover();
    connectModels();
    connectAccessories();
    connectGrid();
    connectCommands();
    // Every wheel turn over the window, whichever control is under the
    // pointer, passes through MouseWheelHandler.
    qApp->installEventFilter(this);
    // The window's dialogs go where the toolkit would put them by their frame.
    qApp->installEventFilter(&FDialogPlacement);
}

void TMainForm::watchHover()
{
    setMouseTracking(true);
    for (QWidget *widget : std::initializer_list<QWidget *>{Panel1, GroupBox1, GroupBox2})
        watchMouse(widget);
    watchMouse(StringGrid1);
    for (TCheckBox *box : models())
        watchMouse(box);
    for (TCheckBox *box : AccessoryBoxes)
        watchMouse(box);
}

// A check box runs its handler whenever its state changes, from a click or
// from code; a list runs its change handler only for the user's choice.
void TMainForm::connectModels()
{
    connect(CheckBoxRV8, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8Click);
    connect(CheckBoxRV8W, &QCheckBox::toggled, this, &TMainForm::CheckBoxRV8WClick);
    connect(CheckBoxKX203, &QCheckBox::toggled, this, &TMainForm::CheckBoxKX203Click);
}

void TMainForm::connectAccessories()
{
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
}

void TMainForm::connectGrid()
{
    connect(StringGrid1, &TStringGrid::drawCell, this, &TMainForm::StringGrid1DrawCell);
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int col, int row, bool &canSelect) {
        if (!FChannels->movingCurrent())
            StringGrid1SelectCell(StringGrid1, col, row, canSelect);
    });
    connect(StringGrid1, &TStringGrid::mouseDown, this, &TMainForm::StringGrid1MouseDown);
    connect(StringGrid1, &TStringGrid::cellEdited, this, &TMainForm::updateWindowTitle);
    connect(ComboBox1, &QComboBox::activated, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::closeUp, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::exited, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::enterPressed, this, &TMainForm::ComboBox1Exit);
    connect(ComboBox1, &TComboBox::escapePressed, this, &TMainForm::ComboBox1Escape);
    // While the list is open, the labels follow the highlighted module, and
    // then show the module picked.
    const auto showModule = [this](int index) {
        if (index >= 0 && index < Catalogue::ModuleRows) {
            const ItemInfo::Info info = ItemInfo::module(index);
            FItemInfo.setLabels(info.orderCode, info.priceText);
        }
    };
    connect(ComboBox1, &QComboBox::highlighted, this, showModule);
    connect(FChannels.get(), &TChannelGrid::modulePicked, this, showModule);
    connect(FChannels.get(), &TChannelGrid::modulesChanged, this, &TMainForm::RecalcTotal);
    connect(Odebratmodul1, &QAction::triggered, this, &TMainForm::Odebratmodul1Click);
    // Arrow keys move the current cell; the panel follows it as it follows
    // the pointer (whose own moves come with the handler detached).
    connect(StringGrid1, &TStringGrid::currentChanged, this, [this](int col, int row) {
        if (!FChannels->movingCurrent() && StringGrid1->hasFocus())
            FItemInfo.showGridCellInfo(col, row);
    });
}

void TMainForm::connectCommands()
{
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
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        hoverMove(watched, static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    case QEvent::Show:
        // A message box keeps the toolkit's English buttons; the file
        // dialog's own question is the file dialog's, in its language.
        if (auto *box = qobject_cast<QMessageBox *>(watched);
            box && !event->spontaneous() && !qobject_cast<QFileDialog *>(box->parentWidget()))
            LanguageSwitch::keepEnglishButtons(box);
        return false;
    case QEvent::FocusIn:
        if (auto *widget = qobject_cast<QWidget *>(watched))
            focusIn(widget, static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::Wheel: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            return MouseWheelHandler(static_cast<QWheelEvent *>(event));
        return false;
    }
    default:
        return false;
    }
}

void TMainForm::focusIn(QWidget *widget, Qt::FocusReason reason)
{
    // A control the pointer gave the focus is on the screen already, and
    // scrolling would move another one under the pointer.
    if (reason != Qt::MouseFocusReason
        && (Panel1->isAncestorOf(widget) || GroupBox2->isAncestorOf(widget)))
        FLeftColumn.scrollIntoView(widget);
    // What the keyboard reaches, the panel shows, as for the pointer.
    if (isAncestorOf(widget)
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason))
        FItemInfo.showFocusedItem(widget);
}

bool TMainForm::keyPress(QObject *watched, const QKeyEvent *key)
{
    if (watched == StringGrid1)
        return StringGrid1KeyDown(key);
    // The recent orders hang from the open button.
    if (watched == BitBtn5 && WindowKeys::opensButtonMenu(*key)) {
        showRecentOrders();
        return true;
    }
    return false;
}

void TMainForm::hoverMove(QObject *watched, const QPoint &pos)
{
    if (auto *box = qobject_cast<TCheckBox *>(watched)) {
        if (box == CheckBoxRV8 || box == CheckBoxRV8W || box == CheckBoxKX203)
            ModelMouseMove(box);
        else if (box->isEnabled())
            CheckBoxMouseMove(box);
        else // a disabled box leaves the pointer to its group box
            GroupBox2MouseMove();
    } else if (watched == StringGrid1) {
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
    FChannels->readChannels(order);
    FControls.read(order);
    return order;
}

void TMainForm::applyOrder(const Order &order)
{
    // The same handlers as the user's clicks, so that the model's locks, the
    // variant lists and the total follow.
    resetForm();
    if (order.language != FLanguage)
        applyTexts(order.language);
    FChannels->showChannels(order);
    FControls.apply(order);
    // A model ticked on an empty grid leads on to channel 1; an opened order
    // is looked at first.
    ComboBox1Escape();
    moveGridCurrent(1, 1);
    RecalcTotal();
    ClearItemInfo();
    ScrollBar1->setValue(0);
}

// --- Models ------------------------------------------------------------------

void TMainForm::CheckBoxRV8Click()
{
    FControls.modelClick(CheckBoxRV8);
}

void TMainForm::CheckBoxRV8WClick()
{
    FControls.modelClick(CheckBoxRV8W);
}

void TMainForm::CheckBoxKX203Click()
{
    FControls.modelClick(CheckBoxKX203);
}

void TMainForm::modelTicked(TCheckBox *model)
{
    if (FChannels->allModuleCellsEmpty()) {
        bool canSelect = true;
        StringGrid1SelectCell(model, 1, 1, canSelect); // lead on to channel 1
    }
}

// --- Channel grid and module picker ------------------------------------------

void TMainForm::moveGridCurrent(int col, int row)
{
    FChannels->moveCurrent(col, row);
}

int TMainForm::pickedModule(int row) const
{
    return FChannels->pickedModule(row);
}

void TMainForm::StringGrid1SelectCell(QObject *sender, int col, int row, bool &)
{
    FChannels->selectCell(sender, col, row);
}

void TMainForm::ComboBox1Exit()
{
    FChannels->pickerExit();
}

void TMainForm::ComboBox1Escape()
{
    FChannels->pickerEscape();
}

void TMainForm::StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &)
{
    FChannels->mouseDown(button);
}

bool TMainForm::StringGrid1KeyDown(const QKeyEvent *event)
{
    return FChannels->keyDown(event);
}

void TMainForm::Odebratmodul1Click()
{
    FChannels->removeModule();
}

// --- Prices ------------------------------------------------------------------

void TMainForm::RecalcTotal()
{
    const Order order = currentOrder();
    const PriceCalculator::Result result = PriceCalculator::compute(order);
    FTotal = result.total;
    if (result.moduleCount)
        FModuleCount = *result.moduleCount;
    Label13->setText(Catalogue::priceText(FTotal));
    // Every change of the order ends here.
    updateWindowTitle();
    FItemInfo.describeItems(order);
}

// --- Accessories and scrolling -------------------------------------------------

void TMainForm::CheckBoxClick()
{
    FControls.accessoryClick();
}

void TMainForm::CheckBox2Click()
{
    FControls.adapterClick();
}

void TMainForm::CheckBox18Click()
{
    FControls.cableClick();
}

void TMainForm::ComboBox2Change(int)
{
    FControls.adapterVariantChosen();
}

void TMainForm::ComboBox3Change(int)
{
    FControls.cableVariantChosen();
}

void TMainForm::ScrollBar1Change(int position)
{
    FLeftColumn.scrollTo(position);
}

void TMainForm::FormMouseWheelDown()
{
    FLeftColumn.wheelDown();
}

void TMainForm::FormMouseWheelUp()
{
    FLeftColumn.wheelUp();
}

bool TMainForm::MouseWheelHandler(QWheelEvent *event)
{
    return FLeftColumn.wheel(event);
}

// --- Item information ----------------------------------------------------------

void TMainForm::ClearItemInfo()
{
    FItemInfo.clearItemInfo();
}

void TMainForm::CheckBoxMouseMove(TCheckBox *sender)
{
    FItemInfo.checkBoxMouseMove(sender);
}

void TMainForm::ModelMouseMove(TCheckBox *sender)
{
    FItemInfo.modelMouseMove(sender);
}

void TMainForm::StringGrid1MouseMove(const QPoint &pos)
{
    FItemInfo.gridMouseMove(pos);
}

void TMainForm::GroupBox1MouseMove()
{
    FItemInfo.modelsMouseMove();
}

void TMainForm::GroupBox2MouseMove()
{
    FItemInfo.accessoriesMouseMove();
}

void TMainForm::Panel1MouseMove()
{
    FItemInfo.gridPanelMouseMove();
}

void TMainForm::FormMouseMove()
{
    FItemInfo.backgroundMouseMove();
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
    FControls.clearModels();

    FChannels->clearCells();
    FControls.clearAccessories(FLanguage);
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
    ImageForm->placeByFrame(WindowPlacement::expectedFrameMargins(ImageForm));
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
    return FOrderFiles->openReturningFocus(path);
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
    FOrderFiles->showRecent(BitBtn5);
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    FOrderFiles->dragOver(event);
}

void TMainForm::dragMoveEvent(QDragMoveEvent *event)
{
    FOrderFiles->dragOver(event);
}

void TMainForm::dropEvent(QDropEvent *event)
{
    FOrderFiles->drop(event);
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
