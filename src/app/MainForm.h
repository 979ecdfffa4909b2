#pragma once

#include "widgets/StringGrid.h"
#include "document/OrderSnapshot.h"
#include "i18n/Language.h"

#include <QFont>
#include <QWidget>

#include <array>

class QComboBox;
class TComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class TCheckBox;
class TGroupBox;
class TImage;
class TImageForm;
class TKontaktForm;
class TPanel;
class TSpeedButton;

// The order form: the model choice, the channel grid and the accessories in
// a scrolled left column, the picture, language, price and command panels
// in a fixed right column.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    static constexpr int ClientWidth = 830;
    static constexpr int ClientHeight = 651;
    static constexpr int ChannelCount = 16;
    // The order document, in the folder the program was started from.
    static constexpr const char *DocumentName = "formular.rtf";

    Language uiLanguage() const { return FLanguage; }

    TKontaktForm *kontaktForm() const { return KontaktForm; }
    TImageForm *imageForm() const { return ImageForm; }

    // The accessory check boxes top to bottom as laid out: CheckBox1,
    // CheckBox2, CheckBox30, CheckBox31, then CheckBox3 to CheckBox29.
    const std::array<TCheckBox *, 31> &accessoryBoxes() const { return FAccessoryBoxes; }

    // What the information panel shows, for tests and tools: the number of
    // the picture in the preview (0 for none or a blank preview).
    int shownPicture() const { return FShownPicture; }
    int hoverTag() const { return FHoverTag; }
    int moduleCount() const { return FModuleCount; }

    // Start-up and language.
    void FormCreate();
    void SpeedButton1Click();
    void FitCaptionWidth(TCheckBox *box);

    // Models.
    void CheckBoxRV8Click();
    void CheckBoxRV8WClick();
    void CheckBoxKX203Click();

    // Channel grid and module picker.
    void StringGrid1SelectCell(QObject *sender, int col, int row, bool &canSelect);
    void StringGrid1DrawCell(QPainter *painter, int col, int row, const QRect &rect,
                             const TStringGrid::DrawState &state);
    void StringGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift,
                              const QPoint &pos);
    void ComboBox1Exit();
    void ComboBox1Escape();
    void Odebratmodul1Click();

    // Prices.
    void RecalcTotal();

    // Accessories and scrolling.
    void CheckBoxClick();
    void CheckBox2Click();
    void CheckBox18Click();
    void ComboBox2Change(int index);
    void ComboBox3Change(int index);
    void ScrollBar1Change(int position);
    void FormMouseWheelDown();
    void FormMouseWheelUp();

    // Item information.
    void ClearItemInfo();
    void ShowItemPicture(int number);
    void CheckBoxMouseMove(TCheckBox *sender);
    void ModelMouseMove(TCheckBox *sender);
    void StringGrid1MouseMove(const QPoint &pos);
    void GroupBox1MouseMove();
    void GroupBox2MouseMove();
    void Panel1MouseMove();
    void FormMouseMove();

    // Commands.
    void BitBtn1Click();
    void BitBtn2Click();
    void GenerateDocument();
    void BitBtn3Click();
    void Image2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void watchMouse(QWidget *widget);
    bool MouseWheelHandler(QWheelEvent *event);
    void modelClick(TCheckBox *model);
    void setModelIncludedBoxes(bool included);
    bool allModuleCellsEmpty() const;
    void setItemLabels(const QString &orderCode, const QString &priceText);
    void setAllBoxesNormal(const TCheckBox *except = nullptr);
    void blankPreview();
    void setBold(QWidget *widget, bool bold);
    void moveGridCurrent(int col, int row);
    OrderSnapshot orderSnapshot() const;
    bool writeDocument(const QByteArray &document, QString *error) const;
    void handOffDocument();
    void createModelsAndGrid();
    void createAccessories();
    void createRightColumn();
    void setUpTabOrder();
    void placeInScreenCentre();
    void applyTexts(Language language);

    TCheckBox *createAccessoryBox(int number, int top);
    QLabel *createSectionLabel(const char *name, int left, int top);
    QFrame *createBevel(QWidget *parent, const char *name, int left, int top, int width);

    // The order form's own state.
    int FTotal = 0;
    int FModuleCount = 0;
    int FHoverTag = 0;
    Language FLanguage = Language::Czech;
    bool FPlaced = false;
    QFont FNoteFont;

    // Hover state: which model's picture is shown, whether the grid's is.
    std::array<bool, 3> FModelPictureShown{};
    bool FGridPictureShown = false;
    int FShownPicture = 0;
    int FWheelDelta = 0; // wheel movement not yet taken as a whole notch

    // Handlers that are detached for a while.
    bool FGridSelectDetached = false;
    bool FGridMouseMoveDetached = false;
    bool FPickerCancelling = false;
    bool FGenerating = false; // the wait for the word processor runs the event loop

    // Controls, named as the other parts of the program know them.
    TImage *Image2 = nullptr;
    QLabel *Label16 = nullptr;
    TPanel *Panel1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TCheckBox *CheckBoxRV8 = nullptr;
    TCheckBox *CheckBoxRV8W = nullptr;
    TCheckBox *CheckBoxKX203 = nullptr;
    TStringGrid *StringGrid1 = nullptr;
    TComboBox *ComboBox1 = nullptr;
    TPanel *Panel2 = nullptr;
    TImage *Image1 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    QLabel *TextWidthLabel = nullptr;
    QLabel *Label17 = nullptr;
    std::array<TCheckBox *, 32> FCheckBoxes{}; // CheckBox1..CheckBox31 by number
    std::array<TCheckBox *, 31> FAccessoryBoxes{};
    QComboBox *ComboBox2 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    TPanel *Panel4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    TSpeedButton *SpeedButton1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    TGroupBox *GroupBox4 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Odebratmodul1 = nullptr;

    TKontaktForm *KontaktForm = nullptr;
    TImageForm *ImageForm = nullptr;
};
