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
import controls_window_checks as controls  # noqa: E402
import euclid_hexa_window_checks as euclid_hexa  # noqa: E402
import fxunits_window_checks as fxunits  # noqa: E402
import m5816_window_checks as m5816  # noqa: E402
import modstrip_window_checks as modstrip  # noqa: E402
import mpe_window_checks as mpe  # noqa: E402
import rack_window_checks as rack  # noqa: E402
import sequencer_pages_window_checks as pages  # noqa: E402
import steplfo_window_checks as steplfo  # noqa: E402
from acid_window_checks import centre  # noqa: E402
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

    def click_param(self, design_point, name, value, what, tolerance=1e-6):
        ew.click_param(self.display, self.host, self.at(design_point), name, value, what, tolerance)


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
        t.click_param(MODE_BUTTON(page), "SEQ Mode", page / 5, "after clicking " + PAGES[page])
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
    t.click_param(ew.TRIPLET_BUTTON, "SEQ Clock Type", 0.5, "after clicking T")
    t.click_param(ew.ACID_DIRECTION_BACKWARD, "SEQ Dir", 0.2, "after clicking <")
    t.host.ask("midi")
    notes = ew.timed_note_ons(t.host, 10)
    assert abs(ew.step_interval(notes) - ew.STEP_SAMPLES * 2 // 3) <= 2, "not triplets: %r" % notes
    assert ew.falling_steps(notes) >= 7, "the steps should fall: %r" % notes
    t.host.ask("play 0")
    # Back to straight sixteenths forwards for the steps that follow.
    t.host.ask("set seq_clktype 0")
    t.host.ask("set seq_dir 0")


def show_page(t, page):
    t.click_param(MODE_BUTTON(page), "SEQ Mode", page / 5, "after clicking " + PAGES[page])


def step_dark_skip(t):
    """A Dark step set to Skip is heard no more; On brings it back."""
    t.host.ask("set darkseq_pitch2 0.5")
    show_page(t, 1)
    t.host.ask("play 1")
    pages.skip_dark_step2(t.display, t.host, t.view, PAGE_POINTS, t.scratch)
    t.host.ask("play 0")


def step_m5816_randomise(t):
    """The M5816 pitch row randomised by its button and undone."""
    show_page(t, 2)
    m5816.randomise_and_undo_pitches(t.display, t.host, t.view, PAGE_POINTS, t.scratch)


def step_step16_pitches(t):
    """A drag across the Step16 pitch bars raises every step, heard in the notes."""
    show_page(t, 3)
    t.host.ask("play 1")
    pages.raise_step16_pitches(t.display, t.host, t.view, PAGE_POINTS, t.scratch)
    t.host.ask("play 0")


def step_hexa_weights(t):
    """Two Hexa weights dragged narrow the walk to two keys."""
    for i, pitch in enumerate(euclid_hexa.HEXA_PITCHES):
        t.host.ask("set hexa_pitch%d %d" % (i + 1, pitch))
    show_page(t, 4)
    t.host.ask("play 1")
    euclid_hexa.narrow_hexa_walk(t.display, t.host, t.view, PAGE_POINTS, t.scratch)
    t.host.ask("play 0")


def step_euclid_pulses(t):
    """Euclid track 1's Pulse knob dragged up: that many hits in a cycle."""
    for track in (2, 3, 4):
        t.host.ask("set euclid_trk%d_onoff 0" % track)
    show_page(t, 5)
    pulses = euclid_hexa.drag_pulses_up(t.display, t.host, t.view, PAGE_POINTS)
    t.host.ask("play 1")
    euclid_hexa.hears_pulses(t.host, pulses)
    t.host.ask("play 0")
    show_page(t, 0)


def step_snapshot_section(t):
    """The snapshot section: a click on snapshot 3 selects it."""
    t.click(ew.SECTION_BUTTON["snap"])
    ew.click_snapshot(t.display, t.host, t.view, 3)
    t.save("snapshots")
    ew.click_snapshot(t.display, t.host, t.view, 1)


def step_modulation_window(t):
    """The first unit's window opens by its button and closes by its close button."""
    title, inside, closed = open_mod_window(t)
    t.save("modulation-window")
    t.click(ew.MOD_WINDOW_CLOSE)
    wait_for(lambda: (lambda img: (img.pixel(*title), img.pixel(*inside)) == closed)(t.display.settled_screenshot()),
             what="the modulation window to close")


def open_mod_window(t):
    """Unit 1's window opened by its button in the modulation section; waits
    until it shows."""
    title = t.at((ew.MOD_WINDOW[0] + ew.MOD_WINDOW[2] // 3, ew.MOD_WINDOW[1] + 12))
    inside = t.at((ew.MOD_WINDOW[0] + 40, ew.MOD_WINDOW[1] + ew.MOD_WINDOW[3] // 2))
    t.click(MOD_SECTION_BUTTON)
    time.sleep(0.3)
    before = t.display.settled_screenshot()
    closed = (before.pixel(*title), before.pixel(*inside))
    t.click(ew.MOD1_WINDOW_BUTTON)
    wait_for(lambda: (lambda img: (img.pixel(*title), img.pixel(*inside)) != closed)(t.display.settled_screenshot()),
             what="the modulation window to open")
    return title, inside, closed


def choose_mod_tab(t, type_index):
    t.click_param(centre(MOD_POINTS["tab%d" % type_index]), "Mod Unit1 Type", type_index / 4, "after its tab")


def step_lfo_panel(t):
    """The window's LFO tab; its second waveform chosen by a click."""
    open_mod_window(t)
    choose_mod_tab(t, 0)
    t.click_param(centre(MOD_POINTS["lfo.wave2"]), "Mod1 LFO Wave", 1 / 7, "after the waveform button")
    t.save("lfo-panel")


def step_probability_lfo_panel(t):
    """The probability LFO tab; one drag sets all eight bars."""
    choose_mod_tab(t, 1)
    modstrip.sweep_probability_bars(t.display, t.host, t.view, MOD_POINTS, t.scratch)


def step_sample_and_hold_panel(t):
    """The sample-and-hold tab; its sampling clock synced by its button."""
    choose_mod_tab(t, 4)
    t.click_param(centre(MOD_POINTS["sah.sync"]), "Mod1 S&H Smpl Sync", 1.0, "after the sync button")
    t.save("sah-panel")


def step_step_lfo_panel(t):
    """The step LFO tab; steps drawn at the top raise the pitch they move."""
    ew.set_pattern_pitch(t.host, 0)
    choose_mod_tab(t, 2)
    t.host.ask("play 1")
    steplfo.draw_steps_at_top(t.display, t.host, t.view, MOD_POINTS, t.scratch)
    t.host.ask("play 0")


def step_mpe_panel(t):
    """The MPE tab; break points drawn high raise the pitch the unit moves.
    The unit then goes back to an LFO and lets the pitch be."""
    choose_mod_tab(t, 3)
    t.host.ask("play 1")
    wait_for(lambda: modstrip.played_notes(t.host, 0.5) == {ew.ACID_KEY}, what="the flat envelope to leave the pitch")
    mpe.raise_envelope(t.display, t.host, t.view, MOD_POINTS["mpe.field"])
    t.save("mpe-panel")
    t.host.ask("play 0")
    t.host.ask("set seq_pshift_moddep1 0")
    choose_mod_tab(t, 0)
    t.click(ew.MOD_WINDOW_CLOSE)


def step_midi_trigger_section(t):
    """The MIDI trigger section; its power button turns the trigger on and off."""
    t.click(SECTION_POINTS["trigger"])
    t.click_param(centre(SECTION_POINTS["trigger.power"]), "Midi Trigger On/Off", 1.0, "after the power button")
    t.save("midi-trigger")
    t.click_param(centre(SECTION_POINTS["trigger.power"]), "Midi Trigger On/Off", 0.0, "after a second click")


def step_midi_map_window(t):
    """The MIDI map section's Map Editor opens the input map window; its close
    button closes it. Looked for where it covers the rack, which holds still."""
    t.click(ew.SECTION_BUTTON["map"])
    window = SECTION_POINTS["mapwindow"]
    band = t.at((window[0], 445)) + (window[2], window[1] + window[3] - 445)
    neutral = t.at((100, 300))
    t.display.move(*neutral)
    before = t.display.settled_screenshot()
    t.click(centre(SECTION_POINTS["map.editor"]))
    t.display.move(*neutral)
    wait_for(lambda: (lambda a: a and a[2] > window[2] // 2)(before.changed_area(t.display.settled_screenshot(), band)),
             what="the input map window to open")
    t.save("midi-map-window")
    t.click(centre(SECTION_POINTS["mapwindow.close"]))
    t.display.move(*neutral)
    def closed():
        # A light or two in the rack may have changed meanwhile.
        area = before.changed_area(t.display.settled_screenshot(), band)
        return area is None or area[2] < window[2] // 4

    wait_for(closed, what="the input map window to close")


def step_snapshot_chainer(t):
    """The chainer switched on by its button runs through its steps: the
    play position above them moves while the transport plays."""
    t.click(ew.SECTION_BUTTON["snap"])
    t.click_param(centre(SECTION_POINTS["chainer.power"]), "Snapshot Chainer On/Off", 1.0,
                  "after the chainer's power button")
    bar = SECTION_POINTS["chainer.position"]
    area = t.at(bar[:2]) + bar[2:]
    t.host.ask("play 1")
    first = t.display.screenshot()
    wait_for(lambda: first.changed_area(t.display.screenshot(), area), what="the chainer's play position to move")
    t.save("chainer")
    t.host.ask("play 0")
    t.click_param(centre(SECTION_POINTS["chainer.power"]), "Snapshot Chainer On/Off", 0.0, "after a second click")
    ew.click_snapshot(t.display, t.host, t.view, 1)


def power_off(t, unit, parameter_name):
    """The unit's power button, at the top of its title strip."""
    t.click_param((unit[0] + 10, unit[1] + 12), parameter_name, 0.0, "after the power button")


def insert_unit(t, menu_row, code):
    """The unit chosen from the first slot's menu takes the rack's first
    place; the transport plays for what follows."""
    t.host.ask("play 1")
    slots, _ = rack.slot_and_unit_boxes([])
    rack.insert_from_slot(t.display, t.view, slots[0], menu_row, t.scratch, "insert-" + menu_row.lower().replace(" ", "-"),
                          lambda: (rack.order_text(t.host) or "").startswith("MIDIFX:%d " % code))
    t.display.settled_screenshot()


def drag_up(t, rect, pixels):
    at = t.at(centre(rect))
    t.display.drag(at, (at[0], at[1] - pixels), steps=15)


def hears(t, keys, what):
    """Plays until the keys are heard; the transport runs on after, as the
    rack's rows listen again without starting it."""
    rack.hears(t.host, keys, what)
    t.host.ask("play 1")


def single_key(t):
    keys = rack.played(t.host, 1.0)
    return next(iter(keys)) if len(keys) == 1 else None


def step_transpose_unit(t):
    """The default rack's Transpose knob turned up: the notes rise; off, they do not."""
    ew.set_pattern_pitch(t.host, 0)
    t.host.ask("play 1")
    hears(t, {ew.ACID_KEY}, "the plain pattern")
    drag_up(t, RACK_POINTS["transpose.knob"], 40)
    wait_for(lambda: t.param("FX TP") > 0.5, what="FX TP up after the drag")
    shift = round(t.param("FX TP") * 24 - 12)
    hears(t, {ew.ACID_KEY + shift}, "transposed by %d" % shift)
    power_off(t, RACK_POINTS["transpose"], "FX TP OnOff")
    hears(t, {ew.ACID_KEY}, "Transpose off")


def step_octave_unit(t):
    """The Octave knob turned up: the notes go up whole octaves."""
    drag_up(t, RACK_POINTS["octave.knob"], 40)
    key = wait_for(lambda: (lambda k: k if k and k > ew.ACID_KEY and (k - ew.ACID_KEY) % 12 == 0 else None)(
        single_key(t)), what="the notes an octave or more up")
    power_off(t, RACK_POINTS["octave"], "FX Oct OnOff")
    hears(t, {ew.ACID_KEY}, "Octave off after playing %d" % key)


def step_scale_unit(t):
    """A click in the scale map sends C to D."""
    modstrip.send_c_to_d(t.display, t.host, t.view, RACK_POINTS["scalemap"], t.scratch)
    power_off(t, RACK_POINTS["scale"], "FX Scale OnOff")
    hears(t, {ew.ACID_KEY}, "Scale off")


def step_harmonizer_unit(t):
    """The Harmonizer inserted from a slot; voice 1 shifted up by a drag is heard."""
    insert_unit(t, "Harmonizer", 30)
    drag_up(t, RACK_POINTS["harmonizer.voice1.pitch"], 30)
    wait_for(lambda: fxunits.pitch_shift(t.host) > 0, what="voice 1 shifted up by the drag")
    shift = fxunits.pitch_shift(t.host)
    wait_for(lambda: fxunits.harmony_intervals(t.host) == {shift}, what="the harmony at +%d" % shift)
    power_off(t, RACK_POINTS["first"], "FX Harm OnOff")
    wait_for(lambda: fxunits.harmony_intervals(t.host) == set(), what="no harmony with the unit off")


def step_scale2_unit(t):
    """Scale2 inserted, its root on D: C taken out of the scale plays as C#."""
    t.host.ask("set fx_scale2_root 2")
    insert_unit(t, "Scaler2", 100)
    t.click(centre(RACK_POINTS["scale2.key.C"]))
    hears(t, {ew.ACID_KEY + 1}, "C# in place of the C")
    power_off(t, RACK_POINTS["first"], "FX Scale2 OnOff")
    hears(t, {ew.ACID_KEY}, "Scale2 off")


def step_velocity_unit(t):
    """Velocity inserted; its range top dragged down by the pointer."""
    insert_unit(t, "Velocity", 50)
    at = t.at(centre(RACK_POINTS["velocity.rangehi"]))
    t.display.drag(at, (at[0], at[1] + 200), steps=20)
    wait_for(lambda: t.param("FX Vel Rng Hi") < 0.4, what="the range top down after the drag")
    t.save("velocity-unit")
    power_off(t, RACK_POINTS["first"], "FX Vel OnOff")


def step_note_chance_unit(t):
    """Note Chance inserted at no chance drops every note; C taken off its
    target keys by a click plays again."""
    t.host.ask("set fx_chance_ch 0")
    insert_unit(t, "Note Chance", 60)
    hears(t, set(), "every note dropped")
    t.click_param(centre(RACK_POINTS["chance.key.C"]), "FX Chance TarKey1", 0.0, "after the C key")
    hears(t, {ew.ACID_KEY}, "C no longer a target")
    power_off(t, RACK_POINTS["first"], "FX Chance OnOff")


def step_note_echo_unit(t):
    """Note Echo inserted, each echo a semitone up; steps 2 to 8 painted off."""
    t.host.ask("set fx_necho_pitch 1")
    insert_unit(t, "Note Echo", 70)
    hears(t, {ew.ACID_KEY + k for k in range(5)}, "the note and its four echoes")
    modstrip.paint_echo_steps_off(t.display, t.host, t.view, RACK_POINTS, t.scratch)
    power_off(t, RACK_POINTS["first"], "FX Note Echo OnOff")
    hears(t, {ew.ACID_KEY}, "Note Echo off")


def mod_wheel_values(host):
    values = []
    for line in host.ask("midi")[1:]:
        words = [int(w) for w in line.split()]
        if len(words) >= 4 and words[1] & 0xF0 == 0xB0 and words[2] == 1:
            values.append(words[3])
    return values


def step_midi_ctrl_unit(t):
    """Midi Ctrl inserted; its MW knob turned up sends the mod wheel."""
    insert_unit(t, "Midi Ctrl", 80)
    drag_up(t, RACK_POINTS["midictrl.mw"], 60)
    wait_for(lambda: t.param("FX MidiCtrl MW") > 0.1, what="the MW knob up after the drag")
    wait_for(lambda: any(v > 0 for v in mod_wheel_values(t.host)), what="the mod wheel at the output")
    power_off(t, RACK_POINTS["first"], "FX MidiCtrl OnOff")


def step_midi_cc_unit(t):
    """Midi CC inserted; its page button 2 shows the second page."""
    insert_unit(t, "Midi CC", 90)
    t.click_param(centre(RACK_POINTS["cc.page2"]), "FX CcCtrl Page", 1.0, "after page button 2")
    t.save("rack-all-units")
    power_off(t, RACK_POINTS["first"], "FX CcCtrl OnOff")
    t.host.ask("play 0")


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
    t.click_param(ew.RECORD_BUTTON, "Rec Arm", 1.0, "after the click")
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

# Where the pages put the controls the tour uses, at 100 %, named as the
# pages' fixture plug-ins report them (tests/plugin/*FixturePlugin.cpp).
PAGE_POINTS = {
    "skip2": (395, 163, 43, 17), "on2": (395, 129, 43, 17),
    "rnd0": (200, 105, 14, 19), "undo": (824, 4, 48, 18),
    "pitch1": (239, 56, 54, 88), "pitch16": (1064, 56, 54, 88),
    "stepact1": (211, 72, 31, 145), "stepact5": (335, 72, 31, 145),
    "pulse1": (325, 41, 47, 69),
}

# The modulation window's controls at 100 %, unit 1's window in its first
# place: the type tabs in the order of "Mod Unit1 Type" (LFO, probability
# LFO, step LFO, MPE, sample and hold), and each page's controls.
MOD_POINTS = dict(
    [("tab%d" % i, (313 + 76 * i, 100, 75, 25)) for i in range(5)]
    + [("problfo.bar%d" % k, (324 + 37 * (k - 1), 136, 36, 99)) for k in range(1, 9)]
    + [("slfo.step%d" % k, (323 + 31 * (k - 1), 162, 29, 88)) for k in range(1, 17)]
    + [("lfo.wave2", (378, 270, 45, 30)), ("sah.sync", (681, 306, 27, 22)), ("mpe.field", (324, 147, 492, 137))])

# The lower middle sections' controls at 100 %: the selector's MIDI trigger
# button, the trigger's power button, the chainer's, the Map Editor button
# and the input map window with its close button.
SECTION_POINTS = {
    "trigger": (380, 417), "trigger.power": (457, 379, 18, 18), "chainer.power": (689, 382, 25, 16),
    "chainer.position": (690, 399, 432, 5),
    "map.editor": (605, 392, 57, 25), "mapwindow": (69, 137, 1003, 376), "mapwindow.close": (1041, 138, 30, 25),
}

# The rack's controls at 100 %: the default rack's units (Transpose, Octave,
# Scale) at their places, and each inserted unit in the first place.
RACK_POINTS = {
    "transpose": (32, 452, 189, 160), "transpose.knob": (108, 463, 56, 63),
    "octave": (243, 452, 107, 160), "octave.knob": (272, 471, 69, 77),
    "scale": (372, 452, 264, 160), "scalemap": (400, 458, 148, 148),
    "first": (32, 452, 0, 160),
    "harmonizer.voice1.pitch": (92, 462, 54, 20),
    "scale2.key.C": (76, 507, 17, 33),
    "velocity.rangehi": (249, 539, 49, 20),
    "chance.key.C": (60, 590, 18, 16),
    "noteecho.onoff2": (100, 514, 37, 10), "noteecho.onoff8": (328, 514, 37, 10),
    "midictrl.mw": (61, 465, 54, 61),
    "cc.page2": (167, 455, 89, 14),
}

# The tour, in order. Later panels add a row each.
STEPS = [
    ("the editor opens", step_opens),
    ("every sequencer page", step_pages),
    ("acid clock and direction", step_acid_clock_and_direction),
    ("dark step skipped", step_dark_skip),
    ("m5816 pitches randomised", step_m5816_randomise),
    ("step16 pitches dragged", step_step16_pitches),
    ("hexa weights", step_hexa_weights),
    ("euclid pulses", step_euclid_pulses),
    ("snapshot section", step_snapshot_section),
    ("modulation window", step_modulation_window),
    ("lfo panel", step_lfo_panel),
    ("probability lfo panel", step_probability_lfo_panel),
    ("sample and hold panel", step_sample_and_hold_panel),
    ("step lfo panel", step_step_lfo_panel),
    ("mpe panel", step_mpe_panel),
    ("midi trigger section", step_midi_trigger_section),
    ("midi map window", step_midi_map_window),
    ("snapshot chainer", step_snapshot_chainer),
    ("transpose unit", step_transpose_unit),
    ("octave unit", step_octave_unit),
    ("scale unit", step_scale_unit),
    ("harmonizer unit", step_harmonizer_unit),
    ("scale2 unit", step_scale2_unit),
    ("velocity unit", step_velocity_unit),
    ("note chance unit", step_note_chance_unit),
    ("note echo unit", step_note_echo_unit),
    ("midi ctrl unit", step_midi_ctrl_unit),
    ("midi cc unit", step_midi_cc_unit),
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
    # A second attempt keeps what the first one saw.
    for old in os.listdir(gallery) if args.attempt == 1 else []:
        if old.startswith("tour-failure-"):
            os.remove(os.path.join(gallery, old))

    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        # The first modulation unit's display and, while the transport runs,
        # the step lights never hold still; a click's repaint takes far less.
        display.settle_limit = 1.0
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
