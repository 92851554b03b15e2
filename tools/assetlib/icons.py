"""Icons: currencies, the advertisement mark, round control buttons, the four items, guide pieces,
rewards and social marks. 128 x 128 unless noted.

Control icons are white glyphs on a round raised badge; their off state is grey and crossed out, so
the state never depends on colour alone.
"""

import math

from . import colour as C
from . import kit as K
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE
S = 128

BADGE_BLUE = ("#7CC8FF", "#3C8CF0", "#2A63B8")
BADGE_GREY = ("#D5DAE2", "#A2AAB8", "#7D8595")
BADGE_ORANGE = ("#FFC66B", "#FF8C2E", "#D2651A")
BADGE_GREEN = ("#8FEA8F", "#38C058", "#23903F")


def _img():
    return R.Image(S, S)


# ---------------------------------------------------------------- currencies

def coin_silver():
    img = _img()
    K.coin(img, 64, 58, 50, K.COIN_SILVER, "star")
    return K.finish(img)


def coin_gold():
    img = _img()
    K.coin(img, 64, 58, 50, K.COIN_GOLD, "gem")
    return K.finish(img)


def cash_note(base, dark, label):
    def make():
        img = _img()
        K.banknote(img, 60, 70, 96, 56, -14, dark, dark, "")
        K.banknote(img, 66, 58, 96, 56, 8, base, dark, label)
        return K.finish(img)
    return make


def ad_play():
    """The advertisement mark on buttons that play an advertisement: a small video badge."""
    img = R.Image(72, 64)
    body = R.rrect(6, 8, 66, 54, 14)
    img.draw(body.grow(3), WHITE)
    img.draw(body, K.vgrad(8, 54, "#FF9E5E", "#F0506E"))
    K.gloss(img, body, 8, 54, 0.4)
    img.draw(R.polygon([(28, 20), (28, 42), (47, 31)]).grow(2.5), WHITE)
    return K.finish(img, 2, 2, 0.3)


def x2():
    img = R.Image(112, 80)
    body = R.rrect(8, 10, 104, 66, 26)
    img.draw(body.grow(3.5), WHITE)
    img.draw(body, K.vgrad(10, 66, "#FF7AA8", "#E0335E"))
    K.gloss(img, body, 10, 66, 0.35)
    K.text(img, "x2", 56, 40, 30, 9, WHITE, K.INK, 0, shadow=False)
    return K.finish(img, 3, 3, 0.3)


# ---------------------------------------------------------------- round control badges

def badge(img, scheme, cx=64, cy=60, r=52):
    top, mid, lip = (H(c) for c in scheme)
    img.draw(R.circle(cx, cy + 6, r), lip)
    img.draw(R.circle(cx, cy, r), K.vgrad(cy - r, cy + r, top, mid))
    img.draw(R.circle(cx, cy, r).ring(3), C.with_alpha(WHITE, 0.7))
    img.draw(R.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3), C.with_alpha(WHITE, 0.25), feather=4)


def _slash(img, colour):
    img.draw(R.segment(34, 30, 94, 90, 10), H(colour))
    img.draw(R.segment(34, 30, 94, 90, 5.5), WHITE)


def control(glyph, on=True, scheme=BADGE_BLUE):
    def make():
        img = _img()
        sch = scheme if on else BADGE_GREY
        badge(img, sch)
        shadow = C.with_alpha(H(sch[2]), 0.6)
        g = glyph()
        for s in g:
            img.draw(s.move(0, 3), shadow)
        for s in g:
            img.draw(s, WHITE)
        if not on:
            _slash(img, sch[1])
        return K.finish(img)
    return make


def g_pause():
    return [R.rrect(44, 38, 58, 82, 6), R.rrect(70, 38, 84, 82, 6)]


def g_play():
    return [R.polygon([(50, 36), (50, 84), (88, 60)]).grow(3)]


def g_next():
    return [R.strokes([[(40, 60), (84, 60)], [(66, 42), (86, 60), (66, 78)]], 7)]


