#!/usr/bin/env python3
"""Draws the program's icon, org.vortema.Vortema: four equal circles a quarter turn apart around
a centre, like the first steps of a Tetraspirale, in black over blue axes on a white tile.

One list of shapes gives both the scalable SVG and the PNGs of the icon theme (48, 128 and 256
pixels, antialiased by supersampling), so that they always show the same picture. Pure standard
library (zlib), so that the icon can be redrawn anywhere:

    python3 resources/make_icon.py            # rewrites resources/icons/hicolor/
    python3 resources/make_icon.py OUT_DIR    # writes OUT_DIR/scalable/apps/..., OUT_DIR/48x48/...
"""
import math
import os
import struct
import sys
import zlib

APP_ID = "org.vortema.Vortema"
PNG_SIZES = (48, 128, 256)
VIEW = 256.0  # the shapes are given on a 256 x 256 grid

WHITE = (255, 255, 255)
BORDER = (176, 176, 176)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)

# The tile: a rounded square with a thin grey edge (centred on its outline, as SVG strokes are).
TILE = dict(x=18.0, y=18.0, size=220.0, radius=40.0, edge=4.0)
# The axes through the centre, and the circles: centre offset, radius and line width.
AXIS = dict(start=40.0, end=216.0, width=3.0)
CIRCLE_OFFSET = 30.0
CIRCLE_RADIUS = 58.0
CIRCLE_WIDTH = 8.0
CENTRE = VIEW / 2


def circles():
    for k in range(4):
        angle = math.radians(20 + 90 * k)
        yield (CENTRE + CIRCLE_OFFSET * math.cos(angle), CENTRE + CIRCLE_OFFSET * math.sin(angle))


def svg():
    t = TILE
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="#%02x%02x%02x" '
        'stroke="#%02x%02x%02x" stroke-width="%g"/>'
        % ((t["x"], t["y"], t["size"], t["size"], t["radius"], t["radius"]) + WHITE + BORDER
           + (t["edge"],)),
        '  <g stroke="#%02x%02x%02x" stroke-width="%g">' % (BLUE + (AXIS["width"],)),
        '    <line x1="%g" y1="%g" x2="%g" y2="%g"/>' % (AXIS["start"], CENTRE, AXIS["end"], CENTRE),
        '    <line x1="%g" y1="%g" x2="%g" y2="%g"/>' % (CENTRE, AXIS["start"], CENTRE, AXIS["end"]),
        "  </g>",
        '  <g fill="none" stroke="#%02x%02x%02x" stroke-width="%g">' % (BLACK + (CIRCLE_WIDTH,)),
    ]
    for (cx, cy) in circles():
        lines.append('    <circle cx="%.3f" cy="%.3f" r="%g"/>' % (cx, cy, CIRCLE_RADIUS))
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines)


def tile_distance(x, y):
    """Signed distance from the tile's outline: negative inside."""
    t = TILE
    half = t["size"] / 2
    cx, cy = t["x"] + half, t["y"] + half
    qx = abs(x - cx) - (half - t["radius"])
    qy = abs(y - cy) - (half - t["radius"])
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - t["radius"]


def sample(x, y):
    """Colour and opacity at one point of the 256 grid, painted in the SVG's order."""
    d = tile_distance(x, y)
    half_edge = TILE["edge"] / 2
    if d > half_edge:
        return None
    colour = WHITE
    if d > -half_edge:
        return BORDER
    half_axis = AXIS["width"] / 2
    if AXIS["start"] <= x <= AXIS["end"] and abs(y - CENTRE) < half_axis:
        colour = BLUE
    if AXIS["start"] <= y <= AXIS["end"] and abs(x - CENTRE) < half_axis:
        colour = BLUE
    for (cx, cy) in circles():
        if abs(math.hypot(x - cx, y - cy) - CIRCLE_RADIUS) < CIRCLE_WIDTH / 2:
            colour = BLACK
    return colour


def raster(size):
    """Rows of RGBA bytes, each pixel the average of a grid of samples."""
    grid = max(4, 512 // size)
    scale = VIEW / (size * grid)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0]
            covered = 0
            for sy in range(grid):
                y = (py * grid + sy + 0.5) * scale
                for sx in range(grid):
                    c = sample((px * grid + sx + 0.5) * scale, y)
                    if c is not None:
                        covered += 1
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
            if covered:
                row += bytes(int(round(v / covered)) for v in acc)
            else:
                row += b"\x00\x00\x00"
            row.append(int(round(255 * covered / (grid * grid))))
        rows.append(bytes(row))
    return rows


def png(rows):
    height = len(rows)
    width = len(rows[0]) // 4
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "icons", "hicolor")
    write(os.path.join(out, "scalable", "apps", APP_ID + ".svg"), svg().encode())
    for size in PNG_SIZES:
        folder = "%dx%d" % (size, size)
        write(os.path.join(out, folder, "apps", APP_ID + ".png"), png(raster(size)))
