"""UI kit: panels, buttons, toggles, bars, fields and small widgets (most are 9-slice).

One accent colour (green) marks primary buttons; secondary buttons are pale blue; gold is kept for
claim buttons of the reward layer and grey for disabled ones.
"""

import math

from . import colour as C
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE
SHADOW = H("#3A2650")

ACCENT = ("#7BEA8C", "#2DBE55", "#1A8F3E")  # top, bottom, lip
SECONDARY = ("#FFFFFF", "#DDEBFF", "#A9C1E6")
GOLD = ("#FFE77A", "#FFB21E", "#D9820C")
GREY = ("#E3E7EC", "#B4BBC6", "#8D95A2")
RED = ("#FF9A8F", "#F0505E", "#B8323F")


def rounded_panel(w, h, rad, fill_top, fill_bottom, edge, inner=WHITE, pad=24, drop=8, shadow=0.32):
    """A panel body with drop shadow, coloured edge and a light inner border."""
    img = R.Image(w, h)
    x0, y0, x1, y1 = pad, pad - 4, w - pad, h - pad - drop + 4
    body = R.rrect(x0, y0, x1, y1, rad)
    img.draw(body.move(0, drop), C.with_alpha(SHADOW, shadow), feather=pad * 1.2)
    img.draw(body, H(edge))
    inset = R.rrect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, rad - 5)
    img.draw(inset, R.linear(0, y0, 0, y1, [(0, H(fill_top)), (1, H(fill_bottom))]))
    img.draw(R.rrect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, rad - 10).ring(3), C.with_alpha(inner, 0.85))
    return img, (x0, y0, x1, y1)


def panel():
    img, _ = rounded_panel(200, 200, 40, "#FFFDF8", "#FFF1DE", "#F2C98E")
    return img


def panel_gold():
    img, _ = rounded_panel(200, 200, 40, "#FFF9E8", "#FFE9B8", "#F0A21E")
    return img


def panel_blue():
    img, _ = rounded_panel(200, 200, 40, "#F4FAFF", "#DDEEFF", "#8FB8EE")
    return img


def pill(w, h, scheme, lip=8, pad=10, rad=None, gloss=True):
    """A raised pill (or rounded bar) button face with a darker lip below and a gloss band on top."""
    top, bottom, lipc = (H(c) for c in scheme)
    img = R.Image(w, h)
    x0, y0, x1, y1 = pad, pad - 4, w - pad, h - pad - lip
    rad = (y1 - y0) / 2 if rad is None else rad
    img.draw(R.rrect(x0, y0 + lip, x1, y1 + lip, rad).move(0, 3), C.with_alpha(SHADOW, 0.35), feather=pad * 1.2)
    img.draw(R.rrect(x0, y0 + lip, x1, y1 + lip, rad), lipc)
    img.draw(R.rrect(x0, y0, x1, y1, rad), R.linear(0, y0, 0, y1, [(0, top), (1, bottom)]))
    if gloss:
        gh = (y1 - y0) * 0.42
        img.draw(R.rrect(x0 + rad * 0.45, y0 + 5, x1 - rad * 0.45, y0 + 5 + gh, min(rad, gh / 2)),
                 R.linear(0, y0, 0, y0 + gh + 5, [(0, C.with_alpha(WHITE, 0.55)), (1, C.with_alpha(WHITE, 0.08))]))
    img.draw(R.rrect(x0, y0, x1, y1, rad).ring(2.5), C.with_alpha(C.shade(bottom, -0.12), 0.6))
    return img


def button(scheme):
    return lambda: pill(260, 148, scheme)


BUTTON_BORDER = (68, 64, 68, 80)


