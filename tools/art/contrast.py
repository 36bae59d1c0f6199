#!/usr/bin/env python3
# Measures the WCAG 2 contrast of every text, icon and control cue of the game against what it
# sits on, from the palette the art is drawn with, the rendered background and the colours the code
# draws with; prints the figures and exits 1 when one falls below its floor.
#
# Usage: python3 tools/art/contrast.py [--markdown]
#
# Floors: 4.5 for text, 3 for large text (at least 18.7 units bold), icons and the graphic cues
# that are the only sign of something (an empty slot, a wrong answer, the focus ring). Rows marked
# "report" are shown for the record: a control's face against the background where its label or
# icon is what identifies it, and a removed tile, which no longer takes part in play.
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import kit  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY_FONT = (0xA3, 0xA3, 0xA3)  # the grey atlas (tools/fontgen)

# Content sizes of the display classes; the 438 x 584 background is centred on each.
CONTENT_SIZES = [(360, 480), (320, 568), (320, 480), (320, 570), (320, 512)]


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def over(fg, alpha, bg):
    """fg drawn at opacity alpha over bg."""
    return tuple(round(alpha * f + (1 - alpha) * b) for f, b in zip(fg, bg))


def tinted(colour, tint):
    return tuple(round(c * t / 255) for c, t in zip(colour, tint))


