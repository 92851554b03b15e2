"""Cash-out pictures: the two e-wallet channel logos of the account panel and the e-mail channel
icon. Our own marks (a rounded tile with the channel's name), not the wallets' real logos.
"""

from . import colour as C
from . import kit as K
from . import raster as R
from .registry import sprite

H = C.hex_rgba
WHITE = C.WHITE


def wallet_logo(name, top, bottom, size):
    """A rounded tile in the channel's colour with its name in white; 240 x 120."""
    def make():
        img = R.Image(240, 120)
        body = R.rrect(8, 8, 232, 108, 30)
        K.sticker(img, body, K.vgrad(8, 108, top, bottom), outline=H("#FFFFFF"), width=4)
        K.gloss(img, body, 8, 108, 0.3)
        K.text(img, name, 120, 58, size, 8, WHITE, H(bottom), 3, shadow=False)
        return K.finish(img, 3, 3, 0.25)
    return make


def mail():
    """The e-mail channel: a white envelope on a calm blue badge; 128 x 128."""
    img = R.Image(128, 128)
    disc = R.circle(64, 60, 52)
    img.draw(R.circle(64, 66, 52), H("#2A63B8"))
    img.draw(disc, K.vgrad(8, 112, "#7CC8FF", "#3C8CF0"))
    body = R.rrect(28, 36, 100, 86, 8)
    img.draw(body.grow(2), H("#2A63B8"))
    img.draw(body, WHITE)
    img.draw(R.strokes([[(30, 40), (64, 66), (98, 40)]], 3.5), H("#3C8CF0"))
    K.gloss(img, disc, 8, 112, 0.3)
    return K.finish(img)


sprite("Icons/wallet_ovo.png", "OVO e-wallet channel of the withdrawal account panel", wallet_logo("OVO", "#8B5CF6", "#4C2A9E", 54),
       group="Icons")
sprite("Icons/wallet_dana.png", "DANA e-wallet channel of the withdrawal account panel",
       wallet_logo("DANA", "#3FA9F5", "#1464C8", 50), group="Icons")
sprite("Icons/mail.png", "e-mail payout channel of the withdrawal view", mail, group="Icons")
