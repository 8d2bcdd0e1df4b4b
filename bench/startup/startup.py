#!/usr/bin/env python3
"""The game in a real window under Xvfb, beside the yardsticks, in one run.

Programs (each started afresh for every measure, in the same environment):
  game      the game (its settings left at their defaults: Auto scale);
  scale 1   the game with scale=1, to set Auto's frames and memory against;
  bare Qt   a bare Qt window of the screen's size (tottle_minimal_window):
            the floor of start-up and memory, and, with a new window where
            the game opens one, the floor of the Edit Mazes (F3) and Settings
            (F6) windows;
  bare Qt, a text  the same window showing one line of text (--text): the
            floor of a window that shows words, which finds and loads a font
            before its first frame;
  floor     a window repainting one cell a tick and an SDL device mixing a
            tone at the game's buffer size (tottle_floor_work): the floor of
            the CPU;
  other     OTHER, another build of the game, when given.
Each repetition runs every program once on every screen (each screen its own
Xvfb, all of them started first), the programs in an order rotated by one
from the repetition before and the screens too, so that a slow spell of the
machine falls on all of them. A ratio is taken within a repetition (game /
floor, the same repetition) and the median of those ratios is shown with their
quartiles and their range.

Across the screens (given two or more): the largest against the smallest, in
pairs from the same repetition. The game on Auto on the large screen over the
game at scale 1 on the small one, for first pixels, screen first frame and
resident memory; beside it the same ratio of the bare Qt window, the floor:
what the larger screen alone costs a window that draws nothing (the X
server's larger frame buffer, the window's larger backing store).

Measures:
  first pixels, whole frame  the program's own report on stderr (the launch
      time passed in TOTTLE_LAUNCH_NS), read from a pipe a whole line at a
      time, and waited for;
  screen first / last frame  from Xvfb's frame buffer, watched from outside
      (no cursor drawn): the first repaint of half the screen's rows or more,
      and the last one before none comes for a second (the sharp frame where
      the first is painted again); small repaints, such as the title screen's
      animation, are not frames;
  resident memory  VmRSS once no frame has come for a second, and 2 s after
      the first frame at the soonest;
  CPU idle, CPU playing  the process's run time as the scheduler counts it, in
      nanoseconds, all its threads together (those that ended included), over
      IDLE seconds on the title screen and over PLAY seconds of a game (F1,
      then KEYS keys a second), as a share of one core;
  first F3, first F6  from the key press (XTest) to the first frame of the
      screen where the window opens (half its rows repainted), the bare
      window opening a new window of the same size at the same place; each in
      a start of its own, from the still title screen.
"""
import argparse
import ctypes
import json
import os
import re
import shlex
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

LAUNCH_LIMIT_S = 15  # a program whose report has not come by then failed
QUIET_S = 1.0  # the screen is still once no frame has come for this long
SETTLE_LIMIT_S = 8  # a screen that never stays still is measured this long
WINDOW_LIMIT_S = 5  # an F3 or F6 window that shows nothing by then failed

libc = ctypes.CDLL(None)
libc.memcmp.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]
libc.memcmp.restype = ctypes.c_int


def now_ns():
    return time.time_ns()  # the clock TOTTLE_LAUNCH_NS is read on


def cpu_ns(pid):
    """The run time of all the threads of process PID, in nanoseconds (the
    process's CPU-time clock: the scheduler's own count, not clock ticks)."""
    return time.clock_gettime_ns(((~pid) << 3) | 2)  # CPUCLOCK_SCHED of PID


