# Palette and drawing helpers shared by every image of the game, so they keep one look.

# One calm dark navy, one teal accent, gold for coins and stars, red for mistakes.
NAVY_TOP = "#1E2747"
NAVY_BOTTOM = "#0D1222"
SURFACE_TOP = "#2E3B68"
SURFACE_BOTTOM = "#222D52"
SURFACE_LIP = "#151C36"
LOCKED_TOP = "#1C2442"      # a locked level's row
LOCKED_BOTTOM = "#161C35"
LOCK_GREY = "#9AA4C2"
ACCENT_TOP = "#127A71"      # white text on it: 5.2:1
ACCENT_BOTTOM = "#0E6B63"   # 6.4:1
ACCENT_LIP = "#084740"
ACCENT_LIGHT = "#3CC7B6"
GOLD_LIGHT = "#FFE27A"
GOLD = "#F2B630"
GOLD_DARK = "#B97A10"
RED = "#D23A48"
RED_LIGHT = "#FF7480"
RED_DARK = "#A81E2C"        # white on it: 7.3:1
INK = "#FFFFFF"
SOFT_INK = "#DCE3F5"

SLOT_OUTLINE_OPACITY = 0.42  # an empty slot's white outline over the navy
WRONG_BAR_OPACITY = 1.0      # the wrong bar at its middle: 3:1 on the navy behind the row

RADIUS = 8  # the one corner radius of tiles, buttons, rows and banners
LIP = 3     # depth of the darker edge under raised controls

FONT = "font-family=\"DejaVu Sans\" font-weight=\"bold\""


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def vgrad(gid, top, bottom, y1=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="{y1}" x2="0" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def hfade(gid, colour, peak, edge=0.15):
    """A horizontal band that fades out at both ends."""
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="0"/>'
            f'<stop offset="{edge}" stop-color="{colour}" stop-opacity="{peak}"/>'
            f'<stop offset="{1 - edge}" stop-color="{colour}" stop-opacity="{peak}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></linearGradient>')


def raised(w, h, face, lip, x=0, y=0, r=RADIUS, highlight=True):
    """A raised rounded control: a darker lip under a lighter face, with a thin top sheen."""
    fw, fh = w, h - LIP
    out = [f'<rect x="{x}" y="{y + LIP}" width="{fw}" height="{fh}" rx="{r}" fill="{lip}"/>',
           f'<rect x="{x}" y="{y}" width="{fw}" height="{fh}" rx="{r}" fill="url(#{face})"/>']
    if highlight:
        out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{fw - 2}" height="{fh - 2}" rx="{r - 1}" fill="none" '
                   f'stroke="#FFFFFF" stroke-opacity="0.16" stroke-width="1"/>')
    return "\n".join(out)


def label(x, y, text, size, fill=INK, spacing=0, anchor="middle", extra=""):
    return (f'<text x="{x}" y="{y}" {FONT} font-size="{size}" fill="{fill}" text-anchor="{anchor}" '
            f'letter-spacing="{spacing}" {extra}>{text}</text>')


def letter_tile(cx, cy, size, letter, angle=0, font_size=None):
    """A teal letter tile like the ones on the board, for the title and the icon."""
    s = size
    fs = font_size or round(s * 0.62)
    r = RADIUS * s / 46
    lip = LIP * s / 46
    return (f'<g transform="translate({cx} {cy}) rotate({angle})">'
            f'<rect x="{-s / 2}" y="{-s / 2 + lip}" width="{s}" height="{s - lip}" rx="{r}" fill="{ACCENT_LIP}"/>'
            f'<rect x="{-s / 2}" y="{-s / 2}" width="{s}" height="{s - lip}" rx="{r}" fill="url(#tileFace)"/>'
            f'<rect x="{-s / 2 + 1}" y="{-s / 2 + 1}" width="{s - 2}" height="{s - lip - 2}" rx="{r - 1}" '
            f'fill="none" stroke="#FFFFFF" stroke-opacity="0.18"/>'
            f'<text x="0" y="{fs * 0.36 - lip / 2}" {FONT} font-size="{fs}" fill="{INK}" '
            f'text-anchor="middle">{letter}</text></g>')


def coin(cx, cy, r):
    """A gold coin with a rim and a star stamped in the middle."""
    star = star_points(cx, cy, r * 0.5, r * 0.22)
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{GOLD_DARK}"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.04}" r="{r * 0.92}" fill="url(#coinFace)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.68}" fill="none" stroke="{GOLD_DARK}" '
            f'stroke-opacity="0.55" stroke-width="{max(r * 0.08, 0.6)}"/>'
            f'<polygon points="{star}" fill="{GOLD_DARK}" fill-opacity="0.8"/>')


COIN_DEFS = (f'<radialGradient id="coinFace" cx="0.38" cy="0.32" r="0.75">'
             f'<stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="1" stop-color="{GOLD}"/></radialGradient>')
TILE_DEFS = vgrad("tileFace", ACCENT_TOP, ACCENT_BOTTOM)


def star_points(cx, cy, outer, inner, points=5, rotate=-90):
    import math
    pts = []
    for i in range(points * 2):
        rad = outer if i % 2 == 0 else inner
        a = math.radians(rotate + i * 180 / points)
        pts.append(f"{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a):.2f}")
    return " ".join(pts)
