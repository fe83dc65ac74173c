#!/usr/bin/env python3
"""Real-window check of the modulation window and the MPE envelope: the
plug-in with step 1's Acid pitch modulated by unit 1 at full depth
(tests/plugin/MpeWindowFixturePlugin.cpp), opened by tools/editorhost under
Xvfb with twm and driven by real pointer events (xdotool); checked through
the host's view of the parameters and the MIDI the plug-in plays.

    mpe_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save  # noqa: E402
from modstrip_window_checks import PLAYED_NOTE, centre, played_notes  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402

LAYOUT = "mpe-layout.txt"


def layout_with(home, name):
    """The fixture's rectangles once they include `name`."""
    return wait_for(lambda: (lambda r: r if name in r else None)(fixture_rects(home, LAYOUT)), what=name + " laid out")


def raise_envelope(display, host, view, field):
    """Right clicks high up across the envelope's field add break points
    there: the pitch the unit moves rises."""
    for share in (0.08, 0.5, 0.92):
        display.click(view[0] + field[0] + int(field[2] * share), view[1] + field[1] + int(field[3] * 0.1), button=3)
    wait_for(lambda: any(n > PLAYED_NOTE for n in played_notes(host)), what="a note played higher")


def check_mpe_envelope_moves_pitch(args):
    """The strip opens unit 1's window; its MPE tab sets the unit's type; a
    flat envelope leaves the pitch; break points drawn high raise it."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        display.click(*centre(view, layout_with(args.home, "mod1.window")["mod1.window"]))

        display.click(*centre(view, layout_with(args.home, "mpe.tab")["mpe.tab"]))
        wait_for(lambda: round(params(host)["Mod Unit1 Type"] * 4) == 3, what="Mod Unit1 Type 3 after the tab")
        field = layout_with(args.home, "mpe.field")["mpe.field"]
        wait_for(lambda: played_notes(host, 0.5) == {PLAYED_NOTE}, what="the flat envelope to leave the pitch")
        save(display.settled_screenshot(), args.scratch, "flat")

        raise_envelope(display, host, view, field)
        save(display.settled_screenshot(), args.scratch, "drawn")
    print("unit 1's window opened from the strip, switched to MPE by its tab; the drawn envelope raised the pitch")


CHECKS = {
    "mpe_window_envelope_pitch": check_mpe_envelope_moves_pitch,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
