#!/usr/bin/env python3
"""Writes the game's prefabs: the scene pieces, the play screen, its popups and its effects.

    python3 tools/gen_game_prefabs.py

Outputs (JSON object trees, format in resources/README.md):
  Prefabs/UI/Canvas, EventSystem, UIGame, ScoreItem, UINewLevel, UIWin, UIRevival, PopupRestart,
  PopupPause, UISet, JudgePanel, PopupBubble, PopupGuide; Prefabs/Particle/bubbleBomb, Bomb, Explosion_<skin>_<id>;
  Prefabs/GameManager.
Layouts are in canvas units of the 1080 x 1920 reference canvas, y up. The board geometry must
match tools/gen_levels.py (950 x 1110 inside the glass, centred 50 below the middle).
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")

INK = "#3B2A55"        # outline colour of light text
CREAM = "#FFF3B0"
WHITE = "#FFFFFF"
DARK = "#4A3B66"       # text on light panels
ACCENT = "#FF8A3D"
BOARD_POS = [0, -50]
BOARD_INNER = [950, 1110]
BOARD_GLASS = [1000, 1160]
SKINS = ["skin1", "skin2"]
COLOURS = 6
GENERATOR = "tools/gen_game_prefabs.py"


# ---- Node helpers ------------------------------------------------------------------------------

def node(name, rect=None, comps=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if rect is not None:
        n["rect"] = rect
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def rect(anchor="center", size=(0, 0), pos=(0, 0), pivot=None, **extra):
    r = {"anchor": anchor, "size": list(size), "pos": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    r.update(extra)
    return r


def stretch(left=0, bottom=0, right=0, top=0):
    # Offsets through size and pos: size = -(left + right, bottom + top), pos = shift of the centre.
    return {"anchor": "stretch", "size": [-(left + right), -(bottom + top)],
            "pos": [(left - right) / 2, (bottom - top) / 2]}


def text(s="", size=48, color=WHITE, bold=True, align="MiddleCenter", outline=INK, key=None, p1=None,
         best_fit=False, upper=False, wrap=False, shadow=True, one_line=False):
    comps = [{"type": "Text", "text": s, "fontSize": size, "fontStyle": "Bold" if bold else "Normal",
              "alignment": align, "color": color, "raycastTarget": False,
              "horizontalOverflow": "Wrap" if wrap else "Overflow", "verticalOverflow": "Overflow"}]
    if best_fit:
        # A one-line label shrinks to its width; others wrap first.
        comps[0].update({"bestFit": True, "minSize": max(16, size // 2), "maxSize": size,
                         "horizontalOverflow": "Overflow" if one_line else "Wrap", "verticalOverflow": "Truncate"})
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [3, -3]})
    if shadow and outline:
        comps.append({"type": "Shadow", "effectColor": "#00000055", "effectDistance": [0, -6]})
    if key:
        comps.append({"type": "localize", "key": key})
    return comps


def button(comps_before, sound=True, scale=True):
    comps = list(comps_before)
    comps.append({"type": "Button", "transition": "ColorTint",
                  "colors": {"pressedColor": "#E0E0E0", "highlightedColor": "#FFFFFF"}})
    if sound:
        comps.append({"type": "ButtonAudio"})
    if scale:
        comps.append({"type": "ButtonEventScale"})
    return comps


def sliced(sprite, color=None, raycast=False):
    c = {"type": "Image", "sprite": sprite, "imageType": "Sliced", "raycastTarget": raycast}
    if color:
        c["color"] = color
    return c


def simple(sprite, color=None, raycast=False, aspect=True):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if aspect:
        c["preserveAspect"] = True
    if color:
        c["color"] = color
    return c


def pill(name, sprite, label_key, pos, size=(520, 148), label_color=WHITE, outline="#2E6B2A", icon=None,
         ad=False):
    children = []
    label_pos, label_w = [0, 6], size[0] - 60
    if icon:
        children.append(node("Icon", rect("center", (96, 96), (-size[0] / 2 + 80, 6)), [simple(icon)]))
        label_pos, label_w = [50, 6], size[0] - 200
    children.append(node("Label", rect("center", (label_w, 100), label_pos),
                         text(size=52, color=label_color, outline=outline, key=label_key, best_fit=True,
                              shadow=False)))
    if ad:
        children.append(node("Ad", rect("center", (72, 64), (size[0] / 2 - 50, size[1] / 2 - 20)),
                             [simple("Sprites/Icons/ad_play")]))
    return node(name, rect("center", size, pos), button([sliced(sprite, raycast=True)]), children)


def toggle_row(name, label_key, pos, icon_on, width=700, parent="Window"):
    """A row with an icon, a caption and a switch; the Toggle is on the switch (references are
    paths from the prefab root, so the row's parent path is needed)."""
    return node(name, rect("center", (width, 120), pos), None, [
        node("Icon", rect("center", (100, 100), (-width / 2 + 60, 0)), [simple(icon_on)]),
        node("Caption", rect("center", (360, 90), (-width / 2 + 300, 0)),
             text(size=46, color=DARK, outline=None, key=label_key, align="MiddleLeft", best_fit=True)),
        node("Switch", rect("center", (176, 100), (width / 2 - 100, 0)),
             [simple("Sprites/UI/toggle_off", raycast=True),
              {"type": "Toggle", "graphic": f"{parent}/{name}/Switch/On", "toggleTransition": "None",
               "transition": "None"},
              {"type": "ButtonAudio"}],
             [node("On", rect("stretch"), [simple("Sprites/UI/toggle_on")])]),
    ])


def dim():
    return node("Dim", stretch(), [{"type": "Image", "sprite": "Sprites/UI/dim", "raycastTarget": True,
                                    "color": "#FFFFFFE6"}])


def window(size, children, sprite="Sprites/UI/panel", pos=(0, 0)):
    return node("Window", rect("center", size, pos),
                [sliced(sprite, raycast=True), {"type": "CanvasGroup"}, {"type": "PanelPop"}], children)


def ribbon_band(width):
    # The flat band of the ribbon picture is 450 of its 640 columns; titles keep a margin inside it.
    return round(width * 0.64)


def ribbon(key, pos, width=760, p1=None):
    return node("Ribbon", rect("center", (width, width * 176 / 640), pos), [simple("Sprites/UI/ribbon")], [
        node("Title", rect("center", (ribbon_band(width), 100), (0, 14)),
             text(size=60, key=key, p1=p1, best_fit=True, one_line=True, outline="#8A2F3F"))])


def close_button(pos):
    return node("Close", rect("center", (120, 120), pos), button([simple("Sprites/UI/close", raycast=True)]))


# ---- Scene pieces ------------------------------------------------------------------------------

def canvas():
    return node("Canvas", rect("stretch"), [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
         "screenMatchMode": "Expand"},
        {"type": "GraphicRaycaster"},
    ], [node("explosionParent", stretch()), node("bubbleBomb", stretch()),
        node("GameUtil", stretch(), [{"type": "GameUtil"}], [guide_mask()])])


