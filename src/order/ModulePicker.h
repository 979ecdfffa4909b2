#pragma once

#include <QString>

namespace ModulePicker {

// The item the picker opens on for a channel: the first whose text contains
// the channel's module cell, or the empty "---" item 0 when none does (an
// empty cell included). The catalogue's texts are chosen so that this finds
// the item that was picked before, in either language.
template<typename ItemText>
int preselectedItem(int count, ItemText &&itemText, const QString &moduleCell)
{
    if (moduleCell.isEmpty())
        return 0;
    for (int item = 0; item < count; ++item) {
        if (itemText(item).contains(moduleCell))
            return item;
    }
    return 0;
}

} // namespace ModulePicker
