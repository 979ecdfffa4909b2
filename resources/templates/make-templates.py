#!/usr/bin/env python3
"""Writes the two order templates, SABLONA_CZ.rtf and SABLONA_EN.rtf.

The templates are plain 8-bit RTF: 84 lines joined by CR LF, the last one a
single blank with no line break after it. Accented letters of the fixed texts
are written as \\'xx escapes of their Windows-1250 codes, so the files stay
pure ASCII. Placeholders are "$_" plus three characters; the program fills
them line by line, so each one must stay on one line, and the accessory
placeholders $_101..$_133 must stay consecutive, one to a line.

Run it from anywhere; it writes next to itself:  python3 make-templates.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

CHANNELS = range(1, 17)
ACCESSORY_LINES = [f"$_{number}\\par" for number in range(101, 134)]

HEADER_CZ = (
    r"{\rtf1\ansi\ansicpg1250\deff0\deflang1029"
    r"{\fonttbl{\f0\fmodern\fprq1\fcharset238{\*\fname Courier New;}Courier New CE;}"
    r"{\f1\fmodern\fprq1\fcharset0 Courier New;}}"
)
HEADER_EN = (
    r"{\rtf1\ansi\ansicpg1250\deff0\deflang1029"
    r"{\fonttbl{\f0\fmodern\fprq1\fcharset238{\*\fname Courier New;}Courier New CE;}}"
)

# The company line sits right behind the body set-up: no paragraph of its own.
CONTACT_LINES = [
    r"\viewkind4\uc1\pard\nowidctlpar\lang1033\f0\fs16 $_01A\par",
    r"$_02A\par",
    r"$_03A\par",
    r"$_04A\par",
    r"\par",
]


def channel_number(channel):
    # Right-aligned in two characters: " 1:" .. " 9:", "10:" .. "16:".
    return f"{channel:2d}:"


# Czech rows: code still bold, the two tabs after it in font 1 (the plain
# Courier New) so the column stays put; then order code, price and note.
def row_cz(channel):
    n = f"{channel:02d}"
    return (f"\\b {channel_number(channel)}\\tab\\tab $_{n}M\\f1\\tab\\tab\\b0\\f0 "
            f"$_{n}K\\tab\\tab $_{n}C\\tab\\tab $_{n}P\\par")


# English rows have no price column and stay in font 0.
def row_en(channel):
    n = f"{channel:02d}"
    return (f"\\b {channel_number(channel)}\\b0\\tab\\tab\\b $_{n}M \\b0\\tab\\tab "
            f"$_{n}K\\tab\\tab $_{n}P\\par")


RULE_CZ = "_" * 75 + r"\par"  # as wide as the columns with the price
RULE_EN = "_" * 60 + r"\par"

CZ = (
    [HEADER_CZ]
    + CONTACT_LINES
    + [
        # Objednací formulář
        r"\fs32\tab\tab\ul\b Objednac\'ed formul\'e1\'f8\ulnone\b0\par",
        r"\par",
        # Záznamová ústředna: <model> <price>
        r"\b\fs24 Z\'e1znamov\'e1 \'fast\'f8edna:\b0  \fs32 $_000\tab\fs20 $_00C\par",
        r"\par",
        # Číslo / vstupního / kanálu, Typ / vstupního / modulu, Objednací kód, Cena, Poznámka
        r"\b\fs16\'c8\'edslo\tab\tab Typ\par",
        r"vstupn\'edho\tab vstupn\'edho\tab Objednac\'ed\tab Cena\tab\tab Pozn\'e1mka\par",
        r"kan\'e1lu\tab\tab modulu\tab\tab k\'f3d\b0\par",
        RULE_CZ,
    ]
    + [line for channel in CHANNELS for line in (row_cz(channel), RULE_CZ)]
    + [
        r"\par",
        # Příslušenství za příplatek:
        r"\ul\b\fs20 P\'f8\'edslu\'9aenstv\'ed za p\'f8\'edplatek:\ulnone\b0\par",
        r"\fs16",
    ]
    + ACCESSORY_LINES
    + ["}", " "]
)

EN = (
    [HEADER_EN]
    + CONTACT_LINES
    + [
        r"\fs32\tab\tab\ul\b Ordering form\ulnone\b0\par",
        r"\par",
        r"\b\fs24 Data logger:\b0  \fs32 $_000\par",
        r"\par",
        r"\b\fs16 Input\tab\tab Input\par",
        r"module\tab\tab module\tab\tab Ordering\tab Note\par",
        r"number\tab\tab type\tab\tab code\b0\par",
        RULE_EN,
    ]
    + [line for channel in CHANNELS for line in (row_en(channel), RULE_EN)]
    + [
        r"\par",
        r"\ul\b\fs20 Accessories:\ulnone\b0\par",
        r"\fs16",
    ]
    + ACCESSORY_LINES
    + ["}", " "]
)


def write(name, lines):
    assert len(lines) == 84, (name, len(lines))
    data = "\r\n".join(lines).encode("ascii")
    with open(os.path.join(HERE, name), "wb") as file:
        file.write(data)
    print(f"{name}: {len(data)} bytes, {data.count(b'$_')} placeholders")


write("SABLONA_CZ.rtf", CZ)
write("SABLONA_EN.rtf", EN)
