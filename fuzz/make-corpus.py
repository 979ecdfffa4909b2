#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_document into fuzz/corpus/.

Each seed is an order in the input layout that fuzz_document.cpp describes;
the files are committed, so this script is only needed to change or add one.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

# Panel order of the accessory boxes: position -> tag.
PANEL = [1, 2, 30, 31] + list(range(3, 30))
CONTACT_FIELDS = 10  # five captions and five fields
TEXTS_BEFORE_CHANNELS = CONTACT_FIELDS + 3  # adapter, cable, total

CZ_CAPTIONS = ["Název firmy: ", "Adresa: ", "Kontaktní osoba: ", "Telefon: ", "Email: "]
EN_CAPTIONS = ["Company name: ", "Address: ", "Contact person: ", "Telephone: ", "Email: "]


def utf8(text):
    data = text.encode("utf-8", "surrogatepass") if isinstance(text, str) else text
    assert len(data) < 128, text
    return bytes([len(data)]) + data


def utf16(text):
    data = text.encode("utf-16-le", "surrogatepass") if isinstance(text, str) else text
    assert len(data) < 128, text
    return bytes([0x80 | len(data)]) + data


def text(value):
    """A str goes in as UTF-8, bytes as they are (UTF-8 header), a tuple
    ("16", x) as UTF-16."""
    if isinstance(value, tuple):
        return utf16(value[1])
    return utf8(value)


def mask(tags):
    bits = 0
    for position, tag in enumerate(PANEL):
        if tag in tags:
            bits |= 1 << position
    return struct.pack("<I", bits)


def order(english=False, model=0, ticked=(), disabled=(), adapter=0, cable=0, modules=0,
          contacts=None, adapter_text="E3284   (21V / 1A)", cable_text="0.6 m",
          total="0,-", channels=(), captions=None, tags=None, raw_tail=b"",
          own_template=None):
    flags = (1 if english else 0) | model << 1
    if own_template is not None:
        flags |= 32
        raw_tail = own_template
    if captions is not None:
        flags |= 8
    if tags is not None:
        flags |= 16
    out = bytes([flags]) + struct.pack("<bbb", adapter, cable, modules)
    out += mask(ticked) + mask(disabled)
    if tags is not None:
        out += struct.pack("<31b", *tags)
    if contacts is None:
        labels = EN_CAPTIONS if english else CZ_CAPTIONS
        contacts = [x for label in labels for x in (label, "")]
    for value in contacts:
        out += text(value)
    out += text(adapter_text) + text(cable_text) + text(total)
    rows = list(channels) + [("", "", "")] * (16 - len(channels))
    for module_cell, index_cell, note in rows:
        out += text(module_cell) + text(index_cell) + text(note)
    if captions is not None:
        for value in captions:
            out += text(value)
    return out + raw_tail


def contacts(company, address, person, telephone, email, english=False):
    labels = EN_CAPTIONS if english else CZ_CAPTIONS
    values = [company, address, person, telephone, email]
    return [x for pair in zip(labels, values) for x in pair]


STANDARD = contacts("Acme Logging s.r.o.", "Prumyslova 12, 612 00 Brno", "Jan Novak",
                    "+420 541 000 111", "jan.novak@example.cz")
KX203_TICKED = (3, 17, 18)
KX203_DISABLED = (3, 17, 18, 28)

