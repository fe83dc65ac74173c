#!/usr/bin/env python3
"""Real-window checks of the plug-in's editor: the built VST3 opened by
tools/editorhost in a top-level window under Xvfb with twm, driven by real
pointer events (xdotool), checked through the settings file, the host's view
of the plug-in and the screen's pixels.

    editor_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import EditorHost, XDisplay, click_until, run_checks, selection_text, wait_for  # noqa: E402

DESIGN_WIDTH = 1140

# Design coordinates of what the checks click and probe (the editor lays its
# content out at 1140 by 650 and draws it scaled by width / 1140).
MENU_BUTTON = (395, 13)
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


def type_name(display, name):
    """Replaces the focused text field's text with the name and presses Return."""
    display.key("ctrl+a")
    display.xdotool("type", "--delay", "30", name)
    display.key("Return")


def painted(display, point, colour, what):
    """A settled screenshot once the point shows the colour."""
    def shows():
        image = display.settled_screenshot()
        return image if image.pixel(*point) == colour else None
    return wait_for(shows, what=what + " (0x%06x at %r)" % (colour, point))


def changed_region(display, before, what, start, view, timeout=30.0, stable=False):
    """Waits for a popup to appear over the editor view, below and right of
    start (where menus open); returns (its area, the screenshot). The window
    manager's frame, which changes with the focus, is left out."""
    result = {}
    x0, y0 = max(start[0] - 2, view[0] + 2), max(start[1] - 2, view[1] + 2)
    within = (x0, y0, view[0] + view[2] - 2 - x0, view[1] + view[3] - 2 - y0)

    def changed():
        # A loaded machine can show a popup half painted: where its size is
        # measured (stable), the area counts once two looks in a row agree.
        now = display.settled_screenshot(2.0)
        area = before.changed_area(now, within)
        if area is not None and area[2] > 20 and area[3] > 20:
            agreed = not stable or result.get("area") == area
            result["area"], result["image"] = area, now
            return agreed
        result.pop("area", None)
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

        # The drag's motion events can still be arriving: wait until the view
        # has grown and then reads the same several polls in a row.
        readings = []

        def grown_and_settled():
            readings.append(host.editor_view())
            last = readings[-6:]
            return last[-1] if len(last) == 6 and last[-1][2] > 1250 and all(v == last[-1] for v in last) else None

        grown_view = wait_for(grown_and_settled, what="the editor to grow and settle")
        width, height = grown_view[2], grown_view[3]
        # The drag ends on the size of the width's scale: the least height
        # that shows the whole design at that scale.
        assert height == -(-width * 650 // DESIGN_WIDTH), "the drag ended at %dx%d, not the size of its scale" % (
            width, height)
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
# The first modulation unit's window button: the strip (694 by 53 at (436,
# 354) in the panel) has its first unit at x 2, 68 by 53, whose window button
# is (6, 29, 22, 17) in it. The window's default place (522 by 276 at
# (309, 70)) with its close button at the right end of its 26-pixel title bar.
MOD1_WINDOW_BUTTON = (436 + 2 + 6 + 11, 24 + 354 + 29 + 8)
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


def click_param(display, host, point, name, value, what, tolerance=1e-6):
    """Clicks at the screen point until the host sees the parameter at the
    value (see click_until)."""
    before = parameter(host, name)[0]
    click_until(display, point, lambda: abs(parameter(host, name)[0] - value) <= tolerance,
                "%s %g %s" % (name, value, what), untouched=lambda: parameter(host, name)[0] == before)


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
    click_param(display, host, to_screen(view, button), "SEQ Mode", mode_value, "after the click")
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


def unfold_recorder(display, host, view):
    """Unfolds the recorder by its button; (the drag icon's screen area, the
    settled screen once unfolded)."""
    icon_area = to_screen(view, DRAG_ICON[:2]) + DRAG_ICON[2:]
    display.click(*to_screen(view, RECORDER_FOLD_MINIMISED))
    wait_for(lambda: host.state_document().find("uistate").get("recpanel_fulmin") == "1",
             what="recpanel_fulmin 1 in the state")
    return icon_area, display.settled_screenshot()