def guide_mask():
    """The guides' spotlight: a dark layer with a round hole over the target, which alone gets the
    taps; a pointing hand waits at the target."""
    # The hand picture's finger tip is at (50, 8) of its 128 pixels: the tip sits just below-right
    # of the target's centre.
    hand = 150
    tip = (50 * hand / 128, 8 * hand / 128)
    return node("GuideMask", stretch(), [
        {"type": "Image", "color": "#0B0620B8", "raycastTarget": True},
        {"type": "EventPermeate"},
        {"type": "GuideMask", "effect": "Spotlight", "feather": 14},
    ], [node("Frame", rect("center", (10, 10)), None, [
        node("Ring", rect("center", (240, 240)), [simple("Sprites/Particles/burst", color="#FFF3B0C0")]),
        # The guide lifts "Hand" near the bottom edge; its picture pulses as if tapping.
        node("Hand", rect("center", (hand, hand), (hand / 2 - tip[0] + 36, -(hand / 2 - tip[1]) - 36)), None, [
            node("Picture", rect("stretch"), [
                simple("Sprites/Icons/hand"),
                {"type": "Animation", "clip": "tap", "clips": [{"name": "tap", "length": 1.0, "wrapMode": "Loop", "tracks": [
                    {"path": "", "property": "scale.x", "interpolation": "smooth", "keys": [[0, 1], [0.5, 0.88], [1, 1]]},
                    {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1], [0.5, 0.88], [1, 1]]}]}]}])]),
    ])], active=False)


# Speech bubbles of the guides: child name (the guide or item button it explains), text key, and the
# height of its centre over the target's (below it when negative). The menu's bubble goes under the
# play button, since the level caption and the character fill the space above it.
SPEECH = [("start", "49", -320), ("friends", "50", 240), ("coin", "51", 240), ("cash", "52", 240),
          ("btnBomb", "35", 240), ("Bomb", "36", 240), ("btnFresh", "37", 240), ("btnSame", "38", 240),
          ("Same", "39", 240), ("btnAll", "40", 240)]


def popup_bubble():
    """One speech bubble per guide, on its side of the target (the guides turn it over when it would
    leave the screen); its tail points at the target."""
    size = (760, 230)
    children = [node(name, rect("center", size, (0, y)), [sliced("Sprites/UI/speech_bubble")], [
        node("Text", stretch(48, 36, 48, 36), text(size=44, color=DARK, outline=None, key=key, best_fit=True, wrap=True)),
        node("Tail", rect("center", (84, 63), (0, -size[1] / 2 - 25)), [simple("Sprites/UI/speech_tail", aspect=False)]),
    ], active=False) for name, key, y in SPEECH]
    return node("PopupBubble", rect("center", (10, 10)), None, children, active=False)


def popup_guide():
    """How to play, over the first level the first time: taps wait for its button."""
    return node("PopupGuide", stretch(), [{"type": "PopupGuide", "OK": "Window/OK"}], [
        dim(),
        window((860, 860), [
            node("Character", rect("center", (260, 260), (0, 240)), [simple("Sprites/Character/creature_happy")]),
            node("Hand", rect("center", (150, 150), (150, 150)), [simple("Sprites/Icons/hand")]),
            node("Text", rect("center", (720, 300), (0, -50)),
                 text(size=48, color=DARK, outline=None, key="41", best_fit=True, wrap=True)),
            pill("OK", "Sprites/UI/button_primary", "42", (0, -300)),
        ]),
    ])


def event_system():
    return node("EventSystem", None, [{"type": "EventSystem"}])


