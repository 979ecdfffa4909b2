#pragma once

#include <QStringList>

class QLabel;
class QWidget;

// The widths and sizes that the window's controls take from their texts.
// Measuring a text means shaping it, and the window is sized by some fifty
// texts as it is made: the accessory boxes' captions (in bold, as the hover
// shows them) and the section and price labels. Those are measured in both
// languages on a thread of their own while the controls are made, in the
// fonts the controls have and by the rules the toolkit sizes them by; what
// was not measured there is measured when first asked for.
namespace TextMeasure {

// Starts the thread, before the window is made. The first look-up waits for
// what is left of it.
void measureAhead();

// The advance of text in the widget's font.
int advance(const QWidget *widget, const QString &text);

// Sizes the label to its text as QWidget::adjustSize() does; a text's size
// in a font is worked out once.
void fitLabel(QLabel *label);

} // namespace TextMeasure
