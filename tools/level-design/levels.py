#!/usr/bin/env python3
"""The first drafts of the designed levels after the tutorial: one row per level below (its idea, board,
colours, goals and the difficulty it is meant to have). The level files in assets/Levels/ are the
source of truth: once a file exists, designers edit it by hand, and this tool never overwrites it.

  levels.py write          writes the drafts whose file does not exist yet; a file that differs
                           from its draft (a hand edit) is left as it is and named (exit code 1)
  levels.py tune [N ...]   plays each level file (all of the table, or the numbers given) with the
                           bot and sets its NumberOfMoves, and nothing else in the file, to the
                           fewest moves that still give the difficulty it is meant to have; the
                           chosen moves are stored in moves.json beside this file
  levels.py mark           sets each level file's Difficulty, and nothing else in it, to the band
                           the level report (docs/levels/report.json) measured; the home screen's
                           map tags hard and wall levels by it

The difficulty bands are those of the report (stackfold-sim report), read from the best of the
greedy, lookahead and planner bots: a wall when it wins under 45 % of seeds (aimed at 25 to 40 %), hard
under 70 %, medium when greedy wins under 80 %, else easy. The tuner plays seeds 1 to 40; the
report measures on 200 others (from 1001), so its figures are not the ones the moves were fitted to.
"""
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = os.path.join(ROOT, "assets", "Levels")
SIM = os.path.join(ROOT, "build", "bin", "stackfold-sim")
MOVES = os.path.join(HERE, "moves.json")

COLORS = ["Blue", "Green", "Red", "Yellow", "Purple"]

# Boards: 'o' a node, '.' a hole; the first row is the top of the board.
SHAPES = {
    "small": ["ooooo", "ooooo", "ooooo", "ooooo"],
    "square5": ["ooooo"] * 5,
    "square6": ["oooooo"] * 6,
    "wide6": ["oooooo"] * 5,
    "tall5": ["ooooo"] * 7,
    "diamond": ["..oo..", ".oooo.", "oooooo", "oooooo", ".oooo.", "..oo.."],
    "ring": ["oooooo", "oooooo", "oo..oo", "oo..oo", "oooooo", "oooooo"],
    "cross": [".oooo.", "oooooo", "oooooo", "oooooo", "oooooo", ".oooo."],
    "hshape": ["oo..oo", "oo..oo", "oooooo", "oooooo", "oo..oo", "oo..oo"],
    "plus7": ["..ooo..", "..ooo..", "ooooooo", "ooooooo", "ooooooo", "..ooo..", "..ooo.."],
    "square7": ["ooooooo"] * 7,
    "ring7": ["ooooooo", "ooooooo", "oo...oo", "oo...oo", "oo...oo", "ooooooo", "ooooooo"],
    "octo": [".oooooo.", "oooooooo", "oooooooo", "ooo..ooo", "ooo..ooo", "oooooooo", "oooooooo", ".oooooo."],
    "square8": ["oooooooo"] * 8,
    "zigzag": ["oooo...", "ooooo..", ".ooooo.", "..ooooo", "...oooo", "..ooooo", ".ooooo."],
    "twin": ["ooo.ooo", "ooo.ooo", "ooooooo", "ooooooo", "ooooooo", "ooo.ooo", "ooo.ooo"],
    "hourglass": ["oooooo", ".oooo.", "..oo..", "..oo..", ".oooo.", "oooooo"],
    "corridor": ["ooooooo", "ooooooo", "o.o.o.o", "ooooooo", "ooooooo", "o.o.o.o", "ooooooo"],
}


def L(idea, shape, colors, goals, difficulty, moves=20, stack=(3, 5), mix=(1, 0.0), cells=None):
    """One level: goals are (colour index or 'any' or 'box', count); cells put stacks and boxes on
    the board by (column, row) from the top left, in the layout's own cell text."""
    return dict(idea=idea, shape=shape, colors=colors, goals=goals, difficulty=difficulty, moves=moves,
                stack=stack, mix=mix, cells=cells or {})


