#!/usr/bin/env python3
"""Draws the game's desktop icon, a puck on the ice, into packaging/icons/SIZE.png
at the sizes a desktop looks for. Run by hand when the icon changes; the
pictures are committed, so a build needs nothing but the PNGs."""
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SAMPLES = 4  # per side of a pixel: smooth edges without a drawing library


def inside_rounded_square(x, y, radius=0.2):
    # The unit square with rounded corners.
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and 0 <= x <= 1 and 0 <= y <= 1


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def colour_at(x, y):
    """The icon's colour at a point of the unit square (y down), or None outside."""
    if not inside_rounded_square(x, y):
        return None
    # The puck: a black disc seen from the stands, its top lit from above.
    cx, top, rx, ry, height = 0.5, 0.5, 0.33, 0.15, 0.12
    if in_ellipse(x, y, cx, top, rx, ry):
        shine = max(0.0, 1 - ((x - 0.42) ** 2 + (y - top + 0.04) ** 2) / 0.04)
        grey = int(58 + 40 * shine)
        return (grey, grey, grey + 6)
    if abs(x - cx) <= rx and (top <= y <= top + height or in_ellipse(x, y, cx, top + height, rx, ry)):
        return (22, 22, 26)
    # Its shadow on the ice.
    if in_ellipse(x, y, cx + 0.03, top + height + 0.05, rx * 1.05, ry * 0.8):
        return (150, 182, 204)
    # The ice: the centre line and a face-off circle under the puck.
    if abs(y - 0.24) < 0.035:
        return (206, 40, 48)
    ring = ((x - 0.5) ** 2 + (y - 0.58) ** 2) ** 0.5
    if abs(ring - 0.40) < 0.02:
        return (48, 96, 190)
    shade = int(24 * y)
    return (236 - shade, 246 - shade, 252 - shade // 2)


def draw(size):
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray([0])  # no PNG filter
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, f"{size}.png"), "wb") as f:
            f.write(draw(size))
