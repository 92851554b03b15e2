"""Bubble skins: glossy spheres, six colours each, and each colour's explosion particle.

Colours are chosen in OKLCh so that lightness climbs in clear steps within a skin; hue alone never
has to carry the difference, which keeps the colours apart for colour-blind players. The sixth
colour also carries a small pattern.
"""

import math

from . import colour as C
from . import raster as R
from .registry import sprite

SIZE = 128
RADIUS = 62.0

# (name, L, C, hue); listed by colour id.
SKINS = {
    "skin1": [
        ("red", 0.58, 0.20, 25),
        ("yellow", 0.90, 0.17, 95),
        ("blue", 0.63, 0.16, 250),
        ("green", 0.79, 0.19, 142),
        ("purple", 0.46, 0.18, 305),
        ("pink", 0.82, 0.11, 350),
    ],
    "skin2": [
        ("coral", 0.69, 0.17, 40),
        ("mint", 0.83, 0.12, 175),
        ("indigo", 0.45, 0.16, 280),
        ("lime", 0.91, 0.18, 115),
        ("magenta", 0.58, 0.22, 345),
        ("sky", 0.74, 0.12, 230),
    ],
}

SKIN_TITLES = {"skin1": "glossy candy", "skin2": "swirled marble"}


def base_colour(skin, cid):
    """The mid tone of a colour id of a skin."""
    _, L, Cc, h = SKINS[skin][cid]
    return C.oklch(L, Cc, h)


def sphere_paint(cx, cy, r, col, swirl=False, light=(-0.36, -0.42)):
    """Paint of a lit sphere: light centre to the upper left, darker rim, warm bounce light below."""
    hi = C.shade(col, 0.16, 0.75)
    mid = col
    lo = C.shade(col, -0.16, 1.05)
    rim = C.shade(col, -0.28, 1.0)
    bounce = C.shade(col, 0.10, 0.9)
    lx, ly = light

    def p(x, y):
        u = (x - cx) / r
        v = (y - cy) / r
        rr = math.sqrt(u * u + v * v)
        t = math.hypot(u - lx, v - ly) / 1.45
        if t < 0.42:
            k = t / 0.42
            c = [hi[i] + (mid[i] - hi[i]) * k for i in range(3)]
        else:
            k = min(1.0, (t - 0.42) / 0.58)
            c = [mid[i] + (lo[i] - mid[i]) * k for i in range(3)]
        if swirl and rr < 1.0:
            # A lighter ribbon wrapped around the ball, squeezed towards the rim like a marble's core.
            z = math.sqrt(max(0.0, 1.0 - rr * rr))
            su, sv = u / (0.35 + 0.65 * z), v
            band = abs(sv - 0.28 * math.sin(su * 2.2 + 0.9) - 0.08)
            k = (1.0 - R.smoothstep(0.07, 0.2, band)) * 0.38 * (0.3 + 0.7 * z)
            c = [c[i] + (hi[i] - c[i]) * k for i in range(3)]
        e = R.smoothstep(0.72, 1.0, rr)
        c = [c[i] + (rim[i] - c[i]) * e * 0.75 for i in range(3)]
        # Light bouncing back from below right, just inside the rim.
        b = R.smoothstep(0.62, 0.9, rr) * (1.0 - R.smoothstep(0.9, 1.0, rr))
        b *= max(0.0, (u * 0.55 + v * 0.83) / max(rr, 1e-6)) ** 2
        c = [c[i] + (bounce[i] - c[i]) * b * 0.8 for i in range(3)]
        return (c[0], c[1], c[2], 1.0)

    return p


def draw_highlight(img, cx, cy, r, strength=0.92, style="oval"):
    """The one soft white highlight of a glossy sphere (oval spot or window-like crescent)."""
    white = (1.0, 1.0, 1.0, 1.0)
    if style == "oval":
        hx, hy = cx - 0.36 * r, cy - 0.45 * r
        sh = R.ellipse(hx, hy, 0.30 * r, 0.17 * r).rot(-38, hx, hy)
        img.draw(sh, R.radial(hx, hy, 0.32 * r, [(0.0, C.with_alpha(white, strength)), (0.55, C.with_alpha(white, strength * 0.75)),
                                              (1.0, C.with_alpha(white, 0.0))], sy=0.6), feather=r * 0.08)
        img.draw(R.circle(cx - 0.62 * r, cy - 0.08 * r, 0.06 * r), C.with_alpha(white, strength * 0.55), feather=r * 0.05)
    else:
        band = R.arc(cx, cy, r * 0.74, r * 0.16, 200, 265)
        img.draw(band, R.linear(cx - r, cy, cx, cy - r, [(0.0, C.with_alpha(white, 0.15)), (0.5, C.with_alpha(white, strength)),
                                                         (1.0, C.with_alpha(white, 0.25))]), feather=r * 0.09)
        img.draw(R.circle(cx + 0.05 * r, cy - 0.72 * r, 0.07 * r), C.with_alpha(white, strength * 0.8), feather=r * 0.05)


