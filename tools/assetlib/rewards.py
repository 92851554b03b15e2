"""Reward-layer art: boxes, chest, red envelope, turntable, slot machine, scratch card, sign-in tiles,
achievement boxes, credit card, novice titles and the daily-task atlas. Warm, gold and celebratory.
"""

import math

from . import colour as C
from . import icons as I
from . import kit as K
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE

PINK_BOX = ("#FF8FB0", "#E2456E")
BLUE_BOX = ("#7CC8FF", "#3A7BE0")
PURPLE_BOX = ("#C59BFF", "#7B4CD6")
GOLD_RIBBON = ("#FFE066", "#F5A300")
RED_RIBBON = ("#FF8A8A", "#E23B4E")


# ---------------------------------------------------------------- boxes

def gift_sprite(size, box, ribbon, opened, glow=True):
    def make():
        img = R.Image(size, size)
        s = size * (0.30 if opened else 0.34)
        K.gift(img, size / 2, size * (0.62 if opened else 0.52), s, box, ribbon, opened=opened, glow=glow)
        if opened:
            for (x, y, r) in ((0.2, 0.25, 0.05), (0.82, 0.3, 0.04), (0.72, 0.12, 0.03)):
                K.sparkle(img, size * x, size * y, size * r, H("#FFF3A0"))
        return K.finish(img, size * 0.02, size * 0.02)
    return make


def chest(opened):
    def make():
        size = 256
        img = R.Image(size, size)
        wood = ("#C9814A", "#8E4E25")
        x0, x1 = 40, 216
        by0, by1 = 122, 216
        if opened:
            img.draw(R.circle(128, 118, 90), C.with_alpha(H("#FFF1A0"), 0.9), feather=90)
            lid = R.rrect(x0 - 4, 46, x1 + 4, 110, 18)
            K.sticker(img, lid, K.vgrad(46, 110, "#A8623A", "#6E3A1C"))
            img.draw(R.rrect(x0 + 10, 58, x1 - 10, 100, 10), H("#4E2713"))
            # Coins heaped in the chest.
            for i, (cx, cy) in enumerate(((84, 116), (172, 116), (106, 106), (150, 106), (128, 96))):
                K.coin(img, cx, cy, 24, K.COIN_GOLD, "star" if i == 4 else None)
        body = R.rrect(x0, by0, x1, by1, 14)
        K.sticker(img, body, K.vgrad(by0, by1, wood[0], wood[1]))
        for x in (x0 + 26, x1 - 26):
            img.draw(R.rrect(x - 9, by0, x + 9, by1, 3).inter(body), K.vgrad(by0, by1, "#FFE27A", "#E09A00"))
        if not opened:
            lid = R.rrect(x0 - 4, 70, x1 + 4, by0 + 40, 34).inter(R.rrect(0, 0, size, by0 + 8, 0))
            K.sticker(img, lid, K.vgrad(70, by0 + 8, "#D99257", "#9C5A2C"))
            for x in (x0 + 26, x1 - 26):
                img.draw(R.rrect(x - 9, 60, x + 9, by0 + 8, 3).inter(lid), K.vgrad(70, by0, "#FFE27A", "#E09A00"))
            K.gloss(img, lid, 70, by0 + 8, 0.35)
        plate = R.rrect(110, by0 - 12, 146, by0 + 30, 8)
        K.sticker(img, plate, K.vgrad(by0 - 12, by0 + 30, "#FFE98A", "#F0A800"), width=3.5)
        img.draw(R.circle(128, by0 + 6, 5).union(R.rrect(125, by0 + 6, 131, by0 + 20, 2)), H("#7A4A00"))
        return K.finish(img, 5, 5)
    return make


def envelope(opened):
    def make():
        w, h = 256, 256
        img = R.Image(w, h)
        x0, x1, y0, y1 = 52, 204, 40, 224
        red = ("#FF5A5A", "#D21F3C")
        if opened:
            img.draw(R.circle(128, 80, 80), C.with_alpha(H("#FFE9A0"), 0.85), feather=80)
            flap = R.polygon([(x0, 92), (x1, 92), (128, 8)]).grow(6)
            K.sticker(img, flap, K.vgrad(8, 92, "#FF7A7A", "#E0344C"))
            for i, ang in enumerate((-10, 6)):
                K.banknote(img, 128 + i * 10, 80 - i * 6, 118, 64, ang - 80, "#8EE08A", "#2E9A4C", "$" if i else "")
        body = R.rrect(x0, y0 + 50 if opened else y0, x1, y1, 16)
        K.sticker(img, body, K.vgrad(y0, y1, red[0], red[1]))
        if opened:
            img.draw(R.polygon([(x0, 92), (x1, 92), (128, 150)]).inter(body), C.with_alpha(H("#000000"), 0.12))
        else:
            flapc = R.polygon([(x0, y0 + 10), (x1, y0 + 10), (128, 128)]).grow(8).inter(body)
            img.draw(flapc, K.vgrad(y0, 128, "#FF7676", "#E53750"))
            img.draw(R.polygon([(x0, y0 + 10), (x1, y0 + 10), (128, 128)]).grow(8).ring(3).inter(body), C.with_alpha(H("#A3122C"), 0.5))
        seal_y = 150 if opened else 126
        seal = R.circle(128, seal_y, 28)
        K.sticker(img, seal, K.vgrad(seal_y - 28, seal_y + 28, "#FFE98A", "#F0A800"), H("#A85A00"), 3.5)
        K.gold_star(img, 128, seal_y, 16, outline=False)
        K.gloss(img, body, y0, y1, 0.25)
        return K.finish(img, 5, 5)
    return make


