"""Sound effects: pops, clicks, coins, jingles, item sounds and the reward views' sounds.

Soft attacks, no harsh highs, short tails. Every effect is normalised to a peak of -3 dBFS, and
sustained ones are turned down further so that their loudest 100 ms stay under -10 dBFS RMS.
"""

import math
import random

from . import synth as S
from .registry import sound

PEAK = -3.0
MAX_RMS = -10.0  # loudest 100 ms of any effect


# ---------------------------------------------------------------- instruments

def pop(f0, seconds=0.14, up=2.1, click=0.22, bright=0.25):
    """A bubble pop: a fast upward sine chirp with a tiny click at the start."""
    body = S.tone(f0, seconds, "sine", f0 * up, 0.35)
    body = S.env(body, 0.0015, seconds * 0.28, 0.01)
    over = S.tone(f0 * 2.4, seconds, "sine", f0 * up * 2.4, 0.35)
    over = S.env(over, 0.001, seconds * 0.12, 0.01)
    tick = S.highpass(S.noise(0.006, int(f0)), 2500.0)
    tick = S.env(tick, 0.0005, 0.0015, 0.001)
    sig = S.add(body, S.gain(over, bright), S.gain(tick, click))
    return S.lowpass(sig, 7000.0)


def chime(freq, seconds=0.7, bright=0.3):
    """A soft bell."""
    sig = S.partials(freq, seconds, [(1.0, 1.0, seconds * 0.45), (2.76, 0.3 * bright / 0.3, seconds * 0.12),
                                     (5.4, 0.12 * bright / 0.3, seconds * 0.05)])
    return S.fade(S.env(sig, 0.003, None, 0.05), 0.0, 0.05)


def marimba(freq, seconds=0.45):
    sig = S.partials(freq, seconds, [(1.0, 1.0, 0.22), (3.93, 0.22, 0.025), (10.0, 0.05, 0.008)])
    return S.env(sig, 0.002, None, 0.04)


def soft_lead(freq, seconds, vib=0.004):
    a = S.tone(freq, seconds, "sine", vibrato=(5.0, vib))
    b = S.tone(freq * 2, seconds, "sine", vibrato=(5.0, vib))
    t = S.lowpass(S.tone(freq * 1.003, seconds, "tri"), 2500)
    sig = S.add(a, S.gain(b, 0.18), S.gain(t, 0.35))
    return S.env(sig, 0.01, seconds * 0.5, 0.05)


def sequence(notes, voice, tail=0.6):
    """notes: (time, midi note, gain[, length]); rendered with voice(freq, length)."""
    end = max(n[0] for n in notes) + tail + 0.2
    out = S.silence(end)
    for n in notes:
        t, m, g = n[0], n[1], n[2]
        ln = n[3] if len(n) > 3 else tail
        S.mix(out, voice(S.midi(m), ln), t, g)
    return out


def sparkle_cloud(seconds, count, lo, hi, seed, gain=0.25, rising=False):
    rng = random.Random(seed)
    out = S.silence(seconds + 0.3)
    for k in range(count):
        t = (k / count) * seconds if rising else rng.uniform(0, seconds)
        f = lo + (hi - lo) * (k / count if rising else rng.random())
        S.mix(out, chime(f, 0.25, 0.2), t, gain * rng.uniform(0.6, 1.0))
    return out


def whoosh(seconds, f0, f1, seed, q=0.8):
    n = S.noise(seconds, seed)
    n = S.bandpass(n, f0, q, f1)
    # Rise then fall.
    out = []
    ln = len(n)
    for i, v in enumerate(n):
        t = i / ln
        out.append(v * math.sin(math.pi * t) ** 1.5)
    return out


def finish(sig, peak=PEAK, rev=0.0):
    if rev:
        sig = S.reverb(sig, rev, 0.6, 0.4)
    return S.Sound(S.fade(sig, 0.001, 0.02), peak, max_rms_db=MAX_RMS)


# ---------------------------------------------------------------- game sounds

POP_PITCHES = [420, 500, 600, 720, 860, 1030]


def pop_n(i):
    def make():
        f = POP_PITCHES[i]
        sig = pop(f, 0.13 + 0.015 * i)
        if i >= 3:
            # Bigger groups: a faint bright ring after the pop.
            sig = S.add(sig, S.silence(0.05) + S.gain(chime(f * 2, 0.3, 0.15), 0.12 + 0.04 * (i - 3)))
        return finish(sig, rev=0.12)
    return make


def plain_pop():
    return finish(pop(560, 0.13), rev=0.1)