def g_gear():
    cx, cy = 64, 60
    teeth = [R.rrect(cx - 8, cy - 36, cx + 8, cy - 18, 4).rot(i * 45, cx, cy) for i in range(8)]
    gear = R.circle(cx, cy, 25).union(*teeth)
    return [gear.sub(R.circle(cx, cy, 10))]


def g_speaker(waves=True):
    body = R.polygon([(36, 50), (48, 50), (64, 36), (64, 84), (48, 70), (36, 70)]).grow(3)
    out = [body]
    if waves:
        out.append(R.arc(64, 60, 14, 6, -45, 45))
        out.append(R.arc(64, 60, 26, 6, -45, 45))
    return out


def g_speaker_off():
    return g_speaker(False)


def g_music():
    heads = [R.ellipse(48, 80, 11, 8.5).rot(-20, 48, 80), R.ellipse(80, 74, 11, 8.5).rot(-20, 80, 74)]
    stems = R.strokes([[(57, 79), (57, 40)], [(89, 73), (89, 34)]], 3.5)
    beam = R.polygon([(54, 38), (92, 30), (92, 42), (54, 50)])
    return [heads[0].union(heads[1], stems, beam)]


def g_vibrate():
    phone = R.rrect(50, 34, 78, 86, 7).sub(R.rrect(55, 41, 73, 74, 2))
    btn = R.circle(64, 80, 2.6)
    lines = R.strokes([[(40, 44), (34, 52), (40, 60), (34, 68), (40, 76)],
                       [(88, 44), (94, 52), (88, 60), (94, 68), (88, 76)]], 3)
    return [phone.union(lines), btn]


def g_home():
    roof = R.polygon([(64, 30), (94, 58), (86, 58), (86, 88), (42, 88), (42, 58), (34, 58)]).grow(2)
    door = R.rrect(57, 66, 71, 89, 4)
    return [roof.sub(door)]


def g_restart():
    cx, cy, r = 64, 62, 22
    a = R.arc(cx, cy, r, 9, -50, 235)
    t = math.radians(-50)
    ex, ey = cx + r * math.cos(t), cy + r * math.sin(t)
    dx, dy = math.sin(t), -math.cos(t)  # travel direction at this end (anticlockwise)
    nx, ny = math.cos(t), math.sin(t)
    head = R.polygon([(ex + dx * 15, ey + dy * 15), (ex + nx * 14 - dx * 3, ey + ny * 14 - dy * 3),
                      (ex - nx * 14 - dx * 3, ey - ny * 14 - dy * 3)]).grow(1.5)
    return [a.union(head)]


def g_info():
    return [R.circle(64, 40, 7), R.rrect(57, 54, 71, 88, 6)]


# ---------------------------------------------------------------- items

def item_bomb():
    img = _img()
    cx, cy, r = 60, 72, 40
    body = R.circle(cx, cy, r)
    cap = R.rrect(cx + 14, cy - 48, cx + 38, cy - 30, 5).rot(40, cx + 26, cy - 39)
    K.sticker(img, cap, K.vgrad(cy - 48, cy - 30, "#9AA3B5", "#5D6678"))
    K.sticker(img, body, R.radial(cx - 14, cy - 16, 56, [(0, H("#6D7A99")), (0.5, H("#343C55")), (1, H("#151A2A"))]))
    img.draw(R.ellipse(cx - 16, cy - 18, 12, 7).rot(-40, cx - 16, cy - 18), C.with_alpha(WHITE, 0.7), feather=3)
    fuse = [(cx + 30, cy - 44), (cx + 38, cy - 56), (cx + 50, cy - 58)]
    img.draw(R.strokes([fuse], 5), K.INK)
    img.draw(R.strokes([fuse], 2.5), H("#D9B27A"))
    fx, fy = cx + 52, cy - 58
    img.draw(R.circle(fx, fy, 10), C.with_alpha(H("#FFD23F"), 0.8), feather=10)
    img.draw(R.star(fx, fy, 14, 5, 6, -90), H("#FFB020"))
    img.draw(R.star(fx, fy, 8, 3, 6, -60), H("#FFF6C0"))
    return K.finish(img)


