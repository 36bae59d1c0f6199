#!/usr/bin/env python3
"""Puts the browser site together from the compiled game and the staged data (cmake/web.cmake):

- the data in packs (gzip-compressed tar files, so that they arrive small from any host) by when
  the page needs them: "data" (what the game reads before its
  first frame: levels, settings, glyph descriptors and atlases, alert faces), one pack of images per
  scale (each image as the game picks it at that scale) and the sounds;
- every file but the page, the manifest and the service worker named after a digest of its bytes,
  so that one address always means the same bytes and no HTTP cache, proxy or service worker can
  hand a page of one build a file of another;
- the page with the loader and the site's map (addresses, sizes, packs) written into it, the
  manifest and the icons, and the service worker with the build's version and the files it keeps.

Usage: assemble.py CMAKE_BUILD_DIR PAGE_DIR SVG_DIR OUT
"""
import gzip
import hashlib
import io
import json
import re
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

SCALES = ["", "@2x", "@4x"]  # as the game names its image variants
# The page's icons: (name, source drawing, size). The small drawing stays readable in a tab.
ICONS = [("icons/icon-32.png", "icon-small.svg", 32), ("icons/icon-180.png", "icon.svg", 180),
         ("icons/icon-192.png", "icon.svg", 192), ("icons/icon-512.png", "icon.svg", 512),
         ("icons/icon-maskable-192.png", "icon-maskable.svg", 192),
         ("icons/icon-maskable-512.png", "icon-maskable.svg", 512)]
# The files whose addresses the player or the browser knows: never renamed, always fetched anew.
FIXED = ["index.html", "manifest.webmanifest", "sw.js"]


def digest(data):
    return hashlib.sha256(data).hexdigest()


def versioned(rel, data):
    """"data/images-2x.tgz" -> "data/images-2x.0123456789.tgz"."""
    head, dot, ext = rel.rpartition(".")
    return "%s.%s.%s" % (head, digest(data)[:10], ext)


def variant(base, suffix):
    head, _, ext = base.rpartition(".")
    return "%s%s.%s" % (head, suffix, ext) if suffix else base


def image_for(base, suffix, have):
    """The file the game draws for base at a scale, as resolveImageVariant picks it: the scale's
    own variant, else @2x, else the plain file."""
    order = {"@4x": ["@4x", "@2x", ""], "@2x": ["@2x", ""], "": [""]}[suffix]
    return next((variant(base, s) for s in order if variant(base, s) in have), None)


def tar_pack(stage, names):
    """A gzip-compressed ustar archive of the staged files, the same bytes from the same files."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.USTAR_FORMAT) as t:
        for name in sorted(names):
            data = (stage / name).read_bytes()
            info = tarfile.TarInfo(name)
            info.size, info.mtime, info.mode = len(data), 0, 0o644
            t.addfile(info, io.BytesIO(data))
    return gzip.compress(out.getvalue(), 9, mtime=0)


def packs(stage, staged):
    images = [n for n in staged if n.startswith("images/")]
    bases = sorted({re.sub(r"@[24]x(\.[a-z]+)$", r"\1", n) for n in images})
    have = set(images)
    out = {"data": [n for n in staged if not n.startswith(("images/", "sounds/"))],
           "sounds": [n for n in staged if n.startswith("sounds/")]}
    for s in SCALES:
        out["images-%s" % (s[1:] or "1x")] = sorted({image_for(b, s, have) for b in bases} - {None})
    return {name: (tar_pack(stage, files), files) for name, files in out.items()}


def clear_site(out, keep):
    """The folder holds one build: what an earlier one left is removed (not the build folder)."""
    for p in out.iterdir():
        if p.resolve() == keep.resolve():
            continue
        if p.is_dir():
            shutil.rmtree(p)
        else:
            p.unlink()


def main():
    build, page, svgs, out = (Path(a) for a in sys.argv[1:5])
    stage = build / "page-data"
    staged = [l for l in (build / "stage-files.txt").read_text().split("\n") if l]
    out.mkdir(parents=True, exist_ok=True)
    clear_site(out, build)

    files = {}  # name in the site -> (address, bytes)
    for name in ["game.js", "game.wasm"]:
        data = (build / name).read_bytes()
        files[name] = (versioned(name, data), data)
    site = {"images": {}}
    for name, (data, members) in packs(stage, staged).items():
        rel = "data/%s.tgz" % name
        files[rel] = (versioned(rel, data), data)
        entry = {"url": files[rel][0], "size": len(data)}
        if name.startswith("images-"):
            site["images"]["" if name == "images-1x" else "@" + name[len("images-"):]] = entry
        else:
            site[name] = entry
    site["sounds"]["files"] = [n for n in staged if n.startswith("sounds/")]
    site["wasm"] = {"url": files["game.wasm"][0], "size": len(files["game.wasm"][1])}
    for rel, drawing, px in ICONS:
        png = subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), str(svgs / drawing)],
                             check=True, capture_output=True).stdout
        files[rel] = (versioned(rel, png), png)

    def rename(text):
        for name, (address, _) in files.items():
            text = text.replace('"%s"' % name, '"%s"' % address)
        return text

    manifest = rename((page / "manifest.webmanifest").read_text()).encode()
    # The version: a digest of every file of the build, the page's map included but for itself.
    version = hashlib.sha256()
    for name in sorted(files):
        version.update(name.encode() + b"\0" + files[name][1])
    version.update(manifest + (page / "index.html").read_bytes() + (page / "loader.js").read_bytes())
    site["version"] = version.hexdigest()[:16]

    loader = (page / "loader.js").read_text()
    index = rename((page / "index.html").read_text())
    index = index.replace('<script src="loader.js"></script>',
                          "<script>\nvar LEXI_SITE = %s;\n%s</script>" % (json.dumps(site, sort_keys=True), loader))
    # The service worker keeps what any screen needs offline: not the icons of the home screen
    # (fetched once, when the page is added) and not the images of scales this device may never
    # draw: a page keeps the pack it loads.
    build_sw = {"version": site["version"],
                "files": sorted(a for n, (a, _) in files.items()
                                if not n.startswith(("data/images-", "icons/")) or n == "icons/icon-32.png"),
                "images": {n[len("data/images-"):-len(".tgz")]: a for n, (a, _) in files.items() if n.startswith("data/images-")}}
    sw = (page / "sw.js").read_text().replace('"__BUILD__"', json.dumps(build_sw, indent=1, sort_keys=True))

    for name, (address, data) in files.items():
        (out / address).parent.mkdir(parents=True, exist_ok=True)
        (out / address).write_bytes(data)
    (out / "index.html").write_text(index)
    (out / "manifest.webmanifest").write_bytes(manifest)
    (out / "sw.js").write_text(sw)
    # For the tests and benchmarks: which address holds which file (beside the build, not in the site).
    (build / "site.json").write_text(json.dumps({"version": site["version"], "files": {n: a for n, (a, _) in files.items()},
                                                 "fixed": FIXED}, indent=1, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
