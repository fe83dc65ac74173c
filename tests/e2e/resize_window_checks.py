#!/usr/bin/env python3
"""What the window system shows of a host's window resized from outside
before anyone paints: the host's message thread (which the embedded VST3
editor shares) is held asleep while the host's window and the editor's own X
window grow through real X requests, and the screen is read meanwhile. The
editor's new area must show its backdrop at once: never the host's grey, nor
what the screen held there before.

    resize_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import EditorHost, XDisplay, run_checks  # noqa: E402

# The colour the editor host gives its window, as a toolkit's window has one.
HOST_GREY = 0x808080
# The editor's backdrop in the default colour mode (theme colour 1).
BACKDROP = 0x464B58
GROWTH = (160, 90)
HOLD_MS = 2500


def editor_x_windows(display, top, size):
    """The windows of the editor's size under the host's top-level one, outer
    first: the host's embedding window and the plug-in's own, innermost."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", str(top)], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    found = []
    for line in tree.splitlines():
        m = re.match(r"\s*(0x[0-9a-f]+) .*?\s(\d+)x(\d+)\+-?\d+\+-?\d+\s", line)
        if m and (int(m.group(2)), int(m.group(3))) == size:
            found.append(m.group(1))
    if not found:
        raise RuntimeError("no window of the editor's size %r under %d:\n%s" % (size, top, tree))
    return found


def check_grown_before_painting(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        frame, view = host.window()
        display.settled_screenshot().write_png(os.path.join(args.scratch, "before.png"))
        top = int(host.ask("window")[0].split()[1])
        windows = editor_x_windows(display, top, (view[2], view[3]))
        width, height = view[2] + GROWTH[0], view[3] + GROWTH[1]

        host.ask("hold %d" % HOLD_MS)
        started = time.monotonic()
        display.xdotool("windowsize", top, frame[2] + GROWTH[0], frame[3] + GROWTH[1])
        # As the host would grow its embedding window and the plug-in its own.
        for window in windows:
            display.xdotool("windowsize", window, width, height)
        time.sleep(0.3)
        held = display.screenshot()
        assert time.monotonic() - started < HOLD_MS / 1000.0, "the screen was read after the hold"
        held.write_png(os.path.join(args.scratch, "held.png"))

        # The editor's new strips, right of and below its old area.
        new_area = [(x, y) for y in range(view[1], view[1] + height) for x in range(view[0], view[0] + width)
                    if x >= view[0] + view[2] or y >= view[1] + view[3]]
        grey = sum(1 for p in new_area if held.pixel(*p) == HOST_GREY)
        colours = {held.pixel(*p) for p in new_area}
        print("new area %d pixels: %d of the host's grey, colours %s"
              % (len(new_area), grey, ", ".join("0x%06x" % c for c in sorted(colours)[:6])))
        assert grey == 0, "%d pixels of the editor's new area show the host's grey before any paint" % grey
        assert colours == {BACKDROP}, "the editor's new area does not show the backdrop before any paint"

        time.sleep(HOLD_MS / 1000.0)
        display.settled_screenshot().write_png(os.path.join(args.scratch, "after.png"))


if __name__ == "__main__":
    run_checks({"resize_window_backdrop_before_paint": check_grown_before_painting})
