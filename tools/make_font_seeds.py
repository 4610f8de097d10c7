#!/usr/bin/env python3
"""Writes the small fonts of the TrueType fuzz target's corpus (fuzz/corpus/truetype).

Standard library only: python3 tools/make_font_seeds.py
Every font is built from scratch here, each character a plain rectangle; the packaged DejaVu Sans
joins them as a seed only when the fuzz scripts run (fonts are never committed).
  boxes.ttf             an ordinary small font, quick to fuzz from
  small_units_per_em.ttf  16 units per em with glyphs drawn as if for 2048: every glyph renders
                        over a thousand pixels tall, which once made the face ask for 2 GB of pages
  huge_table.woff       a WOFF file whose only table claims to unpack to 2 GB, which FreeType
                        allocated before reading anything
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "truetype")


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def checksum(data):
    data = pad4(data)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def sfnt(tables):
    """The tables (tag -> bytes), sorted by tag, behind the offset table and the directory."""
    tags = sorted(tables)
    power = 1
    while power * 2 <= len(tags):
        power *= 2
    out = struct.pack(">IHHHH", 0x00010000, len(tags), power * 16, power.bit_length() - 1,
                      len(tags) * 16 - power * 16)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += pad4(data)
    return out + body


def font(units_per_em, glyphs, ascender, descender):
    """glyphs: code point -> (width, height, advance) in font units; glyph 0 is an empty .notdef."""
    order = sorted(glyphs)
    glyf, loca = b"", [0, 0]
    for cp in order:
        w, h, _ = glyphs[cp]
        if w > 0 and h > 0:
            # One clockwise contour of four points on the curve, coordinates as 16-bit deltas.
            glyf += struct.pack(">hhhhhHH", 1, 0, 0, w, h, 3, 0) + b"\x01" * 4
            glyf = pad4(glyf + struct.pack(">4h", 0, 0, w, 0) + struct.pack(">4h", 0, h, 0, -h))
        loca.append(len(glyf))
    count = len(order) + 1
    max_w = max(g[0] for g in glyphs.values())
    max_h = max(g[1] for g in glyphs.values())
    max_adv = max(g[2] for g in glyphs.values())
    head = struct.pack(">IIIIHH16xhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       units_per_em, 0, 0, max_w, max_h, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhh12xH", 0x00010000, ascender, descender, 0, max_adv, 0, 0, max_w,
                       1, 0, count)
    maxp = struct.pack(">IHHHHHH16x", 0x00010000, count, 4, 1, 0, 0, 2)
    hmtx = struct.pack(">Hh", 0, 0) + b"".join(struct.pack(">Hh", glyphs[cp][2], 0) for cp in order)
    # One Unicode map of full code points (platform 3, encoding 10, format 12), a group per glyph.
    groups = b"".join(struct.pack(">III", cp, cp, i + 1) for i, cp in enumerate(order))
    cmap = struct.pack(">HHHHI", 0, 1, 3, 10, 12)
    cmap += struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(order)) + groups
    return sfnt({
        b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
        b"loca": struct.pack(">%dI" % len(loca), *loca), b"maxp": maxp,
        b"name": struct.pack(">HHH", 0, 0, 6), b"post": struct.pack(">I28x", 0x00030000),
    })


def woff_asking_for(size):
    """A WOFF file whose only table says it unpacks to `size` bytes; its data is a zlib stream of
    four zero bytes in one stored block."""
    packed = b"\x78\x01\x01\x04\x00\xfb\xff\x00\x00\x00\x00\x00\x04\x00\x01"
    total = 12 + 16 + ((size + 3) & ~3)
    header = struct.pack(">4sIIHHIHH20x", b"wOFF", 0x00010000, 44 + 20 + 16, 1, 0, total, 1, 0)
    entry = b"head" + struct.pack(">IIII", 44 + 20, len(packed), size, 0)
    return header + entry + pad4(packed)


def printable(width, height, advance):
    glyphs = {cp: (width, height, advance) for cp in range(0x21, 0x7F)}
    glyphs[0x20] = (0, 0, advance)
    glyphs[0xFFFD] = (width, height, advance)
    return glyphs


def write(name, data):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(data)


write("boxes.ttf", font(1000, printable(500, 700, 600), 800, -200))
small = printable(1200, 1400, 1300)
small[ord("i")] = (3, 10, 5)  # a few that still fit a page
small[ord(".")] = (3, 3, 5)
write("small_units_per_em.ttf", font(16, small, 12, -4))
write("huge_table.woff", woff_asking_for(0x7FF00000))
