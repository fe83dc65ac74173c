#!/usr/bin/env python3
"""Real-window checks of the Velocity, Midi CC and Scale2 units: the plug-in
with those units in its rack (tests/plugin/CurveCcScaleFixturePlugin.cpp,
rack order Scale2, Midi CC, Velocity with the root on D), opened by tools/editorhost under Xvfb
with twm and driven by real pointer events (xdotool); checked through the
host's view of the parameters and the MIDI the plug-in plays.

    curvescale_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402

CC_PAGE = "FX CcCtrl Page"
PLAYED_NOTE = 48  # the default sequencer's note, a C


def layout(home):
    """The fixture's own account of where its controls are (editor coordinates)."""
    return fixture_rects(home, "curvescale-layout.txt")


def centre(view, box):
    return (view[0] + box[0] + box[2] // 2, view[1] + box[1] + box[3] // 2)


def played_notes(host, seconds=1.0):
    """The notes that start over a stretch of playing."""
    host.ask("midi")
    time.sleep(seconds)
    notes = set()
    for line in host.ask("midi")[1:]:
        _, *data = (int(v) for v in line.split())
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            notes.add(data[1])
    return notes


def check_cc_page(args):
    """Clicking page button "2" stores the page in the host's parameter."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        boxes = layout(args.home)
        assert params(host)[CC_PAGE] == 0.0, params(host)[CC_PAGE]

        display.click(*centre(view, boxes["cc.page2"]))
        wait_for(lambda: params(host)[CC_PAGE] == 1.0, what="the CC page parameter at page 2")
        save(display.settled_screenshot(), args.scratch, "page2")
    print("page button 2 clicked: the host sees the CC page at 2")


def check_scale_key(args):
    """With the root on D, taking C out of the scale moves the played C up to
    its nearest neighbour in the scale, C#."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ("--play",)) as host:
        view = host.editor_view()
        # The keys have their places once the key editor has drawn them.
        key = wait_for(lambda: layout(args.home)["scale2.key.C"][2] > 0 and layout(args.home)["scale2.key.C"],
                       what="the C key laid out")
        wait_for(lambda: played_notes(host, 0.5) == {PLAYED_NOTE}, what="the plain C while every key is in the scale")

        display.click(*centre(view, key))
        wait_for(lambda: played_notes(host) == {PLAYED_NOTE + 1}, what="C# in place of the C")
        save(display.settled_screenshot(), args.scratch, "without-c")
    print("C taken out of the scale with the pointer: the plug-in plays C# instead")


CHECKS = {
    "curvescale_window_cc_page": check_cc_page,
    "curvescale_window_scale_key": check_scale_key,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
