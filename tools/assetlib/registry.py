"""The list of every generated asset: path, purpose and the function that makes it."""

ASSETS = []


class Asset:
    """One output file. kind is "sprite" or "sound"; build() returns an Image or a Sound."""

    def __init__(self, path, kind, purpose, build, border=None, group=""):
        self.path = path
        self.kind = kind
        self.purpose = purpose
        self.build = build
        self.border = border
        self.group = group


def sprite(path, purpose, build, border=None, group=""):
    """Registers a sprite under resources/Sprites/; border is a 9-slice (left, top, right, bottom)."""
    ASSETS.append(Asset("Sprites/" + path, "sprite", purpose, build, border, group))


def sound(path, purpose, build, group=""):
    """Registers a sound under resources/Sounds/."""
    ASSETS.append(Asset("Sounds/" + path, "sound", purpose, build, None, group))
