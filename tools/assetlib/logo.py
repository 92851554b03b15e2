"""The game's title logo for the loading screen and the main menu."""

from . import colour as C
from . import raster as R
from .kit import H, INK, WHITE, text
from .registry import sprite


def logo():
    """"BUBBLE" over "REWARD" in the rounded stroke font, gold on a soft glow, with two bubbles."""
    img = R.Image(1040, 420)
    img.draw(R.ellipse(520, 215, 480, 190), C.with_alpha(H("#FFFFFF"), 0.18), feather=40)
    top = R.linear(0, 40, 0, 200, [(0, H("#FFF07A")), (1, H("#FF9F1A"))])
    bottom = R.linear(0, 230, 0, 380, [(0, H("#9BE7FF")), (1, H("#3A8BFF"))])
    text(img, "BUBBLE", 520, 125, 130, 30, top, outline=INK, outline_w=14)
    text(img, "REWARD", 520, 300, 110, 26, bottom, outline=INK, outline_w=12)
    for cx, cy, r, col in ((52, 70, 40, "#FF6FB5"), (986, 350, 36, "#7CF29A")):
        img.draw(R.circle(cx, cy, r + 6), INK)
        img.draw(R.circle(cx, cy, r), R.radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, H("#FFFFFF")), (0.35, H(col)), (1, H(col))]))
        img.draw(R.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.16), C.with_alpha(WHITE, 0.85), feather=2)
    return img


sprite("UI/logo.png", "title logo of the game (loading screen and main menu)", logo, group="UI")
