#!/usr/bin/env python3
"""Real-window checks of the pages' controls: the plug-in with a strip of
controls over its sequencer area (tests/plugin/ControlsFixturePlugin.cpp),
opened by tools/editorhost under Xvfb with twm and driven by real pointer
events (xdotool); checked through the host's view of the parameters, the
settings file and the screen.

    controls_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_window_checks import changed_region, save, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# Design coordinates of the fixture's strip (see ControlsFixturePlugin.cpp).
STRIP = (200, 60)
KNOB = (STRIP[0] + 20 + 25, STRIP[1] + 20 + 28)          # the "Shuffle" knob's centre
SLOT = [(STRIP[0] + 20 + 1 + 11, STRIP[1] + 20 + 71 + 11),  # slot 1's depth knob
        (STRIP[0] + 20 + 26 + 11, STRIP[1] + 20 + 71 + 11)]  # slot 2's
SLOT_WIDTH = 23
HANDLE = (STRIP[0] + 120 + 12, STRIP[1] + 40 + 12)        # the "Macro2" handle
MENU_BORDER = 2
DRAG_PIXELS_FOR_FULL_RANGE = 250  # JUCE's rotary drag: 250 pixels cover the whole range

SHUFFLE, SOURCE, DEPTH = "SEQ Shuffle", "SEQ Shuffle ModS%d", "SEQ Shuffle ModD%d"
CURVE = (STRIP[0] + 200, STRIP[1] + 20, 240, 160)          # the Velocity curve editor's field


def params(host):
    """The host's view: parameter name -> normalised value."""
    values = {}
    for line in host.ask("params")[1:]:
        fields = line.split("\t")
        values[fields[1]] = float(fields[2])
    return values


def param_at(host, name, expected, tolerance=0.006):
    return lambda: abs(params(host)[name] - expected) <= tolerance


def wait_param(host, name, expected, tolerance=0.006, what=None):
    wait_for(param_at(host, name, expected, tolerance), what=what or "%s at %.3f" % (name, expected))


