#!/usr/bin/env python3
"""Draws the saver's icons (the program icon and the three button glyphs) and writes them as .ico
files beside this script. The pictures are simple strokes and shapes, rendered with 4x4
supersampling so the edges stay smooth at every size. Run it again after changing a picture; the
build uses the committed .ico files, so it needs no Python."""
import math
import os
import struct

SS = 4  # supersampling per axis


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke(points, width):
    """Inside test of a polyline of the given width (coordinates in 0..1)."""
    def inside(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= width / 2
                   for i in range(len(points) - 1))
    return inside


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return math.hypot(x - cx, y - cy) <= r
    return inside


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def render(layers, size):
    """layers: list of (inside function, (r, g, b)), painted in order. Returns BGRA rows, top first."""
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SS):
                for si in range(SS):
                    x = (i + (si + 0.5) / SS) / size
                    y = (j + (sj + 0.5) / SS) / size
                    colour = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            colour = rgb
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = SS * SS
            a = acc[3] / n
            if acc[3]:
                r, g, b = (acc[k] / acc[3] for k in range(3))
            else:
                r = g = b = 0
            row.append((int(round(b)), int(round(g)), int(round(r)), int(round(a * 255))))
        rows.append(row)
    return rows


def ico_image(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(bytes(px) for row in reversed(rows) for px in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for i, px in enumerate(row):
            if px[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(bits)
    return header + xor + mask


def write_ico(path, layers, sizes):
    images = [ico_image(render(layers, s)) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(path, 'wb') as f:
        f.write(out)


RED = (220, 30, 30)
GREEN = (20, 150, 40)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (30, 40, 120)

# The program: a red speech bubble with three dots, on a black tile (the saver's own colours).
program = [
    (rounded_rect(0.02, 0.02, 0.98, 0.98, 0.18), BLACK),
    (rounded_rect(0.12, 0.18, 0.88, 0.68, 0.16), RED),
    (triangle((0.26, 0.60), (0.48, 0.60), (0.20, 0.86)), RED),
    (disc(0.32, 0.43, 0.065), WHITE),
    (disc(0.50, 0.43, 0.065), WHITE),
    (disc(0.68, 0.43, 0.065), WHITE),
]
ok = [(stroke([(0.15, 0.55), (0.40, 0.80), (0.87, 0.22)], 0.17), GREEN)]
cancel = [(stroke([(0.2, 0.2), (0.8, 0.8)], 0.17), RED),
          (stroke([(0.8, 0.2), (0.2, 0.8)], 0.17), RED)]
# The font button: a letter A over a red bar, the colour the sentence is drawn in by default.
font = [(stroke([(0.18, 0.72), (0.50, 0.08), (0.82, 0.72)], 0.14), NAVY),
        (stroke([(0.32, 0.50), (0.68, 0.50)], 0.12), NAVY),
        (rounded_rect(0.08, 0.80, 0.92, 0.96, 0.04), RED)]

here = os.path.dirname(os.path.abspath(__file__))
glyph_sizes = [16, 20, 24, 32, 48]
write_ico(os.path.join(here, 'jacassine.ico'), program, [16, 24, 32, 48, 64])
write_ico(os.path.join(here, 'ok.ico'), ok, glyph_sizes)
write_ico(os.path.join(here, 'cancel.ico'), cancel, glyph_sizes)
write_ico(os.path.join(here, 'font.ico'), font, glyph_sizes)
