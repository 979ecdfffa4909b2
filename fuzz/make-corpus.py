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


def order(english=False, model=0, ticked=(), adapter=0, cable=0, contacts=None, channels=(),
          raw_tail=b"", own_template=None):
    """channels: (catalogue row, note) of channels 1 on; a row of -1 is none."""
    flags = (1 if english else 0) | model << 1
    if own_template is not None:
        flags |= 32
        raw_tail = own_template
    out = bytes([flags]) + struct.pack("<bb", adapter, cable) + mask(ticked)
    rows = list(channels) + [(-1, "")] * (16 - len(channels))
    out += struct.pack("<16b", *(row for row, _ in rows))
    if contacts is None:
        labels = EN_CAPTIONS if english else CZ_CAPTIONS
        contacts = [x for label in labels for x in (label, "")]
    for value in contacts:
        out += text(value)
    for _, note in rows:
        out += text(note)
    return out + raw_tail


def contacts(company, address, person, telephone, email, english=False):
    labels = EN_CAPTIONS if english else CZ_CAPTIONS
    values = [company, address, person, telephone, email]
    return [x for pair in zip(labels, values) for x in pair]


STANDARD = contacts("Acme Logging s.r.o.", "Prumyslova 12, 612 00 Brno", "Jan Novak",
                    "+420 541 000 111", "jan.novak@example.cz")
KX203_TICKED = (3, 17, 18)


def modules(count):
    return [(row, "") for row in (1, 3, 5, 13, 17, 29, 36, 47, 54, 2, 4, 6, 8, 10, 12, 14)[:count]]


