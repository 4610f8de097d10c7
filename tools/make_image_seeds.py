#!/usr/bin/env python3
"""Writes the small seed pictures of the image fuzz targets (fuzz/corpus/png, jpeg, tga).

Standard library only, so the seeds can be remade anywhere: python3 tools/make_image_seeds.py
Each seed is a few dozen bytes and exercises one path of its reader.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")


def write(kind, name, data):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- PNG ---------------------------------------------------------------------------------------

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


ADAM7 = [(0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2), (0, 1, 1, 2)]


def pack_row(samples, depth):
    """Packs one row of samples (already flattened per channel) at the given bit depth."""
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def png(width, height, depth, colour, pixel, interlace=False, extra=b"", filter_type=0):
    """pixel(x, y) gives the list of channel samples of one pixel."""
    raw = bytearray()
    passes = ADAM7 if interlace else [(0, 1, 0, 1)]
    for x0, dx, y0, dy in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            samples = [s for x in xs for s in pixel(x, y)]
            raw.append(filter_type)
            raw += pack_row(samples, depth)  # filter "sub"/"up" on constant rows still decodes
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlace else 0)
    return SIGNATURE + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def cgbi(normal):
    """Apple's form of a PNG: CgBI chunk first, raw deflate image data."""
    chunks, at = [], 8
    while at < len(normal):
        (length,) = struct.unpack(">I", normal[at:at + 4])
        chunks.append((normal[at + 4:at + 8], normal[at + 8:at + 8 + length]))
        at += 12 + length
    out = SIGNATURE + chunk(b"CgBI", b"\x50\x00\x20\x02")
    for kind, data in chunks:
        out += chunk(kind, data[2:-4] if kind == b"IDAT" else data)
    return out


def make_png():
    write("png", "rgb8.png", png(5, 4, 8, 2, lambda x, y: [x * 50, y * 60, 128]))
    write("png", "rgba8.png", png(4, 4, 8, 6, lambda x, y: [x * 60, 0, y * 60, (x + y) * 30]))
    write("png", "grey1_interlaced.png", png(9, 9, 1, 0, lambda x, y: [(x ^ y) & 1], interlace=True))
    write("png", "grey_alpha16.png", png(3, 3, 16, 4, lambda x, y: [x * 20000, y * 30000]))
    palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9])) + chunk(b"tRNS", bytes([0, 128]))
    write("png", "palette2_trns.png", png(6, 3, 2, 3, lambda x, y: [(x + y) % 4], extra=palette))
    write("png", "rgb16_up_filter.png", png(2, 3, 16, 2, lambda x, y: [1000, 2000, 3000], filter_type=2))
    premultiplied = png(4, 2, 8, 6, lambda x, y: [0, 64, 128, 128] if x % 2 else [255, 0, 0, 255])
    write("png", "cgbi_rgba.png", cgbi(premultiplied))


# --- TGA ---------------------------------------------------------------------------------------


def tga(width, height, depth, data, image_type=2, descriptor=0, colour_map=b"", identifier=b""):
    map_length = len(colour_map) // 3
    header = struct.pack("<BBBHHBHHHHBB", len(identifier), 1 if colour_map else 0, image_type, 0, map_length,
                         24 if colour_map else 0, 0, 0, width, height, depth, descriptor)
    return header + identifier + colour_map + data


def make_tga():
    write("tga", "bgr24.tga", tga(3, 2, 24, bytes(range(18))))
    write("tga", "bgra32_topdown.tga", tga(2, 2, 32, bytes(range(16)), descriptor=0x28))
    write("tga", "rgb16_rtl.tga", tga(2, 2, 16, bytes([0x1F, 0x80, 0xE0, 0x03, 0x00, 0x7C, 0xFF, 0xFF]), descriptor=0x10))
    write("tga", "palette8.tga", tga(4, 1, 8, bytes([0, 1, 2, 1]), image_type=1,
                                     colour_map=bytes([0, 0, 255, 0, 255, 0, 255, 0, 0]), identifier=b"seed"))
    # Run-length: a repeated packet, then a raw packet, per scanline.
    rle = bytes([0x81, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9]) * 2
    write("tga", "bgr24_rle.tga", tga(4, 2, 24, rle, image_type=10))
    write("tga", "palette8_rle.tga", tga(3, 1, 8, bytes([0x82, 1]), image_type=9,
                                         colour_map=bytes([1, 2, 3, 4, 5, 6])))


# --- JPEG --------------------------------------------------------------------------------------
# Tiny baseline files built by hand: every block is flat (DC difference 0, no AC), coded with one
# one-bit Huffman code per table, so the scan data is all zero bits.


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def one_code_table(table_class, table_id):
    counts = bytes([1] + [0] * 15)  # a single code of length 1 ...
    return bytes([(table_class << 4) | table_id]) + counts + bytes([0])  # ... for symbol 0


def jpeg(width, height, components, restart_interval=0):
    """components: list of (id, horizontal, vertical sampling)."""
    out = b"\xFF\xD8"
    out += segment(0xDB, bytes([0]) + bytes([1] * 64))
    sof = struct.pack(">BHHB", 8, height, width, len(components))
    for cid, h, v in components:
        sof += bytes([cid, (h << 4) | v, 0])
    out += segment(0xC0, sof)
    out += segment(0xC4, one_code_table(0, 0) + one_code_table(1, 0))
    if restart_interval:
        out += segment(0xDD, struct.pack(">H", restart_interval))
    sos = bytes([len(components)]) + b"".join(bytes([cid, 0x00]) for cid, _, _ in components) + bytes([0, 63, 0])
    out += segment(0xDA, sos)
    hmax = max(h for _, h, _ in components)
    vmax = max(v for _, _, v in components)
    mcus = ((width + 8 * hmax - 1) // (8 * hmax)) * ((height + 8 * vmax - 1) // (8 * vmax))
    blocks_per_mcu = sum(h * v for _, h, v in components)
    if not restart_interval:
        bits = mcus * blocks_per_mcu * 2
        out += bytes((bits + 7) // 8)
    else:
        for start in range(0, mcus, restart_interval):
            count = min(restart_interval, mcus - start)
            bits = count * blocks_per_mcu * 2
            data = bytearray((bits + 7) // 8)
            if bits % 8:
                data[-1] |= (1 << (8 - bits % 8)) - 1  # pad with ones
            out += bytes(data)
            if start + count < mcus:
                out += bytes([0xFF, 0xD0 + (start // restart_interval) % 8])
    return out + b"\xFF\xD9"


def make_jpeg():
    write("jpeg", "grey8x8.jpg", jpeg(8, 8, [(1, 1, 1)]))
    write("jpeg", "ycc420_16x16.jpg", jpeg(16, 16, [(1, 2, 2), (2, 1, 1), (3, 1, 1)]))
    write("jpeg", "ycc444_restart.jpg", jpeg(24, 8, [(1, 1, 1), (2, 1, 1), (3, 1, 1)], restart_interval=1))


if __name__ == "__main__":
    make_png()
    make_tga()
    make_jpeg()
