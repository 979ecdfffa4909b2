#pragma once

#include "i18n/Language.h"

#include <QPixmap>

class QMessageBox;
class TCheckBox;
class Ui_MainForm;

// Every text of the order form in one language: the window's captions, the
// picker's module list, the accessory captions fitted to their boxes, the
// flag of the other language, and the price box shown in Czech only.
namespace LanguageSwitch {

void apply(Ui_MainForm &ui, Language language);

// Fits a box to its caption as the hover shows it, in bold, so that the box
// keeps its width when the caption turns bold.
void fitCaptionWidth(const Ui_MainForm &ui, TCheckBox *box);

// The flag shown on the language button: the language a click switches to.
QPixmap flagFor(Language target);

// The toolkit's own dialogs (the file dialogs) speak the UI language through
// the toolkit's translations; a message box keeps the toolkit's English
// buttons, unless the program named them itself.
void keepEnglishButtons(QMessageBox *box);

} // namespace LanguageSwitch
