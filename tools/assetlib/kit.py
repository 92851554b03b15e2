"""Drawing pieces shared by icons and reward art: outlined fills, coins, gift boxes, stars, banknotes."""

import math

from . import colour as C
from . import font as F
from . import raster as R

H = C.hex_rgba
WHITE = C.WHITE
INK = H("#3B2A55")  # outline colour of illustrated icons
SHADOW = H("#2A1B40")


def finish(img, dy=4, blur=4, opacity=0.32):
    """Adds the soft drop shadow every illustrated icon carries."""
    return img.with_shadow(0, dy, blur, SHADOW, opacity)


def sticker(img, shape, paint, outline=INK, width=4.0):
    """A fill with a dark outline around it (the icon style)."""
    if outline is not None and width > 0:
        img.draw(shape.grow(width), outline)
    img.draw(shape, paint)


def vgrad(y0, y1, top, bottom):
    """Vertical gradient paint between two hex colours (or RGBA tuples)."""
    t = H(top) if isinstance(top, str) else top
    b = H(bottom) if isinstance(bottom, str) else bottom
    return R.linear(0, y0, 0, y1, [(0, t), (1, b)])


def gloss(img, shape, y0, y1, strength=0.45):
    """A white sheen over the upper part of a shape (drawn atop what is there)."""
    img.draw(shape, R.linear(0, y0, 0, y1, [(0, C.with_alpha(WHITE, strength)), (0.5, C.with_alpha(WHITE, strength * 0.3)),
                                            (0.51, C.with_alpha(WHITE, 0.0)), (1, C.with_alpha(WHITE, 0.0))]), mode="atop")


# ---------------------------------------------------------------- coins

COIN_GOLD = ("#FFF1A6", "#FFC42E", "#E08A00", "#B86200")  # light, mid, dark, edge
COIN_SILVER = ("#FFFFFF", "#D5DDE8", "#98A6BA", "#6F7E95")


def coin(img, cx, cy, r, scheme, emblem="star", outline=True):
    """A thick coin seen from the front: edge, face, groove ring, embossed emblem and a shine."""
    light, mid, dark, edge = (H(c) for c in scheme)
    th = r * 0.12
    if outline:
        img.draw(R.circle(cx, cy + th, r).union(R.circle(cx, cy, r)).grow(r * 0.06), INK)
    img.draw(R.circle(cx, cy + th, r), edge)
    img.draw(R.circle(cx, cy, r), R.linear(cx - r, cy - r, cx + r, cy + r, [(0, light), (0.45, mid), (1, dark)]))
    img.draw(R.circle(cx, cy, r * 0.80).ring(r * 0.07), C.with_alpha(dark, 0.55))
    img.draw(R.circle(cx, cy, r * 0.74), R.linear(cx - r, cy - r, cx + r, cy + r, [(0, mid), (0.6, C.mix(mid, light, 0.3)), (1, mid)]))
    em = _emblem(emblem, cx, cy, r * 0.46)
    if em is not None:
        img.draw(em.move(r * 0.035, r * 0.045), C.with_alpha(dark, 0.85))
        img.draw(em.move(-r * 0.025, -r * 0.03), C.with_alpha(WHITE, 0.8))
        img.draw(em, R.linear(cx, cy - r * 0.5, cx, cy + r * 0.5, [(0, light), (1, mid)]))
    # Diagonal shine across the face.
    face = R.circle(cx, cy, r)
    band = R.rrect(cx - r * 0.12, cy - r * 1.3, cx + r * 0.12, cy + r * 1.3, r * 0.1).rot(35, cx, cy).move(-r * 0.3, 0)
    img.draw(band.inter(face), C.with_alpha(WHITE, 0.35))
    img.draw(R.ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.18, r * 0.09).rot(-40, cx - r * 0.42, cy - r * 0.45), C.with_alpha(WHITE, 0.8), feather=2)


