#!/usr/bin/env python3
"""Real-window checks of the M5816 page: the plug-in with a point list of the
page (tests/plugin/M5816FixturePlugin.cpp), opened by tools/editorhost under
Xvfb with twm and driven by real pointer events (xdotool); checked through
the host's view of the parameters, the MIDI the plug-in plays and the screen.

    m5816_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from acid_window_checks import centre, family  # noqa: E402
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# Note Ons further apart than this (in samples) belong to different steps.
STEP_GAP = 3000


def read_points(path):
    rects = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) == 5:
                rects[words[0]] = tuple(int(n) for n in words[1:])
    return rects


def page_points(home):
    """The page's points, written while the page shows, once they have settled."""
    path = os.path.join(home, "m5816-fixture.txt")
    last = {}

    def settled():
        if not os.path.exists(path):
            return None
        now = read_points(path)
        same = now == last.get("points")
        last["points"] = now
        return now if same and "undo" in now else None

    wait_for(lambda: (time.sleep(0.2), settled())[1], what="the fixture's point list")
    return last["points"]


def window_points(home, wanted):
    """The open step-action window's points, once it shows the wanted ones."""
    path = os.path.join(home, "m5816-window.txt")

    def shown():
        if not os.path.exists(path):
            return None
        rects = read_points(path)
        return rects if all(w in rects for w in wanted) else None

    return wait_for(shown, what="the step-action window with %s" % ", ".join(wanted))


def show_m5816_page(host):
    host.ask("set seq_mode 2")
    wait_for(lambda: abs(params(host)["SEQ Mode"] - 0.4) < 1e-6, what="SEQ Mode M5816")


def bursts(host, seconds_of_samples):
    """Sizes of the groups of Note Ons (notes close together) played from now
    on, once the MIDI covers the given span; the first and last group, which
    may be cut, are left out."""
    host.ask("midi")
    starts = []

    def collect():
        for line in host.ask("midi")[1:]:
            words = [int(w) for w in line.split()]
            if len(words) >= 4 and words[1] & 0xF0 == 0x90 and words[3] > 0:
                starts.append(words[0])
        return len(starts) > 1 and starts[-1] - starts[0] >= seconds_of_samples

    wait_for(collect, 60, "the pattern to play")
    groups, size = [], 1
    for a, b in zip(starts, starts[1:]):
        if b - a > STEP_GAP:
            groups.append(size)
            size = 1
        else:
            size += 1
    return groups[1:]


def check_step_action(args):
    """Only step 1 plays, as a "/4" ratchet: four notes per pass. Its cell
    opens the editor window; switching sub-step 2 off there leaves three."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        show_m5816_page(host)
        rect = page_points(args.home)
        for step in range(2, 17):
            host.ask("set m5816_on%d 0" % step)
        host.ask("set m5816_scount1 0")
        host.ask("play 1")
        wait_for(lambda: set(bursts(host, 4 * 48000)) == {4}, 90, "four notes on step 1")

        display.click(*to_screen(view, centre(rect["act1"])))
        window = window_points(args.home, ["on1", "on2", "on3", "on4", "join3"])
        save(display.settled_screenshot(), args.scratch, "window")

        display.click(*to_screen(view, centre(window["on2"])))
        wait_for(lambda: family(host, "M5816 Step1SubOnOff")[:4] == [1.0, 0.0, 1.0, 1.0],
                 what="sub-step 2 switched off")
        wait_for(lambda: set(bursts(host, 4 * 48000)) == {3}, 90, "three notes on step 1")
        save(display.settled_screenshot(), args.scratch, "sub-step-off")

        display.click(*to_screen(view, centre(window["close"])))
        path = os.path.join(args.home, "m5816-window.txt")
        wait_for(lambda: not os.path.exists(path), what="the close button to close the window")
        host.ask("play 0")
    print("step 1's editor window opened by a click; a sub-step switched off there; the ratchet played 4 then 3")


def randomise_and_undo_pitches(display, host, view, rect, scratch):
    """The pitch row's "R" changes the pitches and no other row; one Undo
    brings them back."""
    before = family(host, "M5816 Pitch")
    velocities = family(host, "M5816 Velo")
    display.click(*to_screen(view, centre(rect["rnd0"])))
    wait_for(lambda: family(host, "M5816 Pitch") != before, what="the pitches randomised")
    assert family(host, "M5816 Velo") == velocities, "another row changed"
    save(display.settled_screenshot(), scratch, "m5816-randomised")

    display.click(*to_screen(view, centre(rect["undo"])))
    wait_for(lambda: family(host, "M5816 Pitch") == before, what="one Undo restoring the pitches")


def check_randomise_undo(args):
    """The pitch row's "R" randomises the pitches, one Undo restores them; a
    row lock hides its button."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        show_m5816_page(host)
        rect = page_points(args.home)
        assert family(host, "M5816 Pitch") == [0.0] * 16, family(host, "M5816 Pitch")
        velocities = family(host, "M5816 Velo")
        randomise_and_undo_pitches(display, host, view, rect, args.scratch)

        # Locking the velocity row hides its button: a click there then does nothing.
        shown = display.settled_screenshot()
        display.click(*to_screen(view, centre(rect["lock2"])))
        wait_for(lambda: params(host)["ParamLock Horizontal3"] == 1.0, what="the velocity row locked")
        button = to_screen(view, rect["rnd2"][:2]) + rect["rnd2"][2:]
        wait_for(lambda: shown.changed_area(display.settled_screenshot(), button) is not None,
                 what="the velocity row's button to disappear")
        save(display.settled_screenshot(), args.scratch, "locked")
        display.click(*to_screen(view, centre(rect["rnd2"])))
        assert family(host, "M5816 Velo") == velocities, "a hidden button randomised its row"
    print("a row randomised and undone with clicks; a locked row's button hid")


CHECKS = {
    "m5816_window_step_action": check_step_action,
    "m5816_window_randomise_undo": check_randomise_undo,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