def bubble_box():
    size = 240
    img = R.Image(size, size)
    c = size / 2
    K.gift(img, c, c + 8, 48, PURPLE_BOX, GOLD_RIBBON)
    r = 108
    img.draw(R.circle(c, c, r), R.radial(c, c, r, [(0, (1, 1, 1, 0.04)), (0.7, (0.8, 0.95, 1, 0.12)), (0.93, (0.75, 0.9, 1, 0.4)),
                                              (1, (1, 1, 1, 0.7))]))
    img.draw(R.circle(c, c, r).ring(3), C.with_alpha(WHITE, 0.8))
    img.draw(R.arc(c, c, r * 0.78, 16, 205, 255), C.with_alpha(WHITE, 0.85), feather=4)
    img.draw(R.circle(c + r * 0.5, c + r * 0.55, 8), C.with_alpha(WHITE, 0.6), feather=3)
    # A thin rainbow film on the lower right rim.
    for i, hexc in enumerate(("#FF9AD5", "#9AD9FF", "#B8FFB0")):
        img.draw(R.arc(c, c, r - 6 - i * 4, 3, 20, 80), C.with_alpha(H(hexc), 0.45))
    return img


def float_box():
    w, h = 200, 260
    img = R.Image(w, h)
    for (bx, by, col) in ((70, 62, "#FF6B8A"), (130, 56, "#5BB8FF")):
        img.draw(R.strokes([[(bx, by + 44), (100, 170)]], 1.6), H("#6B5A80"))
        bal = R.ellipse(bx, by, 36, 44)
        K.sticker(img, bal, R.radial(bx - 12, by - 16, 60, [(0, C.shade(H(col), 0.2)), (1, H(col))]), width=3.5)
        img.draw(R.polygon([(bx - 6, by + 50), (bx + 6, by + 50), (bx, by + 42)]), H(col))
        img.draw(R.ellipse(bx - 13, by - 18, 9, 14).rot(20, bx - 13, by - 18), C.with_alpha(WHITE, 0.6), feather=3)
    K.gift(img, 100, 200, 40, ("#FFD75E", "#F5A300"), RED_RIBBON)
    return K.finish(img, 4, 4)


def ach_box(opened):
    def make():
        img = R.Image(112, 112)
        K.gift(img, 56, 62, 32, PURPLE_BOX, GOLD_RIBBON, opened=opened, glow=opened)
        return K.finish(img, 3, 3)
    return make


# ---------------------------------------------------------------- turntable

SLICE_COLOURS = [("#FFF4C9", "#FFD873"), ("#FF9C8A", "#F2546A"), ("#B9A2FF", "#7A5BE8"), ("#8EEBC4", "#2DBE8C")]


def wheel_slice(i):
    def make():
        size = 512
        c = size / 2
        img = R.Image(size, size)
        a, b = (H(x) for x in SLICE_COLOURS[i])
        img.draw(R.circle(c, c, c - 2), R.radial(c, c, c - 2, [(0, a), (0.55, C.mix(a, b, 0.35)), (0.95, b), (1, C.shade(b, -0.08))]))
        return img
    return make


def wheel_frame(lit):
    """Rim of the turntable with bulbs; the lit version overlays it in alternation (the 'light' clip)."""
    def make():
        size = 600
        c = size / 2
        img = R.Image(size, size)
        if not lit:
            img.draw(R.circle(c, c + 8, 290).ring(40), C.with_alpha(K.SHADOW, 0.3), feather=16)
            img.draw(R.circle(c, c, 284).ring(44), R.linear(0, 0, 0, size, [(0, H("#FFE27A")), (0.5, H("#F5A300")), (1, H("#C76E00"))]))
            img.draw(R.circle(c, c, 262).ring(4), C.with_alpha(H("#8A4A00"), 0.7))
            img.draw(R.circle(c, c, 304).ring(4), C.with_alpha(H("#8A4A00"), 0.7))
            img.draw(R.circle(c, c, 296).ring(3), C.with_alpha(WHITE, 0.5))
        for k in range(24):
            a = math.radians(k * 15)
            x, y = c + 284 * math.cos(a), c + 284 * math.sin(a)
            if lit:
                if k % 2 == 0:
                    img.draw(R.circle(x, y, 16), C.with_alpha(H("#FFF6B0"), 0.8), feather=16)
                    img.draw(R.circle(x, y, 8), WHITE)
            else:
                img.draw(R.circle(x, y, 9), H("#8A4A00"))
                img.draw(R.circle(x, y, 7.5), H("#FFF0C0"))
        return img
    return make


def wheel_pointer():
    img = R.Image(120, 160)
    tip = R.polygon([(60, 150), (24, 62), (96, 62)]).grow(4)
    head = R.circle(60, 56, 40)
    sh = tip.union(head)
    K.sticker(img, sh, K.vgrad(16, 150, "#FF8A8A", "#D8283E"), width=5)
    img.draw(R.circle(60, 56, 20), K.vgrad(36, 76, "#FFF08A", "#F0A800"))
    img.draw(R.circle(60, 56, 20).ring(3), H("#A85A00"))
    K.gloss(img, head, 16, 96, 0.4)
    return K.finish(img)


