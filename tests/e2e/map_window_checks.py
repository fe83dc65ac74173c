#!/usr/bin/env python3
"""Real-window check of the MIDI input map window's boxes under a window
manager: the built VST3 in tools/editorhost under Xvfb with twm, every
action a real pointer or key event (xdotool).

    map_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_window_checks import (MAP_EDITOR, MAP_WINDOW, SECTION_BUTTON, SEQUENCER_PROBE, focus_window,  # noqa: E402
                                  host_hears, menu_shown, parameter, save, take_host_keys, to_screen, top_level_of,
                                  top_level_windows, wait_for_change)
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# The map panel fills the window below its 26-pixel title bar and 1-pixel
# border; its boxes (Transpose, Snapshot, Trigger, and the local note in the
# trigger's place) are 100 by 29 at (117 + 333 i, 295) in it, the trigger
# mode button 80 by 26 at (898, 296).
PANEL = (MAP_WINDOW[0] + 1, MAP_WINDOW[1] + 27)
BOX = lambda i: (PANEL[0] + 117 + 333 * i, PANEL[1] + 295, 100, 29)  # noqa: E731
TRIG_MODE = (PANEL[0] + 898 + 40, PANEL[1] + 296 + 13)
# The picture of the keys with the markers under it.
KEYS_AREA = (PANEL[0], PANEL[1], 1001, 226)
# A menu's border and standard row height at 100 % (0.023 of the width).
MENU_BORDER = 2
ROW = 26
SETTING = {0: "midimap_tp", 1: "midimap_snap", 2: "midimap_trig"}
# The notes each box lists, in its order (a last "----" is no key).
NOTES = {0: list(range(0, 97, 12)), 1: list(range(0, 121)), 2: list(range(0, 128))}
LOCAL_NOTE = "Midi Trig Local Note"


def middle(area):
    return (area[0] + area[2] // 2, area[1] + area[3] // 2)


def screen_area(view, area):
    return to_screen(view, area[:2]) + area[2:]


def menu_geometry(display):
    window = display.xdotool("search", "--onlyvisible", "--name", "^menu$").stdout.split()[0]
    text = display.xdotool("getwindowgeometry", window).stdout
    x, y = [int(v) for v in text.split("Position: ")[1].split()[0].split(",")]
    w, h = [int(v) for v in text.split("Geometry: ")[1].split()[0].split("x")]
    return int(window), (x, y, w, h)


def inside(point, area):
    return area[0] <= point[0] < area[0] + area[2] and area[1] <= point[1] < area[1] + area[3]


def differs(a, b):
    """Two pixels differ by more than a rounded corner drawn again does (a level or so)."""
    return any(abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 8 for shift in (0, 8, 16))


def share_changed(before, after, area, leave_out=()):
    """The share of the area's pixels (every second one) that differ, outside the areas left out."""
    x0, y0, w, h = area
    points = [(x, y) for y in range(max(y0, 0), min(y0 + h, before.height), 2)
              for x in range(max(x0, 0), min(x0 + w, before.width), 2)
              if not any(inside((x, y), a) for a in leave_out)]
    return sum(1 for p in points if differs(before.pixel(*p), after.pixel(*p))) / float(max(len(points), 1))


def local_note_in_state(host):
    """The local note's plain value in the state the host saves."""
    for element in host.state_document().iter():
        if element.get("miditrig_localnote") is not None:
            return round(float(element.get("miditrig_localnote")))
    raise KeyError("miditrig_localnote is not in the saved state")


