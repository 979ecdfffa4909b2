#!/usr/bin/env python3
"""Makes the Windows icon of the program from the rendered PNG icons.

    png2ico.py output.ico input.png...

Each input becomes one image of the icon. Images below 256 pixels are stored
as 32-bit bitmaps with their alpha channel, which every Windows reads; the
256-pixel one stays PNG-compressed, as Windows expects for that size.
resources/render.sh runs it on resources/desktop/formular-{16,24,32,48,256}.png.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png2xpm import read_png  # noqa: E402


def bitmap(width, height, pixels):
    """A device-independent bitmap as an icon holds it: BGRA rows from the
    bottom up, then the 1-bit AND mask (unused with alpha, all zero)."""
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    mask_stride = ((width + 31) // 32) * 4
    return header + b''.join(rows) + bytes(mask_stride * height)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    output, inputs = sys.argv[1], sys.argv[2:]
    images = []
    for path in inputs:
        width, height, pixels = read_png(path)
        if width != height or width > 256:
            raise SystemExit(f'{path}: an icon image is square and at most 256 pixels')
        data = open(path, 'rb').read() if width == 256 else bitmap(width, height, pixels)
        images.append((width, data))
    images.sort()

    offset = 6 + 16 * len(images)
    directory, blobs = b'', b''
    for size, data in images:
        side = 0 if size == 256 else size  # 0 stands for 256
        directory += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    with open(output, 'wb') as ico:
        ico.write(struct.pack('<HHH', 0, 1, len(images)) + directory + blobs)


if __name__ == '__main__':
    main()
