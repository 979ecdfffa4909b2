#include "app/OrderControls.h"

#include "app/ItemInfoPanel.h"
#include "app/MainFormUi.h"
#include "catalogue/Catalogue.h"
#include "order/OrderRules.h"
#include "widgets/CheckBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

// --- Models ------------------------------------------------------------------

void TOrderControls::modelClick(TCheckBox *model)
{
    const std::array<TCheckBox *, 3> models = m_ui.models();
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

    if (model->isChecked())
        m_window.modelTicked(model);
    Order before = m_window.currentOrder();
    before.model = previous;
    showAccessoryStates(OrderRules::withModel(
        before, model->isChecked() ? std::optional(modelOf(model)) : std::nullopt));
    m_window.orderChanged();
}

void TOrderControls::clearModels()
{
    for (TCheckBox *box : m_ui.models())
        box->setChecked(false);
    m_itemInfo.setModelsNormal();
}

// --- Accessories ---------------------------------------------------------------

void TOrderControls::showAccessoryStates(const Order &order)
{
    const auto &boxes = m_ui.AccessoryBoxes;
    std::array<OrderRules::AccessoryState, Catalogue::AccessoryRows> states;
    for (size_t i = 0; i < boxes.size(); ++i)
        states[i] = OrderRules::accessoryState(order, boxes[i]->Tag);
    // Greyed first, so that ticking the cable does not open its list, and a
    // greyed cable greys its list. Every box whose tick changes runs its
    // handler, top to bottom; boxes are enabled again last.
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!states[i].enabled)
            boxes[i]->setEnabled(false);
    }
    if (!m_ui.CheckBoxes[OrderRules::CableTag]->isEnabled())
        m_ui.ComboBox3->setEnabled(false);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(states[i].ticked);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (states[i].enabled)
            boxes[i]->setEnabled(true);
    }
}

void TOrderControls::clearAccessories(Language language)
{
    Order blank;
    blank.language = language;
    showAccessoryStates(blank);
    m_ui.ComboBox2->setCurrentIndex(OrderRules::variant(blank, OrderRules::AdapterTag));
    m_ui.ComboBox3->setCurrentIndex(OrderRules::variant(blank, OrderRules::CableTag));
}

void TOrderControls::accessoryClick()
{
    m_window.orderChanged();
}

void TOrderControls::openVariantList(QComboBox *list, bool open)
{
    // The user who ticks the box chooses the variant next; an order being
    // opened already has its variant.
    if (open && !m_applyingOrder)
        list->showPopup();
    else
        list->hidePopup();
}

void TOrderControls::adapterClick()
{
    const bool ticked = m_ui.CheckBoxes[OrderRules::AdapterTag]->isChecked();
    TItemInfoPanel::setBold(m_ui.ComboBox2, ticked);
    m_ui.ComboBox2->setEnabled(ticked);
    openVariantList(m_ui.ComboBox2, ticked);
    m_window.orderChanged();
}

void TOrderControls::cableClick()
{
    TCheckBox *cable = m_ui.CheckBoxes[OrderRules::CableTag];
    TItemInfoPanel::setBold(m_ui.ComboBox3, cable->isChecked());
    // With the protective-case model the cable is part of the model: ticked
    // but greyed, and its length fixed.
    const bool choosable = cable->isEnabled() && cable->isChecked();
    m_ui.ComboBox3->setEnabled(choosable);
    openVariantList(m_ui.ComboBox3, choosable);
    m_window.orderChanged();
}

void TOrderControls::adapterVariantChosen()
{
    m_itemInfo.showAdapterVariant(m_window.currentOrder());
    m_window.orderChanged();
}

void TOrderControls::cableVariantChosen()
{
    m_itemInfo.showCableVariant(m_window.currentOrder());
    m_window.orderChanged();
}

// --- The order as a value ------------------------------------------------------

void TOrderControls::read(Order &order) const
{
    const std::array<TCheckBox *, 3> models = m_ui.models();
    order.model.reset();
    for (size_t i = 0; i < models.size() && !order.model; ++i) {
        if (models[i]->isChecked())
            order.model = static_cast<Catalogue::Model>(i);
    }
    for (const TCheckBox *box : m_ui.AccessoryBoxes)
        order.accessories[box->Tag] = box->isChecked();
    order.adapterVariant = m_ui.ComboBox2->currentIndex();
    order.cableVariant = m_ui.ComboBox3->currentIndex();
}

void TOrderControls::apply(const Order &order)
{
    m_applyingOrder = true;
    m_ui.ComboBox2->setCurrentIndex(OrderRules::variant(order, OrderRules::AdapterTag));
    m_ui.ComboBox3->setCurrentIndex(OrderRules::variant(order, OrderRules::CableTag));
    if (order.model)
        m_ui.models()[static_cast<int>(*order.model)]->setChecked(true);
    for (TCheckBox *box : m_ui.AccessoryBoxes) {
        if (box->isEnabled() && order.accessories[box->Tag])
            box->setChecked(true);
    }
    m_applyingOrder = false;
}
