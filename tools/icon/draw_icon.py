#!/usr/bin/env python3
"""Draws the program icon, a monkey face on a blue rounded square, and writes it as a .ico file.

Usage: draw_icon.py OUTPUT.ico

Every size is drawn from the same shapes (signed distance functions) rather than scaled from
one bitmap, so that small sizes stay sharp; each pixel is supersampled and each sample takes a
partial coverage from its distance to the edge. Details too fine for a size are left out of it.
The small sizes are 32-bit DIBs with an AND mask, the 256 pixel size is a PNG. Standard library
only; the output is the same byte for byte on every run.
"""

import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)

# Colours, RGB 0..255.
SKY_TOP = (74, 156, 240)
SKY_BOTTOM = (28, 88, 190)
SKY_EDGE = (18, 60, 140)
FUR = (122, 74, 36)
FUR_EDGE = (60, 34, 14)
FACE = (244, 212, 168)
INNER_EAR = (226, 160, 112)
EYE = (36, 22, 12)
SHINE = (255, 255, 255)
MOUTH = (92, 52, 24)


# --- Signed distance functions in unit coordinates (0..1, y down); negative inside. ---


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    # Scaled circle: exact on the axes, close enough elsewhere for a mildly flattened ellipse.
    return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def rounded_square(x, y, lo, hi, radius):
    half = (hi - lo) / 2.0
    centre = lo + half
    qx = abs(x - centre) - half + radius
    qy = abs(y - centre) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def smile(x, y, cx, cy, radius, half_angle, thickness):
    """Arc with round ends, opening upwards, centred on the downward vertical through (cx, cy)."""
    dx, dy = x - cx, y - cy
    angle = math.atan2(dx, dy)  # 0 straight down
    if abs(angle) <= half_angle:
        return abs(math.hypot(dx, dy) - radius) - thickness / 2.0
    side = math.copysign(1.0, angle)
    ex = cx + side * radius * math.sin(half_angle)
    ey = cy + radius * math.cos(half_angle)
    return math.hypot(x - ex, y - ey) - thickness / 2.0


# --- The picture. ---


class Layout:
    """Geometry for one size: unit coordinates, with the margin and details chosen per size."""

    def __init__(self, size):
        self.pixel = 1.0 / size
        margin = {16: 0, 24: 1, 32: 1, 48: 2}.get(size, round(size / 32))
        self.sky_lo = margin / size
        self.sky_hi = 1.0 - self.sky_lo
        self.sky_radius = 0.2 * (self.sky_hi - self.sky_lo)
        # Edge lines at least about one pixel wide, so the shapes separate at 16 px.
        self.edge = max(0.9 * self.pixel, 0.018)
        self.small = size < 24
        self.eye_r = 0.066 if self.small else 0.052
        # At 16 px the eyes sit on pixel corners, so each is a crisp 2 by 2 block.
        self.eyes = ((0.375, 0.5), (0.625, 0.5)) if self.small else ((0.41, 0.485), (0.59, 0.485))
        self.shine = size >= 32
        self.nostrils = size >= 32
        self.mouth = size >= 24


HEAD = (0.5, 0.53, 0.27)
EARS = ((0.205, 0.49, 0.115), (0.795, 0.49, 0.115))
INNER_EAR_R = 0.062
SOCKETS = ((0.405, 0.48, 0.125), (0.595, 0.48, 0.125))
MUZZLE = (0.5, 0.655, 0.205, 0.13)


def silhouette(x, y):
    d = circle(x, y, *HEAD)
    for ear in EARS:
        d = min(d, circle(x, y, *ear))
    return d


def face(x, y):
    d = ellipse(x, y, *MUZZLE)
    for socket in SOCKETS:
        d = min(d, circle(x, y, *socket))
    return d


def layers(lay):
    """The shapes of one Layout from back to front: (distance function, colour function)."""

    def sky_colour(_x, y):
        t = min(max((y - lay.sky_lo) / (lay.sky_hi - lay.sky_lo), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_BOTTOM))

    def flat(colour):
        return lambda _x, _y: colour

    result = [
        (lambda x, y: rounded_square(x, y, lay.sky_lo, lay.sky_hi, lay.sky_radius),
         flat(SKY_EDGE)),
        (lambda x, y: rounded_square(x, y, lay.sky_lo, lay.sky_hi, lay.sky_radius) + lay.edge,
         sky_colour),
        (lambda x, y: silhouette(x, y) - lay.edge, flat(FUR_EDGE)),
        (silhouette, flat(FUR)),
    ]
    for ex, ey, _ in EARS:
        result.append(
            (lambda x, y, ex=ex, ey=ey: circle(x, y, ex, ey, INNER_EAR_R), flat(INNER_EAR)))
    result.append((face, flat(FACE)))
    for ex, ey in lay.eyes:
        result.append(
            (lambda x, y, ex=ex, ey=ey: circle(x, y, ex, ey, lay.eye_r), flat(EYE)))
        if lay.shine:
            result.append(
                (lambda x, y, ex=ex, ey=ey: circle(x, y, ex + 0.017, ey - 0.018, 0.017),
                 flat(SHINE)))
    if lay.nostrils:
        for nx in (0.475, 0.525):
            result.append((lambda x, y, nx=nx: circle(x, y, nx, 0.605, 0.014), flat(MOUTH)))
    if lay.mouth:
        thickness = max(0.03, 0.9 * lay.pixel)
        result.append(
            (lambda x, y: smile(x, y, 0.5, 0.6, 0.115, math.radians(55), thickness),
             flat(MOUTH)))
    return result


def render(size):
    """RGBA rows (top row first) of straight-alpha bytes."""
    layout = Layout(size)
    shapes = layers(layout)
    grid = 4 if size <= 48 else 2
    step = layout.pixel / grid
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(grid):
                y = (py + (sy + 0.5) / grid) * layout.pixel
                for sx in range(grid):
                    x = (px + (sx + 0.5) / grid) * layout.pixel
                    r = g = b = a = 0.0
                    for distance, colour in shapes:
                        cover = min(max(0.5 - distance(x, y) / step, 0.0), 1.0)
                        if cover <= 0.0:
                            continue
                        cr, cg, cb = colour(x, y)
                        keep = 1.0 - cover
                        r = r * keep + cr * cover
                        g = g * keep + cg * cover
                        b = b * keep + cb * cover
                        a = a * keep + cover
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            samples = grid * grid
            alpha = acc[3] / samples
            if alpha <= 0.0:
                row += b"\0\0\0\0"
                continue
            rgb = [min(255, round(c / samples / alpha)) for c in acc[:3]]
            row += bytes(rgb + [min(255, round(alpha * 255))])
        rows.append(bytes(row))
    return rows


# --- File formats. ---


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(size, rows):
    """BITMAPINFOHEADER, bottom-up BGRA pixels, then the AND mask (1 = transparent)."""
    mask_stride = ((size + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for px in range(size):
            r, g, b, a = row[4 * px:4 * px + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[px // 8] |= 0x80 >> (px % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def ico(images):
    """images: (size, encoded image) pairs."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: draw_icon.py OUTPUT.ico\n")
        return 2
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(size, rows) if size >= 256 else dib(size, rows)))
    with open(argv[1], "wb") as out:
        out.write(ico(images))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