def _emblem(kind, cx, cy, s):
    if kind == "star":
        return R.star(cx, cy + s * 0.06, s, s * 0.45, 5, round_r=s * 0.1)
    if kind == "gem":
        return R.polygon([(cx - s * 0.85, cy - s * 0.25), (cx - s * 0.45, cy - s * 0.7), (cx + s * 0.45, cy - s * 0.7),
                          (cx + s * 0.85, cy - s * 0.25), (cx, cy + s * 0.85)]).grow(s * 0.05)
    if kind == "dollar":
        shapes = F.text_shapes("$", cx - F.measure("$", s * 1.6, s * 0.36) / 2, cy - s * 0.8, s * 1.6, s * 0.36)
        return shapes[0]
    return None


def coin_stack(img, cx, cy, r, scheme, n=3):
    """A few coins stacked with a slight offset."""
    for i in range(n - 1, -1, -1):
        coin(img, cx + (i - (n - 1) / 2) * r * 0.15, cy + i * r * 0.28 - (n - 1) * r * 0.14, r, scheme, "star" if i == 0 else None)


# ---------------------------------------------------------------- banknotes

def banknote(img, cx, cy, w, h, angle, base, dark, label, ink=INK):
    """A banknote rotated by angle, with a centre medallion carrying label."""
    body = R.rrect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h * 0.14).rot(angle, cx, cy)
    img.draw(body.grow(3.5), ink)
    img.draw(body, R.linear(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, [(0, H(base)), (1, H(dark))]))
    inner = R.rrect(cx - w / 2 + 7, cy - h / 2 + 7, cx + w / 2 - 7, cy + h / 2 - 7, h * 0.08).rot(angle, cx, cy)
    img.draw(inner.ring(2.2), C.with_alpha(WHITE, 0.55))
    med = R.ellipse(cx, cy, h * 0.36, h * 0.33).rot(angle, cx, cy)
    img.draw(med, C.with_alpha(WHITE, 0.85))
    if label:
        size = h * (0.34 if len(label) > 1 else 0.42)
        wt = h * 0.085
        shapes = F.text_shapes(label, cx - F.measure(label, size, wt) / 2, cy - size / 2, size, wt)
        for s in shapes:
            img.draw(s.rot(angle, cx, cy), H(dark))
    for side in (-1, 1):
        img.draw(R.circle(cx + side * w * 0.34, cy, h * 0.1).rot(angle, cx, cy), C.with_alpha(WHITE, 0.4))


# ---------------------------------------------------------------- gift boxes

def gift(img, cx, cy, s, box=("#FF7B9C", "#E2456E"), ribbon=("#FFE066", "#F5A300"), opened=False, lid_angle=-18, glow=True):
    """A gift box of width 2s centred at (cx, cy): ribbon cross, bow; opened lifts the lid away."""
    bx0, bx1 = cx - s, cx + s
    by0, by1 = cy - s * 0.35, cy + s
    rb = (H(ribbon[0]), H(ribbon[1]))
    if opened and glow:
        img.draw(R.circle(cx, by0 - s * 0.1, s * 0.9), C.with_alpha(H("#FFF3B0"), 0.85), feather=s * 0.9)
        for a in (-62, -90, -118):
            x1 = cx + math.cos(math.radians(a)) * s * 1.2
            y1 = by0 + math.sin(math.radians(a)) * s * 1.2
            img.draw(R.polygon([(cx - s * 0.12, by0), (x1, y1), (cx + s * 0.12, by0)]), C.with_alpha(WHITE, 0.35), feather=s * 0.12)
    body = R.rrect(bx0 + s * 0.06, by0, bx1 - s * 0.06, by1, s * 0.12)
    sticker(img, body, vgrad(by0, by1, box[0], box[1]))
    img.draw(R.rrect(bx0, by0, bx1, by0 + s * 0.22, 2).inter(body), C.with_alpha(H("#000000"), 0.15), mode="atop")
    img.draw(R.rrect(cx - s * 0.2, by0, cx + s * 0.2, by1, 2).inter(body), vgrad(by0, by1, rb[0], rb[1]))
    if opened:
        img.draw(R.ellipse(cx, by0 + 2, s * 0.9, s * 0.14), C.with_alpha(H("#7A2040"), 0.55))
        lx, ly = cx + s * 0.35, by0 - s * 0.75
        lid = R.rrect(lx - s * 1.08, ly - s * 0.18, lx + s * 1.08, ly + s * 0.2, s * 0.1).rot(lid_angle, lx, ly)
        sticker(img, lid, vgrad(ly - s * 0.2, ly + s * 0.2, C.shade(H(box[0]), 0.05), box[0]))
        img.draw(R.rrect(lx - s * 0.22, ly - s * 0.2, lx + s * 0.22, ly + s * 0.22, 2).rot(lid_angle, lx, ly).inter(lid), rb[0])
        _bow(img, lx, ly - s * 0.18, s * 0.75, rb, lid_angle)
    else:
        lid = R.rrect(bx0 - s * 0.06, by0 - s * 0.34, bx1 + s * 0.06, by0 + s * 0.06, s * 0.1)
        sticker(img, lid, vgrad(by0 - s * 0.34, by0 + s * 0.06, C.shade(H(box[0]), 0.06), box[0]))
        img.draw(R.rrect(cx - s * 0.22, by0 - s * 0.34, cx + s * 0.22, by0 + s * 0.06, 2).inter(lid),
                 vgrad(by0 - s * 0.34, by0 + s * 0.06, rb[0], rb[1]))
        gloss(img, lid, by0 - s * 0.34, by0 + s * 0.06, 0.5)
        _bow(img, cx, by0 - s * 0.34, s * 0.75, rb, 0)
    gloss(img, body, by0, by1, 0.25)


