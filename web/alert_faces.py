#!/usr/bin/python3
"""The alert faces for the browser, cut down to what an alert can show: the game's own texts (all
Latin-1) and what a news bulletin from the maker may hold (the European Latin, Greek and Cyrillic
alphabets, punctuation, currency and a handful of symbols). A character outside the cut is drawn
as the face's missing-glyph box, as the desktop draws a character DejaVu has no glyph for.

After cutting, every kept character is checked against the full face as stb_truetype reads it:
the same advance, the same outline and the same kerning with every other kept character. The
alerts' line breaks are measured with these faces, so a difference would move them. And every
character of the game's texts (the string literals of its code, the levels) must be in the cut.

Usage: /usr/bin/python3 web/alert_faces.py FULL.ttf OUT.ttf [TEXT_FOLDER...]
(the system Python, for python3-fonttools)
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Ranges, inclusive. Hebrew and Arabic are left out: they need shaping and right-to-left lines,
# which the alerts' drawing does not do.
KEEP = [
    (0x0020, 0x007E), (0x00A0, 0x00FF),  # ASCII and Latin-1: every text of the game
    (0x0100, 0x017F),                    # Latin Extended-A: Central European, Baltic, Turkish, Maltese
    (0x0192, 0x0192), (0x0218, 0x021B),  # florin; Romanian S and T with comma
    (0x02C6, 0x02DD),                    # spacing accents
    (0x0300, 0x036F),                    # combining accents (text typed decomposed)
    (0x0370, 0x03FF),                    # Greek
    (0x0400, 0x045F), (0x0490, 0x0491),  # Cyrillic: Russian, Ukrainian, Belarusian, Bulgarian, Serbian, Macedonian
    (0x1E00, 0x1EFF),                    # Latin Extended Additional: Vietnamese, Welsh
    (0x2000, 0x206F),                    # punctuation: dashes, quotes, ellipsis, bullets, spaces
    (0x20A0, 0x20CF),                    # currency: euro, pound sign's kin, rupee, ruble
    (0x2116, 0x2116), (0x2122, 0x2122),  # numero, trade mark
    (0x2150, 0x215F),                    # fractions
    (0x2190, 0x2199),                    # arrows
    (0x2212, 0x2212), (0x221E, 0x221E), (0x2248, 0x2248), (0x2260, 0x2260), (0x2264, 0x2265),  # minus, infinity, approx, not equal, less/greater-or-equal
    (0x25A0, 0x25FF),                    # geometric shapes: bullets, triangles, diamonds
    (0x2600, 0x2606), (0x260E, 0x260E), (0x263A, 0x263B), (0x2640, 0x2642), (0x2660, 0x2667), (0x266A, 0x266B),  # weather, stars, phone, smileys, signs, card suits, notes
    (0x2702, 0x2702), (0x2708, 0x2709), (0x2713, 0x2718), (0x2744, 0x2744), (0x2764, 0x2764),  # scissors, plane, envelope, ticks and crosses, snowflake, heart
    (0xFB00, 0xFB06),                    # Latin ligatures pasted from typeset text
    (0xFFFD, 0xFFFD),                    # the replacement character: bytes that are no UTF-8
]


def codepoints():
    return [c for lo, hi in KEEP for c in range(lo, hi + 1)]


def cut(full_path, out_path):
    options = subset.Options()
    options.hinting = False           # stb_truetype does not hint
    options.notdef_outline = True     # the missing-glyph box stays visible
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # the copyright and licence notices travel with the face
    options.drop_tables += ["FFTM"]
    font = subset.load_font(full_path, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=codepoints())
    cutter.subset(font)
    subset.save_font(font, out_path, options)


class StbView:
    """A face's advances, outlines and kerning as stb_truetype finds them: the pair adjustment of
    the first GPOS pair-positioning subtable that covers the first glyph, by codepoint."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.hmtx = self.font["hmtx"]
        self.glyf = self.font["glyf"]
        self.subtables = []
        if "GPOS" in self.font:
            for lookup in self.font["GPOS"].table.LookupList.Lookup:
                if lookup.LookupType == 2:
                    self.subtables += lookup.SubTable
        self.first = {}  # glyph name -> (subtable, coverage index)
        for st in self.subtables:
            for i, g in enumerate(st.Coverage.glyphs):
                self.first.setdefault(g, (st, i))

    def advance(self, cp):
        return self.hmtx[self.cmap[cp]][0]

    def outline(self, cp):
        g = self.glyf[self.cmap[cp]]
        coords, ends, flags = g.getCoordinates(self.glyf)
        return list(coords), list(ends), [f & 1 for f in flags]

    def kern_row(self, cp):
        """A function of the second codepoint giving the kerning after cp."""
        hit = self.first.get(self.cmap[cp])
        if hit is None:
            return lambda cp2: 0
        st, index = hit
        if st.ValueFormat1 != 4 or st.ValueFormat2 != 0:
            return lambda cp2: 0
        if st.Format == 1:
            pairs = {p.SecondGlyph: p.Value1.XAdvance for p in st.PairSet[index].PairValueRecord}
            return lambda cp2: pairs.get(self.cmap.get(cp2), 0)
        row = st.Class1Record[st.ClassDef1.classDefs.get(self.cmap[cp], 0)].Class2Record
        classes = st.ClassDef2.classDefs
        return lambda cp2: row[classes.get(self.cmap.get(cp2), 0)].Value1.XAdvance or 0


def check(full_path, cut_path):
    full, small = StbView(full_path), StbView(cut_path)
    kept = [c for c in codepoints() if c in full.cmap]
    faults = []
    for c in kept:
        if c not in small.cmap:
            faults.append("U+%04X is missing" % c)
        elif full.advance(c) != small.advance(c):
            faults.append("U+%04X advance %d, was %d" % (c, small.advance(c), full.advance(c)))
        elif full.outline(c) != small.outline(c):
            faults.append("U+%04X outline differs" % c)
    if faults:
        return faults
    for c in kept:
        a, b = full.kern_row(c), small.kern_row(c)
        for c2 in kept:
            if a(c2) != b(c2):
                faults.append("U+%04X U+%04X kerning %d, was %d" % (c, c2, b(c2), a(c2)))
                if len(faults) > 20:
                    return faults
    return faults


def text_characters(folders):
    """Every character of the string literals in C++ files and of every other file, by file."""
    literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in sorted(names):
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if name.endswith((".cpp", ".h")):
                    text = "".join(literal.findall(text))
                yield path, set(text) - set("\n\r\t")


def main():
    full_path, out_path, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    cut(full_path, out_path)
    faults = check(full_path, out_path)
    cmap = TTFont(out_path).getBestCmap()
    for path, chars in text_characters(folders):
        faults += ["U+%04X of %s is not in the cut" % (ord(c), path) for c in sorted(chars) if ord(c) not in cmap]
    for f in faults:
        print("alert face %s: %s" % (out_path, f), file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