def item_fresh():
    img = _img()
    cx, cy = 64, 62
    g1, g2 = H("#4DD7A8"), H("#1FA3C9")
    for a0, a1, col in ((200, 330, g1), (20, 150, g2)):
        arc = R.arc(cx, cy, 36, 14, a0, a1)
        ex = cx + 36 * math.cos(math.radians(a1))
        ey = cy + 36 * math.sin(math.radians(a1))
        head = R.polygon([(ex - 16, ey), (ex + 16, ey), (ex, ey + 18)]).rot(a1, ex, ey)
        sh = arc.union(head)
        K.sticker(img, sh, col)
    for i, hexc in enumerate(("#FF6B6B", "#FFD23F", "#5B8CFF")):
        a = math.radians(-90 + i * 120)
        x, y = cx + 12 * math.cos(a), cy + 12 * math.sin(a)
        K.sticker(img, R.circle(x, y, 9), R.radial(x - 3, y - 3, 12, [(0, C.shade(H(hexc), 0.15)), (1, H(hexc))]), width=2.5)
    return K.finish(img)


def item_same():
    img = _img()
    cx, cy = 56, 70
    K.sticker(img, R.circle(cx, cy, 36), R.radial(cx - 12, cy - 14, 52, [(0, H("#D9A6FF")), (0.5, H("#9B4DDB")), (1, H("#5E2796"))]))
    img.draw(R.ellipse(cx - 13, cy - 16, 11, 6).rot(-40, cx - 13, cy - 16), C.with_alpha(WHITE, 0.8), feather=3)
    bolt = R.polygon([(86, 10), (58, 58), (76, 58), (62, 104), (104, 46), (84, 46), (100, 10)])
    K.sticker(img, bolt, K.vgrad(10, 104, "#FFF59A", "#FFB300"))
    return K.finish(img)


def item_all():
    img = _img()
    wand = R.rrect(58, 20, 70, 112, 6).rot(38, 64, 66)
    K.sticker(img, wand, R.linear(30, 100, 90, 30, [(0, H("#4A3B7A")), (1, H("#7A64C8"))]))
    tip = R.rrect(58, 20, 70, 40, 5).rot(38, 64, 66)
    img.draw(tip, WHITE)
    sx, sy = 84, 36
    K.gold_star(img, sx, sy, 28)
    for (x, y, r) in ((30, 30, 9), (104, 78, 8), (40, 88, 6), (104, 14, 6)):
        K.sparkle(img, x, y, r, H("#FFF3A0"))
    # Rainbow sweep behind the star.
    for i, hexc in enumerate(("#FF6B6B", "#FFD23F", "#4DD7A8", "#5B8CFF")):
        img.draw(R.arc(30, 110, 70 - i * 6, 4, -90, -25), C.with_alpha(H(hexc), 0.75))
    return K.finish(img)


# ---------------------------------------------------------------- guides

def aim():
    img = R.Image(160, 160)
    c = 80
    red = H("#FF4D5E")
    img.draw(R.circle(c, c, 56).ring(12), C.with_alpha(WHITE, 0.9))
    img.draw(R.circle(c, c, 56).ring(6), red)
    for a in range(0, 360, 90):
        x0 = c + 40 * math.cos(math.radians(a))
        y0 = c + 40 * math.sin(math.radians(a))
        x1 = c + 74 * math.cos(math.radians(a))
        y1 = c + 74 * math.sin(math.radians(a))
        img.draw(R.segment(x0, y0, x1, y1, 6), WHITE)
        img.draw(R.segment(x0, y0, x1, y1, 3), red)
    img.draw(R.circle(c, c, 8), WHITE)
    img.draw(R.circle(c, c, 5), red)
    return img


