#!/usr/bin/env python3
"""Cuts a square out of an 8-bit RGB/RGBA PNG, rounds its corners and scales it down by box
filtering into DIR/NxN/apps/NAME.png for each size. Standard library only, so the icon script needs
nothing installed.
usage: scale-png.py SOURCE DIR NAME X Y SIDE SIZE..."""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "8-bit RGB(A), not interlaced"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scale(width, height, channels, rows, size):
    out = bytearray(size * size * 4)
    for oy in range(size):
        y0, y1 = oy * height // size, max(oy * height // size + 1, (oy + 1) * height // size)
        for ox in range(size):
            x0, x1 = ox * width // size, max(ox * width // size + 1, (ox + 1) * width // size)
            total = [0, 0, 0, 0]
            for y in range(y0, y1):
                row = rows[y]
                for x in range(x0, x1):
                    p = row[x * channels:(x + 1) * channels]
                    a = p[3] if channels == 4 else 255
                    for k in range(3):
                        total[k] += p[k] * a
                    total[3] += a
            n = (y1 - y0) * (x1 - x0)
            a = total[3]
            colour = [total[k] // a if a else 0 for k in range(3)]
            out[(oy * size + ox) * 4:(oy * size + ox + 1) * 4] = bytes(colour + [a // n])
    return out


def crop_rounded(rows, channels, x0, y0, side):
    """The square as RGBA, its corners rounded (a fifth of the side) with a soft edge."""
    radius = side / 5.0
    out = []
    for y in range(side):
        line = bytearray(side * 4)
        source = rows[y0 + y]
        for x in range(side):
            p = source[(x0 + x) * channels:(x0 + x + 1) * channels]
            # Distance outside the rounded square, for coverage at the corners.
            dx = max(radius - (x + 0.5), (x + 0.5) - (side - radius), 0.0)
            dy = max(radius - (y + 0.5), (y + 0.5) - (side - radius), 0.0)
            over = (dx * dx + dy * dy) ** 0.5 - radius
            alpha = 255 if over <= -0.5 else 0 if over >= 0.5 else int(round(255 * (0.5 - over)))
            line[x * 4:x * 4 + 4] = bytes((p[0], p[1], p[2], alpha))
        out.append(line)
    return out


def main():
    source, folder, name = sys.argv[1], sys.argv[2], sys.argv[3]
    x0, y0, side = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
    sizes = [int(s) for s in sys.argv[7:]]
    _, _, channels, rows = read_png(source)
    rows = crop_rounded(rows, channels, x0, y0, side)
    width, height, channels = side, side, 4
    for size in sizes:
        target = os.path.join(folder, f"{size}x{size}", "apps")
        os.makedirs(target, exist_ok=True)
        write_png(os.path.join(target, name + ".png"), size, scale(width, height, channels, rows, size))


if __name__ == "__main__":
    main()
