#!/usr/bin/env python3
"""Writes the program's icon as SVG and as PNG in the usual sizes from one description.

The icon: a dark blue rounded square, a cylindrical tank with water and an air bubble rising
in it. Each shape is described once; the SVG states it, a small supersampling rasteriser paints
it into the PNG files (no image library needed). Output: packaging/icons/torvaneski.svg and
packaging/icons/<size>/torvaneski.png. The same run always writes the same bytes.
"""
import os
import struct
import sys
import zlib

# Shapes on a 64 x 64 canvas, painted in order: (kind, parameters, colour).
SHAPES = [
    ("rrect", (2, 2, 60, 60, 10), (0x1F, 0x3A, 0x6E)),   # background
    ("rrect", (14, 12, 36, 42, 6), (0xE8, 0xEE, 0xF4)),  # tank wall
    ("rrect", (17, 15, 30, 36, 4), (0xFF, 0xFF, 0xFF)),  # tank inside
    ("rrect", (17, 27, 30, 24, 4), (0x3C, 0x8D, 0xD0)),  # water
    ("rect", (17, 27, 30, 4), (0x5F, 0xA8, 0xE0)),       # water surface
    ("circle", (27, 42, 3.2), (0xFF, 0xFF, 0xFF)),       # bubbles
    ("circle", (35, 36, 2.4), (0xFF, 0xFF, 0xFF)),
    ("circle", (30, 32, 1.6), (0xFF, 0xFF, 0xFF)),
    ("rect", (8, 46, 8, 4), (0xE8, 0xEE, 0xF4)),         # inflow pipe
    ("rect", (48, 22, 8, 4), (0xE8, 0xEE, 0xF4)),        # outflow pipe
]
SIZES = [16, 24, 32, 48, 64, 128, 256]


def inside(kind, p, x, y):
    if kind == "rect":
        return p[0] <= x < p[0] + p[2] and p[1] <= y < p[1] + p[3]
    if kind == "circle":
        return (x - p[0]) ** 2 + (y - p[1]) ** 2 <= p[2] ** 2
    if kind == "rrect":
        left, top, w, h, r = p
        if not (left <= x < left + w and top <= y < top + h):
            return False
        cx = min(max(x, left + r), left + w - r)
        cy = min(max(y, top + r), top + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    raise ValueError(kind)


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for kind, p, c in SHAPES:
        fill = "#%02x%02x%02x" % c
        if kind == "rect":
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (*p, fill))
        elif kind == "rrect":
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (*p, fill))
        else:
            parts.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (*p, fill))
    parts.append("</svg>\n")
    return "\n".join(parts)


def png(size, samples=4):
    rows = []
    scale = 64.0 / size
    for py in range(size):
        row = bytearray([0])  # filter type none
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    colour = None
                    for kind, p, c in SHAPES:
                        if inside(kind, p, x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = samples * samples
            alpha = acc[3] // n
            if alpha:
                # Colour averaged over the covered samples only, so the edges do not darken.
                covered = acc[3] // 255
                row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered, alpha])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    if len(sys.argv) > 1:
        root = sys.argv[1]
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "torvaneski.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        folder = os.path.join(root, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "torvaneski.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
