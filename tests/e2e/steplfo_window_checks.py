#!/usr/bin/env python3
"""Real-window checks of the step-LFO page: the product's processor and
editor (the modulation-strip fixture, tests/plugin/ModStripFixturePlugin.cpp),
opened by tools/editorhost under Xvfb with twm and driven by real pointer and
key events (xdotool); checked through the host's view of the parameters, the
MIDI the plug-in plays and the X clipboard.

Unit 1 runs as a step LFO and moves the sequencer's Pitch Shift, so the
steps' levels are heard in the notes.

    steplfo_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save  # noqa: E402
from modstrip_window_checks import PLAYED_NOTE, centre, layout, played_notes  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, selection_text, wait_for  # noqa: E402


def open_step_lfo_page(display, host, view, home, unit):
    """Clicks the unit's window button in the strip; the unit is on and runs
    as a step LFO. Returns the page's controls (editor coordinates)."""
    host.ask("set mod_unit%d_onoff 1" % unit)
    host.ask("set mod_unit%d_type 2" % unit)
    display.click(*centre(view, layout(home)["unit%d.popup" % unit]))

    def page():
        rects = fixture_rects(home, "steplfo-layout.txt")
        return rects if "slfo.unit%d" % unit in rects else None
    return wait_for(page, what="the step-LFO page of unit %d" % unit)


def step_point(view, rects, step, height):
    """A point in step k's slot at a height from 0 (bottom) to 1 (top)."""
    x, y, w, h = rects["slfo.step%d" % step]
    return (view[0] + x + w // 2, view[1] + y + int((1.0 - height) * (h - 1)))


def notes_between(host, low, high):
    return lambda: (lambda n: n and all(low <= v <= high for v in n))(played_notes(host, 0.8, True))


def choose_menu_item(display, view, rects, downs):
    """Opens the preset menu and picks an item with the keys."""
    display.click(*centre(view, rects["slfo.menu"]))
    time.sleep(0.6)
    display.key(*(["Down"] * downs))
    display.key("Return")
    time.sleep(0.3)


def draw_steps_at_top(display, host, view, rects, scratch):
    """With unit 1 moving the sequencer's Pitch Shift, one drag along the top
    of its sixteen steps draws them all at full level: the pitch rises."""
    host.ask("set seq_pshift_modsrc1 1")
    host.ask("set seq_pshift_moddep1 1")
    display.drag(step_point(view, rects, 1, 0.98), step_point(view, rects, 16, 0.98), steps=30)
    wait_for(lambda: all(params(host)["Mod1 SLFO Val%d" % k] > 0.9 for k in range(1, 17)),
             what="sixteen steps drawn at the top")
    wait_for(notes_between(host, PLAYED_NOTE + 1, 127), what="the pitch raised by the steps")
    save(display.settled_screenshot(), scratch, "steplfo-drawn")


def check_draw_and_loop_window(args):
    """One drag along the top draws every step at full level and the pitch
    rises; a click at the bottom of step 1 lowers that step; shrinking the loop
    window to step 1 brings the plain note back, moving its start to step 2
    raises it again."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        wait_for(lambda: played_notes(host, 0.5) == {PLAYED_NOTE}, what="the plain sequence")
        rects = open_step_lfo_page(display, host, view, args.home, 1)
        draw_steps_at_top(display, host, view, rects, args.scratch)

        display.click(*step_point(view, rects, 1, 0.0))
        wait_for(lambda: params(host)["Mod1 SLFO Val1"] < 0.05, what="step 1 at the bottom")

        # Size down to one step: the window holds step 1 alone.
        size = centre(view, rects["slfo.size"])
        display.drag(size, (size[0], size[1] + 250), steps=25)
        wait_for(lambda: params(host)["Mod1 SLFO Size"] == 0.0, what="the loop window down to one step")
        wait_for(lambda: played_notes(host, 0.8) == {PLAYED_NOTE}, what="the plain note from step 1 alone")
        save(display.settled_screenshot(), args.scratch, "window-step1")

        start = centre(view, rects["slfo.start"])
        display.drag(start, (start[0], start[1] - 30), steps=10)
        wait_for(lambda: params(host)["Mod1 SLFO Start"] > 0.0, what="the window moved on")
        wait_for(notes_between(host, PLAYED_NOTE + 1, 127), what="the raised pitch of the next step")
        save(display.settled_screenshot(), args.scratch, "window-moved")
    print("steps drawn with a drag and the loop window moved were heard in the notes")


def check_copy_and_paste_into_another_unit(args):
    """Copy to Clipboard on unit 1 puts the page on the X clipboard; Paste
    From Clipboard on unit 2 gives unit 2 the same steps."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        rects = open_step_lfo_page(display, host, view, args.home, 1)
        display.drag(step_point(view, rects, 1, 0.9), step_point(view, rects, 16, 0.1), steps=30)
        wait_for(lambda: params(host)["Mod1 SLFO Val1"] > params(host)["Mod1 SLFO Val16"] + 0.5,
                 what="a falling slope drawn on unit 1")
        host.ask("set mod1_slfo_size 7")

        choose_menu_item(display, view, rects, 3)
        text = wait_for(lambda: selection_text(display, "CLIPBOARD", "UTF8_STRING"), what="the copied page")
        assert "<steplfo" in text and "<stepwave" in text, text[:200]

        save(display.settled_screenshot(), args.scratch, "copied")
        os.remove(os.path.join(args.home, "steplfo-layout.txt"))
        rects = open_step_lfo_page(display, host, view, args.home, 2)
        choose_menu_item(display, view, rects, 4)
        expected = params(host)
        wait_for(lambda: all(abs(params(host)["Mod2 SLFO Val%d" % k] - expected["Mod1 SLFO Val%d" % k]) < 0.001
                             for k in range(1, 17)), what="unit 2's steps pasted from unit 1")
        wait_for(lambda: params(host)["Mod2 SLFO Size"] == expected["Mod1 SLFO Size"], what="unit 2's loop window")
        save(display.settled_screenshot(), args.scratch, "pasted")
    print("the page copied from unit 1 through the clipboard was pasted into unit 2")


CHECKS = {
    "steplfo_window_draw_and_loop": check_draw_and_loop_window,
    "steplfo_window_copy_paste": check_copy_and_paste_into_another_unit,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
