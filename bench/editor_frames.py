#!/usr/bin/env python3
"""How soon the editor shows whole frames in a real window: the built VST3 in
tools/editorhost's window under Xvfb with twm, at each scale asked for.

  first frame   from the host asking for the editor (a fresh host process:
                fonts, looks and pictures are made for the first time) to the
                first paint of the whole window reaching the display
  reopen        the same after closing the editor and opening it again in
                the same host, as a user does
  uncover       from the X server exposing the whole editor window (as it
                does when a window over it goes away) to the editor's
                repaint of the whole window reaching the display

A frame counts when the X server has drawn it: the times come from the X
damage extension's reports on the screen, in the server's clock. Opening,
the host's window and the editor's both draw the whole area: the editor's
frame is the last whole one before the screen rests.

Each run is a fresh display and host with a settings file that opens the
editor at the scale; the figures are medians over the runs (uncover: over
every uncovering of every run). The machine's load (uptime's three figures)
is printed before and after, since the times depend on it.

    bench/editor_frames.py --host build/tools/editorhost/editorhost \\
        --plugin build/ZelQuintara2_artefacts/Release/VST3/Zel-Quintara2.vst3 [--runs 10] [--scales 100 200]
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xwindow import EditorHost, XDisplay, wait_for  # noqa: E402

# The goals, in milliseconds, by scale: first frame and uncover.
GOALS = {100: (150.0, 16.0), 200: (300.0, 40.0)}


def load_text():
    return "load %.2f %.2f %.2f" % os.getloadavg()


def write_settings(home, percent):
    folder = os.path.join(home, ".config", "Zelvane")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Zel-Quintara2.ini"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n'
                '  <VALUE name="window_scalefactor" val="%g"/>\n</PROPERTIES>\n' % (percent / 100.0))


class X11:
    """The few libX11 and libXdamage calls the measurement needs."""

    def __init__(self, display):
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        damage = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XClearArea.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                   ctypes.c_uint, ctypes.c_int]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] \
            + [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.x11, self.damage = x11, damage
        self.dpy = x11.XOpenDisplay(display.env["DISPLAY"].encode())
        if not self.dpy:
            raise RuntimeError("cannot open the display")

    def close(self):
        self.x11.XCloseDisplay(self.dpy)

    def size(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.x11.XGetGeometry(self.dpy, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                              ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        return w.value, h.value

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.x11.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                            ctypes.byref(count))
        found = [kids[i] for i in range(count.value)]
        if kids:
            self.x11.XFree(kids)
        return found

    def deepest_of_size(self, window, size):
        """The innermost window under window (or itself) of that size: the
        plug-in's own editor window, which a VST3 host embeds in its own."""
        for child in self.children(window):
            if self.size(child) == size:
                return self.deepest_of_size(child, size)
        return window


