#!/usr/bin/env python3
# docs/contact-sheet.png: every image at 1x on one sheet, each labelled with its name and size.
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from images import IMAGES  # noqa: E402

# Rows of similar sizes, so each row's cells stay close to their images.
ROWS = [
    ["background", "level_scrollmask", "icon"],
    ["game_wrong", "game_levelunlockbg", "divider"],
    ["level_openbutton", "level_lockbutton", "main_lm"],
    ["main_play", "main_help", "main_options", "options_buttonbg", "main_freecoins"],
    ["game_lettertile", "game_answertilebg", "game_reorder", "game_remove", "game_reveal", "game_solve", "game_star"],
    ["main_soundon", "main_soundoff", "main_moregames", "main_gamecenter", "coin", "backarrow"],
    ["level_meterbg", "level_meterred", "level_metergreen", "game_wrongmark"],
]
BACKDROP = "#3A4152"
MIN_CELL = 130


def size_of(name):
    return (256, 256) if name == "icon" else IMAGES[name][:2]


def main():
    listed = [n for row in ROWS for n in row]
    missing = sorted(set(IMAGES) - set(listed))
    if missing:
        sys.exit("contact sheet rows lack: " + ", ".join(missing))
    out = os.path.join(ROOT, "docs", "contact-sheet.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        row_files = []
        for r, row in enumerate(ROWS):
            args = ["montage", "-font", "DejaVu-Sans", "-pointsize", "11", "-fill", "#E8ECF5",
                    "-background", BACKDROP]
            for name in row:
                w, h = size_of(name)
                src = os.path.join(ROOT, "images", name + ".png")
                cell = os.path.join(tmp, f"{name}.png")
                stretch = ["-scale", "2400%x100%"] if w < 4 else []  # stretched bars, shown 24 wide
                subprocess.run(["convert", src, *stretch, "-background", "none", "-gravity", "center",
                                "-extent", f"{max(w * (24 if w < 4 else 1), MIN_CELL)}x{h}", cell], check=True)
                args += ["-label", f"{name} {w}x{h}", cell]
            row_file = os.path.join(tmp, f"row{r}.png")
            args += ["-tile", f"{len(row)}x1", "-geometry", "+10+8", row_file]
            subprocess.run(args, check=True)
            row_files.append(row_file)
        subprocess.run(["convert", "-background", BACKDROP, *row_files, "-gravity", "west", "-append",
                        "-bordercolor", BACKDROP, "-border", "10", "-strip", "-depth", "8",
                        "-define", "png:exclude-chunks=date,time", out], check=True)


if __name__ == "__main__":
    main()
