#!/usr/bin/python3
# The desktop's app icons: packaging/icons/lexi-maestro.svg (the scalable icon, its letters turned
# into outlines so it draws the same without our font installed) and the hicolor PNGs from 16 to
# 512 pixels rendered from it. Below 48 pixels a simpler drawing (one big tile) stays readable.
# Also tools/art/svg/icon-maskable.svg, the home-screen icon a phone crops to its own shape (the
# browser build renders it): the sky to every edge and the drawing inside the safe zone, the
# centred circle of 40% of the size that every mask keeps.
#
# Usage: /usr/bin/python3 tools/art/icons.py   (the system Python, for python3-fonttools; and rsvg-convert)
import os
import subprocess
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from kit import (ACCENT_LIP, COIN_DEFS, INK, LIP, NAVY_BOTTOM, NAVY_TOP, RADIUS, TILE_DEFS, coin,  # noqa: E402
                 svg, vgrad)

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
SMALL_BELOW = 48
OUT = os.path.join(ROOT, "packaging", "icons")


class Outliner:
    """Letters of DejaVu Sans Bold as SVG paths, centred on x = 0 with the baseline at y = 0."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm

    def path(self, letter, size):
        name = self.cmap[ord(letter)]
        glyph = self.glyphs[name]
        k = size / self.units
        pen = SVGPathPen(self.glyphs, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
        # Font units grow upwards; SVG's y grows downwards.
        glyph.draw(TransformPen(pen, (k, 0, 0, -k, -glyph.width * k / 2, 0)))
        return f'<path d="{pen.getCommands()}" fill="{INK}"/>'


def outlined_tile(outliner, cx, cy, size, letter, angle, font_size):
    """The board's teal letter tile, as kit.letter_tile draws it, with an outlined letter."""
    s = size
    r = RADIUS * s / 46
    lip = LIP * s / 46
    glyph = outliner.path(letter, font_size)
    return (f'<g transform="translate({cx} {cy}) rotate({angle})">'
            f'<rect x="{-s / 2}" y="{-s / 2 + lip}" width="{s}" height="{s - lip}" rx="{r}" fill="{ACCENT_LIP}"/>'
            f'<rect x="{-s / 2}" y="{-s / 2}" width="{s}" height="{s - lip}" rx="{r}" fill="url(#tileFace)"/>'
            f'<rect x="{-s / 2 + 1}" y="{-s / 2 + 1}" width="{s - 2}" height="{s - lip - 2}" rx="{r - 1}" '
            f'fill="none" stroke="#FFFFFF" stroke-opacity="0.18"/>'
            f'<g transform="translate(0 {font_size * 0.36 - lip / 2:.3f})">{glyph}</g></g>')


def drawing(outliner):
    """The two tiles and the coin, on a 256-unit square."""
    return (outlined_tile(outliner, 90, 108, 108, "L", -8, 72)
            + outlined_tile(outliner, 166, 160, 108, "M", 7, 68)
            + coin(204, 58, 24))


def full_icon(outliner):
    w = h = 256
    defs = vgrad("sky", NAVY_TOP, NAVY_BOTTOM) + TILE_DEFS + COIN_DEFS
    body = f'<rect width="{w}" height="{h}" rx="48" fill="url(#sky)"/>' + drawing(outliner)
    return svg(w, h, body, defs)


# The drawing reaches 127 units from the centre (the coin's far edge); scaled by this it stays
# inside the safe zone's 102.4 with room for the tiles' rims.
MASKABLE_SCALE = 0.76


def maskable_icon(outliner):
    """Full bleed: the phone rounds or cuts the corners itself. The drawing is the group with the
    id "drawing", so a check can draw the icon without it."""
    w = h = 256
    defs = vgrad("sky", NAVY_TOP, NAVY_BOTTOM) + TILE_DEFS + COIN_DEFS
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<g id="drawing" transform="translate(128 128) scale({MASKABLE_SCALE}) translate(-128 -128)">'
            + drawing(outliner) + '</g>')
    return svg(w, h, body, defs)


def small_icon(outliner):
    w = h = 256
    defs = vgrad("sky", NAVY_TOP, NAVY_BOTTOM) + TILE_DEFS
    body = (f'<rect width="{w}" height="{h}" rx="48" fill="url(#sky)"/>'
            + outlined_tile(outliner, 128, 128, 212, "L", 0, 170))
    return svg(w, h, body, defs)


def rasterise(source, out, px):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), "-f", "png", "-o", out, source], check=True)


def main():
    outliner = Outliner(FONT_FILE)
    os.makedirs(OUT, exist_ok=True)
    scalable = os.path.join(OUT, "lexi-maestro.svg")
    small = os.path.join(HERE, "svg", "icon-small.svg")
    with open(scalable, "w", encoding="utf-8") as f:
        f.write(full_icon(outliner))
    with open(small, "w", encoding="utf-8") as f:
        f.write(small_icon(outliner))
    with open(os.path.join(HERE, "svg", "icon-maskable.svg"), "w", encoding="utf-8") as f:
        f.write(maskable_icon(outliner))
    for px in SIZES:
        source = small if px < SMALL_BELOW else scalable
        rasterise(source, os.path.join(OUT, "hicolor", f"{px}x{px}", "apps", "lexi-maestro.png"), px)


if __name__ == "__main__":
    main()