SEEDS = {
    "cz_no_model": order(),
    "en_no_model": order(english=True),
    "cz_rv8": order(model=1, contacts=STANDARD),
    "en_rv8w": order(english=True, model=2,
                     contacts=contacts("Acme", "Main St 1", "J. Smith", "+1 555 0100",
                                       "js@example.com", english=True)),
    "cz_modules": order(model=2, channels=[(1, "tlak v potrubi"), (29, "teplota")]
                        + [(-1, "")] * 13 + [(54, "")]),
    "cz_separators": order(model=1, channels=[(0, ""), (46, "oddelovac")]),
    "cz_kx203": order(model=3, ticked=KX203_TICKED, contacts=STANDARD),
    "en_kx203": order(english=True, model=3, ticked=KX203_TICKED),
    "cz_kx203_two_more": order(model=3, ticked=KX203_TICKED + (25, 1)),
    # The model sets up its boxes whatever the order holds for them.
    "cz_kx203_not_set_up": order(model=3, ticked=(5,)),
    "cz_kx203_excluded_ticked": order(model=3, ticked=KX203_TICKED + (28,)),
    "cz_all_accessories": order(model=1, ticked=PANEL, contacts=STANDARD),
    "en_all_accessories": order(english=True, model=1, ticked=PANEL),
    "cz_kx203_all_accessories": order(model=3, ticked=PANEL),
    "cz_variants_in_range": order(model=1, ticked=(2, 18), adapter=2, cable=2),
    "cz_variants_out_of_range": order(model=1, ticked=(2, 18, 29), adapter=-1, cable=3),
    "cz_variants_far_out": order(model=2, ticked=(2, 18, 29), adapter=127, cable=-128),
    "cz_calibration_8": order(model=1, ticked=(29,), channels=modules(8)),
    "cz_calibration_9": order(model=1, ticked=(29,), channels=modules(9)),
    "cz_sets": order(model=2, ticked=(30, 31)),
    "en_sets": order(english=True, model=2, ticked=(30, 31)),
    "en_rtf_specials": order(
        english=True, model=2,
        contacts=contacts("Back\\slash {and} braces", "Line one\r\nLine two\nLine three",
                          "\\par}{\\rtf1", "+7\t495 000", "\\u1234?\\'e1\\", english=True),
        channels=[(4, "{x}"), (5, "\\")]),
    "cz_line_breaks": order(
        model=1,
        contacts=contacts("a\rb", "a\n\rb", "a\u2028b\u2029c", "\r\n\r\n", "\n"),
        channels=[(1, "one\r\ntwo\rthree\nfour"), (2, "a\tb\u2028")]),
    "cz_controls": order(
        model=1,
        contacts=contacts("a\x00b", "\x01\x1b\x7f", "\u0080\u0085\u009f", "\x0b\x0c", "\x1f"),
        channels=[(0, "x\x08y")]),
    "cz_diacritics": order(
        model=1,
        contacts=contacts("Zámečnictví ŽĎÁR s.r.o.", "Třída Kpt. Jaroše 7", "Jiří Šťastný",
                          "+420 777 123 456", "jiri@example.cz"),
        channels=[(29, "čidlo v kotelně"), (52, "průtok – č. 2 (°C, ±0,5) €")]),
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
        channels=[(3, b"\xf0\x9f\x98")]),
    "en_utf16_surrogates": order(
        english=True, model=2,
        contacts=[("16", "\ud83d"), ("16", "\ude00"), ("16", "\ude00\ud83d"),
                  ("16", "\ud83d\ude00"), ("16", "\uffff\ufffe"), ("16", "\x00"),
                  ("16", b"\x41"), ("16", "\u2028"), ("16", "\\{"), ("16", "\u00a0")],
        channels=[(1, ("16", "\udc00x\ud800"))]),
    "cz_utf16_odd_length": order(
        model=1, contacts=[("16", b"\x59\x01\x61")] + [""] * 9,
        channels=[(-1, ("16", b"\x5c\x00"))]),
    # Direction embeddings, overrides and isolates that a value leaves open.
    "cz_direction_left_open": order(
        model=1,
        contacts=contacts("\u202aAcme", "\u202b", "\u202dx\u202ey", "+420 \u202e123",
                          "\u2066\u2067\u2068a@b.cz"),
        channels=[(1, "\u202e\u2067note"), (-1, "\u202c\u2069")]),
    "cz_typed_placeholders": order(
        model=1,
        contacts=contacts("$_01A", "$_02A$_000", "$_", "$\x01_04A", "$"),
        channels=[(1, "$_01P"), (-1, "$_101")]),
    "cz_rows_outside_catalogue": order(
        model=2, ticked=(29,),
        channels=[(-128, ""), (55, "x"), (127, ""), (-2, ""), (54, ""), (46, ""), (0, "")]),
    "cz_long_texts": order(
        model=1, ticked=(2, 18),
        contacts=contacts("A" * 127, "ř" * 63, "\\" * 127, "}" * 127, "\t" * 127),
        channels=[(1, "\r\n" * 63)] * 16),
    "en_tail_garbage": order(english=True, raw_tail=bytes(range(256))),
    # Templates of their own: cut and unknown tokens, bare CR and LF, more
    # accessory placeholders than boxes.
    "own_template_tokens": order(
        model=1, ticked=(2, 30), contacts=STANDARD,
        own_template=b"$_\r\n$_0\r\n$_00\r\n$_$_01A\r$_000\n$_999 $_100 $_1x1 $_17M $_00M\r\n"
                     b"\r\r\n\n$_16P$_16C$_16K$_16M$_"),
    "own_template_accessories": order(
        model=3, ticked=KX203_TICKED + (29, 31),
        own_template=b"".join(b"$_1%02d\\par\r\n" % n for n in range(1, 100))),
    "own_template_empty": order(english=True, own_template=b""),
    "own_template_binary": order(english=True, model=2, own_template=bytes(range(256)) * 2),
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name in os.listdir(CORPUS):
        if name not in SEEDS:
            os.remove(os.path.join(CORPUS, name))
    for name, data in SEEDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(data)
    print(f"{len(SEEDS)} seeds in {CORPUS}")


if __name__ == "__main__":
    main()
