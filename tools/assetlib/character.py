"""The character at the top of the play screen: a round bubble creature in a few poses.

Poses: idle, blink (idle with closed eyes), happy, excited (a jump with raised arms) and sad.
The animator switches between them; 256 x 256 each, feet on a common ground line.
"""

import math

from . import colour as C
from . import kit as K
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE
BODY = ("#B4F5E6", "#5FD6C0", "#2E9F93")  # light, mid, rim
CHEEK = H("#FF8FA8")
INK = K.INK

POSES = {
    #          body dy, sx, sy, arms, eyes, mouth, antenna bend, feet lift
    "idle": (0, 1.0, 1.0, "down", "open", "smile", 0.0, 0),
    "blink": (0, 1.0, 1.0, "down", "closed", "smile", 0.0, 0),
    "happy": (2, 1.04, 0.96, "wave", "joy", "grin", 8.0, 0),
    "excited": (-14, 0.95, 1.06, "up", "star", "open", -10.0, 10),
    "sad": (6, 1.05, 0.93, "droop", "sad", "frown", 30.0, 0),
}


def creature(pose):
    dy, sx, sy, arms, eyes, mouth, bend, lift = POSES[pose]
    img = R.Image(256, 256)
    cx, cy = 128, 150 + dy
    rx, ry = 88 * sx, 80 * sy
    ground = 236

    # Shadow on the ground (smaller when jumping).
    k = 1.0 - lift / 40
    img.draw(R.ellipse(128, ground + 4, 70 * k, 9 * k), C.with_alpha(K.SHADOW, 0.25), feather=8)

    # Feet.
    for side in (-1, 1):
        foot = R.ellipse(cx + side * 34, ground - 12 - lift, 24, 13)
        K.sticker(img, foot, K.vgrad(ground - 25, ground, BODY[1], BODY[2]), INK, 4.5)

    # Antenna with a small bubble on top.
    top = cy - ry
    bx = cx + 10 + bend
    by = top - 34 + abs(bend) * 0.4
    stem = [(cx, top + 6), (cx + 4 + bend * 0.3, top - 14), (bx, by + 8)]
    img.draw(R.strokes([stem], 6.5), INK)
    img.draw(R.strokes([stem], 3), H(BODY[2]))

    # Arms behind the body (raised ones are drawn in front below).
    arm_shapes = _arms(arms, cx, cy, rx, ry)

    body = R.ellipse(cx, cy, rx, ry)
    img.draw(body.grow(5), INK)
    for a in arm_shapes["behind"]:
        img.draw(a.grow(4.5), INK)
        img.draw(a, H(BODY[1]))
    img.draw(body, R.radial(cx - rx * 0.35, cy - ry * 0.45, rx * 1.5, [(0, H(BODY[0])), (0.45, H(BODY[1])), (1, H(BODY[2]))]))
    # Belly patch and gloss: the creature is a bubble too.
    img.draw(R.ellipse(cx, cy + ry * 0.42, rx * 0.55, ry * 0.38), C.with_alpha(WHITE, 0.22), mode="atop")
    hx, hy = cx - rx * 0.45, cy - ry * 0.55
    img.draw(R.ellipse(hx, hy, rx * 0.22, ry * 0.12).rot(-35, hx, hy), C.with_alpha(WHITE, 0.85), feather=5)
    img.draw(R.circle(cx - rx * 0.68, cy - ry * 0.18, 4), C.with_alpha(WHITE, 0.7), feather=2)

    K.sticker(img, R.circle(bx, by, 13), R.radial(bx - 4, by - 4, 16, [(0, (1, 1, 1, 0.9)), (1, C.with_alpha(H("#9FE8FF"), 0.8))]), INK, 4)
    img.draw(R.arc(bx, by, 8, 3, 200, 260), WHITE)

    for a in arm_shapes["front"]:
        img.draw(a.grow(4.5), INK)
        img.draw(a, K.vgrad(a.bb[1], a.bb[3], BODY[0], BODY[1]))

    ey = cy - ry * 0.12
    ex = rx * 0.36
    skin = R.radial(cx - rx * 0.35, cy - ry * 0.45, rx * 1.5, [(0, H(BODY[0])), (0.45, H(BODY[1])), (1, H(BODY[2]))])
    _eyes(img, eyes, cx, ey, ex, skin)
    for side in (-1, 1):
        img.draw(R.ellipse(cx + side * rx * 0.6, ey + 24, 15, 9), C.with_alpha(CHEEK, 0.7 if pose != "sad" else 0.35), feather=5)
    _mouth(img, mouth, cx, ey + 30)

    if pose == "excited":
        for (x, y, r) in ((34, 60, 14), (222, 52, 12), (212, 120, 8), (44, 128, 8)):
            K.sparkle(img, x, y, r, H("#FFE36A"))
    if pose == "sad":
        tx, ty = cx + ex + 10, ey + 20
        drop = R.circle(tx, ty + 8, 7).union(R.polygon([(tx - 6, ty + 5), (tx + 6, ty + 5), (tx, ty - 8)]))
        img.draw(drop, K.vgrad(ty - 8, ty + 15, "#D6F3FF", "#6EC6FF"))
    if pose == "happy":
        for (x, y) in ((40, 80), (220, 70)):
            K.sparkle(img, x, y, 10, H("#FFE36A"))
    return img