def hand():
    """A pointing hand (index finger up) for guides; its tip is near the top left of centre."""
    img = _img()
    ink = K.INK
    finger = R.rrect(38, 6, 61, 72, 11.5)
    palm = R.rrect(34, 58, 100, 118, 22)
    folded = [R.rrect(58, 50, 76, 82, 9), R.rrect(73, 54, 90, 84, 8.5), R.rrect(87, 60, 102, 86, 7.5)]
    thumb = R.rrect(20, 70, 38, 104, 9).rot(-38, 29, 87)
    whole = finger.union(palm, thumb, *folded)
    img.draw(whole.grow(4.5), ink)
    img.draw(whole, K.vgrad(6, 118, "#FFFFFF", "#E6ECF5"))
    for s in folded:
        img.draw(s.ring(2.5).inter(R.rrect(0, 0, 128, 74, 0)), C.with_alpha(ink, 0.55))
    img.draw(thumb.ring(2.5).inter(R.rrect(0, 80, 52, 128, 0)), C.with_alpha(ink, 0.45))
    img.draw(R.rrect(43, 12, 56, 21, 4), C.with_alpha(H("#FFD1DC"), 0.9))
    img.draw(R.rrect(36, 104, 98, 128, 0).inter(palm), C.with_alpha(H("#CFD8E6"), 0.6), mode="atop")
    return K.finish(img)


# ---------------------------------------------------------------- misc marks

def lock():
    img = _img()
    shackle = R.arc(64, 52, 22, 11, 180, 360)
    legs = R.strokes([[(42, 52), (42, 62)], [(86, 52), (86, 62)]], 5.5)
    K.sticker(img, shackle.union(legs), K.vgrad(26, 64, "#E6EBF2", "#9AA6B8"))
    body = R.rrect(30, 56, 98, 110, 14)
    K.sticker(img, body, K.vgrad(56, 110, "#FFD964", "#F0A000"))
    K.gloss(img, body, 56, 110, 0.45)
    img.draw(R.circle(64, 78, 8).union(R.rrect(60, 80, 68, 96, 3)), H("#7A4A00"))
    return K.finish(img)


def star_icon(grey=False):
    def make():
        img = _img()
        K.gold_star(img, 64, 62, 54, grey=grey)
        return K.finish(img)
    return make


def trophy():
    img = _img()
    gold = K.vgrad(14, 110, "#FFF08A", "#F0A000")
    handles = R.arc(30, 42, 16, 8, 90, 270).union(R.arc(98, 42, 16, 8, -90, 90))
    K.sticker(img, handles, H("#F5B81E"))
    cup = R.polygon([(28, 18), (100, 18), (96, 48), (82, 70), (46, 70), (32, 48)]).grow(4)
    stem = R.rrect(56, 66, 72, 90, 4)
    base = R.rrect(38, 88, 90, 108, 7)
    whole = cup.union(stem, base)
    K.sticker(img, whole, gold)
    img.draw(R.rrect(44, 92, 84, 104, 4), H("#C97A00"))
    K.gold_star(img, 64, 42, 15, outline=False)
    img.draw(R.star(64, 43, 16, 8, 5, round_r=2).ring(2), C.with_alpha(H("#C97A00"), 0.7))
    K.gloss(img, cup, 14, 72, 0.5)
    return K.finish(img)


MEDALS = {1: ("#FFF08A", "#F2A900", "#FF5A6E"), 2: ("#FFFFFF", "#AEB8C8", "#4C8DFF"), 3: ("#FFC9A0", "#C7743A", "#39C07A")}


def medal(n):
    def make():
        img = _img()
        top, bottom, band = MEDALS[n]
        for side in (-1, 1):
            strap = R.polygon([(64 + side * 4, 46), (64 + side * 30, 6), (64 + side * 46, 6), (64 + side * 22, 52)])
            K.sticker(img, strap, H(band) if side < 0 else C.shade(H(band), -0.08), width=3.5)
        disc = R.circle(64, 78, 38)
        K.sticker(img, disc, R.linear(30, 44, 98, 116, [(0, H(top)), (1, H(bottom))]))
        img.draw(R.circle(64, 78, 30).ring(3), C.with_alpha(WHITE, 0.6))
        K.text(img, str(n), 64, 79, 34, 9, WHITE, C.shade(H(bottom), -0.25), 3, shadow=False)
        img.draw(R.ellipse(50, 60, 10, 5).rot(-35, 50, 60), C.with_alpha(WHITE, 0.7), feather=2)
        return K.finish(img)
    return make


