#!/usr/bin/env python3
"""Real-window checks of the Euclid and Hexa pages: the plug-in (with an
editor that writes where the pages' controls are,
tests/plugin/EuclidHexaFixturePlugin.cpp) opened by tools/editorhost under
Xvfb with twm, driven by real pointer events (xdotool) and checked through
the host's view of the parameters, the MIDI the plug-in plays and the screen.

    euclid_hexa_window_checks.py CHECK --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from acid_window_checks import centre, points  # noqa: E402
from editor_window_checks import parameter, save, to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

# A sixteenth note at 120 bpm and 48 kHz, the editor host's transport.
STEP_SAMPLES = 6000


def played(host, seconds):
    """(sample, key) of the Note Ons played over the next seconds."""
    host.ask("midi")
    time.sleep(seconds)
    return taken(host)


def taken(host):
    """(sample, key) of the Note Ons played since the last ask."""
    notes = []
    for line in host.ask("midi")[1:]:
        words = [int(w) for w in line.split()]
        if len(words) >= 4 and words[1] & 0xF0 == 0x90 and words[3] > 0:
            notes.append((words[0], words[2]))
    return notes


def hits_per_cycle(host, steps=16):
    """Note Ons in one cycle of steps, from the first one played on: waits
    until the cycle's first hit comes round again."""
    notes = []
    played(host, 1.0)  # the transport's start, where the steps may restart

    def cycle_played():
        time.sleep(0.3)
        notes.extend(taken(host))
        return notes and notes[-1][0] >= notes[0][0] + (steps - 0.5) * STEP_SAMPLES

    wait_for(cycle_played, what="a cycle of %d steps to play" % steps)
    # The host's blocks move each step by a few samples: the window ends half a step early.
    start = notes[0][0]
    return sum(1 for sample, _ in notes if start <= sample < start + (steps - 0.5) * STEP_SAMPLES)


def dot_kinds(image, view, rect):
    """Track 1's sixteen dots: 'p' hollow pulse (the circle's background at
    its centre), 'r' filled rest (the colour most dots that are not hollow
    share), 'm' anything else: a dot under the play mark."""
    background = image.pixel(*to_screen(view, centre(rect["circlebg"])))
    centres = [image.pixel(*to_screen(view, centre(rect["dot1_%d" % j]))) for j in range(16)]
    filled = [p for p in centres if p != background]
    rest = max(set(filled), key=filled.count) if filled else None
    return "".join("p" if p == background else "r" if p == rest else "m" for p in centres)


def pulse_text(host):
    return parameter(host, "Euclid Trk1 Pulse")[1]


def drag_pulses_up(display, host, view, rect):
    """Track 1's Pulse knob dragged up from its 4 pulses: how many it has now."""
    knob = to_screen(view, centre(rect["pulse1"]))
    display.drag(knob, (knob[0], knob[1] - 70), steps=20)
    wait_for(lambda: pulse_text(host) != "4", what="the Pulse knob moving")
    # The host shows the count as the knob does, from 1.
    pulses = int(pulse_text(host))
    assert 5 <= pulses <= 16, "a drag of 70 pixels gave %d pulses" % pulses
    return pulses


def hears_pulses(host, pulses):
    hits = hits_per_cycle(host)
    assert hits == pulses, "played %d hits in 16 steps, the knob says %d" % (hits, pulses)


def check_pulses(args):
    """Track 1 alone plays 4 pulses in 16 steps; dragging its Pulse knob up
    redraws its ring with more hollow dots, and it plays that many."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        rect = points(args.home, "euclid-hexa-fixture.txt")
        host.ask("set seq_mode 5")
        for t in (2, 3, 4):
            host.ask("set euclid_trk%d_onoff 0" % t)

        host.ask("play 1")
        hits = hits_per_cycle(host)
        assert hits == 4, "the default rhythm played %d hits in 16 steps" % hits
        host.ask("play 0")
        time.sleep(0.3)
        def ring_of_four():
            k = dot_kinds(display.settled_screenshot(), view, rect)
            return k if k.count("m") <= 1 and k.count("p") + k.count("m") >= 4 else None
        before = wait_for(ring_of_four, what="the ring of 4 pulses")
        assert before.count("p") <= 4, "the ring shows %s" % before

        pulses = drag_pulses_up(display, host, view, rect)

        def ring_shows():
            kinds = dot_kinds(display.settled_screenshot(), view, rect)
            hollow = kinds.count("p")
            return kinds if hollow <= pulses <= hollow + kinds.count("m") else None
        after = wait_for(ring_shows, what="the ring with %d pulses" % pulses)
        save(display.settled_screenshot(), args.scratch, "pulses")

        host.ask("play 1")
        hears_pulses(host, pulses)
    print("ring %s -> %s; %d hits in 16 steps after the drag" % (before, after, pulses))


def step_action(host, n):
    return parameter(host, "Hexa Step Act%d" % n)[0]


HEXA_PITCHES = [0, 2, 4, 5, 7, 9, 11]


def narrow_hexa_walk(display, host, view, rect, scratch):
    """With the seven pitches apart, the playing walk visits most of them;
    the ">" weight dragged down and the "C" weight up make it return to the
    centre after every outer step: only the centre's and step 1's keys play.
    Returns those two keys."""
    keys = [k for _, k in wait_for(lambda: (lambda n: n if len(n) >= 12 else None)(played(host, 2.5)),
                                   what="the Hexa walk")]
    assert len(set(keys)) >= 5, "the walk played only %r" % sorted(set(keys))

    # ">" from its top to below its foot; "C" from its foot to above its top.
    for column, down in (("stepact1", True), ("stepact5", False)):
        r = rect[column]
        top = to_screen(view, (r[0] + r[2] // 2, r[1] + 3))
        foot = to_screen(view, (r[0] + r[2] // 2, r[1] + r[3] - 3))
        start, end = (top, (foot[0], foot[1] + 30)) if down else (foot, (top[0], top[1] - 30))
        display.drag(start, end, steps=15)
    wait_for(lambda: step_action(host, 1) < 0.005 and step_action(host, 5) > 0.995,
             what="the > weight at 0 and the C weight at 1")
    save(display.settled_screenshot(), scratch, "hexa-weights")

    played(host, 0.5)  # the step that was under way
    keys = [k for _, k in wait_for(lambda: (lambda n: n if len(n) >= 8 else None)(played(host, 2.5)),
                                   what="the new walk")]
    centre_key, step1_key = 48 + HEXA_PITCHES[0], 48 + HEXA_PITCHES[1]
    assert set(keys) == {centre_key, step1_key}, "after the drags the walk played %r" % sorted(set(keys))
    return centre_key, step1_key


def check_weights(args):
    """The Hexa sequencer walks the six outer steps; dragging the ">" weight
    down and the "C" weight up makes it return to the centre after every
    outer step, so it plays only the centre's and step 1's keys."""
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home) as host:
        view = host.editor_view()
        rect = points(args.home, "euclid-hexa-fixture.txt")
        host.ask("set seq_mode 4")
        for i, p in enumerate(HEXA_PITCHES):
            host.ask("set hexa_pitch%d %d" % (i + 1, p))

        host.ask("play 1")
        centre_key, step1_key = narrow_hexa_walk(display, host, view, rect, args.scratch)
    print("the walk narrowed to keys %d and %d after dragging two weights" % (centre_key, step1_key))


CHECKS = {
    "euclid_window_pulses": check_pulses,
    "hexa_window_weights": check_weights,
}


def main():
    run_checks(CHECKS)


if __name__ == "__main__":
    main()
