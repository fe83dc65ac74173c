#!/usr/bin/env python3
"""Real-window checks of the effect units: the plug-in with its units in the
rack slot (tests/plugin/FxUnitsFixturePlugin.cpp, rack order "Harmonizer"),
opened by tools/editorhost under Xvfb with twm and driven by real pointer
and key events (xdotool); checked through the host's view of the
parameters, the preset files, the MIDI the plug-in plays and the screen.

    fxunits_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import changed_region, save  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402

PITCH_SHIFT_1 = "FX Harm P-Shift1"
PLAYED_NOTE = 48  # the default sequencer's note
MENU_BORDER = 2

# Rows of the unit menu, as (top, height) in units of the standard item height
# h and the separator height h // 10: Preset, -, Save, Save as..., -, Open
# Preset Folder, Set Preset Folder, -, Initialize, -, Delete This FX.
UNIT_MENU_ROWS = ["Preset", "-", "Save", "Save as...", "-", "Open Preset Folder", "Set Preset Folder", "-",
                  "Initialize", "-", "Delete This FX"]


def row_centre_y(menu_top, rows, name, item_height):
    y = menu_top + MENU_BORDER
    for row in rows:
        height = item_height // 10 if row == "-" else item_height
        if row == name:
            return y + height // 2
        y += height
    raise KeyError(name)


def layout(home):
    """The fixture's own account of where its controls are (editor coordinates)."""
    return fixture_rects(home, "fxunits-layout.txt")


