"""Minimal PNG writer (zlib + struct) with per-row adaptive filtering."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa = abs(p - a)
    pb = abs(p - b)
    pc = abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_rows(rows, bpp):
    """Picks, per row, the filter with the smallest sum of signed residues (the usual heuristic)."""
    out = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        n = len(row)
        cands = []
        cands.append((0, row))
        sub = bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(n))
        cands.append((1, sub))
        up = bytes((row[i] - prev[i]) & 255 for i in range(n))
        cands.append((2, up))
        avg = bytes((row[i] - (((row[i - bpp] if i >= bpp else 0) + prev[i]) >> 1)) & 255 for i in range(n))
        cands.append((3, avg))
        pae = bytes(
            (row[i] - _paeth(row[i - bpp] if i >= bpp else 0, prev[i], prev[i - bpp] if i >= bpp else 0)) & 255
            for i in range(n)
        )
        cands.append((4, pae))
        best = min(cands, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def write_png(path, width, height, rgba_bytes):
    """Writes 8-bit RGBA (or RGB when every pixel is opaque) PNG from a flat RGBA byte string."""
    opaque = all(rgba_bytes[i] == 255 for i in range(3, len(rgba_bytes), 4))
    if opaque:
        data = bytearray()
        for i in range(0, len(rgba_bytes), 4):
            data += rgba_bytes[i:i + 3]
        bpp, colour_type = 3, 2
    else:
        data = rgba_bytes
        bpp, colour_type = 4, 6
    stride = width * bpp
    rows = [bytes(data[y * stride:(y + 1) * stride]) for y in range(height)]
    raw = _filter_rows(rows, bpp)
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(raw, 9))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
    return len(png)


def read_png(path):
    """Reads an 8-bit RGB or RGBA non-interlaced PNG (as written here); returns (w, h, RGBA bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 8
    idat = b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or ctype not in (2, 6):
        raise ValueError(f"{path}: unsupported PNG (depth {depth}, colour type {ctype})")
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    out = bytearray(w * h * 4)
    prev = bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                row[i] = (row[i] + a) & 255
            elif ft == 2:
                row[i] = (row[i] + b) & 255
            elif ft == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif ft == 4:
                row[i] = (row[i] + _paeth(a, b, c)) & 255
        for x in range(w):
            j = (y * w + x) * 4
            out[j:j + 3] = row[x * bpp:x * bpp + 3]
            out[j + 3] = row[x * bpp + 3] if bpp == 4 else 255
        prev = row
    return w, h, bytes(out)