def wheel_hub():
    img = R.Image(200, 200)
    c = 100
    img.draw(R.circle(c, c + 6, 78), C.with_alpha(K.SHADOW, 0.4), feather=14)
    img.draw(R.circle(c, c, 78), K.vgrad(22, 178, "#FFE98A", "#E08A00"))
    img.draw(R.circle(c, c, 64), K.vgrad(36, 164, "#FF8A8A", "#D8283E"))
    img.draw(R.circle(c, c, 64).ring(3), C.with_alpha(WHITE, 0.7))
    K.gloss(img, R.circle(c, c, 64), 36, 164, 0.4)
    K.gold_star(img, c, c, 34)
    return img


def wheel_stand():
    """The pedestal the turntable stands on: a gold post into a rounded base, drawn under the rim."""
    w, h = 360, 240
    img = R.Image(w, h)
    post = R.polygon([(150, 0), (210, 0), (236, 150), (124, 150)])
    K.sticker(img, post, K.vgrad(0, 150, "#FFE27A", "#D98300"), width=4)
    base = R.rrect(40, 132, 320, 214, 40)
    K.sticker(img, base, K.vgrad(132, 214, "#FF8A8A", "#C8203A"), width=4)
    img.draw(R.rrect(64, 146, 296, 160, 7), C.with_alpha(WHITE, 0.45))
    for x in (96, 180, 264):
        K.sticker(img, R.circle(x, 186, 11), K.vgrad(175, 197, "#FFF08A", "#F0A800"), width=2.5)
    K.gloss(img, base, 132, 214, 0.35)
    return K.finish(img, 5, 5)


# ---------------------------------------------------------------- slot machine

def slot_frame():
    w, h = 600, 460
    img = R.Image(w, h)
    body = R.rrect(14, 14, w - 14, h - 20, 48)
    img.draw(body.move(0, 10), C.with_alpha(K.SHADOW, 0.35), feather=20)
    img.draw(body, R.linear(0, 14, 0, h, [(0, H("#FF7A9C")), (0.5, H("#E2456E")), (1, H("#A8264A"))]))
    img.draw(R.rrect(26, 26, w - 26, h - 32, 38).ring(6), K.vgrad(26, h, "#FFE98A", "#E09A00"))
    img.draw(R.rrect(48, 78, w - 48, h - 66, 22), H("#5A1838"))
    # Three reel windows cut out of the frame (the reels show through).
    for i in range(3):
        x = 62 + i * 164
        win = R.rrect(x, 90, x + 148, h - 78, 16)
        img.draw(win.grow(4), K.vgrad(90, h - 78, "#FFE98A", "#E09A00"))
        img.draw(win, (0, 0, 0, 1), mode="erase")
        img.draw(R.rrect(x, 90, x + 148, 130, 16).inter(win), R.linear(0, 90, 0, 130, [(0, (0.2, 0.05, 0.1, 0.55)), (1, (0.2, 0.05, 0.1, 0.0))]))
        img.draw(R.rrect(x, h - 118, x + 148, h - 78, 16).inter(win), R.linear(0, h - 118, 0, h - 78, [(0, (0.2, 0.05, 0.1, 0.0)), (1, (0.2, 0.05, 0.1, 0.55))]))
    for k in range(9):
        x = 70 + k * 57.5
        img.draw(R.circle(x, 50, 8), H("#8A4A00"))
        img.draw(R.circle(x, 50, 6.5), H("#FFF6B0") if k % 2 == 0 else H("#FFD24A"))
    for k in range(9):
        x = 70 + k * 57.5
        img.draw(R.circle(x, h - 44, 8), H("#8A4A00"))
        img.draw(R.circle(x, h - 44, 6.5), H("#FFD24A") if k % 2 == 0 else H("#FFF6B0"))
    return img


def slot_reel_bg():
    img = R.Image(148, 96)
    img.draw(R.rrect(0, 0, 148, 96, 0), K.vgrad(0, 96, "#FFFFFF", "#FFF1D6"))
    return img


def slot_lever():
    """Lever on the machine's right side: a rod with a red knob (decoration, 120x300)."""
    img = R.Image(120, 300)
    img.draw(R.rrect(44, 250, 96, 296, 12), K.vgrad(250, 296, "#FFE98A", "#C76E00"))
    img.draw(R.rrect(44, 250, 96, 296, 12).ring(3), H("#8A4A00"))
    rod = R.rrect(62, 60, 78, 262, 8)
    K.sticker(img, rod, R.linear(62, 0, 78, 0, [(0, H("#C9CED8")), (0.5, H("#FFFFFF")), (1, H("#8D95A2"))]), width=3)
    knob = R.circle(70, 52, 40)
    K.sticker(img, knob, R.radial(58, 40, 52, [(0, H("#FF8A8A")), (1, H("#C8102E"))]))
    img.draw(R.ellipse(56, 36, 12, 8).rot(-35, 56, 36), C.with_alpha(WHITE, 0.8), feather=3)
    return K.finish(img)


def slot_win_line():
    """Glow over the centre row of the reels while a won line is paid (560x140)."""
    w, h = 560, 140
    img = R.Image(w, h)
    band = R.rrect(10, 22, w - 10, h - 22, 40)
    img.draw(band.grow(4).ring(12), C.with_alpha(H("#FFE98A"), 0.6), feather=12)
    img.draw(band.ring(7), K.vgrad(22, h - 22, "#FFF6B0", "#F5A300"))
    img.draw(band.ring(2), C.with_alpha(WHITE, 0.8))
    for x in (24, w - 24):
        K.sparkle(img, x, h / 2, 16)
    return img


