# The game's images as SVG: name -> (width, height in content units, SVG text).
from kit import (ACCENT_BOTTOM, ACCENT_LIGHT, ACCENT_LIP, ACCENT_TOP, COIN_DEFS, GOLD, GOLD_LIGHT, INK, NAVY_BOTTOM,
                 NAVY_TOP, RED, RED_DARK, RED_LIGHT, SLOT_OUTLINE_OPACITY, WRONG_BAR_OPACITY, SURFACE_BOTTOM, SURFACE_LIP, SURFACE_TOP,
                 LOCK_GREY, LOCKED_BOTTOM, LOCKED_TOP, TILE_DEFS, coin, hfade, label, letter_tile, raised, star_points,
                 svg, vgrad)

SURF = vgrad("surf", SURFACE_TOP, SURFACE_BOTTOM)
ACC = vgrad("acc", ACCENT_TOP, ACCENT_BOTTOM)
WHITE_STROKE = f'fill="none" stroke="{INK}" stroke-linecap="round" stroke-linejoin="round"'

IMAGES = {}


def image(name, w, h):
    def register(fn):
        IMAGES[name] = (w, h, fn(w, h))
        return fn
    return register


@image("background", 438, 584)
def background(w, h):
    defs = (vgrad("sky", NAVY_TOP, NAVY_BOTTOM)
            + f'<radialGradient id="glow" cx="0.5" cy="0.2" r="0.6"><stop offset="0" stop-color="{ACCENT_LIGHT}" '
              f'stop-opacity="0.10"/><stop offset="1" stop-color="{ACCENT_LIGHT}" stop-opacity="0"/></radialGradient>'
            + '<pattern id="grain" width="12" height="12" patternUnits="userSpaceOnUse">'
              '<circle cx="6" cy="6" r="0.8" fill="#FFFFFF" fill-opacity="0.03"/></pattern>'
            + '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0.6" stop-color="#000000" '
              'stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.25"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#glow)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#grain)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#floor)"/>')
    return svg(w, h, body, defs)


@image("backarrow", 51, 24)
def backarrow(w, h):
    return svg(w, h, f'<path d="M46 12 H7 M17 3 L6 12 L17 21" {WHITE_STROKE} stroke-width="4"/>')


@image("coin", 25, 25)
def coin_image(w, h):
    return svg(w, h, coin(12.5, 12.5, 12), COIN_DEFS)


@image("divider", 284, 1)
def divider(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#line)"/>', hfade("line", "#FFFFFF", 0.35, 0.2))


# The tile and the empty slot are drawn smaller than their boxes: in a row of eleven letters the
# slots stand 29 units apart and a placed tile is drawn at 0.7, so a 40-unit tile (28 placed) and a
# 27-unit slot leave a gap between neighbours at every answer length. The boxes, and with them the
# touch areas, keep their sizes.
TILE_FACE = 40
SLOT_FACE = 27


@image("game_lettertile", 46, 46)
def lettertile(w, h):
    m = (w - TILE_FACE) / 2
    body = (raised(TILE_FACE, TILE_FACE, "tileFace", ACCENT_LIP, m, m)
            + f'<rect x="{m + 1}" y="{m + 1}" width="{TILE_FACE - 2}" height="{TILE_FACE - 5}" rx="7" '
              f'fill="url(#sheen)"/>')
    sheen = ('<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
             'stop-opacity="0.12"/><stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    return svg(w, h, body, TILE_DEFS + sheen)


@image("game_answertilebg", 38, 38)
def answertilebg(w, h):
    m = (w - SLOT_FACE) / 2
    # The outline is what shows an empty slot is there: 3:1 against the background at least.
    body = (f'<rect x="{m + 0.75}" y="{m + 0.75}" width="{SLOT_FACE - 1.5}" height="{SLOT_FACE - 1.5}" rx="6" '
            f'fill="#060A16" fill-opacity="0.45" stroke="#FFFFFF" stroke-opacity="{SLOT_OUTLINE_OPACITY}" '
            f'stroke-width="1.5"/>'
            f'<rect x="{m + 2.5}" y="{m + 2.5}" width="{SLOT_FACE - 5}" height="3" rx="1.5" fill="#000000" '
            f'fill-opacity="0.18"/>')
    return svg(w, h, body)


@image("game_wrongmark", 16, 16)
def wrongmark(w, h):
    # A cross in a ring: a wrong answer reads without telling red from green.
    c = w / 2
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 0.6}" fill="{RED_DARK}" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M{c - 3.2} {c - 3.2} L{c + 3.2} {c + 3.2} M{c + 3.2} {c - 3.2} L{c - 3.2} {c + 3.2}" '
            f'stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>')
    return svg(w, h, body)


