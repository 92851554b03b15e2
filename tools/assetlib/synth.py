"""A tiny synthesiser: oscillators with pitch envelopes, noise, filters, reverb and a WAV writer.

Signals are lists of floats at RATE samples per second. Everything is deterministic: noise comes
from seeded random generators.
"""

import math
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


class Sound:
    """A finished mono signal, normalised to a peak level in dBFS.

    max_rms_db caps the loudest 100 ms (RMS) as well, so that sustained sounds come out no louder
    than short ones with the same peak.
    """

    def __init__(self, samples, peak_db=-3.0, loop=False, rate=RATE, max_rms_db=None):
        peak = max((abs(v) for v in samples), default=0.0) or 1.0
        gain = 10 ** (peak_db / 20.0) / peak
        if max_rms_db is not None:
            rms = short_term_rms(samples, rate) or 1e-9
            gain = min(gain, 10 ** (max_rms_db / 20.0) / rms)
        self.samples = [v * gain for v in samples]
        self.rate = rate
        self.loop = loop
        self.seconds = len(samples) / rate
        self.peak_dbfs = 20 * math.log10(max(abs(v) for v in self.samples) or 1e-9)

    def save(self, path):
        """Writes 16-bit mono PCM WAV; returns the file size."""
        data = bytearray()
        for v in self.samples:
            data += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(bytes(data))
        return 44 + len(data)


def short_term_rms(samples, rate=RATE, window=0.1):
    """The largest RMS over any window of the signal."""
    n = max(1, min(len(samples), int(window * rate)))
    acc = sum(v * v for v in samples[:n])
    best = acc
    for i in range(n, len(samples)):
        acc += samples[i] * samples[i] - samples[i - n] * samples[i - n]
        if acc > best:
            best = acc
    return math.sqrt(max(0.0, best) / n)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def n_of(seconds):
    return int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at time at (seconds); wrap folds the overflow to the start (loops)."""
    o = int(at * RATE)
    n = len(dst)
    for i, v in enumerate(src):
        j = o + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def tone(freq, seconds, wave="sine", f_end=None, curve=1.0, vibrato=(0.0, 0.0), phase=0.0):
    """An oscillator; the pitch glides from freq to f_end (exponentially shaped by curve)."""
    n = n_of(seconds)
    out = [0.0] * n
    ph = phase
    vr, vd = vibrato
    for i in range(n):
        t = i / RATE
        if f_end is None:
            f = freq
        else:
            k = (i / max(1, n - 1)) ** curve
            f = freq * (f_end / freq) ** k
        if vd:
            f *= 1.0 + vd * math.sin(TAU * vr * t)
        ph += f / RATE
        p = ph % 1.0
        if wave == "sine":
            v = math.sin(TAU * p)
        elif wave == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif wave == "saw":
            v = 2.0 * p - 1.0
        elif wave == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:
            raise ValueError(wave)
        out[i] = v
    return out


def partials(freq, seconds, parts, f_end=None, curve=1.0):
    """Sum of sine partials: parts is a list of (ratio, gain, decay seconds or None)."""
    n = n_of(seconds)
    out = [0.0] * n
    for ratio, g, dec in parts:
        s = tone(freq * ratio, seconds, "sine", None if f_end is None else f_end * ratio, curve)
        for i in range(n):
            e = math.exp(-i / (dec * RATE)) if dec else 1.0
            out[i] += s[i] * g * e
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def env(sig, attack=0.005, decay=None, release=0.01, hold=None, curve=1.0):
    """Applies an amplitude envelope: linear attack, exponential decay (seconds to 1/e), end release."""
    n = len(sig)
    a = max(1, n_of(attack))
    r = max(1, n_of(release))
    h = n_of(hold) if hold is not None else 0
    out = [0.0] * n
    for i in range(n):
        g = min(1.0, i / a) ** curve
        if decay and i > a + h:
            g *= math.exp(-(i - a - h) / (decay * RATE))
        if i > n - r:
            g *= (n - i) / r
        out[i] = sig[i] * g
    return out


def adsr(sig, a, d, s, r):
    """Attack, decay to sustain level s, release over the last r seconds."""
    n = len(sig)
    na, nd, nr = max(1, n_of(a)), max(1, n_of(d)), max(1, n_of(r))
    out = [0.0] * n
    for i in range(n):
        if i < na:
            g = i / na
        elif i < na + nd:
            g = 1.0 - (1.0 - s) * (i - na) / nd
        else:
            g = s
        if i > n - nr:
            g *= (n - i) / nr
        out[i] = sig[i] * g
    return out


def lowpass(sig, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may glide linearly to cutoff_end."""
    out = [0.0] * len(sig)
    y = 0.0
    n = len(sig)
    for i, v in enumerate(sig):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, n - 1)
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += (v - y) * k
        out[i] = y
    return out


def highpass(sig, cutoff):
    lp = lowpass(sig, cutoff)
    return [a - b for a, b in zip(sig, lp)]


def bandpass(sig, centre, q=1.0, centre_end=None):
    """RBJ band-pass biquad (constant peak gain); the centre may glide to centre_end."""
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    n = len(sig)
    step = 64
    for i, x in enumerate(sig):
        if i % step == 0:
            f = centre if centre_end is None else centre * (centre_end / centre) ** (i / max(1, n - 1))
            f = min(f, RATE * 0.45)
            w = TAU * f / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def gain(sig, g):
    return [v * g for v in sig]


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def pad_to(sig, seconds):
    n = n_of(seconds)
    return sig + [0.0] * max(0, n - len(sig)) if len(sig) < n else sig[:n]


def fade(sig, fin=0.002, fout=0.01):
    n = len(sig)
    a, b = max(1, n_of(fin)), max(1, n_of(fout))
    out = list(sig)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def soft_clip(sig, drive=1.0):
    return [math.tanh(v * drive) for v in sig]


def reverb(sig, wet=0.25, room=0.8, damp=0.35, loop=False, tail=None):
    """Small Schroeder reverb (four damped combs, two all-passes). loop: the tail wraps to the start."""
    if tail is None:
        tail = 0.25 + 1.2 * wet
    src = sig + sig if loop else sig + [0.0] * n_of(tail)
    combs = [1116, 1188, 1277, 1356]
    combs = [int(c * RATE / 44100) for c in combs]
    fb = 0.70 + 0.25 * room
    acc = [0.0] * len(src)
    for d in combs:
        buf = [0.0] * d
        idx = 0
        filt = 0.0
        for i, x in enumerate(src):
            y = buf[idx]
            filt = y * (1 - damp) + filt * damp
            buf[idx] = x + filt * fb
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += y
    for d in (int(556 * RATE / 44100), int(441 * RATE / 44100)):
        buf = [0.0] * d
        idx = 0
        for i, x in enumerate(acc):
            b = buf[idx]
            y = -x + b
            buf[idx] = x + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
            acc[i] = y
    if loop:
        n = len(sig)
        return [sig[i] + acc[n + i] * wet * 0.25 for i in range(n)]
    out = [0.0] * len(src)
    for i in range(len(src)):
        out[i] = (sig[i] if i < len(sig) else 0.0) + acc[i] * wet * 0.25
    # Trim the tail once it is 50 dB below the peak.
    thr = max(abs(v) for v in out) * 0.003
    end = len(out)
    while end > len(sig) and abs(out[end - 1]) < thr:
        end -= 1
    return fade(out[:end], 0.0, min(0.08, (end - len(sig)) / RATE + 0.01))


def midi(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12.0)
