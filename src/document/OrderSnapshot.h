#pragma once

#include "catalogue/Catalogue.h"
#include "i18n/Language.h"

#include <QString>

#include <array>
#include <optional>

// Everything the order document is made from, read off the windows at the
// moment the document is generated.

struct ContactDetails
{
    // The captions of the contact dialog's group boxes, in the UI language,
    // each ending in ": ", and the texts typed into its edits.
    QString companyCaption, company;
    QString addressCaption, address;
    QString personCaption, person;
    QString telephoneCaption, telephone;
    QString emailCaption, email;
};

struct ChannelRow
{
    QString moduleCell; // grid column 1: the three characters of the type code, or empty
    QString indexCell;  // grid column 2: the catalogue row as decimal text, or empty
    QString note;       // grid column 3
};

struct AccessoryState
{
    int tag = 0;     // row of the accessory table, 1..31
    QString caption; // as displayed, in the UI language
    bool checked = false;
    bool enabled = true;
};

struct OrderSnapshot
{
    Language language = Language::Czech;
    ContactDetails contact;
    std::optional<Catalogue::Model> model; // the ticked model box, if any
    std::array<ChannelRow, 16> channels;   // channels 1..16
    // In panel order: CheckBox1, CheckBox2, CheckBox30, CheckBox31, then
    // CheckBox3 .. CheckBox29.
    std::array<AccessoryState, 31> accessories;
    QString adapterText;  // ComboBox2's displayed text
    int adapterIndex = 0; // ComboBox2's selected item
    QString cableText;    // ComboBox3's displayed text
    int cableIndex = 0;   // ComboBox3's selected item
    QString totalLabel;   // Label13's text, e.g. "15990,-"
    int moduleCount = 0;  // fitted modules as the price calculation last counted them
};