def _polka(img, cx, cy, r, col):
    """Dots that sit on the sphere's surface (squashed towards the rim)."""
    dot = C.shade(col, 0.14, 0.5)
    dot = C.with_alpha(dot, 0.85)
    for lat in range(-60, 61, 30):
        for lon in range(-75, 76, 30):
            lo = lon + (15 if (lat // 30) % 2 else 0)
            if abs(lo) > 80:
                continue
            la, ln = math.radians(lat), math.radians(lo)
            u = math.cos(la) * math.sin(ln)
            v = math.sin(la)
            rho = math.hypot(u, v)
            if rho > 0.93:
                continue
            z = math.sqrt(1.0 - rho * rho)
            x, y = cx + u * r, cy + v * r
            rad = 0.105 * r
            ang = math.degrees(math.atan2(v, u))
            sh = R.ellipse(x, y, max(1.5, rad * z), rad).rot(ang, x, y)
            img.draw(sh, dot, mode="atop")


def _stripes(img, cx, cy, r, col):
    """Diagonal stripes bent over the sphere."""
    st = C.with_alpha(C.shade(col, 0.13, 0.6), 0.6)

    def f(x, y):
        u = (x - cx) / r
        v = (y - cy) / r
        rr = min(0.999, math.hypot(u, v))
        z = math.sqrt(1.0 - rr * rr)
        k = math.asin(rr) / max(rr, 1e-6)
        w = (u + v) * 0.7071 * k
        phase = (w * 2.6) % 1.0
        return (abs(phase - 0.5) - 0.14) * r / 2.6 / max(z, 0.35) * 0.9

    img.draw(R.Shape(f, (cx - r, cy - r, cx + r, cy + r)), st, mode="atop", clip=R.circle(cx, cy, r))


def bubble(skin, cid):
    img = R.Image(SIZE, SIZE)
    cx = cy = SIZE / 2
    r = RADIUS
    col = base_colour(skin, cid)
    swirl = skin == "skin2"
    img.draw(R.circle(cx, cy, r), sphere_paint(cx, cy, r, col, swirl=swirl))
    if cid == 5:
        (_polka if skin == "skin1" else _stripes)(img, cx, cy, r, col)
    # A thin darker edge keeps touching bubbles of one colour apart.
    img.draw(R.circle(cx, cy, r).ring(2.2).move(0, 0), C.with_alpha(C.shade(col, -0.34), 0.55), mode="atop")
    draw_highlight(img, cx, cy, r, style="oval" if skin == "skin1" else "window")
    return img


def explosion(skin, cid):
    """Particle for the colour's burst: a glossy droplet (skin 1) or a sparkle shard (skin 2)."""
    img = R.Image(48, 48)
    col = base_colour(skin, cid)
    if skin == "skin1":
        img.draw(R.circle(24, 24, 19), sphere_paint(24, 24, 19, col))
        img.draw(R.ellipse(18, 17, 6, 3.5).rot(-38, 18, 17), (1, 1, 1, 0.85), feather=2.0)
    else:
        glow = C.with_alpha(C.shade(col, 0.1), 0.5)
        img.draw(R.circle(24, 24, 14), glow, feather=16)
        sh = R.star(24, 24, 22, 6.5, 4, -90)
        img.draw(sh, R.radial(24, 24, 22, [(0.0, C.mix(col, C.WHITE, 0.7)), (0.45, col), (1.0, C.shade(col, -0.1))]))
    return img


for _skin in SKINS:
    for _cid, (_name, *_rest) in enumerate(SKINS[_skin]):
        extra = " with a small pattern" if _cid == 5 else ""
        sprite(f"Bubbles/{_skin}/bubble_{_cid}.png",
               f"{SKIN_TITLES[_skin]} bubble, colour id {_cid} ({_name}{extra}); radius 63 units",
               lambda s=_skin, c=_cid: bubble(s, c), group="Bubbles")
    for _cid, (_name, *_rest) in enumerate(SKINS[_skin]):
        sprite(f"Bubbles/{_skin}/explosion_{_cid}.png",
               f"{SKIN_TITLES[_skin]} explosion particle of colour id {_cid} ({_name})",
               lambda s=_skin, c=_cid: explosion(s, c), group="Bubbles")