def choose_from_menu(display, view, at, item_index, item_height, scratch, shot, chosen=None, what="the choice",
                     attempts=3):
    """Right-clicks at the point, waits for the popup that opens there and
    clicks its item (rows of item_height below the menu's top border), until
    chosen() holds. On a loaded machine a click is now and then lost before
    the window sees it: a menu that has not opened, or a row whose choice has
    not shown, within ten seconds is tried again (Escape first closes a menu
    still open); every choice made here may be made twice."""
    for attempt in range(attempts):
        try:
            display.move(*at)
            before = display.settled_screenshot()
            display.click(*at, button=3)
            menu, image = changed_region(display, before, "a popup menu at %r" % (at,), at, view, timeout=10.0)
            save(image, scratch, shot)
            row_y = menu[1] + MENU_BORDER + item_index * item_height + item_height // 2
            display.move(menu[0] + min(menu[2] // 2, 30), row_y)
            display.click(menu[0] + min(menu[2] // 2, 30), row_y)
            if chosen is not None:
                wait_for(chosen, timeout=10.0, what=what)
            return menu
        except TimeoutError as error:
            if attempt == attempts - 1:
                raise
            print("%s; trying the menu again" % error)
            display.key("Escape")
            time.sleep(0.5)


def assign_unit_3(display, host, view, scratch):
    # "Mod Unit 3" is the fourth item of the source menu; its rows are the slot's width high.
    choose_from_menu(display, view, to_screen(view, SLOT[0]), 3, SLOT_WIDTH, scratch, "source-menu",
                     param_at(host, SOURCE % 1, 3 / 12), "slot 1's source at Mod Unit 3")


def check_knob_drag(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        assert abs(params(host)[SHUFFLE] - 0.5) < 1e-3
        start = to_screen(view, KNOB)
        display.drag(start, (start[0], start[1] - 50))
        wait_param(host, SHUFFLE, 0.5 + 50 / DRAG_PIXELS_FOR_FULL_RANGE, what="the knob turned by the drag")
        save(display.settled_screenshot(), args.scratch, "after")
    print("knob turned by a drag of 50 pixels")


def check_source_menu(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        slot = to_screen(view, SLOT[0])
        before = display.settled_screenshot()
        assign_unit_3(display, host, view, args.scratch)

        # The slot shows its source: its face is redrawn in the unit's colours.
        display.move(view[0] + 5, view[1] + 400)
        after = wait_for(lambda: (lambda img: img if img.pixel(*slot) != before.pixel(*slot) else None)(
            display.settled_screenshot()), what="the slot to show its source")
        save(after, args.scratch, "after")

        # "Clear" (the first item) empties it again, and its depth with it.
        choose_from_menu(display, view, slot, 0, SLOT_WIDTH, args.scratch, "source-menu-clear",
                         param_at(host, SOURCE % 1, 0.0), "slot 1 cleared")
        wait_param(host, DEPTH % 1, 0.5, what="slot 1's depth back at 0")
    print("source chosen from the popup menu and cleared again")


def check_depth_drag(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        assign_unit_3(display, host, view, args.scratch)
        knob = to_screen(view, KNOB)
        display.move(view[0] + 5, view[1] + 400)
        before = display.settled_screenshot()

        start = to_screen(view, SLOT[0])
        display.drag(start, (start[0], start[1] - 50))
        # 50 pixels of 250 over a depth of -1 to 1: 0.4, normalised 0.7.
        wait_param(host, DEPTH % 1, 0.5 + 0.5 * 2 * 50 / DRAG_PIXELS_FOR_FULL_RANGE, what="the depth set by the drag")

        # The main knob shows the depth as a ring in the unit's colour.
        display.move(view[0] + 5, view[1] + 400)
        region = (knob[0] - 25, knob[1] - 28, 50, 56)
        after = wait_for(lambda: (lambda img: img if before.changed_area(img, region) is not None else None)(
            display.settled_screenshot()), what="the knob to show a modulation ring")
        save(after, args.scratch, "after")
        assert before.changed_area(after, region) is not None, "the knob shows no modulation ring"
    print("depth set by dragging the slot's ring")


def check_source_drop(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        display.drag(to_screen(view, HANDLE), to_screen(view, SLOT[1]), steps=20)
        # "Macro2" is source 6.
        wait_param(host, SOURCE % 2, 6 / 12, what="slot 2's source at Macro 2 after the drop")
        save(display.settled_screenshot(), args.scratch, "after")
    print("source assigned by dropping a macro's handle on the slot")


def check_learn(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        item_height = int(view[2] * 0.026)
        choose_from_menu(display, view, to_screen(view, KNOB), 0, item_height, args.scratch, "learn-menu")

        # The next controller is learned for the knob's parameter and saved.
        host.ask("send 176 7 100")
        wait_for(lambda: host.settings().get("midimap8") == "seq_shuffle", what="controller 7 learned and saved")

        # Then it moves the knob.
        host.ask("send 176 7 20")
        wait_param(host, SHUFFLE, 20 * 0.00787401, what="the knob moved by controller 7")
        after = display.settled_screenshot()
        save(after, args.scratch, "after")
    print("controller learned from the right-click menu, then moved the knob")


def played_velocities(host, seconds):
    """The velocities of the Note Ons played in the next few seconds."""
    host.ask("midi")
    time.sleep(seconds)
    velocities = []
    for line in host.ask("midi")[1:]:
        data = [int(w) for w in line.split()[1:]]
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            velocities.append(data[2])
    return velocities


def wait_velocities(host, expected, what):
    """Waits until a bar's notes all play at the expected velocity (within 3)."""
    def heard():
        v = played_velocities(host, 1.0)
        return len(v) >= 4 and all(abs(x - expected) <= 3 for x in v)
    wait_for(heard, timeout=20.0, what=what)


def curve_point(fx, fy):
    """Design coordinates of a point of the curve editor's field at factors fx, fy (y downwards)."""
    return (CURVE[0] + int(fx * CURVE[2]), CURVE[1] + int(fy * CURVE[3]))


def check_curve_points(args):
    """Edits of the Velocity curve reach the notes the plug-in plays through the
    Velocity effect (alone in the fixture's rack)."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        time.sleep(1.0)
        # A busy machine may take a while to start the sequencer.
        baseline = wait_for(lambda: (lambda v: v if len(v) >= 4 else None)(played_velocities(host, 1.5)),
                            what="the sequencer to play")
        assert len(baseline) >= 4 and len(set(baseline)) == 1, "the sequencer plays %r" % (baseline,)
        v = baseline[0] / 127.0

        # The end point dragged half-way down: the line ends at velocity 0.5.
        end = to_screen(view, (CURVE[0] + CURVE[2] - 4, CURVE[1] + 4))
        display.drag(end, (end[0], end[1] + CURVE[3] // 2))
        wait_velocities(host, round(127 * 0.5 * v), "the notes to follow the lowered end point")

        # A point added at (0.75, 0.1) lifts the curve before it: 0.9 at x 0.75.
        added = to_screen(view, curve_point(0.75, 0.1))
        display.click(*added, button=3)
        wait_velocities(host, round(127 * 0.9 * v / 0.75), "the notes to follow the added point")
        save(display.settled_screenshot(), args.scratch, "with-point")

        # Right-clicked twice it becomes a curve point and then goes.
        display.click(*added, button=3)
        display.click(*added, button=3)
        wait_velocities(host, round(127 * 0.5 * v), "the notes to follow the deleted point")

        points = list(host.state_document().find("velocurve"))
        assert len(points) == 2, "the saved curve holds %d points" % len(points)
        assert abs(float(points[1].get("yfactor")) - 0.5) < 0.01, points[1].attrib
        save(display.settled_screenshot(), args.scratch, "after")
    print("curve points added, dragged and deleted; the played velocities followed")


def write_scale(home, scale):
    """A settings file that opens the editor at this scale."""
    folder = os.path.join(home, ".config", "Zelvane")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Zel-Quintara2.ini"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n'
                '  <VALUE name="window_scalefactor" val="%s"/>\n</PROPERTIES>\n' % scale)


def check_menu_scale(args):
    """A menu opened in the scaled window grows with it once: twice as high at
    200 %, not four times (JUCE scales a menu with its target as well)."""
    heights = {}
    for scale in (1.0, 2.0):
        home = os.path.join(args.scratch, "home%g" % scale)
        write_scale(home, scale)
        with XDisplay() as display, EditorHost(args.host, args.plugin, display, home) as host:
            view = host.editor_view()
            assert abs(view[2] - 1140 * scale) <= 1, "editor opened at %r, not %g x" % (view, scale)
            at = to_screen(view, KNOB)
            display.move(*at)
            before = display.settled_screenshot()
            display.click(*at, button=3)
            menu, image = changed_region(display, before, "the learn menu", at, view, stable=True)
            save(image, args.scratch, "learn-menu-%g" % scale)
            heights[scale] = menu[3]
    ratio = heights[2.0] / heights[1.0]
    assert 1.8 < ratio < 2.2, "menu heights %r: grew %.2f times with the window" % (heights, ratio)
    print("learn menu %d pixels high at 100 %%, %d at 200 %%" % (heights[1.0], heights[2.0]))


CHECKS = {
    "controls_window_knob_drag": check_knob_drag,
    "controls_window_source_menu": check_source_menu,
    "controls_window_depth_drag": check_depth_drag,
    "controls_window_source_drop": check_source_drop,
    "controls_window_learn": check_learn,
    "controls_window_menu_scale": check_menu_scale,
    "controls_window_curve_points": check_curve_points,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