def fizz_loop():
    """Rapid tiny pops that loop seamlessly (bomb and clear-all, looped for a time)."""
    length = 0.6
    rng = random.Random(55)
    out = S.silence(length)
    count = 36
    for k in range(count):
        t = (k + rng.uniform(0.0, 0.8)) * length / count
        p = pop(rng.uniform(700, 1500), 0.06, 1.8, 0.15, 0.2)
        S.mix(out, p, t, rng.uniform(0.35, 0.8), wrap=True)
    return S.Sound(out, PEAK, loop=True)


def tap():
    t = S.env(S.tone(1250, 0.05, "sine", 900), 0.001, 0.012, 0.005)
    k = S.env(S.lowpass(S.noise(0.01, 3), 3000), 0.0005, 0.002, 0.002)
    return finish(S.add(t, S.gain(k, 0.3)))


def button_click():
    a = S.env(S.tone(660, 0.06, "tri"), 0.002, 0.03, 0.01)
    b = S.env(S.tone(990, 0.09, "tri"), 0.002, 0.04, 0.02)
    out = S.silence(0.16)
    S.mix(out, a, 0.0)
    S.mix(out, b, 0.045)
    return finish(S.lowpass(out, 4000))


def coin():
    sig = sequence([(0.0, 83, 0.8), (0.075, 88, 1.0)], lambda f, ln: chime(f, ln, 0.4), 0.55)
    return finish(sig, rev=0.15)


def coin_tick():
    return finish(S.add(chime(2093, 0.12, 0.2), S.gain(chime(3136, 0.08, 0.1), 0.3)))


def win():
    notes = [(0.0, 72, 0.8), (0.12, 76, 0.8), (0.24, 79, 0.85), (0.36, 84, 1.0)]
    arp = sequence(notes, lambda f, ln: marimba(f, 0.5), 0.5)
    chord = S.silence(0.5)
    for m in (72, 76, 79, 84):
        S.mix(chord, soft_lead(S.midi(m), 1.2, 0.006), 0.0, 0.25)
    out = S.silence(2.0)
    S.mix(out, arp, 0.0)
    S.mix(out, chord, 0.48)
    S.mix(out, sparkle_cloud(0.8, 10, 1800, 3200, 9, 0.18, True), 0.5)
    return finish(out, rev=0.3)


def fail():
    notes = [(0.0, 67, 0.9, 0.35), (0.28, 63, 0.85, 0.35), (0.56, 60, 0.9, 0.9)]

    def voice(f, ln):
        s = S.tone(f, ln, "tri", f * (0.97 if ln > 0.5 else 1.0), 2.0, vibrato=(4.5, 0.006))
        return S.env(S.lowpass(s, 1800), 0.02, ln * 0.6, 0.08)

    return finish(sequence(notes, voice, 0.9), rev=0.25)


def revival():
    gl = S.env(S.tone(S.midi(72), 0.7, "sine", S.midi(79), 0.6, vibrato=(7, 0.01)), 0.05, 0.5, 0.1)
    sig = S.silence(1.3)
    S.mix(sig, gl, 0.0, 0.6)
    S.mix(sig, chime(S.midi(84), 0.7), 0.55, 0.6)
    S.mix(sig, chime(S.midi(91), 0.6, 0.2), 0.7, 0.35)
    return finish(sig, rev=0.3)


def countdown():
    b = S.env(S.tone(880, 0.16, "sine"), 0.006, 0.08, 0.03)
    b2 = S.env(S.tone(1760, 0.16, "sine"), 0.006, 0.04, 0.03)
    return finish(S.add(b, S.gain(b2, 0.12)))


def bomb():
    n = S.noise(1.0, 77)
    boom = S.env(S.lowpass(n, 1800, 120), 0.003, 0.25, 0.2)
    sub = S.env(S.tone(110, 0.7, "sine", 38, 0.5), 0.002, 0.22, 0.1)
    crack = S.env(S.bandpass(S.noise(0.12, 78), 2500, 0.7), 0.001, 0.03, 0.02)
    sig = S.add(S.gain(boom, 0.9), S.gain(sub, 1.0), S.gain(crack, 0.25))
    return finish(S.lowpass(S.soft_clip(sig, 1.5), 4500), rev=0.2)


def change():
    w = whoosh(0.5, 500, 4000, 91, 1.2)
    sp = sparkle_cloud(0.35, 6, 1400, 2600, 92, 0.3, True)
    out = S.silence(0.8)
    S.mix(out, w, 0.0, 0.9)
    S.mix(out, sp, 0.12, 1.0)
    return finish(out, rev=0.15)


