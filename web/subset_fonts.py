#!/usr/bin/python3
"""Writes the UI's two faces cut down to the characters the game can show, for the browser bundle.

    subset_fonts.py OUT_DIR REGULAR.ttf BOLD.ttf SOURCE_DIR...

Keeps printable ASCII, Latin-1 (what a player may type into the console), a few punctuation marks
and every other character found in the assets and the sources; drops hinting, which the distance-
field atlas does not use.
"""
import pathlib
import sys

import logging

from fontTools import subset

logging.getLogger("fontTools").setLevel(logging.ERROR)

def characters(roots):
    found = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    found |= {ord(c) for c in "–—‘’“”…€•×→←↑↓✓"} | {0xFFFD}
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.suffix in (".json", ".cpp", ".h") and path.is_file():
                found |= {ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80}
    return found

def main():
    out, regular, bold, *roots = sys.argv[1:]
    wanted = characters(roots)
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    pathlib.Path(out).mkdir(parents=True, exist_ok=True)
    for source in (regular, bold):
        font = subset.load_font(source, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=wanted)
        cutter.subset(font)
        target = pathlib.Path(out) / pathlib.Path(source).name
        subset.save_font(font, str(target), options)
        print(f"{target.name}: {pathlib.Path(source).stat().st_size} -> {target.stat().st_size} bytes")

if __name__ == "__main__":
    main()