def close_button():
    img = R.Image(120, 120)
    cx = cy = 58
    img.draw(R.circle(cx, cy + 5, 44), C.with_alpha(SHADOW, 0.4), feather=10)
    img.draw(R.circle(cx, cy + 4, 44), H(RED[2]))
    img.draw(R.circle(cx, cy, 44), WHITE)
    img.draw(R.circle(cx, cy, 38), R.linear(0, cy - 38, 0, cy + 38, [(0, H(RED[0])), (1, H(RED[1]))]))
    img.draw(R.ellipse(cx, cy - 20, 24, 11), C.with_alpha(WHITE, 0.35), feather=3)
    k = 15
    img.draw(R.strokes([[(cx - k, cy - k), (cx + k, cy + k)], [(cx + k, cy - k), (cx - k, cy + k)]], 6.5), WHITE)
    return img


def toggle(on):
    img = R.Image(176, 100)
    x0, y0, x1, y1 = 10, 10, 166, 86
    img.draw(R.rrect(x0, y0 + 3, x1, y1 + 3, 38), C.with_alpha(SHADOW, 0.3), feather=8)
    sch = ACCENT if on else GREY
    img.draw(R.rrect(x0, y0, x1, y1, 38), R.linear(0, y0, 0, y1, [(0, H(sch[2])), (0.5, H(sch[1])), (1, H(sch[0]))]))
    img.draw(R.rrect(x0, y0, x1, y1, 38).ring(2.5), C.with_alpha(C.shade(H(sch[2]), -0.1), 0.8))
    # Mark the state with a shape as well as a colour: a bar when on, a ring when off.
    if on:
        img.draw(R.segment(56, 38, 56, 58, 4), C.with_alpha(WHITE, 0.9))
    else:
        img.draw(R.circle(122, 48, 11).ring(6), C.with_alpha(WHITE, 0.85))
    kx = 128 if on else 48
    img.draw(R.circle(kx, 52, 32), C.with_alpha(SHADOW, 0.35), feather=6)
    img.draw(R.circle(kx, 48, 32), R.linear(0, 16, 0, 80, [(0, WHITE), (1, H("#E6EBF2"))]))
    img.draw(R.circle(kx, 48, 32).ring(2), C.with_alpha(H("#9AA4B4"), 0.6))
    return img


def bar_bg():
    img = R.Image(96, 48)
    img.draw(R.rrect(4, 6, 92, 44, 19), C.with_alpha(WHITE, 0.55))
    img.draw(R.rrect(6, 6, 90, 42, 18), H("#5B4B7A"))
    img.draw(R.rrect(6, 6, 90, 20, 8), C.with_alpha(H("#2D2140"), 0.5), mode="atop", feather=6)
    return img


def bar_fill(scheme):
    def make():
        top, bottom, lip = (H(c) for c in scheme)
        img = R.Image(96, 48)
        img.draw(R.rrect(9, 9, 87, 39, 15), R.linear(0, 9, 0, 39, [(0, top), (0.55, bottom), (1, lip)]))
        img.draw(R.rrect(16, 12, 80, 20, 4), C.with_alpha(WHITE, 0.55), feather=2)
        return img
    return make


def slider_knob():
    img = R.Image(80, 80)
    img.draw(R.circle(40, 44, 30), C.with_alpha(SHADOW, 0.4), feather=8)
    img.draw(R.circle(40, 40, 30), R.linear(0, 10, 0, 70, [(0, WHITE), (1, H("#DCE3EE"))]))
    img.draw(R.circle(40, 40, 30).ring(2), H("#A3AEC0"))
    img.draw(R.circle(40, 40, 10), H(ACCENT[1]))
    return img


def input_bg():
    img = R.Image(120, 104)
    x0, y0, x1, y1 = 8, 8, 112, 96
    img.draw(R.rrect(x0, y0, x1, y1, 24), H("#C9D3E3"))
    img.draw(R.rrect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 21), WHITE)
    img.draw(R.rrect(x0 + 3, y0 + 3, x1 - 3, y0 + 18, 10), C.with_alpha(H("#8090B0"), 0.22), mode="atop", feather=8)
    return img


