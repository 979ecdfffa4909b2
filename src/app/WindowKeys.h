#pragma once

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The keys of the order form that no single control owns.
namespace WindowKeys {

// Keys the focused control leaves alone reach the window: Enter presses the
// focused button or else the default one, Esc the cancelling one. True when
// the key was one of them.
bool pressButton(const QKeyEvent &key, QWidget *focused, QAbstractButton &defaultButton,
                 QAbstractButton &escapeButton);

// The keys that open a menu hanging from a button: Alt+Down, as for a list,
// or the context-menu key (Shift+F10 as well); a plain press still presses
// the button.
bool opensButtonMenu(const QKeyEvent &key);

} // namespace WindowKeys
