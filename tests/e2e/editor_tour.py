#!/usr/bin/env python3
"""The editor as a user meets it, in one session: the built VST3 opened by
tools/editorhost in a real window under Xvfb with twm, driven only by real
pointer and key events, visiting every page, section and window and doing
one meaningful thing in each. Each step checks its result through the host's
view of the parameters, the MIDI the plug-in plays or the screen.

The tour is the table STEPS: a row per step, run in order in one host
process. A failing step is named, and the screen at that moment is written
to <gallery>/tour-failure-<step>.png.

    editor_tour.py editor_tour --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import editor_window_checks as ew  # noqa: E402
from editor_window_checks import changed_region, keys_played, note_ons, parameter, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# The mode selector's buttons, three to a row: at (196, 352) in the
# sequencer-mode panel (24 below the editor's top), 46 by 21, 47 apart
# across and 25 down; in the order of the "SEQ Mode" choices.
PAGES = ("ACID", "DARK", "M5816", "STEP16", "HEXA", "EUCLID")
MODE_BUTTON = lambda page: (196 + 9 + (page % 3) * 47 + 23, 24 + 352 + 5 + (page // 3) * 25 + 10)  # noqa: E731


class Tour:
    """What the steps share: the display, the host and the editor's place."""

    def __init__(self, display, host, scratch):
        self.display, self.host, self.scratch = display, host, scratch
        self.view = host.editor_view()

    def at(self, design_point):
        return to_screen(self.view, design_point)

    def click(self, design_point, button=1):
        self.display.click(*self.at(design_point), button=button)

    def save(self, name):
        ew.save(self.display.settled_screenshot(), self.scratch, name)

    def param(self, name):
        return parameter(self.host, name)[0]

    def wait_param(self, name, value, what, tolerance=1e-6):
        wait_for(lambda: abs(self.param(name) - value) <= tolerance, what="%s %g %s" % (name, value, what))


def step_opens(t):
    assert t.view[2:] == (1140, 650), "editor opened at %r, not the stored 100 %%" % (t.view,)
    ew.painted(t.display, t.at(ew.SEQUENCER_PROBE), ew.SEQUENCER_FILL[1], "the editor's first paint")


def step_pages(t):
    """Each page by its mode button: the engine the host hears follows."""
    # Hexa's pitches a fifth up, so its notes differ from Acid's.
    for i in range(1, ew.HEXA_PITCHES + 1):
        t.host.ask("set hexa_pitch%d 7" % i)
    t.host.ask("play 1")
    for page in list(range(1, len(PAGES))) + [0]:
        t.click(MODE_BUTTON(page))
        t.wait_param("SEQ Mode", page / 5, "after clicking " + PAGES[page])
        if page in (0, 4):
            note_ons(t.host)
            keys = keys_played(t.host)
            expected = ew.ACID_KEY if page == 0 else ew.FIFTH_UP
            assert set(keys[-4:]) == {expected}, "%s played %r, not key %d" % (PAGES[page], keys, expected)
    t.host.ask("play 0")


