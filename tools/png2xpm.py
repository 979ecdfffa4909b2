#!/usr/bin/env python3
"""Converts a PNG glyph into an XPM image that the program compiles in.

    png2xpm.py input.png output.xpm name [background]

The window shows its glyphs from XPM data built into the program, so that
opening the window decodes no image file. XPM holds a palette and one fully
transparent colour: pixels that are partly transparent are blended onto the
window background (#efefef unless given), nearly transparent ones become
transparent, and the palette is reduced to at most 255 colours.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG file')
    pos, idat, palette, trns = 8, b'', None, None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
        elif kind == b'PLTE':
            palette = [tuple(chunk[i:i + 3]) for i in range(0, len(chunk), 3)]
        elif kind == b'tRNS':
            trns = chunk
        elif kind == b'IDAT':
            idat += chunk
    if depth != 8 or interlace:
        raise SystemExit(f'{path}: only 8-bit, non-interlaced PNG files are supported')
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if colour == 6:
                pixels.append(tuple(px))
            elif colour == 2:
                pixels.append((*px, 255))
            elif colour == 4:
                pixels.append((px[0], px[0], px[0], px[1]))
            elif colour == 0:
                pixels.append((px[0], px[0], px[0], 255))
            else:
                alpha = trns[px[0]] if trns and px[0] < len(trns) else 255
                pixels.append((*palette[px[0]], alpha))
    return width, height, pixels


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__)
    source, target, name = sys.argv[1:4]
    background = sys.argv[4] if len(sys.argv) == 5 else '#efefef'
    bg = tuple(int(background[i:i + 2], 16) for i in (1, 3, 5))
    width, height, pixels = read_png(source)

    def flatten(pixel, step):
        r, g, b, a = pixel
        if a < 64:
            return None
        blend = [(c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), bg)]
        return tuple(min(255, (c + step // 2) // step * step) for c in blend)

    step = 1
    while True:
        flat = [flatten(p, step) for p in pixels]
        colours = sorted({c for c in flat if c is not None})
        if len(colours) <= 255:
            break
        step *= 2

    symbols = [chr(c) for c in range(35, 127) if chr(c) not in '"\\']
    per_pixel = 1 if len(colours) + 1 <= len(symbols) else 2
    codes = [symbols[i] if per_pixel == 1 else symbols[i // len(symbols)] + symbols[i % len(symbols)]
             for i in range(len(colours) + 1)]
    index = {c: codes[i + 1] for i, c in enumerate(colours)}
    lines = [f'{width} {height} {len(colours) + 1} {per_pixel}', f'{codes[0]} c None']
    lines += [f'{index[c]} c #{c[0]:02x}{c[1]:02x}{c[2]:02x}' for c in colours]
    for y in range(height):
        lines.append(''.join(codes[0] if c is None else index[c] for c in flat[y * width:(y + 1) * width]))
    with open(target, 'w') as out:
        out.write('/* XPM */\n')
        out.write(f'/* Rendered from {source.split("/")[-1]} by tools/png2xpm.py; do not edit. */\n')
        out.write(f'static const char *const {name}[] = {{\n')
        out.write(',\n'.join(f'"{line}"' for line in lines))
        out.write('\n};\n')


if __name__ == '__main__':
    main()
