"""A small software rasteriser: signed-distance shapes, gradients, blending and blur.

Pixels are premultiplied RGBA floats. Shapes are signed distance fields in pixels (negative inside);
coverage comes from the distance at the pixel centre, so edges are anti-aliased analytically.
A `feather` wider than one pixel turns any shape into a soft glow or shadow without a blur pass.
"""

import math

from . import png

INF = float("inf")


class Shape:
    """A signed distance function with a bounding box (x0, y0, x1, y1) in pixels."""

    __slots__ = ("f", "bb")

    def __init__(self, f, bb):
        self.f = f
        self.bb = bb

    def __call__(self, x, y):
        return self.f(x, y)

    def union(self, *others):
        fs = [self.f] + [o.f for o in others]
        bb = _bb_union([self.bb] + [o.bb for o in others])
        if len(fs) == 2:
            a, b = fs
            return Shape(lambda x, y: min(a(x, y), b(x, y)), bb)
        return Shape(lambda x, y: min(f(x, y) for f in fs), bb)

    def inter(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _bb_inter(self.bb, other.bb))

    def sub(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.bb)

    def grow(self, r):
        """Offset outwards by r pixels (inwards when negative)."""
        a = self.f
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: a(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def ring(self, t):
        """The outline band of width t centred on the edge."""
        a = self.f
        h = t * 0.5
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: abs(a(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))

    def move(self, dx, dy):
        a = self.f
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: a(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))

    def rot(self, deg, cx, cy):
        """Rotated by deg degrees (clockwise on screen) about (cx, cy)."""
        a = self.f
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))

        def f(x, y):
            px, py = x - cx, y - cy
            return a(cx + px * c + py * s, cy - px * s + py * c)

        x0, y0, x1, y1 = self.bb
        pts = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
        rp = [(cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c) for px, py in pts]
        return Shape(f, (min(p[0] for p in rp), min(p[1] for p in rp), max(p[0] for p in rp), max(p[1] for p in rp)))

    def scale(self, sx, sy, cx, cy):
        """Scaled about (cx, cy); distances are corrected by the smaller factor."""
        a = self.f
        k = min(abs(sx), abs(sy))
        x0, y0, x1, y1 = self.bb
        nx = sorted((cx + (x0 - cx) * sx, cx + (x1 - cx) * sx))
        ny = sorted((cy + (y0 - cy) * sy, cy + (y1 - cy) * sy))
        return Shape(lambda x, y: a(cx + (x - cx) / sx, cy + (y - cy) / sy) * k, (nx[0], ny[0], nx[1], ny[1]))


def _bb_union(bbs):
    return (min(b[0] for b in bbs), min(b[1] for b in bbs), max(b[2] for b in bbs), max(b[3] for b in bbs))


def _bb_inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


# ---------------------------------------------------------------- primitives


