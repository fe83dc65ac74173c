"""Real windows for the editor tests: an Xvfb display with twm, the editor
host, pointer and key events through xdotool and screenshots through xwd.

Every later editor check builds on these pieces:

    with XDisplay() as display, EditorHost(host, plugin, display, home) as host:
        view = host.editor_view()          # (x, y, w, h) on the screen
        display.click(x, y)
        image = display.screenshot()       # image.pixel(x, y) -> 0xRRGGBB
"""

import argparse
import array
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Windows go where they ask, without a title bar or border, so the window
# manager's frame never shifts the client from the position JUCE gave it.
TWMRC = """RandomPlacement
UsePPosition "on"
NoGrabServer
NoTitle
BorderWidth 0
"""


def wait_for(condition, timeout=30.0, what="a condition"):
    """Polls until condition() is true; raises after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.05)


def click_until(display, point, condition, what, untouched=lambda: True, attempts=3, timeout=10.0):
    """Clicks at point until condition() holds. On a loaded machine a click
    now and then is lost before the window sees it; a click whose effect has
    not shown within timeout seconds is made again, but only while
    untouched() says it has had no effect at all, so a late toggle is never
    clicked back."""
    for attempt in range(attempts):
        display.click(*point)
        try:
            return wait_for(condition, timeout=timeout, what=what)
        except TimeoutError:
            if attempt == attempts - 1 or not untouched():
                raise


def fixture_rects(home, file_name):
    """The named rectangles a fixture plug-in writes into its home folder, one
    "name x y w h" line each (editor coordinates at 100 %)."""
    path = os.path.join(home, file_name)
    wait_for(lambda: os.path.exists(path), what="the fixture's " + file_name)
    rects = {}
    with open(path) as f:
        for line in f:
            name, *numbers = line.split()
            rects[name] = tuple(int(n) for n in numbers)
    return rects


class Image:
    """A screenshot: width, height and 0xRRGGBB pixels in rows."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def pixel(self, x, y):
        return self.pixels[y * self.width + x]

    def crop(self, x, y, w, h):
        rows = [self.pixels[(y + r) * self.width + x:(y + r) * self.width + x + w] for r in range(h)]
        return Image(w, h, [p for row in rows for p in row])

    def changed_area(self, other, within=None):
        """Bounding box (x, y, w, h) of the pixels that differ (only those
        inside the area within, when given), or None."""
        x0, y0, w, h = within if within is not None else (0, 0, self.width, self.height)
        xs, ys = [], []
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = y * self.width
            for x in range(max(0, x0), min(self.width, x0 + w)):
                if self.pixels[row + x] != other.pixels[row + x]:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def write_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            row = self.pixels[y * self.width:(y + 1) * self.width]
            if sys.byteorder == "little":
                # Native words hold B, G, R, 0: picked out a channel at a time.
                words = array.array("I", row).tobytes()
                rgb = bytearray(3 * self.width)
                for channel in range(3):
                    rgb[channel::3] = words[2 - channel::4]
                raw += rgb
            else:
                for p in row:
                    raw += bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
            f.write(chunk(b"IEND", b""))