def _symbol(draw):
    def make():
        img = R.Image(117, 94)
        draw(img, 58.5, 47)
        return K.finish(img, 2, 2, 0.28)
    return make


def sym_seven(img, cx, cy):
    K.text(img, "7", cx, cy, 58, 16, K.vgrad(cy - 29, cy + 29, "#FF8A8A", "#D8283E"), K.INK, 4, shadow=False)


def sym_bar(img, cx, cy):
    plate = R.rrect(cx - 50, cy - 22, cx + 50, cy + 22, 10)
    K.sticker(img, plate, K.vgrad(cy - 22, cy + 22, "#5A5F7A", "#2B2E42"), width=3.5)
    K.text(img, "BAR", cx, cy, 26, 7, K.vgrad(cy - 13, cy + 13, "#FFF08A", "#F0A800"), None, 0, shadow=False)


def sym_cherry(img, cx, cy):
    img.draw(R.strokes([[(cx - 16, cy + 10), (cx + 2, cy - 30), (cx + 20, cy - 34)], [(cx + 16, cy + 6), (cx + 2, cy - 30)]], 3.5), H("#3E8A2E"))
    leaf = R.ellipse(cx + 18, cy - 36, 14, 7).rot(-20, cx + 18, cy - 36)
    K.sticker(img, leaf, H("#5CC84A"), width=3)
    for x, y in ((cx - 18, cy + 16), (cx + 16, cy + 12)):
        K.sticker(img, R.circle(x, y, 19), R.radial(x - 6, y - 7, 26, [(0, H("#FF8A8A")), (1, H("#C8102E"))]))
        img.draw(R.ellipse(x - 7, y - 8, 6, 4).rot(-35, x - 7, y - 8), C.with_alpha(WHITE, 0.8), feather=2)


def sym_bell(img, cx, cy):
    bell = R.polygon([(cx - 36, cy + 22), (cx - 28, cy + 6), (cx - 24, cy - 18)] + R.arc_points(cx, cy - 18, 24, 180, 360, 16) +
                     [(cx + 28, cy + 6), (cx + 36, cy + 22)]).grow(2)
    K.sticker(img, R.circle(cx, cy + 26, 9), H("#E09A00"))
    K.sticker(img, bell, K.vgrad(cy - 42, cy + 24, "#FFF08A", "#F0A800"))
    K.sticker(img, R.circle(cx, cy - 44, 6), H("#F0A800"), width=3)
    K.gloss(img, bell, cy - 42, cy + 24, 0.5)


def sym_lemon(img, cx, cy):
    body = R.ellipse(cx, cy + 2, 42, 30).rot(-12, cx, cy)
    K.sticker(img, body, R.radial(cx - 12, cy - 10, 56, [(0, H("#FFF59A")), (1, H("#F5C400"))]))
    img.draw(R.ellipse(cx - 14, cy - 10, 12, 6).rot(-20, cx - 14, cy - 10), C.with_alpha(WHITE, 0.7), feather=2)
    K.sticker(img, R.ellipse(cx + 20, cy - 26, 11, 6).rot(-30, cx + 20, cy - 26), H("#5CC84A"), width=3)


def sym_grape(img, cx, cy):
    pts = [(0, -20), (-14, -8), (14, -8), (-21, 6), (0, 6), (21, 6), (-12, 20), (12, 20), (0, 33)]
    for dx, dy in pts:
        x, y = cx + dx, cy + dy - 4
        K.sticker(img, R.circle(x, y, 12), R.radial(x - 4, y - 4, 16, [(0, H("#D9A6FF")), (1, H("#7A3FC8"))]), width=3)
    K.sticker(img, R.ellipse(cx + 10, cy - 34, 14, 7).rot(-20, cx + 10, cy - 34), H("#5CC84A"), width=3)


def sym_star(img, cx, cy):
    K.gold_star(img, cx, cy, 40)


def sym_diamond(img, cx, cy):
    outline = R.polygon([(cx - 40, cy - 12), (cx - 22, cy - 32), (cx + 22, cy - 32), (cx + 40, cy - 12), (cx, cy + 38)])
    K.sticker(img, outline, K.vgrad(cy - 32, cy + 38, "#BDF3FF", "#3BA8F0"))
    img.draw(R.polygon([(cx - 40, cy - 12), (cx + 40, cy - 12), (cx, cy + 38)]), C.with_alpha(H("#1E78D0"), 0.35))
    img.draw(R.polygon([(cx - 22, cy - 32), (cx, cy - 12), (cx + 22, cy - 32)]), C.with_alpha(WHITE, 0.45))
    img.draw(R.polygon([(cx - 12, cy - 12), (cx + 12, cy - 12), (cx, cy + 38)]), C.with_alpha(WHITE, 0.3))


def sym_coin(img, cx, cy):
    K.coin(img, cx, cy - 3, 36, K.COIN_GOLD, "gem")


def sym_clover(img, cx, cy):
    for a in (0, 90, 180, 270):
        t = math.radians(a - 45)
        x, y = cx + 15 * math.cos(t), cy - 4 + 15 * math.sin(t)
        K.sticker(img, R.circle(x, y, 16), R.radial(x - 4, y - 4, 20, [(0, H("#9AF08A")), (1, H("#2E9A3C"))]), width=3)
    img.draw(R.strokes([[(cx, cy + 4), (cx + 8, cy + 36)]], 3.5), H("#2E7A2C"))