def _arms(kind, cx, cy, rx, ry):
    out = {"behind": [], "front": []}
    for side in (-1, 1):
        ax = cx + side * rx * 0.92
        if kind == "down":
            out["front"].append(R.ellipse(ax, cy + ry * 0.25, 14, 22).rot(side * -20, ax, cy + ry * 0.25))
        elif kind == "droop":
            out["front"].append(R.ellipse(ax - side * 4, cy + ry * 0.42, 13, 22).rot(side * -8, ax, cy + ry * 0.42))
        elif kind == "wave":
            if side < 0:
                out["front"].append(R.ellipse(ax, cy + ry * 0.22, 14, 22).rot(20, ax, cy + ry * 0.22))
            else:
                px, py = ax + 10, cy - ry * 0.35
                out["behind"].append(R.ellipse(px, py, 14, 26).rot(35, px, py))
        elif kind == "up":
            px, py = ax + side * 20, cy - ry * 0.42
            out["behind"].append(R.ellipse(px, py, 14, 28).rot(side * 52, px, py))
    return out


def _eyes(img, kind, cx, ey, ex, skin):
    for side in (-1, 1):
        x = cx + side * ex
        if kind in ("open", "sad"):
            img.draw(R.ellipse(x, ey, 17, 21), INK)
            img.draw(R.circle(x - 5, ey - 7, 6.5), WHITE)
            img.draw(R.circle(x + 6, ey + 7, 3), WHITE)
            if kind == "sad":
                # Heavy lids and worried brows.
                lid = R.rrect(x - 24, ey - 30, x + 24, ey - 6, 0).rot(side * 14, x, ey - 6).inter(R.ellipse(x, ey, 19, 23))
                img.draw(lid, skin)
                img.draw(R.segment(x - 17, ey - 6, x + 17, ey - 6, 2.2).rot(side * 14, x, ey - 6), INK)
                img.draw(R.segment(x - 13, ey - 32, x + 13, ey - 32, 3.2).rot(side * 16, x, ey - 32), INK)
        elif kind == "closed":
            img.draw(R.strokes([R.arc_points(x, ey - 4, 14, 20, 160, 8)], 3.6), INK)
        elif kind == "joy":
            img.draw(R.strokes([R.arc_points(x, ey + 6, 15, 200, 340, 10)], 4.2), INK)
        elif kind == "star":
            img.draw(R.star(x, ey, 21, 10, 5, round_r=3), INK)
            img.draw(R.star(x, ey + 1, 14, 7, 5, round_r=2), H("#FFE36A"))
            img.draw(R.circle(x - 4, ey - 3, 3), WHITE)


def _mouth(img, kind, cx, my):
    if kind == "smile":
        img.draw(R.strokes([R.arc_points(cx, my - 8, 12, 30, 150, 10)], 3.6), INK)
    elif kind == "frown":
        img.draw(R.strokes([R.arc_points(cx, my + 10, 11, 215, 325, 10)], 3.6), INK)
    elif kind in ("grin", "open"):
        w, h = (20, 18) if kind == "grin" else (16, 22)
        m = R.polygon([(cx + w * math.cos(math.radians(a)), my - 6 + h * math.sin(math.radians(a))) for a in range(0, 181, 12)])
        img.draw(m.grow(2), INK)
        img.draw(m.inter(R.circle(cx, my + h - 4, w * 0.75)), H("#FF7A95"))


for _pose in POSES:
    sprite(f"Character/creature_{_pose}.png", f"top-of-screen character, pose '{_pose}'", lambda p=_pose: K.finish(creature(p), 2, 2, 0.2),
           group="Character")
