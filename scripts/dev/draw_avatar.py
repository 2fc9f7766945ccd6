#!/usr/bin/env python3
"""Draws src/data/image/randomAvatar.png, the neutral avatar picture: a head and shoulders on a light disc.

Plain Python (no imaging library): 4 x 4 supersampling per pixel for smooth edges.
  python3 scripts/dev/draw_avatar.py
"""
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4
DISC = (0xDF, 0xEC, 0xF2)
FIGURE = (0x9A, 0xAB, 0xB5)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "src", "data", "image", "randomAvatar.png")


def colour_at(x, y):
    """Colour of a point in the unit square, or None outside the disc."""
    cx, cy = x - 0.5, y - 0.5
    if cx * cx + cy * cy > 0.25:
        return None
    head = (x - 0.5) ** 2 + (y - 0.39) ** 2 <= 0.16 ** 2
    shoulders = y >= 0.62 and ((x - 0.5) / 0.3) ** 2 + ((y - 0.92) / 0.32) ** 2 <= 1
    return FIGURE if head or shoulders else DISC


def pixel(px, py):
    r = g = b = a = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour_at((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
            if c:
                r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
    if not a:
        return (0, 0, 0, 0)
    return (r // a, g // a, b // a, 255 * a // (SAMPLES * SAMPLES))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\0" + bytes(v for x in range(SIZE) for v in pixel(x, y)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(OUT, "wb") as f:
        f.write(png)
    print(f"{OUT}: {len(png)} bytes")


if __name__ == "__main__":
    main()