def lightning():
    rng = random.Random(101)
    length = 0.7
    buzz = []
    ph = 0.0
    for i in range(S.n_of(length)):
        f = 140 + 60 * math.sin(i / 350.0) + rng.uniform(-40, 40)
        ph += f / S.RATE
        buzz.append(2 * (ph % 1.0) - 1)
    buzz = S.bandpass(buzz, 1200, 0.8)
    crackle = [v if rng.random() < 0.08 else v * 0.1 for v in S.noise(length, 102)]
    crackle = S.highpass(crackle, 2000)
    sig = S.add(S.gain(buzz, 1.0), S.gain(crackle, 0.5))
    sig = S.env(sig, 0.005, 0.3, 0.1)
    zap = S.env(S.tone(2400, 0.12, "sine", 300, 0.4), 0.001, 0.04, 0.02)
    out = S.silence(length + 0.1)
    S.mix(out, zap, 0.0, 0.6)
    S.mix(out, sig, 0.02, 0.8)
    return finish(S.lowpass(out, 6000), rev=0.15)


def all_clear():
    w = whoosh(1.0, 300, 5000, 111, 0.9)
    arp = sequence([(i * 0.07, m, 0.6 + 0.04 * i) for i, m in enumerate((72, 76, 79, 84, 88, 91, 96))],
                   lambda f, ln: chime(f, 0.5, 0.25), 0.5)
    out = S.silence(1.8)
    S.mix(out, w, 0.0, 0.8)
    S.mix(out, arp, 0.3, 0.8)
    S.mix(out, sparkle_cloud(0.6, 12, 2000, 3600, 112, 0.15), 0.8)
    return finish(out, rev=0.3)


def box_open(seed=120, notes=(79, 84, 88)):
    def make():
        thunk = S.env(S.tone(200, 0.15, "sine", 120), 0.002, 0.05, 0.03)
        knock = S.env(S.lowpass(S.noise(0.05, seed), 1500), 0.001, 0.01, 0.01)
        out = S.silence(1.4)
        S.mix(out, thunk, 0.0, 0.8)
        S.mix(out, knock, 0.0, 0.4)
        S.mix(out, sequence([(i * 0.09, m, 0.7) for i, m in enumerate(notes)], lambda f, ln: chime(f, 0.6, 0.3), 0.6), 0.1)
        S.mix(out, sparkle_cloud(0.5, 8, 2200, 3400, seed + 1, 0.15), 0.35)
        return finish(out, rev=0.25)
    return make


def combo(n):
    """Praise for a big group: a rising arpeggio whose length grows with the praise level."""
    def make():
        scale = [72, 76, 79, 84, 88, 91]
        notes = [(i * 0.075, scale[i], 0.7 + 0.06 * i) for i in range(n + 2)]
        out = sequence(notes, lambda f, ln: chime(f, 0.55, 0.3), 0.55)
        if n >= 2:
            out = S.add(out, S.silence(0.2) + sparkle_cloud(0.4, 4 * n, 2400, 3600, 130 + n, 0.14))
        return finish(out, rev=0.25)
    return make


def level_start():
    return finish(sequence([(0.0, 76, 0.8), (0.1, 83, 1.0)], lambda f, ln: marimba(f, 0.5), 0.5), rev=0.2)


def panel_open():
    w = whoosh(0.22, 800, 2500, 140, 1.0)
    p = pop(700, 0.1, 1.6, 0.1, 0.1)
    out = S.silence(0.35)
    S.mix(out, w, 0.0, 0.5)
    S.mix(out, p, 0.12, 0.6)
    return finish(out)


# ---------------------------------------------------------------- reward view sounds (SoundName)

def game_award():
    out = S.silence(1.6)
    S.mix(out, sequence([(0.0, 79, 0.8), (0.1, 84, 0.9), (0.2, 88, 1.0), (0.3, 91, 0.9)],
                        lambda f, ln: chime(f, 0.6, 0.35), 0.6))
    S.mix(out, _coin_shower(0.7, 8, 151), 0.3, 0.5)
    return finish(out, rev=0.25)


def game_cancel():
    a = S.env(S.tone(620, 0.07, "tri"), 0.002, 0.03, 0.01)
    b = S.env(S.tone(440, 0.1, "tri"), 0.002, 0.05, 0.02)
    out = S.silence(0.2)
    S.mix(out, a, 0.0)
    S.mix(out, b, 0.05)
    return finish(S.lowpass(out, 3500))


def game_ensure():
    out = S.silence(0.3)
    S.mix(out, S.env(S.tone(784, 0.08, "tri"), 0.002, 0.04, 0.01), 0.0)
    S.mix(out, S.env(S.tone(1175, 0.14, "tri"), 0.002, 0.06, 0.03), 0.055)
    S.mix(out, chime(2349, 0.15, 0.15), 0.06, 0.15)
    return finish(S.lowpass(out, 5000))


def game_scratch_complete():
    out = S.silence(1.4)
    S.mix(out, sparkle_cloud(0.6, 14, 1500, 3500, 161, 0.5, True), 0.0)
    S.mix(out, chime(S.midi(88), 0.8, 0.3), 0.55, 0.8)
    S.mix(out, chime(S.midi(95), 0.7, 0.2), 0.62, 0.4)
    return finish(out, rev=0.3)