def check_map_menus(args):
    """The input map window's boxes open their menus at the pointer, whole on
    the screen and above the host's window; an item chosen with the pointer
    or the keys (arrows, Return) lands in the window, the settings and the
    saved state, Escape chooses nothing; after each the host has its keys
    back and the editor where the menu was is drawn again."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host_focus = take_host_keys(display, host, view)
        host_top = top_level_of(display, int(host.ask("window")[0].split()[1]))
        neutral = to_screen(view, SEQUENCER_PROBE)

        display.click(*to_screen(view, SECTION_BUTTON["map"]))
        display.move(*neutral)
        closed = display.settled_screenshot()
        display.click(*to_screen(view, MAP_EDITOR))
        display.move(*neutral)
        wait_for_change(display, closed, screen_area(view, MAP_WINDOW), "the input map window to open")

        def keys_back_after(what):
            assert host.ask("hostkeys")[1:] == [], "the host heard keys meant for " + what
            wait_for(lambda: focus_window(display) == host_focus, what="the host's keys back after " + what)
            heard = host_hears(display, host, "space")
            assert heard == ["spacebar"], "after %s the host heard %r for Space" % (what, heard)

        def through_menu(box, what, act, chosen):
            """Opens the box's menu with a click, acts on it, and checks the
            menu's place, that it closed, what the box then holds and the
            screen where it was."""
            area = screen_area(view, BOX(box))
            at = middle(area)
            display.move(*at)
            before = display.settled_screenshot()
            host.ask("hostkeys")
            display.click(*at)
            wait_for(lambda: menu_shown(display), what="the menu of " + what + " to open")
            window, menu = menu_geometry(display)
            shown = display.settled_screenshot()
            save(shown, args.scratch, what.replace(" ", "-") + "-menu")

            x, y, w, h = menu
            assert x >= 0 and y >= 0 and x + w <= display.size[0] and y + h <= display.size[1], \
                "the menu of %s is not whole on the screen: %dx%d at %d,%d" % (what, w, h, x, y)
            order = top_level_windows(display)
            assert order.index(top_level_of(display, window)) < order.index(host_top), \
                "the menu of %s opened under the host's window" % what
            # At the pointer: JUCE opens it beside the pointer, towards the
            # screen's wider side, and moves it up as far as its height needs.
            assert (abs(x - at[0]) <= ROW or abs(x + w - at[0]) <= ROW) and y - ROW <= at[1] <= y + h + ROW, \
                "the menu of %s opened at %r, away from the pointer at %r" % (what, menu, at)

            act(menu)
            wait_for(lambda: not menu_shown(display), what="the menu of " + what + " to close")
            keys_back_after(what)
            display.move(*at)
            after = display.settled_screenshot()
            save(after, args.scratch, what.replace(" ", "-") + "-closed")

            # What the menu covered shows the editor again: only the box and,
            # for a new key, its marker under the keys may have changed.
            leave_out = [area, screen_area(view, KEYS_AREA)] if chosen else []
            changed = share_changed(before, after, menu, leave_out)
            assert changed < 0.02, "%.0f %% of where the menu of %s was is not drawn again" % (100 * changed, what)
            box_changed = share_changed(before, after, area) > 0
            assert box_changed == chosen, "the box of %s %s" % (what, "shows no new choice" if chosen else "changed")

        def by_pointer(row):
            def act(menu):
                # The first column's rows, from the top.
                display.click(menu[0] + MENU_BORDER + 12, menu[1] + MENU_BORDER + ROW * row + ROW // 2)
            return act

        def by_keys(*keys):
            def act(menu):
                # The arrows move the highlight from the item under the
                # pointer: it rests on the first.
                display.move(menu[0] + MENU_BORDER + 12, menu[1] + MENU_BORDER + ROW // 2)
                time.sleep(0.3)
                for key in keys:
                    display.key(key)
                    time.sleep(0.2)
            return act

        def setting_becomes(box, note):
            wait_for(lambda: host.settings().get(SETTING[box]) == str(note),
                     what="%s %d in the settings file" % (SETTING[box], note))

        # Transpose, with the pointer: its third range.
        through_menu(0, "the transpose box", by_pointer(2), True)
        setting_becomes(0, NOTES[0][2])

        # Snapshot, with the keys.
        through_menu(1, "the snapshot box", by_keys("Down", "Down", "Down", "Up", "Return"), True)
        setting_becomes(1, NOTES[1][2])

        # Trigger: Escape chooses nothing, then the pointer chooses.
        settings = host.settings()
        through_menu(2, "the trigger box closed by Escape", by_keys("Down", "Down", "Escape"), False)
        assert host.settings() == settings, "Escape chose something"
        through_menu(2, "the trigger box", by_pointer(5), True)
        setting_becomes(2, NOTES[2][5])

        # The local note, in the trigger's place: a parameter the host saves.
        host.ask("hostkeys")
        display.click(*to_screen(view, TRIG_MODE))
        wait_for(lambda: parameter(host, "Midi Trig Note Global/Local")[0] == 1.0, what="the trigger made local")
        time.sleep(0.5)
        keys_back_after("the trigger mode button")
        # Its menu may open scrolled to the current note: which note the
        # arrows reach depends on that, the host's value and the saved one agree.
        through_menu(2, "the local note box", by_keys("Down", "Down", "Down", "Down", "Return"), True)
        wait_for(lambda: local_note_in_state(host) != 63, what="a new local note in the saved state")
        note = local_note_in_state(host)
        assert parameter(host, LOCAL_NOTE)[0] == round(note / 127.0, 6), "the host has %r, the state %d" % (
            parameter(host, LOCAL_NOTE), note)
    print("the input map window's menus opened at the pointer, whole and above the host's window, chose with "
          "the pointer and the keys, and gave the host its keys back")


CHECKS = {"editor_window_map_menus": check_map_menus}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
