#include "order/PriceCalculator.h"

#include "catalogue/Catalogue.h"
#include "order/OrderRules.h"

namespace PriceCalculator {

namespace {

bool holdsModule(const QString &cell)
{
    return !cell.isEmpty() && cell != QLatin1StringView(Catalogue::NoItem);
}

} // namespace

int countModules(const std::array<QString, 16> &moduleCells)
{
    int count = 0;
    for (const QString &cell : moduleCells) {
        if (holdsModule(cell) && Catalogue::findModuleByCode(cell) >= 0)
            ++count;
    }
    return count;
}

Result compute(const Input &input)
{
    using Catalogue::Model;
    Result result;
    if (input.rv8)
        result.total = Catalogue::model(Model::RV8).price;
    if (input.rv8w)
        result.total = Catalogue::model(Model::RV8W).price;
    if (input.kx203)
        result.total = Catalogue::model(Model::KX203).price;

    for (const QString &cell : input.moduleCells) {
        if (!holdsModule(cell))
            continue;
        const int row = Catalogue::findModuleByCode(cell);
        if (row >= 0)
            result.total += Catalogue::ModulTable[row].Price;
    }

    // A ticked box that the chosen model includes is greyed and not charged.
    for (const AccessoryBox &box : input.accessories) {
        if (!box.checked || !box.enabled || box.tag < 1 || box.tag > Catalogue::AccessoryRows)
            continue;
        int variant = 0;
        if (box.tag == OrderRules::AdapterTag) {
            variant = input.adapterIndex;
        } else if (box.tag == OrderRules::CableTag) {
            variant = input.cableIndex;
        } else if (box.tag == OrderRules::CalibrationTag) {
            result.moduleCount = countModules(input.moduleCells);
            variant = OrderRules::calibrationVariant(*result.moduleCount);
        }
        const auto &prices = Catalogue::PrislusenstviTable[box.tag].Price;
        if (variant < 0 || variant >= int(prices.size()))
            continue;
        result.total += QByteArray(prices[variant]).toInt();
    }
    return result;
}

Input inputFor(const Order &order)
{
    using Catalogue::Model;
    Input input;
    input.rv8 = order.model == Model::RV8;
    input.rv8w = order.model == Model::RV8W;
    input.kx203 = order.model == Model::KX203;
    for (int i = 0; i < Order::ChannelCount; ++i)
        input.moduleCells[i] = OrderRules::moduleCell(order.channels[i].module);
    for (size_t i = 0; i < OrderRules::AccessoryPanelOrder.size(); ++i) {
        const int tag = OrderRules::AccessoryPanelOrder[i];
        input.accessories[i] = {tag, order.accessories[tag],
                                OrderRules::accessoryEnabled(order, tag)};
    }
    input.adapterIndex = order.adapterVariant;
    input.cableIndex = order.cableVariant;
    return input;
}

} // namespace PriceCalculator