def luminance(c):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def image_pixels(name):
    """(width, height, rgba bytes) of images/NAME.png as rendered."""
    path = os.path.join(ROOT, "images", name + ".png")
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    w, h = (int(v) for v in size.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return w, h, data


def background_extremes(band=None):
    """The lightest and darkest pixels of the background within any display class's content area,
    or within band(content height) -> (top, bottom) of it."""
    w, h, data = image_pixels("background")
    lightest, darkest = BLACK, WHITE
    for cw, ch in CONTENT_SIZES:
        x0, y0 = (w - cw) // 2, (h - ch) // 2
        top, bottom = band(ch) if band else (0, ch)
        for y in range(y0 + int(top), y0 + int(bottom) + 1):
            for x in range(x0, x0 + cw):
                i = (y * w + x) * 4
                p = (data[i], data[i + 1], data[i + 2])
                if luminance(p) > luminance(lightest):
                    lightest = p
                if luminance(p) < luminance(darkest):
                    darkest = p
    return lightest, darkest


def source_text(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return f.read()


def found(pattern, rel):
    m = re.search(pattern, source_text(rel), re.S)
    if not m:
        sys.exit(f"contrast: no colour matching {pattern!r} in {rel}")
    return m


def alert_colours():
    """The alert painters' colours: the desktop's and the page's, which must agree."""
    sdl = "src/platform/backends/sdl/canvas/alert_painter.cpp"
    web = "src/platform/backends/web/gl/gl_alert_painter.cpp"
    hexes = {name: found(name + r" = 0x([0-9a-fA-F]{6})ff", sdl).group(1)
             for name in ("kTitleColour", "kMessageColour", "kButtonColour")}
    colours = {k: rgb(v) for k, v in hexes.items()}
    m = found(r"kTitle\{([^}]*)\}, kMessage\{([^}]*)\}, kButton\{([^}]*)\}", web)
    web_colours = [tuple(int(v, 0) for v in g.split(",")[:3]) for g in m.groups()]
    if web_colours != [colours["kTitleColour"], colours["kMessageColour"], colours["kButtonColour"]]:
        sys.exit("contrast: the page's alert colours differ from the desktop's")
    panel = tuple(int(v) for v in found(r"fillRoundedOpaque\([^;]*\{(\d+), (\d+), (\d+), 255\}\)", sdl).groups())
    web_panel = found(r"batch\.rounded\(px\.mapRect\(layout\.box\)[^;]*\{(\d+), (\d+), (\d+), (\d+)\}\)", web).groups()
    dim = found(r"\{0, 0, 0, (\d+)\}\);\n\n  Affine px", web).group(1)
    focus = found(r"addRounded\([^;]*\{(\d+), (\d+), (\d+), (\d+)\}\);", sdl).groups()
    return colours, panel, tuple(int(v) for v in web_panel), int(dim), tuple(int(v) for v in focus)


def focus_ring():
    m = found(r"kFocusColour\{(\d+), (\d+), (\d+), 255\}", "src/platform/engine/input/focus.cpp")
    return tuple(int(v) for v in m.groups())


def placeholder_colours():
    rel = "src/platform/services/local/local_reward_video.cpp"
    shade, track, bar = (tuple(int(v) for v in m) for m in
                         re.findall(r"Color\{(\d+), (\d+), (\d+), 255\}", source_text(rel))[:3])
    return shade, track, bar


def unaffordable():
    rel = "src/game/scenes/puzzle/gameplay_layout.h"
    tint = tuple(int(v) for v in found(r"unaffordableTint\{(\d+), (\d+), (\d+), 255\}", rel).groups())
    alpha = float(found(r"unaffordableAlpha = ([0-9.]+);", rel).group(1))
    rows = "src/game/scenes/levelmenu/level_rows.cpp"
    shade = tuple(int(v, 0) for v in found(r"lockedCardShade\{([^}]*)\}", rows).group(1).split(",")[:3])
    shade_alpha = float(found(r"lockedCardShadeAlpha = ([0-9.]+);", rows).group(1))
    return tint, alpha, shade, shade_alpha


def measurements():
    """(screen, what, floor or None for a reported figure, fg, bg) for every pair."""
    light_bg, _ = background_extremes()
    accent = rgb(kit.ACCENT_TOP)  # the lighter end of every teal face
    surface = rgb(kit.SURFACE_TOP)
    locked = rgb(kit.LOCKED_TOP)
    gold, gold_light = rgb(kit.GOLD), rgb(kit.GOLD_LIGHT)
    backdrop = over(BLACK, 0.95, light_bg)
    sheen_tile = over(WHITE, 0.12 * (1 - 0.33 / 0.35), accent)  # where a letter's top meets the sheen
    sheen_row = over(WHITE, 0.07 * (1 - 0.15 / 0.45), surface)  # a row's title in its sheen
    banner = over(WHITE, 0.07, accent)
    alerts, panel, web_panel, dim, focus = alert_colours()
    web_panel_rgb = over(web_panel[:3], web_panel[3] / 255, over(BLACK, dim / 255, light_bg))
    focused = over(focus[:3], focus[3] / 255, panel)
    web_focused = over(focus[:3], focus[3] / 255, web_panel_rgb)
    ring = focus_ring()
    video_panel, video_track, video_bar = placeholder_colours()
    tint, dim_alpha, shade, shade_alpha = unaffordable()
    meter_track = over(rgb("#05080F"), 0.6, surface)
    # The answer row's band, where the wrong bar and the empty slots lie.
    row_bg, _ = background_extremes(lambda ch: (0.575 * ch - 23, 0.575 * ch + 23))
    slot_outline = over(WHITE, kit.SLOT_OUTLINE_OPACITY, row_bg)
    wrong_bar = over(rgb(kit.RED), kit.WRONG_BAR_OPACITY, row_bg)
    T, L, I, C = 4.5, 3.0, 3.0, 3.0  # text, large text, icon, graphic cue
    return [
        ("every screen", "white text on the background (its lightest point)", T, WHITE, light_bg),
        ("every screen", "back arrow", I, WHITE, light_bg),
        ("every screen", "coin counter's coin", I, gold, light_bg),
        ("every screen", "focus ring on the background", C, ring, light_bg),
        ("every screen", "focus ring on a teal button", C, ring, accent),
        ("every screen", "focus ring on a dark button", C, ring, surface),
        ("main menu", "title MAESTRO (large)", L, WHITE, light_bg),
        ("main menu", "title tiles' letters (large)", L, WHITE, accent),
        ("main menu", "PLAY, HELP, OPTIONS", T, WHITE, accent),
        ("main menu", "Free Coins badge: FREE, COINS", T, WHITE, accent),
        ("main menu", "bottom row icons (white)", I, WHITE, surface),
        ("main menu", "more games: teal square", I, rgb(kit.ACCENT_LIGHT), surface),
        ("main menu", "more games and leaderboard: gold", I, gold_light, surface),
        ("main menu", "sound off: red cross", I, rgb(kit.RED_LIGHT), surface),
        ("main menu", "teal buttons' faces on the background", None, accent, light_bg),
        ("main menu", "dark buttons' faces on the background", None, surface, light_bg),
        ("level menu", "open row: LEVEL n (large)", L, WHITE, sheen_row),
        ("level menu", "open row: SCORE, score, k/40", T, WHITE, surface),
        ("level menu", "open row: red meter on its track", C, rgb("#C2303D"), meter_track),
        ("level menu", "open row: green meter on its track", C, rgb("#2A9E50"), meter_track),
        ("level menu", "locked row: LEVEL n (large)", L, WHITE, locked),
        ("level menu", "locked row: GET 30 CORRECT OR 500", T, WHITE, locked),
        ("level menu", "locked row: the price shaded when short", T, over(shade, shade_alpha, WHITE), locked),
        ("level menu", "locked row: lock", I, rgb(kit.LOCK_GREY), locked),
        ("level menu", "closing line (grey text)", T, GREY_FONT, light_bg),
        ("puzzle", "clue, prices, FREE, NOT ENOUGH COINS", T, WHITE, light_bg),
        ("puzzle", "price when short (faded)", T, over(WHITE, dim_alpha, light_bg), light_bg),
        ("puzzle", "tile letters", T, WHITE, sheen_tile),
        ("puzzle", "revealed tile's letter on its grey tint", T, WHITE, tinted(accent, (165, 165, 165))),
        ("puzzle", "removed tile's letter (no longer in play)", None, over(WHITE, 0.25, light_bg),
         over(accent, 0.25, light_bg)),
        ("puzzle", "hint icons (white)", I, WHITE, surface),
        ("puzzle", "solve icon's stars (gold)", I, gold_light, surface),
        ("puzzle", "hint icons when short (darker)", I, tinted(WHITE, tint), tinted(surface, tint)),
        ("puzzle", "empty slot's outline on the row's background", C, slot_outline, row_bg),
        ("puzzle", "wrong bar on the row's background", C, wrong_bar, row_bg),
        ("puzzle", "wrong answer's cross on its disc", I, WHITE, rgb(kit.RED_DARK)),
        ("puzzle", "wrong answer's disc ring on the bar", C, WHITE, wrong_bar),
        ("solved puzzle", "praise, prize, score, continue", T, WHITE, backdrop),
        ("solved puzzle", "LEVEL n UNLOCKED! on the banner", T, WHITE, banner),
        ("options", "option buttons' labels", T, WHITE, accent),
        ("alert", "title (desktop)", T, alerts["kTitleColour"], panel),
        ("alert", "message (desktop)", T, alerts["kMessageColour"], panel),
        ("alert", "button (desktop)", T, alerts["kButtonColour"], panel),
        ("alert", "Enter's button, highlighted (desktop)", T, alerts["kButtonColour"], focused),
        ("alert", "message (page, panel over the dimmed game)", T, alerts["kMessageColour"], web_panel_rgb),
        ("alert", "button (page)", T, alerts["kButtonColour"], web_panel_rgb),
        ("alert", "Enter's button, highlighted (page)", T, alerts["kButtonColour"], web_focused),
        ("alert", "highlight against the panel", None, focused, panel),
        ("reward video stand-in", "title, words, seconds left", T, WHITE, video_panel),
        ("reward video stand-in", "bar on the panel", C, video_bar, video_panel),
        ("reward video stand-in", "bar's track on the panel", None, video_track, video_panel),
    ]


def hexof(c):
    return "#%02X%02X%02X" % c


def main():
    markdown = "--markdown" in sys.argv[1:]
    failed = 0
    if markdown:
        print("| screen | what | against | figure | floor |")
        print("|---|---|---|---|---|")
    for screen, what, floor, fg, bg in measurements():
        figure = ratio(fg, bg)
        ok = floor is None or figure >= floor
        failed += not ok
        mark = "report" if floor is None else ("%.1f" % floor)
        if markdown:
            print(f"| {screen} | {what} | {hexof(fg)} on {hexof(bg)} | {figure:.2f}:1 | {mark} |")
        else:
            flag = "" if ok else "   BELOW"
            print(f"{figure:6.2f}:1  (floor {mark:>6})  {screen}: {what}  [{hexof(fg)} on {hexof(bg)}]{flag}")
    if failed:
        print(f"contrast: {failed} pair(s) below their floor", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