def hint_button(w, h, icon):
    return svg(w, h, raised(w, h, "surf", SURFACE_LIP) + icon, SURF)


@image("game_reorder", 56, 59)
def reorder(w, h):
    arc = ('<path d="M16.7 32.1 A12 12 0 0 1 38.3 22.4" fill="none" stroke="#FFFFFF" stroke-width="4" '
           'stroke-linecap="round"/><polygon points="41.9,28.4 43.6,20.9 34.2,24.3" fill="#FFFFFF" '
           'stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>')
    icon = f'<g>{arc}</g><g transform="rotate(180 28 27.5)">{arc}</g>'
    return hint_button(w, h, icon)


@image("game_remove", 56, 59)
def remove(w, h):
    icon = (f'<rect x="16" y="16" width="24" height="4" rx="2" fill="{INK}"/>'
            f'<path d="M24 16 V13.5 Q24 12 25.5 12 H30.5 Q32 12 32 13.5 V16" {WHITE_STROKE} stroke-width="2.5"/>'
            f'<path d="M18.5 22 H37.5 L35.6 40.5 Q35.3 43 32.8 43 H23.2 Q20.7 43 20.4 40.5 Z" fill="{INK}"/>'
            f'<path d="M24 26.5 V38.5 M28 26.5 V38.5 M32 26.5 V38.5" stroke="{SURFACE_BOTTOM}" '
            f'stroke-width="2" stroke-linecap="round"/>')
    return hint_button(w, h, icon)


@image("game_reveal", 56, 59)
def reveal(w, h):
    icon = (f'<path d="M9 27.5 Q28 8 47 27.5 Q28 47 9 27.5 Z" fill="{INK}"/>'
            f'<circle cx="28" cy="27.5" r="8" fill="{ACCENT_TOP}"/>'
            f'<circle cx="28" cy="27.5" r="3.6" fill="{NAVY_BOTTOM}"/>'
            f'<circle cx="30.6" cy="25" r="1.6" fill="{INK}"/>')
    return hint_button(w, h, icon)


@image("game_solve", 56, 59)
def solve(w, h):
    icon = (f'<path d="M15 41 L33 23" stroke="{INK}" stroke-width="5.5" stroke-linecap="round"/>'
            f'<path d="M30.5 25.5 L34 22" stroke="{GOLD}" stroke-width="5.5" stroke-linecap="round"/>'
            f'<polygon points="{star_points(39.5, 16.5, 8.5, 2.4, 4, -90)}" fill="{GOLD_LIGHT}"/>'
            f'<polygon points="{star_points(22, 15, 4, 1.2, 4, -90)}" fill="{GOLD_LIGHT}"/>'
            f'<polygon points="{star_points(43, 32, 3.5, 1, 4, -90)}" fill="{GOLD_LIGHT}"/>')
    return hint_button(w, h, icon)


@image("game_wrong", 438, 46)
def wrong(w, h):
    defs = hfade("band", RED, WRONG_BAR_OPACITY, 0.12) + hfade("edge", RED_LIGHT, 0.9, 0.12)
    body = (f'<rect width="{w}" height="{h}" fill="url(#band)"/>'
            f'<rect width="{w}" height="1.5" fill="url(#edge)"/>'
            f'<rect y="{h - 1.5}" width="{w}" height="1.5" fill="url(#edge)"/>')
    return svg(w, h, body, defs)


@image("game_levelunlockbg", 312, 50)
def levelunlock(w, h):
    defs = vgrad("banner", ACCENT_TOP, ACCENT_LIP)
    body = (f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="{h - 1.5}" rx="8" fill="url(#banner)" '
            f'stroke="{GOLD}" stroke-width="1.5"/>'
            f'<rect x="4" y="3" width="{w - 8}" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.07"/>')
    return svg(w, h, body, defs)