class X:
    """Xvfb with its frame buffer in a file, and keys sent through XTest."""

    def __init__(self, screen, work, cpus):
        self.fbdir = os.path.join(work, "fb-" + screen)
        os.makedirs(self.fbdir)
        n = 70
        while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            n += 1
        self.display = f":{n}"
        self.proc = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{screen}x24", "-fbdir", self.fbdir,
             "-wr", "-nocursor", "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=pin(cpus))
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x11, self.dpy = x11, None
        for _ in range(100):
            if self.proc.poll() is not None:
                sys.exit(f"Xvfb {self.display} did not start")
            self.dpy = x11.XOpenDisplay(self.display.encode())
            if self.dpy:
                break
            time.sleep(0.05)
        if not self.dpy:
            sys.exit(f"cannot open display {self.display}")
        self.fb = Framebuffer(os.path.join(self.fbdir, "Xvfb_screen0"))
        self.codes = {}

    def key(self, name):
        """Presses and lets go of key NAME; returns the time it was sent."""
        code = self.codes.get(name)
        if code is None:
            code = self.codes[name] = self.x11.XKeysymToKeycode(
                self.dpy, self.x11.XStringToKeysym(name.encode()))
        t = now_ns()
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)
        return t

    def windows(self):
        """The top-level windows: name -> WxH+X+Y."""
        out = subprocess.run(["xwininfo", "-root", "-children", "-display", self.display],
                             capture_output=True, text=True).stdout
        found = {}
        for line in out.splitlines():
            parts = line.split('"')
            sizes = [w for w in parts[-1].split() if re.fullmatch(r"\d+x\d+\+\d+\+\d+", w)]
            if len(parts) >= 3 and parts[0].strip().startswith("0x") and sizes:
                found[parts[1]] = sizes[0]
        return found

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Framebuffer:
    """Xvfb's screen as it draws it (an XWD file it keeps mapped)."""

    def __init__(self, path):
        import mmap
        for _ in range(100):
            if os.path.exists(path) and os.path.getsize(path) > 100:
                break
            time.sleep(0.05)
        self.file = open(path, "r+b")
        self.map = mmap.mmap(self.file.fileno(), 0)
        h = struct.unpack(">25I", self.map[:100])
        self.width, self.height, self.stride = h[4], h[5], h[12]
        self.base = ctypes.addressof(ctypes.c_char.from_buffer(self.map)) + h[0] + h[19] * 12

    def watch(self, rect=None):
        return Watch(self, rect or (0, 0, self.width, self.height))


class Watch(threading.Thread):
    """Notes the repaints of a part of the screen, RECT = (x, y, width, height):
    each burst of changes (one poll after another finding one), with its
    start, its end, and the share of the part's rows it changed. A burst that
    changes half of them or more is a frame; the ones below are a game's small
    animations."""

    def __init__(self, fb, rect):
        super().__init__(daemon=True)
        x, y, w, h = rect
        self.copy = ctypes.create_string_buffer(h * fb.stride)
        ctypes.memmove(self.copy, fb.base + y * fb.stride, h * fb.stride)
        here, copy = fb.base + y * fb.stride, ctypes.addressof(self.copy)
        # Each piece is compared and copied on its own, so that a row the server
        # writes while the others are looked at is found at the next poll: the
        # whole screen in runs of 8 rows; a window's part, every other row.
        if w == fb.width:
            self.pieces = [(here + r * fb.stride, copy + r * fb.stride,
                            min(8, h - r) * fb.stride) for r in range(0, h, 8)]
        else:
            self.pieces = [(here + r * fb.stride + x * 4, copy + r * fb.stride + x * 4, w * 4)
                           for r in range(0, h, 2)]
        self.bursts, self.stopped, self.last = [], threading.Event(), now_ns()
        self.start()

    def run(self):
        burst = None
        while not self.stopped.is_set():
            t = now_ns()
            changed = set()
            for i, (a, b, n) in enumerate(self.pieces):
                if libc.memcmp(a, b, n):
                    ctypes.memmove(b, a, n)
                    changed.add(i)
            if changed:
                self.last = now_ns()
                if burst is None:
                    burst = [t, t, set()]
                burst[1] = now_ns()
                burst[2] |= changed
            elif burst is not None:
                self.bursts.append((burst[0], burst[1], len(burst[2]) / len(self.pieces)))
                burst = None
            time.sleep(0.0005)

    def frames(self):
        return [(a, b) for a, b, share in list(self.bursts) if share >= 0.5]

    def still(self, quiet_s, limit_ns):
        """Waits until no frame has come for QUIET_S (or until LIMIT_NS)."""
        while now_ns() < limit_ns:
            frames = self.frames()
            if frames and now_ns() - frames[-1][1] >= quiet_s * 1e9:
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        self.stopped.set()
        self.join()
        return self.frames()


def pin(cpus):
    return (lambda: os.sched_setaffinity(0, cpus)) if cpus else None


