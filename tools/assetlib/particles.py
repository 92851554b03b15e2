"""Particle and light sprites: bursts, sparks, stars, glows, light rays and the lightning segment.

The white ones are tinted at run time (a pop's burst takes the bubble's colour).
"""

import random

from . import colour as C
from . import raster as R
from .registry import sprite

WHITE = (1.0, 1.0, 1.0, 1.0)


def _a(a):
    return (1.0, 1.0, 1.0, a)


def burst():
    img = R.Image(128, 128)
    img.draw(R.circle(64, 64, 50).ring(10), _a(0.55), feather=10)
    img.draw(R.circle(64, 64, 52).ring(5), _a(1.0), feather=2.5)
    return img


def spark():
    img = R.Image(64, 32)
    img.draw(R.ellipse(32, 16, 28, 6), _a(0.45), feather=8)
    img.draw(R.polygon([(2, 16), (32, 11), (62, 16), (32, 21)]), R.radial(32, 16, 30, [(0, _a(1)), (1, _a(0.3))], sy=0.2))
    return img


def twinkle():
    img = R.Image(64, 64)
    img.draw(R.circle(32, 32, 10), _a(0.6), feather=18)
    f = R.star(32, 32, 30, 5, 4, -90)
    img.draw(f, R.radial(32, 32, 30, [(0, _a(1)), (0.5, _a(0.9)), (1, _a(0.2))]))
    img.draw(R.star(32, 32, 15, 4, 4, -45), _a(0.6))
    return img


def star5():
    img = R.Image(64, 64)
    img.draw(R.star(32, 34, 29, 13, 5, -90, round_r=4), WHITE)
    return img


def glow(size=128, col=WHITE):
    img = R.Image(size, size)
    c = size / 2
    img.draw(R.circle(c, c, c - 1), R.radial(c, c, c - 1, [(0, C.with_alpha(col, 0.9)), (0.25, C.with_alpha(col, 0.55)),
                                                      (0.6, C.with_alpha(col, 0.15)), (1, C.with_alpha(col, 0.0))]))
    return img


def light_rays():
    size = 512
    img = R.Image(size, size)
    c = size / 2
    gold = C.hex_rgba("#FFE9A0")
    n = 12
    for i in range(n):
        a0 = i * 360.0 / n
        w = 9.0 if i % 2 == 0 else 6.0
        sh = R.pie(c, c, c - 2, a0 - w, a0 + w)
        img.draw(sh, R.radial(c, c, c - 2, [(0, C.with_alpha(gold, 0.0)), (0.12, C.with_alpha(gold, 0.75)),
                                           (0.55, C.with_alpha(gold, 0.35)), (1, C.with_alpha(gold, 0.0))]), feather=5)
    img.draw(R.circle(c, c, c * 0.42), R.radial(c, c, c * 0.42, [(0, _a(0.7)), (1, _a(0.0))]))
    return img


def lightning():
    """One segment of the same-colour item's chain lightning, stretched between two bubbles."""
    w, h = 256, 64
    rng = random.Random(7)
    pts = [(0.0, h / 2)]
    n = 9
    for i in range(1, n):
        pts.append((w * i / n, h / 2 + rng.uniform(-15, 15)))
    pts.append((float(w), h / 2))
    img = R.Image(w, h)
    blue = C.hex_rgba("#6FD3FF")
    img.draw(R.strokes([pts], 12), C.with_alpha(blue, 0.45), feather=22)
    img.draw(R.strokes([pts], 5), C.with_alpha(blue, 0.8), feather=8)
    img.draw(R.strokes([pts], 3.2), C.hex_rgba("#BFF0FF"))
    img.draw(R.strokes([pts], 1.4), WHITE)
    # Short forks off the main bolt.
    for i in (2, 5, 7):
        x, y = pts[i]
        fx, fy = x + rng.uniform(14, 24), y + rng.choice((-1, 1)) * rng.uniform(10, 16)
        img.draw(R.strokes([[(x, y), (fx, fy)]], 1.6), C.with_alpha(C.hex_rgba("#BFF0FF"), 0.9))
    return img


def confetti():
    img = R.Image(32, 20)
    img.draw(R.rrect(2, 3, 30, 17, 4), WHITE)
    img.draw(R.rrect(0, 11, 32, 20, 0), (0.8, 0.8, 0.8, 1.0), mode="atop")
    return img


def soft_dot():
    img = R.Image(32, 32)
    img.draw(R.circle(16, 16, 14), R.radial(16, 16, 14, [(0, _a(1)), (0.5, _a(0.6)), (1, _a(0))]))
    return img


def soap_bubble():
    img = R.Image(48, 48)
    img.draw(R.circle(24, 24, 21), R.radial(24, 24, 21, [(0, _a(0.05)), (0.75, _a(0.12)), (1, _a(0.55))]))
    img.draw(R.circle(24, 24, 21).ring(1.6), _a(0.7))
    img.draw(R.arc(24, 24, 15, 4, 200, 250), _a(0.85), feather=2)
    return img


def coin_burst_gold():
    """A warm flash for coin and cash arrivals."""
    return glow(96, C.hex_rgba("#FFD65A"))


sprite("Particles/burst.png", "white expanding ring of a pop (tinted with the bubble colour; pooled burst)", burst, group="Particles")
sprite("Particles/spark.png", "white streak particle aligned to its velocity (pop and bomb sparks)", spark, group="Particles")
sprite("Particles/twinkle.png", "white four-point twinkle star with glow (sparkles, box openings)", twinkle, group="Particles")
sprite("Particles/star.png", "white five-point star particle (win and reward celebrations)", star5, group="Particles")
sprite("Particles/glow.png", "white soft radial glow (tintable)", glow, group="Particles")
sprite("Particles/glow_gold.png", "warm gold glow behind a prize or a box", lambda: glow(256, C.hex_rgba("#FFD34D")), group="Particles")
sprite("Particles/coin_flash.png", "gold flash where flying coins arrive at a counter", coin_burst_gold, group="Particles")
sprite("Particles/light_rays.png", "gold light rays that turn slowly behind a prize (settlement, boxes)", light_rays, group="Particles")
sprite("Particles/lightning.png", "chain-lightning segment of the same-colour item; stretched to (distance, 64) between bubbles",
       lightning, group="Particles")
sprite("Particles/confetti.png", "white confetti piece (tinted; win panel)", confetti, group="Particles")
sprite("Particles/dot.png", "white soft dot (smoke, trails)", soft_dot, group="Particles")
sprite("Particles/soap_bubble.png", "small transparent soap bubble (ambient floaters, bubble box)", soap_bubble, group="Particles")