@image("game_star", 63, 63)
def star(w, h):
    defs = (f'<radialGradient id="halo"><stop offset="0" stop-color="{GOLD_LIGHT}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{GOLD_LIGHT}" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="core" cx="0.5" cy="0.45" r="0.55"><stop offset="0" stop-color="#FFFBE6"/>'
            f'<stop offset="0.45" stop-color="{GOLD_LIGHT}"/><stop offset="1" stop-color="{GOLD}"/></radialGradient>')
    body = (f'<circle cx="31.5" cy="31.5" r="31" fill="url(#halo)"/>'
            f'<polygon points="{star_points(31.5, 32.5, 25, 10.5)}" fill="url(#core)" stroke="{GOLD_LIGHT}" '
            f'stroke-width="1" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


@image("main_lm", 287, 140)
def title(w, h):
    # The tiles stay narrower than the word below, clear of the Free Coins badge in the corner.
    tiles = "".join(letter_tile(w / 2 + dx, 38, 44, c, a, 29)
                    for dx, c, a in [(-75, "L", -5), (-25, "E", 3), (25, "X", -3), (75, "I", 5)])
    word = (label(w / 2 + 1, 118 + 2, "MAESTRO", 44, "#000000", 3, extra='fill-opacity="0.35"')
            + label(w / 2, 118, "MAESTRO", 44, INK, 3))
    rule = f'<rect x="40" y="128" width="{w - 80}" height="2" rx="1" fill="url(#rule)"/>'
    return svg(w, h, tiles + word + rule, TILE_DEFS + hfade("rule", GOLD, 0.9, 0.25))


def menu_button(w, h, text, size):
    face = h - 3
    body = raised(w, h, "acc", ACCENT_LIP) + label(w / 2, face / 2 + size * 0.36, text, size, INK, 2)
    return svg(w, h, body, ACC)


@image("main_play", 142, 39)
def play(w, h):
    return menu_button(w, h, "PLAY", 18)


@image("main_help", 142, 39)
def help_button(w, h):
    return menu_button(w, h, "HELP", 18)


@image("main_options", 142, 39)
def options(w, h):
    return menu_button(w, h, "OPTIONS", 18)


SPEAKER = f'<path d="M13 22.5 H20 L29 14.5 V40.5 L20 32.5 H13 Z" fill="{INK}" stroke="{INK}" stroke-width="1.5" ' \
          f'stroke-linejoin="round"/>'


@image("main_soundon", 58, 58)
def sound_on(w, h):
    waves = f'<path d="M34.5 21 Q39.5 27.5 34.5 34 M39.5 16 Q47.5 27.5 39.5 39" {WHITE_STROKE} stroke-width="3.2"/>'
    return hint_button(w, h, SPEAKER + waves)


@image("main_soundoff", 58, 58)
def sound_off(w, h):
    cross = (f'<path d="M35 22.5 L45 32.5 M45 22.5 L35 32.5" fill="none" stroke="{RED_LIGHT}" stroke-width="3.6" '
             f'stroke-linecap="round"/>')
    return hint_button(w, h, SPEAKER + cross)


@image("main_moregames", 75, 58)
def moregames(w, h):
    x0, y0, s, g = 22.5, 12, 13, 4
    squares = "".join(f'<rect x="{x0 + i * (s + g)}" y="{y0 + j * (s + g)}" width="{s}" height="{s}" rx="3" '
                      f'fill="{ACCENT_LIGHT if (i, j) == (0, 0) else INK}"/>'
                      for i, j in [(0, 0), (1, 0), (0, 1)])
    cx, cy = x0 + s + g + s / 2, y0 + s + g + s / 2
    plus = (f'<path d="M{cx - 6} {cy} H{cx + 6} M{cx} {cy - 6} V{cy + 6}" stroke="{GOLD_LIGHT}" stroke-width="3.4" '
            f'stroke-linecap="round"/>')
    return hint_button(w, h, squares + plus)


@image("main_gamecenter", 58, 58)
def gamecenter(w, h):
    bars = (f'<rect x="12" y="29" width="11" height="14" rx="2" fill="{INK}"/>'
            f'<rect x="23.5" y="22" width="11" height="21" rx="2" fill="{ACCENT_LIGHT}"/>'
            f'<rect x="35" y="33" width="11" height="10" rx="2" fill="{INK}"/>'
            f'<polygon points="{star_points(29, 13.5, 6.5, 2.7)}" fill="{GOLD_LIGHT}"/>')
    return hint_button(w, h, bars)


@image("main_freecoins", 125, 125)
def freecoins(w, h):
    # The game centres this 125-unit box 30 units in from the right edge and 24 below the top, so
    # only its lower left lies on the screen. The seal is drawn whole inside the screen's corner
    # (its centre 33 units in from the right and the top) and clear of the title's last tile on
    # every display class.
    cx, cy = 59.5, 71.5
    defs = COIN_DEFS + ACC
    body = (f'<polygon points="{star_points(cx, cy, 31, 27, 18)}" fill="{GOLD}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="25" fill="url(#acc)" stroke="{GOLD_LIGHT}" stroke-width="1.2"/>'
            + coin(cx, cy - 11, 5.5)
            + label(cx, cy + 4, "FREE", 11, INK, 0.5)
            + label(cx, cy + 15, "COINS", 10, INK, 0.5))
    return svg(w, h, body, defs)


def row_card(w, h, fill, stroke_opacity):
    return (f'<rect x="4.5" y="3.5" width="{w - 9}" height="{h - 7}" rx="8" fill="url(#{fill})" '
            f'stroke="#FFFFFF" stroke-opacity="{stroke_opacity}" stroke-width="1"/>')


@image("level_openbutton", 279, 106)
def openbutton(w, h):
    defs = (SURF + '<clipPath id="card"><rect x="4" y="3" width="271" height="100" rx="8"/></clipPath>'
            '<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
            'stop-opacity="0.07"/><stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>')
    body = (row_card(w, h, "surf", 0.14)
            + f'<rect x="4" y="3" width="5" height="100" fill="{ACCENT_LIGHT}" clip-path="url(#card)"/>'
            + f'<rect x="4" y="3" width="271" height="100" fill="url(#sheen)" clip-path="url(#card)"/>')
    return svg(w, h, body, defs)


@image("level_lockbutton", 279, 106)
def lockbutton(w, h):
    # The lock stands at the left, clear of the level's number above and the price line below.
    defs = vgrad("locked", LOCKED_TOP, LOCKED_BOTTOM)
    lock = (f'<path d="M131 42 V35 A8.5 8.5 0 0 1 148 35 V42" fill="none" stroke="{LOCK_GREY}" stroke-width="4.5"/>'
            f'<rect x="126.5" y="40" width="26" height="21" rx="4" fill="{LOCK_GREY}"/>'
            f'<circle cx="139.5" cy="48.5" r="3" fill="{LOCKED_BOTTOM}"/>'
            f'<rect x="138.2" y="49" width="2.6" height="6.5" rx="1.3" fill="{LOCKED_BOTTOM}"/>')
    body = row_card(w, h, "locked", 0.08) + f'<g transform="translate(-105.5 9.25)">{lock}</g>'
    return svg(w, h, body, defs)


@image("level_meterbg", 108, 14)
def meterbg(w, h):
    return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6.5" fill="#05080F" '
                     f'fill-opacity="0.6" stroke="#FFFFFF" stroke-opacity="0.2" stroke-width="1"/>')


