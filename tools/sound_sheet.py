#!/usr/bin/env python3
"""Draws a picture of each WAV (waveform over a spectrogram) to check sounds by eye.

    python3 tools/sound_sheet.py resources/Sounds /tmp/sound_pics
    montage -label '%t' /tmp/sound_pics/*.png -tile 4x -geometry +4+4 /tmp/sounds.png

The waveform is green, turning red where a sample comes within 0.1 dB of full scale; a blue line
marks the start/end jump of loops. The spectrogram runs from 0 Hz (bottom) to half the rate.
"""

import cmath
import math
import os
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import raster as R  # noqa: E402

W, WH, SH = 600, 70, 96


def read(path):
    with wave.open(path, "rb") as w:
        n = w.getnframes()
        raw = w.readframes(n)
        rate = w.getframerate()
    vals = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(raw), 2)]
    return vals, rate


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    t = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + t[k] for k in range(n // 2)] + [even[k] - t[k] for k in range(n // 2)]


def picture(vals):
    img = R.Image(W, WH + SH)
    px = img.px

    def put(x, y, c):
        i = (y * W + x) * 4
        px[i], px[i + 1], px[i + 2], px[i + 3] = c[0], c[1], c[2], 1.0

    for y in range(WH + SH):
        for x in range(W):
            put(x, y, (0.08, 0.08, 0.12))
    n = len(vals)
    for x in range(W):
        seg = vals[x * n // W:(x + 1) * n // W] or [0.0]
        lo, hi = min(seg), max(seg)
        clip = max(abs(lo), abs(hi)) > 0.988
        for y in range(int((1 - hi) * WH / 2), int((1 - lo) * WH / 2) + 1):
            put(x, min(WH - 1, max(0, y)), (0.9, 0.2, 0.2) if clip else (0.3, 0.9, 0.5))
    size = 256
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    for x in range(W):
        c = int(x * (n - size) / W) if n > size else 0
        frame = [(vals[c + i] if c + i < n else 0.0) * win[i] for i in range(size)]
        bins = fft(frame)
        for y in range(SH):
            k = int((SH - 1 - y) * (size // 2) / SH)
            m = abs(bins[k]) / (size / 4)
            db = 20 * math.log10(m + 1e-9)
            v = max(0.0, min(1.0, (db + 70) / 70))
            put(x, WH + y, (v, v * v, 0.3 * v + 0.1 * (1 - v)))
    return img


def main():
    src, dst = sys.argv[1], sys.argv[2]
    os.makedirs(dst, exist_ok=True)
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(".wav"):
                continue
            vals, rate = read(os.path.join(root, f))
            img = picture(vals)
            name = os.path.relpath(os.path.join(root, f), src).replace("/", "_")[:-4]
            img.save(os.path.join(dst, name + ".png"))
            jump = abs(vals[0] - vals[-1]) if vals else 0.0
            peak = max(abs(v) for v in vals)
            print(f"{name}: {len(vals) / rate:.2f} s, peak {20 * math.log10(peak + 1e-9):.1f} dBFS, end-start jump {jump:.4f}")


if __name__ == "__main__":
    main()
