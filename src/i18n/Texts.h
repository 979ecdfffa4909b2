#pragma once

#include "i18n/Language.h"

#include <QString>

#include <array>

// The Czech and English texts of the main window, exactly as shown.

struct LocalizedText
{
    const char *cz; // UTF-8
    const char *en; // UTF-8

    QString text(Language language) const
    {
        return QString::fromUtf8(language == Language::Czech ? cz : en);
    }
};

// One control whose caption the language switch sets.
struct ControlText
{
    const char *objectName;
    LocalizedText caption;
};

namespace Texts {

extern const LocalizedText WindowCaption;      // MainForm
extern const LocalizedText ModelGroupCaption;  // GroupBox1
extern const LocalizedText Kx203Hint;          // CheckBoxKX203 tool tip
extern const LocalizedText GridHeader0;        // column 0, lines joined by "\r"
extern const LocalizedText GridHeader1;        // column 1, lines joined by "\r"
extern const LocalizedText GridHeader3;        // column 3: "\r" then the word
extern const LocalizedText RemoveModule;       // Odebratmodul1
extern const LocalizedText ResetButton;        // BitBtn1
extern const LocalizedText GenerateButton;     // BitBtn2
extern const LocalizedText DiagramButton;      // BitBtn3
extern const LocalizedText AccessoriesCaption; // GroupBox2
extern const LocalizedText PowerOptionsLabel;  // Label17

// What assistive technology (a screen reader) is told of controls that show
// no text of their own; the language button's also serves as its hint.
extern const LocalizedText SwitchLanguage; // SpeedButton1, names the target language
extern const LocalizedText ChannelGrid;    // StringGrid1
extern const LocalizedText ItemPicture;    // Panel2 and Image1
// What a screen reader calls the controls that show no text of their own.
extern const LocalizedText ModulePickerName;  // ComboBox1; %1 the channel
extern const LocalizedText ScrollBarName;     // ScrollBar1
extern const LocalizedText ModelsAndChannels; // Panel1
extern const LocalizedText CommandsPanel;     // Panel4
extern const LocalizedText SavedOrdersPanel;  // Panel5
extern const LocalizedText DiagramWindow;     // ImageForm
extern const LocalizedText ItemDescription;   // %1 the order code, %2 the price
extern const LocalizedText VendorLogo;        // Image2, followed by the web address

// The accessory section in layout order, top to bottom: the 31 check boxes
// CheckBox1..CheckBox31 and the section labels Label1..Label9 (Label17 is
// PowerOptionsLabel above).
extern const std::array<ControlText, 40> AccessorySection;

// The contact details dialog.
extern const LocalizedText ContactCaption;             // KontaktForm
extern const LocalizedText CompanyCaption;             // GroupBox1
extern const LocalizedText AddressCaption;             // GroupBox2
extern const LocalizedText PersonCaption;              // GroupBox3
extern const LocalizedText TelephoneCaption;           // GroupBox4
inline constexpr const char *EmailCaption = "Email: "; // GroupBox5, the same in both languages
extern const LocalizedText ContinueButton;             // Button1
extern const LocalizedText ContactReadFailed;
extern const LocalizedText ContactSaveFailed;

// Questions and warnings of the main window.
extern const LocalizedText ResetQuestion;
extern const LocalizedText NoModelQuestion;
extern const LocalizedText WordProcessorFailed; // WordPad's, lines joined by "\r"
extern const LocalizedText DocumentNotSaved;    // %1 the document's path, %2 the reason

// Saving and opening an order.
extern const LocalizedText SaveButton; // BitBtn4
extern const LocalizedText OpenButton; // BitBtn5
extern const LocalizedText SaveHint;
extern const LocalizedText OpenHint;
extern const LocalizedText NoRecentOrders; // the open button's menu of recent orders
extern const LocalizedText SaveDialogTitle;
extern const LocalizedText OpenDialogTitle;
extern const LocalizedText OrderFileFilter; // %1 the pattern
extern const LocalizedText DocumentDialogTitle;
extern const LocalizedText DocumentFileFilter;
extern const LocalizedText UnsavedQuestion; // %1 the file's name or "untitled"
extern const LocalizedText Untitled;
extern const LocalizedText SaveAnswer;
extern const LocalizedText DiscardAnswer;
extern const LocalizedText CancelAnswer;
extern const LocalizedText YesAnswer;
extern const LocalizedText NoAnswer;
extern const LocalizedText AllFilesFilter;
extern const LocalizedText ReplaceQuestion;     // %1 the file's name
extern const LocalizedText FileChangedQuestion; // %1 the file's name, %2 what happened
extern const LocalizedText FileChangedByOthers; // what happened: written anew
extern const LocalizedText FileReplacedByLink;  // what happened: a link put in its place
extern const LocalizedText FileReplacedByOther; // what happened: something else put there
extern const LocalizedText ReplaceAnswer;
extern const LocalizedText SaveAsAnswer;
extern const LocalizedText OrderNotSaved;             // %1 the path, %2 the reason
extern const LocalizedText OrderNotOpened;            // %1 the path, %2 the reason
extern const LocalizedText DocumentFolderNotWritable; // %1 the folder, %2 the reason

// Unsaved work found at start from a window that ended without saving it.
extern const LocalizedText RecoveryQuestion; // %1 the order's file or "untitled", %2 the time
extern const LocalizedText RestoreAnswer;
extern const LocalizedText RecoveryUnreadable; // %1 the copy, %2 the reason, %3 where it is kept
extern const LocalizedText RecoveryNotWritten; // %1 the reason

// Why an order file cannot be opened; %1, %2 as each text says.
extern const LocalizedText FileUnreadable; // %1 the system's reason, quoted
extern const LocalizedText FileMissing;
extern const LocalizedText FileNoPermission;
extern const LocalizedText FolderMissing;
extern const LocalizedText FolderNoPermission;
extern const LocalizedText DiskFull;
extern const LocalizedText FileNotWritten; // %1 the system's reason, quoted
extern const LocalizedText FileIsFolder;
extern const LocalizedText FileNotRegular;
extern const LocalizedText FileTooLarge; // %1 the limit in MB
extern const LocalizedText FileNotJson;  // %1 the offset
extern const LocalizedText FileNotOrder;
extern const LocalizedText FileUnknownVersion;        // %1 the version found, %2 the newest known
extern const LocalizedText FileBadField;              // %1 the field
extern const LocalizedText FileBadChannel;            // %1 the number found
extern const LocalizedText FileDuplicateChannel;      // %1 the channel
extern const LocalizedText FileUnknownModule;         // %1 channel, %2 the code
extern const LocalizedText FileModuleCodeMismatch;    // %1 channel, %2 type code, %3 order code
extern const LocalizedText FileBadAccessory;          // %1 the number found
extern const LocalizedText FileAccessoryCodeMismatch; // %1 the box, %2 the order code
extern const LocalizedText FileBadVariant;            // %1 the field, %2 the value
extern const LocalizedText FileTooManyValues;         // %1 the limit
extern const LocalizedText FileNoteTooLong;           // %1 channel, %2 the limit in characters
extern const LocalizedText OrderTooLargeToSave;       // %1 the limit in MB

// The order document on disk and its hand-off to the word processor.
extern const LocalizedText DocumentInTheWay;  // %1 the path, %2 what stands there (below)
extern const LocalizedText WorkingFolderGone; // %1 the folder
extern const LocalizedText DocumentBusy;      // %1 the document
// %1 the lock file, %2 the user who left it, %3 since when
extern const LocalizedText DocumentLockLeft;
extern const LocalizedText DocumentIsOrder; // %1 the document's path, %2 the order's
// %1 the program, %2 the system's reason / exit status / signal, %3 the document
extern const LocalizedText WordProcessorNotStarted;
extern const LocalizedText WordProcessorExitStatus;
extern const LocalizedText WordProcessorKilled;
extern const LocalizedText WordProcessorNoWindow; // %1 the program, %2 the document

// What stands where a file belongs, to fill into the sentences above.
extern const LocalizedText StandsLink;
extern const LocalizedText StandsDanglingLink;
extern const LocalizedText StandsFolder;
extern const LocalizedText StandsDevice;
extern const LocalizedText StandsFifo;
extern const LocalizedText StandsSocket;
extern const LocalizedText StandsOther;

// The contact details' store; %1 is where the settings are kept.
extern const LocalizedText SettingsUnavailable;
extern const LocalizedText SettingsValueNotText;  // %1 the value's name, %2 the store
extern const LocalizedText SettingsValuesNotText; // %1 the values' names, %2 the store
extern const LocalizedText SettingsDamaged;
extern const LocalizedText SettingsNotWrittenTo; // followed by one of the four reasons below
extern const LocalizedText SettingsFolderInPlace;
extern const LocalizedText SettingsAccessDenied;
extern const LocalizedText SettingsReadOnlyDisk;
extern const LocalizedText SettingsDiskFull;
extern const LocalizedText SettingsNotWritten;
extern const LocalizedText SettingsNotAFile;    // %1 the path, %2 what stands there
extern const LocalizedText SettingsDamagedKept; // %1 the store, %2 the copy of its old content
extern const LocalizedText ContinueWithoutSaving;

// How many pieces of a set's part the order document lists: "2ks", "2 pieces".
QString pieces(int count, Language language);

// Texts that are the same in both languages.
inline constexpr const char *LanguageGroupCaption = "Choose language: ";
inline constexpr const char *PriceGroupCaption = "Cenová kalkulace bez DPH: ";
inline constexpr const char *VersionLabel = "Version: 1. 4";

} // namespace Texts