def list_bg():
    img = R.Image(96, 96)
    img.draw(R.rrect(12, 14, 84, 86, 18), C.with_alpha(SHADOW, 0.3), feather=14)
    img.draw(R.rrect(12, 10, 84, 82, 18), WHITE)
    img.draw(R.rrect(12, 10, 84, 82, 18).ring(2), H("#D5DCE8"))
    return img


def dropdown_arrow():
    img = R.Image(48, 48)
    img.draw(R.strokes([[(12, 18), (24, 31), (36, 18)]], 4.5), H("#4A5573"))
    return img


def check():
    img = R.Image(64, 64)
    pts = [[(14, 33), (27, 46), (51, 18)]]
    img.draw(R.strokes(pts, 8.5), WHITE)
    img.draw(R.strokes(pts, 5), H(ACCENT[1]))
    return img


def checkbox():
    img = R.Image(64, 64)
    img.draw(R.rrect(8, 8, 56, 56, 12), H("#B8C3D6"))
    img.draw(R.rrect(11, 11, 53, 53, 9), WHITE)
    return img


def radio(on):
    img = R.Image(64, 64)
    img.draw(R.circle(32, 32, 24), H(ACCENT[1]) if on else H("#B8C3D6"))
    img.draw(R.circle(32, 32, 19), WHITE)
    if on:
        img.draw(R.circle(32, 32, 12), R.linear(0, 20, 0, 44, [(0, H(ACCENT[0])), (1, H(ACCENT[1]))]))
    return img


def scroll_track():
    img = R.Image(24, 72)
    img.draw(R.rrect(6, 4, 18, 68, 6), C.with_alpha(H("#3B3358"), 0.18))
    return img


def scroll_handle():
    img = R.Image(24, 72)
    img.draw(R.rrect(6, 4, 18, 68, 6), C.with_alpha(H("#6B5E93"), 0.75))
    return img


def toast_bg():
    img = R.Image(120, 100)
    img.draw(R.rrect(10, 14, 110, 90, 38), C.with_alpha(H("#000000"), 0.25), feather=12)
    img.draw(R.rrect(10, 10, 110, 86, 38), C.with_alpha(H("#1F2236"), 0.88))
    return img


def counter_bg():
    """Plate of the top-bar coin and cash counters (an icon sits on its left end)."""
    img = R.Image(120, 80)
    img.draw(R.rrect(6, 8, 114, 74, 33), C.with_alpha(H("#2B1E4A"), 0.42))
    img.draw(R.rrect(6, 8, 114, 40, 16), C.with_alpha(WHITE, 0.12), mode="atop")
    img.draw(R.rrect(6, 8, 114, 74, 33).ring(2), C.with_alpha(WHITE, 0.35))
    return img


def bar_panel():
    """Translucent plate behind the bottom item bar and the top bar."""
    img = R.Image(128, 128)
    img.draw(R.rrect(8, 8, 120, 120, 36), C.with_alpha(WHITE, 0.30))
    img.draw(R.rrect(8, 8, 120, 120, 36).ring(3), C.with_alpha(WHITE, 0.55))
    return img


def item_slot():
    """Round-square face of an item button in the bottom bar (the item icon goes on top)."""
    img = R.Image(168, 176)
    x0, y0, x1, y1 = 12, 8, 156, 152
    img.draw(R.rrect(x0, y0 + 10, x1, y1 + 10, 40), C.with_alpha(SHADOW, 0.35), feather=12)
    img.draw(R.rrect(x0, y0 + 8, x1, y1 + 8, 40), H("#7E93D6"))
    img.draw(R.rrect(x0, y0, x1, y1, 40), R.linear(0, y0, 0, y1, [(0, WHITE), (1, H("#D8E4FF"))]))
    img.draw(R.rrect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, 34).ring(2.5), C.with_alpha(WHITE, 0.9))
    img.draw(R.rrect(x0, y0, x1, y1, 40).ring(2.5), C.with_alpha(H("#9DB0E8"), 0.8))
    return img


