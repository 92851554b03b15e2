"""The background music: a 24-second bubbly loop (120 bpm, 12 bars in F major).

Soft timbres only (sine pads, marimba arpeggios, a bell-like lead), gentle drums and a few bubble
blips. Every note is mixed circularly and the reverb and filter run over the loop twice, so the end
flows into the start without a seam. Normalised to a peak of -12 dBFS, below the effects.
"""

import random

from . import sounds as FX
from . import synth as S
from .registry import sound

BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT

# Chord per bar: (name, pad voicing, bass root, arpeggio tones).
CHORDS = {
    "F": ((53, 57, 60), 53, (60, 65, 69, 72)),
    "Dm": ((53, 57, 62), 50, (62, 65, 69, 74)),
    "Bb": ((53, 58, 62), 46, (62, 65, 70, 74)),
    "C": ((52, 55, 60), 48, (60, 64, 67, 72)),
    "Am": ((52, 57, 60), 45, (60, 64, 69, 72)),
    "Gm": ((50, 55, 58), 43, (62, 67, 70, 74)),
}
PROGRESSION = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "Gm", "C"]

# Melody per bar: (beat, length in beats, MIDI note). Sparse on purpose: it has to wear well.
MELODY = [
    [(0, 1, 72), (1, 0.5, 69), (1.5, 0.5, 72), (2, 1.5, 77)],
    [(0, 0.5, 76), (0.5, 0.5, 74), (1, 1.5, 69), (3, 1, 74)],
    [(0, 1, 74), (1, 0.5, 77), (1.5, 0.5, 74), (2, 1.5, 70)],
    [(0, 1, 72), (1, 1, 76), (2, 2, 79)],
    [(0, 1, 72), (1, 0.5, 69), (1.5, 0.5, 72), (2, 1, 77), (3, 1, 81)],
    [(0, 0.5, 79), (0.5, 0.5, 76), (1, 1, 72), (2, 2, 76)],
    [(0, 1, 77), (1, 1, 74), (2, 1, 70), (3, 1, 74)],
    [(0, 1.5, 76), (1.5, 0.5, 74), (2, 2, 72)],
    [(0, 1.5, 69), (1.5, 0.5, 74), (2, 2, 77)],
    [(0, 1, 77), (1, 1, 74), (2, 2, 70)],
    [(0, 1, 67), (1, 1, 70), (2, 1, 74), (3, 1, 79)],
    [(0, 1, 76), (1, 1, 79), (2, 1.5, 76)],
]

ARP_A = [0, 1, 2, 1, 3, 2, 1, 2]
ARP_B = [0, 2, 3, 2, 1, 2, 3, 1]


def pad_note(f, seconds):
    a = S.tone(f, seconds, "sine")
    b = S.tone(f * 1.0035, seconds, "sine")
    c = S.lowpass(S.tone(f * 0.998, seconds, "tri"), 900)
    sig = S.add(a, S.gain(b, 0.7), S.gain(c, 0.5))
    return S.adsr(sig, 0.35, 0.4, 0.8, 0.5)


def bass_note(f, seconds):
    sig = S.add(S.tone(f, seconds, "sine"), S.gain(S.tone(f * 2, seconds, "sine"), 0.35),
                S.gain(S.tone(f * 3, seconds, "sine"), 0.12))
    return S.env(sig, 0.006, 0.32, 0.05)


def lead_note(f, seconds):
    bell = S.partials(f, seconds + 0.5, [(1.0, 1.0, 0.55), (2.0, 0.22, 0.2), (3.0, 0.06, 0.08)])
    body = S.tone(f, seconds + 0.5, "sine", vibrato=(5.0, 0.003))
    body = S.adsr(body, 0.03, 0.2, 0.45, 0.35)
    return S.env(S.add(bell, S.gain(body, 0.5)), 0.004, None, 0.2)


def kick():
    s = S.tone(105, 0.16, "sine", 45, 0.5)
    return S.lowpass(S.env(s, 0.002, 0.07, 0.03), 1200)


def snare(seed):
    n = S.bandpass(S.noise(0.14, seed), 1700, 0.7)
    t = S.tone(210, 0.08, "sine", 160)
    return S.add(S.env(n, 0.002, 0.05, 0.02), S.gain(S.env(t, 0.002, 0.03, 0.01), 0.4))


def shaker(seed):
    return S.env(S.highpass(S.noise(0.06, seed), 5000), 0.004, 0.018, 0.01)


def circular_lowpass(sig, cutoff):
    """A one-pole low-pass whose state carries over the loop point."""
    twice = S.lowpass(sig + sig, cutoff)
    return twice[len(sig):]


def bgm():
    total = BAR * len(PROGRESSION)
    out = S.silence(total)
    rng = random.Random(2024)

    def put(sig, t, g):
        S.mix(out, sig, t % total, g, wrap=True)

    for b, name in enumerate(PROGRESSION):
        pad, root, arp = CHORDS[name]
        t0 = b * BAR
        for m in pad:
            put(pad_note(S.midi(m), BAR + 0.5), t0, 0.10)
        # Bass: root on 1 and 3, a short push before 3 and a lead-in to the next bar.
        nxt = CHORDS[PROGRESSION[(b + 1) % len(PROGRESSION)]][1]
        for beat, length, m in ((0, 1.2, root), (1.5, 0.4, root + 7), (2, 1.2, root), (3.5, 0.4, nxt)):
            put(bass_note(S.midi(m), length * BEAT), t0 + beat * BEAT, 0.42)
        pattern = ARP_A if b < 8 else ARP_B
        for k, idx in enumerate(pattern):
            g = 0.26 if k % 2 == 0 else 0.18
            jitter = rng.uniform(-0.004, 0.004)
            put(FX.marimba(S.midi(arp[idx]), 0.45), t0 + k * BEAT / 2 + jitter, g * rng.uniform(0.85, 1.0))
        for beat, length, m in MELODY[b]:
            put(lead_note(S.midi(m), length * BEAT), t0 + beat * BEAT, 0.30)
        # Drums.
        for beat in (0, 2):
            put(kick(), t0 + beat * BEAT, 0.4)
        for beat in (1, 3):
            put(snare(300 + b * 4 + beat), t0 + beat * BEAT, 0.16)
        for k in range(8):
            put(shaker(400 + b * 8 + k), t0 + k * BEAT / 2, 0.07 if k % 2 == 0 else 0.11)
        # Bubble blips on a few off-beat sixteenths; bar 12 rises back into the top.
        blips = [(3.75, 84)] if b < 11 else [(2.5, 79), (2.75, 81), (3.0, 84), (3.25, 86), (3.5, 88)]
        if b % 2 == 1 and b < 11:
            blips.append((1.75, 81))
        for beat, m in blips:
            put(FX.pop(S.midi(m) / 2, 0.09, 2.0, 0.05, 0.15), t0 + beat * BEAT, 0.16)

    out = circular_lowpass(out, 6500)
    out = S.reverb(out, 0.22, 0.55, 0.45, loop=True)
    mean = sum(out) / len(out)
    out = [v - mean for v in out]
    return S.Sound(out, -12.0, loop=True)


sound("bgm.wav", "background music: 24 s seamless loop, 120 bpm, F major, soft pads, marimba, bell lead, gentle drums",
      bgm, group="Music")
