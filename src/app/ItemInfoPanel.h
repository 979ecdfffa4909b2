#pragma once

#include "order/Order.h"

#include <QString>

#include <array>
#include <functional>

class QPoint;
class QWidget;
class TCheckBox;
class Ui_MainForm;

// The picture and the two labels that tell what the pointer or the keyboard
// focus is over, the bold item, and which pictures are up now, so that
// moving within one item decodes nothing.
class TItemInfoPanel
{
public:
    // What the panel asks of the window it belongs to.
    struct Window
    {
        std::function<Order()> currentOrder;
        // The catalogue row the picker left on a channel, or OrderChannel::NoModule.
        std::function<int(int row)> pickedModule;
        // Makes a cell the grid's current one without opening the picker.
        std::function<void(int col, int row)> moveGridCurrent;
        // The calibration is priced by the order's modules, counted anew here.
        std::function<void(int modules)> modulesCounted;
    };

    TItemInfoPanel(Ui_MainForm &ui, Window window) : m_ui(ui), m_window(std::move(window)) { }

    void setLabels(const QString &orderCode, const QString &priceText);
    // Shows picture number, or a blank preview when it cannot be read.
    void showPicture(int number);
    // A blank preview and "---", "0,-".
    void clear();
    // The same, and the next item under the pointer shows itself in full.
    void clearItemInfo();

    // The number of the picture shown; 0 for none or a blank preview.
    int shownPicture() const { return m_shownPicture; }
    // The Tag of the accessory the panel shows; -1 when another item (or
    // none) is shown and the next accessory hovered shows itself in full.
    int hoverTag() const { return m_hoverTag; }

    // The pointer over the window's items, by the control it is over (in
    // the grid, at pos in its client coordinates).
    void checkBoxMouseMove(TCheckBox *box);
    void modelMouseMove(TCheckBox *model);
    void gridMouseMove(const QPoint &pos);
    void modelsMouseMove();      // the models' group box, between the models
    void accessoriesMouseMove(); // the accessories' group box, between the boxes
    void gridPanelMouseMove();   // the panel of the models and the grid
    void backgroundMouseMove();  // the window's own background
    // While the word processor is awaited the grid's hover waits too.
    void setGridHoverDetached(bool detached) { m_gridHoverDetached = detached; }

    // What the panel shows for an item, by the pointer or the keyboard focus.
    void showAccessoryInfo(const TCheckBox *box);
    void showModelInfo(const TCheckBox *model);
    void showGridCellInfo(int col, int row);
    void showFocusedItem(QWidget *widget);
    // A new variant chosen in the adapter's or the cable's list.
    void showAdapterVariant(const Order &order);
    void showCableVariant(const Order &order);

    // The models in the normal font, and the next one hovered loads its picture.
    void setModelsNormal();
    static void setBold(QWidget *widget, bool bold);

    // What a screen reader says of each item: what the panel would show.
    void describeItems(const Order &order);

private:
    void blankPreview();
    void setAllBoxesNormal(const TCheckBox *except = nullptr);
    int modelIndex(const TCheckBox *box) const;

    Ui_MainForm &m_ui;
    Window m_window;
    int m_shownPicture = 0;
    bool m_previewBlank = false; // the preview shows the white blank
    int m_hoverTag = 0;
    std::array<bool, 3> m_modelPictureShown{};
    bool m_gridPictureShown = false;
    bool m_gridHoverDetached = false;
};