def boxes(power, *spots):
    return {spot: "b%d" % power for spot in spots}


def merge(*parts):
    out = {}
    for part in parts:
        out.update(part)
    return out


# Level n is played at progress number n ("Level n+1" on screen; 0 is the tutorial). The bomb unlocks
# on 3, the reshuffle on 5, and the tutorial teaches boxes on 4: those levels are their lessons.
TABLE = {
    1: L("one colour goal: connect five to collect", "small", 1, [(0, 15)], "easy", 12),
    2: L("two colour goals", "square5", 2, [(0, 15), (1, 15)], "easy", 20),
    3: L("bomb lesson: loose blocks in the middle to blast", "square5", 2, [(0, 15), (1, 15)], "easy", 20,
         cells={(1, 1): "2", (3, 1): "1", (2, 2): "12", (1, 3): "1", (3, 3): "2"}),
    4: L("boxes of power 1 break next to a merge", "square5", 2, [(0, 15), (1, 15)], "easy", 20,
         cells=boxes(1, (0, 0), (4, 0), (0, 4), (4, 4))),
    5: L("reshuffle lesson: three colours, swap the dock you cannot use", "square6", 3,
         [(0, 15), (1, 15), (2, 15)], "easy", 26),
    6: L("holes and shapes", "diamond", 2, [(0, 20), (1, 20)], "easy", 22),
    7: L("pre-placed stacks unfold along their arrow when room opens", "square6", 2, [(0, 20), (1, 20)],
         "easy", 22, cells={(0, 0): "r11", (5, 5): "l22", (0, 5): "u12", (5, 0): "d21"}),
    8: L("any-colour goal", "ring", 3, [("any", 45)], "easy", 24),
    9: L("box goal", "square6", 2, [("box", 4)], "easy", 24,
         cells=boxes(1, (1, 1), (4, 1), (1, 4), (4, 4))),
    10: L("boxes of power 2", "cross", 2, [(0, 20), (1, 20)], "easy", 24,
          cells=boxes(2, (2, 2), (3, 3))),
    11: L("four colour goals", "square6", 4, [(0, 12), (1, 12), (2, 12), (3, 12)], "medium", 30),
    12: L("two-colour input stacks", "square6", 2, [(0, 20), (1, 20)], "easy", 24, stack=(3, 6), mix=(2, 0.3)),
    13: L("boxes of power 3", "hshape", 2, [(0, 20), (1, 20)], "medium", 26,
          cells=boxes(3, (0, 2), (5, 3))),
    14: L("a large board", "octo", 3, [(0, 25), (1, 25), (2, 25)], "easy", 30),
    15: L("box goal with stronger boxes", "plus7", 2, [("box", 4)], "medium", 30,
          cells=boxes(2, (2, 2), (4, 2), (2, 4), (4, 4))),
    16: L("pre-placed tall stacks of two colours", "square6", 3, [(0, 20), (1, 20), (2, 20)], "medium", 28,
          cells={(1, 1): "1212", (4, 1): "2323", (1, 4): "3131", (4, 4): "1313"}),
    17: L("three-colour input stacks", "square6", 3, [(0, 20), (1, 20), (2, 20)], "medium", 28,
          stack=(3, 7), mix=(3, 0.3)),
    18: L("three goals on a ring with arrows", "ring7", 3, [(0, 25), (1, 25), (2, 25)], "hard", 30,
          cells={(0, 0): "r123", (6, 6): "l231"}),
    19: L("boxes guard the corners", "square7", 3, [(0, 25), (1, 25), (2, 25)], "medium", 30,
          cells=boxes(2, (0, 0), (6, 0), (0, 6), (6, 6))),
    20: L("any-colour goal with two-colour stacks", "twin", 4, [("any", 70)], "easy", 30, stack=(3, 6),
          mix=(2, 0.4)),
    21: L("four goals on a cross", "cross", 4, [(0, 15), (1, 15), (2, 15), (3, 15)], "medium", 30),
    22: L("a narrow hourglass", "hourglass", 3, [(0, 20), (1, 20), (2, 20)], "hard", 28),
    23: L("box goal among clutter", "square6", 3, [("box", 5)], "medium", 30,
          cells=merge(boxes(2, (1, 1), (4, 1), (1, 4), (4, 4), (2, 5)), {(2, 2): "3", (3, 3): "2"})),
    24: L("mixed stacks and four colours", "square7", 4, [(0, 20), (1, 20), (2, 20), (3, 20)], "medium", 34,
          stack=(3, 6), mix=(2, 0.35)),
    25: L("first wall: a corridor board", "corridor", 3, [(0, 25), (1, 25), (2, 25)], "wall", 30),
    26: L("breather: one colour, lots of room", "square7", 2, [(0, 40)], "easy", 24),
    27: L("strong boxes in an H", "hshape", 3, [(0, 20), (1, 20), (2, 20)], "medium", 30,
          cells=boxes(3, (2, 2), (3, 3))),
    28: L("arrows that block each other", "square6", 3, [(0, 25), (1, 25), (2, 25)], "hard", 30,
          cells={(0, 1): "r12", (5, 1): "l23", (0, 4): "r31", (5, 4): "l12", (2, 0): "d3", (3, 5): "u1"}),
    29: L("any-colour on a zigzag", "zigzag", 4, [("any", 60)], "medium", 28, stack=(3, 6), mix=(2, 0.3)),
    30: L("breather: two colours on a big board", "square8", 2, [(0, 30), (1, 30)], "easy", 28),
    31: L("three-colour stacks, four goals", "octo", 4, [(0, 20), (1, 20), (2, 20), (3, 20)], "medium", 36,
          stack=(3, 7), mix=(3, 0.35)),
    32: L("boxes ring the centre", "square7", 3, [("box", 6)], "easy", 30,
          cells=boxes(1, (2, 2), (4, 2), (2, 4), (4, 4), (3, 1), (3, 5))),
    33: L("tall pre-placed stacks", "square6", 3, [(0, 25), (1, 25), (2, 25)], "medium", 30,
          cells={(1, 1): "12312", (4, 4): "23123", (1, 4): "31", (4, 1): "13"}),
    34: L("five colours, three goals", "square7", 5, [(0, 25), (2, 25), (4, 25)], "hard", 32,
          cells={(3, 3): "2", (1, 5): "4", (5, 1): "2"}),
    35: L("any-colour on a plus", "plus7", 3, [("any", 70)], "medium", 30, stack=(3, 6), mix=(2, 0.3)),
    36: L("two goals, strong boxes", "ring7", 2, [(0, 30), (1, 30)], "easy", 30,
          cells=boxes(3, (0, 3), (6, 3))),
    37: L("twin rooms, four goals", "twin", 4, [(0, 18), (1, 18), (2, 18), (3, 18)], "medium", 32),
    38: L("wall: an hourglass of four colours", "hourglass", 4, [(0, 15), (1, 15), (2, 15), (3, 15)],
          "wall", 30),
    39: L("breather: box goal", "square6", 2, [("box", 4)], "easy", 26,
          cells=boxes(1, (0, 2), (5, 2), (2, 5), (3, 0))),
    40: L("mixed stacks on a ring", "ring", 3, [(0, 20), (1, 20), (2, 20)], "medium", 30, stack=(3, 6),
          mix=(2, 0.4)),
    41: L("arrows in the corners, four goals", "square7", 4, [(0, 20), (1, 20), (2, 20), (3, 20)], "medium",
          34, cells={(0, 0): "r12", (6, 0): "d34", (0, 6): "u41", (6, 6): "l23"}),
    42: L("octagon with boxes", "octo", 3, [(0, 25), (1, 25), (2, 25)], "easy", 34,
          cells=boxes(2, (1, 1), (6, 1), (1, 6), (6, 6))),
    43: L("zigzag, three goals", "zigzag", 3, [(0, 22), (1, 22), (2, 22)], "hard", 30),
    44: L("box goal with power-3 boxes", "square7", 3, [("box", 4)], "medium", 34,
          cells=boxes(3, (1, 1), (5, 1), (1, 5), (5, 5))),
    45: L("any-colour, three-colour stacks", "square8", 4, [("any", 90)], "easy", 32, stack=(3, 7),
          mix=(3, 0.4)),
    46: L("wall: a corridor with four goals", "corridor", 4, [(0, 18), (1, 18), (2, 18), (3, 18)], "wall",
          34),
    47: L("breather: two colours on a cross", "cross", 2, [(0, 30), (1, 30)], "easy", 28),
    48: L("clutter of tall stacks", "square7", 3, [(0, 25), (1, 25), (2, 25)], "medium", 32,
          cells={(1, 1): "1231", (5, 1): "2312", (3, 3): "3123", (1, 5): "1323", (5, 5): "2131"}),
    49: L("five colours, four goals", "octo", 5, [(0, 20), (1, 20), (3, 20), (4, 20)], "hard", 36,
          cells={(3, 0): "3", (4, 7): "3", (0, 3): "2"}),
    50: L("mixed stacks, boxes and arrows", "square7", 3, [(0, 25), (1, 25), (2, 25)], "medium", 34,
          stack=(3, 6), mix=(2, 0.3), cells=merge(boxes(2, (3, 0), (3, 6)), {(0, 3): "r12", (6, 3): "l23"})),
    51: L("breather: any-colour", "square6", 3, [("any", 60)], "easy", 26),
    52: L("twin rooms with boxes", "twin", 3, [(0, 25), (1, 25), (2, 25)], "medium", 32,
          cells=boxes(2, (0, 0), (6, 0), (0, 6), (6, 6))),
    53: L("hourglass with mixed stacks", "hourglass", 3, [(0, 20), (1, 20), (2, 20)], "hard", 30,
          stack=(3, 6), mix=(2, 0.3)),
    54: L("box goal on a ring", "ring7", 3, [("box", 6)], "medium", 34,
          cells=boxes(2, (0, 0), (6, 0), (0, 6), (6, 6), (3, 0), (3, 6))),
    55: L("four goals, three-colour stacks", "square8", 4, [(0, 25), (1, 25), (2, 25), (3, 25)], "medium", 38,
          stack=(3, 7), mix=(3, 0.3)),
    56: L("wall: zigzag of four goals", "zigzag", 4, [(0, 18), (1, 18), (2, 18), (3, 18)], "wall", 32),
    57: L("breather: big board, two goals", "octo", 2, [(0, 35), (1, 35)], "easy", 30),
    58: L("arrows and strong boxes", "square7", 3, [(0, 25), (1, 25), (2, 25)], "medium", 34,
          cells=merge(boxes(3, (3, 3)), {(0, 0): "r12", (6, 6): "l31", (6, 0): "d23", (0, 6): "u13"})),
    59: L("any-colour with five colours", "plus7", 5, [("any", 80)], "medium", 32, stack=(3, 6), mix=(2, 0.3)),
    60: L("finale: five colours, four goals, mixed stacks", "square8", 5, [(0, 25), (1, 25), (2, 25), (4, 25)],
          "hard", 40, stack=(3, 7), mix=(2, 0.35), cells=boxes(2, (0, 0), (7, 7))),
}

