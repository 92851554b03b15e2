"""Play-screen backgrounds: soft vertical gradients with a faint pattern, one per background index.

They are rendered at a quarter of the 1080 x 1920 canvas (270 x 480) and stretched at draw time;
the soft content hides the upscale. Patterns stay at a few percent of opacity so that they never
compete with the bubbles.
"""

import math
import random

from . import colour as C
from . import raster as R
from .registry import sprite

W, H = 270, 480


def _gradient(top, bottom, mid=None):
    img = R.Image(W, H)
    px = img.px
    for y in range(H):
        t = y / (H - 1)
        if mid is not None:
            c = C.mix(top, mid, t * 2) if t < 0.5 else C.mix(mid, bottom, (t - 0.5) * 2)
        else:
            c = C.mix(top, bottom, R.smoothstep(0, 1, t) * 0.6 + t * 0.4)
        for x in range(W):
            i = (y * W + x) * 4
            px[i], px[i + 1], px[i + 2], px[i + 3] = c[0], c[1], c[2], 1.0
    img.dither = True
    return img


def _bokeh(img, rng, col, n, rmin, rmax, alpha):
    for _ in range(n):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(rmin, rmax)
        img.draw(R.circle(x, y, r), C.with_alpha(col, alpha * rng.uniform(0.5, 1.0)), feather=max(1.0, r * 0.35))


def sky():
    img = _gradient(C.hex_rgba("#8FD6FF"), C.hex_rgba("#C8B9FF"))
    _bokeh(img, random.Random(11), C.WHITE, 26, 6, 26, 0.12)
    return img


def waves():
    img = _gradient(C.hex_rgba("#A6F0DC"), C.hex_rgba("#5CB8D9"))
    white = C.WHITE
    for k in range(14):
        y0 = 20 + k * 34
        pts = [(x, y0 + 6 * math.sin(x / 270 * 2 * math.pi * 1.5 + k * 0.9)) for x in range(-10, W + 11, 6)]
        img.draw(R.strokes([pts], 2.2), C.with_alpha(white, 0.10 + 0.04 * (k % 2)), feather=2.0)
    return img


def stars():
    img = _gradient(C.hex_rgba("#FFD9BF"), C.hex_rgba("#FFA3BC"))
    rng = random.Random(23)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(4, 9)
        img.draw(R.star(x, y, r, r * 0.45, 5, rng.uniform(-110, -70), round_r=r * 0.12), C.with_alpha(C.WHITE, 0.16), feather=1.2)
    return img


def night():
    img = _gradient(C.hex_rgba("#6253C4"), C.hex_rgba("#2A2B6B"), C.hex_rgba("#4A3F9E"))
    rng = random.Random(31)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(0.5, 1.5)
        img.draw(R.circle(x, y, r), C.with_alpha(C.WHITE, rng.uniform(0.25, 0.6)), feather=1.0)
    for _ in range(8):
        x, y = rng.uniform(10, W - 10), rng.uniform(10, H * 0.7)
        r = rng.uniform(4, 7)
        img.draw(R.star(x, y, r, r * 0.22, 4), C.with_alpha(C.WHITE, 0.35))
        img.draw(R.circle(x, y, r * 0.8), C.with_alpha(C.WHITE, 0.12), feather=r)
    # A soft moon glow top right.
    img.draw(R.circle(220, 70, 60), C.with_alpha(C.hex_rgba("#B7A8FF"), 0.22), feather=60)
    return img


def lemon():
    img = _gradient(C.hex_rgba("#FFF3B0"), C.hex_rgba("#FFC06E"))
    for row in range(-1, 26):
        for col in range(-1, 15):
            x = col * 20 + (10 if row % 2 else 0)
            y = row * 20
            img.draw(R.circle(x, y, 3.2), C.with_alpha(C.WHITE, 0.28), feather=1.2)
    return img


def lilac():
    img = _gradient(C.hex_rgba("#EBD3FF"), C.hex_rgba("#A98BEA"))
    rng = random.Random(47)
    for _ in range(22):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(7, 22)
        img.draw(R.circle(x, y, r).ring(1.6), C.with_alpha(C.WHITE, 0.22), feather=1.2)
        img.draw(R.arc(x, y, r * 0.7, r * 0.16, 205, 250), C.with_alpha(C.WHITE, 0.2), feather=1.2)
    return img


_BGS = [
    ("sky", "sky blue to lavender with soft light spots", sky),
    ("waves", "mint to sea blue with gentle wave lines", waves),
    ("stars", "peach to pink with faint stars", stars),
    ("night", "evening violet with tiny stars", night),
    ("lemon", "lemon to apricot with a dot grid", lemon),
    ("lilac", "lilac with faint bubble rings", lilac),
]

for _i, (_name, _desc, _fn) in enumerate(_BGS):
    sprite(f"Backgrounds/bg_{_i}.png", f"play-screen background index {_i}: {_desc} (stretch to 1080x1920)", _fn,
           group="Backgrounds")
