#!/usr/bin/env python3
"""The editor's size as a host sees it: tools/editorhost, hosting the built
VST2 (sizing its window from effEditGetRect) or VST3 (asking the view's
size, checking it through checkSizeConstraint). At scales from 50 % to
200 %, opened and opened again, and after the Resize menu's 70 %, the host's
window, the size reported and the plug-in's own X window are the scale's one
size, and the editor paints all of it (no row of the wrapper's black at its
bottom or right edge).

    window_size_checks.py CHECK --host editorhost --plugin X.so --scratch DIR
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import write_scale  # noqa: E402
from editor_window_checks import MENU_BORDER, MENU_BUTTON, changed_region, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

SCALES = (0.5, 0.7, 1.0, 1.3, 2.0)
DESIGN = (1140, 650)


def plugin_window_size(display, top):
    """The size of the innermost window under the host's top-level one."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", str(top)], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    deepest, size = -1, None
    for line in tree.splitlines():
        m = re.match(r"(\s*)0x[0-9a-f]+ .*?\s(\d+)x(\d+)\+-?\d+\+-?\d+\s", line)
        if m and len(m.group(1)) > deepest and (int(m.group(2)), int(m.group(3))) != (1, 1):
            deepest, size = len(m.group(1)), (int(m.group(2)), int(m.group(3)))
    return size


def size_for_scale(scale):
    """The one size of a scale: the width to the nearest pixel, the height
    the least that shows the whole design at that width's scale."""
    width = int(DESIGN[0] * scale + 0.5)
    return width, -(-width * DESIGN[1] // DESIGN[0])


def look(display, host, expected, scratch, name, failures):
    """Holds the host's window, the size reported and the plug-in's window to
    the expected size, and the editor's edges to being painted."""
    def settled():
        frame, view = host.window()
        return (frame, view) if view[2:] == expected or time.monotonic() > give_up else None
    give_up = time.monotonic() + 10
    frame, view = wait_for(settled, what="the editor at %dx%d" % expected)
    top = int(host.ask("window")[0].split()[1])
    own = plugin_window_size(display, top)
    image = display.settled_screenshot()
    image.write_png(os.path.join(scratch, name + ".png"))
    edges = [(x, view[1] + view[3] - 1) for x in range(view[0], view[0] + view[2])] \
        + [(view[0] + view[2] - 1, y) for y in range(view[1], view[1] + view[3])]
    black = sum(1 for p in edges if image.pixel(*p) == 0)
    print("%s: host window %dx%d, reported %dx%d, plug-in window %r, the scale's size %dx%d, %d black edge pixels"
          % (name, frame[2], frame[3], view[2], view[3], own, expected[0], expected[1], black))
    for what, size in (("the host's window", tuple(frame[2:])), ("the size reported", tuple(view[2:])),
                       ("the plug-in's window", own)):
        if size != expected:
            failures.append("%s: %s is %r, not %dx%d" % (name, what, size, expected[0], expected[1]))
    if black > len(edges) // 10:
        failures.append("%s: %d of %d edge pixels unpainted" % (name, black, len(edges)))
    return view


def choose_resize_item(display, view, percent):
    """Menu, then Resize, then the item, with the pointer."""
    before = display.settled_screenshot()
    menu_at = to_screen(view, MENU_BUTTON)
    display.move(*menu_at)
    time.sleep(0.5)
    display.click(*menu_at)
    menu, with_menu = changed_region(display, before, "the main menu to open", menu_at, view)
    item_height = int(0.024 * view[2])
    separator = item_height // 10
    # Rows: Initialize, sep, Set Folder, Open Folder, sep, Color Mode, sep, Resize.
    resize_y = menu[1] + MENU_BORDER + 4 * item_height + 3 * separator + item_height // 2
    display.move(menu[0] + menu[2] // 2, resize_y)
    submenu, _ = changed_region(display, with_menu, "the Resize submenu to open",
                                (menu[0] + menu[2] + 1, resize_y - item_height), view)
    item_y = submenu[1] + MENU_BORDER + (percent - 50) // 10 * item_height + item_height // 2
    display.move(submenu[0] + submenu[2] // 2, submenu[1] + MENU_BORDER + item_height // 2)
    display.move(submenu[0] + submenu[2] // 2, item_y)
    time.sleep(0.3)
    display.click(submenu[0] + submenu[2] // 2, item_y)


def check_sizes(args):
    failures = []
    for scale in SCALES:
        percent = round(scale * 100)
        home = os.path.join(args.scratch, "home-%d" % percent)
        write_scale(home, scale)
        expected = size_for_scale(scale)
        with XDisplay(2400, 1400) as display, EditorHost(args.host, args.plugin, display, home) as host:
            look(display, host, expected, args.scratch, "scale-%d" % percent, failures)
            # Opened again at the scale the first editor stored.
            host.ask("editor 0")
            host.ask("editor 1")
            wait_for(lambda: host.editor_view()[2] > 0, what="the editor window again")
            look(display, host, expected, args.scratch, "scale-%d-reopened" % percent, failures)

    home = os.path.join(args.scratch, "home-menu")
    write_scale(home, 1.0)
    with XDisplay(2400, 1400) as display, EditorHost(args.host, args.plugin, display, home) as host:
        view = look(display, host, DESIGN, args.scratch, "menu-before", failures)
        choose_resize_item(display, view, 70)
        look(display, host, size_for_scale(0.7), args.scratch, "menu-70", failures)
    assert not failures, "; ".join(failures)


if __name__ == "__main__":
    run_checks({"vst2_window_sizes": check_sizes, "vst3_window_sizes": check_sizes})