def game_manager():
    return node("GameManager", None, [{
        "type": "GameManager", "levels": "Levels/levels", "force": [0, 1.2],
        "bubbleBomb": "Templates/bubbleBomb", "scoreText": "Templates/ScoreItem", "bgm": "Sounds/bgm"}],
        [node("Templates", None, None, [
            {"prefab": "Prefabs/Particle/bubbleBomb", "name": "bubbleBomb"},
            {"prefab": "Prefabs/UI/ScoreItem", "name": "ScoreItem"},
        ], active=False)])


# ---- Effects -----------------------------------------------------------------------------------

def particles(sprite, count, speed, size, life, gravity=0.0, radius=30, order=5, colour=None, spin=360,
              fade=((0, "#FFFFFFFF"), (0.6, "#FFFFFFFF"), (1, "#FFFFFF00")), shrink=0.25, duration=1.0,
              delay=0.0):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": False, "startLifetime": list(life),
          "startSpeed": list(speed), "startSize": list(size), "startRotation": [0, 360],
          "startAngularVelocity": [-spin, spin], "gravityModifier": gravity, "simulationSpace": "World",
          "playOnAwake": True, "maxParticles": max(64, count * 2),
          "emission": {"rateOverTime": 0, "bursts": [{"time": delay, "count": count}]},
          "shape": {"type": "Circle", "radius": radius}, "sizeOverLifetime": [[0, 1], [1, shrink]],
          "colorOverLifetime": [list(k) for k in fade], "sprite": sprite, "sortingOrder": order}
    if colour:
        ps["startColor"] = colour
    return ps


def burst():
    """The pooled pop burst: a ring in the bubble's place and a few white sparks."""
    return node("bubbleBomb", rect("center", (210, 210)),
                [simple("Sprites/Particles/burst", color="#FFFFFFE6"), {"type": "PopRing", "duration": 0.35,
                                                                         "endScale": 1.5}],
                [node("Sparks", rect("center", (10, 10)),
                      [particles("Sprites/Particles/twinkle", 6, (180, 420), (26, 46), (0.25, 0.45), radius=40,
                                 order=6)])])


def explosion(skin, colour):
    """The colour's explosion: shards of its colour flung out and falling."""
    return node(f"Explosion_{skin}_{colour}", rect("center", (10, 10)),
                [particles(f"Sprites/Bubbles/{skin}/explosion_{colour}", 14, (380, 820), (26, 58), (0.4, 0.7),
                           gravity=0.55, radius=34)])


def bomb():
    """The end-of-board blast: stars and twinkles over the whole board."""
    return node("Bomb", rect("center", (10, 10), BOARD_POS), None, [
        node("Glow", rect("center", (900, 900)), [simple("Sprites/Particles/glow", color="#FFF1B8CC"),
                                                 {"type": "PopRing", "duration": 0.8, "endScale": 1.8}]),
        node("Stars", rect("center", (10, 10)),
             [particles("Sprites/Particles/star", 36, (500, 1300), (50, 100), (0.9, 1.5), gravity=0.35,
                        radius=160, colour={"min": "#FFE45C", "max": "#FF9BE0"}, order=7, duration=2)]),
        node("Twinkles", rect("center", (10, 10)),
             [particles("Sprites/Particles/twinkle", 24, (200, 700), (40, 80), (0.6, 1.2), radius=380, order=7,
                        duration=2, delay=0.15)]),
    ])


def coin_fly(name, coin):
    """Coins burst from the middle of the screen; the play screen turns each into a flying coin."""
    return node(name, rect("center", (10, 10)), None, [
        node("Burst", rect("center", (10, 10)),
             [particles(coin, 14, (420, 900), (70, 90), (2.5, 2.5), radius=40, order=8, spin=90,
                        fade=((0, "#FFFFFFFF"), (1, "#FFFFFFFF")), shrink=1, duration=1)]),
    ])


def coin_anima(name, coin):
    return node(name, rect("center", (84, 84)), [simple(coin)], [
        node("Flash", rect("center", (120, 120)), [simple("Sprites/Particles/coin_flash", color="#FFFFFF90")])])


ROLE_POSES = ["Idle", "Blink", "Happy", "Excited", "Sad"]


def pose_keys(visible, t_end):
    """Tracks that show one pose (and hide the others) for the whole clip."""
    return [{"path": p, "property": "active", "keys": [[0, 1 if p == visible else 0], [t_end, 1 if p == visible else 0]]}
            for p in ROLE_POSES]