def parse_xwd(data):
    """Reads a TrueColor ZPixmap dump (24 or 32 bits a pixel) as xwd writes it."""
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    red_mask, green_mask, blue_mask = header[14], header[15], header[16]
    ncolors = header[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError("only 24- and 32-bit screenshots are read, got %d" % bits_per_pixel)
    step = bits_per_pixel // 8
    offset = header_size + ncolors * 12
    fmt = "<" if byte_order == 0 else ">"

    def shift_of(mask):
        return (mask & -mask).bit_length() - 1

    if (bits_per_pixel, red_mask, green_mask, blue_mask) == (32, 0xFF0000, 0xFF00, 0xFF) \
            and (fmt == "<") == (sys.byteorder == "little"):
        # The usual dump: a pixel is the machine's own 32-bit word, its top
        # byte unused. Read whole, without a loop in Python, it takes a
        # fraction of the time.
        raw = bytearray(b"".join(data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
                                 for y in range(height)))
        raw[3::4] = bytes(width * height)
        return Image(width, height, array.array("I", raw))

    rs, gs, bs = shift_of(red_mask), shift_of(green_mask), shift_of(blue_mask)
    if (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF) and byte_order == 0 \
            and sys.byteorder == "little":
        # The usual layout, 0xRRGGBB in 3 or 4 little-endian bytes: each row is
        # widened to native words at once, which keeps screenshots quick.
        pixels = []
        for y in range(height):
            row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
            wide = bytearray(width * 4)
            for byte in range(3):
                wide[byte::4] = row[byte::step]
            pixels.extend(array.array("I", bytes(wide)))
        return Image(width, height, pixels)
    pixels = []
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        for x in range(width):
            v = int.from_bytes(row[x * step:(x + 1) * step], "little" if fmt == "<" else "big")
            pixels.append((((v & red_mask) >> rs) << 16) | (((v & green_mask) >> gs) << 8) | ((v & blue_mask) >> bs))
    return Image(width, height, pixels)


class XDisplay:
    """Xvfb on a free display number with twm managing its windows."""

    def __init__(self, width=1600, height=1200):
        self.size = (width, height)
        # A screen that never holds still (an LFO or the step lights moving)
        # is taken as settled after this many seconds.
        self.settle_limit = float("inf")
        self.procs = []
        self.folder = tempfile.mkdtemp(prefix="zq-x-")

    def __enter__(self):
        for tool in ("Xvfb", "twm", "xdotool", "xwd", "xwininfo", "xprop"):
            if shutil.which(tool) is None:
                raise RuntimeError(tool + " is not installed (scripts/setup.sh installs it)")
        try:
            self._start()
        except Exception:
            # Nothing of a display that failed to come up is left running.
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        # Displays from :90 up: a program that finds no DISPLAY (JUCE then
        # tries :0) never meets one of ours. Xvfb writes the number once it
        # accepts connections, and nothing when the number is taken.
        number = ""
        for candidate in range(90, 190):
            if os.path.exists("/tmp/.X11-unix/X%d" % candidate) or os.path.exists("/tmp/.X%d-lock" % candidate):
                continue
            read_end, write_end = os.pipe()
            try:
                xvfb = subprocess.Popen(
                    ["Xvfb", ":%d" % candidate, "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.size,
                     "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            finally:
                os.close(write_end)
            with os.fdopen(read_end) as numbers:
                number = numbers.readline().strip()
            if number.isdigit():
                self.procs.append(xvfb)
                break
            xvfb.wait()
        if not number.isdigit():
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        twmrc = os.path.join(self.folder, "twmrc")
        with open(twmrc, "w") as f:
            f.write(TWMRC)
        # A window mapped before twm has set up misses the atoms it creates
        # (JUCE then fails on a property of atom 0); twm's colours on the root
        # window show it is managing. A twm that ended before it managed (it
        # can lose its first connection on a loaded machine) is started again.
        managing = lambda: "_MIT_PRIORITY_COLORS" in subprocess.run(  # noqa: E731
            ["xprop", "-root"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        for attempt in range(3):
            twm = subprocess.Popen(["twm", "-f", twmrc], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.procs.append(twm)
            if wait_for(lambda: managing() or twm.poll() is not None, what="twm") and managing():
                break
        else:
            raise RuntimeError("twm did not start on " + self.name)
        wait_for(lambda: self.xdotool("getmouselocation", check=False).returncode == 0, what="the display")

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.folder, ignore_errors=True)

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def pointer(self):
        out = self.xdotool("getmouselocation").stdout.split()
        return int(out[0].split(":")[1]), int(out[1].split(":")[1])

    def move(self, x, y):
        # --sync waits for the pointer to move, so it is not asked to stay put.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def drag(self, start, end, steps=12, hold=0.0, rest=0.0):
        """Presses at start, holds it for hold seconds, moves to end in
        steps, rests there for rest seconds and releases."""
        self.move(*start)
        self.xdotool("mousedown", 1)
        time.sleep(hold)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.03)
        time.sleep(rest)
        self.xdotool("mouseup", 1)

    def key(self, *names):
        self.xdotool("key", *names)

    def screenshot(self):
        # xwd fails when a window goes away while it reads the screen (a drag
        # image ending, a menu closing): the next try sees the settled screen.
        for attempt in range(5):
            result = subprocess.run(["xwd", "-root", "-silent"], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if result.returncode == 0:
                return parse_xwd(result.stdout)
            time.sleep(0.1)
        raise RuntimeError("xwd failed: " + result.stderr.decode(errors="replace"))

    def settled_screenshot(self, timeout=10.0, quiet=1.0):
        """A screenshot once the screen has stayed the same for quiet seconds
        (the window has painted; a window still being built may pause for
        less between its steps), or the last one after timeout seconds (at
        most settle_limit)."""
        since = time.monotonic()
        last = self.screenshot()
        end = since + min(timeout, self.settle_limit)
        while time.monotonic() < end:
            time.sleep(0.15)
            taken = time.monotonic()
            current = self.screenshot()
            if current.pixels != last.pixels:
                last, since = current, taken
            elif taken - since >= quiet:
                return current
        return last


class HostEnded(RuntimeError):
    """The host ended before it answered; output is what it wrote on stderr."""

    def __init__(self, output):
        super().__init__("editorhost ended: " + output)
        self.output = output


class EditorHost:
    """tools/editorhost running on the display, answering on its pipes."""
    # Seconds until the host says it is ready.
    start_timeout = 60

    def __init__(self, host, plugin, display, home, extra=(), env=None):
        self.args = [host, "--plugin", plugin] + list(extra)
        self.display = display
        self.home = home
        self.extra_env = dict(env or {})

    def __enter__(self):
        os.makedirs(os.path.join(self.home, ".config"), exist_ok=True)
        env = dict(self.display.env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   **self.extra_env)
        self.proc = subprocess.Popen(self.args, env=env, cwd=self.home, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        first = self._read_answer(self.start_timeout)
        if first != ["ready"]:
            raise RuntimeError("editorhost did not start: %r %s" % (first, self.proc.stderr.read()))
        wait_for(lambda: self.editor_view()[2] > 0, what="the editor window")
        return self

    def __exit__(self, *exc):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.flush()
            self.proc.wait(20)
        except Exception:
            self.proc.kill()
            self.proc.wait()

    def _read_answer(self, timeout=20):
        lines = []
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            line = self.proc.stdout.readline()
            if line == "":
                raise HostEnded(self.proc.stderr.read())
            line = line.rstrip("\n")
            if line == ".":
                return lines
            lines.append(line)
        raise TimeoutError("editorhost did not answer")

    def ask(self, command):
        try:
            self.proc.stdin.write(command + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            # Say how the host ended (a signal is a crash) and what it printed.
            code = self.proc.wait(5)
            raise RuntimeError("editorhost ended with %d before %r: %s" % (code, command, self.proc.stderr.read()))
        answer = self._read_answer()
        if answer and answer[0].startswith("error"):
            raise RuntimeError(answer[0])
        return answer

    def window(self, number=0):
        """((x, y, w, h) of the top-level window, (x, y, w, h) of the editor view),
        on the screen as the X server places them (of the instance number)."""
        words = self.ask("window %d" % number)[0].split()
        numbers = [int(w) for w in words if w.lstrip("-").isdigit()]
        window_id, width, height = numbers[:3]
        view = numbers[3:7]
        # xwininfo translates through the window manager's frame correctly.
        info = subprocess.run(["xwininfo", "-id", str(window_id)], env=self.display.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout
        field = lambda name: int(info.split(name)[1].split()[0])  # noqa: E731
        x, y = field("Absolute upper-left X:"), field("Absolute upper-left Y:")
        return (x, y, width, height), (x + view[0], y + view[1], view[2], view[3])

    def editor_view(self):
        return self.window()[1]

    def settings(self):
        """The plug-in's settings file as a dict (empty while it has none)."""
        path = os.path.join(self.home, ".config", "Zelvane", "Zel-Quintara2.ini")
        if not os.path.exists(path):
            return {}
        import xml.etree.ElementTree as ET
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            return {}
        return {v.get("name"): v.get("val") for v in root.iter("VALUE")}

    def state_document(self, name="state.xml"):
        path = self.ask("state " + name)[0].split(" ", 1)[1]
        import xml.etree.ElementTree as ET
        return ET.parse(path).getroot()


def run_checks(checks):
    """The command line of a file of window checks:
    CHECK --host editorhost --plugin X.vst3 --scratch DIR. Each check gets a
    fresh scratch folder with an empty home in it."""
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(checks))
    for option in ("--host", "--plugin", "--scratch"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    args.host, args.plugin, args.scratch = (os.path.abspath(p) for p in (args.host, args.plugin, args.scratch))
    # A check drives a real window with real events against the clock; on a
    # loaded machine one may lose a race with the display now and then. It
    # runs once more on a fresh display and host, after saying loudly what
    # failed, and its first screenshots are kept beside: a fault in the
    # plug-in fails both times.
    for args.attempt in (1, 2):
        first = args.scratch + "-first-attempt"
        if args.attempt == 1:
            shutil.rmtree(first, ignore_errors=True)
        else:
            shutil.move(args.scratch, first)
        shutil.rmtree(args.scratch, ignore_errors=True)
        os.makedirs(args.scratch)
        args.home = os.path.join(args.scratch, "home")
        os.makedirs(args.home)
        started = time.monotonic()
        try:
            checks[args.check](args)
        except Exception:
            if args.attempt == 2:
                raise
            import traceback
            traceback.print_exc()
            print("%s FAILED on its first attempt after %.1f s (screenshots kept in %s); running it once more"
                  % (args.check, time.monotonic() - started, first))
            continue
        print("%s passed in %.1f s%s" % (args.check, time.monotonic() - started,
                                          " on its second attempt" if args.attempt == 2 else ""))
        return


def selection_text(display, selection, target, timeout=5.0):
    """What the owner of an X selection gives for the target type (the text
    of its answer), or None when it has no owner or does not answer; read
    through libX11 as any drop target would ask for it."""
    import ctypes
    import ctypes.util

    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 \
        + [ctypes.c_ulong] * 2
    x11.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    dpy = x11.XOpenDisplay(display.env["DISPLAY"].encode())
    if not dpy:
        raise RuntimeError("cannot open the display")
    try:
        atom = lambda name: x11.XInternAtom(dpy, name.encode(), 0)  # noqa: E731
        selection_atom, target_atom, property_atom = atom(selection), atom(target), atom("ZQ_SELECTION")
        if x11.XGetSelectionOwner(dpy, selection_atom) == 0:
            return None
        window = x11.XCreateSimpleWindow(dpy, x11.XDefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)
        x11.XConvertSelection(dpy, selection_atom, target_atom, property_atom, window, 0)
        x11.XFlush(dpy)
        event = ctypes.create_string_buffer(192)
        selection_notify = 31
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if x11.XPending(dpy) == 0:
                time.sleep(0.02)
                continue
            x11.XNextEvent(dpy, event)
            if ctypes.c_int.from_buffer(event).value != selection_notify:
                continue
            # XSelectionEvent: type, serial, send_event, display, requestor,
            # selection, target, property, time.
            fields = (ctypes.c_ulong * 9).from_buffer(event)
            if fields[7] == 0:
                return None
            kind, fmt = ctypes.c_ulong(), ctypes.c_int()
            count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            x11.XGetWindowProperty(dpy, window, property_atom, 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                   ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
            if not data.value:
                return None
            text = ctypes.string_at(data.value, count.value * max(fmt.value, 8) // 8).decode(errors="replace")
            x11.XFree(data)
            return text
        return None
    finally:
        x11.XCloseDisplay(dpy)