def speech_bubble():
    img = R.Image(128, 112)
    img.draw(R.rrect(10, 14, 118, 102, 30), C.with_alpha(SHADOW, 0.3), feather=12)
    img.draw(R.rrect(10, 8, 118, 96, 30), H("#F4B860"))
    img.draw(R.rrect(14, 12, 114, 92, 26), WHITE)
    return img


def speech_tail():
    img = R.Image(64, 48)
    img.draw(R.polygon([(10, 0), (54, 0), (30, 40)]).grow(2), H("#F4B860"))
    img.draw(R.polygon([(16, -2), (48, -2), (30, 32)]), WHITE)
    return img


def ring(fill):
    img = R.Image(240, 240)
    c = 120
    if fill:
        img.draw(R.circle(c, c, 96).ring(22), R.linear(0, 20, 0, 220, [(0, H("#FFE36A")), (1, H("#FF9F1C"))]))
        img.draw(R.circle(c, c, 103).ring(3), C.with_alpha(WHITE, 0.6))
    else:
        img.draw(R.circle(c, c, 96).ring(30), C.with_alpha(H("#2B1E4A"), 0.35))
    return img


def spinner():
    img = R.Image(112, 112)
    c = 56
    for i in range(12):
        a = math.radians(i * 30 - 90)
        al = 0.15 + 0.85 * (i / 11)
        x0, y0 = c + 24 * math.cos(a), c + 24 * math.sin(a)
        x1, y1 = c + 44 * math.cos(a), c + 44 * math.sin(a)
        img.draw(R.segment(x0, y0, x1, y1, 6), C.with_alpha(WHITE, al))
    return img


def ribbon():
    """Title ribbon with folded ends (level banner, win and reward titles)."""
    w, h = 640, 176
    img = R.Image(w, h)
    red, dark, top = H("#FF6B6B"), H("#C23B4E"), H("#FF9B8A")
    for side in (-1, 1):
        ex = w / 2 + side * 300
        pts = [(w / 2 + side * 215, 56), (ex, 56), (ex - side * 36, 98), (ex, 140), (w / 2 + side * 215, 140)]
        img.draw(R.polygon(pts).move(0, 6), C.with_alpha(SHADOW, 0.3), feather=8)
        img.draw(R.polygon(pts), dark)
        img.draw(R.polygon([(w / 2 + side * 215, 124), (w / 2 + side * 250, 140), (w / 2 + side * 215, 140)]), C.shade(dark, -0.12))
    body = R.rrect(96, 24, w - 96, 124, 18)
    img.draw(body.move(0, 8), C.with_alpha(SHADOW, 0.35), feather=12)
    img.draw(body, R.linear(0, 24, 0, 124, [(0, top), (0.5, red), (1, H("#E04F60"))]))
    img.draw(R.rrect(104, 32, w - 104, 116, 12).ring(3), C.with_alpha(WHITE, 0.55))
    img.draw(R.rrect(120, 34, w - 120, 62, 12), C.with_alpha(WHITE, 0.25), feather=4)
    return img


def badge_dot():
    img = R.Image(48, 48)
    img.draw(R.circle(24, 24, 19), WHITE)
    img.draw(R.circle(24, 24, 15), R.linear(0, 9, 0, 39, [(0, H("#FF8A80")), (1, H("#E53945"))]))
    return img


def white_px():
    img = R.Image(4, 4)
    img.draw(R.rrect(-2, -2, 6, 6, 0), WHITE)
    return img


def circle_mask():
    img = R.Image(128, 128)
    img.draw(R.circle(64, 64, 63), WHITE)
    return img


def vignette():
    """Dark overlay behind modal panels, soft towards the edges."""
    img = R.Image(64, 64)
    img.draw(R.rrect(-64, -64, 128, 128, 0), R.radial(32, 32, 46, [(0, (0.05, 0.03, 0.12, 0.55)), (1, (0.05, 0.03, 0.12, 0.75))]))
    return img


def _ui(path, purpose, fn, border=None):
    sprite("UI/" + path, purpose, fn, border=border, group="UI")


