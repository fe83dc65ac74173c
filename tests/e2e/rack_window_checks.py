#!/usr/bin/env python3
"""Real-window checks of the MIDI effects rack in the plug-in's own editor:
the built VST3 opened by tools/editorhost under Xvfb with twm, driven by real
pointer and key events (xdotool); checked through the rack order in the
plug-in's state, the rack preset files and the MIDI the plug-in plays.

    rack_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR

Transpose +1 and a Note Chance that drops every C# make the order audible:
Transpose before Note Chance plays nothing, Note Chance before Transpose
plays C# (49), and without Transpose the plain C (48) plays.
"""

import os
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_window_checks import changed_region, note_ons, save, to_screen  # noqa: E402
from fxunits_window_checks import find_dialog, row_centre_y, save_through_chooser  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# The rack frame lies in the editor's bottom slot at (0, 441), 1140 by 188 in
# design coordinates; its viewport starts at (10, 4) and the content lays
# units 172 pixels high: the insert slots and units follow each other 5 apart,
# slots 12 wide, units as wide as 172 times their width factor.
RACK_ORIGIN = (10, 441 + 4)
SLOT_WIDTH, GAP, UNIT_TOP, UNIT_HEIGHT = 12, 5, 7, 160
WIDTHS = {"Octave": 107, "Transpose": 189, "Scale": 264, "Note Chance": 168}
CODES = {"Octave": 10, "Transpose": 20, "Scale": 40, "Note Chance": 60}
# The rack's Menu button in its tab right of the frame.
RACK_MENU_BUTTON = (1069 + 12, 441 + 8 + 12)
INSERT_MENU_ROWS = ["Octave", "Transposer", "Harmonizer", "Scaler", "Scaler2", "Velocity", "Note Chance", "Note Echo",
                    "Midi Ctrl", "Midi CC"]
RACK_MENU_ROWS = ["Preset", "-", "Save", "Save as...", "-", "Open Preset Folder", "Set Preset Folder", "-",
                  "Minimize All FX Panels", "Maximize All FX Panels", "-", "Initialize"]
MENU_BORDER = 2
# JUCE opens a menu right of the pointer in the screen's left half and left
# of it in the right half, where the pointer then crosses from the window into
# the menu. twm, whose focus follows the pointer, takes the keyboard focus from
# the menu as the pointer leaves the window's frame, and JUCE closes a menu
# whose application has lost the focus. Desktops that focus on click leave the
# focus alone on that crossing; here a screen on which the rack's Menu button
# lies in the left half opens the rack menu under the pointer, as the other
# checks' menus open.
WIDE_SCREEN = (2400, 1200)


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


def wait_for_order(host, units, timeout=30.0):
    wanted = order_of(units)
    try:
        wait_for(lambda: order_text(host) == wanted, timeout=timeout, what="the rack order %r" % wanted)
    except TimeoutError as e:
        raise TimeoutError("%s; the rack holds %r" % (e, order_text(host))) from None


def played(host, seconds=2.0):
    """The keys of the Note Ons over a stretch of playing, once what played
    before is flushed."""
    note_ons(host)
    time.sleep(seconds)
    return set(note_ons(host))


def hears(host, keys, what):
    """Plays until the keys are heard. The transport stands still between
    times, so that the screen, whose step lights follow it, settles for the
    screenshots that find menus."""
    host.ask("play 1")
    wait_for(lambda: played(host, 1.0) == keys, timeout=20.0, what=what + ": keys %r" % (keys,))
    host.ask("play 0")


def set_up_audible_order(host):
    host.ask("set fx_tp 1")
    host.ask("set fx_chance_ch 0")
    for key in range(1, 13):
        host.ask("set fx_chance_tarkey%d %d" % (key, 1 if key == 2 else 0))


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


def insert_from_slot(display, view, slot, name, scratch, shot, inserted, attempts=3):
    """Chooses the unit from the slot's menu until inserted() holds; a menu
    closed before its row was clicked is opened again."""
    for attempt in range(attempts):
        choose_from_menu(display, view, to_screen(view, middle(slot)), INSERT_MENU_ROWS, name, int(162 * 0.13),
                         scratch, shot)
        try:
            return wait_for(inserted, timeout=10.0, what=name + " inserted from the slot's menu")
        except TimeoutError:
            if attempt == attempts - 1:
                raise
            print("no %s in the rack after its menu row; opening the menu again" % name)
            display.key("Escape")


