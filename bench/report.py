#!/usr/bin/env python3
"""Every performance figure of the game in one run, each beside its baseline and the ratio.

Start-up and memory are compared with `bare` (bench/bare.c: one window, one clear, one swap), idle
CPU with the same program as a 60 fps clear-and-swap loop, and the remaining figures with the ones
recorded in bench/baseline.json (measured before the work they judge; see its "measured" note).
    bench/report.py BIN_DIR [--idle-seconds S] [--only NAME,...]
The page's figures (--only web) need `./run web`'s build; `./run bench` makes it.
Figures only: nothing here fails on a slow machine.
"""
import argparse
import base64
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ASSETS = os.path.join(ROOT, "assets")
rows = []


def row(name, value, unit, baseline=None, base_name=""):
    rows.append((name, value, unit, baseline, base_name))


def progress_file(folder, level):
    """The saved progress of a player who reached `level` (the format the game reads)."""
    os.makedirs(folder, exist_ok=True)
    data = {"Level": {"Value": level}, "Coins": {"Value": 0}, "HammerBoostersCount": {"Value": 3},
            "ReshuffleBoostersCount": {"Value": 3}, "musicOn": True, "sfxOn": True, "hapticOn": True}
    with open(os.path.join(folder, "vornpp"), "w") as f:
        f.write(base64.b64encode(json.dumps(data).encode()).decode())


def env(extra=None):
    e = dict(os.environ, STACKFOLD_ASSETS=ASSETS)
    e.update(extra or {})
    return e


def run_marked(cmd, extra_env=None, timeout=120):
    """Runs a program that prints "mark NAME SECONDS" lines; returns the marks as seconds after the spawn."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env(extra_env), text=True)
    out, _ = proc.communicate(timeout=timeout)
    marks = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0] == "mark":
            marks[parts[1]] = float(parts[2]) - start
            if len(parts) >= 5 and parts[3] == "frame":
                marks[parts[1] + "-frame"] = int(parts[4])
    return marks


def peak_mb(cmd, extra_env=None):
    """Peak resident memory of a whole run, through GNU time's own wait4."""
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       env=env(extra_env), text=True, timeout=120)
    return int(r.stderr.strip().splitlines()[-1]) / 1024.0


def median_of(n, fn):
    return statistics.median(fn() for _ in range(n))


def start_up(bins, repeats):
    offscreen = {"SDL_VIDEODRIVER": "offscreen"}
    bare = [os.path.join(bins, "bare")]
    game = os.path.join(bins, "stackfold")
    bare_first = median_of(repeats, lambda: run_marked(bare, offscreen)["first-frame"])
    bare_mem = median_of(3, lambda: peak_mb(bare, offscreen))
    with tempfile.TemporaryDirectory() as data:
        progress_file(data, 1)
        cmd = [game, "--headless", "--frames", "1", "--report-start", "--data-dir", data]
        run_marked(cmd)  # the first start of a data folder builds what later starts reuse
        first = median_of(repeats, lambda: run_marked(cmd)["first-frame"])
        mem = median_of(3, lambda: peak_mb(cmd))
        inter_cmd = [game, "--headless", "--frames", "240", "--report-start", "--data-dir", data]
        samples = [run_marked(inter_cmd) for _ in range(repeats)]
        inter = statistics.median(m.get("interactive", float("nan")) for m in samples)
        inter_frame = samples[0].get("interactive-frame", -1)
    row("first frame, --headless --frames 1", first * 1e3, "ms", bare_first * 1e3, "bare")
    row("first interactive frame, saved level 1 (frame %d)" % inter_frame, inter * 1e3, "ms", bare_first * 1e3,
        "bare")
    row("peak memory, first frame", mem, "MB", bare_mem, "bare")
    return first, mem


