#!/usr/bin/env python3
"""OrbIDE and Geany side by side on the same large files.

Each program runs under its own Xvfb display with openbox, started with the
file on its command line. For every run the script measures, from the exec:
  map   - the first top-level window mapped (an X MapNotify on the root),
  idle  - the last moment the process used CPU (utime+stime from /proc,
          polled every 10 ms, unchanged for 300 ms ends the wait),
  peak  - VmHWM from /proc/PID/status once idle,
and prints the medians of the runs with the ratios OrbIDE / Geany.

Nothing is installed: Geany is measured when it is on the PATH (the bench
set-up installs the Debian package `geany`), otherwise only OrbIDE's figures
are printed.

  bench/peer_editors.py [--orbide build/bench/app/orbide] [--runs 5]
                        [--displays 85,87] [--cases start,cpp,text50,line100,big500]
                        [--programs orbide,geany]
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
TICK = os.sysconf("SC_CLK_TCK")


# --- X: the first window mapped on a display -------------------------------

class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XPending.argtypes = [ctypes.c_void_p]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class MapWatcher:
    """Sees the windows mapped as children of the root (openbox's frames)."""

    def __init__(self, display):
        self.dpy = xlib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        xlib.XSelectInput(self.dpy, xlib.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XFlush(self.dpy)
        self.drain()

    def drain(self):
        event = XEvent()
        while xlib.XPending(self.dpy):
            xlib.XNextEvent(self.dpy, ctypes.byref(event))

    def mapped(self):
        """True when a managed (not override-redirect) window was mapped."""
        event = XEvent()
        seen = False
        while xlib.XPending(self.dpy):
            xlib.XNextEvent(self.dpy, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                seen = True
        return seen

    def close(self):
        xlib.XCloseDisplay(self.dpy)


# --- /proc --------------------------------------------------------------------

def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError):
        return None


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


# --- one run ------------------------------------------------------------------

def measure(command, env, display, limit):
    """Starts the command, returns (map s, idle s, peak MiB) or None."""
    watcher = MapWatcher(display)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    map_time = None
    last_ticks, last_change = 0, 0.0
    try:
        while True:
            time.sleep(0.01)
            now = time.monotonic() - start
            if map_time is None and watcher.mapped():
                map_time = now
            ticks = cpu_ticks(process.pid)
            if ticks is None or process.poll() is not None:
                return None
            if ticks != last_ticks:
                last_ticks, last_change = ticks, now
            elif map_time is not None and now - last_change >= 0.3:
                break
            if now > limit:
                # Still busy: the figure is a lower bound, marked with ">".
                last_change = float("inf")
                break
        if map_time is None:
            map_time = float("inf")
        return map_time, last_change, peak_kib(process.pid) / 1024.0, last_ticks / TICK
    finally:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        watcher.close()


# --- the programs -------------------------------------------------------------

def orbide_command(program, path):
    home = tempfile.mkdtemp(prefix="orbide-peer-")
    shutil.copytree(os.path.join(SOURCE, "data"), home, dirs_exist_ok=True)
    os.makedirs(os.path.join(home, "Settings"), exist_ok=True)
    with open(os.path.join(home, "Settings", "Settings.INI"), "w") as f:
        f.write("[MAIN]\nFirst Start Done=1\n")
    env = {"ORBIDE_HOME": home, "HOME": home, "XDG_RUNTIME_DIR": home,
           "QT_QPA_PLATFORM": "xcb"}
    return [program] + ([path] if path else []), env, home


def geany_command(path):
    home = tempfile.mkdtemp(prefix="geany-peer-")
    env = {"HOME": home, "XDG_RUNTIME_DIR": home, "XDG_CONFIG_HOME": home}
    return ["geany", "-i", "-c", os.path.join(home, "config")] + ([path] if path else []), env, home


# --- the files ----------------------------------------------------------------

def write_text(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for n in range(lines):
            f.write(f"Line {n:07d}: the quick brown fox jumps over dog \u00e9\n")


def write_cpp(path, lines):
    block = ("/* Block {n}: geometry helpers of the drawing code, kept together\n"
             "   shared by the drawing code and by its tests */\n"
             "class Shape{n} : public Base {{ // a shape of the drawing code\n"
             "    int id; // its number among the shapes\npublic: // what callers use\n"
             "    Shape{n}(int id); // made with its number\n"
             "    virtual ~Shape{n}(); // gone with its canvas\n"
             "    double area(int scale) const; // in square units\n"
             "    void draw(Canvas& canvas, int x, int y); // at x, y\nprotected:\n"
             "    int count; // instances of the shape\nprivate:\n"
             "    double width; // in units of the canvas\n"
             "    double height; // in units of the canvas\n"
             "}};\n\ndouble Shape{n}::area(int scale) const {{ // the area, scaled\n"
             "    // scaled area of the shape, in the units of its canvas\n"
             "    if (scale > 0 && width > 0.0 && height > 0.0) {{ // a drawn shape\n"
             "        return width * height * scale * {n}; // whole units only\n    }}\n"
             "    for (int i = 0; i < count; ++i) {{ // every instance counts\n"
             "        total += compute(values[i], factor) + offsets[i] * 2; // sum\n    }}\n"
             "    return 0; // nothing drawn yet\n}}\n\n")
    written = 0
    with open(path, "w", newline="\n") as f:
        n = 0
        while written < lines:
            text = block.format(n=n)
            f.write(text)
            written += text.count("\n")
            n += 1


def write_one_line(path, size):
    piece = b"abcdefghij klmnopqrst uvwxyz0123 456789ABCD EFGHIJKLMN " * 1000
    with open(path, "wb") as f:
        left = size
        while left > 0:
            f.write(piece[:left])
            left -= len(piece)


def write_big(path, size):
    line = b"0123456789 big file line with some words in it, for the 500 MB case.\n"
    chunk = line * (4 * 1024 * 1024 // len(line))
    with open(path, "wb") as f:
        left = size
        while left > 0:
            f.write(chunk[:left])
            left -= len(chunk)


CASES = {
    "start": ("start, no file", None),
    "cpp": ("7.8 MB, 200,000-line C++", lambda p: write_cpp(p, 200000)),
    "text50": ("50 MB, 1,000,000-line text", lambda p: write_text(p, 1000000)),
    "line100": ("100 MB, one line", lambda p: write_one_line(p, 100 * 1000 * 1000)),
    "big500": ("500 MB, 7.5 million lines", lambda p: write_big(p, 500 * 1000 * 1000)),
}
SUFFIX = {"cpp": ".cpp", "text50": ".txt", "line100": ".txt", "big500": ".txt"}


# --- saving -------------------------------------------------------------------

def cp_and_fsync_seconds(source, folder, runs):
    times = []
    for _ in range(runs):
        target = os.path.join(folder, "copy.txt")
        start = time.monotonic()
        subprocess.run(["cp", source, target], check=True)
        fd = os.open(target, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)
        times.append(time.monotonic() - start)
        os.unlink(target)
    return statistics.median(times)


# --- main ---------------------------------------------------------------------

def start_display(number):
    display = f":{number}"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1366x900x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
        time.sleep(0.05)
    wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return display, [wm, server]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orbide", default=os.path.join(SOURCE, "build/bench/app/orbide"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--displays", default="85,87")
    parser.add_argument("--cases", default=",".join(CASES))
    parser.add_argument("--limit", type=float, default=180.0)
    parser.add_argument("--programs", default="orbide,geany")
    args = parser.parse_args()

    programs = args.programs.split(",")
    geany = shutil.which("geany") if "geany" in programs else None
    numbers = [int(n) for n in args.displays.split(",")]
    work = tempfile.mkdtemp(prefix="peer-files-")
    servers = []
    try:
        ours, procs = start_display(numbers[0])
        servers += procs
        theirs = None
        if geany:
            theirs, procs = start_display(numbers[1])
            servers += procs
        else:
            print("geany is not installed: OrbIDE's figures only", file=sys.stderr)

        rows = []
        for key in args.cases.split(","):
            title, make = CASES[key]
            path = None
            if make:
                path = os.path.join(work, key + SUFFIX[key])
                make(path)
            print(f"{title}: ", end="", file=sys.stderr, flush=True)
            results = {"OrbIDE": [], "Geany": []}
            for _ in range(args.runs):
                # Paired: one run of each program on the same file, in turn.
                if "orbide" in programs:
                    command, env, home = orbide_command(args.orbide, path)
                    env["DISPLAY"] = ours
                    env["PATH"] = os.environ.get("PATH", "")
                    results["OrbIDE"].append(measure(command, env, ours, args.limit))
                    shutil.rmtree(home, ignore_errors=True)
                if geany:
                    command, env, home = geany_command(path)
                    env["DISPLAY"] = theirs
                    env["PATH"] = os.environ.get("PATH", "")
                    results["Geany"].append(measure(command, env, theirs, args.limit))
                    shutil.rmtree(home, ignore_errors=True)
                print(".", end="", file=sys.stderr, flush=True)
            print(file=sys.stderr)
            medians = {}
            for name, runs in results.items():
                runs = [r for r in runs if r]
                if runs:
                    medians[name] = [statistics.median(r[i] for r in runs) for i in range(4)]
            rows.append((title, medians))
            if key == "text50":
                saved = cp_and_fsync_seconds(path, work, args.runs)
                rows.append(("cp + fsync of the 50 MB file", {"cp": [saved]}))
            if path:
                os.unlink(path)

        print()
        print("| case | Geany map / idle / CPU / peak | OrbIDE map / idle / CPU / peak |"
              " ratio map / idle / peak |")
        print("|---|---|---|---|")
        for title, medians in rows:
            if "cp" in medians:
                print(f"| {title} | {medians['cp'][0] * 1000:.0f} ms | | |")
                continue
            def ms(value):
                return f">{args.limit:.0f} s" if value == float("inf") else f"{value * 1000:.0f} ms"

            def ratio_of(ours_value, theirs_value):
                if theirs_value == float("inf"):
                    return f"<{ours_value / args.limit:.2f}x" if ours_value != float("inf") else "?"
                if ours_value == float("inf"):
                    return "?"
                return f"{ours_value / theirs_value:.2f}x"

            cells = []
            for name in ("Geany", "OrbIDE"):
                m = medians.get(name)
                cells.append(f"{ms(m[0])} / {ms(m[1])} / {m[3]:.2f} s / {m[2]:.0f} MB"
                             if m else "-")
            g, o = medians.get("Geany"), medians.get("OrbIDE")
            ratio = (f"{ratio_of(o[0], g[0])} / {ratio_of(o[1], g[1])} / {o[2] / g[2]:.2f}x"
                     if g and o else "-")
            print(f"| {title} | {cells[0]} | {cells[1]} | {ratio} |")
    finally:
        for p in servers:
            p.terminate()
            p.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