def role_controller():
    idle = {"name": "idle", "length": 4, "wrapMode": "Loop",
            "tracks": [{"path": "Idle", "property": "active", "keys": [[0, 1], [3.0, 0], [3.16, 1], [4, 1]]},
                       {"path": "Blink", "property": "active", "keys": [[0, 0], [3.0, 1], [3.16, 0], [4, 0]]},
                       {"path": "Happy", "property": "active", "keys": [[0, 0]]},
                       {"path": "Excited", "property": "active", "keys": [[0, 0]]},
                       {"path": "Sad", "property": "active", "keys": [[0, 0]]},
                       {"path": "", "property": "scale.y", "interpolation": "smooth",
                        "keys": [[0, 1], [1, 1.04], [2, 1], [3, 1.04], [4, 1]]},
                       {"path": "", "property": "scale.x", "interpolation": "smooth",
                        "keys": [[0, 1], [1, 0.98], [2, 1], [3, 0.98], [4, 1]]}]}
    login = {"name": "gameRoleLogin", "length": 0.9, "wrapMode": "Once",
             "tracks": pose_keys("Happy", 0.9) + [
                 {"path": "", "property": "scale", "interpolation": "smooth",
                  "keys": [[0, 0.2], [0.35, 1.15], [0.55, 0.94], [0.75, 1.03], [0.9, 1]]},
                 {"path": "", "property": "rotation", "interpolation": "smooth",
                  "keys": [[0, -20], [0.35, 8], [0.6, -4], [0.9, 0]]}]}
    happy = {"name": "happy", "length": 1.2, "wrapMode": "Once",
             "tracks": pose_keys("Happy", 1.2) + [
                 {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
                  "keys": [[0, -305], [0.25, -265], [0.5, -305], [0.75, -280], [1.0, -305], [1.2, -305]]},
                 {"path": "", "property": "scale.y", "interpolation": "smooth",
                  "keys": [[0, 1], [0.1, 0.9], [0.25, 1.08], [0.5, 0.94], [0.75, 1.04], [1.2, 1]]}]}
    excited = {"name": "excited", "length": 1.5, "wrapMode": "Once",
               "tracks": pose_keys("Excited", 1.5) + [
                   {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
                    "keys": [[0, -305], [0.2, -235], [0.45, -305], [0.65, -250], [0.9, -305], [1.5, -305]]},
                   {"path": "", "property": "rotation", "interpolation": "smooth",
                    "keys": [[0, 0], [0.2, 12], [0.45, -10], [0.65, 8], [0.9, 0], [1.5, 0]]},
                   {"path": "", "property": "scale", "interpolation": "smooth",
                    "keys": [[0, 1], [0.2, 1.15], [0.45, 0.95], [0.9, 1.05], [1.5, 1]]}]}
    sad = {"name": "sad", "length": 1.6, "wrapMode": "ClampForever",
           "tracks": pose_keys("Sad", 1.6) + [
               {"path": "", "property": "anchoredPosition.y", "interpolation": "smooth",
                "keys": [[0, -305], [0.6, -325], [1.6, -320]]},
               {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1], [0.6, 0.92], [1.6, 0.95]]}]}
    back = lambda frm: {"from": frm, "to": "idle", "exitTime": 1}
    return {"defaultState": "idle",
            "states": [{"name": c["name"], "clip": c} for c in (idle, login, happy, excited, sad)],
            "transitions": [back("gameRoleLogin"), back("happy"), back("excited")]}


def role():
    return node("Role", rect("top-left", (230, 230), (190, -305)),
                [{"type": "Animator", "controller": role_controller()}],
                [node(p, rect("stretch"), [simple(f"Sprites/Character/creature_{p.lower()}")], active=(p == "Idle"))
                 for p in ROLE_POSES])


# ---- Play screen -------------------------------------------------------------------------------

def counter(name, icon, label_name, pos, width=300):
    """A coin counter of the top bar: the coin sticks out 30 units left of its pill."""
    return node(name, rect("top-left", (width, 84), pos), button([sliced("Sprites/UI/counter_bg", raycast=True)]), [
        node("Icon", rect("center", (100, 100), (-width / 2 + 20, 0)), [simple(icon)]),
        node(label_name, rect("center", (width - 90, 76), (30, 2)), text("0", size=42, align="MiddleCenter")),
    ])


def entrance(name, icon, pos, anchor, extends=None, size=124):
    """A top-bar entrance; `extends` names the social scene an SDK entrance component opens."""
    comps = button([simple(icon, raycast=True)])
    if extends:
        comps.append({"type": "LumoExtendsEntrance", "sceneType": extends})
    return node(name, rect(anchor, (size, size), pos), comps, active=False)


def item_button(name, icon, x, key):
    return node(name, rect("bottom", (200, 210), (x, 130)), button([simple("Sprites/UI/item_slot", raycast=True)]), [
        node("Icon", rect("center", (124, 124), (0, 16)), [simple(icon)]),
        node("Ad", rect("center", (66, 58), (64, 74)), [simple("Sprites/Icons/ad_play")]),
        node("Name", rect("center", (184, 50), (0, -76)), text(size=30, key=key, best_fit=True)),
    ])


def praise(name, word, colour, outline, size, key):
    return node(name, rect("center", (900, 240), (0, 0)),
                [{"type": "CanvasGroup"}, {"type": "PraiseBanner", "hold": 0.5}], [
                    node("Glow", rect("center", (760, 380)), [simple("Sprites/Particles/glow_gold", color="#FFFFFFB0")]),
                    node("Word", rect("stretch"), text(word, size=size, color=colour, outline=outline, key=key, best_fit=True)),
                ], active=False)