SLOT_SYMBOLS = [("seven", sym_seven), ("cherry", sym_cherry), ("bell", sym_bell), ("lemon", sym_lemon), ("grape", sym_grape),
                ("star", sym_star), ("diamond", sym_diamond), ("coin", sym_coin), ("bar", sym_bar)]


# ---------------------------------------------------------------- scratch card

def scratch_card():
    w, h = 600, 400
    img = R.Image(w, h)
    body = R.rrect(12, 12, w - 12, h - 20, 32)
    img.draw(body.move(0, 8), C.with_alpha(K.SHADOW, 0.35), feather=18)
    img.draw(body, K.vgrad(12, h, "#FFE27A", "#F0A000"))
    img.draw(R.rrect(28, 28, w - 28, h - 36, 20), K.vgrad(28, h, "#FFFDF4", "#FFF0CF"))
    img.draw(R.rrect(28, 28, w - 28, h - 36, 20).ring(3), C.with_alpha(H("#C97A00"), 0.6))
    for k in range(3):
        for j in range(3):
            x, y = 80 + k * 150, 80 + j * 100
            img.draw(R.circle(x + 70, y + 10, 34), C.with_alpha(H("#F7D890"), 0.45))
    return img


COVER_TINTS = ["#C8D0DC", "#E7C46A", "#9FD7F2", "#F2A6C2", "#B9E5A0", "#C9B5F2", "#F5B98A", "#9BE0D6"]


def scratch_cover(i):
    """Foil cover of card i; its centre is scratched away by the finger."""
    def make():
        w, h = 544, 320
        img = R.Image(w, h)
        base = H(COVER_TINTS[i])
        hi = C.shade(base, 0.12, 0.6)
        lo = C.shade(base, -0.12)
        img.draw(R.rrect(0, 0, w, h, 18), R.linear(0, 0, w, h, [(0, hi), (0.35, base), (0.5, hi), (0.7, base), (1, lo)]))
        for row in range(5):
            for col in range(8):
                x = 40 + col * 66 + (33 if row % 2 else 0)
                y = 36 + row * 62
                if i % 2 == 0:
                    img.draw(R.star(x, y, 13, 6, 5, round_r=2), C.with_alpha(WHITE, 0.28))
                else:
                    img.draw(R.circle(x, y, 11).ring(4), C.with_alpha(WHITE, 0.28))
        img.draw(R.rrect(0, 0, w, h, 18).ring(6), C.with_alpha(lo, 0.6))
        K.coin(img, w / 2, h / 2 - 4, 52, K.COIN_GOLD if i % 2 else K.COIN_SILVER, "star")
        return img
    return make


def _pic(draw):
    def make():
        img = R.Image(104, 104)
        draw(img, 52, 52)
        return K.finish(img, 2, 2, 0.28)
    return make


def pic_crown(img, cx, cy):
    crown = R.polygon([(cx - 40, cy + 26), (cx - 44, cy - 20), (cx - 20, cy), (cx, cy - 34), (cx + 20, cy), (cx + 44, cy - 20), (cx + 40, cy + 26)]).grow(2)
    K.sticker(img, crown, K.vgrad(cy - 34, cy + 26, "#FFF08A", "#F0A800"))
    for x, col in ((cx - 20, "#FF5A6E"), (cx, "#4C9BFF"), (cx + 20, "#39C07A")):
        img.draw(R.circle(x, cy + 14, 6), H(col))
    K.gloss(img, crown, cy - 34, cy + 26, 0.5)


def pic_gift(img, cx, cy):
    K.gift(img, cx, cy + 6, 30, PINK_BOX, GOLD_RIBBON)


def pic_goldbar(img, cx, cy):
    for dx, dy in ((-18, 12), (18, 12), (0, -14)):
        x, y = cx + dx, cy + dy
        bar = R.polygon([(x - 24, y + 14), (x - 16, y - 12), (x + 16, y - 12), (x + 24, y + 14)]).grow(2)
        K.sticker(img, bar, K.vgrad(y - 12, y + 14, "#FFF08A", "#E09A00"), width=3)
        img.draw(R.polygon([(x - 12, y - 8), (x + 12, y - 8), (x + 16, y + 2), (x - 16, y + 2)]), C.with_alpha(WHITE, 0.35))


SCRATCH_PICS = [("coin", _pic(sym_coin)), ("gold_bar", _pic(pic_goldbar)), ("diamond", _pic(sym_diamond)), ("star", _pic(sym_star)),
                ("cherry", _pic(sym_cherry)), ("clover", _pic(sym_clover)), ("crown", _pic(pic_crown)), ("gift", _pic(pic_gift))]


# ---------------------------------------------------------------- sign-in

def signin_day(wide=False, part="tile"):
    def make():
        w, h = (360 if wide else 168), 208
        img = R.Image(w, h)
        tile = R.rrect(8, 8, w - 8, h - 14, 24)
        if part == "tile":
            img.draw(tile.move(0, 6), C.with_alpha(K.SHADOW, 0.3), feather=10)
            img.draw(tile, K.vgrad(8, h, "#FFF6DC", "#FFE2A6") if not wide else K.vgrad(8, h, "#FFE9F2", "#FFC1D8"))
            img.draw(tile.ring(3), H("#F2B24A") if not wide else H("#F27AA0"))
            img.draw(R.rrect(8, 8, w - 8, 48, 24).inter(tile), H("#F7A928") if not wide else H("#F0628E"))
        elif part == "mask":
            img.draw(tile, C.with_alpha(H("#2A1B40"), 0.45))
        elif part == "frame":
            img.draw(tile.ring(10), C.with_alpha(H("#FFE36A"), 0.9), feather=12)
            img.draw(tile.ring(4), H("#FFF6B0"))
        return img
    return make


