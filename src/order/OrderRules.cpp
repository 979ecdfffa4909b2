/*
 * Works out from an order and the catalogue what each accessory box shows, what is charged and
 * which variant applies. accessoryState is the centre: charging, the model change and normalizing
 * all ask it rather than read the stored ticks. No state is kept here; functions that change an
 * order work on their own copy and return it.
 */
#include "order/OrderRules.h"

#include <algorithm>

namespace OrderRules {

namespace {

bool contains(const auto &tags, int tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ticked(const Order &order, int tag)
{
    return tag >= 1 && tag <= Catalogue::AccessoryRows && order.accessories[tag];
}

// How many variants a catalogue row has: its order codes that are not empty.
int variantCount(int tag)
{
    const auto &codes = Catalogue::PrislusenstviTable[tag].OrderCode;
    // The count also serves as the bound of the variant index: two filled codes allow indexes 0
    // and 1. That relies on filled codes standing before empty ones and on at least one being
    // filled.
    return int(std::count_if(codes.begin(), codes.end(), [](const char *code) { return *code; }));
}

} // namespace

AccessoryState accessoryState(const Order &order, int tag)
{
    // The lock is tested before the stored tick is read, so with the KX203 tag 28 shows unticked
    // even if the order has it ticked.
    if (order.model == Catalogue::Model::KX203 && contains(LockedByKx203, tag))
        return {contains(IncludedInKx203, tag), false};
    if (order.language == Language::English && tag == CalibrationTag)
        return {false, false};
    return {ticked(order, tag), true};
}

bool accessoryCharged(const Order &order, int tag)
{
    const AccessoryState state = accessoryState(order, tag);
    return state.ticked && state.enabled;
}

int variant(const Order &order, int tag)
{
    if (tag < 1 || tag > Catalogue::AccessoryRows)
        return 0;
    int chosen = 0;
    if (tag == AdapterTag)
        chosen = order.adapterVariant;
    else if (tag == CableTag)
        chosen = order.cableVariant;
    else if (tag == CalibrationTag)
        chosen = calibrationVariant(moduleCount(order));
    return std::clamp(chosen, 0, variantCount(tag) - 1);
}

Order withModel(Order order, std::optional<Catalogue::Model> model)
{
    using Catalogue::Model;
    // Needs the old model, so it comes before the assignment below. Unticking RV8 gives false and
    // keeps the boxes; unticking KX203 gives true.
    const bool clears = model ? *model != Model::KX203 : order.model == Model::KX203;
    if (clears) {
        for (const int tag : LockedByKx203)
            order.accessories[tag] = false;
    }
    order.model = model;
    // accessoryState reads order.model, which therefore has to be set by now.
    if (model == Model::KX203) {
        for (const int tag : LockedByKx203)
            order.accessories[tag] = accessoryState(order, tag).ticked;
    }
    return order;
}

Order normalized(Order order)
{
    order.accessories[0] = false;
    for (int tag = 1; tag <= Catalogue::AccessoryRows; ++tag)
        order.accessories[tag] = accessoryState(order, tag).ticked;
    for (OrderChannel &channel : order.channels)
        channel.module = moduleRow(channel).value_or(OrderChannel::NoModule);
    order.adapterVariant = variant(order, AdapterTag);
    order.cableVariant = variant(order, CableTag);
    return order;
}

std::optional<int> moduleRow(const OrderChannel &channel)
{
    if (channel.module < 0 || channel.module >= Catalogue::ModuleRows)
        return std::nullopt;
    return channel.module;
}

int moduleCount(const Order &order)
{
    return int(std::count_if(
        order.channels.begin(), order.channels.end(), [](const OrderChannel &channel) {
            const std::optional<int> row = moduleRow(channel);
            // A row within range can still be a placeholder, hence both tests; the view compares
            // the characters, not the pointers.
            return row && QByteArrayView(Catalogue::ModulTable[*row].Code) != Catalogue::NoItem;
        }));
}

QString moduleCell(int row)
{
    if (row < 0 || row >= Catalogue::ModuleRows)
        return {};
    return QString::fromUtf8(Catalogue::ModulTextCz[row]).left(3);
}

} // namespace OrderRules
