/*
 * Sizes and paints rows without the style, so a row is just a background and one line of text.
 */
#include "widgets/PickerItemDelegate.h"

#include <QPainter>

QSize TPickerItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The text is not measured, so a long item asks for no extra width.
    return {option.rect.width(), ItemHeight};
}

void TPickerItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // Background and text colour switch together, which keeps a selected item readable.
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    painter->fillRect(option.rect, palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(1, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
}
