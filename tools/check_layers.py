#!/usr/bin/env python3
"""Checks that every #include follows the layer order: a folder includes only itself and the layers
below it. Prints each include that runs against the order and exits 1 if there is one.
Run by ./run test; `tools/check_layers.py --graph` prints the folder graph instead."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Library layers, each with the layers it may include (besides itself).
LAYERS = {
    # The back ends: only they see SDL, the browser or GL; everything else uses engine/ interfaces.
    "engine/platform/sdl": {"engine", "engine/render/gl"},
    "engine/platform/headless": {"engine"},
    "engine/platform/web": {"engine", "engine/render/gl"},
    "engine/render/gl": {"engine"},
    "engine": set(),
    "utility": {"engine"},
    "vorn/extensions": {"engine", "utility"},
    "configuration": {"engine", "utility", "vorn/extensions"},
    "vorn/auto_gui": {"engine", "vorn/extensions"},
    "vorn/ua_hand": {"engine"},
    "vorn/config_gui": {"engine", "utility", "vorn/extensions", "configuration", "vorn/auto_gui"},
    "game": {"engine", "utility", "vorn/extensions", "configuration", "vorn/auto_gui", "vorn/ua_hand",
             "vorn/config_gui"},
}
# The game's folders by rank: a folder includes only folders of a lower rank.
GAME_RANK = {"signals": 0, "templates": 0, "visuals": 1, "gui": 1, "audio": 1, "board": 2, "move": 3,
             "objectives": 4, "core": 5, "boosters": 6, "tutorial": 6, "installers": 7, "sim": 8}


def layer_of(path):
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def includes(folder):
    for directory, _, files in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            source = os.path.relpath(os.path.join(directory, name), ROOT)
            with open(os.path.join(directory, name), errors="replace") as text:
                for number, line in enumerate(text, 1):
                    found = re.match(r'\s*#include\s+"([^"]+)"', line)
                    if found and os.path.exists(os.path.join(ROOT, found.group(1))):
                        yield source, number, found.group(1)


def problem(source, target):
    source_layer, target_layer = layer_of(source), layer_of(target)
    if target_layer is None or source_layer is None or source_layer == target_layer:
        if source_layer == "game" == target_layer:
            a, b = source.split("/")[1], target.split("/")[1]
            if a != b and (a not in GAME_RANK or b not in GAME_RANK):
                return f"game/{a} or game/{b} has no rank in tools/check_layers.py"
            if a != b and GAME_RANK[b] >= GAME_RANK[a]:
                return f"game/{a} may not include game/{b}"
        return None
    if target_layer not in LAYERS[source_layer] and not target_layer.startswith(source_layer + "/"):
        return f"{source_layer} may not include {target_layer}"
    return None


def main():
    if "--graph" in sys.argv:
        edges = {}
        for source, _, target in includes("game"):
            a, b = os.path.dirname(source), os.path.dirname(target)
            if a != b:
                edges.setdefault(a, set()).add(b)
        for a in sorted(edges):
            print(a, "->", " ".join(sorted(edges[a])))
        return 0
    bad = 0
    for folder in ("engine", "utility", "vorn", "configuration", "game"):
        for source, number, target in includes(folder):
            why = problem(source, target)
            if why:
                print(f"{source}:{number}: includes {target}: {why}")
                bad += 1
    if bad:
        print(f"check_layers: {bad} include(s) against the layer order")
        return 1
    print("check_layers: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
