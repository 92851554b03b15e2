"""A bold rounded stroke font for the few words and numbers baked into sprites.

Glyphs are polylines on a grid 6 units tall (cap height), y downwards; strokes get round caps, so
the letters look like a friendly rounded sans at any size.
"""


from . import raster as R


def _arc(cx, cy, rx, ry, a0, a1, n=14):
    return R.arc_points(cx, cy, rx, a0, a1, n, ry)


def _glyphs():
    g = {}
    g["A"] = (4.2, [[(0, 6), (2.1, 0), (4.2, 6)], [(0.8, 4.0), (3.4, 4.0)]])
    g["B"] = (4, [[(0, 0), (0, 6)], [(0, 0), (2.4, 0)] + _arc(2.4, 1.5, 1.5, 1.5, -90, 90) + [(0, 3)],
                  [(0, 3), (2.5, 3)] + _arc(2.5, 4.5, 1.6, 1.5, -90, 90) + [(0, 6)]])
    g["C"] = (4.2, [_arc(2.3, 3, 2.2, 3, -42, -318, 18)])
    g["D"] = (4.2, [[(0, 0), (0, 6)], [(0, 0), (1.6, 0)] + _arc(1.6, 3, 2.6, 3, -90, 90, 16) + [(0, 6)]])
    g["E"] = (3.6, [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (3.0, 3)]])
    g["F"] = (3.6, [[(3.6, 0), (0, 0), (0, 6)], [(0, 3), (3.0, 3)]])
    g["G"] = (4.4, [_arc(2.3, 3, 2.2, 3, -42, -358, 18), [(2.6, 3.1), (4.5, 3.1), (4.5, 4.3)]])
    g["H"] = (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]])
    g["I"] = (0.01, [[(0, 0), (0, 6)]])
    g["J"] = (3.4, [[(3.4, 0), (3.4, 4.3)] + _arc(1.8, 4.3, 1.6, 1.7, 0, 180)])
    g["K"] = (4, [[(0, 0), (0, 6)], [(3.8, 0), (0, 3.8)], [(1.4, 2.6), (4, 6)]])
    g["L"] = (3.4, [[(0, 0), (0, 6), (3.4, 6)]])
    g["M"] = (5, [[(0, 6), (0, 0), (2.5, 4.2), (5, 0), (5, 6)]])
    g["N"] = (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]])
    g["O"] = (4.6, [_arc(2.3, 3, 2.3, 3, 0, 360, 24)])
    g["P"] = (3.9, [[(0, 6), (0, 0), (2.3, 0)] + _arc(2.3, 1.6, 1.6, 1.6, -90, 90) + [(0, 3.2)]])
    g["Q"] = (4.6, [_arc(2.3, 3, 2.3, 3, 0, 360, 24), [(2.9, 4.4), (4.7, 6.2)]])
    g["R"] = (4, [[(0, 6), (0, 0), (2.3, 0)] + _arc(2.3, 1.6, 1.6, 1.6, -90, 90) + [(0, 3.2)], [(2.0, 3.2), (4, 6)]])
    g["S"] = (3.9, [_arc(2.0, 1.55, 1.8, 1.55, -25, -270, 12) + _arc(2.0, 4.45, 1.9, 1.55, -90, 155, 12)])
    g["T"] = (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]])
    g["U"] = (4, [[(0, 0), (0, 4)] + _arc(2, 4, 2, 2, 180, 0) + [(4, 0)]])
    g["V"] = (4.2, [[(0, 0), (2.1, 6), (4.2, 0)]])
    g["W"] = (5.6, [[(0, 0), (1.4, 6), (2.8, 1.8), (4.2, 6), (5.6, 0)]])
    g["X"] = (4, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]])
    g["Y"] = (4, [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]])
    g["Z"] = (4, [[(0, 0), (4, 0), (0, 6), (4, 6)]])
    g["0"] = (4, [_arc(2, 3, 2, 3, 0, 360, 24)])
    g["1"] = (2.2, [[(0, 1.2), (1.6, 0), (1.6, 6)]])
    g["2"] = (4, [_arc(2, 1.9, 1.9, 1.9, -165, 25, 12) + [(0, 6), (4, 6)]])
    g["3"] = (4, [_arc(2, 1.6, 1.8, 1.6, -160, 90, 12), _arc(2, 4.4, 1.95, 1.6, -90, 160, 12)])
    g["4"] = (4.2, [[(3.1, 6), (3.1, 0), (0, 4.2), (4.2, 4.2)]])
    g["5"] = (4, [[(3.8, 0), (0.5, 0), (0.3, 2.7)] + _arc(1.95, 4.0, 2.05, 2.0, -140, 150, 14)])
    g["6"] = (4, [_arc(2, 4.1, 1.95, 1.9, 0, 360, 20), [(3.4, 0.2), (1.7, 1.0), (0.5, 2.5), (0.06, 4.0)]])
    g["7"] = (4, [[(0, 0), (4, 0), (1.5, 6)]])
    g["8"] = (4, [_arc(2, 1.5, 1.6, 1.5, 0, 360, 18), _arc(2, 4.4, 1.95, 1.6, 0, 360, 18)])
    g["9"] = (4, [_arc(2, 1.9, 1.95, 1.9, 0, 360, 20), [(3.94, 2.0), (3.5, 3.9), (2.3, 5.4), (0.6, 6)]])
    g["$"] = (3.9, g["S"][1] + [[(2.0, -0.7), (2.0, 6.7)]])
    g["+"] = (3.4, [[(0, 3.2), (3.4, 3.2)], [(1.7, 1.5), (1.7, 4.9)]])
    g["x"] = (3.2, [[(0, 2.6), (3.2, 6)], [(3.2, 2.6), (0, 6)]])
    g["p"] = (3.6, [[(0, 2.4), (0, 8.2)], _arc(1.8, 4.2, 1.8, 1.8, 0, 360, 18)])
    g["!"] = (0.01, [[(0, 0), (0, 4.0)], [(0, 6), (0, 6.01)]])
    g["."] = (0.01, [[(0, 6), (0, 6.01)]])
    g[","] = (0.6, [[(0.6, 5.8), (0.0, 7.2)]])
    g[":"] = (0.01, [[(0, 2.2), (0, 2.21)], [(0, 6), (0, 6.01)]])
    g["-"] = (2.6, [[(0, 3.4), (2.6, 3.4)]])
    g["/"] = (3.0, [[(0, 6.6), (3.0, -0.6)]])
    g["%"] = (4.6, [_arc(1.0, 1.3, 1.0, 1.3, 0, 360, 12), _arc(3.6, 4.7, 1.0, 1.3, 0, 360, 12), [(0.2, 6.2), (4.4, -0.2)]])
    g[" "] = (2.2, [])
    return g


