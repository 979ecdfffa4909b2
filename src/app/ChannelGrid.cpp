#include "app/ChannelGrid.h"

#include "app/MainFormUi.h"
#include "catalogue/Catalogue.h"
#include "i18n/Texts.h"
#include "order/ItemInfo.h"
#include "order/ModulePicker.h"
#include "order/OrderRules.h"
#include "widgets/ComboBox.h"
#include "widgets/Fonts.h"
#include "widgets/Panel.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include <utility>

namespace {

const QColor Yellow(255, 255, 0);

} // namespace

TChannelGrid::TChannelGrid(Ui_MainForm &ui, std::function<Language()> language)
    : m_ui(ui), m_language(std::move(language)), m_noteFont(Fonts::typedText())
{
    m_pickerLabel = new QLabel(m_ui.Panel1);
    m_pickerLabel->setObjectName(QStringLiteral("ComboBox1Label"));
    m_pickerLabel->hide();
    m_pickerLabel->setBuddy(m_ui.ComboBox1);
    m_ui.StringGrid1->setCellDescription(
        [this](int col, int row) { return cellDescription(col, row); });
}

TChannelGrid::~TChannelGrid()
{
    // The grid outlives this part of the window for a moment.
    m_ui.StringGrid1->setCellDescription({});
}

void TChannelGrid::drawCell(QPainter *painter, int col, int row, const QRect &rect,
                            const TStringGrid::DrawState &state)
{
    if (col == 0 || row == 0)
        painter->setBrush(Yellow);
    painter->fillRect(state.area, painter->brush());
    const QString text = m_ui.StringGrid1->cell(col, row);
    if (col == 3 && row > 0) {
        if (!text.isEmpty())
            painter->setFont(m_noteFont); // a note may be in any script
        // A note may be long; its cell keeps what it shows of it.
        m_noteCells[row].draw(painter, rect, text);
        return;
    }
    CellPainting::drawCenteredLines(painter, rect, text);
}

void TChannelGrid::moveCurrent(int col, int row)
{
    // Moves made by the program itself open no picker.
    const bool wasMoving = std::exchange(m_movingCurrent, true);
    m_ui.StringGrid1->setRow(row);
    m_ui.StringGrid1->setCol(col);
    m_movingCurrent = wasMoving;
}

void TChannelGrid::selectCell(QObject *sender, int col, int row)
{
    TStringGrid *grid = m_ui.StringGrid1;
    TComboBox *picker = m_ui.ComboBox1;
    if (sender == grid && col == 3)
        return; // a note cell is selected as usual and may be edited
    if (row < TStringGrid::FixedRows)
        return;

    moveCurrent(1, row);
    m_pickerRow = row;
    // A module is chosen in the picker, never typed: moved here by key from
    // a note, the grid must not edit the module cell afterwards.
    grid->setEditingEnabled(false);
    picker->move(picker->x(), Ui_MainForm::pickerTop(row));
    // A screen reader names a drop-down list by its label on Linux and by its
    // own name elsewhere; the picker shows neither, the channel is both.
    const QString pickerName = Texts::ModulePickerName.text(m_language()).arg(row);
    picker->setAccessibleName(pickerName);
    m_pickerLabel->setText(pickerName);
    const int item = ModulePicker::preselectedItem(
        picker->count(), [picker](int i) { return picker->itemText(i); }, grid->cell(1, row));
    {
        const QSignalBlocker silent(picker);
        picker->setCurrentIndex(item);
    }
    picker->show();
    picker->raise();
    picker->setFocus(Qt::OtherFocusReason);
    picker->showPopup();
}

int TChannelGrid::pickedModule(int row) const
{
    const QString cell = m_ui.StringGrid1->cell(2, row);
    if (cell.isEmpty())
        return OrderChannel::NoModule;
    bool ok = false;
    const int module = cell.toInt(&ok);
    return ok && module >= 0 && module < Catalogue::ModuleRows ? module : OrderChannel::NoModule;
}

int TChannelGrid::channelModule(int row) const
{
    // The picker writes the catalogue row beside the module cell; the module
    // cell alone still names its module by the type code.
    if (const int module = pickedModule(row); module != OrderChannel::NoModule)
        return module;
    if (const QString cell = m_ui.StringGrid1->cell(1, row); !cell.isEmpty())
        return std::max(Catalogue::findModuleByCode(cell), OrderChannel::NoModule);
    return OrderChannel::NoModule;
}

void TChannelGrid::setChannelModule(int row, int item)
{
    m_ui.StringGrid1->setCell(1, row, OrderRules::moduleCell(item));
    m_ui.StringGrid1->setCell(2, row, QString::number(item));
}