def centre(view, box):
    return (view[0] + box[0] + box[2] // 2, view[1] + box[1] + box[3] // 2)


def harmony_intervals(host, seconds=1.5):
    """The intervals above the played note among the notes that start with it,
    over a stretch of playing. The transport stands still between times, so
    that the screen, whose step lights follow it, settles for screenshots."""
    host.ask("midi")
    host.ask("play 1")
    time.sleep(seconds)
    host.ask("play 0")
    onsets = {}
    for line in host.ask("midi")[1:]:
        sample, *data = (int(v) for v in line.split())
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            onsets.setdefault(sample, []).append(data[1])
    assert onsets, "the plug-in played nothing"
    intervals = set()
    for notes in onsets.values():
        if PLAYED_NOTE in notes:
            intervals.update(n - PLAYED_NOTE for n in notes if n != PLAYED_NOTE)
    return intervals


def pitch_shift(host):
    """Voice 1's pitch shift in semitones (the parameter spans -36 to 36)."""
    return round(params(host)[PITCH_SHIFT_1] * 72 - 36)


def open_unit_menu(display, view, menu_button, scratch, shot):
    display.move(*menu_button)
    before = display.settled_screenshot()
    display.click(*menu_button)
    menu, image = changed_region(display, before, "the unit menu", menu_button, view)
    save(image, scratch, shot)
    return menu, image


def choose_unit_menu_item(display, view, menu_button, name, scratch, shot):
    menu, _ = open_unit_menu(display, view, menu_button, scratch, shot)
    item_height = int(0.023 * view[2])
    y = row_centre_y(menu[1], UNIT_MENU_ROWS, name, item_height)
    display.move(menu[0] + 20, y)
    display.click(menu[0] + 20, y)
    return menu


def changed_block(display, before, view, neutral, min_run):
    """The area that changed since `before` (taken with the pointer at
    `neutral`): the rows and columns of the view in which more than min_run
    pixels changed, so that a button lighting up elsewhere does not count.
    None while nothing that large changed."""
    display.move(*neutral)
    x0, y0, w, h = view
    now = display.settled_screenshot(2.0)
    changed = [[before.pixel(x, y) != now.pixel(x, y) for x in range(x0, x0 + w)] for y in range(y0, y0 + h)]
    rows = [y0 + y for y in range(h) if sum(changed[y]) > min_run]
    cols = [x0 + x for x in range(w) if sum(changed[y][x] for y in range(h)) > min_run]
    if not rows or not cols:
        return None
    return (cols[0], rows[0], cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1), now


def find_dialog(display, before, view, neutral, scratch, shot):
    """JUCE's file dialog inside the editor: 600 by 500 pixels, centred on
    the editor's window. Waits until it is drawn there (its shadow reaches a
    little further)."""
    x0, y0, w, h = view
    dialog = (x0 + (w - 600) // 2, y0 + (h - 500) // 2, 600, 500)

    def opened():
        found = changed_block(display, before, view, neutral, 200)
        return found if found and all(abs(a - b) <= 24 for a, b in zip(found[0], dialog)) else None

    _, image = wait_for(opened, what="a dialog centred in the editor")
    save(image, scratch, shot)
    return dialog


def find_question(display, before, view, neutral, scratch):
    """Where the answers of the "Overwrite existing file?" question are. Its call-out
    box (216 by 114 pixels of content) is found by what changed, with the box's
    border, arrow and shadow around it; the buttons lie 21 pixels below the
    content's centre, "Overwrite" centred 51 left of it and "Save as new" 51
    right of it."""
    # Only the lower part of the window, where the rack is: above it the
    # sequencer page's step lights move while the transport plays.
    x0, y0, w0, h0 = view
    lower = (x0, y0 + h0 * 55 // 100, w0, h0 - h0 * 55 // 100)
    found = wait_for(lambda: changed_block(display, before, lower, neutral, 100), what="the overwrite question")
    (x, y, w, h), image = found
    save(image, scratch, "question")
    assert 210 <= w <= 260 and 110 <= h <= 150, "no question box but %r" % ((x, y, w, h),)
    cx, cy = x + w // 2, y + h // 2
    return {"Overwrite": (cx - 51, cy + 21), "Save as new": (cx + 51, cy + 21)}


def editor_window_id(display, host):
    """The plug-in's own window inside the host's: the deepest window of the
    host's tree with the editor's size."""
    host_window = host.ask("window")[0].split()[1]
    size = "%dx%d+" % tuple(host.editor_view()[2:])
    tree = subprocess.run(["xwininfo", "-tree", "-id", host_window], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    ids = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x") and size in line]
    return ids[-1] if ids else host_window


def save_through_chooser(display, host, dialog, name):
    """Types the name into JUCE's save dialog and presses its Save button. In
    the dialog the file name box is the row above the buttons; Save is the
    rightmost button, 16 pixels in from the right edge (FileChooserDialogBox)."""
    x, y, w, h = dialog
    # Keys go to the window that has the focus: the plug-in's own window,
    # which the host's window does not hand them on to.
    display.xdotool("windowfocus", "--sync", editor_window_id(display, host))
    display.click(x + w // 2, y + h - 63)
    display.key("ctrl+a")
    display.xdotool("type", "--delay", "30", name)
    display.click(x + w - 36, y + h - 23)


def save_as(display, host, view, menu_button, name, scratch, shot):
    neutral = (view[0] + 100, view[1] + 300)
    display.move(*neutral)
    before = display.settled_screenshot()
    choose_unit_menu_item(display, view, menu_button, "Save as...", scratch, "menu-save-as-" + shot)
    dialog = find_dialog(display, before, view, neutral, scratch, "save-dialog-" + shot)
    save_through_chooser(display, host, dialog, name)


def check_harmonizer_preset(args):
    presets = os.path.join(args.home, "Documents", "Zelvane", "Zel-Vantrel", "Harmonizer")
    os.makedirs(presets)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        boxes = layout(args.home)
        save(display.settled_screenshot(), args.scratch, "opened")
        wait_for(lambda: harmony_intervals(host, 0.5) == set(), what="plain notes while no voice is shifted")

        # Voice 1's pitch shift, dragged up.
        pitch = centre(view, boxes["harmonizer.voice1.pitch"])
        display.drag(pitch, (pitch[0], pitch[1] - 30))
        wait_for(lambda: pitch_shift(host) > 0, what="voice 1 shifted up by the drag")
        shift = pitch_shift(host)
        wait_for(lambda: harmony_intervals(host) == {shift}, what="the harmony at +%d" % shift)

        # Saved as "Fifth" through the editor's save dialog.
        menu_button = centre(view, boxes["harmonizer.menu"])
        preset = os.path.join(presets, "Fifth.midifxharm")
        save_as(display, host, view, menu_button, "Fifth", args.scratch, "first")
        wait_for(lambda: os.path.exists(preset), what="the preset file written")
        root = ET.parse(preset).getroot()
        assert root.tag == "MidiFX_Harmonizer" and root.get("presetname") == "Fifth", ET.tostring(root)[:200]
        assert round(float(root.get("fx_harm_pshift1"))) == shift, root.get("fx_harm_pshift1")

        # Saved again under the same name: the dialog was asked about "Fifth",
        # the file is "Fifth.midifxharm", so the unit asks before replacing it.
        display.drag(pitch, (pitch[0], pitch[1] - 20))
        wait_for(lambda: pitch_shift(host) > shift, what="voice 1 shifted further")
        shift = pitch_shift(host)
        neutral = (view[0] + 100, view[1] + 300)
        display.move(*neutral)
        before = display.settled_screenshot()
        save_as(display, host, view, menu_button, "Fifth", args.scratch, "second")
        answers = find_question(display, before, view, neutral, args.scratch)
        saved_shift = lambda: round(float(ET.parse(preset).getroot().get("fx_harm_pshift1")))  # noqa: E731
        assert saved_shift() != shift, "replaced without asking"
        display.click(*answers["Overwrite"])
        wait_for(lambda: saved_shift() == shift, what="the preset replaced after the answer")

        # Changed: initialised from the menu, the harmony is gone.
        choose_unit_menu_item(display, view, menu_button, "Initialize", args.scratch, "menu-initialize")
        wait_for(lambda: pitch_shift(host) == 0, what="voice 1 back at 0 after Initialize")
        wait_for(lambda: harmony_intervals(host) == set(), what="plain notes again")

        # Loaded from the menu's "Preset" submenu: the harmony returns.
        menu, _ = open_unit_menu(display, view, menu_button, args.scratch, "menu-preset")
        item_height = int(0.023 * view[2])
        preset_row = (menu[0] + 20, row_centre_y(menu[1], UNIT_MENU_ROWS, "Preset", item_height))
        before = display.settled_screenshot()
        display.move(*preset_row)
        submenu, image = changed_region(display, before, "the Preset submenu", (menu[0] + menu[2] - 4, menu[1]), view)
        save(image, args.scratch, "menu-preset-submenu")
        first = (submenu[0] + 20, submenu[1] + MENU_BORDER + item_height // 2)
        display.move(first[0], preset_row[1])
        display.click(*first)
        wait_for(lambda: pitch_shift(host) == shift, what="voice 1 at +%d from the preset" % shift)
        wait_for(lambda: harmony_intervals(host) == {shift}, what="the harmony back at +%d" % shift)
        save(display.settled_screenshot(), args.scratch, "loaded")
    print("harmony +%d saved as a preset through the dialog, initialised, loaded from the menu and heard again" % shift)


def check_drag_reorder(args):
    """The Harmonizer dragged by its title strip onto the Transpose unit takes
    its place; dropped on itself, nothing moves."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        boxes = layout(args.home)
        harmonizer, transpose = boxes["harmonizer"], boxes["transpose"]
        assert harmonizer[0] < transpose[0], boxes

        # The strip above the Menu button, below the minimise button.
        strip = (view[0] + harmonizer[0] + 8, view[1] + harmonizer[1] + harmonizer[3] // 2)
        display.drag(strip, (strip[0] + 40, strip[1]), steps=10)
        # The drag image glides back before a new drag can start; on a loaded
        # machine that takes longer than a moment, so wait for a still screen.
        display.settled_screenshot()
        assert layout(args.home)["harmonizer"] == harmonizer, "a unit dropped on itself moved"

        # Held over the target a moment, as a hand does; let go, it drops
        # with no further move of the pointer.
        display.drag(strip, centre(view, transpose), steps=30, hold=0.3, rest=0.5)
        wait_for(lambda: layout(args.home)["transpose"][0] < layout(args.home)["harmonizer"][0], 30,
                 "the Harmonizer moved to the Transpose unit's place")
        save(display.settled_screenshot(), args.scratch, "after")
    print("Harmonizer dragged by its title strip onto the Transpose unit and moved to its place")


CHECKS = {
    "fxunits_window_harmonizer_preset": check_harmonizer_preset,
    "fxunits_window_drag_reorder": check_drag_reorder,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