def _bow(img, cx, cy, s, rb, angle):
    for side in (-1, 1):
        loop = R.ellipse(cx + side * s * 0.36, cy - s * 0.22, s * 0.38, s * 0.24).rot(side * -28 + angle, cx + side * s * 0.36, cy - s * 0.22)
        sticker(img, loop, R.linear(cx, cy - s * 0.5, cx, cy, [(0, rb[0]), (1, rb[1])]), width=3.5)
        hole = R.ellipse(cx + side * s * 0.38, cy - s * 0.22, s * 0.15, s * 0.08).rot(side * -28 + angle, cx + side * s * 0.38, cy - s * 0.22)
        img.draw(hole, C.with_alpha(C.shade(rb[1], -0.2), 0.7))
    knot = R.circle(cx, cy - s * 0.1, s * 0.17)
    sticker(img, knot, rb[0], width=3.5)


# ---------------------------------------------------------------- stars

def gold_star(img, cx, cy, r, grey=False, outline=True):
    """A rounded, glossy five-point star."""
    sh = R.star(cx, cy + r * 0.06, r, r * 0.5, 5, round_r=r * 0.14)
    if grey:
        top, bottom = H("#E4E8EE"), H("#AEB6C4")
    else:
        top, bottom = H("#FFF07A"), H("#FFAF14")
    if outline:
        img.draw(sh.grow(r * 0.08), H("#B36A00") if not grey else H("#7D8595"))
    img.draw(sh, R.linear(0, cy - r, 0, cy + r, [(0, top), (1, bottom)]))
    inner = R.star(cx, cy + r * 0.06, r * 0.62, r * 0.31, 5, round_r=r * 0.08)
    img.draw(inner, C.with_alpha(WHITE, 0.25))
    img.draw(R.ellipse(cx - r * 0.22, cy - r * 0.28, r * 0.16, r * 0.09).rot(-30, cx - r * 0.22, cy - r * 0.28), C.with_alpha(WHITE, 0.85), feather=2)


def sparkle(img, cx, cy, r, col=WHITE, alpha=1.0):
    """A four-point twinkle."""
    img.draw(R.star(cx, cy, r, r * 0.22, 4), C.with_alpha(col, alpha))


def text(img, s, cx, cy, size, weight, fill, outline=INK, outline_w=None, shadow=True):
    """Baked text in the bold rounded stroke font."""
    ow = weight * 0.45 if outline_w is None else outline_w
    return F.draw_text(img, s, cx, cy, size, weight, fill, outline, ow,
                       shadow=(0, size * 0.08, C.with_alpha(SHADOW, 0.35)) if shadow else None)
