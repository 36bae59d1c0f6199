#!/usr/bin/env python3
"""Puts the browser build together: the compiled game (game.js, game.wasm, game.data), the page,
the manifest, the icons and the service worker, whose cache name carries a digest of every file so
that a new build replaces the cached one."""
import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

PAGE_FILES = ["index.html", "manifest.webmanifest", "sw.js", "loader.js"]
GAME_FILES = ["game.js", "game.wasm", "game.data"]
ICON_SIZES = [180, 192, 512]


def main() -> int:
    build, page, images, out = (Path(a) for a in sys.argv[1:5])
    out.mkdir(parents=True, exist_ok=True)
    for name in GAME_FILES:
        shutil.copyfile(build / name, out / name)
    for name in PAGE_FILES:
        if (page / name).exists():
            shutil.copyfile(page / name, out / name)
    icons = out / "icons"
    icons.mkdir(exist_ok=True)
    # The home-screen icons, drawn from the app icon's own SVG at each size.
    svg = images.parent / "tools" / "art" / "svg" / "icon.svg"
    for size in ICON_SIZES:
        target = icons / ("icon-%d.png" % size)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(target), str(svg)], check=True)

    files = sorted(p for p in out.rglob("*") if p.is_file() and p.name != "sw.js" and "cmake" not in p.relative_to(out).parts)
    digest = hashlib.sha256()
    for p in files:
        digest.update(str(p.relative_to(out)).encode())
        digest.update(p.read_bytes())
    sw = out / "sw.js"
    if sw.exists():
        listing = ",\n  ".join('"./%s"' % p.relative_to(out).as_posix() for p in files if p.name != "index.html")
        text = sw.read_text()
        text = text.replace("__VERSION__", digest.hexdigest()[:16]).replace('"__FILES__"', '"./",\n  ' + listing)
        sw.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
