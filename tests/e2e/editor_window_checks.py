#!/usr/bin/env python3
"""Real-window checks of the plug-in's editor: the built VST3 opened by
tools/editorhost in a top-level window under Xvfb with twm, driven by real
pointer events (xdotool), checked through the settings file, the host's view
of the plug-in and the screen's pixels.

    editor_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

DESIGN_WIDTH = 1140

# Design coordinates of what the checks click and probe (the editor lays its
# content out at 1140 by 650 and draws it scaled by width / 1140).
MENU_BUTTON = (52, 13)
SEQUENCER_PROBE = (100, 200)
# Theme colour 13 (the sequencer area's fill) in the default and black modes.
SEQUENCER_FILL = {1: 0x1F2228, 4: 0x242529}
# "Resize" and "Color Mode" are rows of the main menu; rows are the menu's
# standard height (0.024 x editor width) high, separators a tenth of that.
MENU_BORDER = 2
COLOUR_MODE_ROW_TOP = lambda item: 3 * item + 2 * (item // 10)  # noqa: E731


def to_screen(view, design_point):
    scale = view[2] / DESIGN_WIDTH
    return (view[0] + int(design_point[0] * scale), view[1] + int(design_point[1] * scale))


def save(image, scratch, name):
    path = os.path.join(scratch, name + ".png")
    image.write_png(path)
    print("screenshot:", path)


def painted(display, point, colour, what):
    """A settled screenshot once the point shows the colour."""
    def shows():
        image = display.settled_screenshot()
        return image if image.pixel(*point) == colour else None
    return wait_for(shows, what=what + " (0x%06x at %r)" % (colour, point))


def changed_region(display, before, what, start, view, timeout=30.0):
    """Waits for a popup to appear over the editor view, below and right of
    start (where menus open); returns (its area, the screenshot). The window
    manager's frame, which changes with the focus, is left out."""
    result = {}
    x0, y0 = max(start[0] - 2, view[0] + 2), max(start[1] - 2, view[1] + 2)
    within = (x0, y0, view[0] + view[2] - 2 - x0, view[1] + view[3] - 2 - y0)

    def changed():
        now = display.settled_screenshot(2.0)
        area = before.changed_area(now, within)
        if area is not None and area[2] > 20 and area[3] > 20:
            result["area"], result["image"] = area, now
            return True
        return False

    wait_for(changed, timeout, what)
    return result["area"], result["image"]


def check_colour_mode(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        assert view[2:] == (1140, 650), "editor opened at %r, not the stored 100 %%" % (view,)
        probe = to_screen(view, SEQUENCER_PROBE)

        # A busy machine may show the window well before the editor has painted it.
        unhovered = painted(display, probe, SEQUENCER_FILL[1], "the editor to paint in the default colour mode")

        # Hover the Menu button first so the click changes only the popup.
        menu_at = to_screen(view, MENU_BUTTON)
        display.move(*menu_at)
        button_area = (menu_at[0] - 40, menu_at[1] - 15, 80, 30)
        wait_for(lambda: unhovered.changed_area(display.screenshot(), button_area) is not None,
                 what="the Menu button to show the hover")
        before = display.settled_screenshot()
        save(before, args.scratch, "before")

        display.click(*menu_at)
        menu, with_menu = changed_region(display, before, "the main menu to open", menu_at, view)
        save(with_menu, args.scratch, "main-menu")
        item_height = int(0.024 * view[2])
        separator = item_height // 10
        # Rows: Initialize, sep, Set Folder, Open Folder, sep, Color Mode.
        colour_row_y = menu[1] + MENU_BORDER + 3 * item_height + 2 * separator + item_height // 2
        display.move(menu[0] + menu[2] // 2, colour_row_y)
        submenu, with_sub = changed_region(display, with_menu, "the Color Mode submenu to open",
                                           (menu[0] + menu[2] + 1, colour_row_y - item_height), view)
        save(with_sub, args.scratch, "colour-submenu")
        assert submenu[0] >= menu[0] + menu[2] // 2, "submenu %r not beside the menu %r" % (submenu, menu)

        # "Black" is the second item: colour mode 4.
        black_y = submenu[1] + MENU_BORDER + item_height + item_height // 2
        display.move(submenu[0] + submenu[2] // 2, submenu[1] + MENU_BORDER + item_height // 2)
        display.click(submenu[0] + submenu[2] // 2, black_y)

        wait_for(lambda: host.settings().get("colormode") == "4", what="colormode 4 in the settings file")
        after = painted(display, probe, SEQUENCER_FILL[4], "the editor to repaint in the black mode")
        save(after, args.scratch, "after")
        assert after.pixel(*probe) != before.pixel(*probe)
    print("colour mode chosen with clicks: setting and pixels changed")


def check_resize_corner(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        frame, view = host.window()
        assert view[2:] == (1140, 650), view
        before = display.settled_screenshot()
        save(before, args.scratch, "before")

        # The resizer sits in the editor's bottom-right corner.
        corner = (view[0] + view[2] - 4, view[1] + view[3] - 4)
        display.drag(corner, (corner[0] + 200, corner[1] + 114))

        def grown():
            v = host.editor_view()
            return v if v[2] > 1250 else None

        grown_view = wait_for(grown, what="the editor to grow")
        width, height = grown_view[2], grown_view[3]
        assert abs(width / height - 1140 / 650) < 0.01, "aspect ratio lost: %dx%d" % (width, height)
        new_frame = host.window()[0]
        assert new_frame[2] >= width and new_frame[3] >= height, "window %r smaller than its editor" % (new_frame,)

        expected = width / DESIGN_WIDTH
        wait_for(lambda: abs(float(host.settings().get("window_scalefactor", "0")) - expected) < 1e-3,
                 what="window_scalefactor %.4f in the settings file" % expected)

        # The content follows: the sequencer area's probe lands on its fill at the new scale.
        after = display.settled_screenshot()
        save(after, args.scratch, "after")
        probe = to_screen(grown_view, SEQUENCER_PROBE)
        assert after.pixel(*probe) == SEQUENCER_FILL[1], "content not drawn at the new scale"
        bottom_probe = to_screen(grown_view, (1000, 600))
        assert after.pixel(*bottom_probe) == SEQUENCER_FILL[1], "rack slot not drawn at the new scale"
    print("resized by the corner to %dx%d, scale %.4f stored" % (width, height, expected))


CHECKS = {
    "editor_window_colour_mode": check_colour_mode,
    "editor_window_resize_corner": check_resize_corner,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
