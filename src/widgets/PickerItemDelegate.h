#pragma once

#include <QStyledItemDelegate>

// The module picker's items: plain text one pixel from the left edge, at the
// top, in a fixed row height.
class TPickerItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int ItemHeight = 16;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
