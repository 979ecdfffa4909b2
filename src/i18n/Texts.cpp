/*
 * Holds the wording of the order form as constant pairs of UTF-8 strings, the Czech one first and
 * the English one second. LocalizedText::text() picks one half at the moment a text is needed, so
 * nothing here changes when the language is switched: whoever shows a text has to ask for it
 * again. Where a text has markers such as %1, they are filled in after that choice, so both halves
 * must carry the same markers with the same meaning. Some entries are only fragments that complete
 * another entry's sentence, and their grammar has to fit it. The accessory table ties captions to
 * control names, and pieces() chooses between singular and plural.
 */
#include "i18n/Texts.h"

namespace Texts {

// A const at namespace scope is visible only in its own source file unless it was first declared
// extern. Texts.h does that, so a new text needs its declaration there as well, or other files
// cannot link to it. Each entry holds just two pointers to literals, which are set before any code
// runs; other static objects may therefore use these texts while they are being constructed.
const LocalizedText WindowCaption = {"Objednací formulář pro ústředny RV8, RV8W",
                                     "Ordering form for RV8, RV8W data loggers"};
// The blank after the colon belongs to the caption, as it does in the other captions that end this
// way; trimming it changes what the control is given to show.
const LocalizedText ModelGroupCaption = {"Typ požadované ústředny: ",
                                         "Choose data logger model please: "};
const LocalizedText Kx203Hint = {"Ústředna RV8 ve skříni IP54 s připojeným terminálem.",
                                 "RV8 data logger in IP54 case with connected terminal with LCD."};
// Each "\r" starts a new line, so the heading has three: "Input", "channel", "number". Both
// languages break into the same number of lines, which keeps the height needed equal after a
// switch.
const LocalizedText GridHeader0 = {"Číslo\rvstupního\rkanálu", "Input\rchannel\rnumber"};
const LocalizedText GridHeader1 = {"Typ\rvstupního\rmodulu", "Input\rmodule\rtype"};
// The leading "\r" leaves the first line empty, so the word stands on the second line, level with
// the middle line of the three-line headings.
const LocalizedText GridHeader3 = {"\rPoznámka", "\rNote"};
// Each half is written in the language now shown and offers the other one: text(Language::Czech)
// gives the Czech words for switching to English.
const LocalizedText SwitchLanguage = {"Přepnout do angličtiny", "Switch to Czech"};
const LocalizedText ChannelGrid = {"Vstupní kanály", "Input channels"};
const LocalizedText ItemPicture = {"Obrázek položky", "Item picture"};
// For channel 5 the English half becomes "channel 5, input module".
const LocalizedText ModulePickerName = {"kanál %1, vstupní modul", "channel %1, input module"};
const LocalizedText ScrollBarName = {"Posun modelů, vstupních kanálů a příslušenství",
                                     "Scrolls the models, input channels and accessories"};
const LocalizedText ModelsAndChannels = {"Model a vstupní kanály", "Model and input channels"};
const LocalizedText CommandsPanel = {"Příkazy", "Commands"};
const LocalizedText SavedOrdersPanel = {"Uložené objednávky", "Saved orders"};
const LocalizedText DiagramWindow = {"Blokové schéma systému RV8", "RV8 system architecture"};
const LocalizedText ItemDescription = {"objednací kód %1, cena %2", "order code %1, price %2"};
const LocalizedText VendorLogo = {"Logo Talvaro, webová stránka výrobce",
                                  "Talvaro logo, the maker's web page"};
const LocalizedText RemoveModule = {"Odebrat vstupní modul", "Remove input module"};
const LocalizedText ResetButton = {"Vynulovat formulář", "Delete form"};
const LocalizedText GenerateButton = {"Vygenerovat dokument", "Create document"};
const LocalizedText DiagramButton = {"Zobrazit blokové schéma", "Show system architecture"};
const LocalizedText AccessoriesCaption = {"Příslušenství za příplatek: ", "Accessories: "};
const LocalizedText PowerOptionsLabel = {"Možnosti napájení ústředny: ", "Power supply options: "};

const LocalizedText ContactCaption = {"Kontaktní informace", "Contact information"};
const LocalizedText CompanyCaption = {"Název firmy: ", "Company name: "};
const LocalizedText AddressCaption = {"Adresa: ", "Address: "};
const LocalizedText PersonCaption = {"Kontaktní osoba: ", "Contact person: "};
const LocalizedText TelephoneCaption = {"Telefon: ", "Telephone: "};
const LocalizedText ContinueButton = {"pokračovat >>>", "continue >>>"};
const LocalizedText ContactReadFailed = {"Uložené kontaktní údaje nelze přečíst.",
                                         "The stored contact details cannot be read."};
const LocalizedText ContactSaveFailed = {"Kontaktní údaje se nepodařilo uložit.",
                                         "The contact details could not be saved."};

const LocalizedText ResetQuestion = {"Opravdu si přejete vynulovat veškeré provedené volby ?",
                                     "Do you wish to delete all items ?"};
const LocalizedText NoModelQuestion = {"Není vybrán typ ústředny, opravdu pokračovat?",
                                       "No data logger selected, do you wish to continue?"};
// The blanks at the start push the shorter first line towards the middle of the longer second one,
// so they need adjusting when either line is reworded. The program's name is fixed in the text,
// whereas WordProcessorNotStarted and its neighbours take it as a marker.
const LocalizedText WordProcessorFailed = {
    "               Nepodařilo se spustit aplikaci \"WordPad.exe\".\r"
    "Vytvořený formulář najdete ve složce odkud je spuštěna tato aplikace.",
    "                    Can`t run \"WordPad.exe\".\r"
    "Please find your Form at folder with this application."};
// Both values are best given in one call, arg(path, reason). With arg(path).arg(reason) a path
// that itself contains a marker is damaged: for "a%2.rtf" the first call leaves two places marked
// %2, and the second puts the reason into both. The same holds for the other texts that combine a
// path or a name with further values.
const LocalizedText DocumentNotSaved = {"Dokument „%1“ se nepodařilo uložit:\n%2",
                                        "The document \"%1\" could not be saved:\n%2"};

// The same words as SaveAnswer, but a separate entry: this one labels the button of the form, the
// other an answer to a question, and either can be reworded without touching the other.
const LocalizedText SaveButton = {"Uložit", "Save"};
const LocalizedText OpenButton = {"Otevřít", "Open"};
// The key combinations are spelled out in the text and not taken from the shortcuts themselves, so
// a changed shortcut has to be changed here too, in both halves.
const LocalizedText SaveHint = {"Uložit objednávku do souboru (Ctrl+S, jinam Ctrl+Shift+S)",
                                "Save the order to a file (Ctrl+S, elsewhere Ctrl+Shift+S)"};
// As in SaveHint, the keys are plain text that must be kept in step with the real shortcuts.
const LocalizedText OpenHint = {
    "Otevřít uloženou objednávku (Ctrl+O); nedávné objednávky: Alt+šipka dolů nebo pravé tlačítko",
    "Open a saved order (Ctrl+O); recent orders: Alt+Down or the right button"};
const LocalizedText NoRecentOrders = {"Žádné nedávné objednávky", "No recent orders"};
const LocalizedText SaveDialogTitle = {"Uložit objednávku", "Save order"};
const LocalizedText OpenDialogTitle = {"Otevřít objednávku", "Open order"};
// Qt's file dialogs read the patterns from the parentheses and show what precedes them as a
// description. The parentheses must therefore stay at the end, around the marker, in both
// languages.
const LocalizedText OrderFileFilter = {"Objednávky RV8 (%1)", "RV8 orders (%1)"};
const LocalizedText DocumentDialogTitle = {"Uložit objednací dokument", "Save order document"};
// Here the pattern is part of the text, so it has to be the same in both halves; otherwise the
// files listed would depend on the language.
const LocalizedText DocumentFileFilter = {"Dokumenty RTF (*.rtf)", "RTF documents (*.rtf)"};
// The three answers SaveAnswer, DiscardAnswer and CancelAnswer fit this question; its last
// sentence asks about saving, so "Save" is the answer that agrees.
const LocalizedText UnsavedQuestion = {"Objednávka „%1“ obsahuje neuložené změny. Uložit je?",
                                       "The order \"%1\" has unsaved changes. Save them?"};
// Written in lower case because it is put inside the quotation marks of a sentence, in place of a
// file name: The order "untitled" has unsaved changes.
const LocalizedText Untitled = {"bez názvu", "untitled"};
const LocalizedText SaveAnswer = {"Uložit", "Save"};
const LocalizedText DiscardAnswer = {"Zahodit", "Discard"};
const LocalizedText CancelAnswer = {"Zrušit", "Cancel"};
const LocalizedText YesAnswer = {"Ano", "Yes"};
const LocalizedText NoAnswer = {"Ne", "No"};
// The pattern is a bare asterisk, so files without an extension match too.
const LocalizedText AllFilesFilter = {"Všechny soubory (*)", "All files (*)"};
const LocalizedText ReplaceQuestion = {"Soubor „%1“ již existuje.\nChcete jej nahradit?",
                                       "\"%1\" already exists.\nDo you want to replace it?"};
// The second marker takes the predicate of the sentence, one of the three phrases that follow.
// With FileChangedByOthers the English half starts: "a.txt" has been changed by another window or
// program since this window opened or saved it. The "\n" puts the choices on a line of their own.
const LocalizedText FileChangedQuestion = {
    "Soubor „%1“ %2 od chvíle, kdy jej toto okno otevřelo nebo uložilo.\n"
    "Přepsat jej přesto, uložit objednávku pod jiným názvem, nebo nic neukládat?",
    "\"%1\" %2 since this window opened or saved it.\n"
    "Replace it anyway, save the order under another name, or save nothing?"};
// This phrase and the next two continue a sentence, so they start in lower case and have no full
// stop. The Czech verbs are masculine to agree with "Soubor" in the question; a new phrase has to
// follow the same pattern.
const LocalizedText FileChangedByOthers = {"byl změněn jiným oknem nebo programem",
                                           "has been changed by another window or program"};
const LocalizedText FileReplacedByLink = {"byl nahrazen odkazem na jiný soubor",
                                          "has been replaced by a link to another file"};
const LocalizedText FileReplacedByOther = {"byl nahrazen něčím jiným",
                                           "has been replaced by something else"};
// This label and SaveAsAnswer repeat the first two choices named in FileChangedQuestion, in the
// same order; if the question is reworded, the labels must still be recognisable in it.
const LocalizedText ReplaceAnswer = {"Přepsat", "Replace"};
const LocalizedText SaveAsAnswer = {"Uložit jako…", "Save As…"};
// The reason follows the "\n" on its own line, so it can be a complete sentence with a capital and
// a full stop, such as DiskFull or FolderMissing.
const LocalizedText OrderNotSaved = {"Objednávku se nepodařilo uložit do „%1“:\n%2",
                                     "The order could not be saved to \"%1\":\n%2"};
const LocalizedText OrderNotOpened = {"Objednávku „%1“ nelze otevřít:\n%2",
                                      "The order \"%1\" cannot be opened:\n%2"};
const LocalizedText DocumentFolderNotWritable = {
    "Do složky „%1“ nelze zapisovat (%2). Zvolte prosím, kam objednací dokument uložit.",
    "The folder \"%1\" cannot be written (%2). Please choose where to save the order document."};
// Adjacent literals are joined with nothing between them, so the blank at the end of the first
// piece is what separates the two sentences. Without it the Czech half would read "%2.Obnovit".
// The other texts split over several literals depend on such blanks in the same way.
const LocalizedText RecoveryQuestion = {
    "Formulář minule skončil dřív, než byla uložena objednávka „%1“, naposledy změněná %2. "
    "Obnovit ji, jak byla?",
    "The order form ended before the order \"%1\" was saved; it was last changed at %2. "
    "Restore it as it was?"};
const LocalizedText RestoreAnswer = {"Obnovit", "Restore"};
// The reason stands between two line breaks, so it has a line to itself, and the place of the copy
// comes last, where a long path does no harm to the sentence.
const LocalizedText RecoveryUnreadable = {
    "Neuloženou objednávku „%1“ nelze obnovit:\n%2\nJejí kopie zůstává v „%3“.",
    "The unsaved order \"%1\" cannot be restored:\n%2\nIts copy is kept in \"%3\"."};
const LocalizedText RecoveryNotWritten = {
    "Záložní kopii neuložené objednávky nelze zapsat (%1). Objednávku si prosím uložte.",
    "The backup copy of the unsaved order cannot be written (%1). Please save the order."};

// The system's words are quoted as they come, so they may be in another language than the sentence
// around them.
const LocalizedText FileUnreadable = {"Soubor nelze přečíst (systém hlásí: „%1“).",
                                      "The file cannot be read (the system says: \"%1\")."};
const LocalizedText FileMissing = {"Soubor neexistuje.", "The file does not exist."};
const LocalizedText FileNoPermission = {"K souboru nemáte potřebná práva.",
                                        "You have no permission for the file."};
const LocalizedText FolderMissing = {"Složka neexistuje.", "The folder does not exist."};
const LocalizedText FolderNoPermission = {"Do složky nemáte právo zapisovat.",
                                          "You have no permission to write to the folder."};
const LocalizedText DiskFull = {"Na disku není dost místa.", "The disk is full."};
const LocalizedText FileNotWritten = {"Soubor nelze zapsat (systém hlásí: „%1“).",
                                      "The file cannot be written (the system says: \"%1\")."};
const LocalizedText FileIsFolder = {"Je to složka, ne soubor.", "It is a folder, not a file."};
const LocalizedText FileNotRegular = {"Není to obyčejný soubor (je to roura nebo zařízení).",
                                      "It is not a regular file (it is a pipe or a device)."};
// The unit is part of the text, so the limit must be given in MB; a limit kept in bytes has to be
// converted first, or 2000000 would be shown as "2000000 MB".
const LocalizedText FileTooLarge = {
    "Soubor je větší než %1 MB; uložená objednávka je mnohem menší.",
    "The file is larger than %1 MB; a saved order is much smaller."};
const LocalizedText FileNotJson = {"Soubor není objednávka (není to JSON, chyba na pozici %1).",
                                   "The file is not an order (not JSON: an error at offset %1)."};
// For content that can be read as JSON but is not an order; content that is not JSON at all has
// FileNotJson, which can also point to a position.
const LocalizedText FileNotOrder = {"Soubor není objednávka tohoto programu.",
                                    "The file is not an order of this program."};
// With a file of version 3 and a program that knows versions up to 2, the markers are 3 and 2, in
// that order. Exchanged, they would make the advice to get a newer program absurd.
const LocalizedText FileUnknownVersion = {
    "Soubor je ve formátu verze %1, tento program zná jen verze do %2. Použijte novější verzi "
    "programu.",
    "The file has format version %1; this program knows versions up to %2. Please use a newer "
    "version of the program."};
const LocalizedText FileBadField = {"Položka „%1“ chybí nebo má nesprávný typ.",
                                    "The field \"%1\" is missing or has the wrong type."};
// The range is written into both halves, not filled in, so it must be changed by hand if the
// number of channels changes. For 17 the text reads "There is no channel 17 (channels are 1 to
// 16)."
const LocalizedText FileBadChannel = {"Kanál %1 neexistuje (kanály jsou 1 až 16).",
                                      "There is no channel %1 (channels are 1 to 16)."};
const LocalizedText FileDuplicateChannel = {"Kanál %1 je v souboru dvakrát.",
                                            "Channel %1 appears twice in the file."};
const LocalizedText FileUnknownModule = {"Kanál %1: neznámý typ vstupního modulu „%2“.",
                                         "Channel %1: unknown input module type \"%2\"."};
// The type was recognised, but the order code stored beside it is another one; an unrecognised
// type has FileUnknownModule.
const LocalizedText FileModuleCodeMismatch = {
    "Kanál %1: typ modulu „%2“ nemá objednací kód „%3“.",
    "Channel %1: the module type \"%2\" does not have the order code \"%3\"."};
// The upper bound is the number of check boxes in AccessorySection, CheckBox1 to CheckBox31. It is
// fixed text, so a further accessory means changing it here as well.
const LocalizedText FileBadAccessory = {"Příslušenství %1 neexistuje (jsou 1 až 31).",
                                        "There is no accessory %1 (they are 1 to 31)."};
const LocalizedText FileAccessoryCodeMismatch = {
    "Příslušenství %1 nemá objednací kód „%2“.",
    "The accessory %1 does not have the order code \"%2\"."};
const LocalizedText FileBadVariant = {"Položka „%1“: varianta %2 neexistuje.",
                                      "The field \"%1\": there is no variant %2."};
// Only the limit is a marker; "a few hundred" is fixed wording and has to remain true if orders
// come to hold more values.
const LocalizedText FileTooManyValues = {
    "Soubor obsahuje více než %1 údajů; uložená objednávka jich má nanejvýš několik stovek.",
    "The file holds more than %1 values; a saved order has a few hundred at most."};
const LocalizedText FileNoteTooLong = {"Kanál %1: poznámka je delší než %2 znaků.",
                                       "Channel %1: the note is longer than %2 characters."};
// The counterpart of FileTooLarge on the saving side. Since the text says that the program does
// not open a larger file, the limit shown here has to be the one that applies when opening.
const LocalizedText OrderTooLargeToSave = {
    "Objednávka by v souboru zabrala více než %1 MB, a takový soubor program neotevře. Zkraťte "
    "prosím poznámky.",
    "The order would take more than %1 MB in the file, and the program does not open such a "
    "file. Please shorten the notes."};

// The second marker takes one of the Stands phrases below. With "order.rtf" and StandsFolder the
// English half reads: order.rtf is a folder, not a file. The last sentence is a promise, so the
// text suits only a refusal made before anything at that path was touched.
const LocalizedText DocumentInTheWay = {
    "Dokument nebyl uložen: %1 je %2, nikoli soubor. Nic na něm nebylo změněno.",
    "The document was not saved: %1 is %2, not a file. Nothing there was changed."};
const LocalizedText WorkingFolderGone = {
    "Dokument nebyl uložen: složka %1, ze které byl objednací formulář spuštěn, již neexistuje.",
    "The document was not saved: the folder %1, from which the order form was started, no "
    "longer exists."};
// Describes a passing state and asks for another try; a lock that does not go away by itself has
// DocumentLockLeft.
const LocalizedText DocumentBusy = {
    "Jiný objednací formulář právě zapisuje dokument %1, proto tato objednávka uložena nebyla. "
    "Vytvořte prosím dokument za chvíli znovu.",
    "Another order form is writing the document %1 at this moment, so this order was not saved. "
    "Please create the document again in a moment."};
// The lock and the user are each named twice. QString::arg() replaces every occurrence of a
// marker, so three values fill all five places: %1 twice, %2 twice and %3 once.
const LocalizedText DocumentLockLeft = {
    "Dokument nebyl uložen: v cestě je zámek %1, který zde zanechal uživatel %2 (%3), a objednací "
    "formulář nesmí ze sdílené složky odstranit soubor jiného uživatele. Požádejte prosím "
    "uživatele %2 nebo správce, aby soubor %1 smazal, a pak dokument vytvořte znovu.",
    "The document was not saved: the lock %1, left behind by the user %2 (%3), is in the way, "
    "and the order form may not remove another user's file from this shared folder. Please ask "
    "%2 or the administrator to delete %1, then create the document again."};
// The two markers are kept apart because the document and the order may be the same file under
// differently written paths.
const LocalizedText DocumentIsOrder = {
    "Dokument nebyl uložen: %1 je sama uložená objednávka %2, kterou by dokument nahradil. "
    "Zvolte prosím pro dokument jiný soubor.",
    "The document was not saved: %1 is the saved order %2 itself, which the document would "
    "replace. Please name another file for the document."};
// The reason is followed directly by a full stop, so one that already ends in a full stop would
// show two. The second line tells where the document is, so the text needs a document that has
// been saved.
const LocalizedText WordProcessorNotStarted = {
    "Textový editor „%1“ nelze spustit: %2.\nDokument je uložen v souboru %3.",
    "The word processor \"%1\" could not be started: %2.\nThe document is saved as %3."};
// Needs an exit status, which the Windows version of WordProcessor::ending() never supplies: it
// returns an empty optional.
const LocalizedText WordProcessorExitStatus = {
    "Textový editor „%1“ skončil s návratovým kódem %2 a dokument nezobrazil.\n"
    "Dokument je uložen v souboru %3.",
    "The word processor \"%1\" ended with exit status %2 without showing the document.\n"
    "The document is saved as %3."};
const LocalizedText WordProcessorKilled = {
    "Textový editor „%1“ byl ukončen signálem %2 a dokument nezobrazil.\n"
    "Dokument je uložen v souboru %3.",
    "The word processor \"%1\" was ended by signal %2 without showing the document.\n"
    "The document is saved as %3."};
const LocalizedText WordProcessorNoWindow = {
    "Textový editor „%1“ dokument do 7,5 sekundy nezobrazil.\nDokument je uložen v souboru %2.",
    "The word processor \"%1\" did not show the document within 7.5 seconds.\n"
    "The document is saved as %2."};

// The Stands phrases fill the place after "is" in DocumentInTheWay and SettingsNotAFile. They are
// therefore in lower case, without a full stop, with the article in English and in the nominative
// in Czech.
const LocalizedText StandsLink = {"symbolický odkaz", "a symbolic link"};
const LocalizedText StandsDanglingLink = {"symbolický odkaz, který nikam nevede",
                                          "a symbolic link that leads nowhere"};
const LocalizedText StandsFolder = {"složka", "a folder"};
const LocalizedText StandsDevice = {"zařízení", "a device"};
const LocalizedText StandsFifo = {"pojmenovaná roura (FIFO)", "a named pipe (FIFO)"};
const LocalizedText StandsSocket = {"soket", "a socket"};
const LocalizedText StandsOther = {"zvláštní položka systému souborů", "a special file"};

const LocalizedText SettingsUnavailable = {"Nastavení v %1 nelze otevřít.",
                                           "The settings in %1 cannot be opened."};
// Singular and plural are separate entries because the noun and the verb both change; whoever
// reports the problem picks one by the number of names, and for the plural joins the names into
// one string for %1.
const LocalizedText SettingsValueNotText = {"Hodnota %1 v %2 není text.",
                                            "The value %1 in %2 is not text."};
const LocalizedText SettingsValuesNotText = {"Hodnoty %1 v %2 nejsou text.",
                                             "The values %1 in %2 are not text."};
const LocalizedText SettingsDamaged = {"Soubor nastavení %1 je poškozený.",
                                       "The settings file %1 is damaged."};
// Ends in a colon and a blank because the reason is appended to it, not inserted. With
// SettingsAccessDenied the end reads "...: access is denied."
const LocalizedText SettingsNotWrittenTo = {"Nastavení nelze zapsat do %1: ",
                                            "The settings cannot be written to %1: "};
// This reason and the next three finish the sentence begun by SettingsNotWrittenTo, hence the
// small first letter and the full stop. DiskFull says much the same as SettingsDiskFull but is a
// sentence of its own, so the two cannot be exchanged.
const LocalizedText SettingsFolderInPlace = {"na místě souboru je složka.",
                                             "a folder stands in the place of the file."};
const LocalizedText SettingsAccessDenied = {"přístup byl odepřen.", "access is denied."};
const LocalizedText SettingsReadOnlyDisk = {"disk je jen pro čtení.", "the disk is read-only."};
const LocalizedText SettingsDiskFull = {"disk je plný.", "the disk is full."};
// Complete without a reason, unlike SettingsNotWrittenTo, so it also serves when none of the four
// reasons applies.
const LocalizedText SettingsNotWritten = {"Nastavení nelze zapsat do %1.",
                                          "The settings cannot be written to %1."};
const LocalizedText SettingsNotAFile = {
    "Nastavení se nečte ani nezapisuje: %1 je %2, nikoli soubor.",
    "The settings are neither read nor written: %1 is %2, not a file."};
// Names the copy as well as the damaged file, so it is true only once the copy exists; without
// one, SettingsDamaged makes no such claim.
const LocalizedText SettingsDamagedKept = {
    "Soubor nastavení %1 nešlo přečíst celý, proto je jeho dřívější obsah uschován v souboru %2.",
    "The settings file %1 could not be read whole, so its earlier content is kept as %2."};
const LocalizedText ContinueWithoutSaving = {"Pokračovat bez uložení", "Continue without saving"};

// Only a count of exactly 1 takes the singular; anything else, 0 included, takes the plural. In
// English 0 gives "0 pieces", 1 gives "1 piece" and 3 gives "3 pieces". The count is not checked,
// so a negative one would be printed as it is.
QString pieces(int count, Language language)
{
    // Both entries have the same Czech half, because the abbreviation does not change with the
    // number. The count alone can thus choose the entry, with no test of the language.
    static const LocalizedText One = {"%1ks", "%1 piece"};
    static const LocalizedText More = {"%1ks", "%1 pieces"};
    return (count == 1 ? One : More).text(language).arg(count);
}

// The 40 rows are 31 check boxes and 9 labels. Their order is the layout, not the numbering:
// CheckBox30 and CheckBox31 come right after CheckBox2. A row is identified by its object name and
// not by the product code in its caption, since KX140 and KX152 each occur in two rows. The size
// has to be changed together with the rows: one row too many does not compile, but one too few
// does, and leaves a last row of null pointers, with no name to find a control by.
const std::array<ControlText, 40> AccessorySection = {{
    {"CheckBox1",
     {"TQR850 - software pro ústředny RV rozšířený - registrační karta",
      "TQR853 - optional PC software for RV system - registration card"}},
    {"CheckBox2",
     {"napájecí adaptér - zvolte si prosím typ    ------- >>>",
      "power supply - choose type please  ------- >>>"}},
    {"CheckBox30",
     {"záložní napájecí zdroj 24V/1.3Ah pro KX200 a KX203",
      "back-up power source 24V/1.3Ah for KX200 and KX203"}},
    {"CheckBox31",
     {"záložní napájecí zdroj 24V/7Ah pro montáž na zeď",
      "back-up power source 24V/7Ah for wall mounting"}},
    {"Label1", {"Příslušenství pro upevnění ústředny: ", "Accessories for data logger mounting: "}},
    {"CheckBox3",
     {"KX137 - držák ústředny na DIN lištu 35mm",
      "KX137 - holder for data logger mounting to DIN 35mm rail"}},
    {"CheckBox4",
     {"KX140 - univerzální držáky pro montáž ústředny a relé desky",
      "KX140 - universal metal wall holders for data logger wall mounting"}},
    {"Label2", {"Volitelná vnitřní vybavení: ", "Optional internal equipment: "}},
    {"CheckBox5",
     {"KX173 - zabudované nezávislé seriové rozhraní pro příjem a vysílání SMS zpráv",
      "KX173 - built-in independent SMS port for GSM modem, for SMS reception and sending"}},
    {"CheckBox6",
     {"KX176 - vnitřní Ethernetové rozhraní",
      "KX176 - built-in LAN interface, connection to Ethernet network"}},
    {"Label3",
     {"Externí převodníky komunikačních rozhraní: ", "External communication converters: "}},
    {"CheckBox7",
     {"KX164 - převodník RS485/RS232 pro sériový port COMx na straně počítače",
      "KX164 - converter RS485/RS232, including ac/dc adapter and terminator R917"}},
    {"CheckBox8",
     {"KX167 - převodník USB/RS485 pro USB rozhraní na straně počítače",
      "KX167 - converter USB/RS485 for USB port at the PC side, including terminator R917"}},
    {"CheckBox9",
     {"KX170 - převodník Ethernet/RS485 s napáječem",
      "KX170 - converter Ethernet/RS485, including ac/dc adapter and terminator R917"}},
    {"Label4",
     {"Příslušenství pro zpracování alarmového signálu ALARM OUT: ",
      "Accessories connectable to ALARM OUT output: "}},
    {"CheckBox10",
     {"KX179 - skříňka externí akustické signalizace", "KX179 - external audio indication unit"}},
    {"CheckBox11",
     {"KX107 - telefonní hlásič alarmů, včetně napáječe",
      "KX107 - telephone voice dialer for alarm reporting, ac/dc adapter included"}},
    {"Label5", {"Modul výstupních relé: ", "Output relays module: "}},
    {"CheckBox12",
     {"KX155 - deska výstupních relé", "KX155 - output relays module with interconnection cable"}},
    {"CheckBox13",
     {"KX152 - komunikační kabel pro externí displej a desku výstupních relé délky 0.6 m",
      "KX152 - connection cable for terminal with display and output relays module with length 0.6 "
      "m"}},
    {"CheckBox14",
     {"KX140 - kovové boční úchyty pro montáž na stěnu nebo jinou pevnou plochu",
      "KX140 - universal metal wall holders for data logger wall mounting"}},
    {"CheckBox15",
     {"KX158 - držák desky relé na DIN lištu 35mm",
      "KX158 - holder for relay module mounting to DIN 35mm rail"}},
    {"CheckBox16",
     {"KX161 - DIN lišta pro modul relé se zvýšenými konzolami pro montáž do skříně KX200, KX203",
      "KX161 - DIN rail for relay module with elevated consoles, for the KX200, KX203 case"}},
    {"Label6", {"Terminály s displejem: ", "Terminals with display: "}},
    {"CheckBox17", {"KX149 - externí displej pro RV8", "KX149 - external display for RV8"}},
    {"CheckBox18",
     {"KX152 - komunikační kabel pro externí displej a desku výstupních relé ------ >>>",
      "KX152 - connection cable for terminal with display and output relays module -- >"}},
    {"CheckBox19",
     {"KX197 - externí terminál s dvouřádkovým alfanumerickým LCD - kabel 2m",
      "KX197 - external display built in a IP54 protection case - cable length 2 m"}},
    {"Label7", {"GSM modem s příslušenstvím: ", "GSM modem and accessories: "}},
    {"CheckBox20",
     {"KX128 - GSM modem Fastrack M1306B, bez příslušenství",
      "KX128 - GSM modem Fastrack M1306B, without accessories"}},
    {"CheckBox21",
     {"KX128/1 - GSM anténa 3dB pro modem Fastrack M1306B, lomená",
      "KX128/1 - antenna for GSM modem WaveCom Fastrack, right-angled"}},
    {"CheckBox22",
     {"KX128/2 - datový kabel pro nastavení GSM modemu Fastrack",
      "KX128/2 - communication cable for GSM modem Fastrack"}},
    {"CheckBox23",
     {"KX128/3 - zdroj 230V/12V pro napájení GSM modemu Fastrack",
      "KX128/3 - ac/dc adapter 230V/12V for GSM modem Fastrack"}},
    {"Label8",
     {"Kryty, kabely a ostatní příslušenství: ", "Covers, cables and other accessories: "}},
    {"CheckBox24",
     {"KX182 - boční kryty kabelů (2ks)", "KX182 - covers of data logger terminals (pair)"}},
    {"CheckBox25",
     {"KX122 - USB kabel propojovací A-B, 1,8m", "KX122 - USB connection cable A-B, 1,8m"}},
    {"CheckBox26",
     {"KX191 - RS232 konektor se svorkami",
      "KX191 - RS232 connector with terminals for RS232 interface"}},
    {"CheckBox27",
     {"KX194 - šroubovák pro snadné připojení vodičů do WAGO svorek",
      "KX194 - screwdriver for easy connection of cables to WAGO terminals"}},
    {"Label9",
     {"Sestavy ve skříni s vyšším stupněm krytí: ",
      "Assemblies in case with higher IP protection: "}},
    {"CheckBox28",
     {"KX200 - skříň s krytím IP65 s držáky na zeď a držáky ústředny bez otvoru ve víku",
      "KX200 - case with IP65 protection with wall holders and data logger holders"}},
    {"CheckBox29",
     {"kalibrační list z akreditované kalibrační laboratoře Tavin",
      "calibration certificate from accredited calibration laboratory TAVIN"}},
}};

} // namespace Texts
