#!/usr/bin/env python3
"""Draws the program's icon, vortema.png: four equal circles a quarter turn apart around a
centre, like the first steps of a Tetraspirale, in black with blue axes on white.

Pure standard library (zlib), so that the icon can be redrawn anywhere:
    python3 resources/make_icon.py resources/vortema.png 64
"""
import math
import struct
import sys
import zlib

SUPERSAMPLE = 4


def coverage(size):
    """Per pixel RGB of the icon, antialiased by supersampling."""
    n = size * SUPERSAMPLE
    c = n / 2.0
    ring = n * 0.018  # half line width of the circles
    axis = n * 0.012
    circles = []
    for k in range(4):
        angle = math.radians(20 + 90 * k)
        d = n * 0.14
        circles.append((c + d * math.cos(angle), c + d * math.sin(angle), n * 0.27))
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = px * SUPERSAMPLE + sx + 0.5
                    y = py * SUPERSAMPLE + sy + 0.5
                    colour = (255, 255, 255)
                    if abs(x - c) < axis or abs(y - c) < axis:
                        colour = (0, 0, 255)
                    for (cx, cy, r) in circles:
                        if abs(math.hypot(x - cx, y - cy) - r) < ring:
                            colour = (0, 0, 0)
                    for i in range(3):
                        acc[i] += colour[i]
            row.append(tuple(int(round(v / SUPERSAMPLE ** 2)) for v in acc))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "vortema.png"
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 64
    write_png(out, coverage(size))