def game_scratching():
    n = S.noise(0.4, 171)
    n = S.bandpass(n, 3000, 1.5)
    rng = random.Random(172)
    am = []
    g = 0.5
    for i in range(len(n)):
        if i % 300 == 0:
            g = rng.uniform(0.3, 1.0)
        am.append(n[i] * g * (0.6 + 0.4 * math.sin(i / S.RATE * math.pi * 2 * 18)))
    return finish(S.env(am, 0.01, None, 0.06))


def game_settle():
    return finish(_coin_shower(0.8, 10, 181), rev=0.2)


def _coin_shower(seconds, count, seed):
    rng = random.Random(seed)
    out = S.silence(seconds + 0.4)
    for k in range(count):
        t = rng.uniform(0, seconds) * (k / count) ** 0.5
        f = rng.choice((1976, 2093, 2349, 2637))
        S.mix(out, chime(f, 0.3, 0.35), t, rng.uniform(0.4, 0.9))
    return out


def game_slot_stop():
    thunk = S.env(S.tone(160, 0.12, "sine", 90), 0.001, 0.04, 0.02)
    click = S.env(S.bandpass(S.noise(0.03, 191), 1800, 1.0), 0.0005, 0.008, 0.005)
    out = S.silence(0.45)
    S.mix(out, thunk, 0.0, 1.0)
    S.mix(out, click, 0.0, 0.5)
    S.mix(out, chime(1568, 0.3, 0.2), 0.04, 0.3)
    return finish(out)


def game_wheel():
    click = S.env(S.bandpass(S.noise(0.03, 201), 2200, 2.0), 0.0005, 0.006, 0.005)
    t = S.env(S.tone(1400, 0.04, "sine", 1000), 0.0005, 0.01, 0.005)
    return finish(S.add(S.gain(click, 0.7), S.gain(t, 0.6)))


_SFX = [
    ("pop1.wav", "pop of a group of 1 (the lowest pop)", pop_n(0)),
    ("pop2.wav", "pop of a group of 2", pop_n(1)),
    ("pop3.wav", "pop of a group of 3 to 4", pop_n(2)),
    ("pop4.wav", "pop of a group of 5 to 7", pop_n(3)),
    ("pop5.wav", "pop of a group of 8 to 11", pop_n(4)),
    ("pop6.wav", "pop of a group of 12 or more (the highest pop)", pop_n(5)),
    ("bubble4.wav", "plain pop of bubbles removed by items and at the end of a board", plain_pop),
    ("bubble5.wav", "fizz of many small pops, looped for a time by the bomb and clear-all items", fizz_loop),
    ("combo1.wav", "praise for a big group (good)", combo(1)),
    ("combo2.wav", "praise for a bigger group (great)", combo(2)),
    ("combo3.wav", "praise for a huge group (amazing)", combo(3)),
    ("tap.wav", "tap click of buttons (ButtonAudio)", tap),
    ("button.wav", "button click", button_click),
    ("coin.wav", "coin chime (coins received)", coin),
    ("coin_tick.wav", "tick of a flying coin arriving at its counter", coin_tick),
    ("win.wav", "win jingle (win panel)", win),
    ("fail2.wav", "gentle fail sting (restart popup)", fail),
    ("revival.wav", "revival offer (second chance)", revival),
    ("countdown.wav", "countdown beep (one per second of the revival countdown)", countdown),
    ("bomb.wav", "bomb item explosion", bomb),
    ("change.wav", "fresh item: re-deal whoosh", change),
    ("lighting.wav", "same item: lightning zap", lightning),
    ("allClear.wav", "all item: clear-all sweep", all_clear),
    ("achievementBox.wav", "achievement bar box opening", box_open(210, (84, 88, 91))),
    ("box_open.wav", "box opening (gift, chest, envelope)", box_open(220)),
    ("level_start.wav", "level banner", level_start),
    ("panel_open.wav", "panel scaling in", panel_open),
]
for _name, _what, _fn in _SFX:
    sound(_name, _what, _fn, group="Game sounds")

_SDK = [
    ("GameAward", "a reward is paid (settlement opens)", game_award),
    ("GameCancel", "close buttons of the reward views", game_cancel),
    ("GameEnsure", "claim, spin, play and open buttons", game_ensure),
    ("GameScratchComplete", "a scratch card counts as scratched", game_scratch_complete),
    ("GameScratching", "the finger scratches a card", game_scratching),
    ("GameSettle", "the settlement lays out (coins settle)", game_settle),
    ("GameSlotStop", "a slot reel stops", game_slot_stop),
    ("GameWheel", "the turntable pointer ticks", game_wheel),
]
for _name, _what, _fn in _SDK:
    sound(f"SDK/{_name}.wav", f"reward views, SoundName {_name}: {_what}", _fn, group="Reward view sounds")
