#!/usr/bin/python3
"""Finishes the browser page: the bundle that the build wrote plus the shell, the icons and the
service worker, then .gz and .br copies beside each file. Prints the compressed sizes.

The service worker is stamped with a version made from the page's contents and with each file's
SHA-256, so a new build replaces the offline copy as a whole and only with exactly these files.
The same sources give the same bytes: the file packager's random package id is replaced by one made
from the packed data, so a rebuild of unchanged sources is no new version for anyone.

    make_page.py BUNDLE_DIR SHELL_DIR OUT_DIR
"""
import base64
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import struct
import sys
import zlib

BUNDLE = ("stackfold.js", "stackfold.wasm", "stackfold.data")
# What the offline copy holds: the page's own files (the service worker itself is the browser's).
OFFLINE = ("index.html", "stackfold.js", "stackfold.wasm", "stackfold.data", "manifest.webmanifest",
           "icon.svg", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png")
BACKGROUND, COLOURS = (0x1D, 0x25, 0x40), ((0xF0, 0xB8, 0x4F), (0x6F, 0xD0, 0x8C), (0x4F, 0x8D, 0xF0))
PACKAGE_ID = re.compile(rb'"package_uuid":\s*"[^"]*"')


def icon_png(size, full_bleed=False):
    """The icon.svg picture (three stacked blocks on the dark tile) as a PNG of the given size. A
    full-bleed icon fills the whole square (the home screen masks it to its own shape; the blocks
    stay inside the middle circle every mask keeps)."""
    def inside(x, y, left, top, width, height, radius):
        cx = min(max(x, left + radius), left + width - radius)
        cy = min(max(y, top + radius), top + height - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            x, y = (px + 0.5) * 512 / size, (py + 0.5) * 512 / size
            colour = BACKGROUND if full_bleed or inside(x, y, 0, 0, 512, 512, 96) else None
            for i, c in enumerate(COLOURS):
                if inside(x, y, 136, 130 + 85 * i, 240, 70, 18):
                    colour = c
            row += bytes(colour) + b"\xff" if colour else b"\0\0\0\0"
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


ICONS = {"icon-192.png": (192, False), "icon-512.png": (512, False), "icon-maskable-512.png": (512, True),
         "apple-touch-icon.png": (180, True)}


def steady_package_id(script, data):
    """The loader script with the data package's id made from the data itself."""
    digest = hashlib.sha256(data).hexdigest()
    uuid = f"{digest[:8]}-{digest[8:12]}-{digest[12:16]}-{digest[16:20]}-{digest[20:32]}"
    return PACKAGE_ID.sub(f'"package_uuid":"{uuid}"'.encode(), script)


def compress(path):
    data = path.read_bytes()
    gz = gzip.compress(data, 9, mtime=0)
    path.with_name(path.name + ".gz").write_bytes(gz)
    sizes = {"gz": len(gz)}
    try:
        import brotli
        br = brotli.compress(data, quality=11)
        path.with_name(path.name + ".br").write_bytes(br)
        sizes["br"] = len(br)
    except ImportError:
        pass
    return len(data), sizes


def main():
    bundle, shell, out = (pathlib.Path(a) for a in sys.argv[1:4])
    out.mkdir(parents=True, exist_ok=True)
    data = (bundle / "stackfold.data").read_bytes()
    for name in BUNDLE:
        content = (bundle / name).read_bytes()
        if name == "stackfold.js":
            content = steady_package_id(content, data)
        (out / name).write_bytes(content)
    for name, (size, full_bleed) in ICONS.items():
        target = out / name
        if not target.exists():
            target.write_bytes(icon_png(size, full_bleed))
    worker = None
    for source in sorted(shell.iterdir()):
        if source.name == "sw.js":
            worker = source.read_bytes()
        else:
            shutil.copyfile(source, out / source.name)
    # Each file's digest as the worker checks it; the version covers them all and the worker itself.
    digests = {}
    version = hashlib.sha256(worker or b"")
    for name in OFFLINE:
        content = (out / name).read_bytes()
        digest = hashlib.sha256(content).digest()
        digests[name] = "sha256-" + base64.b64encode(digest).decode()
        version.update(name.encode() + b"\0" + digest)
    if worker is not None:
        worker = worker.replace(b"@BUILD_VERSION@", version.hexdigest()[:16].encode())
        worker = worker.replace(b"@BUILD_FILES@", json.dumps(digests, indent=1).encode())
        (out / "sw.js").write_bytes(worker)
    total = {"raw": 0, "gz": 0, "br": 0}
    for path in sorted(out.iterdir()):
        if path.suffix in (".gz", ".br", ".png"):
            continue
        raw, sizes = compress(path)
        if path.name in BUNDLE:
            total["raw"] += raw
            for kind, n in sizes.items():
                total[kind] += n
            print(f"  {path.name:16} {raw:9d} bytes, {sizes.get('br', sizes['gz']):8d} compressed")
    best = total["br"] or total["gz"]
    kind = "brotli" if total["br"] else "gzip"
    print(f"web: bundle (wasm + js + data) {total['raw']} bytes, {total['gz']} with gzip, {best} bytes with {kind} "
          f"({best / 1048576:.2f} MB) in {out}")


if __name__ == "__main__":
    main()
