#!/usr/bin/env python3
"""Checks that every #include follows the layer order: a folder includes only its own layer and the
layers below it, and only the back ends include the headers of SDL, GL or the browser. The layers,
their folders and what each may use are read from the stackfold_layer() calls of CMakeLists.txt;
the ranks of the game's own folders are kept here. Prints each include that runs against the order
and exits 1 if there is one. Runs as the test Layers.FollowTheOrder;
`tools/check_layers.py --graph` prints the game's folder graph instead, `--root DIR` checks another
tree laid out the same way."""
import os
import re
import sys

# The game's folders by rank: a folder includes only folders of a lower rank.
GAME_RANK = {"signals": 0, "templates": 0, "visuals": 1, "gui": 1, "audio": 1, "board": 2, "move": 3,
             "objectives": 4, "core": 5, "boosters": 6, "tutorial": 6, "installers": 7, "sim": 8}
# The layer that may include the platform's own headers, and those headers.
BACKENDS = "backends"
BACKEND_HEADER = re.compile(r"(SDL|GL/|GLES|EGL/|emscripten)")
# The folders whose includes are checked.
CHECKED = ("engine", "utility", "collections", "vorn", "configuration", "game")


def cmake_calls(text, command):
    """The argument lists of every call of `command`, comments left out."""
    text = re.sub(r"#[^\n]*", "", text)
    for found in re.finditer(r"\b" + command + r"\s*\(([^)]*)\)", text):
        yield found.group(1).split()


def read_layers(root):
    """{layer: (folders, layers it may use directly)} from CMakeLists.txt."""
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        text = f.read()
    # A variable set in several branches (desktop, browser) stands for all of its values.
    variables = {}
    for args in cmake_calls(text, "set"):
        if args:
            variables.setdefault(args[0], []).extend(args[1:])

    def expand(words, depth=0):
        out = []
        for word in words:
            ref = re.fullmatch(r"\$\{(\w+)\}", word)
            if ref and depth < 5:
                out.extend(expand(variables.get(ref.group(1), []), depth + 1))
            elif not ref:
                out.append(word)
        return out

    layers = {}
    for args in cmake_calls(text, "stackfold_layer"):
        name, section, parts = args[0], None, {"DIRS": [], "EXCLUDE": [], "LIBS": []}
        for word in args[1:]:
            if word in parts:
                section = word
            elif section:
                parts[section].append(word)
        layers[name] = (expand(parts["DIRS"]), expand(parts["LIBS"]))
    for name, (dirs, libs) in list(layers.items()):
        layers[name] = (sorted(set(dirs)), {lib for lib in libs if lib in layers})
    if not layers:
        raise SystemExit("check_layers: no stackfold_layer() in CMakeLists.txt")
    return layers


def below(layers):
    """{layer: every layer it may use, directly or through another}."""
    reach = {}
    for name in layers:
        seen, todo = set(), list(layers[name][1])
        while todo:
            lib = todo.pop()
            if lib not in seen:
                seen.add(lib)
                todo.extend(layers[lib][1])
        reach[name] = seen
    return reach


def layer_of(path, layers):
    """The layer whose folder holds the path most closely, or None."""
    best, best_dir = None, ""
    for name, (dirs, _) in layers.items():
        for d in dirs:
            if (path == d or path.startswith(d + "/")) and len(d) > len(best_dir):
                best, best_dir = name, d
    return best


def includes(root, folder):
    for directory, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            source = os.path.relpath(os.path.join(directory, name), root)
            with open(os.path.join(directory, name), errors="replace") as text:
                for number, line in enumerate(text, 1):
                    quoted = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if quoted and os.path.exists(os.path.join(root, quoted.group(1))):
                        yield source, number, quoted.group(1), False
                    system = re.match(r"\s*#\s*include\s+<([^>]+)>", line)
                    if system:
                        yield source, number, system.group(1), True


def problem(source, target, system, layers, reach):
    source_layer = layer_of(source, layers)
    if system:
        if BACKEND_HEADER.match(target) and source_layer != BACKENDS:
            return f"only the back ends ({BACKENDS}) may include <{target}>"
        return None
    target_layer = layer_of(target, layers)
    if target_layer is None or source_layer is None:
        return None
    if source_layer == target_layer:
        if source.startswith("game/") and target.startswith("game/"):
            a, b = source.split("/")[1], target.split("/")[1]
            if a != b and (a not in GAME_RANK or b not in GAME_RANK):
                return f"game/{a} or game/{b} has no rank in tools/check_layers.py"
            if a != b and GAME_RANK[b] >= GAME_RANK[a]:
                return f"game/{a} may not include game/{b}"
        return None
    if target_layer not in reach[source_layer]:
        return f"{source_layer} may not include {target_layer}"
    return None


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--root" in argv:
        root = os.path.abspath(argv[argv.index("--root") + 1])
    if "--graph" in argv:
        edges = {}
        for source, _, target, system in includes(root, "game"):
            a, b = os.path.dirname(source), os.path.dirname(target)
            if not system and a != b:
                edges.setdefault(a, set()).add(b)
        for a in sorted(edges):
            print(a, "->", " ".join(sorted(edges[a])))
        return 0
    layers = read_layers(root)
    reach = below(layers)
    bad = 0
    for folder in CHECKED:
        for source, number, target, system in includes(root, folder):
            why = problem(source, target, system, layers, reach)
            if why:
                print(f"{source}:{number}: includes {target}: {why}")
                bad += 1
    if bad:
        print(f"check_layers: {bad} include(s) against the layer order")
        return 1
    print("check_layers: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