class Damage:
    """Every drawing on the screen as the X server does it: the damage
    extension's raw rectangles on the root window, each with the server's
    time (milliseconds of the monotonic clock, as Python's time.monotonic)."""

    NOTIFY, RAW_RECTANGLES = 0, 0

    def __init__(self, x):
        self.x = x
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not x.damage.XDamageQueryExtension(x.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no damage extension")
        self.event_type = event_base.value + self.NOTIFY
        x.damage.XDamageCreate(x.dpy, x.x11.XDefaultRootWindow(x.dpy), self.RAW_RECTANGLES)
        x.x11.XSync(x.dpy, 0)
        self.rects = []

    def read(self):
        """Takes the damage reported so far: (milliseconds, x, y, w, h)."""
        event = ctypes.create_string_buffer(192)
        while self.x.x11.XPending(self.x.dpy):
            self.x.x11.XNextEvent(self.x.dpy, event)
            if ctypes.c_int.from_buffer(event).value != self.event_type:
                continue
            # XDamageNotifyEvent: type, serial, send_event, display, drawable,
            # damage, level, more, timestamp, then the area (x, y, w, h).
            timestamp = ctypes.c_ulong.from_buffer(event, 56).value
            x, y = ctypes.c_short.from_buffer(event, 64).value, ctypes.c_short.from_buffer(event, 66).value
            w, h = ctypes.c_ushort.from_buffer(event, 68).value, ctypes.c_ushort.from_buffer(event, 70).value
            self.rects.append((timestamp, x, y, w, h))

    def wholes_after(self, area, after_ms):
        """The server times of the drawings since after_ms that covered the
        whole area (screen coordinates): a whole repaint comes as one or a
        few rectangles, which together must reach the area's size."""
        ax, ay, aw, ah = area
        times, covered, box = [], 0, None
        for t, x, y, w, h in self.rects:
            if (t - after_ms) % (1 << 32) > (1 << 31):
                continue  # before
            ix0, iy0, ix1, iy1 = max(x, ax), max(y, ay), min(x + w, ax + aw), min(y + h, ay + ah)
            if ix1 <= ix0 or iy1 <= iy0:
                continue
            covered += (ix1 - ix0) * (iy1 - iy0)
            box = (ix0, iy0, ix1, iy1) if box is None else (min(box[0], ix0), min(box[1], iy0),
                                                            max(box[2], ix1), max(box[3], iy1))
            if covered >= aw * ah and box == (ax, ay, ax + aw, ay + ah):
                times.append(t)
                covered, box = 0, None
        return times

    def wait_whole(self, area, after_ms, timeout=30.0):
        def found():
            self.read()
            times = self.wholes_after(area, after_ms)
            return times[0] if times else None
        return wait_for(found, timeout=timeout, what="a paint of the whole editor")

    def settled_whole(self, area, after_ms, quiet=1.5, timeout=30.0):
        """The last whole drawing of the area once none has come for quiet
        seconds: when opening, the host's window and the editor's both draw
        over the whole area, and the editor's comes last."""
        self.wait_whole(area, after_ms, timeout)
        last, since = None, time.monotonic()
        while time.monotonic() - since < quiet:
            time.sleep(0.05)
            self.read()
            times = self.wholes_after(area, after_ms)
            if times[-1] != last:
                last, since = times[-1], time.monotonic()
        return last


def server_ms(seconds):
    """A time.monotonic() time as the X server's millisecond clock."""
    return int(seconds * 1000.0) % (1 << 32)


def elapsed_ms(since_ms, until_ms):
    return float((until_ms - since_ms) % (1 << 32))


def opened_at(host):
    """When the host last asked for the editor, in its steady clock's seconds."""
    return float(host.ask("opened")[0].split()[1])


def measure(args, percent, home):
    write_settings(home, percent)
    result = {"first": None, "reopen": None, "uncover": []}
    # Room for the editor at 200 %.
    with XDisplay(2600, 1500) as display:
        x = X11(display)
        try:
            damage = Damage(x)
            with EditorHost(args.host, args.plugin, display, home) as host:
                window, view = host.window()
                opened = server_ms(opened_at(host))
                result["first"] = elapsed_ms(opened, damage.settled_whole(view, opened))

                host.ask("editor 0")
                # What closing exposed (the screen's background) is not the new editor.
                time.sleep(0.5)
                damage.read()
                damage.rects = []
                host.ask("editor 1")
                window, view = host.window()
                opened = server_ms(opened_at(host))
                result["reopen"] = elapsed_ms(opened, damage.settled_whole(view, opened))

                editor = x.deepest_of_size(int(host.ask("window")[0].split()[1]), (view[2], view[3]))
                for _ in range(args.uncovers):
                    # Nothing pending: the window has settled.
                    time.sleep(0.3)
                    damage.read()
                    damage.rects = []
                    exposed = server_ms(time.monotonic())
                    # As the server exposes a window that another one uncovers.
                    x.x11.XClearArea(x.dpy, editor, 0, 0, 0, 0, 1)
                    x.x11.XSync(x.dpy, 0)
                    result["uncover"].append(elapsed_ms(exposed, damage.wait_whole(view, exposed, timeout=10.0)))
        finally:
            x.close()
    return {k: (v / 1000.0 if isinstance(v, float) else [u / 1000.0 for u in v]) for k, v in result.items()}


def ms(seconds):
    return 1000.0 * seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--uncovers", type=int, default=5, help="uncoverings in each run")
    parser.add_argument("--scales", type=int, nargs="+", default=[100, 200], help="editor sizes in percent")
    parser.add_argument("--report-only", action="store_true", help="exit 0 whatever the figures")
    args = parser.parse_args()
    args.host, args.plugin = os.path.abspath(args.host), os.path.abspath(args.plugin)

    print("before: " + load_text())
    met = True
    for percent in args.scales:
        results = []
        for run in range(args.runs):
            home = tempfile.mkdtemp(prefix="zq-frames-home-")
            try:
                results.append(measure(args, percent, home))
            finally:
                shutil.rmtree(home, ignore_errors=True)
            r = results[-1]
            print("%d %% run %d: first frame %.1f ms, reopen %.1f ms, uncover %s ms (%s)"
                  % (percent, run + 1, ms(r["first"]), ms(r["reopen"]),
                     " ".join("%.1f" % ms(u) for u in r["uncover"]), load_text()))
        first = ms(statistics.median(r["first"] for r in results))
        reopen = ms(statistics.median(r["reopen"] for r in results))
        uncover = ms(statistics.median(u for r in results for u in r["uncover"]))
        goal = GOALS.get(percent)
        print("%d %%: median over %d runs: first frame %.1f ms, reopen %.1f ms, uncover %.1f ms%s"
              % (percent, args.runs, first, reopen, uncover,
                 " (goals: first frame < %g ms, uncover < %g ms)" % goal if goal else ""))
        if goal:
            met = met and first < goal[0] and uncover < goal[1]
    print("after: " + load_text())
    return 0 if args.report_only or met else 1


if __name__ == "__main__":
    sys.exit(main())
