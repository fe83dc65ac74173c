#!/usr/bin/env python3
"""Real-window checks of the MIDI effects rack in the plug-in's own editor:
the built VST3 opened by tools/editorhost under Xvfb with twm, driven by real
pointer events (xdotool); checked through the rack order in the plug-in's
state and the MIDI the plug-in plays.

    rack_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR

Transpose +1 and a Note Chance that drops every C# make the order audible:
Transpose before Note Chance plays nothing, Note Chance before Transpose
plays C# (49), and without Transpose the plain C (48) plays.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_window_checks import changed_region, note_ons, save, to_screen  # noqa: E402
from fxunits_window_checks import row_centre_y  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# The rack frame lies in the editor's bottom slot at (0, 441), 1140 by 188 in
# design coordinates; its viewport starts at (10, 4) and the content lays
# units 172 pixels high: the insert slots and units follow each other 5 apart,
# slots 12 wide, units as wide as 172 times their width factor.
RACK_ORIGIN = (10, 441 + 4)
SLOT_WIDTH, GAP, UNIT_TOP, UNIT_HEIGHT = 12, 5, 7, 160
WIDTHS = {"Octave": 107, "Transpose": 189, "Scale": 264, "Note Chance": 168}
CODES = {"Octave": 10, "Transpose": 20, "Scale": 40, "Note Chance": 60}
INSERT_MENU_ROWS = ["Octave", "Transposer", "Harmonizer", "Scaler", "Scaler2", "Velocity", "Note Chance", "Note Echo",
                    "Midi Ctrl", "Midi CC"]
MENU_BORDER = 2


def slot_and_unit_boxes(units):
    """Design rectangles of the insert slots and units of a rack of these
    units, left to right."""
    slots, boxes = [], []
    x = GAP
    for name in units + [None]:
        slots.append((RACK_ORIGIN[0] + x, RACK_ORIGIN[1] + GAP, SLOT_WIDTH, UNIT_HEIGHT + 2))
        x += SLOT_WIDTH + GAP
        if name is not None:
            boxes.append((RACK_ORIGIN[0] + x, RACK_ORIGIN[1] + UNIT_TOP, WIDTHS[name], UNIT_HEIGHT))
            x += WIDTHS[name] + GAP
    return slots, boxes


def middle(box):
    return (box[0] + box[2] // 2, box[1] + box[3] // 2)


def title_strip(box):
    """A point on the unit's title strip between its buttons, where a drag starts."""
    return (box[0] + 8, box[1] + box[3] // 2)


def order_text(host):
    return host.state_document().find("midifx").get("midifx_order")


def order_of(units):
    return "MIDIFX:" + " ".join(str(CODES[u]) for u in units) if units else ""


def wait_for_order(host, units):
    wanted = order_of(units)
    wait_for(lambda: order_text(host) == wanted, what="the rack order %r" % wanted)


def played(host, seconds=2.0):
    """The keys of the Note Ons over a stretch of playing, once what played
    before is flushed."""
    note_ons(host)
    time.sleep(seconds)
    return set(note_ons(host))


def hears(host, keys, what):
    wait_for(lambda: played(host, 1.0) == keys, timeout=20.0, what=what + ": keys %r" % (keys,))


def set_up_audible_order(host):
    host.ask("set fx_tp 1")
    host.ask("set fx_chance_ch 0")
    for key in range(1, 13):
        host.ask("set fx_chance_tarkey%d %d" % (key, 1 if key == 2 else 0))
    host.ask("play 1")


def choose_from_menu(display, view, opened_at, rows, name, item_height, scratch, shot):
    """Waits for the menu that opened at the pointer and clicks its row."""
    before = display.settled_screenshot()
    display.click(*opened_at)
    menu, image = changed_region(display, before, "the menu for " + name, opened_at, view)
    save(image, scratch, shot)
    y = row_centre_y(menu[1], rows, name, item_height)
    display.move(menu[0] + 20, y)
    display.click(menu[0] + 20, y)
    return menu


def insert_from_slot(display, view, slot, name, scratch, shot):
    choose_from_menu(display, view, to_screen(view, middle(slot)), INSERT_MENU_ROWS, name, int(162 * 0.13), scratch,
                     shot)


def check_order(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        set_up_audible_order(host)
        rack = ["Transpose", "Octave", "Scale"]
        wait_for_order(host, rack)
        hears(host, {49}, "the default rack transposes C up to C#")
        save(display.settled_screenshot(), args.scratch, "default")

        # Note Chance from the last slot's menu: after Transpose it drops every note.
        slots, _ = slot_and_unit_boxes(rack)
        insert_from_slot(display, view, slots[-1], "Note Chance", args.scratch, "insert-menu")
        rack = rack + ["Note Chance"]
        wait_for_order(host, rack)
        hears(host, set(), "Note Chance after Transpose drops the C#")
        save(display.settled_screenshot(), args.scratch, "inserted")

        # Dragged by its title strip onto Transpose, it takes the first place.
        _, boxes = slot_and_unit_boxes(rack)
        display.drag(to_screen(view, title_strip(boxes[3])), to_screen(view, middle(boxes[0])), steps=25)
        rack = ["Note Chance", "Transpose", "Octave", "Scale"]
        wait_for_order(host, rack)
        hears(host, {49}, "Note Chance before Transpose lets the C through")
        save(display.settled_screenshot(), args.scratch, "moved")

        # Transpose removed through its right-click menu.
        _, boxes = slot_and_unit_boxes(rack)
        strip = to_screen(view, title_strip(boxes[1]))
        display.move(*strip)
        before = display.settled_screenshot()
        display.click(*strip, button=3)
        # The menu opens at the unit's minimise button, near its top left corner.
        menu, image = changed_region(display, before, "the Delete This FX menu",
                                     to_screen(view, boxes[1][:2]), view)
        save(image, args.scratch, "delete-menu")
        # Its one row, 0.027 of the editor's width high, ends the changed area
        # (the strip's hover look may lie above it).
        item = (menu[0] + menu[2] // 2, menu[1] + menu[3] - MENU_BORDER - int(0.027 * view[2]) // 2)
        display.move(*item)
        time.sleep(0.3)
        display.click(*item)
        rack = ["Note Chance", "Octave", "Scale"]
        wait_for_order(host, rack)
        hears(host, {48}, "without Transpose the plain C plays")
        save(display.settled_screenshot(), args.scratch, "removed")
    print("Note Chance inserted from a slot's menu, dragged before Transpose, Transpose removed: "
          "the played keys followed the rack order (C#, none, C#, C)")


CHECKS = {
    "rack_window_order": check_order,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
