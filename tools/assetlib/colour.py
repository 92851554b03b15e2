"""Colour helpers: hex parsing, mixing and OKLab lightness control (straight RGBA floats 0..1)."""

import math


def hex_rgba(text, alpha=1.0):
    """'#RRGGBB' or '#RRGGBBAA' to an (r, g, b, a) tuple of floats."""
    t = text.lstrip("#")
    r, g, b = (int(t[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(t[6:8], 16) / 255.0 if len(t) == 8 else 1.0
    return (r, g, b, a * alpha)


def with_alpha(c, a):
    """The same colour with alpha a."""
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    """Linear blend of two RGBA colours."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def _to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _to_srgb(c):
    c = max(0.0, min(1.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def to_oklab(c):
    """sRGB colour to OKLab (L, a, b)."""
    r, g, b = (_to_linear(v) for v in c[:3])
    l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b
    m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b
    s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b
    l, m, s = (math.copysign(abs(v) ** (1 / 3), v) for v in (l, m, s))
    return (
        0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
        1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
        0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s,
    )


def from_oklab(lab, alpha=1.0):
    """OKLab (L, a, b) to an sRGB RGBA tuple (clipped to the gamut)."""
    L, A, B = lab
    l = (L + 0.3963377774 * A + 0.2158037573 * B) ** 3
    m = (L - 0.1055613458 * A - 0.0638541728 * B) ** 3
    s = (L - 0.0894841775 * A - 1.2914855480 * B) ** 3
    r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s
    g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s
    b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s
    return (_to_srgb(r), _to_srgb(g), _to_srgb(b), alpha)


def oklch(L, C, hue_deg, alpha=1.0):
    """A colour from OKLCh lightness, chroma and hue (degrees)."""
    h = math.radians(hue_deg)
    return from_oklab((L, C * math.cos(h), C * math.sin(h)), alpha)


def shade(c, dL, chroma_scale=1.0):
    """Lighter (dL > 0) or darker colour of the same hue, in OKLab."""
    L, A, B = to_oklab(c)
    return from_oklab((max(0.0, min(1.0, L + dL)), A * chroma_scale, B * chroma_scale), c[3])


def lightness(c):
    """OKLab lightness of a colour (0 black, 1 white)."""
    return to_oklab(c)[0]


WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)