_ui("panel.png", "rounded panel (radius 40, light inner border, drop shadow) for game popups", panel, (68, 64, 68, 72))
_ui("panel_gold.png", "gold-edged panel for reward views (settlement, boxes, sign-in)", panel_gold, (68, 64, 68, 72))
_ui("panel_blue.png", "cool panel for settings, withdrawal and lists", panel_blue, (68, 64, 68, 72))
_ui("button_primary.png", "primary pill button in the accent green (bold white label)", button(ACCENT), BUTTON_BORDER)
_ui("button_secondary.png", "quieter secondary pill button (pale blue, dark label)", button(SECONDARY), BUTTON_BORDER)
_ui("button_gold.png", "gold pill button: claim and collect in the reward views", button(GOLD), BUTTON_BORDER)
_ui("button_grey.png", "grey pill button: disabled or not yet reachable", button(GREY), BUTTON_BORDER)
_ui("button_red.png", "red pill button: restart from level 1 and other warnings", button(RED), BUTTON_BORDER)
_ui("close.png", "round close button (120 units touch target)", close_button)
_ui("toggle_on.png", "switch, on (green, knob right, bar mark)", lambda: toggle(True))
_ui("toggle_off.png", "switch, off (grey, knob left, ring mark)", lambda: toggle(False))
_ui("bar_bg.png", "track of sliders, progress and achievement bars", bar_bg, (24, 20, 24, 20))
_ui("bar_fill_green.png", "green fill of a progress bar (loading, invite progress)", bar_fill(ACCENT), (24, 20, 24, 20))
_ui("bar_fill_gold.png", "gold fill of a progress bar (achievement bar, daily task)", bar_fill(GOLD), (24, 20, 24, 20))
_ui("slider_knob.png", "slider handle", slider_knob)
_ui("input_bg.png", "text input field (e-mail, wallet account)", input_bg, (32, 32, 32, 32))
_ui("list_bg.png", "drop-down list and card background", list_bg, (32, 28, 32, 32))
_ui("dropdown_arrow.png", "drop-down arrow (chevron down)", dropdown_arrow)
_ui("check.png", "check mark (toggles, claimed states)", check)
_ui("checkbox.png", "empty check box", checkbox)
_ui("select_on.png", "selected mark of a choice (payout channel)", lambda: radio(True))
_ui("select_off.png", "unselected mark of a choice", lambda: radio(False))
_ui("scroll_track.png", "scroll bar track", scroll_track, (8, 12, 8, 12))
_ui("scroll_handle.png", "scroll bar handle", scroll_handle, (8, 12, 8, 12))
_ui("toast_bg.png", "dark translucent toast plate", toast_bg, (50, 48, 50, 50))
_ui("counter_bg.png", "top-bar counter plate (silver coin, cash, score)", counter_bg, (40, 36, 40, 40))
_ui("bar_panel.png", "translucent plate behind the top and bottom bars", bar_panel, (44, 44, 44, 44))
_ui("item_slot.png", "face of an item button in the bottom bar", item_slot)
_ui("speech_bubble.png", "guide speech bubble body", speech_bubble, (40, 40, 40, 44))
_ui("speech_tail.png", "guide speech bubble tail (below the body, pointing down)", speech_tail)
_ui("ring_bg.png", "track of the revival countdown ring", lambda: ring(False))
_ui("ring_fill.png", "gold fill of the revival countdown ring (radial fill)", lambda: ring(True))
_ui("spinner.png", "loading mark (rotate it)", spinner)
_ui("ribbon.png", "title ribbon with folded ends (level banner, win title, reward titles)", ribbon)
_ui("badge_dot.png", "red notification dot on entrances", badge_dot)
_ui("white.png", "plain white (masks, tinted fills, the invisible scroll mask)", white_px)
_ui("circle_mask.png", "white disc (round masks, avatars)", circle_mask)
_ui("dim.png", "dark overlay behind popups (stretch over the screen)", vignette)
