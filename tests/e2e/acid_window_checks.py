#!/usr/bin/env python3
"""Real-window checks of the Acid page: the plug-in with the page over its
sequencer area (tests/plugin/AcidFixturePlugin.cpp), opened by
tools/editorhost under Xvfb with twm and driven by real pointer events
(xdotool); checked through the host's view of the parameters, the MIDI the
plug-in plays and the screen.

    acid_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import params  # noqa: E402
from editor_window_checks import save, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, fixture_rects, run_checks, wait_for  # noqa: E402


def points(home, name="acid-fixture.txt"):
    """A fixture's named rectangles (editor coordinates at 100 %)."""
    return fixture_rects(home, name)


def centre(rect, dy=0):
    return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2 + dy)


def family(host, name):
    """The sixteen values of a per-step family by its host name, step 1 first."""
    pattern = re.compile("^" + re.escape(name) + r" ?(\d+)$")
    steps = {}
    for n, v in params(host).items():
        m = pattern.match(n)
        if m:
            steps[int(m.group(1))] = v
    return [steps[k] for k in sorted(steps)]


def note_ons(host, seconds):
    host.ask("midi")
    time.sleep(seconds)
    count = 0
    for line in host.ask("midi")[1:]:
        data = [int(w) for w in line.split()[1:]]
        if len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0:
            count += 1
    return count


def check_steps_off_and_undo(args):
    """Step 1 clicked off, then a press on step 2 dragged across the row
    switches every step off: the plug-in plays no more notes. One Undo brings
    the last step back, and it plays again."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ["--play"]) as host:
        view = host.editor_view()
        rect = points(args.home)
        wait_for(lambda: note_ons(host, 1.0) > 0, what="the Acid pattern playing")
        assert family(host, "Acid OnOff") == [1.0] * 16

        display.click(*to_screen(view, centre(rect["onoff1"])))
        wait_for(lambda: family(host, "Acid OnOff")[0] == 0.0, what="step 1 switched off")
        assert family(host, "Acid OnOff")[1:] == [1.0] * 15

        # Across the row, a little below it: only the pointer's x counts.
        start = to_screen(view, centre(rect["onoff2"]))
        end = to_screen(view, centre(rect["onoff16"], rect["onoff16"][3]))
        display.drag(start, end, steps=90)
        wait_for(lambda: family(host, "Acid OnOff") == [0.0] * 16, what="every step switched off by the drag")
        save(display.settled_screenshot(), args.scratch, "all-off")
        wait_for(lambda: note_ons(host, 1.5) == 0, what="silence with every step off")

        display.click(*to_screen(view, centre(rect["undo"])))
        wait_for(lambda: family(host, "Acid OnOff")[15] == 1.0, what="Undo bringing step 16 back")
        assert family(host, "Acid OnOff")[:15] == [0.0] * 15
        wait_for(lambda: note_ons(host, 1.5) > 0, what="step 16 playing again")
    print("steps switched off by click and drag fall silent; one Undo brings the last back")


def check_shift(args):
    """Accents on steps 1 and 3 move to 16 and 2 with a left shift and back
    with a right shift."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        rect = points(args.home)
        for step in ("acc1", "acc3"):
            display.click(*to_screen(view, centre(rect[step])))
        pattern = [1.0, 0.0, 1.0] + [0.0] * 13
        wait_for(lambda: family(host, "Acid Acc") == pattern, what="accents on steps 1 and 3")

        display.click(*to_screen(view, centre(rect["shiftleft"])))
        wait_for(lambda: family(host, "Acid Acc") == pattern[1:] + pattern[:1], what="the pattern one step left")
        save(display.settled_screenshot(), args.scratch, "shifted")

        display.click(*to_screen(view, centre(rect["shiftright"])))
        wait_for(lambda: family(host, "Acid Acc") == pattern, what="the pattern back in place")
    print("a row shifted left and right by the arrows")


def lit_step(image, view, rect):
    """The step whose light stands out from the other fifteen, or None."""
    sums = []
    for i in range(16):
        led = rect["led%d" % (i + 1)]
        # Left of the centred number and right of the frame.
        x, y = to_screen(view, (led[0] + 4, led[1] + led[3] // 2))
        p = image.pixel(x, y)
        sums.append(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255))
    brightest = max(range(16), key=lambda i: sums[i])
    return brightest if sums[brightest] - sorted(sums)[8] > 60 else None


def check_step_light(args):
    """With the transport running the light moves from step to step."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, ["--play"]) as host:
        view = host.editor_view()
        rect = points(args.home)
        seen = set()
        end = time.monotonic() + 20
        # A frame caught between two lights reads None: keep looking for four real ones.
        while len(seen - {None}) < 4 and time.monotonic() < end:
            seen.add(lit_step(display.screenshot(), view, rect))
            time.sleep(0.05)
        save(display.screenshot(), args.scratch, "running")
        assert len(seen - {None}) >= 4, "the light showed only steps %r" % sorted(s for s in seen if s is not None)
    print("the step light lit steps %s" % sorted(s + 1 for s in seen if s is not None))


CHECKS = {
    "acid_window_steps_off_and_undo": check_steps_off_and_undo,
    "acid_window_shift": check_shift,
    "acid_window_step_light": check_step_light,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
