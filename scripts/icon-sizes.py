"""Makes the square icons <out>/<size>/rotorguard.png from a picture the texture baker drew.

The baker draws on black: black pixels are the background. The picture is cropped to the
square around what it shows, each icon pixel is the average of the pixels it covers, laid on a
rounded tile of sky. Plain Python (zlib only), so no image tool is needed.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    assert depth == 8 and color == 6 and interlace == 0, "expects 8-bit RGBA, not interlaced"
    raw, stride = zlib.decompress(idat), width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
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
        prev = line
    return width, height, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


SKY_TOP, SKY_BOTTOM = (88, 160, 214), (196, 226, 240)
CORNER = 0.2  # of the tile's side
MARGIN = 0.12  # of the crop's side, around what the picture shows


def shown(row, x):
    return row[x * 4 + 3] and (row[x * 4] or row[x * 4 + 1] or row[x * 4 + 2])


def square_around_content(width, height, rows):
    xs = [x for y in range(height) for x in range(width) if shown(rows[y], x)]
    ys = [y for y in range(height) if any(shown(rows[y], x) for x in range(width))]
    if not xs:
        return 0, 0, min(width, height)
    left, right, top, bottom = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    side = min(int(max(right - left, bottom - top) * (1 + 2 * MARGIN)), width, height)
    cx, cy = (left + right) // 2, (top + bottom) // 2
    x0 = max(0, min(width - side, cx - side // 2))
    y0 = max(0, min(height - side, cy - side // 2))
    return x0, y0, side


def scaled(rows, x0, y0, side, size):
    out = bytearray(size * size * 4)
    for oy in range(size):
        sy0, sy1 = y0 + oy * side // size, y0 + max((oy + 1) * side // size, oy * side // size + 1)
        for ox in range(size):
            sx0, sx1 = x0 + ox * side // size, x0 + max((ox + 1) * side // size, ox * side // size + 1)
            r = g = b = a = n = 0
            for y in range(sy0, sy1):
                row = rows[y]
                for x in range(sx0, sx1):
                    n += 1
                    if shown(row, x):
                        r, g, b, a = r + row[x * 4], g + row[x * 4 + 1], b + row[x * 4 + 2], a + 1
            t = oy / max(size - 1, 1)
            sky = [SKY_TOP[c] + (SKY_BOTTOM[c] - SKY_TOP[c]) * t for c in range(3)]
            picture = (r / a, g / a, b / a) if a else sky
            cover = a / n
            color = [round(picture[c] * cover + sky[c] * (1 - cover)) for c in range(3)]
            i = (oy * size + ox) * 4
            out[i:i + 4] = bytes(color + [round(255 * tile_cover(ox, oy, size))])
    return out


def tile_cover(x, y, size):
    """How much of pixel (x, y) the rounded tile covers, from 4 x 4 samples."""
    radius, inside = CORNER * size, 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            dx = max(radius - px, px - (size - radius), 0)
            dy = max(radius - py, py - (size - radius), 0)
            inside += dx * dx + dy * dy <= radius * radius
    return inside / 16


def main():
    source, folder, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    width, height, rows = read_png(source)
    x0, y0, side = square_around_content(width, height, rows)
    for size in sizes:
        write_png(f"{folder}/{size}/rotorguard.png", size, scaled(rows, x0, y0, side, size))
        print(f"{folder}/{size}/rotorguard.png")


main()