def achievement_bar():
    """The achievement bar: a filled gold bar with four boxes at 25/50/75/100 %."""
    width = 600
    boxes = []
    for i, pct in enumerate((25, 50, 75, 100)):
        x = -width / 2 + width * pct / 100
        boxes.append(node(f"box{i}", rect("center", (76, 76), (x - (10 if i == 3 else 0), 4)), [
            simple("Sprites/Rewards/ach_box_closed"),
            {"type": "Animation", "clips": [{"name": "boxOpenScale", "length": 0.5, "tracks": [
                {"path": "", "property": "scale.x", "interpolation": "smooth", "keys": [[0, 1], [0.2, 1.35], [0.5, 1]]},
                {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1], [0.2, 1.35], [0.5, 1]]}]}]},
        ], [node("ps", rect("center", (10, 10)), [
            {"type": "ParticleSystem", "looping": False, "duration": 0.6, "playOnAwake": False,
             "startLifetime": [0.4, 0.7], "startSpeed": [120, 260], "startSize": [18, 34],
             "startColor": {"min": "#FFD04A", "max": "#FFFFFF"}, "maxParticles": 20, "randomSeed": 5 + i,
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 14}]},
             "shape": {"type": "Circle", "radius": 20},
             "colorOverLifetime": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]],
             "sprite": "Sprites/Particles/twinkle"}])]))
    base = "top/UIAchievement/"
    comp = {"type": "UIArchivement", "fill": base + "bar/fill",
            "boxSprite": "Sprites/Rewards/ach_box_closed", "boxOpenedSprite": "Sprites/Rewards/ach_box_open"}
    for i in range(4):
        comp[f"image{i}"] = base + f"box{i}"
        comp[f"ps{i}"] = base + f"box{i}/ps"
    return node("UIAchievement", rect("top", (660, 80), (70, -414)), [comp], [
        node("bar", rect("center", (width, 32), (0, 0)), [sliced("Sprites/UI/bar_bg")], [
            node("fill", rect("stretch", (-8, -8), (0, 0)), [
                {"type": "Image", "sprite": "Sprites/UI/bar_fill_gold", "imageType": "Filled",
                 "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}])]),
    ] + boxes, active=False)

def ui_game():
    top = node("top", rect("top-stretch", (0, 440), (0, 0), pivot=(0.5, 1)), None, [
        counter("SilverCoin", "Sprites/Icons/coin_silver", "mSilverCoinNum", (205, -116), width=270),
        counter("GoldCoin", "Sprites/Icons/coin_gold", "mGoldCoinNum", (515, -116), width=270),
        node("btnPause", rect("top-right", (120, 120), (-100, -116)),
             button([simple("Sprites/Icons/pause", raycast=True)])),
        # The social entrances sit in the bar, clear of the level caption and the score below it.
        entrance("InviteTaskEntrance", "Sprites/Icons/entrance_invite", (-215, -116), "top-right", size=104),
        entrance("DailyTaskEntrance", "Sprites/Icons/entrance_daily_task", (-100, -300), "top-right", "DailyTask"),
        entrance("InvitationAdEntrance", "Sprites/Icons/entrance_friends_prize", (-330, -116), "top-right", size=104),
        # Games of chance: each shows itself while its switch is on and opens its game.
        node("ScratchCardEntrance", rect("top-left", (124, 124), (370, -300)),
             button([simple("Sprites/Icons/entrance_scratch", raycast=True)])
             + [{"type": "LumoEntrance", "sceneType": "ScratchCard"}]),
        node("TurntableEntrance", rect("top-right", (104, 104), (-68, -404)),
             button([simple("Sprites/Icons/entrance_wheel", raycast=True)])
             + [{"type": "LumoEntrance", "sceneType": "Turntable"}]),
        node("SlotEntrance", rect("top-left", (104, 104), (62, -404)),
             button([simple("Sprites/Icons/entrance_slot", raycast=True)])
             + [{"type": "LumoEntrance", "sceneType": "Slot"}]),
        node("lv", rect("top", (620, 90), (90, -262)), text("Level 1", size=76)),
        node("ScoreRow", rect("top", (640, 70), (90, -340)), None, [
            node("scoreText", rect("center", (360, 70), (-30, 0), pivot=(1, 0.5)),
                 text("0", size=52, color=CREAM, align="MiddleRight")),
            node("Slash", rect("center", (60, 70), (0, 0)), text("/", size=52, color=CREAM)),
            node("goalNum", rect("center", (360, 70), (30, 0), pivot=(0, 0.5)),
                 text("0", size=52, color=CREAM, align="MiddleLeft")),
            node("scorePosition", rect("center", (10, 10), (-110, 0))),
        ]),
        achievement_bar(),
    ])
    bottom = node("bottom", rect("bottom-stretch", (0, 260), (0, 0), pivot=(0.5, 0)), None, [
        item_button("btnBomb", "Sprites/Icons/item_bomb", -375, "31"),
        item_button("btnFresh", "Sprites/Icons/item_fresh", -125, "32"),
        item_button("btnSame", "Sprites/Icons/item_same", 125, "33"),
        item_button("btnAll", "Sprites/Icons/item_all", 375, "34"),
    ])
    walls = node("walls", rect("center", BOARD_INNER, BOARD_POS), None, [
        node("Left", rect("center", (60, 2600), (-BOARD_INNER[0] / 2 - 30, 700)), [{"type": "BoxCollider2D", "size": [60, 2600], "friction": 0.1}]),
        node("Right", rect("center", (60, 2600), (BOARD_INNER[0] / 2 + 30, 700)), [{"type": "BoxCollider2D", "size": [60, 2600], "friction": 0.1}]),
        node("Bottom", rect("center", (1200, 60), (0, -BOARD_INNER[1] / 2 - 30)), [{"type": "BoxCollider2D", "size": [1200, 60], "friction": 0.3}]),
    ])
    praises = node("Praise", rect("center", (900, 300), (0, 120)), None, [
        praise("Good", "Good!", "#FFE45C", "#A0522D", 120, "46"),
        praise("Great", "Great!", "#7CF29A", "#1F6B3A", 132, "47"),
        praise("Excellent", "Excellent!", "#FF9BE0", "#7A1F6B", 140, "48"),
    ])
    # What never moves is drawn once into a cached picture: the backdrop, the glass behind the bubbles,
    # and the panels of the top and bottom bars (nothing drawn between them and the backdrop overlaps
    # them, so they keep their place in the picture).
    backdrop = node("backdrop", stretch(), [{"type": "CachedLayer"}], [
        node("bg", stretch(), [{"type": "Image", "sprite": "Sprites/Backgrounds/bg_0", "raycastTarget": True}]),
        node("boardBack", rect("center", BOARD_GLASS, BOARD_POS), [sliced("Sprites/Board/glass_back")]),
        node("boardGlow", rect("center", (900, 700), (0, -400)), [simple("Sprites/Particles/glow", color="#FFFFFF30", aspect=False)]),
        node("topBar", rect("top-stretch", (-48, 160), (0, -36), pivot=(0.5, 1)), [sliced("Sprites/UI/bar_panel")]),
        node("bottomBar", rect("bottom-stretch", (-48, 210), (0, 30), pivot=(0.5, 0)), [sliced("Sprites/UI/bar_panel")]),
    ])
    children = [
        backdrop,
        top,
        role(),
        walls,
        node("flyPoint", rect("center", (10, 10), BOARD_POS)),
        {"prefab": "Levels/Board", "name": "bubbleRoot", "rect": rect("center", BOARD_INNER, BOARD_POS)},
        node("boardFront", rect("center", BOARD_GLASS, BOARD_POS), [sliced("Sprites/Board/glass_frame")], [
            node("Shine", rect("top-left", (300, 600), (200, -340)), [simple("Sprites/Board/glass_shine", color="#FFFFFFB0")])]),
        bottom,
        praises,
        node("icon", rect("center", (160, 160)), [simple("Sprites/Icons/item_bomb")], active=False),
    ]
    effects = [
        # A lone bubble only answers (a tap click): popping singles would farm the end bonus.
        {"name": "pop1", "numberHit": 1, "clip": "Sounds/pop1", "effectClip": "Sounds/tap", "remove": False},
        {"name": "pop2", "numberHit": 2, "clip": "Sounds/pop2"},
        {"name": "pop3", "numberHit": 3, "clip": "Sounds/pop3"},
        {"name": "good", "numberHit": 5, "clip": "Sounds/pop4", "effectClip": "Sounds/combo1",
         "effectObject": "Praise/Good", "animClip": "happy"},
        {"name": "great", "numberHit": 8, "clip": "Sounds/pop5", "effectClip": "Sounds/combo2",
         "effectObject": "Praise/Great", "animClip": "excited"},
        {"name": "excellent", "numberHit": 12, "clip": "Sounds/pop6", "effectClip": "Sounds/combo3",
         "effectObject": "Praise/Excellent", "animClip": "excited"},
    ]
    skins = [{"name": f"第{i + 1}套皮肤",
              "bubbles": [f"Sprites/Bubbles/{s}/bubble_{c}" for c in range(COLOURS)],
              "explosions": [f"Prefabs/Particle/Explosion_{s}_{c}" for c in range(COLOURS)]}
             for i, s in enumerate(SKINS)]
    ui = {
        "type": "UIGame",
        "scorePosition": "top/ScoreRow/scorePosition", "scoreText": "top/ScoreRow/scoreText",
        "lv": "top/lv", "goalNum": "top/ScoreRow/goalNum",
        "btnBomb": "bottom/btnBomb", "btnFresh": "bottom/btnFresh", "btnSame": "bottom/btnSame",
        "btnAll": "bottom/btnAll", "btnPause": "top/btnPause", "bg": "backdrop/bg",
        "flyPoint": "flyPoint", "mGoldCoinNum": "top/GoldCoin/mGoldCoinNum",
        "mSilverCoinNum": "top/SilverCoin/mSilverCoinNum", "animator": "Role", "bubbleRoot": "bubbleRoot",
        "gameOverTime": 2, "bgs": [f"Sprites/Backgrounds/bg_{i}" for i in range(6)],
        "bubbleSkins": skins, "bubbleEffects": effects,
    }
    return node("UIGame", stretch(), [ui], children)


def score_item():
    return node("ScoreItem", rect("center", (420, 130)), [{"type": "ScoreItem", "scoreText": "Label"}], [
        node("Label", rect("stretch"), text("+0", size=80, color="#FFE45C", outline="#8A3B12")),
    ])


# ---- Popups ------------------------------------------------------------------------------------

def ui_new_level():
    return node("UINewLevel", stretch(), [{"type": "UINewLevel", "level": "Window/Level", "score": "Window/Goal"}], [
        node("Dim", stretch(), [{"type": "Image", "sprite": "Sprites/UI/dim", "raycastTarget": True, "color": "#FFFFFF70"}]),
        node("Window", rect("center", (900, 420), (0, 160)), [{"type": "CanvasGroup"}, {"type": "PanelPop", "startScale": 0.6}], [
            node("Ribbon", rect("center", (860, 236), (0, 40)), [simple("Sprites/UI/ribbon")]),
            node("Level", rect("center", (ribbon_band(860), 110), (0, 56)),
                 text("Level 1", size=84, outline="#8A2F3F", best_fit=True)),
            node("Goal", rect("center", (700, 80), (0, -120)), text("Goal 0", size=56, color=CREAM)),
        ]),
    ])


def value_row(name, key, value_name, pos, value_color=ACCENT):
    return node(name, rect("center", (640, 90), pos), [sliced("Sprites/UI/list_bg", color="#FFFFFFCC")], [
        node("Caption", rect("center", (380, 80), (-110, 0)),
             text(size=42, color=DARK, outline=None, align="MiddleLeft", key=key, best_fit=True)),
        node(value_name, rect("center", (220, 80), (190, 0)),
             text("0", size=50, color=value_color, outline=None, align="MiddleRight")),
    ])


def ui_win():
    return node("UIWin", stretch(), [{"type": "UIWin", "remainingGems": "Window/Left/Value",
                                      "rewardScore": "Window/Bonus/Value", "nextBtn": "Window/Next"}], [
        dim(),
        window((860, 960), [
            node("Rays", rect("center", (900, 900), (0, 300)), [simple("Sprites/Particles/light_rays", color="#FFFFFF90")]),
            ribbon("16", (0, 440), 820),
            node("Stars", rect("center", (600, 200), (0, 220)), None, [
                node("Star1", rect("center", (150, 150), (-170, -10)), [simple("Sprites/Icons/star")]),
                node("Star2", rect("center", (190, 190), (0, 20)), [simple("Sprites/Icons/star")]),
                node("Star3", rect("center", (150, 150), (170, -10)), [simple("Sprites/Icons/star")]),
            ]),
            node("Character", rect("center", (220, 220), (0, 20)), [simple("Sprites/Character/creature_happy")]),
            value_row("Left", "17", "Value", (0, -140)),
            value_row("Bonus", "18", "Value", (0, -250)),
            pill("Next", "Sprites/UI/button_primary", "19", (0, -390), icon="Sprites/Icons/next"),
        ]),
    ])


def ui_revival():
    return node("UIRevival", stretch(), [{"type": "UIRevival", "image": "Window/Ring/Fill", "text": "Window/Ring/Seconds",
                                          "btnContinue": "Window/Continue", "btnSkip": "Window/Skip"}], [
        dim(),
        window((860, 1000), [
            ribbon("23", (0, 460), 820),
            node("Message", rect("center", (700, 150), (0, 290)),
                 text(size=46, color=DARK, outline=None, key="24", best_fit=True, wrap=True)),
            node("Ring", rect("center", (300, 300), (0, 60)), [simple("Sprites/UI/ring_bg")], [
                node("Fill", rect("stretch"), [{"type": "Image", "sprite": "Sprites/UI/ring_fill", "raycastTarget": False,
                                                "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                                                "fillClockwise": False, "fillAmount": 1}]),
                node("Seconds", rect("stretch"), text("5", size=120, color=WHITE, outline="#B5651D")),
            ]),
            pill("Continue", "Sprites/UI/button_primary", "25", (0, -220), icon="Sprites/Icons/play", ad=True),
            pill("Skip", "Sprites/UI/button_secondary", "26", (0, -380), size=(420, 120), label_color=DARK, outline=None),
        ]),
    ])


def popup_restart():
    return node("PopupRestart", stretch(), [{"type": "PopupRestart", "goal": "Window/Goal/Value", "now": "Window/Now/Value",
                                             "again": "Window/Again", "close": "Window/Close"}], [
        dim(),
        window((860, 900), [
            ribbon("27", (0, 410), 820),
            node("Character", rect("center", (240, 240), (0, 230)), [simple("Sprites/Character/creature_sad")]),
            node("Message", rect("center", (700, 120), (0, 60)),
                 text(size=44, color=DARK, outline=None, key="28", best_fit=True, wrap=True)),
            value_row("Goal", "20", "Value", (0, -70)),
            value_row("Now", "30", "Value", (0, -180), value_color="#D9534F"),
            pill("Again", "Sprites/UI/button_red", "29", (0, -330), outline="#8A2020", icon="Sprites/Icons/restart"),
            close_button((370, 320)),
        ]),
    ])


def popup_pause():
    return node("PopupPause", stretch(), [{"type": "PopupPause", "btnAgain": "Window/Again", "btnContinue": "Window/Continue",
                                           "btnMain": "Window/Main", "btnClose": "Window/Close",
                                           "btnShake": "Window/Shake/Switch", "btnMusic": "Window/Music/Switch"}], [
        dim(),
        window((860, 1080), [
            ribbon("12", (0, 500), 640),
            node("Switches", rect("center", (740, 280), (0, 280)), [sliced("Sprites/UI/list_bg", color="#FFFFFFCC")]),
            toggle_row("Music", "3", (0, 345), "Sprites/Icons/music_on"),
            toggle_row("Shake", "4", (0, 215), "Sprites/Icons/vibration_on"),
            pill("Continue", "Sprites/UI/button_primary", "13", (0, 20), icon="Sprites/Icons/play"),
            pill("Again", "Sprites/UI/button_secondary", "14", (0, -150), label_color=DARK, outline=None,
                 icon="Sprites/Icons/restart"),
            pill("Main", "Sprites/UI/button_secondary", "15", (0, -320), label_color=DARK, outline=None,
                 icon="Sprites/Icons/home"),
            close_button((380, 490)),
        ], sprite="Sprites/UI/panel_blue"),
    ])


def ui_set():
    return node("UISet", stretch(), [{"type": "UISet", "music": "Window/Music/Switch", "shake": "Window/Shake/Switch",
                                      "BtnPrivacy": "Window/Privacy", "BtnTerms": "Window/Terms", "close": "Window/Close"}], [
        dim(),
        window((860, 900), [
            ribbon("2", (0, 410), 640),
            node("Switches", rect("center", (740, 280), (0, 200)), [sliced("Sprites/UI/list_bg", color="#FFFFFFCC")]),
            toggle_row("Music", "3", (0, 265), "Sprites/Icons/sound_on"),
            toggle_row("Shake", "4", (0, 135), "Sprites/Icons/vibration_on"),
            pill("Privacy", "Sprites/UI/button_secondary", "10", (0, -80), size=(560, 130), label_color=DARK,
                 outline=None, icon="Sprites/Icons/info"),
            pill("Terms", "Sprites/UI/button_secondary", "11", (0, -240), size=(560, 130), label_color=DARK,
                 outline=None, icon="Sprites/Icons/info"),
            close_button((380, 400)),
        ], sprite="Sprites/UI/panel_blue"),
    ])


def judge_panel():
    captions = ["Product", "Country", "", "Version", "Created"]
    switches = ["Audit (mstatus)", "Checkin", "LuckyScratch", "LuckyWheel", "Slot", "Openbox__popup",
                "Openbox__bubble", "Openbox__offline", "Balance"]
    rows = []
    y = 560
    for i, cap in enumerate(captions):
        rows.append(node(f"Text{i}", rect("center", (900, 70), (0, y)), None, [
            node("Value", rect("center", (520, 64), (180, 0)), text("", size=34, color=DARK, outline=None, align="MiddleLeft")),
            node("Caption", rect("center", (320, 64), (-290, 0)), text(cap, size=34, color="#6A5A8A", outline=None, align="MiddleLeft")),
        ]))
        y -= 78
    y -= 20
    for i, cap in enumerate(switches):
        rows.append(node(f"Select{i}", rect("center", (900, 84), (0, y)), None, [
            node("Caption", rect("center", (420, 64), (-240, 0)), text(cap, size=34, color="#6A5A8A", outline=None, align="MiddleLeft")),
            node("Toggle", rect("center", (120, 68), (60, 0)),
                 [simple("Sprites/UI/toggle_off", raycast=True),
                  {"type": "Toggle", "graphic": f"Window/Select{i}/Toggle/On", "toggleTransition": "None",
                   "interactable": False}],
                 [node("On", rect("stretch"), [simple("Sprites/UI/toggle_on")])]),
            node("Label", rect("center", (280, 64), (300, 0)), text("", size=34, color=DARK, outline=None, align="MiddleLeft")),
        ]))
        y -= 90
    return node("JudgePanel", stretch(), [{"type": "JudgePanel",
                                           "texts": [f"Window/Text{i}" for i in range(5)],
                                           "selects": [f"Window/Select{i}" for i in range(9)]}], [
        dim(),
        node("Window", rect("center", (980, 1440)), [sliced("Sprites/UI/panel_blue", raycast=True)],
             [node("Title", rect("center", (800, 90), (0, 640)), text("Diagnostics", size=56, color=DARK, outline=None))] + rows),
    ], active=False)


def main():
    out = []

    def write(path, doc):
        full = os.path.join(RES, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            # The marker says the file is rewritten by this script; the prefab loader ignores it.
            json.dump({"generated": GENERATOR, **doc}, f, indent=1, ensure_ascii=False)
            f.write("\n")
        out.append(path)

    write("Prefabs/UI/Canvas", canvas())
    write("Prefabs/UI/EventSystem", event_system())
    write("Prefabs/GameManager", game_manager())
    write("Prefabs/UI/UIGame", ui_game())
    write("Prefabs/UI/ScoreItem", score_item())
    write("Prefabs/UI/UINewLevel", ui_new_level())
    write("Prefabs/UI/UIWin", ui_win())
    write("Prefabs/UI/UIRevival", ui_revival())
    write("Prefabs/UI/PopupRestart", popup_restart())
    write("Prefabs/UI/PopupPause", popup_pause())
    write("Prefabs/UI/UISet", ui_set())
    write("Prefabs/UI/JudgePanel", judge_panel())
    write("Prefabs/UI/PopupBubble", popup_bubble())
    write("Prefabs/UI/PopupGuide", popup_guide())
    write("Prefabs/Particle/bubbleBomb", burst())
    write("Prefabs/Particle/Bomb", bomb())
    write("Prefabs/Particle/ParticleCoinFly", coin_fly("ParticleCoinFly", "Sprites/Icons/coin_silver"))
    write("Prefabs/Particle/ParticleGoldCoinFly", coin_fly("ParticleGoldCoinFly", "Sprites/Icons/coin_gold"))
    write("Prefabs/UI/Fx/UICoinAnima", coin_anima("UICoinAnima", "Sprites/Icons/coin_silver"))
    write("Prefabs/UI/Fx/UIGoldCoinAnima", coin_anima("UIGoldCoinAnima", "Sprites/Icons/coin_gold"))
    for s in SKINS:
        for c in range(COLOURS):
            write(f"Prefabs/Particle/Explosion_{s}_{c}", explosion(s, c))
    print(f"{len(out)} prefabs")


if __name__ == "__main__":
    main()