@image("level_meterred", 1, 9)
def meterred(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#bar)"/>', vgrad("bar", "#F26B76", "#C2303D"))


@image("level_metergreen", 1, 9)
def metergreen(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#bar)"/>', vgrad("bar", "#72E394", "#2A9E50"))


@image("level_scrollmask", 320, 480)
def scrollmask(w, h):
    # Black hides, white shows: the top 40 units keep the header band (back arrow, coins) clear of
    # the list, with a short soft edge below it.
    defs = ('<linearGradient id="edge" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000000"/>'
            '<stop offset="1" stop-color="#FFFFFF"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="#FFFFFF"/><rect width="{w}" height="40" fill="#000000"/>'
            f'<rect y="40" width="{w}" height="6" fill="url(#edge)"/>')
    return svg(w, h, body, defs)


@image("options_buttonbg", 190, 56)
def optionsbutton(w, h):
    return svg(w, h, raised(w, h, "acc", ACCENT_LIP), ACC)


def icon_svg():
    w = h = 256
    defs = vgrad("sky", NAVY_TOP, NAVY_BOTTOM) + TILE_DEFS + COIN_DEFS
    body = (f'<rect width="{w}" height="{h}" rx="48" fill="url(#sky)"/>'
            + letter_tile(90, 108, 108, "L", -8, 72)
            + letter_tile(166, 160, 108, "M", 7, 68)
            + coin(204, 58, 24))
    return svg(w, h, body, defs)