# The list repeats from here on (an index of AllLevelSO): after the introductions and the first spike.
REPEAT_START = 20


def level_json(n, design, moves):
    shape = SHAPES[design["shape"]]
    grid = [["0" if c == "o" else "" for c in row] for row in shape]
    for (x, y), cell in design["cells"].items():
        assert grid[y][x] == "0", "level %d: cell (%d, %d) is a hole" % (n, x, y)
        grid[y][x] = cell
    goals = []
    for index, count in design["goals"]:
        index = {"any": -1, "box": -2}.get(index, index)
        goals.append({"ColorIndex": index, "ColorCount": count})
    colors_in_stack, probability = design["mix"]
    return {
        "minMaxStackCount": list(design["stack"]),
        "colorsInStack": colors_in_stack,
        "moreColorsInStackProbability": probability,
        "availableColors": COLORS[: design["colors"]],
        "NumberOfMoves": moves,
        "LevelGrid": grid,
        "Goals": goals,
    }


def dump_level(data):
    """The layout one row per line, as designers read it."""
    lines = ["{"]
    for key in ["minMaxStackCount", "colorsInStack", "moreColorsInStackProbability", "availableColors",
                "NumberOfMoves"]:
        lines.append('  "%s": %s,' % (key, json.dumps(data[key])))
    lines.append('  "LevelGrid": [')
    rows = [json.dumps(row) for row in data["LevelGrid"]]
    lines.append(",\n".join("    " + row for row in rows))
    lines.append("  ],")
    lines.append('  "Goals": [')
    lines.append(",\n".join("    " + json.dumps(goal) for goal in data["Goals"]))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def stored_moves():
    if os.path.exists(MOVES):
        with open(MOVES) as f:
            return {int(k): v for k, v in json.load(f).items()}
    return {}


