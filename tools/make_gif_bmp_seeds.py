#!/usr/bin/env python3
"""Writes the small seed pictures of the GIF and BMP fuzz targets (fuzz/corpus/gif, bmp).

Standard library only: python3 tools/make_gif_bmp_seeds.py
Each seed is a few dozen bytes and exercises one path of its reader.
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")


def write(kind, name, data):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- GIF ---------------------------------------------------------------------------------------

FOUR = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]


def lzw(indices, min_size):
    """GIF LZW: clear code first, codes as wide as the decoder reads them, end code last."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    codes = []
    dec = {"next": clear + 2, "width": min_size + 1, "first": True}

    def emit(code):
        codes.append((code, dec["width"]))
        if code == clear:
            dec.update(next=clear + 2, width=min_size + 1, first=True)
        elif dec["first"]:
            dec["first"] = False
        elif dec["next"] < 4096:
            dec["next"] += 1
            if dec["next"] >= (1 << dec["width"]) and dec["width"] < 12:
                dec["width"] += 1

    table, nxt, current = {}, clear + 2, None
    emit(clear)
    for i in indices:
        if current is None:
            current = i
        elif (current, i) in table:
            current = table[(current, i)]
        else:
            emit(current)
            if nxt < 4096:
                table[(current, i)] = nxt
                nxt += 1
            current = i
    if current is not None:
        emit(current)
    emit(end)
    out, acc, bits = bytearray(), 0, 0
    for code, width in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        part = data[i:i + 255]
        out += bytes([len(part)]) + part
    return bytes(out) + b"\0"


def table(colors):
    return b"".join(bytes(c) for c in colors)


def interlace(indices, width, height):
    rows = [indices[y * width:(y + 1) * width] for y in range(height)]
    order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]
    return [i for y in order for i in rows[y]]


def gif(screen, frame, indices, background=0, local=False, interlaced=False, extensions=b""):
    head = b"GIF89a" + struct.pack("<HHBBB", screen[0], screen[1], 0xF1, background, 0) + table(FOUR)
    left, top, width, height = frame
    flags = (0x81 if local else 0) | (0x40 if interlaced else 0)
    desc = b"\x2c" + struct.pack("<HHHHB", left, top, width, height, flags) + (table(FOUR[::-1]) if local else b"")
    stored = interlace(indices, width, height) if interlaced else indices
    return head + extensions + desc + b"\x02" + sub_blocks(lzw(stored, 2)) + b"\x3b"


def write_gifs():
    idx = [(i * 7 // 5) % 4 for i in range(48)]
    write("gif", "plain.gif", gif((8, 6), (0, 0, 8, 6), idx))
    control = b"\x21\xf9\x04\x01\x00\x00\x02\x00"
    comment = b"\x21\xfe" + sub_blocks(b"seed")
    write("gif", "interlaced_local.gif",
          gif((4, 4), (2, 3, 8, 6), idx, background=1, local=True, interlaced=True, extensions=control + comment))


# --- BMP ---------------------------------------------------------------------------------------

PALETTE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]


def bmp(width, height, bits, data, palette=(), compression=0, core=False, masks=None):
    if core:
        header = struct.pack("<IhhHH", 12, width, height, 1, bits)
        colors = b"".join(bytes((b, g, r)) for r, g, b in palette)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data), 2835, 2835,
                             len(palette), 0)
        if masks:
            header += struct.pack("<III", *masks)
        colors = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + len(header) + len(colors)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + colors + data


def rows(width, height, bits, values):
    """Packs stored values (indexes or little-endian pixels), rows bottom-up, padded to 4 bytes."""
    stride = (width * bits + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            v = values[y * width + x]
            if bits < 8:
                per = 8 // bits
                row[x // per] |= v << (8 - bits * (x % per + 1))
            else:
                row[x * bits // 8:(x + 1) * bits // 8] = v.to_bytes(bits // 8, "little")
        out += row
    return bytes(out)


def write_bmps():
    write("bmp", "index4.bmp", bmp(5, 3, 4, rows(5, 3, 4, [i % 4 for i in range(15)]), PALETTE))
    ones = [1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0]
    write("bmp", "index1_core.bmp", bmp(5, 3, 1, rows(5, 3, 1, ones), [(0, 0, 0), (255, 255, 255)], core=True))
    colors = [(0x80102030 * i + i) & 0xFFFFFFFF for i in range(6)]
    write("bmp", "rgb24.bmp", bmp(3, 2, 24, rows(3, 2, 24, [c & 0xFFFFFF for c in colors])))
    write("bmp", "rgba32.bmp", bmp(3, 2, 32, rows(3, 2, 32, colors)))
    write("bmp", "fields565.bmp",
          bmp(3, 2, 16, rows(3, 2, 16, [c & 0xFFFF for c in colors]), compression=3, masks=(0xF800, 0x07E0, 0x1F)))
    # Runs, an absolute run with its pad byte, end of line, delta, end of bitmap.
    rle8 = bytes([2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 1, 1, 3, 2, 0, 1])
    write("bmp", "rle8.bmp", bmp(5, 3, 8, rle8, PALETTE, compression=1))
    rle4 = bytes([0, 5, 0x12, 0x30, 0x10, 0, 1, 0x30, 0, 0, 0, 2, 2, 1, 3, 0x12, 0, 1])
    write("bmp", "rle4.bmp", bmp(6, 3, 4, rle4, PALETTE, compression=2))


if __name__ == "__main__":
    write_gifs()
    write_bmps()