def person(img, cx, cy, s, colour, ink=K.INK):
    head = R.circle(cx, cy - s * 0.42, s * 0.34)
    body = R.rrect(cx - s * 0.62, cy + s * 0.02, cx + s * 0.62, cy + s * 0.95, s * 0.42).inter(R.rrect(cx - s, cy - s, cx + s, cy + s * 0.8, 0))
    K.sticker(img, body, K.vgrad(cy, cy + s, C.shade(H(colour), 0.08), colour), ink, 3.5)
    K.sticker(img, head, K.vgrad(cy - s * 0.8, cy, "#FFE3C8", "#F7C49A"), ink, 3.5)


def friends():
    img = _img()
    person(img, 84, 60, 36, "#FF9A52")
    person(img, 48, 66, 40, "#4C9BFF")
    return K.finish(img)


def invite():
    img = _img()
    person(img, 54, 62, 42, "#4C9BFF")
    plus = R.circle(94, 88, 22)
    K.sticker(img, plus, K.vgrad(66, 110, "#8FEA8F", "#2DBE55"))
    img.draw(R.strokes([[(82, 88), (106, 88)], [(94, 76), (94, 100)]], 4.5), WHITE)
    return K.finish(img)


def avatar():
    """A friend's face on a round badge: the default picture of list rows."""
    img = _img()
    ring = R.circle(64, 64, 56)
    K.sticker(img, ring, K.vgrad(8, 120, "#BFE3FF", "#7CB8F2"))
    person(img, 64, 76, 40, "#4C9BFF")
    img.draw(R.circle(64, 64, 56).ring(5), H("#2A63B8"))
    K.gloss(img, ring, 8, 120, 0.25)
    return K.finish(img)


def leaderboard():
    img = _img()
    cols = [(18, 62, "#AEB8C8", "2"), (46, 40, "#FFC93A", "1"), (74, 72, "#E09A62", "3")]
    for x, top, col, label in cols:
        blk = R.rrect(x, top, x + 36, 110, 6)
        K.sticker(img, blk, K.vgrad(top, 110, C.shade(H(col), 0.08), col))
        K.text(img, label, x + 18, top + 20, 20, 6, WHITE, K.INK, 0, shadow=False)
    K.gold_star(img, 64, 22, 16)
    return K.finish(img)


def clock():
    img = _img()
    face = R.circle(64, 62, 46)
    K.sticker(img, face, K.vgrad(16, 108, "#FFFFFF", "#DCE6F5"))
    img.draw(R.circle(64, 62, 46).ring(7), H("#4C9BFF"))
    for i in range(12):
        a = math.radians(i * 30)
        img.draw(R.circle(64 + 34 * math.cos(a), 62 + 34 * math.sin(a), 2.6 if i % 3 else 4), H("#6B7A99"))
    img.draw(R.strokes([[(64, 62), (64, 38)], [(64, 62), (82, 70)]], 4), K.INK)
    img.draw(R.circle(64, 62, 5), H("#FF5A6E"))
    return K.finish(img)


def wallet():
    img = _img()
    back = R.rrect(20, 34, 104, 104, 14)
    K.sticker(img, back, K.vgrad(34, 104, "#4FD1C5", "#1E9E9A"))
    K.coin(img, 52, 30, 18, K.COIN_GOLD, None)
    flap = R.rrect(62, 54, 112, 84, 12)
    K.sticker(img, flap, K.vgrad(54, 84, "#2FB6AE", "#157C7A"))
    img.draw(R.circle(80, 69, 6), H("#FFD964"))
    K.gloss(img, back, 34, 104, 0.35)
    return K.finish(img)


def card_icon():
    img = _img()
    body = R.rrect(14, 30, 114, 98, 12)
    K.sticker(img, body, R.linear(14, 30, 114, 98, [(0, H("#7A8CFF")), (1, H("#5A3FD0"))]))
    img.draw(R.rrect(14, 44, 114, 56, 0).inter(body), H("#2D2160"))
    img.draw(R.rrect(26, 66, 46, 82, 4), H("#FFD964"))
    img.draw(R.strokes([[(58, 80), (100, 80)]], 2.5), C.with_alpha(WHITE, 0.7))
    K.gloss(img, body, 30, 98, 0.3)
    return K.finish(img)