def write_new(path, text):
    """Writes text to a new file; an existing one is kept. Returns 'new', 'same' or 'kept'."""
    if os.path.exists(path):
        with open(path) as f:
            return "same" if f.read() == text else "kept"
    with open(path, "w") as f:
        f.write(text)
    return "new"


def write(moves=None):
    moves = moves if moves is not None else stored_moves()
    kept = []
    written = 0
    for n, design in TABLE.items():
        path = os.path.join(LEVELS, "Level_%d.json" % n)
        outcome = write_new(path, dump_level(level_json(n, design, moves.get(n, design["moves"]))))
        written += outcome == "new"
        if outcome == "kept":
            kept.append(path)
    levels = {
        "AllTutorialLevels": ["Level_0"],
        "AllLevelSO": ["Level_%d" % n for n in sorted(TABLE)],
        "LevelRepeatStartIndex": REPEAT_START,
        "DevLevelSO": "Level_1",
    }
    lists = os.path.join(ROOT, "assets", "_Configuration", "Levels.json")
    if write_new(lists, json.dumps(levels, indent=2) + "\n") == "kept":
        kept.append(lists)
    print("levels.py: wrote %d new files" % written)
    for path in kept:
        print("levels.py: %s differs from its draft (edited by hand?): left as it is; delete it to "
              "write the draft again" % os.path.relpath(path, ROOT))
    return 1 if kept else 0