def circle(cx, cy, r):
    """Disc of radius r."""
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    """Ellipse with semi-axes rx, ry (a close distance approximation)."""

    def f(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k0 = math.hypot(px, py)
        if k0 < 1e-9:
            return -min(rx, ry)
        k1 = math.hypot(px / rx, py / ry)
        return k0 * (k0 - 1.0) / k1

    return Shape(f, (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(x0, y0, x1, y1, rad):
    """Rounded rectangle between two corners with corner radius rad."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hw, hh = (x1 - x0) * 0.5 - rad, (y1 - y0) * 0.5 - rad

    def f(x, y):
        qx = abs(x - cx) - hw
        qy = abs(y - cy) - hh
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - rad

    return Shape(f, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, r):
    """Capsule of radius r around the segment a-b."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def f(x, y):
        px, py = x - ax, y - ay
        t = (px * dx + py * dy) / ll
        t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
        return math.hypot(px - dx * t, py - dy * t) - r

    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(pts, r, closed=False):
    """Union of capsules along a chain of points (a stroked path with round joins and caps)."""
    segs = []
    n = len(pts)
    for i in range(n if closed else n - 1):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        segs.append((ax, ay, dx, dy, dx * dx + dy * dy or 1e-9))

    def f(x, y):
        best = INF
        for ax, ay, dx, dy, ll in segs:
            px, py = x - ax, y - ay
            t = (px * dx + py * dy) / ll
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            ex, ey = px - dx * t, py - dy * t
            d = ex * ex + ey * ey
            if d < best:
                best = d
        return math.sqrt(best) - r

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def strokes(chains, r):
    """Several polylines of one radius as one shape (faster than a union of polylines)."""
    segs = []
    xs, ys = [], []
    for pts in chains:
        if len(pts) == 1:
            pts = [pts[0], pts[0]]
        for i in range(len(pts) - 1):
            ax, ay = pts[i]
            bx, by = pts[i + 1]
            dx, dy = bx - ax, by - ay
            segs.append((ax, ay, dx, dy, dx * dx + dy * dy or 1e-9))
        xs += [p[0] for p in pts]
        ys += [p[1] for p in pts]

    def f(x, y):
        best = INF
        for ax, ay, dx, dy, ll in segs:
            px, py = x - ax, y - ay
            t = (px * dx + py * dy) / ll
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            ex, ey = px - dx * t, py - dy * t
            d = ex * ex + ey * ey
            if d < best:
                best = d
        return math.sqrt(best) - r

    return Shape(f, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def polygon(pts):
    """Filled polygon (exact signed distance; any winding)."""
    n = len(pts)
    edges = []
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[i - 1]
        ex, ey = bx - ax, by - ay
        edges.append((ax, ay, by, ex, ey, ex * ex + ey * ey or 1e-9))

    def f(x, y):
        d = INF
        s = 1.0
        for ax, ay, by, ex, ey, ll in edges:
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / ll
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            qx, qy = wx - ex * t, wy - ey * t
            dd = qx * qx + qy * qy
            if dd < d:
                d = dd
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
        return s * math.sqrt(d)

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def star_points(cx, cy, ro, ri, n, rot_deg=-90.0):
    """Vertices of an n-pointed star (first point up by default)."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot_deg + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, ro, ri, n=5, rot_deg=-90.0, round_r=0.0):
    """Star polygon, optionally with rounded points."""
    if round_r:
        # Shrink, then grow back: rounds every corner by round_r.
        k = ro / (ro - round_r * 1.6)
        base = polygon(star_points(cx, cy, ro / k, ri / k, n, rot_deg))
        return base.grow(round_r * 0.6)
    return polygon(star_points(cx, cy, ro, ri, n, rot_deg))


def regular(cx, cy, r, n, rot_deg=-90.0):
    """Regular polygon with n sides."""
    return polygon([(cx + r * math.cos(math.radians(rot_deg + i * 360.0 / n)),
                     cy + r * math.sin(math.radians(rot_deg + i * 360.0 / n))) for i in range(n)])


def arc(cx, cy, r, width, a0, a1):
    """Stroke of width along a circular arc from angle a0 to a1 (degrees, clockwise, 0 = right)."""
    h = width * 0.5
    ra0, ra1 = math.radians(a0), math.radians(a1)
    span = (ra1 - ra0) % (2 * math.pi) or 2 * math.pi
    p0 = (cx + r * math.cos(ra0), cy + r * math.sin(ra0))
    p1 = (cx + r * math.cos(ra1), cy + r * math.sin(ra1))

    def f(x, y):
        a = (math.atan2(y - cy, x - cx) - ra0) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - h

    e = r + h
    return Shape(f, (cx - e, cy - e, cx + e, cy + e))


def arc_points(cx, cy, r, a0, a1, n=16, ry=None):
    """Points along an arc (degrees, clockwise on screen), for polylines and polygons."""
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def pie(cx, cy, r, a0, a1):
    """Circular sector from a0 to a1 degrees (clockwise, 0 = right)."""
    pts = [(cx, cy)] + arc_points(cx, cy, r, a0, a1, max(4, int(abs(a1 - a0) / 4)))
    return polygon(pts).inter(circle(cx, cy, r))


def halfplane(nx, ny, px, py, bb):
    """Everything on the side of the line through (px, py) where the normal (nx, ny) points away."""
    l = math.hypot(nx, ny)
    nx, ny = nx / l, ny / l
    return Shape(lambda x, y: (x - px) * nx + (y - py) * ny, bb)


# ---------------------------------------------------------------- paints


def linear(x0, y0, x1, y1, stops):
    """Linear gradient paint; stops are (t, rgba) pairs sorted by t."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1e-9

    def p(x, y):
        return _stop(stops, ((x - x0) * dx + (y - y0) * dy) / ll)

    return p


def radial(cx, cy, r, stops, sy=1.0):
    """Radial gradient paint around (cx, cy) with radius r (ry = r * sy)."""

    def p(x, y):
        return _stop(stops, math.hypot(x - cx, (y - cy) / sy) / r)

    return p


def _stop(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for i in range(1, len(stops)):
        t1, c1 = stops[i]
        if t <= t1:
            t0, c0 = stops[i - 1]
            k = (t - t0) / ((t1 - t0) or 1e-9)
            return (c0[0] + (c1[0] - c0[0]) * k, c0[1] + (c1[1] - c0[1]) * k,
                    c0[2] + (c1[2] - c0[2]) * k, c0[3] + (c1[3] - c0[3]) * k)
    return stops[-1][1]


def smoothstep(e0, e1, x):
    t = (x - e0) / ((e1 - e0) or 1e-9)
    t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
    return t * t * (3.0 - 2.0 * t)


# ---------------------------------------------------------------- image


class Image:
    """A premultiplied RGBA float canvas."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.px = [0.0] * (w * h * 4)

    def draw(self, shape, paint, feather=1.0, opacity=1.0, mode="over", clip=None):
        """Fills shape with paint (an RGBA tuple or a function of x, y).

        mode: "over" (normal), "add" (light), "atop" (only where the canvas already has alpha),
        "erase" (cuts the shape out of the canvas). clip: a shape that limits coverage.
        """
        f = shape.f
        half = feather * 0.5
        x0, y0, x1, y1 = shape.bb
        if clip is not None:
            x0, y0, x1, y1 = _bb_inter((x0, y0, x1, y1), clip.bb)
        ix0 = max(0, int(math.floor(x0 - half - 1)))
        iy0 = max(0, int(math.floor(y0 - half - 1)))
        ix1 = min(self.w, int(math.ceil(x1 + half + 1)))
        iy1 = min(self.h, int(math.ceil(y1 + half + 1)))
        if ix0 >= ix1 or iy0 >= iy1:
            return
        const = paint if isinstance(paint, tuple) else None
        cf = clip.f if clip is not None else None
        px = self.px
        w = self.w
        soft = feather > 1.5
        inv = 1.0 / feather
        T = 8
        reach = T * 0.7072 + half + 0.5
        for ty in range(iy0, iy1, T):
            ty1 = min(ty + T, iy1)
            for tx in range(ix0, ix1, T):
                tx1 = min(tx + T, ix1)
                # Distance fields are 1-Lipschitz: one sample decides whole tiles.
                mx, my = (tx + tx1) * 0.5, (ty + ty1) * 0.5
                dt = f(mx, my)
                if dt > reach:
                    continue
                if cf is not None:
                    dct = cf(mx, my)
                    if dct > reach:
                        continue
                    clip_full = dct < -reach
                else:
                    clip_full = True
                full = dt < -reach
                for y in range(ty, ty1):
                    fy = y + 0.5
                    base = y * w
                    for x in range(tx, tx1):
                        fx = x + 0.5
                        if full:
                            cov = 1.0
                        else:
                            d = f(fx, fy)
                            if d >= half:
                                continue
                            if d <= -half:
                                cov = 1.0
                            else:
                                cov = (half - d) * inv
                                if soft:
                                    cov = cov * cov * (3.0 - 2.0 * cov)
                        if not clip_full:
                            dc = cf(fx, fy)
                            if dc >= 0.5:
                                continue
                            if dc > -0.5:
                                cov *= 0.5 - dc
                        if const is not None:
                            r, g, b, a = const
                        else:
                            r, g, b, a = paint(fx, fy)
                        a *= cov * opacity
                        if a <= 0.0:
                            continue
                        i = (base + x) * 4
                        if mode == "over":
                            k = 1.0 - a
                            px[i] = r * a + px[i] * k
                            px[i + 1] = g * a + px[i + 1] * k
                            px[i + 2] = b * a + px[i + 2] * k
                            px[i + 3] = a + px[i + 3] * k
                        elif mode == "atop":
                            da = px[i + 3]
                            if da <= 0.0:
                                continue
                            k = 1.0 - a
                            px[i] = r * a * da + px[i] * k
                            px[i + 1] = g * a * da + px[i + 1] * k
                            px[i + 2] = b * a * da + px[i + 2] * k
                        elif mode == "add":
                            px[i] += r * a
                            px[i + 1] += g * a
                            px[i + 2] += b * a
                            px[i + 3] = min(1.0, px[i + 3] + a)
                        elif mode == "erase":
                            k = 1.0 - a
                            px[i] *= k
                            px[i + 1] *= k
                            px[i + 2] *= k
                            px[i + 3] *= k

    def paste(self, src, ox=0, oy=0, opacity=1.0, mode="over"):
        """Composites another image with its top-left corner at integer (ox, oy)."""
        sp, dp = src.px, self.px
        for y in range(max(0, -oy), min(src.h, self.h - oy)):
            for x in range(max(0, -ox), min(src.w, self.w - ox)):
                j = (y * src.w + x) * 4
                a = sp[j + 3] * opacity
                if a <= 0.0:
                    continue
                i = ((y + oy) * self.w + x + ox) * 4
                if mode == "over":
                    k = 1.0 - a
                    dp[i] = sp[j] * opacity + dp[i] * k
                    dp[i + 1] = sp[j + 1] * opacity + dp[i + 1] * k
                    dp[i + 2] = sp[j + 2] * opacity + dp[i + 2] * k
                    dp[i + 3] = a + dp[i + 3] * k
                elif mode == "add":
                    dp[i] += sp[j] * opacity
                    dp[i + 1] += sp[j + 1] * opacity
                    dp[i + 2] += sp[j + 2] * opacity
                    dp[i + 3] = min(1.0, dp[i + 3] + a)

    def copy(self):
        im = Image(self.w, self.h)
        im.px = list(self.px)
        return im

    def tinted_alpha(self, colour, opacity=1.0):
        """A copy that keeps only this image's alpha, filled with colour (for shadows and glows)."""
        im = Image(self.w, self.h)
        r, g, b, a = colour
        a *= opacity
        sp, dp = self.px, im.px
        for i in range(0, len(sp), 4):
            al = sp[i + 3] * a
            dp[i], dp[i + 1], dp[i + 2], dp[i + 3] = r * al, g * al, b * al, al
        return im

    def blurred(self, radius, passes=3):
        """Approximate Gaussian blur (repeated box blur) of all four channels."""
        im = self.copy()
        if radius < 1:
            return im
        for _ in range(passes):
            _box(im.px, im.w, im.h, radius, True)
            _box(im.px, im.w, im.h, radius, False)
        return im

    def with_shadow(self, dx, dy, radius, colour=(0.0, 0.0, 0.0, 1.0), opacity=0.35):
        """This image over a blurred, offset, tinted copy of its own alpha."""
        sh = self.tinted_alpha(colour, opacity).blurred(radius)
        out = Image(self.w, self.h)
        out.paste(sh, int(round(dx)), int(round(dy)))
        out.paste(self)
        return out

    def downsample(self, k):
        """Box-filtered reduction by an integer factor (for supersampled drawings)."""
        w, h = self.w // k, self.h // k
        out = Image(w, h)
        sp, dp = self.px, out.px
        n = 1.0 / (k * k)
        for y in range(h):
            for x in range(w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for yy in range(y * k, y * k + k):
                    j = (yy * self.w + x * k) * 4
                    for _ in range(k):
                        acc[0] += sp[j]
                        acc[1] += sp[j + 1]
                        acc[2] += sp[j + 2]
                        acc[3] += sp[j + 3]
                        j += 4
                i = (y * w + x) * 4
                dp[i], dp[i + 1], dp[i + 2], dp[i + 3] = acc[0] * n, acc[1] * n, acc[2] * n, acc[3] * n
        return out

    def resized(self, w, h):
        """Bilinear resample to w x h (for small derived sprites such as entrance icons)."""
        out = Image(w, h)
        sx, sy = self.w / w, self.h / h
        if sx > 1.5 or sy > 1.5:
            k = max(1, int(min(sx, sy)))
            src = self.downsample(k) if k > 1 else self
        else:
            src = self
        sx, sy = src.w / w, src.h / h
        sp, dp = src.px, out.px
        for y in range(h):
            fy = (y + 0.5) * sy - 0.5
            y0 = max(0, min(src.h - 1, int(math.floor(fy))))
            y1 = min(src.h - 1, y0 + 1)
            ty = max(0.0, min(1.0, fy - y0))
            for x in range(w):
                fx = (x + 0.5) * sx - 0.5
                x0 = max(0, min(src.w - 1, int(math.floor(fx))))
                x1 = min(src.w - 1, x0 + 1)
                tx = max(0.0, min(1.0, fx - x0))
                i = (y * w + x) * 4
                a = (y0 * src.w + x0) * 4
                b = (y0 * src.w + x1) * 4
                c = (y1 * src.w + x0) * 4
                d = (y1 * src.w + x1) * 4
                for ch in range(4):
                    top = sp[a + ch] + (sp[b + ch] - sp[a + ch]) * tx
                    bot = sp[c + ch] + (sp[d + ch] - sp[c + ch]) * tx
                    dp[i + ch] = top + (bot - top) * ty
        return out

    def rgba_bytes(self, dither=False):
        """Straight 8-bit RGBA bytes (optionally with a 4x4 ordered dither against banding)."""
        out = bytearray(self.w * self.h * 4)
        px = self.px
        bayer = (0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5)
        for y in range(self.h):
            for x in range(self.w):
                i = (y * self.w + x) * 4
                a = px[i + 3]
                if a <= 1.0 / 512:
                    continue
                a = min(1.0, a)
                off = (bayer[(y & 3) * 4 + (x & 3)] + 0.5) / 16.0 if dither else 0.5
                inv = 1.0 / a
                for ch in range(3):
                    v = int(px[i + ch] * inv * 255.0 + off)
                    out[i + ch] = 0 if v < 0 else (255 if v > 255 else v)
                out[i + 3] = int(a * 255.0 + 0.5)
        return bytes(out)

    def save(self, path, dither=False):
        """Writes the image as PNG; returns the file size in bytes."""
        return png.write_png(path, self.w, self.h, self.rgba_bytes(dither))


def _box(px, w, h, r, horizontal):
    r = int(r)
    n = 2 * r + 1
    inv = 1.0 / n
    if horizontal:
        lines, length, step, stride = h, w, 4, w * 4
    else:
        lines, length, step, stride = w, h, w * 4, 4
    for line in range(lines):
        start = line * stride
        for ch in range(4):
            vals = [px[start + k * step + ch] for k in range(length)]
            acc = 0.0
            # Edges clamp to transparent: shadows fade out near the border.
            for k in range(-r, r + 1):
                if 0 <= k < length:
                    acc += vals[k]
            for k in range(length):
                px[start + k * step + ch] = acc * inv
                a = k + r + 1
                b = k - r
                if a < length:
                    acc += vals[a]
                if 0 <= b < length:
                    acc -= vals[b]


def load(path):
    """An Image from a PNG file (premultiplied)."""
    w, h, data = png.read_png(path)
    img = Image(w, h)
    px = img.px
    for i in range(0, len(data), 4):
        a = data[i + 3] / 255.0
        px[i] = data[i] / 255.0 * a
        px[i + 1] = data[i + 1] / 255.0 * a
        px[i + 2] = data[i + 2] / 255.0 * a
        px[i + 3] = a
    return img


def crop(img, x0, y0, x1, y1):
    """The part of img between two corners."""
    out = Image(x1 - x0, y1 - y0)
    for y in range(y0, y1):
        i = (y * img.w + x0) * 4
        j = (y - y0) * out.w * 4
        out.px[j:j + out.w * 4] = img.px[i:i + out.w * 4]
    return out


def nine_slice(img, border, w, h, scale=1.0):
    """img stretched to w x h keeping its 9-slice corners (scaled by scale)."""
    l, t, r, b = border
    xs = [0, l, img.w - r, img.w]
    ys = [0, t, img.h - b, img.h]
    tx = [0, int(l * scale), w - int(r * scale), w]
    ty = [0, int(t * scale), h - int(b * scale), h]
    out = Image(w, h)
    for j in range(3):
        for i in range(3):
            sw, sh = xs[i + 1] - xs[i], ys[j + 1] - ys[j]
            dw, dh = tx[i + 1] - tx[i], ty[j + 1] - ty[j]
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            piece = crop(img, xs[i], ys[j], xs[i + 1], ys[j + 1]).resized(dw, dh)
            out.paste(piece, tx[i], ty[j])
    return out