def big_log_start(bins, first, mem, repeats):
    game = os.path.join(bins, "stackfold")
    with tempfile.TemporaryDirectory() as data:
        progress_file(data, 1)
        cmd = [game, "--headless", "--frames", "1", "--report-start", "--data-dir", data]
        # The folder's own first start (its glyph atlases are built) comes before the log is put
        # there, as for the figure without the log: the difference is the log's alone.
        run_marked(cmd)
        entry = ('{"Date":{"value":133486634450000000},"LogType":3,"LogString":"Level %d started: 3 goals, 15 '
                 'moves","StackTrace":""}')
        big = '{"Logs":[' + ",".join(entry % i for i in range(100000)) + "]}"
        log = os.path.join(data, "GUICONFIG_LOG")
        # The first start meets the whole file and cuts it; each sample gets the whole file again.
        first_starts = []
        for _ in range(repeats):
            with open(log, "w") as f:
                f.write(big)
            first_starts.append(run_marked(cmd)["first-frame"])
        times = [run_marked(cmd)["first-frame"] for _ in range(repeats)]
        big_mem = peak_mb(cmd)
    row("first frame with a 100,000-entry captured log (first start)", statistics.median(first_starts) * 1e3, "ms",
        first * 1e3, "no log")
    row("first frame with a 100,000-entry captured log (next starts)", statistics.median(times) * 1e3, "ms",
        first * 1e3, "no log")
    row("peak memory with a 100,000-entry captured log (next start)", big_mem, "MB", mem, "no log")


def cpu_seconds(pid):
    total = 0.0
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    total += (int(fields[11]) + int(fields[12])) / tick  # utime, stime (all threads)
    return total