def signed():
    img = R.Image(96, 96)
    c = R.circle(48, 46, 36)
    K.sticker(img, c, K.vgrad(10, 82, "#8FEA8F", "#2DBE55"), WHITE, 5)
    img.draw(R.strokes([[(32, 47), (44, 59), (64, 35)]], 6), WHITE)
    return K.finish(img, 2, 3)


# ---------------------------------------------------------------- credit card, titles

def credit_card():
    w, h = 600, 380
    img = R.Image(w, h)
    body = R.rrect(12, 10, w - 12, h - 22, 34)
    img.draw(body.move(0, 10), C.with_alpha(K.SHADOW, 0.4), feather=20)
    img.draw(body, R.linear(0, 0, w, h, [(0, H("#6F7CFF")), (0.55, H("#5A3FD0")), (1, H("#3A2490"))]))
    for k, al in ((0, 0.12), (1, 0.08)):
        wave = R.circle(w * 0.95, h * (1.15 + k * 0.15), 260 + k * 60)
        img.draw(wave.inter(body), C.with_alpha(WHITE, al))
    chip = R.rrect(60, 120, 140, 180, 12)
    K.sticker(img, chip, K.vgrad(120, 180, "#FFE98A", "#E0A000"), H("#8A5A00"), 2)
    img.draw(R.strokes([[(60, 150), (140, 150)], [(100, 120), (100, 180)], [(80, 135), (80, 165)], [(120, 135), (120, 165)]], 1.6),
             C.with_alpha(H("#8A5A00"), 0.6))
    for i in range(3):
        img.draw(R.arc(200, 150, 14 + i * 12, 5, -45, 45), C.with_alpha(WHITE, 0.7))
    K.gloss(img, body, 10, h - 22, 0.18)
    return img


def title_banner(text):
    def make():
        from . import font as F
        size, weight = 48, 13
        tw = F.measure(text, size, weight)
        w = int(max(420, tw + 140))
        h = 150
        img = R.Image(w, h)
        body = R.rrect(20, 20, w - 20, h - 34, 46)
        img.draw(body.move(0, 8), C.with_alpha(K.SHADOW, 0.35), feather=14)
        img.draw(body, K.vgrad(20, h - 34, "#FF8A6B", "#E83A5E"))
        img.draw(R.rrect(30, 28, w - 30, h - 42, 38).ring(3), C.with_alpha(WHITE, 0.55))
        K.gloss(img, body, 20, h - 34, 0.35)
        K.text(img, text, w / 2, (h - 14) / 2, size, weight, K.vgrad(40, 100, "#FFFFFF", "#FFF0B0"), H("#9E1E3E"), 5)
        return img
    return make


def word_sprite(text, fill, outline):
    """A baked button word (the daily task's "Claim" and "Finished" sprites)."""
    def make():
        from . import font as F
        size, weight = 34, 9
        w = int(F.measure(text, size, weight) + 32)
        img = R.Image(w, 64)
        K.text(img, text, w / 2, 30, size, weight, H(fill), H(outline), 4)
        return img
    return make


def small_button(scheme):
    from . import ui as U

    def make():
        return U.pill(200, 96, scheme, lip=6, pad=8)
    return make


def entrance(draw, ring="#FFB21E"):
    """A round entrance button of the top bar with a picture inside."""
    def make():
        img = R.Image(128, 128)
        c = 64
        img.draw(R.circle(c, c + 5, 54), C.with_alpha(K.SHADOW, 0.35), feather=8)
        img.draw(R.circle(c, c, 54), K.vgrad(10, 118, "#FFFFFF", "#FFEFD2"))
        img.draw(R.circle(c, c, 54).ring(6), H(ring))
        inner = R.Image(128, 128)
        draw(inner)
        img.paste(inner)
        return img
    return make


def _e_wheel(img):
    c, r = 64, 36
    cols = ["#FFD873", "#F2546A", "#7A5BE8", "#2DBE8C"] * 2
    for k in range(8):
        img.draw(R.pie(c, c, r, k * 45, k * 45 + 45), H(cols[k]))
    img.draw(R.circle(c, c, r).ring(6), H("#F0A800"))
    img.draw(R.circle(c, c, 8), WHITE)
    img.draw(R.polygon([(c - 8, 20), (c + 8, 20), (c, 36)]).grow(2), H("#D8283E"))


def _e_scratch(img):
    body = R.rrect(26, 36, 102, 92, 10).rot(-10, 64, 64)
    K.sticker(img, body, K.vgrad(36, 92, "#E6EBF2", "#A6B0C2"), width=3)
    K.coin(img, 72, 66, 18, K.COIN_GOLD, "star", outline=False)
    img.draw(R.strokes([[(34, 80), (48, 60), (56, 78), (70, 52)]], 4), C.with_alpha(WHITE, 0.9))


