#include "app/ItemInfoPanel.h"

#include "app/LanguageSwitch.h"
#include "app/MainFormUi.h"
#include "catalogue/Catalogue.h"
#include "i18n/Texts.h"
#include "order/ItemInfo.h"
#include "order/OrderRules.h"
#include "viewer/Pictures.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/Image.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

void TItemInfoPanel::setLabels(const QString &orderCode, const QString &priceText)
{
    m_ui.Label14->setText(orderCode);
    m_ui.Label15->setText(priceText);
}

void TItemInfoPanel::blankPreview()
{
    // The pointer crosses the background often; a preview that is blank
    // already is left alone rather than painted again.
    if (m_previewBlank && m_ui.Image1->picture().size() == m_ui.Image1->size())
        return;
    QImage white(m_ui.Image1->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    m_ui.Image1->setPicture(white);
    m_shownPicture = 0;
    m_previewBlank = true;
}

void TItemInfoPanel::clear()
{
    blankPreview();
    setLabels(QLatin1StringView(Catalogue::NoItem), Catalogue::priceText(0));
}

void TItemInfoPanel::clearItemInfo()
{
    clear();
    m_hoverTag = -1;
}

void TItemInfoPanel::showPicture(int number)
{
    const QImage picture = Pictures::load(number);
    if (picture.isNull()) {
        // A broken picture must not stop the form: show a blank preview.
        blankPreview();
        return;
    }
    m_ui.Image1->setPicture(picture);
    m_shownPicture = number;
    m_previewBlank = false;
}

// The model's place among the models, as Catalogue::Model counts them; -1
// for another box.
int TItemInfoPanel::modelIndex(const TCheckBox *box) const
{
    const auto all = m_ui.models();
    const auto found = std::find(all.begin(), all.end(), box);
    return found == all.end() ? -1 : int(found - all.begin());
}

void TItemInfoPanel::setBold(QWidget *widget, bool bold)
{
    if (widget->font().bold() == bold)
        return;
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void TItemInfoPanel::setAllBoxesNormal(const TCheckBox *except)
{
    // Only boxes whose style really changes are touched: a change of font
    // repaints the box, and the pointer moves many times over one box.
    for (TCheckBox *box : m_ui.models())
        setBold(box, box == except);
    for (TCheckBox *box : m_ui.AccessoryBoxes)
        setBold(box, box == except);
}

void TItemInfoPanel::setModelsNormal()
{
    for (TCheckBox *box : m_ui.models())
        setBold(box, false);
    m_modelPictureShown.fill(false);
}

// --- What the panel shows -------------------------------------------------------

void TItemInfoPanel::showAccessoryInfo(const TCheckBox *box)
{
    if (box->Tag != m_hoverTag) {
        const Order order = m_window.currentOrder();
        if (box->Tag == OrderRules::CalibrationTag)
            m_window.modulesCounted(OrderRules::moduleCount(order));
        if (const auto info = ItemInfo::accessory(order, box->Tag)) {
            setLabels(info->orderCode, info->priceText);
            showPicture(info->picture);
        } else {
            clearItemInfo();
        }
    }
    m_hoverTag = box->Tag;
}

void TItemInfoPanel::showModelInfo(const TCheckBox *model)
{
    const int index = modelIndex(model);
    const ItemInfo::Info info = ItemInfo::model(static_cast<Catalogue::Model>(index));
    if (!m_modelPictureShown[index]) {
        m_modelPictureShown.fill(false);
        m_modelPictureShown[index] = true;
        showPicture(info.picture);
    }
    setLabels(info.orderCode, info.priceText);
}

void TItemInfoPanel::showGridCellInfo(int col, int row)
{
    const int module = col == 1 && row > 0 ? m_window.pickedModule(row) : OrderChannel::NoModule;
    if (module != OrderChannel::NoModule) {
        const ItemInfo::Info info = ItemInfo::module(module);
        setLabels(info.orderCode, info.priceText);
    } else
        setLabels(QLatin1StringView(Catalogue::NoItem), Catalogue::priceText(0));

    if (!m_gridPictureShown) {
        m_gridPictureShown = true;
        showPicture(ItemInfo::GridPicture);
    }
    m_hoverTag = -1;
}

void TItemInfoPanel::showFocusedItem(QWidget *widget)
{
    // The pointer passes over the background between two items, which lets
    // the next one load its picture; the focus jumps from item to item, so
    // each one arriving loads its own.
    if (widget == m_ui.StringGrid1) {
        m_gridPictureShown = false;
        showGridCellInfo(m_ui.StringGrid1->col(), m_ui.StringGrid1->row());
        return;
    }
    auto *box = qobject_cast<TCheckBox *>(widget);
    if (!box)
        return;
    if (modelIndex(box) >= 0) {
        m_modelPictureShown.fill(false);
        showModelInfo(box);
    } else {
        m_hoverTag = -1;
        showAccessoryInfo(box);
    }
}

void TItemInfoPanel::showAdapterVariant(const Order &order)
{
    if (const auto info = ItemInfo::accessory(order, OrderRules::AdapterTag)) {
        setLabels(info->orderCode, info->priceText);
        showPicture(info->picture);
    }
    m_hoverTag = -1; // the next hover of the adapter box shows the new type
}

void TItemInfoPanel::showCableVariant(const Order &order)
{
    if (const auto info = ItemInfo::accessory(order, OrderRules::CableTag))
        setLabels(info->orderCode, info->priceText);
}

void TItemInfoPanel::describeItems(const Order &order)
{
    // A screen reader says what the panel shows for the item with the focus:
    // its order code and price, also of the variant chosen now.
    const auto describe = [&order](QWidget *widget, const ItemInfo::Info &info) {
        const QString text =
            Texts::ItemDescription.text(order.language).arg(info.orderCode, info.priceText);
        if (widget->accessibleDescription() != text)
            widget->setAccessibleDescription(text);
    };
    const auto all = m_ui.models();
    for (int i = 0; i < int(all.size()); ++i)
        describe(all[i], ItemInfo::model(static_cast<Catalogue::Model>(i)));
    for (TCheckBox *box : m_ui.AccessoryBoxes) {
        if (const auto info = ItemInfo::accessory(order, box->Tag))
            describe(box, *info);
    }
}

// --- The pointer ------------------------------------------------------------------

void TItemInfoPanel::checkBoxMouseMove(TCheckBox *box)
{
    setAllBoxesNormal(box); // and the one under the pointer bold
    LanguageSwitch::fitCaptionWidth(m_ui, box);
    if (!box->hasFocus() && !m_ui.StringGrid1->isEditing())
        box->setFocus(Qt::MouseFocusReason);
    showAccessoryInfo(box);
}

void TItemInfoPanel::modelMouseMove(TCheckBox *model)
{
    // A note being typed keeps the keys; a space would tick the box.
    if (!model->hasFocus() && !m_ui.StringGrid1->isEditing())
        model->setFocus(Qt::MouseFocusReason);
    for (TCheckBox *box : m_ui.models())
        setBold(box, box == model);
    showModelInfo(model);

    // A picker left open without the focus leads to ticking the model.
    if (m_ui.ComboBox1->isVisible())
        model->setChecked(true);
}

namespace {

// The grid's cell under the pointer as the hover counts it: -1 for a column
// or a row that is none of its items.
QPoint hoveredCell(const QPoint &pos)
{
    using Ui = Ui_MainForm;
    const int x = pos.x();
    const int y = pos.y();
    int col = -1;
    if (x >= Ui::HoverModulesLeft && x < Ui::HoverNotesLeft)
        col = 1;
    else if (x >= Ui::HoverNotesLeft && x <= Ui::HoverNotesRight)
        col = 3;
    int row = -1;
    if (y >= Ui::HoverRowsTop && y < Ui::HoverRowsBottom)
        row = (y - Ui::HoverRowsTop) / Ui::HoverRowHeight + 1;
    return {col, row};
}

bool overNotes(const QPoint &pos)
{
    using Ui = Ui_MainForm;
    return pos.x() >= Ui::HoverNotesLeft && pos.x() <= Ui::HoverNotesRight
           && pos.y() >= Ui::HoverRowsTop && pos.y() <= Ui::HoverRowsBottom;
}

} // namespace

void TItemInfoPanel::gridMouseMove(const QPoint &pos)
{
    if (m_gridHoverDetached)
        return;
    TStringGrid *grid = m_ui.StringGrid1;
    setAllBoxesNormal();
    // The grid's own in-place editor counts as the grid: typing a note
    // goes on while the pointer moves.
    QWidget *focused = QApplication::focusWidget();
    if (focused != grid && !grid->isAncestorOf(focused))
        grid->setFocus(Qt::MouseFocusReason);

    const bool notes = overNotes(pos);
    grid->setCursor(notes ? Qt::IBeamCursor : Qt::PointingHandCursor);
    const QPoint cell = hoveredCell(pos);
    // While a note is typed, the pointer drifting over the grid neither ends
    // the edit nor moves the current cell: the next key would begin editing
    // the note under the pointer, one the user is not looking at.
    if (!grid->isEditing()) {
        if (cell.y() > 0 && cell.x() > 0)
            m_window.moveGridCurrent(cell.x(), cell.y());
        // Only a note is typed; below the last channel the current cell may
        // still be a module cell.
        grid->setEditingEnabled(notes && grid->col() == 3);
    }

    showGridCellInfo(cell.x(), cell.y());
}

void TItemInfoPanel::modelsMouseMove()
{
    setModelsNormal();
    clearItemInfo();
}

void TItemInfoPanel::accessoriesMouseMove()
{
    // The panel keeps the last item, so coming back to it reloads nothing.
    setAllBoxesNormal();
}

void TItemInfoPanel::gridPanelMouseMove()
{
    m_gridPictureShown = false;
}

void TItemInfoPanel::backgroundMouseMove()
{
    clearItemInfo();
}