GLYPHS = _glyphs()


def measure(text, size, weight):
    """Width in pixels of text set at cap height size with stroke weight (pixels)."""
    k = size / 6.0
    w = 0.0
    for i, ch in enumerate(text):
        adv, _ = GLYPHS[ch]
        w += adv * k
        if i < len(text) - 1:
            w += 1.3 * k + weight
    return w + weight


def text_shapes(text, x, y, size, weight):
    """The text as one stroke shape per glyph, its left cap edge at x and cap top at y."""
    k = size / 6.0
    r = weight * 0.5
    shapes = []
    cx = x + r
    for ch in text:
        adv, strokes = GLYPHS[ch]
        if strokes:
            shapes.append(R.strokes([[(cx + px * k, y + py * k) for px, py in s] for s in strokes], r))
        cx += adv * k + 1.3 * k + weight
    return shapes


def _slanted(sh, cy, slant):
    f = sh.f
    e = abs(slant) * (sh.bb[3] - sh.bb[1])
    return R.Shape(lambda x, y: f(x + (y - cy) * slant, y), (sh.bb[0] - e, sh.bb[1], sh.bb[2] + e, sh.bb[3]))


def draw_text(img, text, cx, cy, size, weight, paint, outline=None, outline_w=0.0, shadow=None, slant=0.0):
    """Draws text centred on (cx, cy) with an optional outline and drop shadow (dx, dy, rgba)."""
    w = measure(text, size, weight)
    shapes = text_shapes(text, cx - w * 0.5, cy - size * 0.5, size, weight)
    if slant:
        shapes = [_slanted(s, cy, slant) for s in shapes]
    if shadow is not None:
        dx, dy, col = shadow
        for s in shapes:
            img.draw(s.grow(outline_w).move(dx, dy), col, feather=2.0)
    if outline is not None and outline_w > 0:
        for s in shapes:
            img.draw(s.grow(outline_w), outline)
    for s in shapes:
        img.draw(s, paint)
    return w
