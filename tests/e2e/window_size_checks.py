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


def window_info(display, window, *keys):
    info = subprocess.run(["xwininfo", "-id", str(window)], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    return tuple(int(re.search(r"%s: +(-?\d+)" % key, info).group(1)) for key in keys)


def window_size(display, window):
    return window_info(display, window, "Width", "Height")


def window_origin(display, window):
    return window_info(display, window, "Absolute upper-left X", "Absolute upper-left Y")


def check_follows_host(args):
    """A VST2 in a host of the plain X kind (tests/e2e/vst2_window_host.py),
    its window resized from outside, wider and narrower, as a user resizes a
    host's window: the editor takes the new width at its own height and tells
    the host, which sizes its window to that, and the sizes then hold still.
    With a margin of the host's own below the editor (Ardour's is 6 pixels)
    and without, the plug-in's window is the editor's size and fills the
    host's window but for that margin, and neither the editor's edges nor the
    margin show the host's black."""
    failures = []
    host_script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vst2_window_host.py")
    for margin in (0, 6):
        home = os.path.join(args.scratch, "home-margin-%d" % margin)
        write_scale(home, 1.0)
        env_home = dict(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        with XDisplay(2400, 1400) as display:
            host = subprocess.Popen([sys.executable, host_script, args.plugin, str(margin)],
                                    env=dict(display.env, **env_home), stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, text=True)
            try:
                line = host.stdout.readline().split()
                assert line[:1] == ["window"], "the host opened no editor: %r" % line
                window = int(line[1])
                # (width, height) given from outside; no width: the bottom edge alone moved.
                for step, (width, height) in enumerate(((None, None), (1400, 800), (900, 800), (1710, 800),
                                                        (None, 1100))):
                    if step:
                        width = width or window_size(display, window)[0]
                        display.xdotool("windowsize", str(window), str(width), str(height))
                    else:
                        width = DESIGN[0]
                    if step == 4:
                        # The height leads: the width that goes with it, and its own height.
                        width = int((height - margin) * DESIGN[0] / DESIGN[1] + 0.5)
                    name = "margin-%d-step-%d-%d" % (margin, step, width)
                    expected = (width, -(-width * DESIGN[1] // DESIGN[0]))
                    host_expected = (expected[0], expected[1] + margin)

                    def settled():
                        own = plugin_window_size(display, window)
                        return own if own == expected and window_size(display, window) == host_expected else None
                    try:
                        wait_for(settled, timeout=10, what=name)
                    except Exception:
                        pass
                    time.sleep(1.0)  # sizes that still move would run on
                    own, outer = plugin_window_size(display, window), window_size(display, window)
                    image = display.settled_screenshot()
                    image.write_png(os.path.join(args.scratch, name + ".png"))
                    x0, y0 = window_origin(display, window)
                    # The editor's last row and column, and the host's strip under it.
                    edges = [(x, y) for x in range(x0, x0 + outer[0])
                             for y in range(y0 + outer[1] - margin - 1, y0 + outer[1])] \
                        + [(x0 + outer[0] - 1, y) for y in range(y0, y0 + outer[1] - margin)]
                    edges = [(x, y) for x, y in edges if 0 <= x < display.size[0] and 0 <= y < display.size[1]]
                    black = sum(1 for p in edges if image.pixel(*p) == 0)
                    print("%s: host window %r at %r, plug-in window %r, expected %r, %d black edge pixels"
                          % (name, outer, (x0, y0), own, expected, black))
                    if own != expected or outer != host_expected:
                        failures.append("%s: plug-in window %r in the host's %r, not %r in %r"
                                        % (name, own, outer, expected, host_expected))
                    if black > len(edges) // 10:
                        failures.append("%s: %d of %d edge pixels black" % (name, black, len(edges)))
            finally:
                host.stdin.close()
                try:
                    host.wait(10)
                except subprocess.TimeoutExpired:
                    host.kill()
                    host.wait()
    assert not failures, "; ".join(failures)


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
    run_checks({"vst2_window_sizes": check_sizes, "vst3_window_sizes": check_sizes,
                "vst2_window_follows_host": check_follows_host})
