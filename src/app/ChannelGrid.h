#pragma once

#include "i18n/Language.h"
#include "order/Order.h"
#include "widgets/CellPainting.h"
#include "widgets/StringGrid.h"

#include <QFont>
#include <QObject>

#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class Ui_MainForm;

// The channel grid with its module picker: which cell the picker opens on
// and where it stands, the grid's keys and context menu, what the cells hold
// of an order and how they are drawn. The window wires the controls' events
// to it and hears from it when the order's modules changed.
class TChannelGrid : public QObject
{
    Q_OBJECT

public:
    TChannelGrid(Ui_MainForm &ui, std::function<Language()> language);
    ~TChannelGrid() override;

    // The grid's handlers.
    void selectCell(QObject *sender, int col, int row);
    void drawCell(QPainter *painter, int col, int row, const QRect &rect,
                  const TStringGrid::DrawState &state);
    void mouseDown(Qt::MouseButton button);
    // Whether the grid's own handling of the key is to be skipped.
    bool keyDown(const QKeyEvent *event);
    // The picker's handlers: a choice taken, or Escape.
    void pickerExit();
    void pickerEscape();
    // The context menu's "remove": clears the current channel.
    void removeModule();

    // Moves the current cell without opening the picker.
    void moveCurrent(int col, int row);
    // Whether a move of the current cell is the program's own (moveCurrent).
    bool movingCurrent() const { return m_movingCurrent; }

    // The catalogue row the picker left on a channel, or OrderChannel::NoModule.
    int pickedModule(int row) const;
    bool allModuleCellsEmpty() const;

    // The channels of an order as the cells hold them, and back.
    void readChannels(Order &order) const;
    void showChannels(const Order &order);
    // Every cell below the header empty.
    void clearCells();

signals:
    // A module was picked or cleared (also a choice that changed nothing).
    void modulesChanged();
    // The picker left this catalogue row on its channel.
    void modulePicked(int module);

private:
    int channelModule(int row) const;
    void setChannelModule(int row, int item);
    void showCellMenu();
    QString cellDescription(int col, int row) const;

    Ui_MainForm &m_ui;
    std::function<Language()> m_language;
    QFont m_noteFont;
    int m_pickerRow = 1; // the channel the module picker was opened on
    std::array<CellPainting::CenteredLines, Order::ChannelCount + 1> m_noteCells; // by row
    bool m_movingCurrent = false;
    bool m_pickerCancelling = false;
    QLabel *m_pickerLabel = nullptr; // never shown: the picker's label for screen readers
};