def idle_cpu(cmd, seconds, extra_env, warmup=3.0):
    """CPU of a process left alone in a real window, as a share of one core."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env(extra_env))
    try:
        time.sleep(warmup)
        c0, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return (c1 - c0) / (t1 - t0)


def idle(bins, seconds):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        print("note: idle CPU skipped, Xvfb is not installed (./run setup installs it)")
        return
    display = ":%d" % (90 + os.getpid() % 500)
    server = subprocess.Popen([xvfb, display, "-screen", "0", "540x960x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        x = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11"}
        loop = idle_cpu([os.path.join(bins, "bare"), "loop", str(seconds + 60)], seconds, x, warmup=1.0)
        loop_frame_us = loop / 60 * 1e6
        row("60 fps clear-and-swap loop (the baseline)", loop * 100, "% core", loop * 100, "60 fps loop")
        for level in (0, 1, 3):
            with tempfile.TemporaryDirectory() as data:
                progress_file(data, level)
                cpu = idle_cpu([os.path.join(bins, "stackfold"), "--data-dir", data], seconds, x)
            row("idle CPU, level %d, %g s in a real window" % (level, seconds), cpu * 100, "% core", loop * 100,
                "60 fps loop")
        # The same screens frame by frame: what one frame costs while only a decoration moves.
        out = subprocess.run([os.path.join(bins, "bench_idle"), "0", "3"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, env=env(x), text=True, timeout=600).stdout
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] == "figure" and parts[1].startswith("decorated_frame_cpu_us_level"):
                level = parts[1].rsplit("level", 1)[1]
                row("CPU per frame while only a decoration moves, level %s (bench_idle)" % level, float(parts[2]),
                    "us", loop_frame_us, "a 60 fps loop frame")
            elif line.startswith("note"):
                print(line)
        drag(bins, x, loop_frame_us)
    finally:
        server.terminate()
        server.wait()


def drag(bins, x, loop_frame_us):
    """A stack dragged over the board of saved level 1 in the real window (bench_drag): the process's
    CPU (the rasteriser's threads included) per frame shown beside a bare 60 fps loop's frame and the
    figure before the drag was drawn in part, and the main thread's frames."""
    with open(os.path.join(HERE, "baseline.json")) as f:
        base = json.load(f)["figures"]
    out = subprocess.run([os.path.join(bins, "bench_drag"), "4"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=env(x), text=True, timeout=600).stdout
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "figure":
            figures[parts[1]] = float(parts[2])
        elif line.startswith("note"):
            print(line)
    cpu = figures.get("drag_cpu_per_shown_frame_us")
    if cpu is None:
        return
    row("process CPU per frame shown during a drag, real window (bench_drag)", cpu, "us", loop_frame_us,
        "a 60 fps loop frame")
    row("process CPU per frame shown during a drag, real window (bench_drag)", cpu, "us",
        base.get("drag_cpu_per_shown_frame_us"), "before")
    row("pixels drawn again per drag frame", figures["drag_pixels_per_frame"], "px",
        base.get("drag_pixels_per_frame"), "before")
    median = figures["drag_main_thread_median_ms"]
    row("main thread per drag frame, median", median, "ms", base.get("drag_main_thread_median_ms"), "before")
    row("main thread per drag frame, worst (press included)", figures["drag_main_thread_worst_ms"], "ms", 2 * median,
        "2x median")
    row("main thread per drag frame, the press", figures["drag_main_thread_press_ms"], "ms", 2 * median, "2x median")
    row("drag frames over 2x the median, of %d" % figures["drag_frames"],
        figures["drag_main_thread_frames_over_2x_median"], "frames")


def figures_of(bins, program):
    """The "figure NAME VALUE" lines of a benchmark program run offscreen; its notes are printed."""
    out = subprocess.run([os.path.join(bins, program)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=env({"SDL_VIDEODRIVER": "offscreen"}), text=True, timeout=600).stdout
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "figure":
            figures[parts[1]] = float(parts[2])
        elif line.startswith("note"):
            print(line)
    return figures


def frames(bins, base):
    figures = figures_of(bins, "bench_frames")
    if "logic_idle_instructions" not in figures and shutil.which("valgrind"):
        figures["logic_idle_instructions"] = callgrind_idle_instructions(bins)
    labels = [("logic_idle_instructions", "logic per idle frame, saved level 1", "instr"),
              ("logic_idle_us", "logic per idle frame, saved level 1", "us"),
              ("logic_move_instructions", "logic per frame during moves", "instr"),
              ("logic_move_us", "logic per frame during moves", "us"),
              ("move_frame_median_ms", "whole frame during moves offscreen, median", "ms"),
              ("move_frame_p95_ms", "whole frame during moves offscreen, 95th percentile", "ms"),
              ("move_frame_worst_ms", "whole frame during moves offscreen, worst", "ms")]
    for key, label, unit in labels:
        if figures.get(key) is not None:
            row(label, figures[key], unit, base.get(key), "before")


def callgrind_idle_instructions(bins):
    """Instructions per idle frame counted by callgrind, where the kernel gives no counters: only the
    measured frames are collected (bench_frames idle toggles the collection around them)."""
    with tempfile.TemporaryDirectory() as tmp:
        r = subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                            "--callgrind-out-file=" + os.path.join(tmp, "out"),
                            os.path.join(bins, "bench_frames"), "idle"],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env(), text=True, timeout=900)
    frames = next((float(l.split()[2]) for l in r.stdout.splitlines() if l.startswith("figure logic_idle_frames")),
                  None)
    collected = next((int(l.split(":")[1].strip()) for l in r.stderr.splitlines() if "Collected :" in l), None)
    return collected / frames if frames and collected else None


def log_capture(bins, base):
    out = subprocess.run([os.path.join(bins, "bench_log_capture"), "--benchmark_format=json",
                          "--benchmark_filter=BM_ManagerHandleLog|BM_LogSaveAdd"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env(), text=True,
                         timeout=600).stdout
    for b in json.loads(out)["benchmarks"]:
        name, entries = b["name"].split("/")[:2]
        us = b["real_time"] if b["time_unit"] == "us" else b["real_time"] / 1e3
        what = "log capture per message, Debug::Log path" if name == "BM_ManagerHandleLog" else \
            "log file append per message (LogSave::Add)"
        key = "%s_%s_us" % (name, entries)
        row("%s, %s entries in the file" % (what, format(int(entries), ",")), us, "us", base.get(key), "before")


def log_panel(bins, base):
    """The console's log panel at 1,000 to 100,000 captured entries (bench_log_panel); the captured log
    keeps at most 5,000 on a device, the larger sizes show how the cost grows."""
    figures = figures_of(bins, "bench_log_panel")
    labels = [("open", "log panel: open it"), ("sort", "log panel: sort newest first"),
              ("rest_frame", "log panel: a frame with it open, at rest"),
              ("scroll_frame", "log panel: a frame scrolled by the wheel, drawn"),
              ("scroll_logic", "log panel: the logic of a scrolled frame")]
    for entries in (1000, 5000, 10000, 100000):
        for what, label in labels:
            key = "log_panel_%s_ms_%d" % (what, entries)
            if key in figures:
                row("%s, %s entries" % (label, format(entries, ",")), figures[key], "ms", base.get(key), "before")


def simulator(bins, base):
    """Moves per second of stackfold-sim: a scenario of drops on nodes far apart, less the same
    scenario without drops (the start-up of the run)."""
    level = {"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 999,
             "Goals": [{"ColorIndex": 0, "ColorCount": 999}], "minMaxStackCount": [2, 2],
             "LevelGrid": [["0"] * 8 for _ in range(8)]}
    nodes = [[x, y] for y in (0, 3, 6) for x in (0, 3, 6)]
    drops = [{"drop": {"slot": i % 3, "node": node}} for i, node in enumerate(nodes)]

    def seconds(actions):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump({"level": level, "progress": {"Level": 1}, "seed": 4, "actions": actions}, f)
            path = f.name
        try:
            start = time.monotonic()
            r = subprocess.run([os.path.join(bins, "stackfold-sim"), "scenario", path], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, env=env(), text=True, timeout=600)
            if r.returncode != 0:
                raise RuntimeError(r.stderr.strip()[:300])
            return time.monotonic() - start
        finally:
            os.unlink(path)

    try:
        empty = median_of(3, lambda: seconds([]))
        full = median_of(3, lambda: seconds(drops))
    except RuntimeError as e:
        print("note: simulator failed: %s" % e)
        return
    row("simulator moves per second (stackfold-sim scenario, %d drops)" % len(drops), len(drops) / (full - empty),
        "moves/s", base.get("sim_moves_per_second"), "before")
    row("simulator run without moves (start and end of a scenario)", empty * 1e3, "ms",
        base.get("sim_empty_ms"), "before")


def bot(bins, base):
    """Moves per second of the level bot, each policy on the same open 8 x 8 board: choosing a move
    and playing it through the real game, the scene's set-up per seed left out (the bot's own
    "movesPerSecond"). The bot runs on one thread; the median of three runs."""
    level = {"availableColors": ["Blue", "Green", "Red", "Yellow"], "NumberOfMoves": 60,
             "Goals": [{"ColorIndex": 0, "ColorCount": 60}, {"ColorIndex": 1, "ColorCount": 60}],
             "minMaxStackCount": [3, 5], "LevelGrid": [["0"] * 8 for _ in range(8)]}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(level, f)
        path = f.name

    def moves_per_second(policy):
        r = subprocess.run([os.path.join(bins, "stackfold-sim"), "bot", path, "--seeds", "5", "--policy", policy],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env({"SDL_VIDEODRIVER": "offscreen"}),
                           text=True, timeout=600)
        if r.returncode != 0:
            raise RuntimeError(r.stderr.strip()[:300])
        return json.loads(r.stdout.strip().splitlines()[-1])["movesPerSecond"]

    try:
        for policy in ("random", "greedy", "lookahead"):
            row("bot moves per second, %s policy (8 x 8 board, stackfold-sim bot)" % policy,
                median_of(3, lambda: moves_per_second(policy)), "moves/s",
                base.get("bot_%s_moves_per_second" % policy), "before")
    except RuntimeError as e:
        print("note: bot failed: %s" % e)
    finally:
        os.unlink(path)


def binary(bins, base):
    game = os.path.join(bins, "stackfold")
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, "stackfold")
        subprocess.run(["strip", "-o", stripped, game], check=True)
        size = os.path.getsize(stripped) / 1e6
        syms = subprocess.run(["nm", "-D", "--defined-only", stripped], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        exported = sum(1 for line in syms.splitlines() if line.strip())
    row("stripped game binary", size, "MB", base.get("binary_mb"), "before")
    row("symbols the game binary exports", exported, "symbols", base.get("exported_symbols"), "before")


def studio(bins):
    """The studio's load and fault run (bench_studio): two instances on one PostgreSQL, one killed half
    way, beside a bare cpp-httplib handler that only answers 200."""
    f = figures_of(bins, "bench_studio")
    if "studio_events_per_second" not in f:
        return
    row("studio: events per second, 50 clients x 2,000, two instances, one killed", f["studio_events_per_second"],
        "ev/s", f["bare_events_per_second"], "bare cpp-httplib handler")
    row("studio: p99 latency of a batch of 50", f["studio_batch_p99_ms"], "ms", f["bare_batch_p99_ms"],
        "bare cpp-httplib handler")
    row("studio: every event stored exactly once (1 = yes)", f["studio_events_stored_exactly_once"], "")


def web_start(repeats):
    """The page's first frame beside a bare emscripten WebGL2 page's (bench/bare_web.c), both built by
    `./run web` and opened cold in headless chromium (bench/web_start.mjs), then the page's own marks:
    where its first frame waits."""
    page, bare = os.path.join(ROOT, "build", "web"), os.path.join(ROOT, "build", "web-obj", "bare-page")
    node = shutil.which("node")
    if not (node and os.path.isfile(os.path.join(page, "stackfold.wasm")) and os.path.isfile(os.path.join(bare, "bare.js"))):
        print("web: no page built (./run web) or no node: the page's figures are skipped")
        return
    r = subprocess.run([node, os.path.join(HERE, "web_start.mjs"), page, bare, str(repeats)], capture_output=True,
                       text=True, timeout=600)
    if r.returncode != 0:
        print("web: the page's start could not be measured:\n" + r.stderr[-2000:])
        return
    f = json.loads(r.stdout)
    row("web: first frame, cold, headless chromium", f["game"], "ms", f["bare"], "bare emscripten WebGL2 page")
    row("web: first frame, cold, on a throttled 4G network", f["game4g"], "ms", f["bare4g"],
        "bare emscripten WebGL2 page")
    for name, at in f["marks"].items():
        row("web:   %s (ms after the page began loading)" % name, at, "ms")
    sizes = {}
    for suffix in ("", ".br"):
        sizes[suffix] = sum(os.path.getsize(os.path.join(page, n + suffix))
                            for n in ("stackfold.js", "stackfold.wasm", "stackfold.data"))
    row("web: bundle (js + wasm + data) with brotli", sizes[".br"] / 1024.0, "KB")


def show():
    print()
    print("%-70s %14s %14s %8s  %s" % ("figure", "measured", "baseline", "ratio", "baseline is"))
    for name, value, unit, baseline, base_name in rows:
        def fmt(v):
            if v is None:
                return "-"
            return ("%.3g" % v if abs(v) < 100 else "%.0f" % v) + " " + unit
        ratio = "-" if not baseline else "%.2fx" % (value / baseline)
        print("%-70s %14s %14s %8s  %s" % (name, fmt(value), fmt(baseline), ratio, base_name if baseline else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bins")
    parser.add_argument("--idle-seconds", type=float, default=float(os.environ.get("STACKFOLD_IDLE_SECONDS", 10)))
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    with open(os.path.join(HERE, "baseline.json")) as f:
        base = json.load(f)["figures"]
    only = set(filter(None, args.only.split(",")))
    want = lambda name: not only or name in only
    first, mem = (None, None)
    if want("start"):
        first, mem = start_up(args.bins, args.repeats)
        big_log_start(args.bins, first, mem, 3)
    if want("idle"):
        idle(args.bins, args.idle_seconds)
    if want("frames"):
        frames(args.bins, base)
    if want("log"):
        log_capture(args.bins, base)
    if want("panel"):
        log_panel(args.bins, base)
    if want("sim"):
        simulator(args.bins, base)
    if want("bot"):
        bot(args.bins, base)
    if want("binary"):
        binary(args.bins, base)
    if want("studio"):
        studio(args.bins)
    if want("web"):
        web_start(args.repeats)
    show()


if __name__ == "__main__":
    sys.exit(main())
