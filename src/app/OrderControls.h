#pragma once

#include "i18n/Language.h"
#include "order/Order.h"

#include <functional>

class QComboBox;
class TCheckBox;
class TItemInfoPanel;
class Ui_MainForm;

// The model boxes, the accessory boxes and their two variant lists: one
// model at a time, what each box shows for the order (the model's locks
// among it), and the variant list that opens for the box just ticked.
class TOrderControls
{
public:
    // What the controls ask of the window they belong to.
    struct Window
    {
        std::function<Order()> currentOrder;
        // A model box was just ticked: on an empty grid the window leads on
        // to channel 1.
        std::function<void(TCheckBox *model)> modelTicked;
        // Every change of the order ends here: the total, the title and what
        // a screen reader says of the items follow.
        std::function<void()> orderChanged;
    };

    TOrderControls(Ui_MainForm &ui, TItemInfoPanel &itemInfo, Window window)
        : m_ui(ui), m_itemInfo(itemInfo), m_window(std::move(window))
    { }

    // The handlers of the boxes and lists, run by a click or by code.
    void modelClick(TCheckBox *model);
    void accessoryClick();
    void adapterClick();
    void cableClick();
    void adapterVariantChosen();
    void cableVariantChosen();

    // The model, the accessories and the variants as the controls hold them.
    void read(Order &order) const;
    // Shows an order's model, accessories and variants on a reset form whose
    // grid holds the order's modules, through the handlers that the user's
    // clicks run, so that the model's locks and the lists follow; only no
    // list opens meanwhile.
    void apply(const Order &order);
    // No model ticked, and the next model hovered shows itself in full.
    void clearModels();
    // The accessories and the variants of a blank order in language.
    void clearAccessories(Language language);

private:
    // The accessory boxes as the order rules show them for the order.
    void showAccessoryStates(const Order &order);
    void openVariantList(QComboBox *list, bool open);

    Ui_MainForm &m_ui;
    TItemInfoPanel &m_itemInfo;
    Window m_window;
    bool m_applyingOrder = false; // an opened order is applied; no list opens
};