def _e_slot(img):
    body = R.rrect(24, 34, 104, 96, 12)
    K.sticker(img, body, K.vgrad(34, 96, "#FF7A9C", "#C8305A"), width=3)
    for i in range(3):
        x = 32 + i * 22
        img.draw(R.rrect(x, 48, x + 20, 82, 4), WHITE)
        K.text(img, "7", x + 10, 65, 16, 5, H("#D8283E"), None, 0, shadow=False)


def _e_calendar(img):
    body = R.rrect(28, 34, 100, 100, 12)
    K.sticker(img, body, WHITE, width=3)
    img.draw(R.rrect(28, 34, 100, 52, 6).inter(body), H("#FF6B6B"))
    for x in (44, 84):
        img.draw(R.segment(x, 26, x, 40, 4), K.INK)
    img.draw(R.strokes([[(46, 74), (58, 86), (82, 60)]], 5), H("#2DBE55"))


def _e_gift(box):
    def d(img):
        K.gift(img, 64, 68, 28, box, GOLD_RIBBON)
    return d


def _e_bubble(img):
    K.gift(img, 64, 68, 20, PURPLE_BOX, GOLD_RIBBON)
    img.draw(R.circle(64, 64, 40), R.radial(64, 64, 40, [(0, (1, 1, 1, 0.0)), (0.85, (0.8, 0.95, 1, 0.25)), (1, (1, 1, 1, 0.7))]))
    img.draw(R.arc(64, 64, 30, 6, 205, 250), C.with_alpha(WHITE, 0.85))


def _e_invite(img):
    I.person(img, 56, 62, 30, "#4C9BFF")
    K.sticker(img, R.circle(86, 82, 15), H("#2DBE55"), width=3)
    img.draw(R.strokes([[(78, 82), (94, 82)], [(86, 74), (86, 90)]], 3), WHITE)


def _e_friends(img):
    I.person(img, 80, 62, 26, "#FF9A52")
    I.person(img, 52, 68, 30, "#4C9BFF")


def _e_task(img):
    body = R.rrect(32, 28, 96, 102, 10)
    K.sticker(img, body, WHITE, width=3)
    for i in range(3):
        y = 48 + i * 18
        img.draw(R.strokes([[(42, y), (48, y + 6), (56, y - 4)]], 2.6), H("#2DBE55"))
        img.draw(R.segment(62, y + 1, 86, y + 1, 3), C.with_alpha(K.INK, 0.5))


def _e_envelope(img):
    body = R.rrect(34, 30, 94, 104, 10)
    K.sticker(img, body, K.vgrad(30, 104, "#FF6B6B", "#D21F3C"), width=3)
    img.draw(R.polygon([(34, 36), (94, 36), (64, 70)]).inter(body), C.with_alpha(H("#A3122C"), 0.35))
    K.sticker(img, R.circle(64, 68, 10), H("#FFD24A"), width=2.5)


def _e_achievement(img):
    t = I.trophy()
    img.paste(t.resized(84, 84), 22, 20)


def _e_withdraw(img):
    I_cash = I.cash_note("#8EE08A", "#2E9A4C", "$")()
    img.paste(I_cash.resized(88, 88), 20, 18)


# ---------------------------------------------------------------- registration

def _rw(path, purpose, fn, border=None):
    sprite("Rewards/" + path, purpose, fn, border=border, group="Rewards")


_rw("gift_closed.png", "gift box, closed (popup box, novice box; 256x256)", gift_sprite(256, PINK_BOX, GOLD_RIBBON, False))
_rw("gift_open.png", "gift box, opened with a glow (popup box, novice box)", gift_sprite(256, PINK_BOX, GOLD_RIBBON, True))
_rw("gift_blue_closed.png", "blue gift box, closed (offline box: three to pick from; 220x220)", gift_sprite(220, BLUE_BOX, RED_RIBBON, False))
_rw("gift_blue_open.png", "blue gift box, opened (offline box)", gift_sprite(220, BLUE_BOX, RED_RIBBON, True))
_rw("chest_closed.png", "treasure chest, closed", chest(False))
_rw("chest_open.png", "treasure chest, open with coins", chest(True))
_rw("envelope_closed.png", "red envelope, closed (novice envelope)", envelope(False))
_rw("envelope_open.png", "red envelope, open with cash", envelope(True))
_rw("bubble_box.png", "bubble box: a soap bubble holding a gift (floats over the board)", bubble_box)
_rw("float_box.png", "float box: a gift carried by two balloons (flies along its path)", float_box)
_rw("ach_box_closed.png", "achievement bar box, closed (boxSprite)", ach_box(False))
_rw("ach_box_open.png", "achievement bar box, opened (boxOpenedSprite)", ach_box(True))
for _i in range(4):
    _rw(f"Wheel/slice_{_i}.png", f"turntable slice background colour {_i} (full disc, drawn with radial fill per slice)", wheel_slice(_i))
_rw("Wheel/frame.png", "turntable rim with unlit bulbs (600x600, wheel radius 262)", wheel_frame(False))
_rw("Wheel/light.png", "turntable highlight: every other bulb lit (turns with the wheel; 'light' clip)", wheel_frame(True))
_rw("Wheel/pointer.png", "turntable pointer (tip down, pivot at the round head)", wheel_pointer)
_rw("Wheel/stand.png", "turntable pedestal under the rim (360x240, post at the top centre)", wheel_stand)
_rw("Wheel/hub.png", "turntable centre cap", wheel_hub)
_rw("Slot/frame.png", "slot machine frame with three transparent reel windows (148 wide, 64..382 tall)", slot_frame)
_rw("Slot/reel_bg.png", "slot reel background behind the symbols (stretch)", slot_reel_bg)
_rw("Slot/lever.png", "slot machine lever beside the frame (decoration)", slot_lever)
_rw("Slot/win_line.png", "slot machine glow over the centre row of a won line (winObj)", slot_win_line)
for _i, (_name, _fn) in enumerate(SLOT_SYMBOLS):
    _rw(f"Slot/symbol_{_i}.png", f"slot symbol {_i}: {_name} (117x94, one per prize position)", _symbol(_fn))
