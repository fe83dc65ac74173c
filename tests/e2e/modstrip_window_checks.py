#!/usr/bin/env python3
"""Real-window checks of the modulation strip, the modulator pages, the scale
map and the echo steps: the plug-in with the Octave, Scaler and Note Echo
units in its rack slot (tests/plugin/ModStripFixturePlugin.cpp, rack order
"Scale", "Note Echo"), opened by tools/editorhost under Xvfb with twm and
driven by real pointer events (xdotool); checked through the host's view of
the parameters and the MIDI the plug-in plays.

    modstrip_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402

PLAYED_NOTE = 48  # the default sequencer's note


def layout(home):
    """The fixture's own account of where its controls are (editor coordinates)."""
    return fixture_rects(home, "modstrip-layout.txt")




def centre(view, box):
    return (view[0] + box[0] + box[2] // 2, view[1] + box[1] + box[3] // 2)


def played_notes(host, seconds=1.5, silence_allowed=False):
    """The notes that start over a stretch of playing."""
    host.ask("midi")
    time.sleep(seconds)
    notes = set()
    for line in host.ask("midi")[1:]:
        data = [int(v) for v in line.split()[1:]]
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            notes.add(data[1])
    assert notes or silence_allowed, "the plug-in played nothing"
    return notes


def check_macro_to_acid_pitch(args):
    """Macro 1 dragged by its handle onto step 1's first pitch slot becomes
    that slot's source; with some depth, turning the macro moves the pitch."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        boxes = layout(args.home)
        wait_for(lambda: played_notes(host, 0.5) == {PLAYED_NOTE}, what="the plain sequence")

        slot = centre(view, boxes["acid.pitch1.slot1"])
        display.drag(centre(view, boxes["macro1.drag"]), slot, steps=20)
        wait_for(lambda: round(params(host)["Acid Pitch1 ModS1"] * 12) == 5,
                 what="macro 1 (source 5) assigned to the slot")
        save(display.settled_screenshot(), args.scratch, "assigned")

        # Depth up by dragging the slot, then the macro knob turned up.
        display.drag(slot, (slot[0], slot[1] - 60))
        wait_for(lambda: params(host)["Acid Pitch1 ModD1"] > 0.55, what="a positive depth")
        knob = centre(view, boxes["macro1.knob"])
        display.drag(knob, (knob[0], knob[1] - 200), steps=20)
        wait_for(lambda: params(host)["Macro1"] > 0.5, what="macro 1 turned up")
        wait_for(lambda: any(n > PLAYED_NOTE for n in played_notes(host)), what="step 1 played higher")
        save(display.settled_screenshot(), args.scratch, "turned")
    print("macro 1 dragged onto the Acid pitch slot, turned up, and step 1 played higher")


def scale_map_cell(view, grid, column, row):
    """The screen point of a cell of the scale map: columns are the notes
    played, rows (0 at the foot, 12 for none) the notes they become."""
    cw, ch = (grid[2] - 2) / 12.0, (grid[3] - 2) / 13.0
    return (view[0] + grid[0] + int(1 + (column + 0.5) * cw), view[1] + grid[1] + int(1 + (12 - row + 0.5) * ch))


def send_c_to_d(display, host, view, grid, scratch):
    """A click in the map's C column at row D: C is played as D."""
    display.click(*scale_map_cell(view, grid, 0, 2))
    wait_for(lambda: played_notes(host) == {PLAYED_NOTE + 2}, what="C played as D")
    save(display.settled_screenshot(), scratch, "scalemap-marked")


def check_scale_map_snaps_notes(args):
    """A click in the scale map's C column at row D sends C to D."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        grid = layout(args.home)["scalemap"]
        wait_for(lambda: played_notes(host, 0.5) == {PLAYED_NOTE}, what="the identity map")

        send_c_to_d(display, host, view, grid, args.scratch)

        # The same cell again clears the column: C is dropped.
        display.click(*scale_map_cell(view, grid, 0, 2))
        wait_for(lambda: played_notes(host, 1.0, silence_allowed=True) == set(), what="C dropped")
    print("the scale map sends C to D after a click and drops it after a second one")


def paint_echo_steps_off(display, host, view, boxes, scratch):
    """With each echo a semitone above the one before, a drag along the on/off
    row from step 2 to step 8 leaves only the first echo to hear."""
    display.drag(centre(view, boxes["noteecho.onoff2"]), centre(view, boxes["noteecho.onoff8"]), steps=24)
    steps = lambda: [round(params(host)["FX Note Echo StepOn%d" % k]) for k in range(1, 9)]  # noqa: E731
    wait_for(lambda: steps() == [1, 0, 0, 0, 0, 0, 0, 0], what="steps 2 to 8 painted off")
    wait_for(lambda: played_notes(host) == {PLAYED_NOTE, PLAYED_NOTE + 1}, what="only the first echo")
    save(display.settled_screenshot(), scratch, "echo-painted")


def check_note_echo_steps_painted_off(args):
    """With each echo a semitone above the one before, a drag along the echo
    on/off row from step 2 turns steps 2 to 8 off: only the first echo is
    left to hear."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        boxes = layout(args.home)
        host.ask("set fx_necho_pitch 1")
        # Repeat 3: four echoes, each one higher.
        everything = {PLAYED_NOTE + k for k in range(5)}
        wait_for(lambda: played_notes(host) == everything, what="the note and its four echoes")
        save(display.settled_screenshot(), args.scratch, "echoes")

        paint_echo_steps_off(display, host, view, boxes, args.scratch)
    print("a drag along the echo steps turned steps 2 to 8 off and only the first echo was heard")


def probabilities(host, unit=1):
    values = params(host)
    return [values["Mod%d PLFO Prob%d" % (unit, k)] for k in range(1, 9)]


def sweep_probability_bars(display, host, view, boxes, scratch):
    """One drag across unit 1's eight probability bars, a fifth below their
    top, sets every bar to that height. Returns the eight values."""
    first, last = boxes["problfo.bar1"], boxes["problfo.bar8"]
    y = view[1] + first[1] + first[3] // 5
    display.drag((view[0] + first[0] + first[2] // 2, y), (view[0] + last[0] + last[2] // 2, y), steps=40)

    # Four fifths up the bar, a little more for the thumb's inset travel.
    at_height = lambda v: 0.78 < v < 0.98  # noqa: E731
    try:
        wait_for(lambda: all(map(at_height, probabilities(host))), what="every bar at the drag's height")
    except TimeoutError:
        save(display.settled_screenshot(), scratch, "not-dragged")
        raise AssertionError("the bars read %r" % (probabilities(host),))
    swept = probabilities(host)
    assert max(swept) - min(swept) < 0.02, swept
    save(display.settled_screenshot(), scratch, "problfo-dragged")
    return swept


def check_probability_bars_dragged(args):
    """Unit 1 as a probability LFO, its window opened by the strip's button:
    one drag across the eight wave bars sets all of them to its height."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        host.ask("set mod_unit1_type 1")
        display.click(*centre(view, layout(args.home)["mod1.window"]))
        boxes = wait_for(lambda: (lambda b: b if "problfo.bar8" in b else None)(layout(args.home)),
                         what="the probability page shown")
        save(display.settled_screenshot(), args.scratch, "opened")

        swept = sweep_probability_bars(display, host, view, boxes, args.scratch)
        first, last = boxes["problfo.bar1"], boxes["problfo.bar8"]

        # Pressed under bar 8 (on its name) and dragged along under the row to
        # bar 5: those bars empty.
        below = view[1] + first[1] + first[3] + 4
        display.drag((view[0] + last[0] + last[2] // 2, below),
                     (view[0] + boxes["problfo.bar5"][0] + boxes["problfo.bar5"][2] // 2, below), steps=30)
        wait_for(lambda: max(probabilities(host)[4:]) < 0.03, what="bars 5 to 8 emptied")
        assert probabilities(host)[:4] == swept[:4], probabilities(host)
    print("one drag across the probability bars set all eight; one under the row emptied bars 5 to 8")


CHECKS = {
    "modstrip_window_macro_to_acid_pitch": check_macro_to_acid_pitch,
    "modstrip_window_scale_map": check_scale_map_snaps_notes,
    "modstrip_window_note_echo_steps": check_note_echo_steps_painted_off,
    "modstrip_window_probability_bars": check_probability_bars_dragged,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
