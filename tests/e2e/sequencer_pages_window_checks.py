#!/usr/bin/env python3
"""Real-window checks of the Step16 and Dark pages: the plug-in with an
editor that writes where the pages put their controls
(tests/plugin/SequencerPagesFixturePlugin.cpp), opened by tools/editorhost
under Xvfb with twm and driven by real pointer events (xdotool); checked
through the host's view of the parameters and the MIDI the plug-in plays.

    sequencer_pages_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from acid_window_checks import centre, family  # noqa: E402
from editor_window_checks import save, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402


def keys_played(host, seconds):
    """The keys of the Note Ons played over the next seconds."""
    host.ask("midi")
    time.sleep(seconds)
    keys = set()
    for line in host.ask("midi")[1:]:
        data = [int(w) for w in line.split()[1:]]
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            keys.add(data[1])
    return keys


def raise_step16_pitches(display, host, view, rect, scratch):
    """Drags along the top of the pitch bars from step 1 to step 16; every
    pitch rises and the low key is heard no more."""
    first, last = rect["pitch1"], rect["pitch16"]
    start = to_screen(view, (first[0] + first[2] // 2, first[1] + first[3] // 10))
    end = to_screen(view, (last[0] + last[2] // 2, last[1] + last[3] // 10))
    display.drag(start, end, steps=120)
    wait_for(lambda: min(family(host, "Step16 Pitch")) > 0.6, what="all sixteen pitches raised by the drag")
    save(display.settled_screenshot(), scratch, "step16-dragged")
    wait_for(lambda: (lambda keys: keys and min(keys) > 52)(keys_played(host, 1.5)),
             what="only the raised pitches playing")


def check_step16_pitch_drag(args):
    """A drag along the top of the Step16 pitch bars, from step 1 to step 16,
    raises every step's pitch: the plug-in stops playing the low key."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ["--play"]) as host:
        host.ask("set seq_mode 3")
        view = host.editor_view()
        rect = fixture_rects(args.home, "step16-points.txt")
        wait_for(lambda: keys_played(host, 1.0) == {48}, what="Step16 playing key 48 on every step")
        raise_step16_pitches(display, host, view, rect, args.scratch)
    print("a drag across the Step16 pitch row raised every step's pitch and the notes followed")


def skip_dark_step2(display, host, view, rect, scratch):
    """Step 2 (its pitch on key 54) set to Skip by a click is heard no more;
    On brings it back."""
    wait_for(lambda: 54 in keys_played(host, 1.5), what="the Dark pattern playing step 2's key 54")
    display.click(*to_screen(view, centre(rect["skip2"])))
    wait_for(lambda: family(host, "Dark ButtonA")[1] == 1.0, what="step 2 set to Skip")
    save(display.settled_screenshot(), scratch, "dark-skipped")
    wait_for(lambda: (lambda keys: keys == {48})(keys_played(host, 1.5)), what="step 2's key gone")

    display.click(*to_screen(view, centre(rect["on2"])))
    wait_for(lambda: family(host, "Dark ButtonA")[1] == 0.0, what="step 2 set to On again")
    wait_for(lambda: 54 in keys_played(host, 1.5), what="step 2's key back")


def check_dark_skip(args):
    """Step 2 of the Dark pattern plays its own key; a click on its "Skip"
    button sets it to skip and the key is heard no more; "On" brings it back."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ["--play"]) as host:
        host.ask("set seq_mode 1")
        host.ask("set darkseq_pitch2 0.5")
        view = host.editor_view()
        skip_dark_step2(display, host, view, fixture_rects(args.home, "dark-points.txt"), args.scratch)
    print("a Dark step set to Skip by a click is skipped; On brings it back")


CHECKS = {
    "step16_window_pitch_drag": check_step16_pitch_drag,
    "dark_window_skip": check_dark_skip,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