_rw("Scratch/card.png", "scratch card body under the cover (nine picture spots)", scratch_card)
for _i in range(8):
    _rw(f"Scratch/cover_{_i}.png", f"scratch card cover texture {_i} (foil; erased by the finger)", scratch_cover(_i))
for _i, (_name, _fn) in enumerate(SCRATCH_PICS):
    _rw(f"Scratch/pic_{_i}.png", f"scratch card picture {_i}: {_name} (the grey material greys the losing ones)", _fn)
_rw("Signin/day.png", "sign-in day slot, days 1 to 6 (title band on top for the day text)", signin_day())
_rw("Signin/day_mask.png", "sign-in 'mask': darkens a claimed or past day", signin_day(part="mask"))
_rw("Signin/day_frame.png", "sign-in 'signFrame': glowing frame of the claimable day", signin_day(part="frame"))
_rw("Signin/day7.png", "sign-in day 7 slot (wide, pink)", signin_day(True))
_rw("Signin/day7_mask.png", "sign-in day 7 mask", signin_day(True, "mask"))
_rw("Signin/day7_frame.png", "sign-in day 7 highlight frame", signin_day(True, "frame"))
_rw("Signin/signed.png", "sign-in 'signed' tick of a claimed day", signed)
_rw("credit_card.png", "virtual credit card picture (balance, number, expiry and CVV are labels on top)", credit_card)
_rw("novice_title_en.png", "novice task title, English (titleImgEn)", title_banner("NEW PLAYER GIFT"))
_rw("novice_title_id.png", "novice task title, Indonesian (titleImgId)", title_banner("HADIAH PEMAIN BARU"))
_rw("title_congrats.png", "settlement title banner", title_banner("CONGRATULATIONS"))
_rw("title_lucky.png", "reward feature title banner (turntable, slot, scratch card)", title_banner("LUCKY TIME"))

_ENTRANCES = [
    ("turntable_entrance", _e_wheel, "turntable entrance"),
    ("scratch_card_entrance", _e_scratch, "scratch card entrance"),
    ("slot_entrance", _e_slot, "slot machine entrance"),
    ("daily_task_entrance", _e_calendar, "sign-in / login task"),
    ("box_blue", _e_gift(BLUE_BOX), "offline box task"),
    ("box1", _e_gift(PINK_BOX), "popup box task"),
    ("giftBox", _e_gift(("#FFD75E", "#F5A300")), "float box task"),
    ("box", _e_bubble, "bubble box task"),
    ("invate_icon", _e_invite, "invitation task"),
]
for _name, _fn, _what in _ENTRANCES:
    sprite(f"UI/Atlas/DailyTask/{_name}.png", f"daily task icon: {_what}", entrance(_fn), group="Daily task atlas")
sprite("UI/Atlas/DailyTask/Claim.png", "daily task button word 'Claim'", word_sprite("CLAIM", "#FFFFFF", "#B86200"), group="Daily task atlas")
sprite("UI/Atlas/DailyTask/Finished.png", "daily task button word 'Finished'", word_sprite("FINISHED", "#FFFFFF", "#6F7888"),
       group="Daily task atlas")
sprite("UI/Atlas/DailyTask/btn_yellow.png", "daily task claim button face (claimable)", small_button(("#FFE77A", "#FFB21E", "#D9820C")),
       border=(52, 44, 52, 52), group="Daily task atlas")
sprite("UI/Atlas/DailyTask/btn_grey.png", "daily task claim button face (not claimable, claimed)", small_button(("#E3E7EC", "#B4BBC6", "#8D95A2")),
       border=(52, 44, 52, 52), group="Daily task atlas")

_TOPBAR = [
    ("entrance_invite", _e_invite, "#4C9BFF", "top-bar entrance of the invite task (InviteTaskEntrance)"),
    ("entrance_friends_prize", _e_friends, "#FF9A52", "top-bar entrance of the friends prize (InvitationAdEntrance)"),
    ("entrance_daily_task", _e_task, "#2DBE55", "top-bar entrance of the daily task (DailyTaskEntrance)"),
    ("entrance_novice", _e_envelope, "#FF5A6E", "entrance of the novice envelope"),
    ("entrance_signin", _e_calendar, "#FFB21E", "entrance of the sign-in"),
    ("entrance_wheel", _e_wheel, "#FFB21E", "entrance of the turntable"),
    ("entrance_scratch", _e_scratch, "#FFB21E", "entrance of the scratch card"),
    ("entrance_slot", _e_slot, "#FFB21E", "entrance of the slot machine"),
    ("entrance_achievement", _e_achievement, "#FFB21E", "entrance of the achievement rewards"),
    ("entrance_withdraw", _e_withdraw, "#2DBE55", "entrance of the withdrawal"),
]
for _name, _fn, _ring, _what in _TOPBAR:
    sprite(f"Icons/{_name}.png", _what, entrance(_fn, _ring), group="Entrances")