def step_acid_clock_and_direction(t):
    """The Acid page's clock type and direction, by clicks: the notes' timing and order follow."""
    ew.acid_scale(t.host)
    t.host.ask("play 1")
    t.click(ew.TRIPLET_BUTTON)
    t.wait_param("SEQ Clock Type", 0.5, "after clicking T")
    t.click(ew.ACID_DIRECTION_BACKWARD)
    t.wait_param("SEQ Dir", 0.2, "after clicking <")
    t.host.ask("midi")
    notes = ew.timed_note_ons(t.host, 10)
    assert abs(ew.step_interval(notes) - ew.STEP_SAMPLES * 2 // 3) <= 2, "not triplets: %r" % notes
    assert ew.falling_steps(notes) >= 7, "the steps should fall: %r" % notes
    t.host.ask("play 0")
    # Back to straight sixteenths forwards for the steps that follow.
    t.host.ask("set seq_clktype 0")
    t.host.ask("set seq_dir 0")


def step_snapshot_section(t):
    """The snapshot section: a click on snapshot 3 selects it."""
    t.click(ew.SECTION_BUTTON["snap"])
    ew.click_snapshot(t.display, t.host, t.view, 3)
    t.save("snapshots")
    ew.click_snapshot(t.display, t.host, t.view, 1)


def step_modulation_window(t):
    """The first unit's window opens by its button and closes by its close button."""
    title = t.at((ew.MOD_WINDOW[0] + ew.MOD_WINDOW[2] // 3, ew.MOD_WINDOW[1] + 12))
    inside = t.at((ew.MOD_WINDOW[0] + 40, ew.MOD_WINDOW[1] + ew.MOD_WINDOW[3] // 2))
    t.click(MOD_SECTION_BUTTON)
    time.sleep(0.3)
    before = t.display.settled_screenshot()
    closed = (before.pixel(*title), before.pixel(*inside))
    t.click(ew.MOD1_WINDOW_BUTTON)
    wait_for(lambda: (lambda img: (img.pixel(*title), img.pixel(*inside)) != closed)(t.display.settled_screenshot()),
             what="the modulation window to open")
    t.save("modulation-window")
    t.click(ew.MOD_WINDOW_CLOSE)
    wait_for(lambda: (lambda img: (img.pixel(*title), img.pixel(*inside)) == closed)(t.display.settled_screenshot()),
             what="the modulation window to close")


def step_learn_menu_at_pointer(t):
    """A right click on a knob opens its learn menu at the pointer, rows sized once for the window."""
    at = t.at(SHUFFLE_KNOB)
    t.display.move(*at)
    before = t.display.settled_screenshot()
    t.display.click(*at, button=3)
    # Two items and a line for the assigned controller, rows 0.026 of the
    # width; looked for near the pointer, away from the moving step lights.
    row = int(0.026 * t.view[2])
    near = (at[0] - 4, at[1] - 4, 12 * row, 8 * row)
    found = {}

    def menu_shown():
        image = t.display.settled_screenshot(2.0)
        area = before.changed_area(image, near)
        if area is not None and area[2] > 20 and area[3] > 2 * row:
            found["menu"], found["image"] = area, image
            return True
        return False

    wait_for(menu_shown, what="the learn menu")
    menu = found["menu"]
    ew.save(found["image"], t.scratch, "learn-menu")
    assert abs(menu[0] - at[0]) <= 6 and abs(menu[1] - at[1]) <= 6, "menu at %r, pointer at %r" % (menu, at)
    assert 2 * row < menu[3] < 5 * row, "menu %d high for rows of %d" % (menu[3], row)
    t.display.key("Escape")
    wait_for(lambda: t.display.settled_screenshot().changed_area(before, menu) is None, what="the menu to close")


def step_recorder(t):
    """The recorder unfolded, a one-bar take armed by its button; it ends by itself."""
    _, unfolded = ew.unfold_recorder(t.display, t.host, t.view)
    t.host.ask("set record_leng 1")
    t.click(ew.RECORD_BUTTON)
    t.wait_param("Rec Arm", 1.0, "after the click")
    t.host.ask("play 1")
    wait_for(lambda: t.param("Rec Arm") == 0.0, 30, "Rec Arm off at the take's end")
    t.host.ask("play 0")
    t.save("recorder")


def step_midi_thru(t):
    """Thru on by its button: a note played into the plug-in comes out."""
    key = 100
    t.click(ew.THRU_BUTTON)
    wait_for(lambda: t.host.state_document().find("uistate").get("midithru") == "1", what="midithru 1 in the state")
    note_ons(t.host)
    t.host.ask("send 144 %d 100" % key)
    t.host.ask("send 128 %d 0" % key)
    seen = []
    wait_for(lambda: seen.extend(note_ons(t.host)) or key in seen, what="the input note at the output")
    t.click(ew.THRU_BUTTON)
    wait_for(lambda: t.host.state_document().find("uistate").get("midithru") == "0", what="midithru 0 again")


def step_step_record(t):
    """Step record on by its button: notes played in fill the Acid steps from the chosen one."""
    ew.start_step_record(t.display, t.view, 5)
    for key in (60, 62, 64):
        t.host.ask("send 144 %d 100" % key)
        t.host.ask("send 128 %d 0" % key)
    for step, pitch in ((5, 0), (6, 2), (7, 4)):
        wait_for(lambda: abs(t.param("Acid Pitch%d" % step) - pitch / 12) < 1e-6, what="step %d recorded" % step)
    t.save("step-record")
    t.click(ew.STEPREC_BUTTON)


def step_colour_mode(t):
    """Black chosen from the main menu's Color Mode submenu: stored, and the editor repaints."""
    probe = t.at(ew.SEQUENCER_PROBE)
    menu_at = t.at(ew.MENU_BUTTON)
    t.display.move(*menu_at)
    time.sleep(0.3)
    before = t.display.settled_screenshot()
    t.display.click(*menu_at)
    menu, with_menu = changed_region(t.display, before, "the main menu to open", menu_at, t.view)
    item = int(0.024 * t.view[2])
    colour_row_y = menu[1] + ew.MENU_BORDER + 3 * item + 2 * (item // 10) + item // 2
    t.display.move(menu[0] + menu[2] // 2, colour_row_y)
    submenu, _ = changed_region(t.display, with_menu, "the Color Mode submenu",
                                (menu[0] + menu[2] + 1, colour_row_y - item), t.view)
    t.display.move(submenu[0] + submenu[2] // 2, submenu[1] + ew.MENU_BORDER + item // 2)
    t.display.click(submenu[0] + submenu[2] // 2, submenu[1] + ew.MENU_BORDER + item + item // 2)
    wait_for(lambda: t.host.settings().get("colormode") == "4", what="colormode 4 in the settings file")
    ew.painted(t.display, probe, ew.SEQUENCER_FILL[4], "the editor to repaint in the black mode")


def step_resize_corner(t):
    """The resize corner dragged: the window grows, keeps its shape, and the scale is stored."""
    corner = (t.view[0] + t.view[2] - 4, t.view[1] + t.view[3] - 4)
    t.display.drag(corner, (corner[0] + 200, corner[1] + 114))
    readings = []

    def grown_and_settled():
        readings.append(t.host.editor_view())
        last = readings[-6:]
        return last[-1] if len(last) == 6 and last[-1][2] > 1250 and all(v == last[-1] for v in last) else None

    grown = wait_for(grown_and_settled, what="the editor to grow and settle")
    assert abs(grown[2] / grown[3] - 1140 / 650) < 0.01, "aspect ratio lost: %r" % (grown,)
    wait_for(lambda: abs(float(t.host.settings().get("window_scalefactor", "0")) - grown[2] / 1140) < 1e-3,
             what="the new scale in the settings file")
    t.view = grown
    t.save("resized")


# The Acid control strip's Shuffle knob, a learnable control.
SHUFFLE_KNOB = (42, 124)
# The section selector's modulation button (its grid: modulation and
# snapshots on top, MIDI trigger and MIDI map below), in design coordinates.
MOD_SECTION_BUTTON = (380, 391)

# The tour, in order. Later panels add a row each.
STEPS = [
    ("the editor opens", step_opens),
    ("every sequencer page", step_pages),
    ("acid clock and direction", step_acid_clock_and_direction),
    ("snapshot section", step_snapshot_section),
    ("modulation window", step_modulation_window),
    ("learn menu at the pointer", step_learn_menu_at_pointer),
    ("recorder take", step_recorder),
    ("midi thru", step_midi_thru),
    ("step record", step_step_record),
    ("colour mode", step_colour_mode),
    ("resize corner", step_resize_corner),
]


def failure_name(step):
    return "tour-failure-" + "".join(c if c.isalnum() else "-" for c in step.lower()) + ".png"


def run_tour(args):
    gallery = os.environ.get("ZQ_GALLERY", os.path.join(args.scratch, "gallery"))
    os.makedirs(gallery, exist_ok=True)
    for old in os.listdir(gallery):
        if old.startswith("tour-failure-"):
            os.remove(os.path.join(gallery, old))

    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        tour = Tour(display, host, args.scratch)
        for name, step in STEPS:
            started = time.monotonic()
            try:
                step(tour)
            except Exception as error:
                path = os.path.join(gallery, failure_name(name))
                display.screenshot().write_png(path)
                raise AssertionError("tour step '%s' failed: %s (screen: %s)" % (name, error, path)) from error
            print("%-28s %5.1f s" % (name, time.monotonic() - started))
    print("tour of %d steps passed" % len(STEPS))


CHECKS = {"editor_tour": run_tour}

if __name__ == "__main__":
    run_checks(CHECKS)
