#!/usr/bin/env python3
# Writes every image's SVG source into tools/art/svg/ and renders images/NAME.png, NAME@2x.png and
# NAME@4x.png from it with rsvg-convert, plus the 256-pixel app icon and docs/contact-sheet.png.
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from images import IMAGES, icon_svg  # noqa: E402

SCALES = [(1, ""), (2, "@2x"), (4, "@4x")]


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def rasterise(source, out, w, h):
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out, source], check=True)


def main():
    svg_dir = os.path.join(HERE, "svg")
    img_dir = os.path.join(ROOT, "images")
    os.makedirs(svg_dir, exist_ok=True)
    os.makedirs(img_dir, exist_ok=True)
    for name, (w, h, text) in sorted(IMAGES.items()):
        source = os.path.join(svg_dir, name + ".svg")
        write(source, text)
        for factor, suffix in SCALES:
            rasterise(source, os.path.join(img_dir, f"{name}{suffix}.png"), w * factor, h * factor)
    icon = os.path.join(svg_dir, "icon.svg")
    write(icon, icon_svg())
    rasterise(icon, os.path.join(img_dir, "icon.png"), 256, 256)
    subprocess.run([sys.executable, os.path.join(HERE, "contact_sheet.py")], check=True)


if __name__ == "__main__":
    main()