def delete_unit(display, view, host, box, remaining, scratch, attempts=3):
    """Removes the unit in box through "Delete This FX" in its right-click
    menu, until the rack holds the remaining units. A menu the window
    manager's focus change closed before its row was clicked is opened again."""
    strip = to_screen(view, title_strip(box))
    for attempt in range(attempts):
        display.move(*strip)
        before = display.settled_screenshot()
        display.click(*strip, button=3)
        # The menu opens at the unit's minimise button, near its top left corner.
        menu, image = changed_region(display, before, "the Delete This FX menu", to_screen(view, box[:2]), view)
        save(image, scratch, "delete-menu")
        # Its one row, 0.027 of the editor's width high, ends the changed area
        # (the strip's hover look may lie above it).
        item = (menu[0] + menu[2] // 2, menu[1] + menu[3] - MENU_BORDER - int(0.027 * view[2]) // 2)
        display.move(*item)
        time.sleep(0.3)
        display.click(*item)
        try:
            return wait_for_order(host, remaining, timeout=10.0)
        except TimeoutError:
            if attempt == attempts - 1:
                raise
            print("the unit is still in the rack after its menu row; opening the menu again")
            display.key("Escape")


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
        rack = rack + ["Note Chance"]
        insert_from_slot(display, view, slots[-1], "Note Chance", args.scratch, "insert-menu",
                         lambda: order_text(host) == order_of(rack))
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
        rack = ["Note Chance", "Octave", "Scale"]
        delete_unit(display, view, host, boxes[1], rack, args.scratch)
        hears(host, {48}, "without Transpose the plain C plays")
        save(display.settled_screenshot(), args.scratch, "removed")
    print("Note Chance inserted from a slot's menu, dragged before Transpose, Transpose removed: "
          "the played keys followed the rack order (C#, none, C#, C)")


def open_rack_menu(display, view, scratch, shot):
    """Clicks the rack's Menu button; returns the menu's screen area. The
    menu opens with its "Preset" row under the pointer, which would open that
    submenu: the pointer moves on to the "Save" row below it."""
    button = to_screen(view, RACK_MENU_BUTTON)
    screen = (0, 0) + display.size
    display.move(*button)
    before = display.settled_screenshot()
    display.click(*button)
    display.move(button[0] + 20, row_centre_y(button[1] - MENU_BORDER, RACK_MENU_ROWS, "Save", int(0.023 * view[2])))
    menu, image = changed_region(display, before, "the rack menu", button, screen)
    save(image, scratch, shot)
    return menu


def choose_rack_menu_item(display, view, name, scratch, shot):
    menu = open_rack_menu(display, view, scratch, shot)
    row = (menu[0] + 20, row_centre_y(menu[1], RACK_MENU_ROWS, name, int(0.023 * view[2])))
    display.move(*row)
    display.click(*row)


def check_presets(args):
    folder = os.path.join(args.home, "Documents", "Zelvane", "Zel-Vantrel", "Scale")
    os.makedirs(folder)
    preset = os.path.join(folder, "Chain.midifxrack")
    with XDisplay(*WIDE_SCREEN) as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        item_height = int(0.023 * view[2])
        set_up_audible_order(host)
        rack = ["Transpose", "Octave", "Scale"]
        wait_for_order(host, rack)

        # Note Chance from the first slot: the C passes it, Transpose makes it C#.
        slots, _ = slot_and_unit_boxes(rack)
        rack = ["Note Chance"] + rack
        insert_from_slot(display, view, slots[0], "Note Chance", args.scratch, "insert-menu",
                         lambda: order_text(host) == order_of(rack))
        hears(host, {49}, "Note Chance before Transpose")

        # Saved as "Chain" through the save dialog the rack menu opens.
        neutral = (view[0] + 100, view[1] + 300)
        display.move(*neutral)
        before = display.settled_screenshot()
        choose_rack_menu_item(display, view, "Save as...", args.scratch, "menu-save-as")
        dialog = find_dialog(display, before, view, neutral, args.scratch, "save-dialog")
        save_through_chooser(display, host, dialog, "Chain")
        wait_for(lambda: os.path.exists(preset), what="the rack preset written")
        root = wait_for(lambda: parsed(preset), what="the rack preset complete")
        assert root.tag == "MidiFxRack" and list(root.attrib)[:2] == ["midifx_order", "presetname"], root.attrib
        assert root.get("midifx_order") == order_of(rack) and root.get("presetname") == "Chain", root.attrib
        assert [c.tag for c in root] == ["MidiFX_Chance", "MidiFX_Transpose", "MidiFX_Octave", "MidiFX_Scale"], \
            [c.tag for c in root]
        save(display.settled_screenshot(), args.scratch, "saved")

        # Initialised from the rack menu: the default rack with Transpose reset.
        choose_rack_menu_item(display, view, "Initialize", args.scratch, "menu-initialize")
        wait_for_order(host, ["Transpose", "Octave", "Scale"])
        hears(host, {48}, "the initialised rack")
        save(display.settled_screenshot(), args.scratch, "initialised")

        # Loaded from the "Preset" submenu, which opens right of the menu
        # beside its row: the saved order and its Transpose +1 come back.
        menu = open_rack_menu(display, view, args.scratch, "menu-preset")
        preset_row = (menu[0] + 20, row_centre_y(menu[1], RACK_MENU_ROWS, "Preset", item_height))
        before = display.settled_screenshot()
        display.move(*preset_row)
        submenu, image = changed_region(display, before, "the Preset submenu", (menu[0] + menu[2] + 2, menu[1]),
                                        (0, 0) + display.size)
        save(image, args.scratch, "menu-preset-submenu")
        first = (submenu[0] + 20, submenu[1] + MENU_BORDER + item_height // 2)
        display.move(first[0], preset_row[1])
        display.click(*first)
        wait_for_order(host, rack)
        hears(host, {49}, "the loaded rack")
        save(display.settled_screenshot(), args.scratch, "loaded")
    print("rack saved as a preset through the rack menu's dialog, initialised and loaded from its Preset submenu; "
          "the order and the played keys came back (C#, C, C#)")


def parsed(path):
    try:
        return ET.parse(path).getroot()
    except ET.ParseError:
        return None


CHECKS = {
    "rack_window_order": check_order,
    "rack_window_presets": check_presets,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
