/*
 * Matches keys together with their modifiers for the order form: pressButton() acts on the key at
 * once, opensButtonMenu() only answers, and neither keeps any state.
 */
#include "app/WindowKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace WindowKeys {

bool pressButton(const QKeyEvent &key, QWidget *focused, QAbstractButton &defaultButton,
                 QAbstractButton &escapeButton)
{
    // Enter on the keypad carries KeypadModifier, so that one is let through; with Shift, Ctrl or
    // Alt held the key is not taken.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focused))
            button->click();
        else
            defaultButton.click();
        // click() does nothing on a disabled button, yet the key still counts as handled.
        return true;
    case Qt::Key_Escape:
        escapeButton.click();
        return true;
    default:
        return false;
    }
}

bool opensButtonMenu(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Down && key.modifiers() == Qt::AltModifier)
           || (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier)
           || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

} // namespace WindowKeys