class Run:
    """One program started, its stderr read line by line as it comes."""

    live = set()  # stopped when the benchmark is

    def __init__(self, cmd, env, cpus):
        self.report, self.lines, self.done = {}, [], threading.Event()
        self.launch = now_ns()
        env = dict(env, TOTTLE_LAUNCH_NS=str(self.launch))
        self.proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, preexec_fn=pin(cpus))
        Run.live.add(self)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.proc.stderr:  # whole lines only
            words = line.split()
            if len(words) == 2 and words[0] in ("first-pixels-ms", "whole-frame-ms"):
                self.report[words[0]] = float(words[1])
                if len(self.report) == 2:
                    self.done.set()
            else:
                self.lines.append(line.rstrip())
        self.done.set()

    def wait_report(self):
        if not self.done.wait(LAUNCH_LIMIT_S) or len(self.report) < 2:
            self.stop()
            sys.exit("no first-frame report from %s:\n  %s" % (
                shlex.join(self.proc.args), "\n  ".join(self.lines[-5:]) or "(nothing)"))

    def rss_mib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024

    def stop(self):
        Run.live.discard(self)
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(3)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.reader.join()


class Bench:
    def __init__(self, opt, x, env):
        self.opt, self.x, self.env = opt, x, env

    def start(self, cmd):
        """Starts CMD once the screen is still (the server may still be
        repainting where the program before had its window); waits for its
        report and for no frame to come for a second."""
        watch = self.x.fb.watch()
        while now_ns() - watch.last < 0.3e9:
            time.sleep(0.02)
        watch.bursts.clear()
        run = Run(cmd, self.env, self.opt.cpus)
        run.wait_report()
        settled = watch.still(QUIET_S, run.launch + SETTLE_LIMIT_S * 1e9)
        frames = [f for f in watch.stop() if f[0] >= run.launch]
        first = run.report["first-pixels-ms"]
        rest = run.launch + (first / 1000 + 2) * 1e9 - now_ns()
        if rest > 0:
            time.sleep(rest / 1e9)
        m = {"first pixels": first, "whole frame": run.report["whole-frame-ms"],
             "screen first frame": (frames[0][0] - run.launch) / 1e6 if frames else None,
             "screen last frame": (frames[-1][1] - run.launch) / 1e6 if settled else None,
             "resident memory": run.rss_mib()}
        return run, m

    def cpu(self, run, seconds, keys_per_s=0):
        """The share of a core the program took over SECONDS, in per cent."""
        keys = ["Left", "Up", "Right", "Down", "space"]
        c0, t0 = cpu_ns(run.proc.pid), now_ns()
        n = 0
        while now_ns() - t0 < seconds * 1e9:
            if keys_per_s:
                self.x.key(keys[n % len(keys)])
                n += 1
                wait = t0 + n * 1e9 / keys_per_s - now_ns()
            else:
                wait = t0 + seconds * 1e9 - now_ns()
            if wait > 0:
                time.sleep(min(wait, t0 + seconds * 1e9 - now_ns()) / 1e9)
        c1, t1 = cpu_ns(run.proc.pid), now_ns()
        return (c1 - c0) / (t1 - t0) * 100

    def full(self, cmd):
        """Start-up, memory, CPU idle and CPU playing."""
        run, m = self.start(cmd)
        try:
            m["CPU idle"] = self.cpu(run, self.opt.idle)
            self.x.key("F1")
            time.sleep(0.5)
            m["CPU playing"] = self.cpu(run, self.opt.play, self.opt.keys)
        finally:
            run.stop()
        return m

    def frames(self, cmd):
        """Start-up and memory only."""
        run, m = self.start(cmd)
        run.stop()
        return m

    def window(self, cmd, key, geometry):
        """From KEY to the first change of the screen where its window opens."""
        run, _ = self.start(cmd)
        try:
            watch = self.x.fb.watch(rect(geometry))
            pressed = self.x.key(key)
            limit = pressed + WINDOW_LIMIT_S * 1e9
            while not watch.frames() and now_ns() < limit:
                time.sleep(0.002)
            frames = watch.stop()
        finally:
            run.stop()
        if not frames:
            sys.exit(f"{key} opened no window at {geometry}: {shlex.join(cmd)}")
        return {"first " + key: (frames[0][0] - pressed) / 1e6}


def rect(geometry):
    """WxH+X+Y as (x, y, width, height)."""
    w, h, x, y = map(int, re.split(r"[x+]", geometry))
    return x, y, w, h


