#!/usr/bin/env python3
"""End-to-end checks of the whole plug-in through the render host: the rack
order from a state document, effects set by ID, the output message by message.

Each check is a subcommand named like its CTest.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import render_checks  # noqa: E402
from render_checks import expect, parse_text, read_state_document  # noqa: E402

# Where the default clock's sixteen steps of the first bar fall at 120 bpm and 48 kHz.
FIRST_BAR_STEPS = [0, 6000, 12001, 18001, 24002, 30002, 36003, 42003,
                   48004, 54005, 60005, 66006, 72006, 78007, 84007, 90008]
# Up to where the second bar's first step would add to the picture.
UNTIL = 95000

# The order of messages at one sample: the rack's added Note Ons (voices, then
# echoes), its Note Offs (voices, then echoes), the sequencer's Note Off, its Note On.
VOICE_ON, ECHO_ON, VOICE_OFF, ECHO_OFF, STEP_OFF, STEP_ON = range(6)


def state_with_rack_order(session, order):
    """The plug-in's default state with another rack order, as an XML document."""
    default_path = session.path("default.state")
    session.run("--bars", 0.01, "--save-state", default_path)
    _, root = read_state_document(default_path)
    midifx = root.find("midifx")
    expect(midifx is not None, "state has no midifx element")
    midifx.set("midifx_order", order)
    path = session.path("rack.xml")
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n' + ElementTree.tostring(root, encoding="utf-8"))
    return path


def rack_chain_expected(steps):
    """Octave +1 puts the step's 48 on 60; voice 1 (+7) adds 67; Note Echo at
    its defaults (a sixteenth, four echoes) with pitch 1 repeats both, a
    semitone higher each time. Every note lasts as long as the step's (2,993
    samples); added notes end one sample before theirs would."""
    length, delay, velocity = 2993, 6000, 64
    expected = []
    for k, s in steps:
        expected += [((s, VOICE_ON, k, 1), (0x90, 67, velocity)),
                     ((s, STEP_ON, k, 0), (0x90, 60, velocity)),
                     ((s + length - 1, VOICE_OFF, k, 1), (0x80, 67, 0)),
                     ((s + length, STEP_OFF, k, 0), (0x80, 60, 0))]
        for j in range(1, 5):
            for part, base in ((0, 60), (1, 67)):
                expected += [((s + j * delay, ECHO_ON, k, part), (0x90, base + j, velocity)),
                             ((s + j * delay + length - 1, ECHO_OFF, k, part), (0x80, base + j, 0))]
    return [(key[0], bytes(message)) for key, message in sorted(expected) if key[0] < UNTIL]


def check_render_rack_chain(session):
    """The default Acid pattern through Octave, Harmonizer and Note Echo. A
    loaded state silences the first running block (128 Note Offs at its first
    sample) before anything of its own; from the first step on, every message
    is as the effects' rules give it."""
    state = state_with_rack_order(session, "MIDIFX:10 30 70")
    for block in (512, 64):
        lines, _ = session.render_to("chain%d" % block, "--state", state, "--block", block,
                                     "--set", "fx_oct=1", "--set", "fx_harm_pshift1=7",
                                     "--set", "fx_necho_pitch=1")
        output = [e for e in parse_text(lines, 4 * 24000) if e[0] < UNTIL]
        silence = [(0, bytes([0x80, key, 0])) for key in range(128)]
        expected = silence + rack_chain_expected(list(enumerate(FIRST_BAR_STEPS)))
        for i, (got, want) in enumerate(zip(output, expected)):
            expect(got == want, "block %d, message %d: got %s %s, expected %s %s"
                   % (block, i, got[0], list(got[1]), want[0], list(want[1])))
        expect(len(output) == len(expected), "block %d: %d messages, expected %d"
               % (block, len(output), len(expected)))


CHECKS = {name[len("check_"):]: check for name, check in globals().items() if name.startswith("check_")}


if __name__ == "__main__":
    # The render checks' command line, serving this file's checks.
    render_checks.CHECKS = CHECKS
    sys.exit(render_checks.main())
