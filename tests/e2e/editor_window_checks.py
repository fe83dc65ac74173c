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


# The sequencer-mode panel lies at (0, 24) of the design; its mode selector
# at (196, 352) in it, with "ACID" at (9, 5) and "HEXA" at (56, 30), each 46 by 21.
ACID_BUTTON = (196 + 9 + 23, 24 + 352 + 5 + 10)
HEXA_BUTTON = (196 + 56 + 23, 24 + 352 + 30 + 10)
# The first modulation unit's window button in the modulation section, and
# the window's default place (522 by 276 at (309, 70)) with its close button
# at the right end of its 26-pixel title bar.
MOD1_WINDOW_BUTTON = (436 + 39, 24 + 354 + 13)
MOD_WINDOW = (309, 70, 522, 276)
MOD_WINDOW_CLOSE = (309 + 522 - 1 - 15, 70 + 1 + 13)
# The recorder in the rack's slot at (0, 441): folded, its fold button; full,
# at (887, 9) in the slot with its record button, length knob and drag icon.
RECORDER_FOLD_MINIMISED = (1107 + 11, 441 + 9 + 18)
RECORD_BUTTON = (887 + 29 + 35, 441 + 9 + 48 + 26)
LENGTH_KNOB = (887 + 138 + 40, 441 + 9 + 71 + 12)
DRAG_ICON = (887 + 24, 441 + 9 + 118, 54, 42)
HEXA_PITCHES = 7


def parameter(host, name):
    """(value 0..1, text) of the plug-in's parameter with that name, as the host sees it."""
    for line in host.ask("params")[1:]:
        fields = line.split("\t")
        if len(fields) >= 4 and fields[1] == name:
            return float(fields[2]), fields[3]
    raise KeyError(name)


def note_ons(host):
    """The keys of the Note Ons played since the last ask."""
    keys = []
    for line in host.ask("midi")[1:]:
        words = [int(w) for w in line.split()]
        if len(words) >= 4 and words[1] & 0xF0 == 0x90 and words[3] > 0:
            keys.append(words[2])
    return keys


def keys_played(host, count=6, timeout=20.0):
    """The next count Note Ons, once they have played."""
    keys = []
    wait_for(lambda: keys.extend(note_ons(host)) or len(keys) >= count, timeout, "%d notes to play" % count)
    return keys


def click_mode(display, host, view, button, mode_value, key, scratch, name):
    display.click(*to_screen(view, button))
    wait_for(lambda: abs(parameter(host, "SEQ Mode")[0] - mode_value) < 1e-6,
             what="SEQ Mode %.1f after the click" % mode_value)
    note_ons(host)  # what the old mode played
    keys = keys_played(host)
    save(display.settled_screenshot(), scratch, name)
    assert set(keys[-4:]) == {key}, "after the click the plug-in played %r, not key %d" % (keys, key)


def check_seq_mode(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        # Hexa's seven pitches a fifth up, so the two modes play different keys.
        for i in range(1, HEXA_PITCHES + 1):
            host.ask("set hexa_pitch%d 7" % i)
        host.ask("play 1")
        keys = keys_played(host)
        assert set(keys[-4:]) == {48}, "Acid should play key 48, played %r" % keys

        click_mode(display, host, view, HEXA_BUTTON, 0.8, 55, args.scratch, "hexa")
        click_mode(display, host, view, ACID_BUTTON, 0.0, 48, args.scratch, "acid")
    print("mode switched Acid -> Hexa -> Acid by clicks; the played keys followed")


def check_mod_window(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        title = to_screen(view, (MOD_WINDOW[0] + MOD_WINDOW[2] // 3, MOD_WINDOW[1] + 12))
        inside = to_screen(view, (MOD_WINDOW[0] + 40, MOD_WINDOW[1] + MOD_WINDOW[3] // 2))
        before = display.settled_screenshot()
        closed = (before.pixel(*title), before.pixel(*inside))

        display.click(*to_screen(view, MOD1_WINDOW_BUTTON))
        opened = wait_for(lambda: (lambda img: img if (img.pixel(*title), img.pixel(*inside)) != closed else None)(
            display.settled_screenshot()), what="the modulation window to open")
        save(opened, args.scratch, "open")
        area = before.changed_area(opened, to_screen(view, MOD_WINDOW[:2]) + MOD_WINDOW[2:])
        assert area is not None and area[2] > MOD_WINDOW[2] // 2, "window not drawn: %r" % (area,)

        display.click(*to_screen(view, MOD_WINDOW_CLOSE))
        after = wait_for(lambda: (lambda img: img if (img.pixel(*title), img.pixel(*inside)) == closed else None)(
            display.settled_screenshot()), what="the close button to close the window")
        save(after, args.scratch, "closed")
    print("modulation window opened by its unit's button and closed by its close button")


def check_recorder(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()

        # Unfold the recorder.
        icon_area = to_screen(view, DRAG_ICON[:2]) + DRAG_ICON[2:]
        display.click(*to_screen(view, RECORDER_FOLD_MINIMISED))
        wait_for(lambda: host.state_document().find("uistate").get("recpanel_fulmin") == "1",
                 what="recpanel_fulmin 1 in the state")
        unfolded = display.settled_screenshot()
        save(unfolded, args.scratch, "full")

        # Type one bar into the length knob's box, which opens below the knob.
        knob = to_screen(view, LENGTH_KNOB)
        display.click(*knob)
        _, with_box = changed_region(display, unfolded, "the length box to open", (knob[0] - 100, knob[1] + 14), view)
        save(with_box, args.scratch, "length-box")
        display.xdotool("type", "--delay", "50", "1")
        display.key("Return")
        wait_for(lambda: parameter(host, "Record Leng")[1].startswith("1"), what="Record Leng 1 after typing")

        display.click(*to_screen(view, RECORD_BUTTON))
        wait_for(lambda: parameter(host, "Rec Arm")[0] == 1.0, what="Rec Arm on after the click")
        armed = display.settled_screenshot()
        save(armed, args.scratch, "armed")
        assert armed.changed_area(unfolded, icon_area) is None, "a drag icon before any take"

        # One bar at 120 bpm: the take ends by itself, the button goes off, the take is offered.
        host.ask("play 1")
        wait_for(lambda: parameter(host, "Rec Arm")[0] == 0.0, 30, "Rec Arm off at the take's end")
        offered = wait_for(lambda: (lambda img: img if img.changed_area(unfolded, icon_area) else None)(
            display.settled_screenshot()), what="the drag icon to appear")
        save(offered, args.scratch, "take")
        host.ask("play 0")
    print("recorder armed by a click; a one-bar take ended, disarmed and offered its file")


CHECKS = {
    "editor_window_colour_mode": check_colour_mode,
    "editor_window_resize_corner": check_resize_corner,
    "editor_window_seq_mode": check_seq_mode,
    "editor_window_mod_window": check_mod_window,
    "editor_window_recorder": check_recorder,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