bool TChannelGrid::allModuleCellsEmpty() const
{
    for (int row = 1; row <= Order::ChannelCount; ++row) {
        if (!m_ui.StringGrid1->cell(1, row).isEmpty())
            return false;
    }
    return true;
}

void TChannelGrid::readChannels(Order &order) const
{
    for (int row = 1; row <= Order::ChannelCount; ++row) {
        OrderChannel &channel = order.channels[row - 1];
        channel.module = channelModule(row);
        channel.note = m_ui.StringGrid1->cell(3, row);
    }
}

void TChannelGrid::showChannels(const Order &order)
{
    for (int row = 1; row <= Order::ChannelCount; ++row) {
        const OrderChannel &channel = order.channels[row - 1];
        if (channel.module != OrderChannel::NoModule)
            setChannelModule(row, channel.module);
        m_ui.StringGrid1->setCell(3, row, channel.note);
    }
}

void TChannelGrid::clearCells()
{
    TStringGrid *grid = m_ui.StringGrid1;
    for (int col = 1; col < grid->colCount(); ++col) {
        for (int row = 1; row < grid->rowCount(); ++row)
            grid->setCell(col, row, QString());
    }
}

void TChannelGrid::pickerExit()
{
    // One choice may arrive here two or three times (the list closing, the
    // choice itself, the focus leaving); every run writes the same values.
    if (m_pickerCancelling)
        return;
    // The grid takes the focus before the picker goes: a focused control
    // that is hidden hands the focus on to the next one first, and a screen
    // reader would hear of that one last.
    m_ui.StringGrid1->setFocus(Qt::OtherFocusReason);
    m_ui.ComboBox1->hide();
    const int item = m_ui.ComboBox1->currentIndex();
    if (item >= 0) {
        // The channel the picker was opened on: while another window was
        // active the pointer may have moved the grid's current row.
        setChannelModule(m_pickerRow, item);
        emit modulePicked(item);
    }
    emit modulesChanged();
}

void TChannelGrid::pickerEscape()
{
    // Escape leaves the channel as it was.
    const bool wasCancelling = std::exchange(m_pickerCancelling, true);
    m_ui.ComboBox1->hidePopup();
    m_ui.StringGrid1->setFocus(Qt::OtherFocusReason);
    m_ui.ComboBox1->hide();
    m_pickerCancelling = wasCancelling;
}

void TChannelGrid::mouseDown(Qt::MouseButton button)
{
    // The menu acts on the current cell, which the pointer moves (see the
    // grid's mouse-move handler).
    if (button != Qt::RightButton)
        return;
    const TStringGrid *grid = m_ui.StringGrid1;
    if (grid->col() == 1 && !grid->cell(1, grid->row()).isEmpty())
        m_ui.PopupMenu1->popup(QCursor::pos());
}

bool TChannelGrid::keyDown(const QKeyEvent *event)
{
    TStringGrid *grid = m_ui.StringGrid1;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (grid->col() == 3) {
        // A note is begun from the keyboard wherever the pointer is: F2 or
        // a typed character, which the grid then keeps as the first one.
        const bool typed = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                           && QChar::isPrint(event->text().toUcs4().value(0));
        if (!grid->isEditing() && (key == Qt::Key_F2 || typed))
            grid->setEditingEnabled(true);
        return false;
    }
    const bool filled = grid->col() == 1 && !grid->cell(1, grid->row()).isEmpty();
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (filled)
            removeModule();
        return filled;
    }
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        if (filled)
            showCellMenu();
        return true;
    }
    return false;
}

void TChannelGrid::showCellMenu()
{
    // Opened by key, the menu stands at the cell it acts on, its item ready
    // for Enter.
    const TStringGrid *grid = m_ui.StringGrid1;
    const QRect cell = grid->cellRect(grid->col(), grid->row()).translated(grid->clientOrigin());
    m_ui.PopupMenu1->popup(grid->mapToGlobal(cell.center()));
    m_ui.PopupMenu1->setActiveAction(m_ui.Odebratmodul1);
}

void TChannelGrid::removeModule()
{
    const int row = m_ui.StringGrid1->row();
    for (int col = 1; col <= 3; ++col)
        m_ui.StringGrid1->setCell(col, row, QString());
    emit modulesChanged();
}

QString TChannelGrid::cellDescription(int col, int row) const
{
    // A module's order code and price, as the item panel shows them.
    if (col != 1 || row < TStringGrid::FixedRows)
        return {};
    const int module = channelModule(row);
    if (module == OrderChannel::NoModule)
        return {};
    const ItemInfo::Info info = ItemInfo::module(module);
    return Texts::ItemDescription.text(m_language()).arg(info.orderCode, info.priceText);
}