def check_recorder(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        icon_area, unfolded = unfold_recorder(display, host, view)
        save(unfolded, args.scratch, "full")

        # Type one bar into the length knob's box, which opens inside the
        # editor beside the knob (above it: the knob lies near the bottom).
        knob = to_screen(view, LENGTH_KNOB)
        display.click(*knob)
        box, with_box = changed_region(display, unfolded, "the length box to open", (knob[0] - 400, knob[1] - 300), view,
                                       stable=True)
        assert box[1] + box[3] <= view[1] + view[3] and box[0] + box[2] <= view[0] + view[2], \
            "the length box %r reaches past the editor %r" % (box, view)
        save(with_box, args.scratch, "length-box")
        display.xdotool("type", "--delay", "50", "1")
        display.key("Return")
        wait_for(lambda: parameter(host, "Record Leng")[1].startswith("1"), what="Record Leng 1 after typing")

        click_param(display, host, to_screen(view, RECORD_BUTTON), "Rec Arm", 1.0, "after the click")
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


# Middles of what the checks click, in design coordinates, from the headless
# layout: the menu bar's toggles; the section selector's Snap and Midi Map
# buttons; snapshot button n (1 to 12, 19 wide) in the snapshot section; the
# controller table's Save and Load; the step-record panel's target button n
# (1 to 16, 51 apart) in the bottom slot.
STEPREC_BUTTON = (937, 13)
STEPREC_ON_GROUND = 0xCCCCCC
THRU_BUTTON = (1007, 13)
SECTION_BUTTON = {"snap": (406, 391), "map": (406, 417)}
SNAPSHOT_BUTTON = lambda n: (453 + (n - 1) * 19, 415)  # noqa: E731
# Corners of the snapshot row (left, top, right, bottom).
SNAPSHOT_ROW = (440, 405, 676, 426)
CC_TABLE_SAVE, CC_TABLE_LOAD = (1018, 416), (1091, 416)
# JUCE's own file dialog opens centred in the editor, 600 by 502 at 100 %;
# its file-name box runs along its foot, above the buttons.
CHOOSER_FILE_BOX = (580, 510)
STEP_TARGET = lambda n: (188 + (n - 1) * 51, 487)  # noqa: E731
# The confirmation's buttons are drawn in 0x8c3d24 on its 0xd35c37 ground.
CONFIRM_BUTTON = 0x8C3D24
ACID_KEY, FIFTH_UP = 48, 55


def set_pattern_pitch(host, pitch):
    for i in range(1, 17):
        host.ask("set seq_pitch%d %d" % (i, pitch))
    shows_pitch(host, pitch, "Acid Pitch1 %d" % pitch)


def shows_pitch(host, pitch, what):
    wait_for(lambda: abs(parameter(host, "Acid Pitch1")[0] - pitch / 12) < 1e-6, what=what)


def select_snapshot_from_host(host, index, pitch):
    """Selects the snapshot as the host, then waits until the host's own view
    of the parameters shows the row's pitch."""
    host.ask("set snapshot_snap %d" % index)
    wait_for(lambda: abs(parameter(host, "Snapshot")[0] - index / 11) < 1e-6, what="Snapshot %d" % index)
    shows_pitch(host, pitch, "the host's view of snapshot %d: Acid Pitch1 %d" % (index + 1, pitch))


def plays(host, key, what):
    note_ons(host)
    keys = keys_played(host)
    assert set(keys[-4:]) == {key}, "%s: played %r, not key %d" % (what, keys, key)


def click_snapshot(display, host, view, n):
    click_param(display, host, to_screen(view, SNAPSHOT_BUTTON(n)), "Snapshot", (n - 1) / 11, "after the click")


def check_snapshot_select(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        # Snapshot 3 plays a fifth above the others. It is heard before the
        # host selects another one: a host hands its changes to the plug-in's
        # audio thread with the next block, and one still on its way when the
        # selection changes would land in the row selected by then.
        select_snapshot_from_host(host, 2, 0)
        set_pattern_pitch(host, 7)
        host.ask("play 1")
        plays(host, FIFTH_UP, "snapshot 3 with its pattern a fifth up")
        select_snapshot_from_host(host, 0, 0)
        plays(host, ACID_KEY, "snapshot 1")
        select_snapshot_from_host(host, 2, 7)
        plays(host, FIFTH_UP, "snapshot 3 chosen by the host")
        select_snapshot_from_host(host, 0, 0)

        display.click(*to_screen(view, SECTION_BUTTON["snap"]))
        click_snapshot(display, host, view, 3)
        shows_pitch(host, 7, "the host's view of snapshot 3 chosen by a click")
        plays(host, FIFTH_UP, "snapshot 3 chosen by a click")
        save(display.settled_screenshot(), args.scratch, "snapshot-3")
        host.ask("play 0")
    print("snapshot 3 selected by a click; its pattern played")


def confirm_button_middles(image, area):
    """The middle of the confirmation's OK button, found by the buttons'
    colour inside the area, or None while no confirmation shows."""
    xs, ys = [], []
    x0, y0, w, h = area
    for y in range(y0, y0 + h, 2):
        for x in range(x0, x0 + w, 2):
            if image.pixel(x, y) == CONFIRM_BUTTON:
                xs.append(x)
                ys.append(y)
    if len(xs) < 20:
        return None
    split = (min(xs) + max(xs)) // 2
    ok = [x for x in xs if x < split]
    return (sum(ok) // len(ok), (min(ys) + max(ys)) // 2)


def copy_snapshot_answered(display, view, source, target, answer, name, scratch):
    """Drags snapshot source onto target with the pointer (held past the drag
    delay), answers the question (0 OK, 1 Cancel) with a click and takes the
    pointer away. The row then looks as it did with the source selected and
    the pointer away: no button is left lit."""
    away = (view[0] + view[2] + 40, view[1] + view[3] + 40)
    (x0, y0), (x1, y1) = to_screen(view, SNAPSHOT_ROW[:2]), to_screen(view, SNAPSHOT_ROW[2:])
    row = (x0, y0, x1 - x0, y1 - y0)
    display.click(*to_screen(view, SNAPSHOT_BUTTON(source)))
    display.move(*away)
    before = display.settled_screenshot()

    start, end = to_screen(view, SNAPSHOT_BUTTON(source)), to_screen(view, SNAPSHOT_BUTTON(target))
    display.drag(start, end, steps=16, hold=0.6)

    def question_shown():
        image = display.settled_screenshot()
        return image if confirm_button_middles(image, view) else None

    with_question = wait_for(question_shown, what="the copy question to open")
    save(with_question, scratch, name + "-question")
    ok = confirm_button_middles(with_question, view)
    # Cancel lies as far right of the box's middle as OK lies left of it.
    xs = [x for y in range(row[1], view[1] + view[3], 2) for x in range(view[0], view[0] + view[2], 2)
          if with_question.pixel(x, y) == CONFIRM_BUTTON]
    display.click(*(ok if answer == 0 else (max(xs) - (ok[0] - min(xs)), ok[1])))
    wait_for(lambda: confirm_button_middles(display.settled_screenshot(), view) is None,
             what="the question to close")

    display.move(*away)
    answered = display.settled_screenshot()
    save(answered, scratch, name + "-answered")
    lit = before.changed_area(answered, row)
    assert lit is None, "%s: the snapshot row changed at %r after the question was answered" % (name, lit)


def check_snapshot_copy(args):
    import random
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        set_pattern_pitch(host, 7)  # into snapshot 1, the selected one
        display.click(*to_screen(view, SECTION_BUTTON["snap"]))

        # Snapshot 1 onto 4, confirmed; then drawn pairs answered either way.
        draw = random.Random(20261225)
        cases = [(1, 4, 0)] + [tuple(draw.sample(range(5, 13), 2)) + (n % 2,) for n in range(3)]
        for n, (source, target, answer) in enumerate(cases):
            copy_snapshot_answered(display, view, source, target, answer,
                                   "copy-%d-%d-%s" % (source, target, ("ok", "cancel")[answer]), args.scratch)

        host.ask("play 1")
        click_snapshot(display, host, view, 4)
        plays(host, FIFTH_UP, "snapshot 4 after the copy")
        save(display.settled_screenshot(), args.scratch, "copied")
        host.ask("play 0")
    print("snapshots dragged onto others and answered, leaving no button lit; "
          "snapshot 4 plays snapshot 1's pattern after the confirmed copy")


def check_midi_thru(args):
    # A key outside the transpose, snapshot and trigger ranges.
    key = 100
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        note_ons(host)
        host.ask("send 144 %d 100" % key)
        host.ask("send 128 %d 0" % key)
        time.sleep(1.0)
        assert key not in note_ons(host), "input passed while Thru was off"

        display.click(*to_screen(view, THRU_BUTTON))
        wait_for(lambda: host.state_document().find("uistate").get("midithru") == "1", what="midithru 1 in the state")
        host.ask("send 144 %d 100" % key)
        host.ask("send 128 %d 0" % key)
        seen = []
        wait_for(lambda: seen.extend(note_ons(host)) or key in seen, what="the input note at the output")
        save(display.settled_screenshot(), args.scratch, "thru-on")
    print("Thru clicked on: input MIDI passes to the output")


def start_step_record(display, view, step):
    """Step record on by its button and the target step chosen, each seen on
    the screen before going on: a click that lands before the panel is laid
    out would choose nothing."""
    before = display.settled_screenshot()
    panel_area = (view[0], view[1] + 441, 1140, 188)
    display.click(*to_screen(view, STEPREC_BUTTON))
    try:
        wait_for(lambda: display.screenshot().changed_area(before, panel_area), 5, "the step-record panel to show")
    except TimeoutError:
        # Under a loaded Xvfb a synthetic click now and then leaves the
        # button pressed and unreleased; the button itself shows whether it
        # toggled, so a second click is only made when it did not.
        x, y = to_screen(view, STEPREC_BUTTON)
        if display.screenshot().pixel(x - 12, y) == STEPREC_ON_GROUND:
            raise
        print("the StepRec click did not toggle the button; clicking again")
        display.move(x, y + 40)
        display.click(x, y)
        wait_for(lambda: display.screenshot().changed_area(before, panel_area), what="the step-record panel to show")
    x, y = to_screen(view, STEP_TARGET(step))
    display.move(x, y)
    shown = display.settled_screenshot()
    display.click(x, y)
    wait_for(lambda: display.settled_screenshot().changed_area(shown, (x - 12, y - 8, 24, 16)),
             what="step %d chosen as the target" % step)


def check_step_record(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        start_step_record(display, view, 5)
        for key in (60, 62, 64):
            host.ask("send 144 %d 100" % key)
            host.ask("send 128 %d 0" % key)
        for step, pitch in ((5, 0), (6, 2), (7, 4)):
            wait_for(lambda: abs(parameter(host, "Acid Pitch%d" % step)[0] - pitch / 12) < 1e-6
                     and parameter(host, "Acid Oct%d" % step)[0] == 0.75,
                     what="step %d recorded" % step)
        save(display.settled_screenshot(), args.scratch, "recorded")
    print("three notes sent as MIDI input filled steps 5 to 7")


def check_take_drag(args):
    temporary = os.path.join(args.scratch, "tmp")
    os.makedirs(temporary, exist_ok=True)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home,
                                           env={"TMPDIR": temporary}) as host:
        view = host.editor_view()
        icon_area, unfolded = unfold_recorder(display, host, view)
        host.ask("set record_leng 1")
        click_param(display, host, to_screen(view, RECORD_BUTTON), "Rec Arm", 1.0, "after the click")
        host.ask("play 1")
        wait_for(lambda: parameter(host, "Rec Arm")[0] == 0.0, 30, "Rec Arm off at the take's end")
        wait_for(lambda: display.settled_screenshot().changed_area(unfolded, icon_area), what="the drag icon")
        host.ask("play 0")

        # Press on the icon and leave the window with the button held: the
        # plug-in offers the file to whatever it is dropped on.
        icon = (icon_area[0] + icon_area[2] // 2, icon_area[1] + icon_area[3] // 2)
        display.move(*icon)
        display.xdotool("mousedown", 1)
        try:
            # The press writes the file and starts the drag; a busy machine
            # may take a while before the pointer should move on.
            time.sleep(0.5)
            outside = (view[0] + view[2] + 40, view[1] + 40)
            for i in range(1, 9):
                display.move(icon[0] + (outside[0] - icon[0]) * i // 8, icon[1] + (outside[1] - icon[1]) * i // 8)
                time.sleep(0.05)
            offered = wait_for(lambda: selection_text(display, "XdndSelection", "text/uri-list"),
                               what="the drag to offer a file")
        finally:
            display.xdotool("mouseup", 1)

        path = offered.strip().splitlines()[0]
        path = path[len("file://"):] if path.startswith("file://") else path
        from urllib.parse import unquote
        path = unquote(path)
        assert os.path.basename(path) == "file.mid", offered
        assert os.path.dirname(os.path.dirname(path)) == temporary, "%s not in a folder of its own" % path
        with open(path, "rb") as f:
            data = f.read()
        assert data[:4] == b"MThd" and data[12:14] == b"\x03\xc0", "not a 960-tick MIDI file: %r" % data[:16]
        assert b"\xff\x03\x07MidiRec" in data, "no track name"
        assert data.count(b"MThd") == 1
    print("the recorded take was dragged out as", path)


def check_cc_table(args):
    tables = os.path.join(args.scratch, "tables")
    os.makedirs(tables, exist_ok=True)
    settings = os.path.join(args.home, ".config", "Zelvane")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Zel-Quintara2.ini"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n'
                '  <VALUE name="midimap4" val="seq_shuffle"/>\n</PROPERTIES>\n')

    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        display.click(*to_screen(view, SECTION_BUTTON["map"]))
        time.sleep(0.3)

        def through_chooser(button, path, name):
            before = display.settled_screenshot()
            display.click(*to_screen(view, button))
            _, image = changed_region(display, before, "the chooser to open", (view[0] + 2, view[1] + 2), view)
            save(image, args.scratch, name)
            display.click(*to_screen(view, CHOOSER_FILE_BOX))
            display.key("ctrl+a")
            display.xdotool("type", "--delay", "20", path)
            display.key("Return")
            time.sleep(0.3)
            display.key("Return")

        target = os.path.join(tables, "live")
        through_chooser(CC_TABLE_SAVE, target, "save-chooser")
        written = target + ".quin2cc"
        wait_for(lambda: os.path.exists(written), what=written)
        wait_for(lambda: _parsed(written) is not None, what="a whole table file")
        root = _parsed(written)
        assert root.tag == "QUIN2_CCTABLE" and root.get("cc3") == "seq_shuffle" and len(root.attrib) == 128, root.attrib
        wait_for(lambda: host.settings().get("midimap4") == "seq_shuffle", what="the settings saved")

        # Another table: controller 3 now drives the gate.
        with open(written, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<QUIN2_CCTABLE cc3="seq_gate"/>\n')
        through_chooser(CC_TABLE_LOAD, written, "load-chooser")
        time.sleep(0.5)
        host.ask("send 176 3 127")
        wait_for(lambda: parameter(host, "SEQ Gate")[0] == 1.0, what="controller 3 to move SEQ Gate")
        assert parameter(host, "SEQ Shuffle")[0] == 0.5, "controller 3 still drives the shuffle"
    print("controller table saved and loaded through the chooser")


def _parsed(path):
    """The root element of an XML file, or None while it is not whole."""
    import xml.etree.ElementTree as ET
    try:
        return ET.parse(path).getroot()
    except ET.ParseError:
        return None
# The control strip and clock panel (design coordinates; the sequencer-mode
# panel sits 24 below the editor's top, the strip at (9, 9) in it, the clock
# panel at (9, 354); the Acid control panel fills the strip 1 pixel inside).
TRIPLET_BUTTON = (9 + 115 + 1 + 18 + 9, 24 + 354 + 4 + 1 + 9)
ACID_DIRECTION_BACKWARD = (9 + 1 + 8 + 43 + 20, 24 + 9 + 1 + 7 + 2 + 11)
ACID_RESET_KNOB = (9 + 1 + 94 + 24, 24 + 9 + 1 + 255 + 26)
STEP_SAMPLES = 6000  # a sixteenth at 120 bpm and 48 kHz


def timed_note_ons(host, count, timeout=30.0):
    """(sample, key) of the next count Note Ons."""
    played = []

    def collect():
        for line in host.ask("midi")[1:]:
            words = [int(w) for w in line.split()]
            if len(words) >= 4 and words[1] & 0xF0 == 0x90 and words[3] > 0:
                played.append((words[0], words[2]))
        return len(played) >= count
    wait_for(collect, timeout, "%d notes to play" % count)
    return played


def step_interval(notes):
    gaps = sorted(b[0] - a[0] for a, b in zip(notes, notes[1:]))
    return gaps[len(gaps) // 2]


def rising_steps(notes):
    """How many of the successive keys rise by one semitone (mod 12)."""
    return sum(1 for a, b in zip(notes, notes[1:]) if (b[1] - a[1]) % 12 == 1)


def falling_steps(notes):
    return sum(1 for a, b in zip(notes, notes[1:]) if (a[1] - b[1]) % 12 == 1)


def acid_scale(host):
    """An Acid pattern whose sixteen steps rise a semitone each (mod 12)."""
    for n in range(1, 17):
        host.ask("set seq_pitch%d %d" % (n, (n - 1) % 12))


def check_clock_and_direction(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        acid_scale(host)
        host.ask("play 1")
        before = timed_note_ons(host, 10)
        assert abs(step_interval(before) - STEP_SAMPLES) <= 2, "a sixteenth apart: %r" % before
        assert rising_steps(before) >= 7, "the steps should rise: %r" % before

        # The clock type's "T": triplet sixteenths, two thirds as long.
        click_param(display, host, to_screen(view, TRIPLET_BUTTON), "SEQ Clock Type", 0.5, "after the click")
        host.ask("midi")
        triplets = timed_note_ons(host, 10)
        assert abs(step_interval(triplets) - STEP_SAMPLES * 2 // 3) <= 2, "triplets: %r" % triplets
        save(display.settled_screenshot(), args.scratch, "triplet")

        # The direction's "<": the steps run backwards.
        click_param(display, host, to_screen(view, ACID_DIRECTION_BACKWARD), "SEQ Dir", 0.2, "after the click")
        host.ask("midi")
        backwards = timed_note_ons(host, 10)
        assert falling_steps(backwards) >= 7, "the steps should fall: %r" % backwards
        save(display.settled_screenshot(), args.scratch, "backward")
        host.ask("play 0")
    print("clock type and direction chosen by clicks; the steps' timing and order followed")


def check_reset_count(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        acid_scale(host)

        # Hover first, so the click changes only what it opens.
        knob = to_screen(view, ACID_RESET_KNOB)
        display.move(*knob)
        before = display.settled_screenshot()
        display.click(*knob)
        area, with_entry = changed_region(display, before, "the reset count entry to open",
                                          (view[0] + 2, view[1] + 2), view)
        save(with_entry, args.scratch, "entry")
        display.xdotool("type", "--delay", "50", "5")
        display.key("Return")
        wait_for(lambda: abs(parameter(host, "SEQ Reset")[0] * 1024 - 5) < 1e-3, what="SEQ Reset 5 after typing")
        inside = (area[0] + area[2] // 2, area[1] + area[3] // 2)
        closed = wait_for(lambda: (lambda img: img if img.pixel(*inside) == before.pixel(*inside) else None)(
            display.settled_screenshot()), what="the entry to close")
        save(closed, args.scratch, "closed")

        # Five steps, then the start again.
        host.ask("play 1")
        keys = [k for _, k in timed_note_ons(host, 12)]
        tail = keys[2:]
        assert all(tail[i] == tail[i + 5] for i in range(len(tail) - 5)), "not five steps round: %r" % keys
        assert len(set(tail)) == 5, "five different steps: %r" % keys
        host.ask("play 0")
    print("reset count typed into its entry; the sequence restarted every five steps")


# The default rack's units end at x 636, leaving its right part empty.
RACK_EMPTY = (900, 530)


def all_parameters(host):
    return {fields[1]: fields[2] for fields in (line.split("\t") for line in host.ask("params")[1:]) if len(fields) >= 4}


TRANSPOSE_POWER = (42, 464)


def check_return_key(args):
    """Keys reach only what the user gave them to: after a click on a unit's
    Power button, or on the rack's empty area, Return and Space switch nothing."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        assert parameter(host, "FX TP OnOff")[0] == 1.0, "Transpose is not on in the default rack"
        display.settled_screenshot()

        def press_power(expected):
            click_until(display, to_screen(view, TRANSPOSE_POWER),
                        lambda: parameter(host, "FX TP OnOff")[0] == expected, "Transpose's power at %s" % expected)

        for what, click in (("Transpose's Power button, twice", lambda: (press_power(0.0), press_power(1.0))),
                            ("the rack's empty area", lambda: display.click(*to_screen(view, RACK_EMPTY)))):
            click()
            time.sleep(0.5)
            before = all_parameters(host)
            for key in ("Return", "space"):
                display.key(key)
            time.sleep(1.0)
            after = all_parameters(host)
            changed = sorted(k for k in before if after.get(k) != before[k])
            assert not changed, "Return and Space after a click on %s changed %s" % (what, ", ".join(changed))
        save(display.settled_screenshot(), args.scratch, "after-return")
    print("Return and Space after a click on Power or on the empty rack changed nothing")

def check_other_instance_removed(args):
    """A second instance opens its editor and then goes, window and all, as a
    track removed in a host: the first editor still takes clicks and
    repaints. The host gives both views one run loop, as Ardour does; the
    plug-in had detached the first view from it with the second."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        painted(display, to_screen(view, SEQUENCER_PROBE), SEQUENCER_FILL[1], "the first editor to paint")
        alone = display.settled_screenshot()
        top = view[1] + view[3] + 40
        below = (0, top, display.size[0], display.size[1] - top)
        # Below the first window, so neither covers the other.
        host.ask("open 40 740")
        wait_for(lambda: alone.changed_area(display.settled_screenshot(2.0), below) is not None,
                 what="the other instance's editor to paint below the first")
        save(display.settled_screenshot(), args.scratch, "two-editors")
        host.ask("close 1")
        before = display.settled_screenshot()

        click_param(display, host, to_screen(view, HEXA_BUTTON), "SEQ Mode", 0.8,
                    "clicked in the first editor after the other instance went")
        sequencer = (view[0], view[1] + int(40 * view[2] / DESIGN_WIDTH), view[2], int(300 * view[2] / DESIGN_WIDTH))
        wait_for(lambda: before.changed_area(display.screenshot(), sequencer) is not None,
                 what="the first editor to repaint its sequencer page")
        save(display.settled_screenshot(), args.scratch, "after")
    print("the other instance removed: the first editor took a click and repainted")


# The menu bar's Save As button.
SAVE_AS_BUTTON = (756 + 34, 4 + 9)


def focus_window(display):
    """The window that holds the keyboard itself (not the client window
    around it): 0 while X has none, 1 while the keys follow the pointer."""
    result = display.xdotool("getwindowfocus", "-f", check=False)
    text = (result.stdout or "").strip()
    return int(text) if result.returncode == 0 and text.isdigit() else 0


def plugin_windows(display, host):
    """The plug-in's own windows: those inside the host's editor view."""
    window_id = int(host.ask("window")[0].split()[1])
    tree = subprocess.run(["xwininfo", "-tree", "-id", str(window_id)], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    ids = [int(line.split()[0], 16) for line in tree.splitlines() if line.strip().startswith("0x")]
    return {i for i in ids if i != window_id and _larger_than_a_pixel(display, i)}


def _larger_than_a_pixel(display, window_id):
    # The host's key window is 1 x 1, outside its client area; the editor's windows are the view's size.
    info = subprocess.run(["xwininfo", "-id", str(window_id)], env=display.env, stdout=subprocess.PIPE,
                          text=True).stdout
    field = lambda name: int(info.split(name)[1].split()[0])  # noqa: E731
    return field("Width:") > 1 and field("Height:") > 1


def host_hears(display, host, *keys):
    """Presses the keys (xdotool names) and returns what the host heard."""
    host.ask("hostkeys")
    for key in keys:
        display.key(key)
    time.sleep(0.5)
    return host.ask("hostkeys")[1:]


def take_host_keys(display, host, view):
    """The host takes the keys (the window manager may still be moving them as
    the pointer comes in: taken again until the host hears Space); returns the
    window that holds them."""
    display.settled_screenshot()
    display.move(*to_screen(view, SEQUENCER_PROBE))
    wait_for(lambda: host.ask("hostkeys take") and host_hears(display, host, "space") == ["spacebar"],
             timeout=15, what="the host to hear Space once it has the keys")
    host_focus = focus_window(display)
    assert host_focus not in plugin_windows(display, host), "the host's focus %r is a plug-in window" % host_focus
    return host_focus


def keys_with_host(display, host, host_focus, what):
    """The window system's focus is where the host put it and the host hears
    Space and Ctrl+S."""
    assert focus_window(display) == host_focus, "after %s the focus is %r, not the host's %r" % (
        what, focus_window(display), host_focus)
    heard = host_hears(display, host, "space", "ctrl+s")
    assert heard == ["spacebar", "ctrl + S"], "after %s the host heard %r" % (what, heard)


def menu_shown(display):
    return display.xdotool("search", "--onlyvisible", "--name", "^menu$", check=False).stdout.strip() != ""


def check_host_keys(args):
    """The keys belong to the host: clicks in the editor (on empty space, a
    button, the main menu, which stays open) leave the window system's focus
    where the host put it, and the host hears Space and Ctrl+S after each. Save As's name field
    takes the keys at once; once the dialog is done they go back, and an
    editor closed while its field has them leaves X a focus."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host_focus = take_host_keys(display, host, view)

        for what, point in (("the rack's empty area", RACK_EMPTY), ("Transpose's Power", TRANSPOSE_POWER),
                            ("the sequencer area", SEQUENCER_PROBE), ("Transpose's Power again", TRANSPOSE_POWER)):
            display.click(*to_screen(view, point))
            time.sleep(0.5)
            keys_with_host(display, host, host_focus, "a click on " + what)

        # The menu stays open without the keys (JUCE closes one whose
        # application is not in the foreground) and a click outside closes it.
        # (The editor does not yet paint over where a closed menu was: its
        # window is what tells.)
        display.click(*to_screen(view, MENU_BUTTON))
        wait_for(lambda: menu_shown(display), what="the main menu to open")
        time.sleep(1.0)
        assert menu_shown(display), "the main menu closed by itself"
        save(display.settled_screenshot(), args.scratch, "menu-open")
        # (twm lets the keys follow the pointer while it is over the menu.)
        assert focus_window(display) not in plugin_windows(display, host), "the menu gave the editor the keys"
        display.click(*to_screen(view, RACK_EMPTY))
        wait_for(lambda: not menu_shown(display), what="the menu to close")
        wait_for(lambda: focus_window(display) == host_focus, what="the keys with the host once the menu closed")
        heard = host_hears(display, host, "space")
        assert heard == ["spacebar"], "after the menu the host heard %r for Space" % (heard,)

        # Typed at once, with no click in the field, the name saves the preset.
        target = os.path.join(args.home, "Documents", "Zelvane", "Zel-Quintara2", "Typed")
        display.click(*to_screen(view, SAVE_AS_BUTTON))
        wait_for(lambda: focus_window(display) in plugin_windows(display, host),
                 what="Save As's name field to take the keys")
        save(display.settled_screenshot(), args.scratch, "save-as")
        type_name(display, "Typed")
        wait_for(lambda: os.path.exists(target + ".zip"), what=target + ".zip written from the typed name")
        wait_for(lambda: focus_window(display) == host_focus, what="the keys to go back to the host")
        heard = host_hears(display, host, "space")
        assert heard == ["spacebar"], "after Save As the host heard %r for Space" % (heard,)
        save(display.settled_screenshot(), args.scratch, "saved")

        # Closed, window and all, while the field has the keys: X keeps a
        # focus (the keys follow the pointer once the host's window is gone).
        display.click(*to_screen(view, SAVE_AS_BUTTON))
        wait_for(lambda: focus_window(display) in plugin_windows(display, host),
                 what="the name field to take the keys again")
        host.ask("editor 0")
        time.sleep(0.5)
        assert focus_window(display) != 0, "X has no focus after the editor closed with its text field focused"
    print("clicks and a menu left the keys with the host; Save As took them at once and gave them back; "
          "closing the editor from its text field left X a focus")


# In the modulation window at its first place: its title bar, the LFO page's
# Rate knob, second waveform and ground beside the knobs, the type tabs.
MOD_WINDOW_TITLE = (MOD_WINDOW[0] + MOD_WINDOW[2] // 3, MOD_WINDOW[1] + 12)
MOD_LFO_RATE = (563, 220)
MOD_LFO_WAVE2 = (378 + 22, 270 + 15)
MOD_LFO_GROUND = (520, 300)
MOD_TAB = lambda i: (313 + 76 * i + 37, 100 + 12)  # noqa: E731
MOD_MPE_PRESET = (588, 323)
# The MIDI map section's Map Editor button; the input map window, its title
# bar, its ground below the key picture and its close button.
MAP_EDITOR = (605 + 28, 392 + 12)
MAP_WINDOW = (69, 137, 1003, 376)
MAP_TITLE = (300, 150)
MAP_GROUND = (1000, 490)
MAP_CLOSE = (1041 + 15, 138 + 12)


def wait_for_change(display, before, area, what):
    """The settled screen once the area has changed from before."""
    return wait_for(lambda: (lambda image: image if before.changed_area(image, area) else None)(
        display.settled_screenshot()), what=what)


def check_floating_window_keys(args):
    """The editor's floating windows (a modulation unit's, the MIDI input
    map) leave the keys with the host: as they open, after a click anywhere
    in them (title bar, knob, button, tab, ground) and as they close."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host_focus = take_host_keys(display, host, view)
        title, inside = to_screen(view, MOD_WINDOW_TITLE), to_screen(view, (MOD_WINDOW[0] + 40, MOD_WINDOW[1] + 138))
        looks = lambda: (lambda image: (image.pixel(*title), image.pixel(*inside)))(display.settled_screenshot())  # noqa: E731
        closed = looks()

        display.click(*to_screen(view, MOD1_WINDOW_BUTTON))
        wait_for(lambda: looks() != closed, what="the modulation window to open")
        keys_with_host(display, host, host_focus, "the modulation window opened")
        for what, point in (("its title bar", MOD_WINDOW_TITLE), ("its Rate knob", MOD_LFO_RATE),
                            ("its second waveform", MOD_LFO_WAVE2), ("its ground", MOD_LFO_GROUND),
                            ("its PLFO tab", MOD_TAB(1)), ("its LFO tab", MOD_TAB(0))):
            display.click(*to_screen(view, point))
            time.sleep(0.5)
            keys_with_host(display, host, host_focus, "a click on the modulation window's " + what[4:])
        display.drag(to_screen(view, MOD_LFO_RATE), to_screen(view, (MOD_LFO_RATE[0], MOD_LFO_RATE[1] - 30)))
        time.sleep(0.5)
        keys_with_host(display, host, host_focus, "a drag of the Rate knob")
        save(display.settled_screenshot(), args.scratch, "mod-window")
        display.click(*to_screen(view, MOD_WINDOW_CLOSE))
        wait_for(lambda: looks() == closed, what="the modulation window to close")
        keys_with_host(display, host, host_focus, "the modulation window closed")

        display.click(*to_screen(view, SECTION_BUTTON["map"]))
        map_area = to_screen(view, MAP_WINDOW[:2]) + MAP_WINDOW[2:]
        neutral = to_screen(view, SEQUENCER_PROBE)
        display.move(*neutral)
        before = display.settled_screenshot()
        display.click(*to_screen(view, MAP_EDITOR))
        display.move(*neutral)
        wait_for_change(display, before, map_area, "the input map window to open")
        keys_with_host(display, host, host_focus, "the input map window opened")
        for what, point in (("title bar", MAP_TITLE), ("ground", MAP_GROUND)):
            display.click(*to_screen(view, point))
            time.sleep(0.5)
            keys_with_host(display, host, host_focus, "a click on the input map window's " + what)
        save(display.settled_screenshot(), args.scratch, "map-window")
        display.click(*to_screen(view, MAP_CLOSE))
        time.sleep(0.5)
        keys_with_host(display, host, host_focus, "the input map window closed")
    print("the modulation and input map windows opened, took clicks and closed with the keys left to the host")


def check_menu_keys(args):
    """An open pop-up menu has the keys: the arrows move its highlight and
    Return chooses, Escape closes it with nothing chosen; the host hears
    none of them, and has the keys again once the menu has closed. The
    modulation window's MPE preset menu opens below its button, away from
    the pointer (twm hands the keys to whatever the pointer is over once it
    leaves the host's window, as over the main menu, which opens under the
    pointer); its Save as... opens a dialog whose name field takes the keys."""
    folder = os.path.join(args.home, "Documents", "Zelvane", "Zel-Tarquel")
    os.makedirs(folder)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host_focus = take_host_keys(display, host, view)

        def open_menu(point, what):
            display.click(*to_screen(view, point))
            wait_for(lambda: menu_shown(display), what=what + " to open")
            host.ask("hostkeys")

        def press(*keys):
            for key in keys:
                display.key(key)
                time.sleep(0.2)

        def keys_back_after(what):
            assert host.ask("hostkeys")[1:] == [], "the host heard keys meant for " + what
            wait_for(lambda: focus_window(display) == host_focus, what="the host's keys back after " + what)
            heard = host_hears(display, host, "space")
            assert heard == ["spacebar"], "after %s the host heard %r for Space" % (what, heard)

        display.click(*to_screen(view, MOD1_WINDOW_BUTTON))
        click_param(display, host, to_screen(view, MOD_TAB(3)), "Mod Unit1 Type", 0.75, "after the MPE tab")

        # Save, Save as...
        open_menu(MOD_MPE_PRESET, "the MPE preset menu")
        press("Down", "Down")
        save(display.settled_screenshot(), args.scratch, "preset-menu-by-keys")
        press("Return")
        wait_for(lambda: not menu_shown(display), what="the preset menu to close")
        wait_for(lambda: focus_window(display) in plugin_windows(display, host),
                 what="the Save As dialog's name field to take the keys")
        assert host.ask("hostkeys")[1:] == [], "the host heard keys meant for the preset menu"
        save(display.settled_screenshot(), args.scratch, "mpe-save-as")
        type_name(display, "Keyed")
        target = os.path.join(folder, "Keyed.zelmpe")
        wait_for(lambda: os.path.exists(target), what=target + " written from the typed name")
        keys_back_after("the Save As dialog")

        open_menu(MOD_MPE_PRESET, "the MPE preset menu again")
        press("Down", "Escape")
        wait_for(lambda: not menu_shown(display), what="Escape to close the preset menu")
        keys_back_after("the preset menu closed by Escape")
        assert os.listdir(folder) == ["Keyed.zelmpe"], "Escape chose something: %r" % os.listdir(folder)

        size, settings = host.editor_view(), host.settings()
        open_menu(MENU_BUTTON, "the main menu")
        press("Escape")
        wait_for(lambda: not menu_shown(display), what="Escape to close the main menu")
        keys_back_after("the main menu closed by Escape")
        assert host.editor_view() == size and host.settings() == settings, "Escape chose something"
        save(display.settled_screenshot(), args.scratch, "menus-closed")
    print("menus took the arrows, Return and Escape and gave the keys back; a menu's Save as... took the typed name")


def top_level_windows(display):
    """The root's children, top to bottom (as xwininfo lists them)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    return [int(line.split()[0], 16) for line in tree.splitlines() if line.strip().startswith("0x")]


def top_level_of(display, window_id):
    """The root's child that holds the window (the window manager's frame)."""
    while True:
        info = subprocess.run(["xwininfo", "-children", "-id", str(window_id)], env=display.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout
        parent = int(info.split("Parent window id: ")[1].split()[0], 16)
        root = int(info.split("Root window id: ")[1].split()[0], 16)
        if parent == root:
            return window_id
        window_id = parent


def process_windows(display, host):
    """The visible windows of the editor host's process."""
    found = display.xdotool("search", "--onlyvisible", "--pid", str(host.proc.pid), check=False).stdout.split()
    return {int(w) for w in found}


def changed_share(before, after, area):
    """The share of the area's pixels that differ."""
    x0, y0, w, h = area
    changed = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if before.pixel(x, y) != after.pixel(x, y))
    return changed / float(w * h)


# The folder chooser's Cancel button (JUCE's dialog, 600 by 502, centred)
# and a chooser's path box.
FOLDER_CHOOSER_CANCEL = (727, 550)
CHOOSER_PATH_BOX = (400, 133)


def check_floating_window_dialogs(args):
    """What the modulation window's MPE preset menu opens shows in front of
    the window, whole, and has the keys it needs: Save as...'s chooser (its
    name field), the question before Save writes over the current preset and
    the chooser's own before it replaces a file (windows of their own: above
    the host's, Return answers them), Set Preset Folder's chooser (its
    field); the host has its keys back after each. Escape closes a chooser
    as Cancel does while its name field or path box has the keys. Where the
    menu was, the editor is drawn again while the question shows."""
    folder = os.path.join(args.home, "Documents", "Zelvane", "Zel-Tarquel")
    os.makedirs(folder)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host_focus = take_host_keys(display, host, view)
        mod_area = to_screen(view, MOD_WINDOW[:2]) + MOD_WINDOW[2:]
        host_top = top_level_of(display, int(host.ask("window")[0].split()[1]))

        def press(*keys):
            for key in keys:
                display.key(key)
                time.sleep(0.2)

        def geometry_of(window):
            text = display.xdotool("getwindowgeometry", str(window)).stdout
            x, y = [int(v) for v in text.split("Position: ")[1].split()[0].split(",")]
            w, h = [int(v) for v in text.split("Geometry: ")[1].split()[0].split("x")]
            return x, y, w, h

        def choose(downs, what):
            """Chooses from the MPE preset menu by keys; gives where the menu was."""
            display.click(*to_screen(view, MOD_MPE_PRESET))
            wait_for(lambda: menu_shown(display), what="the MPE preset menu to open for " + what)
            menu = geometry_of(display.xdotool("search", "--onlyvisible", "--name", "^menu$").stdout.split()[0])
            press(*(["Down"] * downs + ["Return"]))
            wait_for(lambda: not menu_shown(display), what="the preset menu to close for " + what)
            return menu

        def keys_back_after(what):
            wait_for(lambda: focus_window(display) == host_focus, what="the host's keys back after " + what)
            heard = host_hears(display, host, "space")
            assert heard == ["spacebar"], "after %s the host heard %r for Space" % (what, heard)

        def in_front_of_the_window(before, what):
            """Drawn over the modulation window's place: most of it changed."""
            shown = wait_for(lambda: (lambda image: image if changed_share(before, image, mod_area) > 0.3 else None)(
                display.settled_screenshot()), what=what + " to show over the modulation window")
            save(shown, args.scratch, what.replace(" ", "-").replace("'", "").replace('"', ""))
            return shown

        def question_in_front(others, what):
            """A window of its own, whole on the screen, above the host's."""
            new = wait_for(lambda: process_windows(display, host) - others, what=what + " to open")
            places = []
            for window in new:
                top = top_level_of(display, window)
                order = top_level_windows(display)
                assert order.index(top) < order.index(host_top), what + " opened under the host's window"
                x, y, w, h = geometry_of(window)
                assert x >= 0 and y >= 0 and x + w <= display.size[0] and y + h <= display.size[1], \
                    "%s is not whole on the screen: %dx%d at %d,%d" % (what, w, h, x, y)
                places.append((x, y, w, h))
            wait_for(lambda: focus_window(display) in new or focus_window(display) in plugin_windows(display, host),
                     what=what + " to take the keys")
            shown = display.settled_screenshot()
            save(shown, args.scratch, what.replace(" ", "-"))
            return shown, places

        def drawn_again(before, after, menu, covered, what):
            """Where the closed menu was, outside the question, the editor shows
            as before the menu: not the window's bare background."""
            x0, y0, w, h = menu
            inside = lambda x, y: any(cx <= x < cx + cw and cy <= y < cy + ch for cx, cy, cw, ch in covered)
            points = [(x, y) for y in range(y0, y0 + h, 2) for x in range(x0, x0 + w, 2) if not inside(x, y)]
            changed = sum(1 for x, y in points if before.pixel(x, y) != after.pixel(x, y)) / float(len(points))
            assert changed < 0.3, "%.0f %% of where the menu was is not drawn again %s" % (100 * changed, what)

        def type_without_return(text):
            display.key("ctrl+a")
            display.xdotool("type", "--delay", "30", text)

        def escape_closes_the_chooser(downs, what, then):
            """Opens the chooser from the preset menu, does `then` with its
            field holding the keys, presses Escape: the chooser closes, the
            settings stay and the host has its keys back."""
            # (The step lights never let the screen settle: plain screenshots.)
            display.move(*to_screen(view, SEQUENCER_PROBE))
            time.sleep(0.3)
            before, settings = display.screenshot(), host.settings()
            choose(downs, what + " then Escape")
            wait_for(lambda: changed_share(before, display.screenshot(), mod_area) > 0.3,
                     what="the chooser of %s to show over the modulation window" % what)
            wait_for(lambda: focus_window(display) in plugin_windows(display, host),
                     what="the field of %s to take the keys" % what)
            then()
            time.sleep(0.3)
            save(display.screenshot(), args.scratch, "before-escape-" + what.replace(",", "").replace(" ", "-"))
            display.key("Escape")
            wait_for(lambda: changed_share(before, display.screenshot(), mod_area) < 0.05,
                     what="Escape to close the chooser of " + what)
            assert host.settings() == settings, "Escape in the chooser of %s changed the settings" % what
            keys_back_after("the chooser of %s closed by Escape" % what)

        display.click(*to_screen(view, MOD1_WINDOW_BUTTON))
        click_param(display, host, to_screen(view, MOD_TAB(3)), "Mod Unit1 Type", 0.75, "after the MPE tab")
        display.move(*to_screen(view, SEQUENCER_PROBE))
        with_window = display.settled_screenshot()

        # Save as...: its chooser, in front, with the keys in its name field.
        choose(2, "Save as")
        in_front_of_the_window(with_window, "the Save As chooser")
        wait_for(lambda: focus_window(display) in plugin_windows(display, host), what="the name field to take the keys")
        type_name(display, "First")
        target = os.path.join(folder, "First.zelmpe")
        wait_for(lambda: os.path.exists(target), what=target + " written")
        keys_back_after("the Save As chooser")

        # Escape, with the name field holding the keys, closes the chooser
        # as Cancel does: nothing is written and the host has its keys back.
        escape_closes_the_chooser(2, "Save as", lambda: display.xdotool("type", "--delay", "30", "Escaped"))
        assert os.listdir(folder) == ["First.zelmpe"], "Escape in Save As wrote %r" % os.listdir(folder)
        # And with the keys in its path box, being edited.
        escape_closes_the_chooser(2, "Save as, in its path box", lambda: (
            display.click(*to_screen(view, CHOOSER_PATH_BOX)), type_without_return("/tm")))
        assert os.listdir(folder) == ["First.zelmpe"], "Escape in the path box wrote %r" % os.listdir(folder)

        # Save over the current preset: a question, answered with Return.
        os.utime(target, (1, 1))
        others = process_windows(display, host)
        menu = choose(1, "Save")
        shown, places = question_in_front(others, "the overwrite question")
        drawn_again(with_window, shown, menu, places, "while the overwrite question shows")
        display.key("Return")
        wait_for(lambda: os.path.getmtime(target) > 1, what="Return to answer the question and save")
        keys_back_after("the overwrite question")

        # Save as... the same name: the chooser asks before replacing it.
        os.utime(target, (1, 1))
        choose(2, "Save as again")
        wait_for(lambda: focus_window(display) in plugin_windows(display, host), what="the name field again")
        others = process_windows(display, host)
        type_name(display, "First")
        question_in_front(others, "the chooser's replace question")
        display.key("Return")
        wait_for(lambda: os.path.getmtime(target) > 1, what="the replaced preset")
        keys_back_after("the chooser's replace question")

        # Set Preset Folder: Escape with a path typed in its field sets no folder.
        elsewhere = os.path.join(args.home, "Elsewhere")
        os.makedirs(elsewhere)
        escape_closes_the_chooser(7, "Set Preset Folder", lambda: type_without_return(elsewhere))

        # Set Preset Folder: its chooser in front, with the keys in its field.
        display.move(*to_screen(view, SEQUENCER_PROBE))
        before = display.settled_screenshot()
        choose(7, "Set Preset Folder")
        in_front_of_the_window(before, "the folder chooser")
        wait_for(lambda: focus_window(display) in plugin_windows(display, host),
                 what="the folder chooser's field to take the keys")
        display.click(*to_screen(view, FOLDER_CHOOSER_CANCEL))
        wait_for(lambda: changed_share(before, display.settled_screenshot(), mod_area) < 0.05,
                 what="Cancel to close the folder chooser")
        keys_back_after("the folder chooser")
    print("the modulation window's choosers and questions showed in front, whole, and took the keys they needed")


# The menu bar's Preset button (244 by 18 at (414, 4) of the design).
PRESET_BUTTON = (414 + 122, 4 + 9)
# A preset saved in Euclid mode whose Acid pattern starts D#3, C5 (step 2 two
# octaves up) and accents step 4; Note Echo first in the rack.
MYTRACK_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "system", "fixtures", "mytrack.zip")


def choose_mytrack_then_acid(args, display, host):
    """Preset menu -> "mytrack" (Euclid), then a click on ACID."""
    view = host.editor_view()
    display.click(*to_screen(view, PRESET_BUTTON))
    wait_for(lambda: menu_shown(display), what="the preset menu to open")
    for key in ("Down", "Return"):
        display.key(key)
        time.sleep(0.2)
    wait_for(lambda: parameter(host, "SEQ Mode")[0] == 1.0, what="the preset's Euclid mode")
    assert parameter(host, "Acid Pitch1")[1] == "D#", "the preset's first pitch not shown"
    click_param(display, host, to_screen(view, ACID_BUTTON), "SEQ Mode", 0.0, "after the click")


def mytrack_folder(args):
    folder = os.path.join(args.home, "Documents", "Zelvane", "Zel-Quintara2")
    os.makedirs(folder)
    shutil.copy(MYTRACK_FIXTURE, os.path.join(folder, "mytrack.zip"))


def check_preset_then_mode(args):
    """A preset chosen from the Preset menu, then ACID clicked: the first
    start plays the pattern the page shows, not the defaults'."""
    mytrack_folder(args)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        choose_mytrack_then_acid(args, display, host)
        note_ons(host)
        host.ask("play 1")
        keys = keys_played(host, 8)
        save(display.settled_screenshot(), args.scratch, "playing")
        assert keys[0] == 51 and 72 in keys[:4], "the first start played %r, not the preset's D#3 and C5" % keys
    print("a preset from the menu, then ACID: the first start played the preset's pattern")


def check_preset_then_mode_playing(args):
    """The same while the transport plays from the host's start: Acid, which
    stopped part way through its pattern when the preset chose Euclid, plays
    its first step on each bar again (96000 samples at 120 bpm), as a fresh
    instance given the preset does."""
    mytrack_folder(args)
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, extra=("--play",)) as host:
        time.sleep(0.7)
        choose_mytrack_then_acid(args, display, host)
        host.ask("midi")
        time.sleep(4.5)
        firsts = []
        for line in host.ask("midi")[1:]:
            words = [int(w) for w in line.split()]
            if len(words) >= 4 and words[1] == 0x90 and words[2] == 51 and words[3] > 0:
                firsts.append(words[0])
        # Note Echo repeats each note four times a sixteenth apart: the step is the first of its group.
        firsts = [at for i, at in enumerate(firsts) if i == 0 or at - firsts[i - 1] > 30000]
        assert firsts, "D#3 never played"
        assert all(min(at % 96000, 96000 - at % 96000) <= 2 for at in firsts), \
            "D#3, the first step, played off the bars: %r" % firsts
    print("a preset from the menu, then ACID, while playing: the first step played on the bars")

CHECKS = {
    "editor_window_colour_mode": check_colour_mode,
    "editor_window_resize_corner": check_resize_corner,
    "editor_window_seq_mode": check_seq_mode,
    "editor_window_mod_window": check_mod_window,
    "editor_window_recorder": check_recorder,
    "editor_window_snapshot_select": check_snapshot_select,
    "editor_window_snapshot_copy": check_snapshot_copy,
    "editor_window_midi_thru": check_midi_thru,
    "editor_window_step_record": check_step_record,
    "editor_window_cc_table": check_cc_table,
    "editor_window_take_drag": check_take_drag,
    "editor_window_clock_and_direction": check_clock_and_direction,
    "editor_window_reset_count": check_reset_count,
    "editor_window_return_key": check_return_key,
    "editor_window_other_instance_removed": check_other_instance_removed,
    "editor_window_host_keys": check_host_keys,
    "editor_window_floating_window_keys": check_floating_window_keys,
    "editor_window_menu_keys": check_menu_keys,
    "editor_window_floating_window_dialogs": check_floating_window_dialogs,
    "editor_window_preset_then_mode": check_preset_then_mode,
    "editor_window_preset_then_mode_playing": check_preset_then_mode_playing,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