# The tuner plays these seeds; the report measures on others (stackfold-sim report --first-seed), so
# that what the report says was not fitted to the seeds it reports.
TUNING_FIRST_SEED = 1


def with_moves(text, moves):
    """The level file's text with only its NumberOfMoves changed."""
    changed, count = re.subn(r'("NumberOfMoves"\s*:\s*)-?\d+', lambda m: m.group(1) + str(moves), text, count=1)
    if count == 0:
        changed = text.replace("{", '{\n  "NumberOfMoves": %d,' % moves, 1)
    return changed


def win_rate(n, text, moves, policy, seeds):
    path = "/tmp/stackfold-design-%d-%d.json" % (os.getpid(), n)
    with open(path, "w") as f:
        f.write(with_moves(text, moves))
    run = subprocess.run([SIM, "bot", path, "--progress", str(n), "--seeds", str(seeds), "--policy", policy,
                          "--first-seed", str(TUNING_FIRST_SEED)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        # Too few moves for the goals: the level checker refuses it, so it counts as never won.
        return 0.0
    out = run.stdout
    summary = json.loads(out.strip().splitlines()[-1])
    return summary["wins"] / summary["seeds"]


# Per difficulty: (fewest, most) greedy win rate and (fewest, most) best-policy win rate. They lie
# inside the report's bands with a margin for the noise of a few dozen seeds.
BANDS = {
    "easy": ((0.88, 1.01), (0.0, 1.01)),
    "medium": ((0.5, 0.8), (0.82, 1.01)),
    "hard": ((0.0, 1.01), (0.5, 0.66)),
    "wall": ((0.0, 1.01), (0.27, 0.40)),
}


def verdict(n, difficulty, greedy, best):
    """-1 when the level is too easy for its difficulty, +1 when too hard, 0 when it fits."""
    (g_low, g_high), (b_low, b_high) = BANDS[difficulty]
    if n <= 10:
        g_low = max(g_low, 0.88)
    if greedy < g_low or best < b_low:
        return 1
    if greedy >= g_high or best >= b_high:
        return -1
    return 0


def tune_one(n, seeds=40):
    """Win rates grow with the moves, so a binary search finds the fewest moves that are not too
    hard; one move more is kept as a margin where it still fits, and easy levels keep more."""
    difficulty = TABLE[n]["difficulty"]
    with open(level_path(n)) as f:
        text = f.read()
    seen = {}

    def judge(moves):
        if moves not in seen:
            greedy = win_rate(n, text, moves, "greedy", seeds)
            best = max(greedy, win_rate(n, text, moves, "lookahead", seeds),
                       win_rate(n, text, moves, "planner", seeds))
            seen[moves] = (greedy, best)
        return verdict(n, difficulty, *seen[moves])

    low, high = 3, 60
    while low < high:
        middle = (low + high) // 2
        if judge(middle) > 0:
            low = middle + 1
        else:
            high = middle
    chosen = low
    if difficulty == "easy":
        # An easy level is not won with the last move: a fifth more moves, at least two.
        chosen = low + max(2, low // 5)
    elif judge(chosen) == 0 and judge(chosen + 1) == 0:
        chosen += 1
    return n, chosen, seen.get(chosen, seen[low]), judge(low) == 0


def with_difficulty(text, difficulty):
    """The level file's text with only its Difficulty changed (added after its opening brace)."""
    changed, count = re.subn(r'("Difficulty"\s*:\s*)"[^"]*"', lambda m: m.group(1) + '"%s"' % difficulty, text,
                             count=1)
    if count == 0:
        changed = text.replace("{", '{\n  "Difficulty": "%s",' % difficulty, 1)
    return changed


def mark(report_path=os.path.join(ROOT, "docs", "levels", "report.json")):
    """Writes the report's difficulty into the level file each of its levels was measured on."""
    with open(report_path) as f:
        report = json.load(f)
    marked = 0
    for level in report["levels"]:
        path = os.path.join(LEVELS, level["file"] + ".json")
        if not os.path.exists(path) or level.get("difficulty") not in ("easy", "medium", "hard", "wall"):
            continue
        with open(path) as f:
            text = f.read()
        changed = with_difficulty(text, level["difficulty"])
        if changed != text:
            with open(path, "w") as f:
                f.write(changed)
            marked += 1
    print("levels.py: %d level files marked from %s" % (marked, os.path.relpath(report_path, ROOT)))
    return 0


def level_path(n):
    return os.path.join(LEVELS, "Level_%d.json" % n)


def tune(numbers):
    missing = [n for n in numbers if not os.path.exists(level_path(n))]
    if missing:
        sys.exit("levels.py: no level file for %s; `levels.py write` drafts it first" % missing)
    moves = stored_moves()
    workers = int(os.environ.get("STACKFOLD_JOBS") or max(1, (os.cpu_count() or 2) - 1))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for n, chosen, (greedy, best), ok in pool.map(tune_one, numbers):
            moves[n] = chosen
            print("level %2d %-6s moves %2d greedy %3.0f %% best %3.0f %% %s" % (
                n, TABLE[n]["difficulty"], chosen, greedy * 100, best * 100, "" if ok else "(no fit)"), flush=True)
            with open(level_path(n)) as f:
                text = f.read()
            with open(level_path(n), "w") as f:
                f.write(with_moves(text, chosen))
    with open(MOVES, "w") as f:
        json.dump({str(k): v for k, v in sorted(moves.items())}, f, indent=1)


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "write":
        sys.exit(write())
    elif command == "mark":
        sys.exit(mark(*sys.argv[2:3]))
    elif command == "tune":
        tune([int(a) for a in sys.argv[2:]] or sorted(TABLE))
    else:
        sys.exit(__doc__)
