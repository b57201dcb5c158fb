#!/usr/bin/env python3
"""Lays out the page around the built game: index.html, loader.js, the manifest, the service worker
(named after the build's contents, so a new build replaces the cached one) and the home-screen icons.
   web-page.py APP_WEB_DIR OUT_DIR
The icons are the game's lifeguard as the beach draws it, seen from above on the open sea: the red
body with its white stripe and the yellow rescue tube (the game's own colours), written as PNG with
the standard library alone."""
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

SEA = (0x1E, 0x88, 0xE5)
DEEP = (0x15, 0x65, 0xC0)
RED = (0xE5, 0x39, 0x35)
WHITE = (0xFF, 0xFF, 0xFF)
YELLOW = (0xFD, 0xD8, 0x35)
FOAM = (0xE3, 0xF2, 0xFD)


def icon_pixel(u, v):
    """Colour at (u, v) in -1..1 (v down), 4x4 supersampled by the caller."""
    r = math.hypot(u, v)
    # The tube: a yellow ring with a red strap across, beside the lifeguard.
    if 0.46 < math.hypot(u - 0.08, v - 0.18) < 0.66:
        return RED if abs(u - 0.08 + (v - 0.18)) < 0.09 else YELLOW
    # The lifeguard: round body, white stripe, head.
    if math.hypot(u + 0.02, v + 0.30) < 0.2:
        return (0xF1, 0xC2, 0x9B)
    if math.hypot(u + 0.02, v + 0.02) < 0.3:
        return WHITE if abs(v + 0.02) < 0.07 else RED
    # The sea, darker outward, with a ring of foam.
    if 0.84 < r < 0.9:
        return FOAM
    t = min(1.0, r / 1.2)
    return tuple(int(SEA[i] + (DEEP[i] - SEA[i]) * t) for i in range(3))


def draw_icon(size):
    rows = []
    n = 4
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    u = ((x + (sx + 0.5) / n) / size) * 2 - 1
                    v = ((y + (sy + 0.5) / n) / size) * 2 - 1
                    c = icon_pixel(u, v)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(a // (n * n) for a in acc)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_if_changed(path, data):
    if path.exists() and path.read_bytes() == data:
        return
    path.write_bytes(data)


def main():
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name in ("index.html", "loader.js", "manifest.webmanifest"):
        write_if_changed(out / name, (src / name).read_bytes())
    for size in (192, 512):
        icon = out / f"icon-{size}.png"
        if not icon.exists() or icon.stat().st_mtime < Path(__file__).stat().st_mtime:
            icon.write_bytes(draw_icon(size))
    files = ["./", "index.html", "loader.js", "tidewatch.js", "tidewatch.wasm", "tidewatch.data",
             "manifest.webmanifest", "icon-192.png", "icon-512.png"]
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update((out / name).read_bytes())
    sw = (src / "sw.js").read_text()
    sw = sw.replace("@BUILD_VERSION@", digest.hexdigest()[:16]).replace("@BUILD_FILES@", json.dumps(files))
    write_if_changed(out / "sw.js", sw.encode())


if __name__ == "__main__":
    main()