SEEDS = {
    "cz_no_model": order(),
    "en_no_model": order(english=True),
    "cz_rv8": order(model=1, contacts=STANDARD, total="15990,-"),
    "en_rv8w": order(english=True, model=2, total="18980,-",
                     contacts=contacts("Acme", "Main St 1", "J. Smith", "+1 555 0100",
                                       "js@example.com", english=True)),
    "cz_modules": order(model=2, modules=3, total="21398,-",
                        channels=[("L  ", "1", "tlak v potrubi"), ("T  ", "29", "teplota")]
                        + [("", "", "")] * 13 + [("MB ", "54", "")]),
    "cz_separators": order(model=1, channels=[("---", "0", ""), ("---", "46", "oddelovac")]),
    "cz_kx203": order(model=3, ticked=KX203_TICKED, disabled=KX203_DISABLED,
                      contacts=STANDARD, total="23050,-"),
    "en_kx203": order(english=True, model=3, ticked=KX203_TICKED, disabled=KX203_DISABLED),
    "cz_kx203_two_more": order(model=3, ticked=KX203_TICKED + (25, 1),
                               disabled=KX203_DISABLED, total="25990,-"),
    # The model without the boxes it sets up: no assembly line, N = count - 2.
    "cz_kx203_not_set_up": order(model=3, ticked=(5,)),
    "cz_kx203_enabled": order(model=3, ticked=KX203_TICKED + (28,)),
    "cz_all_accessories": order(model=1, ticked=PANEL, contacts=STANDARD, total="87380,-"),
    "en_all_accessories": order(english=True, model=1, ticked=PANEL),
    "cz_all_disabled": order(model=2, ticked=PANEL, disabled=PANEL),
    "cz_variants_in_range": order(model=1, ticked=(2, 18), adapter=2, cable=2,
                                  adapter_text="E7025   (24V / 2.5A)", cable_text="10 m"),
    "cz_variants_out_of_range": order(model=1, ticked=(2, 18, 29), adapter=-1, cable=3,
                                      modules=-128, adapter_text="E", cable_text=""),
    "cz_variants_far_out": order(model=2, ticked=(2, 18, 29), adapter=127, cable=-128,
                                 modules=127, adapter_text="", cable_text="x" * 100),
    "cz_calibration_8": order(model=1, ticked=(29,), modules=8),
    "cz_calibration_9": order(model=1, ticked=(29,), modules=9),
    "cz_sets": order(model=2, ticked=(30, 31)),
    "en_sets": order(english=True, model=2, ticked=(30, 31)),
    "en_rtf_specials": order(
        english=True, model=2,
        contacts=contacts("Back\\slash {and} braces", "Line one\r\nLine two\nLine three",
                          "\\par}{\\rtf1", "+7\t495 000", "\\u1234?\\'e1\\", english=True),
        channels=[("a\\", "4", "{x}"), ("}}}", "5", "\\")]),
    "cz_line_breaks": order(
        model=1,
        contacts=contacts("a\rb", "a\n\rb", "a\u2028b\u2029c", "\r\n\r\n", "\n"),
        channels=[("\r", "1", "one\r\ntwo\rthree\nfour"), ("\t\t", "2", "a\tb\u2028")]),
    "cz_controls": order(
        model=1,
        contacts=contacts("a\x00b", "\x01\x1b\x7f", "\u0080\u0085\u009f", "\x0b\x0c", "\x1f"),
        channels=[("\x00\x00\x00", "\x00", "x\x08y")], total="\x00"),
    "cz_diacritics": order(
        model=1,
        contacts=contacts("Zámečnictví ŽĎÁR s.r.o.", "Třída Kpt. Jaroše 7", "Jiří Šťastný",
                          "+420 777 123 456", "jiri@example.cz"),
        channels=[("T  ", "29", "čidlo v kotelně"), ("FV ", "52", "průtok – č. 2 (°C, ±0,5) €")]),
    "cz_code_page_upper_half": order(
        model=1,
        contacts=contacts(bytes(range(0xA0, 0xC0)).decode("cp1250"),
                          bytes(range(0xC0, 0xE0)).decode("cp1250"),
                          bytes(range(0xE0, 0x100)).decode("cp1250"),
                          bytes(b for b in range(0x80, 0xA0)
                                if b not in (0x81, 0x83, 0x88, 0x90, 0x98)).decode("cp1250"),
                          "\u0081\u0083\u0088\u0090\u0098")),
    "en_outside_code_page": order(
        english=True, model=1,
        contacts=contacts("Иван Петров", "中文 地址", "ñ ß ø", "\uff71\ufffd\ufeff",
                          "ok 😀", english=True)),
    "cz_invalid_utf8": order(
        model=1,
        contacts=contacts(b"\xff\xfe", b"\xc0\xaf", b"\xe2\x82", b"\xed\xa0\x80\xed\xb0\x80",
                          b"\xf4\x90\x80\x80\x80"),
        channels=[(b"\x80", b"\xc3", b"\xf0\x9f\x98")]),
    "en_utf16_surrogates": order(
        english=True, model=2,
        contacts=[("16", "\ud83d"), ("16", "\ude00"), ("16", "\ude00\ud83d"),
                  ("16", "\ud83d\ude00"), ("16", "\uffff\ufffe"), ("16", "\x00"),
                  ("16", b"\x41"), ("16", "\u2028"), ("16", "\\{"), ("16", "\u00a0")],
        channels=[(("16", "\udbff"), ("16", "1"), ("16", "\udc00x\ud800"))]),
    "cz_utf16_odd_length": order(
        model=1, contacts=[("16", b"\x59\x01\x61")] + [""] * 9,
        channels=[(("16", b"\x00\xd8\x00"), "", ("16", b"\x5c\x00"))]),
    "cz_typed_placeholders": order(
        model=1,
        contacts=contacts("$_01A", "$_02A$_000", "$_", "$\x01_04A", "$"),
        channels=[("$_0", "1", "$_01P"), ("", "", "$_101")], total="$_133",
        adapter_text="$_101", cable_text="_"),
    "cz_nonsense_cells": order(
        model=2,
        channels=[("ABCDEFGHIJ", "-1", ""), ("", "55", "x"), ("L", "999999999999", ""),
                  ("", "+3", ""), ("", " 7", ""), ("", "0x1", ""), ("", "\u0663", ""),
                  ("", "abc", ""), ("---", "46 ", ""), ("", "2147483648", ""),
                  ("", "-0", ""), ("", "1e1", ""), ("", "\uff11", ""), ("", "00054", ""),
                  ("", "54\x00", ""), ("VM101", "\t3", "")]),
    "cz_typed_captions": order(
        model=1, ticked=PANEL,
        captions=["", "\\", " - ", "--", "a - b - c", "x--y--z", "{", "}", "$_101",
                  "\r\n", "\t", "ř" * 40] + ["c%d" % i for i in range(19)]),
    "en_typed_captions": order(english=True, model=3, ticked=PANEL,
                               captions=[("16", "\ud800")] * 31),
    "cz_typed_tags": order(
        model=3, ticked=PANEL,
        tags=[0, -1, 32, 99, 2, 2, 18, 18, 29, 29, 30, 31, 30, 31, -128, 127, 3, 3, 17, 17,
              28, 28, 1, 1, 5, 6, 7, 8, 9, 10, 11]),
    "en_typed_tags": order(english=True, model=1, ticked=PANEL, tags=[0] * 31),
    "cz_total_specials": order(model=1, total="\\b0}{ $_102\r\n\t😀"),
    "cz_long_texts": order(
        model=1, ticked=(2, 18), adapter_text="E3284" + "\\" * 120, cable_text="{" * 127,
        contacts=contacts("A" * 127, "ř" * 63, "\\" * 127, "}" * 127, "\t" * 127),
        channels=[("x" * 127, "1" * 127, "\r\n" * 63)] * 16),
    "en_tail_garbage": order(english=True, raw_tail=bytes(range(256))),
    # Templates of their own: cut and unknown tokens, bare CR and LF, more
    # accessory placeholders than boxes.
    "own_template_tokens": order(
        model=1, ticked=(2, 30), contacts=STANDARD,
        own_template=b"$_\r\n$_0\r\n$_00\r\n$_$_01A\r$_000\n$_999 $_100 $_1x1 $_17M $_00M\r\n"
                     b"\r\r\n\n$_16P$_16C$_16K$_16M$_"),
    "own_template_accessories": order(
        model=3, ticked=KX203_TICKED + (29, 31), disabled=KX203_DISABLED,
        own_template=b"".join(b"$_1%02d\\par\r\n" % n for n in range(1, 100))),
    "own_template_empty": order(english=True, own_template=b""),
    "own_template_binary": order(english=True, model=2, own_template=bytes(range(256)) * 2),
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(data)
    print(f"{len(SEEDS)} seeds in {CORPUS}")


if __name__ == "__main__":
    main()
