#pragma once

#include <QStringList>

#include <array>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QWidget;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TImage;
class TPanel;
class TSpeedButton;
class TStringGrid;

// The order form's controls and their fixed layout, in the shape a form
// designer would generate: every control under the name the rest of the
// program knows it by (also its objectName), created and placed by setupUi.
class Ui_MainForm
{
public:
    static constexpr int ClientWidth = 830;
    static constexpr int ClientHeight = 651;
    static constexpr int ChannelCount = 16;

    // Layout values that the window's handlers move controls by.
    static constexpr int HeaderRowHeight = 42;
    static constexpr int Panel1Top = 5;
    static constexpr int GroupBox2Top = 510;
    static constexpr int PriceBoxPanelTop = 323;   // Panel4 below the price box (Czech)
    static constexpr int NoPriceBoxPanelTop = 233; // Panel4 where the price box is hidden
    static constexpr int FilePanelGap = 6;         // Panel5 below Panel4
    // Where the module picker stands in Panel1 over a channel's module cell:
    // below the grid's top, frame and header row, one 22-pixel row and its
    // line per channel.
    static constexpr int pickerTop(int channel) { return channel * 23 + 98; }

    // Which cell the pointer over the channel grid is over, in the grid's
    // client coordinates: the module column, the note column (its right
    // edge counted in) and the channel rows below the header row.
    static constexpr int HoverModulesLeft = 64;
    static constexpr int HoverNotesLeft = 318;
    static constexpr int HoverNotesRight = 546;
    static constexpr int HoverRowsTop = HeaderRowHeight;
    static constexpr int HoverRowHeight = 23;
    static constexpr int HoverRowsBottom = HoverRowsTop + HoverRowHeight * ChannelCount; // 410

    // Left column, scrolled by ScrollBar1.
    TPanel *Panel1;           // the model boxes and the channel grid
    TGroupBox *GroupBox1;     // the model choice: the three model boxes
    TCheckBox *CheckBoxRV8;   // model RV8
    TCheckBox *CheckBoxRV8W;  // model RV8W
    TCheckBox *CheckBoxKX203; // model RV8 in the KX203 case, which includes some accessories
    TStringGrid *StringGrid1; // the 16 channels: number, module, hidden catalogue row, note
    TComboBox *ComboBox1;     // the module picker, shown over a channel's module cell
    TGroupBox *GroupBox2;     // the accessories, in sections
    QLabel *TextWidthLabel;   // hidden; measures captions in bold to fit the boxes
    QLabel *Label17;          // the first section's caption (the power options)
    std::array<TCheckBox *, 32> CheckBoxes{};     // CheckBox1..CheckBox31 by number (= Tag)
    std::array<TCheckBox *, 31> AccessoryBoxes{}; // the same top to bottom, as the panel shows them
    QComboBox *ComboBox2;   // power adapter type, enabled while CheckBox2 is ticked
    QComboBox *ComboBox3;   // display cable length, enabled while CheckBox18 is choosable
    QScrollBar *ScrollBar1; // scrolls the left column, 0..510

    // The model boxes as Catalogue::Model counts them.
    std::array<TCheckBox *, 3> models() const { return {CheckBoxRV8, CheckBoxRV8W, CheckBoxKX203}; }

    // Right column, fixed.
    TPanel *Panel2;             // frame of the item picture
    TImage *Image1;             // the picture of the item under the pointer, blank at start
    TGroupBox *GroupBox3;       // the language choice
    TSpeedButton *SpeedButton1; // the flag of the language a click switches to
    TGroupBox *GroupBox4;       // the price calculation without VAT, Czech only
    QLabel *Label10;            // caption of the item's price
    QLabel *Label11;            // caption of the item's order code
    QLabel *Label12;            // caption of the total
    QLabel *Label13;            // the order total
    QLabel *Label14;            // order code of the item under the pointer
    QLabel *Label15;            // price of the item under the pointer
    TPanel *Panel4;             // the command buttons, moved up when the price box is hidden
    QPushButton *BitBtn1;       // reset the form (Esc)
    QPushButton *BitBtn2;       // generate the order document (Enter)
    QPushButton *BitBtn3;       // show the block diagram
    TPanel *Panel5;             // saving and opening orders, below Panel4
    QPushButton *BitBtn4;       // save the order (Ctrl+S; Ctrl+Shift+S to another file)
    QPushButton *BitBtn5;       // open a saved order (Ctrl+O)
    TImage *Image2;             // the vendor logo, opens the vendor web page
    QLabel *Label16;            // the version

    QMenu *PopupMenu1;      // the grid's context menu
    QAction *Odebratmodul1; // its one item ("remove module"): clears the current channel

    // One action per command, run alike by its button and by its shortcut
    // (window-wide); the buttons keep their own texts and hints.
    QAction *ResetAction;    // BitBtn1
    QAction *GenerateAction; // BitBtn2
    QAction *DiagramAction;  // BitBtn3
    QAction *SaveAction;     // BitBtn4, Ctrl+S
    QAction *SaveAsAction;   // Ctrl+Shift+S
    QAction *OpenAction;     // BitBtn5, Ctrl+O
    QAction *LanguageAction; // SpeedButton1, Ctrl+L

    void setupUi(QWidget *MainForm);

    // The price box's labels as they first read, Label10 to Label15, in
    // Czech: the box shows in Czech only. Each label is sized to its first
    // text.
    static QStringList priceBoxTexts();

private:
    void createModelsAndGrid(QWidget *MainForm);
    void createAccessories(QWidget *MainForm);
    void createSections();
    void createAccessoryBoxes();
    void createVariantLists();
    void createRightColumn(QWidget *MainForm);
    void createFilePanel(QWidget *MainForm);
    void createPriceBox(QWidget *MainForm);
    void setUpTabOrder(QWidget *MainForm);
    void createActions(QWidget *MainForm);
};

namespace Ui {
class MainForm : public Ui_MainForm
{ };
} // namespace Ui