def probe_windows(bench, cmd):
    """Where the game opens its F3 and F6 windows (each in a run of its own)."""
    found = {}
    for key in ("F3", "F6"):
        run, _ = bench.start(cmd)
        before = bench.x.windows()
        bench.x.key(key)
        geometry = None
        for _ in range(100):
            time.sleep(0.05)
            new = {k: v for k, v in bench.x.windows().items() if k not in before}
            if new:
                time.sleep(0.3)  # its final size
                new = {k: v for k, v in bench.x.windows().items() if k not in before}
                geometry = max(new.values(), key=lambda g: rect(g)[3])
                break
        run.stop()
        if not geometry:
            sys.exit(f"the game opened no window on {key}")
        found[key] = geometry
    return found


def stats(values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else [values[0]] * 3
    return {"median": statistics.median(values), "q1": q[0], "q3": q[2], "min": values[0],
            "max": values[-1], "n": len(values)}


class Screen:
    """One Xvfb screen and the programs measured on it: warmed up and probed
    when made, then one repetition at a time."""

    def __init__(self, opt, screen, work, env):
        self.opt, self.screen = opt, screen
        self.x = X(screen, work, opt.cpus)
        try:
            self.prepare(work, env)
        except BaseException:
            self.close()
            raise

    def prepare(self, work, env):
        opt, x = self.opt, self.x
        env = dict(env, DISPLAY=x.display)
        bench = Bench(opt, x, env)
        data = os.path.join(work, "game")
        game = [opt.game, "--dir", data] + shlex.split(opt.game_args)
        scale1 = game + ["--settings", os.path.join(work, "scale1.conf")]
        for cmd in (game, [opt.minimal], [opt.floor]):  # warm the file caches
            bench.frames(cmd)
        geometry = probe_windows(bench, game)
        bare = [opt.minimal]
        programs = [
            ("game", lambda: bench.full(game)),
            ("bare Qt", lambda: bench.full(bare)),
            ("floor", lambda: bench.full([opt.floor])),
            ("scale 1", lambda: bench.frames(scale1)),
            ("bare Qt, a text", lambda: bench.frames(bare + ["--text"])),
            ("game F3", lambda: bench.window(game, "F3", geometry["F3"])),
            ("game F6", lambda: bench.window(game, "F6", geometry["F6"])),
            ("new window F3", lambda: bench.window(
                bare + ["--new-window", geometry["F3"]], "F3", geometry["F3"])),
            ("new window F6", lambda: bench.window(
                bare + ["--new-window", geometry["F6"]], "F6", geometry["F6"])),
        ]
        if opt.other:
            other = [opt.other, "--dir", data] + shlex.split(opt.other_args)
            programs.append(("other", lambda: bench.full(other)))
            programs.append(("other F3", lambda: bench.window(other, "F3", geometry["F3"])))
        self.geometry, self.programs = geometry, programs
        self.runs = {name: [] for name, _ in programs}

    def repetition(self, rep):
        """Every program once, in the order rotated by REP."""
        programs = self.programs
        order = programs[rep % len(programs):] + programs[:rep % len(programs)]
        for name, go in order:
            m = go()
            self.runs[name].append(m)
            if self.opt.verbose:
                print(f"  {self.screen} run {rep + 1} {name}: " + ", ".join(
                    f"{k} {v:.3f}" if v is not None else f"{k} -" for k, v in m.items()),
                    file=sys.stderr, flush=True)

    def close(self):
        for run in list(Run.live):
            run.stop()
        self.x.close()


def measure_screens(opt, screens, work, env):
    """All the screens at once: each repetition runs every program on each of
    them (the screens' order rotated too), so that a ratio across two screens
    is paired within a repetition like any other."""
    made = []
    try:
        for screen in screens:
            made.append(Screen(opt, screen, work, env))
        for rep in range(opt.runs):
            for sc in made[rep % len(made):] + made[:rep % len(made)]:
                sc.repetition(rep)
    finally:
        for sc in made:
            sc.close()
    return {sc.screen: {"geometry": sc.geometry, "runs": sc.runs} for sc in made}


# (row, program, its floor, measure, unit)
COMPARISONS = [
    ("first pixels", "game", "bare Qt", "first pixels", "ms"),
    ("whole frame", "game", "bare Qt", "whole frame", "ms"),
    ("screen first frame", "game", "bare Qt", "screen first frame", "ms"),
    ("screen last frame", "game", "bare Qt", "screen last frame", "ms"),
    ("resident memory", "game", "bare Qt", "resident memory", "MiB"),
    ("CPU idle", "game", "floor", "CPU idle", "%"),
    ("CPU playing", "game", "floor", "CPU playing", "%"),
    ("CPU idle, bare Qt", "bare Qt", "floor", "CPU idle", "%"),
    ("CPU playing, bare Qt", "bare Qt", "floor", "CPU playing", "%"),
    ("first F3", "game F3", "new window F3", "first F3", "ms"),
    ("first F6", "game F6", "new window F6", "first F6", "ms"),
    ("first pixels, Auto / 1", "game", "scale 1", "first pixels", "ms"),
    ("screen first frame, Auto / 1", "game", "scale 1", "screen first frame", "ms"),
    ("screen last frame, Auto / 1", "game", "scale 1", "screen last frame", "ms"),
    ("resident memory, Auto / 1", "game", "scale 1", "resident memory", "MiB"),
    ("resident memory, scale 1", "scale 1", "bare Qt", "resident memory", "MiB"),
    # The floor of a window that shows words: a font found and loaded.
    ("first pixels, bare Qt with a text", "bare Qt, a text", "bare Qt", "first pixels", "ms"),
    ("first pixels, over bare Qt with a text", "game", "bare Qt, a text", "first pixels", "ms"),
    ("first pixels, scale 1 over bare Qt with a text", "scale 1", "bare Qt, a text",
     "first pixels", "ms"),
]
# Across two screens, the largest (BIG) and the smallest (SMALL): the game on
# Auto on the big one over the game at scale 1 on the small one, beside the
# same ratio of a bare Qt window, the floor of what the bigger screen alone
# costs. (row, program, floor, measure, unit), the programs named by screen.
CROSS = [
    ("first pixels, game {big} Auto / {small} scale 1", "{big} game", "{small} scale 1",
     "first pixels", "ms"),
    ("first pixels, bare Qt {big} / {small}", "{big} bare Qt", "{small} bare Qt",
     "first pixels", "ms"),
    ("screen first frame, game {big} Auto / {small} scale 1", "{big} game", "{small} scale 1",
     "screen first frame", "ms"),
    ("screen first frame, bare Qt {big} / {small}", "{big} bare Qt", "{small} bare Qt",
     "screen first frame", "ms"),
    ("resident memory, game {big} Auto / {small} scale 1", "{big} game", "{small} scale 1",
     "resident memory", "MiB"),
    ("resident memory, bare Qt {big} / {small}", "{big} bare Qt", "{small} bare Qt",
     "resident memory", "MiB"),
]


def cross_summary(results):
    """The CROSS rows for the largest and the smallest of the screens, paired
    by repetition; None with fewer than two screens."""
    def pixels(screen):
        w, h = map(int, screen.split("x"))
        return w * h
    screens = sorted(results, key=pixels)
    if len(screens) < 2:
        return None
    small, big = screens[0], screens[-1]
    runs = {f"{screen} {name}": values for screen in (small, big)
            for name, values in results[screen]["runs"].items()}
    rows = [tuple(f.format(big=big, small=small) for f in row[:3]) + row[3:] for row in CROSS]
    return {"big": big, "small": small, "summary": summary(runs, rows)}


OTHER = [
    ("first pixels", "other", "game", "first pixels", "ms"),
    ("screen last frame", "other", "game", "screen last frame", "ms"),
    ("resident memory", "other", "game", "resident memory", "MiB"),
    ("CPU idle", "other", "game", "CPU idle", "%"),
    ("CPU playing", "other", "game", "CPU playing", "%"),
    ("first F3", "other F3", "game F3", "first F3", "ms"),
]


def summary(runs, comparisons):
    rows = []
    for label, a, b, key, unit in comparisons:
        if a not in runs or b not in runs:
            continue
        va = [m.get(key) for m in runs[a]]
        vb = [m.get(key) for m in runs[b]]
        ratios = [x / y for x, y in zip(va, vb) if x is not None and y]
        rows.append({"measure": label, "unit": unit, "program": a, "floor": b,
                     "program median": stats(va), "floor median": stats(vb),
                     "ratio": stats(ratios)})
    return rows


def fmt(v, unit):
    if v is None:
        return "-"
    return f"{v:.3f}" if unit == "%" else f"{v:.1f}"


def table(rows):
    out = ["| measure | program | median | floor | median | ratio (median) | quartiles | range |",
           "|---|---|---|---|---|---|---|---|"]
    for r in rows:
        a, b, q = r["program median"], r["floor median"], r["ratio"]
        cells = [f'{r["measure"]} ({r["unit"]})', r["program"],
                 fmt(a and a["median"], r["unit"]), r["floor"], fmt(b and b["median"], r["unit"])]
        cells += ([f'{q["median"]:.2f}', f'{q["q1"]:.2f}–{q["q3"]:.2f}',
                   f'{q["min"]:.2f}–{q["max"]:.2f}'] if q else ["-", "-", "-"])
        out.append("| " + " | ".join(cells) + " |")
    return "\n".join(out)


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("build", nargs="?", default="build", help="the build folder (build)")
    p.add_argument("--runs", type=int, default=7, help="repetitions (7)")
    p.add_argument("--screens", default="1920x1080,3840x2160",
                   help="Xvfb screens, WxH, comma-separated (1920x1080,3840x2160)")
    p.add_argument("--cpus", help="run Xvfb and the programs on these cores only, as taskset "
                   "-c takes them (2,3 or 2-5)")
    p.add_argument("--idle", type=float, default=10, help="seconds of CPU idle (10)")
    p.add_argument("--play", type=float, default=10, help="seconds of CPU playing (10)")
    p.add_argument("--keys", type=float, default=5, help="keys a second while playing (5)")
    p.add_argument("--other", help="another build's game binary, measured beside")
    p.add_argument("--game-args", default="", help="options added to the game's command line")
    p.add_argument("--other-args", default="", help="options added to the other's")
    p.add_argument("--json", help="write every run's figures and the summary to this file")
    p.add_argument("-v", "--verbose", action="store_true", help="print every run")
    opt = p.parse_args()
    opt.cpus = parse_cpus(opt.cpus) if opt.cpus else None
    if opt.cpus:  # the watching and the keys on the other cores, where there are any
        rest = os.sched_getaffinity(0) - opt.cpus
        if rest:
            os.sched_setaffinity(0, rest)
    build = os.path.abspath(opt.build)
    opt.game = os.path.join(build, "tottle")
    opt.minimal = os.path.join(build, "bench/startup/tottle_minimal_window")
    opt.floor = os.path.join(build, "bench/startup/tottle_floor_work")
    for exe in (opt.game, opt.minimal, opt.floor):
        if not os.access(exe, os.X_OK):
            sys.exit(f"{exe} is missing: build the game and the benchmarks first")
    opt.other = os.path.abspath(opt.other) if opt.other else None

    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))  # cleans up as it goes
    work = tempfile.mkdtemp(prefix="tottle-startup-")
    try:
        os.chmod(work, 0o700)
        shutil.copytree(os.path.join(build, "data"), os.path.join(work, "game"),
                        ignore=shutil.ignore_patterns("CMakeFiles", "*.cmake"))
        with open(os.path.join(work, "scale1.conf"), "w") as f:
            f.write("[display]\nscale=1\n")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=work,
                   XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        results = measure_screens(opt, opt.screens.split(","), work, env)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    pinned = f", pinned to cores {','.join(map(str, sorted(opt.cpus)))}" if opt.cpus else ""
    print(f"{opt.runs} repetitions, the programs interleaved in a rotating order{pinned}; "
          f"CPU over {opt.idle:g} s idle and {opt.play:g} s playing at {opt.keys:g} keys a "
          "second. Ratios: the median of the ratios within each repetition, their quartiles "
          "and their range.")
    for screen, r in results.items():
        r["summary"] = summary(r["runs"], COMPARISONS)
        print(f"\nscreen {screen} (Edit Mazes {r['geometry']['F3']}, "
              f"Settings {r['geometry']['F6']})\n")
        print(table(r["summary"]))
        if opt.other:
            r["other summary"] = summary(r["runs"], OTHER)
            print(f"\n{opt.other} beside the game, screen {screen}\n")
            print(table(r["other summary"]))
    cross = cross_summary(results)
    if cross:
        print(f"\nacross the screens: {cross['big']} over {cross['small']}, paired within each "
              "repetition\n")
        print(table(cross["summary"]))
    if opt.json:
        with open(opt.json, "w") as f:
            json.dump({"command": sys.argv, "results": results, "across": cross}, f, indent=1)


def parse_cpus(text):
    cpus = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        cpus.update(range(int(lo), int(hi or lo) + 1))
    return cpus


if __name__ == "__main__":
    main()
