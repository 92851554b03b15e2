"""The glass container the bubbles settle in: a back pane behind them and a rim in front.

Both are 9-slice (corner radius 64) on the same rect; the rim's centre is empty so that the bubbles
show through, and the rim's shadow lies on the back pane, under the bubbles. A separate soft shine
streak can be laid over the upper left of the board.
"""

from . import colour as C
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE
SIZE = 256
RAD = 64
BORDER = (96, 96, 96, 96)


def glass_back():
    img = R.Image(SIZE, SIZE)
    x0, y0, x1, y1 = 12, 12, SIZE - 12, SIZE - 12
    pane = R.rrect(x0, y0, x1, y1, RAD)
    img.draw(pane, R.linear(0, y0, 0, y1, [(0, C.with_alpha(WHITE, 0.12)), (1, C.with_alpha(WHITE, 0.24))]))
    # Darker near the floor: the glass is thicker where the heap rests.
    img.draw(pane.ring(26).inter(R.rrect(0, SIZE * 0.5, SIZE, SIZE, 0)), C.with_alpha(H("#3A2D6B"), 0.05), feather=22)
    # The rim's drop shadow: on the pane it shades the empty glass and leaves the bubbles their colours.
    img.draw(pane.grow(4).move(0, 4), C.with_alpha(H("#2A1B40"), 0.25), feather=10)
    return img


def glass_frame():
    img = R.Image(SIZE, SIZE)
    x0, y0, x1, y1 = 12, 12, SIZE - 12, SIZE - 12
    outer = R.rrect(x0, y0, x1, y1, RAD)
    img.draw(outer.grow(3).sub(outer.grow(-14)), C.with_alpha(H("#5A6FB8"), 0.55))
    rim = outer.sub(outer.grow(-12))
    img.draw(rim, R.linear(0, y0, 0, y1, [(0, C.with_alpha(WHITE, 0.85)), (0.5, C.with_alpha(H("#CFE3FF"), 0.6)),
                                          (1, C.with_alpha(H("#A9C4F0"), 0.75))]))
    img.draw(outer.grow(-12).ring(2.5), C.with_alpha(WHITE, 0.9))
    img.draw(outer.grow(-17).ring(5), C.with_alpha(WHITE, 0.18), feather=4)
    # Specular glints on the upper left corner and lower right.
    img.draw(R.arc(x0 + RAD, y0 + RAD, RAD - 6, 5, 190, 260), C.with_alpha(WHITE, 0.95), feather=2)
    img.draw(R.arc(x1 - RAD, y1 - RAD, RAD - 6, 4, 20, 60), C.with_alpha(WHITE, 0.6), feather=2)
    return img


def glass_shine():
    img = R.Image(256, 512)
    streak = R.rrect(100, -120, 150, 640, 25).rot(18, 128, 256)
    img.draw(streak, C.with_alpha(WHITE, 0.10), feather=30)
    thin = R.rrect(168, -120, 180, 640, 6).rot(18, 128, 256)
    img.draw(thin, C.with_alpha(WHITE, 0.10), feather=8)
    return img


sprite("Board/glass_back.png", "glass pane behind the bubbles (9-slice, radius 64)", glass_back, BORDER, group="Board")
sprite("Board/glass_frame.png", "glass rim in front of the bubbles, centre empty (9-slice, radius 64)", glass_frame, BORDER,
       group="Board")
sprite("Board/glass_shine.png", "soft diagonal shine laid over the upper left of the board", glass_shine, group="Board")
