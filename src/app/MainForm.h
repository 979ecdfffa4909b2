#pragma once

#include "app/DocumentCommand.h"
#include "app/FirstFrame.h"
#include "app/ItemInfoPanel.h"
#include "app/LeftColumn.h"
#include "app/MainFormUi.h"
#include "app/OrderControls.h"
#include "i18n/Language.h"
#include "order/Order.h"
#include "widgets/StringGrid.h"
#include "x11/WindowPlacement.h"

#include <QWidget>

#include <array>
#include <memory>

class QMenu;
class TChannelGrid;
class TImageForm;
class TOrderFileCommand;
class TRecoveryCopy;
class TKontaktForm;

// The order form: the model choice, the channel grid and the accessories in
// a scrolled left column, the picture, language, price and command panels
// in a fixed right column.
//
// Its controls hold the configuration; currentOrder() reads it off them as a
// value and openOrder() applies one back through the same handlers that the
// user's clicks run, so every rule holds afterwards.
class TMainForm : public QWidget, private Ui::MainForm
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Once shown, the window draws its first picture while it is mapped.
    void setVisible(bool visible) override;

    using Ui_MainForm::ChannelCount;
    using Ui_MainForm::ClientHeight;
    using Ui_MainForm::ClientWidth;

    Language uiLanguage() const { return FLanguage; }

    // The contact dialog, made when first asked for: the window's first
    // picture does not show it.
    TKontaktForm *kontaktForm();
    TImageForm *imageForm() const { return ImageForm; }

    // The accessory check boxes top to bottom as laid out
    // (OrderRules::AccessoryPanelOrder).
    const std::array<TCheckBox *, 31> &accessoryBoxes() const { return AccessoryBoxes; }

    // What the information panel shows, for tests and tools: the number of
    // the picture in the preview (0 for none or a blank preview).
    int shownPicture() const { return FItemInfo.shownPicture(); }
    int hoverTag() const { return FItemInfo.hoverTag(); }
    int moduleCount() const { return FModuleCount; }

    // The configuration as the controls hold it.
    Order currentOrder() const;

    // The saved order this window shows, empty before the first save or open.
    QString orderFileName() const;
    // Opens a saved order after asking about unsaved changes; false when the
    // user cancelled or the file was refused (it was then told, and the form
    // stays as it was).
    bool openOrderFile(const QString &path);
    // Whether closing now would lose something that would change the document.
    bool hasUnsavedChanges() const;

    // Offers the unsaved orders of windows that ended without saving them.
    void offerRecoveredOrders();
    // For a shutdown that waits for nobody: keeps the unsaved order in the
    // recovery copy and ends the program without a question.
    void endForShutdown();
    TRecoveryCopy *recoveryCopy() const { return FRecovery.get(); }

    // What benchmarks and tools run without a click (app/MainFormHooks.h).
    struct Hooks;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Operations that several parts of the window share.
    void RecalcTotal();
    void ClearItemInfo();

    // Start-up and language.
    void FormCreate();
    void SpeedButton1Click();
    void applyTexts(Language language);

    // Models.
    void CheckBoxRV8Click();
    void CheckBoxRV8WClick();
    void CheckBoxKX203Click();
    // On an empty grid, a model just ticked leads on to channel 1.
    void modelTicked(TCheckBox *model);

    // Channel grid and module picker.
    void StringGrid1SelectCell(QObject *sender, int col, int row, bool &canSelect);
    void StringGrid1DrawCell(QPainter *painter, int col, int row, const QRect &rect,
                             const TStringGrid::DrawState &state);
    void StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              const QPoint &pos);
    void ComboBox1Exit();
    void ComboBox1Escape();
    void Odebratmodul1Click();
    bool StringGrid1KeyDown(const QKeyEvent *event);
    void moveGridCurrent(int col, int row);
    // The catalogue row the picker left on a channel, or OrderChannel::NoModule.
    int pickedModule(int row) const;

    // Accessories and scrolling.
    void CheckBoxClick();
    void CheckBox2Click();
    void CheckBox18Click();
    void ComboBox2Change(int index);
    void ComboBox3Change(int index);
    void ScrollBar1Change(int position);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    bool MouseWheelHandler(QWheelEvent *event);

    // Item information.
    void CheckBoxMouseMove(TCheckBox *sender);
    void ModelMouseMove(TCheckBox *sender);
    void StringGrid1MouseMove(const QPoint &pos);
    void GroupBox1MouseMove();
    void GroupBox2MouseMove();
    void Panel1MouseMove();
    void FormMouseMove();
    // The hover's handler for the control under the pointer.
    void hoverMove(QObject *watched, const QPoint &pos);

    // Commands.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click(); // save
    void saveAs();
    void BitBtn5Click(); // open
    void Image2Click();
    void resetForm();

    // Saved orders.
    void applyOrder(const Order &order);
    void updateWindowTitle();
    void orderFileChanged();
    void showRecentOrders();

    // Wiring, by what is wired.
    void connectHandlers();
    void watchHover();
    void watchMouse(QWidget *widget);
    void connectModels();
    void connectAccessories();
    void connectGrid();
    void connectCommands();
    // What the window watches on its controls and dialogs, by kind of event.
    void focusIn(QWidget *widget, Qt::FocusReason reason);
    bool keyPress(QObject *watched, const QKeyEvent *key);

    // On a screen smaller than the form, its controls move into a scrolled client.
    void fitInto(const QSize &room);
    // The wait cursor while the word processor is awaited.
    void showBusy(bool busy);

    // The order form's own state.
    int FTotal = 0;
    int FModuleCount = 0;
    Language FLanguage = Language::Czech;
    bool FPlaced = false;

    TItemInfoPanel FItemInfo{*this,
                             {[this] { return currentOrder(); },
                              [this](int row) { return pickedModule(row); },
                              [this](int col, int row) { moveGridCurrent(col, row); },
                              [this](int modules) { FModuleCount = modules; }}};
    TOrderControls FControls{*this,
                             FItemInfo,
                             {[this] { return currentOrder(); },
                              [this](TCheckBox *model) { modelTicked(model); },
                              [this] { RecalcTotal(); }}};
    TLeftColumn FLeftColumn{*this, *this};
    TDialogPlacement FDialogPlacement{*this};
    TFirstFrame FFirstFrame{*this};          // what waits for the first picture
    std::unique_ptr<TChannelGrid> FChannels; // the channel grid and its module picker
    TKontaktForm *KontaktForm = nullptr;
    TImageForm *ImageForm = nullptr;
    std::unique_ptr<TDocumentCommand> FDocumentCommand;
    std::unique_ptr<TOrderFileCommand> FOrderFiles;
    std::unique_ptr<TRecoveryCopy> FRecovery; // goes before the order files
    QWidget *FClient = nullptr;               // on a screen smaller than the form only
};
