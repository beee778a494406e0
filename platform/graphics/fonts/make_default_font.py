#!/usr/bin/env python3
"""Writes default_font_glyphs.cpp: the 8 x 8 default font of the graphics adapter, one glyph
per code page 437 byte, taken from the Linux console font Uni2-VGA8 (Debian package
console-setup-linux, public domain). Uni2-VGA8 draws some characters with the glyph of
another (the double box lines as single ones, the arrows as triangles); those come from
FullCyrSlav-VGA8 of the same package, which keeps them apart. Glyphs neither has right are
drawn here.

Run once; the output is committed:
  python3 make_default_font.py /usr/share/consolefonts/Uni2-VGA8.psf.gz \
      /usr/share/consolefonts/FullCyrSlav-VGA8.psf.gz > ../default_font_glyphs.cpp
"""
import gzip
import sys

# Code page 437 as Unicode: the graphic forms of the control bytes, then Python's codec.
LOW = ("\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A"
       "\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190"
       "\u221F\u2194\u25B2\u25BC")


def cp437(byte):
    if byte < 0x20:
        return LOW[byte]
    if byte == 0x7F:
        return "\u2302"
    return bytes([byte]).decode("cp437")


# Glyphs drawn for this font where Uni2-VGA8 has none or a wrong one (rows top to bottom,
# '#' set).
OWN = {
    "\u0000": ["........"] * 8,
    "\u25BA": ["#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"],
    "\u25C4": [".......#", ".....###", "...#####", ".#######", "...#####", ".....###", ".......#", "........"],
    "\u20A7": ["###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.", "........"],
    "\u2310": ["........", "........", "........", "#######.", "#.......", "#.......", "........", "........"],
    "\u221E": ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"],
    "\u2229": ["........", "..###...", ".#...#..", "#.....#.", "#.....#.", "#.....#.", "#.....#.", "........"],
    "\u2261": ["........", "#######.", "........", "#######.", "........", "#######.", "........", "........"],
    # Uni2-VGA8 (like the other VGA8 fonts) maps these Greek letters to glyphs of other
    # characters (alpha to the sharp s, gamma to a box corner, ...): ours instead.
    "\u03B1": ["........", "........", ".###.##.", "##.###..", "##..##..", "##.###..", ".###.##.", "........"],
    "\u0393": ["#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"],
    "\u03C0": ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"],
    "\u03A3": ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"],
    "\u03C3": ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],
    "\u03C4": ["........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...###..", "........"],
    "\u03A6": ["######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."],
    "\u0398": ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],
    "\u03A9": ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],
    "\u03B4": ["..###...", ".##.....", "..##....", ".####...", "##..##..", "##..##..", ".####...", "........"],
    "\u03C6": ["......##", ".....##.", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],
    "\u03B5": ["..####..", ".##.....", "##......", "#####...", "##......", ".##.....", "..####..", "........"],
}


def read_psf(data):
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = {}
        pos = 4 + count * height
        if mode & 2:
            for i in range(count):
                while True:
                    u = int.from_bytes(data[pos:pos + 2], "little")
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u != 0xFFFE:
                        table.setdefault(chr(u), i)
        return height, glyphs, table
    sys.exit("not a PSF1 font")


def write_list(out, title, items):
    out.write("// %s\n" % title)
    listed = ", ".join(items)
    while listed:
        cut = listed.rfind(" ", 0, 90) if len(listed) > 90 else len(listed)
        out.write("//   %s\n" % listed[:cut].strip())
        listed = listed[cut:].strip()


def load(path):
    height, glyphs, table = read_psf(gzip.open(path).read())
    if height != 8:
        sys.exit("need an 8-line font: " + path)
    return glyphs, table


def main():
    glyphs, table = load(sys.argv[1])
    second_glyphs, second_table = load(sys.argv[2])
    rows, drawn, second = [], [], []
    for byte in range(256):
        ch = cp437(byte)
        if ch in OWN:
            bits = [int(r.replace("#", "1").replace(".", "0"), 2) for r in OWN[ch]]
            drawn.append("%02Xh" % byte)
        elif ch in table:
            bits = list(glyphs[table[ch]])
        else:
            sys.exit("no glyph for byte %02Xh (U+%04X)" % (byte, ord(ch)))
        rows.append(bits)
    # Characters that share one glyph in the first font take the second font's, where it has
    # them; the blanks 20h and FFh share theirs rightly.
    shared = {}
    for byte, bits in enumerate(rows):
        shared.setdefault(bytes(bits), []).append(byte)
    for group in shared.values():
        for byte in group:
            ch = cp437(byte)
            if len(group) > 1 and ch.strip() and ch not in OWN and ch in second_table:
                rows[byte] = list(second_glyphs[second_table[ch]])
                second.append("%02Xh" % byte)
    out = sys.stdout
    out.write("// Generated by platform/graphics/fonts/make_default_font.py from the Linux console fonts\n")
    out.write("// Uni2-VGA8 and FullCyrSlav-VGA8 (Debian console-setup-linux, public domain).\n")
    second.sort()
    write_list(out, "From FullCyrSlav-VGA8, where Uni2-VGA8 gives them another byte's glyph:", second)
    write_list(out, "Drawn by the script, where the console fonts have no glyph or a wrong one:", drawn)
    out.write("// Do not edit; run the script again.\n")
    out.write('#include "platform/graphics/default_font.h"\n\nnamespace dlx {\n\n// clang-format off\n')
    out.write("const std::array<std::array<std::uint8_t, 8>, 256> kDefaultFontGlyphs = {{\n")
    for byte, bits in enumerate(rows):
        out.write("  {{%s}},  // %02Xh\n" % (", ".join("0x%02X" % b for b in bits), byte))
    out.write("}};\n// clang-format on\n\n}  // namespace dlx\n")


main()
