#!/usr/bin/python3
"""Finishes the browser page: the bundle that the build wrote plus the shell, the icons and the
service worker (stamped with a version made from the bundle's contents, so a new build replaces
the offline copy), then .gz and .br copies beside each file. Prints the compressed sizes.

    make_page.py BUNDLE_DIR SHELL_DIR OUT_DIR
"""
import gzip
import hashlib
import pathlib
import shutil
import struct
import sys
import zlib

BUNDLE = ("stackfold.js", "stackfold.wasm", "stackfold.data")
BACKGROUND, COLOURS = (0x1D, 0x25, 0x40), ((0xF0, 0xB8, 0x4F), (0x6F, 0xD0, 0x8C), (0x4F, 0x8D, 0xF0))


def icon_png(size):
    """The icon.svg picture (three stacked blocks on the dark tile) as a PNG of the given size."""
    def inside(x, y, left, top, width, height, radius):
        cx = min(max(x, left + radius), left + width - radius)
        cy = min(max(y, top + radius), top + height - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            x, y = (px + 0.5) * 512 / size, (py + 0.5) * 512 / size
            colour = BACKGROUND if inside(x, y, 0, 0, 512, 512, 96) else None
            for i, c in enumerate(COLOURS):
                if inside(x, y, 136, 130 + 85 * i, 240, 70, 18):
                    colour = c
            row += bytes(colour) + b"\xff" if colour else b"\0\0\0\0"
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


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
    version = hashlib.sha256()
    for name in BUNDLE:
        shutil.copyfile(bundle / name, out / name)
        version.update((bundle / name).read_bytes())
    for source in shell.iterdir():
        text = source.read_bytes()
        version.update(text)
        if source.name == "sw.js":
            text = text.replace(b"@BUILD_VERSION@", version.hexdigest()[:16].encode())
        (out / source.name).write_bytes(text)
    for size in (192, 512):
        target = out / f"icon-{size}.png"
        if not target.exists():
            target.write_bytes(icon_png(size))
    total = {"raw": 0, "gz": 0, "br": 0}
    for path in sorted(out.iterdir()):
        if path.suffix in (".gz", ".br") or path.name.endswith(".png"):
            continue
        raw, sizes = compress(path)
        if path.name in BUNDLE:
            total["raw"] += raw
            for kind, n in sizes.items():
                total[kind] += n
            print(f"  {path.name:16} {raw:9d} bytes, {sizes.get('br', sizes['gz']):8d} compressed")
    best = total["br"] or total["gz"]
    kind = "brotli" if total["br"] else "gzip"
    print(f"web: bundle (wasm + js + data) {total['raw']} bytes, {best} bytes with {kind} ({best / 1048576:.2f} MB) in {out}")


if __name__ == "__main__":
    main()