def plus():
    img = R.Image(64, 64)
    c = R.circle(32, 30, 24)
    img.draw(R.circle(32, 34, 24), H(BADGE_GREEN[2]))
    img.draw(c, K.vgrad(6, 54, BADGE_GREEN[0], BADGE_GREEN[1]))
    img.draw(R.strokes([[(20, 30), (44, 30)], [(32, 18), (32, 42)]], 4.5), WHITE)
    return img


def _icon(path, purpose, fn):
    sprite("Icons/" + path, purpose, fn, group="Icons")


_icon("coin_silver.png", "silver coin (coin account 0) for counters, prizes and coin flights", coin_silver)
_icon("coin_gold.png", "gold coin (coin account 1, cash) for counters, prizes and coin flights", coin_gold)
_icon("cash_usd.png", "cash in US dollars (banknotes with $)", cash_note("#8EE08A", "#2E9A4C", "$"))
_icon("cash_idr.png", "cash in rupiah (banknotes with Rp)", cash_note("#FFB0A0", "#D8485A", "Rp"))
_icon("ad_play.png", "advertisement mark on buttons that play an advertisement (72x64)", ad_play)
_icon("x2.png", "doubling mark on the settlement claim button (112x80)", x2)
_icon("pause.png", "pause button", control(g_pause))
_icon("play.png", "play / continue button", control(g_play, scheme=BADGE_GREEN))
_icon("next.png", "next button", control(g_next, scheme=BADGE_GREEN))
_icon("home.png", "back to the main menu", control(g_home, scheme=BADGE_ORANGE))
_icon("restart.png", "play the level again", control(g_restart, scheme=BADGE_ORANGE))
_icon("settings.png", "settings button", control(g_gear))
_icon("info.png", "information (rules, privacy)", control(g_info))
_icon("sound_on.png", "sound on", control(g_speaker))
_icon("sound_off.png", "sound off (grey, crossed out)", control(g_speaker_off, on=False))
_icon("music_on.png", "music on", control(g_music))
_icon("music_off.png", "music off (grey, crossed out)", control(g_music, on=False))
_icon("vibration_on.png", "vibration on", control(g_vibrate))
_icon("vibration_off.png", "vibration off (grey, crossed out)", control(g_vibrate, on=False))
_icon("item_bomb.png", "bomb item (button icon and the icon held while aiming)", item_bomb)
_icon("item_fresh.png", "fresh item: re-deal the colours", item_fresh)
_icon("item_same.png", "same item: remove every bubble of one colour", item_same)
_icon("item_all.png", "all item: clear the board", item_all)
_icon("aim.png", "aiming reticle under the finger while an item is held (160x160)", aim)
_icon("hand.png", "pointing hand for guides (finger tip at about (50, 8))", hand)
_icon("lock.png", "locked feature or tier", lock)
_icon("star.png", "gold star (rating, praise)", star_icon())
_icon("star_grey.png", "grey star (rating not given)", star_icon(True))
_icon("trophy.png", "trophy (achievement, leaderboard entrance)", trophy)
_icon("medal_1.png", "leaderboard badge of first place (Trophy1)", medal(1))
_icon("medal_2.png", "leaderboard badge of second place (Trophy2)", medal(2))
_icon("medal_3.png", "leaderboard badge of third place (Trophy3)", medal(3))
_icon("friends.png", "friends (friends prize)", friends)
_icon("invite.png", "invite a friend", invite)
_icon("avatar.png", "an invited friend's picture on list rows", avatar)
_icon("leaderboard.png", "leaderboard", leaderboard)
_icon("clock.png", "time left, offline time", clock)
_icon("wallet.png", "e-wallet payout channel", wallet)
_icon("card.png", "virtual credit card", card_icon)
_icon("plus.png", "small add mark (64x64)", plus)
