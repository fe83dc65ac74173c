#!/usr/bin/env python3
"""End-to-end checks of the built plug-in through the render host.

Each check is a subcommand named like its CTest. They drive `render` with a
MIDI file written here and read back what it writes.
"""

import argparse
import os
import random
import re
import signal
import stat
import struct
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smf  # noqa: E402

BPM = 120.0
RATE = 48000
SAMPLES_PER_QUARTER = 60.0 * RATE / BPM
TEXT_LINE = re.compile(r"^(\d+)((?: \d{1,3})+)$")
STATE_MAGIC = b"VC2!"


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


class Session:
    # Seconds one run of the tool may take.
    timeout = 240

    def __init__(self, render, plugin, scratch):
        self.render, self.plugin, self.scratch = render, plugin, scratch
        os.makedirs(scratch, exist_ok=True)
        os.makedirs(os.path.join(scratch, "home", ".config"), exist_ok=True)

    def path(self, name):
        return os.path.join(self.scratch, name)

    def run(self, *options, status=0):
        """Runs the tool and expects the exit status; returns the completed process."""
        command = [self.render, "--plugin", self.plugin, "--tempo", str(BPM), "--rate", str(RATE)]
        command += [str(o) for o in options]
        result = subprocess.run(command, capture_output=True, text=True, timeout=self.timeout)
        expect(result.returncode == status,
               "%s\nexited %d, expected %d: %s" % (" ".join(command)[:400], result.returncode, status, result.stderr))
        return result

    def render_to(self, name, *options):
        """Renders with MIDI and text output; returns (text lines, parsed MIDI file)."""
        midi_path, text_path = self.path(name + ".mid"), self.path(name + ".txt")
        self.run("--out", midi_path, "--text", text_path, *options)
        with open(text_path) as f:
            lines = f.read().splitlines()
        return lines, smf.read(midi_path)


def input_notes():
    """A bar of notes at 480 ticks per quarter: straight, off the grid, overlapping,
    and one Note On with its Note Off at the same tick as the next Note On."""
    notes = [(0, 240, 60, 100), (720, 200, 64, 90), (1000, 900, 67, 80),
             (1440, 240, 72, 110), (1680, 300, 72, 70)]
    events = []
    for start, length, key, velocity in notes:
        events.append((start, bytes([0x90, key, velocity])))
        events.append((start + length, bytes([0x80, key, 0])))
    return events


def write_input(session, name="input.mid", events=None):
    path = session.path(name)
    smf.write(path, 480, input_notes() if events is None else events)
    return path


def input_on_render_timeline(events, division=480):
    """In time order; ties keep their order, as in the file written from them."""
    placed = [(round(tick / division * SAMPLES_PER_QUARTER), message) for tick, message in events]
    return sorted(placed, key=lambda e: e[0])


def parse_text(lines, total_samples):
    parsed = []
    for line in lines:
        match = TEXT_LINE.match(line)
        expect(match, "text line not 'sample byte ...': %r" % line)
        sample = int(match.group(1))
        data = bytes(int(b) for b in match.group(2).split())
        expect(0 <= sample < total_samples, "sample %d outside the render" % sample)
        expect(data[0] & 0x80 and all(b < 0x80 for b in data[1:]),
               "not a MIDI message: %r" % line)
        expect(data[0] >= 0xF0 or len(data) == smf.CHANNEL_MESSAGE_LENGTHS[data[0] >> 4],
               "wrong length for its status: %r" % line)
        parsed.append((sample, data))
    expect([s for s, _ in parsed] == sorted(s for s, _ in parsed), "text lines out of time order")
    return parsed


def check_midi_file(midi, events):
    file_format, division, tracks = midi
    expect(file_format == 0 and len(tracks) == 1, "expected one track in format 0")
    expect(division == 960, "expected 960 ticks per quarter note, got %d" % division)
    track = tracks[0]
    metas = [(tick, data) for tick, kind, data in track if kind == "meta"]
    expect((0, b"\x51\x07\xa1\x20") in metas, "no tempo of 120 bpm at tick 0")
    expect(any(tick == 0 and data[:3] == b"\x58\x04\x02" for tick, data in metas),
           "no 4/4 time signature at tick 0")
    channel_events = [(tick, data) for tick, kind, data in track if kind == "midi"]
    expected = [(round(sample * 960 / SAMPLES_PER_QUARTER), data) for sample, data in events]
    expect(channel_events == expected, "MIDI file and text output differ:\n%s\n%s"
           % (channel_events[:8], expected[:8]))


def check_render_thru(session):
    """What holds for every build: the render runs with an input file and its
    outputs are well formed and agree with each other."""
    write_input(session)
    lines, midi = session.render_to("thru", "--midi-in", session.path("input.mid"), "--bars", 1)
    events = parse_text(lines, int(4 * SAMPLES_PER_QUARTER))
    check_midi_file(midi, events)

    # Standard output carries only the text lines.
    result = session.run("--midi-in", session.path("input.mid"), "--text", "-")
    expect(result.stdout.splitlines() == lines, "--text - differs from --text FILE")


def check_render_block_sizes(session):
    """The same session at very different block sizes gives the same output."""
    write_input(session, "mixed.mid", input_notes() + [(333, bytes([0xB0, 1, 90])), (1500, bytes([0xB0, 1, 20]))])
    session_options = ["--midi-in", session.path("mixed.mid"), "--bars", 3, "--start-ppq", 1,
                       "--loop", "2:6", "--stop-at-bar", 2, "--restart-at-bar", 3]
    outputs = {}
    for block in (1, 64, 441, 8192):
        lines, _ = session.render_to("block%d" % block, "--block", block, *session_options)
        with open(session.path("block%d.mid" % block), "rb") as f:
            outputs[block] = (lines, f.read())
    reference = outputs[1]
    for block, output in outputs.items():
        expect(output[0] == reference[0], "text output at block %d differs from block 1" % block)
        expect(output[1] == reference[1], "MIDI file at block %d differs from block 1" % block)


def read_state_document(path):
    """The XML document inside a saved state, as text and as an element."""
    with open(path, "rb") as f:
        chunk = f.read()
    expect(len(chunk) > 9 and chunk[:4] == STATE_MAGIC, "%s is not a framed XML document" % path)
    (length,) = struct.unpack("<i", chunk[4:8])
    expect(0 < length <= len(chunk) - 8, "state length field out of range")
    text = chunk[8:8 + length].rstrip(b"\0")
    return text, ElementTree.fromstring(text)


def state_with_midi_thru(session, enabled):
    """The plug-in's default state with the "midithru" switch set, as a state file."""
    default_path = session.path("default.state")
    session.run("--bars", 0.01, "--save-state", default_path)
    _, root = read_state_document(default_path)
    uistate = root.find("uistate")
    expect(uistate is not None, "state has no uistate element")
    uistate.set("midithru", "1" if enabled else "0")
    text = b'<?xml version="1.0" encoding="UTF-8"?> ' + ElementTree.tostring(root, encoding="utf-8")
    path = session.path("thru%d.state" % enabled)
    with open(path, "wb") as f:
        f.write(STATE_MAGIC + struct.pack("<i", len(text)) + text + b"\0")
    return path


def check_render_thru_echo(session):
    """MIDI thru on: every input event comes back at its own sample. Thru off:
    none does (the input is on channel 16, which the engine does not play on)."""
    events = [(tick, bytes([message[0] | 0x0F]) + message[1:]) for tick, message in input_notes()]
    write_input(session, "input16.mid", events)
    total = int(4 * SAMPLES_PER_QUARTER)
    expected = [e for e in input_on_render_timeline(events) if e[0] < total]

    for enabled in (True, False):
        lines, _ = session.render_to("echo%d" % enabled, "--midi-in", session.path("input16.mid"),
                                     "--state", state_with_midi_thru(session, enabled))
        output = parse_text(lines, total)
        echoed = [e for e in output if e in expected]
        if enabled:
            expect(echoed == expected, "thru on: input not echoed in order:\n%s" % output[:12])
        else:
            expect(not echoed, "thru off: input came back: %s" % echoed[:4])


def is_note_on(data):
    return data[0] & 0xF0 == 0x90 and data[2] > 0


def is_note_off(data):
    return data[0] & 0xF0 == 0x80 or (data[0] & 0xF0 == 0x90 and data[2] == 0)


def expect_notes_end_on_stop(output, stop_sample, what=""):
    """Notes play before the stop; after it none starts, and every note that
    sounded has its Note Off within the 1024 samples the silence waits."""
    sounding = {}
    note_ons = 0
    for sample, data in output:
        key = (data[0] & 0x0F, data[1] if len(data) > 1 else None)
        if is_note_on(data):
            expect(sample < stop_sample, "%sNote On after the transport stopped: %d %s" % (what, sample, list(data)))
            sounding[key] = sounding.get(key, 0) + 1
            note_ons += 1
        elif is_note_off(data):
            if sounding.get(key):
                sounding[key] -= 1
        expect(sample <= stop_sample + 1024, "%soutput long after the stop: %d %s" % (what, sample, list(data)))
    expect(note_ons > 0, "%sno notes played before the stop" % what)
    hanging = [key for key, count in sounding.items() if count]
    expect(not hanging, "%snotes left sounding after the stop (channel, key): %s" % (what, hanging))


def check_render_notes_end_on_stop(session):
    """The default session plays notes while the transport runs, and when it
    stops every note that sounded gets its Note Off and none starts."""
    bar = int(4 * SAMPLES_PER_QUARTER)
    lines, _ = session.render_to("stop", "--bars", 3, "--stop-at-bar", 2)
    expect_notes_end_on_stop(parse_text(lines, 3 * bar), bar)


# The default clock at 120 bpm and 48 kHz: sixteen steps to the bar of 96000
# samples, step k starting at phase k / 15.9985, so a little after k / 16. The
# first step of each later bar comes one sample before the bar line.
BAR = 96000
STEP_STARTS = [0, 6000, 12001, 18001, 24002, 30002, 36003, 42003,
               48004, 54005, 60005, 66006, 72006, 78007, 84007, 90008]
# A default note is 2999 samples long (half of 120 ticks of 49.99 samples) and
# ends six samples short of that.
NOTE_OFF_AFTER = 2993
DEFAULT_VELOCITY = 64   # 0.5 x 127, rounded half to even


def readable(events, count=40):
    """The first events as (sample, [bytes]), for a failure message."""
    return [(sample, list(data)) for sample, data in events][:count]


def grid_samples(bars):
    """Step starts through `bars` bars, and the first step of the bar after."""
    samples = []
    for bar in range(bars + 1):
        samples += [bar * BAR + offset if k or not bar else bar * BAR - 1
                    for k, offset in enumerate(STEP_STARTS)]
    return samples[:16 * bars + 1]


def expected_notes(steps, channel=0, ends_before=None):
    """The events of default-length notes: steps is a list of (sample, keys);
    a note whose end falls at or after ends_before has no Note Off here."""
    events = []
    for sample, keys in steps:
        events += [(sample, bytes([0x90 | channel, key, DEFAULT_VELOCITY])) for key in keys]
        if ends_before is None or sample + NOTE_OFF_AFTER < ends_before:
            events += [(sample + NOTE_OFF_AFTER, bytes([0x80 | channel, key, 0])) for key in keys]
    return sorted(events, key=lambda e: e[0])


def silence_burst(sample, channel=0):
    return [(sample, bytes([0x80 | channel, key, 0])) for key in range(128)]


def check_render_acid_default(session):
    """Four bars of the default Acid pattern: every step plays note 48 at
    velocity 64 on the grid, each Note Off 2993 samples later, on the channel
    that "seq_midich" sets, and the MIDI file agrees with the text."""
    total = 4 * BAR
    steps = [(sample, [48]) for sample in grid_samples(4)]
    expect(steps[-1][0] == total - 1, "the fifth bar's first step should fall in the last sample")

    for midi_channel in (0, 3, 15):
        options = ["--bars", 4, "--block", 512]
        if midi_channel:
            options += ["--set", "seq_midich=%d" % midi_channel]
        lines, midi = session.render_to("acid%d" % midi_channel, *options)
        output = parse_text(lines, total)
        expected = expected_notes(steps, midi_channel, ends_before=total)
        expect(output == expected, "channel %d: default pattern differs:\n%s\nexpected\n%s"
               % (midi_channel + 1, readable(output), readable(expected)))
        check_midi_file(midi, output)
        ticks = [tick for tick, kind, data in midi[2][0] if kind == "midi" and is_note_on(data)]
        expect(ticks[:3] == [0, 240, 480], "Note Ons not at ticks 0, 240, 480 of 960 per quarter: %s" % ticks[:3])


# Per seq_mode: a name, settings, and the keys the grid steps play from the
# start (repeating); distinct pitches show the order of the steps.
MODES = [
    (1, "Dark", ["darkseq_pitch2=0.5"], [[48], [54]] + [[48]] * 14),
    (2, "M5816", ["m5816_pitch%d=%d" % (n, n - 1) for n in range(1, 14)],
     [[48 + n] for n in range(13)] + [[48]] * 3),
    (3, "Step16", ["step16_pitch%d=%d" % (n, n - 1) for n in range(1, 14)],
     [[48 + n] for n in range(13)] + [[48]] * 3),
    # The walk starts at the centre, then runs round the outer six steps.
    (4, "Hexa", ["hexa_pitch%d=%d" % (n, n - 1) for n in range(1, 8)],
     [[48]] + [[49 + i % 6] for i in range(16)]),
    # Four tracks: 16 steps 4 pulses, 8/2 turned by 2, 12/3 turned by 6, 8/6.
    (5, "Euclid", [], [[60, 71], [71], [64, 67, 71], []] * 4),
]


MODE_BLOCKS = (1, 441, 8192)
MODE_STOP = BAR
MODE_TOTAL = MODE_STOP + 2048


def mode_options(mode_entry, block):
    """The render options of one mode's case: a bar, a stop, then silence."""
    mode, _, settings, _ = mode_entry
    options = ["--bars", MODE_TOTAL / BAR, "--stop-at-bar", 2, "--block", block, "--set", "seq_mode=%d" % mode]
    for value in settings:
        options += ["--set", value]
    return options


def check_render_modes(session):
    """One bar of each sequencer's default pattern, then a stop: the notes of
    its first steps on the grid, and the same output at any block size."""
    stop, total = MODE_STOP, MODE_TOTAL
    for entry in MODES:
        _, name, _, pattern = entry
        steps = [(sample, pattern[i % len(pattern)]) for i, sample in enumerate(grid_samples(1))]
        expected = expected_notes(steps, ends_before=stop)
        # The last step, at the bar line, is ended by the silence after the stop.
        expected += silence_burst(stop + 1024)

        counts = {}
        for block in MODE_BLOCKS:
            what = "%s at block %d: " % (name, block)
            lines, _ = session.render_to("%s%d" % (name, block), *mode_options(entry, block))
            output = parse_text(lines, total)
            expect_notes_end_on_stop(output, stop, what)
            counts[block] = sum(1 for _, data in output if is_note_on(data))
            expect(output == expected, "%spattern differs:\n%s\nexpected\n%s"
                   % (what, readable(output), readable(expected)))
        expect(len(set(counts.values())) == 1, "%s: Note On counts differ by block size: %s" % (name, counts))


# Parameters across the plug-in, set by ID before a state is saved.
# Plain values, except where the text is a bare number the editor shows
# otherwise: a step counted from 1 is read as shown (SAVED_AS).
STATE_CHANGES = {"seq_shuffle": "0.25", "seq_reset": "7", "seq_pitch3": "5", "seq_midich": "3", "m5816_velo2": "0.5",
                 "euclid_trk2_rot": "4", "mod_macro3": "0.75", "fx_tp": "5", "fx_harm_vel1": "1.5",
                 "record_leng": "16", "miditrig_lock": "1", "snapshot_chainer_size": "9"}
SAVED_AS = {"snapshot_chainer_size": 8.0}


def check_render_state_round_trip(session):
    """Parameters set by ID survive a save and a load into a fresh instance:
    every value, every snapshot row and every UI tree come back the same."""
    ids = [line.split("\t")[1] for line in session.run("--list-params").stdout.splitlines()]
    expect(len(ids) == 2567, "expected 2567 parameters, got %d" % len(ids))

    changes = STATE_CHANGES
    first, second = session.path("first.state"), session.path("second.state")
    options = [o for key, value in changes.items() for o in ("--set", "%s=%s" % (key, value))]
    session.run("--bars", 0.01, "--save-state", first, *options)
    session.run("--bars", 0.01, "--state", first, "--save-state", second)

    first_text, first_root = read_state_document(first)
    second_text, second_root = read_state_document(second)
    expect(first_root.tag == "ZELQUINTARA2", "root is %s" % first_root.tag)

    names = list(first_root.attrib)
    expect(names[:2] == ["pluginVersion", "presetName"] and names[2:2 + len(ids)] == ids,
           "attributes not the version, the preset name and every parameter in order")
    for key, value in changes.items():
        expect(float(first_root.get(key)) == SAVED_AS.get(key, float(value)),
               "--set %s=%s saved as %s" % (key, value, first_root.get(key)))

    for key in ids:
        expect(first_root.get(key) == second_root.get(key),
               "%s: %s saved, %s after the round trip" % (key, first_root.get(key), second_root.get(key)))
    expect([child.tag for child in first_root] == [child.tag for child in second_root], "children differ")
    for a, b in zip(first_root, second_root):
        expect(ElementTree.tostring(a) == ElementTree.tostring(b), "%s differs after the round trip" % a.tag)
    expect(first_text == second_text, "the documents differ")


def check_render_state_load_first_step(session):
    """A state saved by one render and loaded by the next plays the same: the
    silence after the load comes first at sample 0, and the notes at 0 follow."""
    settings = ["--set", "seq_mode=5", "--set", "seq_clock=6"]
    state = session.path("euclid.state")
    lines, _ = session.render_to("saved", "--bars", 1, "--save-state", state, *settings)
    saved = parse_text(lines, BAR)
    expect([data[1] for sample, data in saved if sample == 0 and is_note_on(data)] == [60, 71],
           "the Euclid pattern should start with keys 60 and 71: %s" % readable(saved))

    lines, _ = session.render_to("loaded", "--bars", 1, "--state", state)
    loaded = parse_text(lines, BAR)
    expected = silence_burst(0) + saved
    expect(loaded == expected, "after the load:\n%s\nexpected\n%s"
           % (readable(loaded[126:]), readable(expected[126:])))


def check_render_save_state_after_keys(session):
    """A transpose key and a snapshot key played in the render's last
    milliseconds are in the state saved after it: the parameters show them."""
    late = 1912  # of the bar's 1920 ticks: 400 samples before the end
    keys = [(late, bytes([0x90, 79, 100])), (late, bytes([0x90, 37, 100])),
            (late + 4, bytes([0x80, 79, 0])), (late + 4, bytes([0x80, 37, 0]))]
    write_input(session, "late_keys.mid", keys)
    state = session.path("late_keys.state")
    session.run("--bars", 1, "--midi-in", session.path("late_keys.mid"), "--set", "fx_tp_midictrl=1",
                "--set", "snapshot_snapmidi=1", "--save-state", state)

    _, root = read_state_document(state)
    saved = (float(root.get("fx_tp")), float(root.get("snapshot_snap")))
    expect(saved == (7.0, 1.0), "keys 79 and 37 at the end saved as fx_tp, snapshot_snap = %s, expected (7, 1)"
           % (saved,))


def note_ons(events):
    return [(sample, data[1], data[2]) for sample, data in events if is_note_on(data)]


def check_render_host_fixture(session):
    """The host against a plug-in of known behaviour (tests/plugin/RenderFixturePlugin.cpp):
    a Note On at every quarter note (key = quarter number, velocity = "steps"),
    controllers 20 and 21 from "gain" and "enabled" at the start."""
    quarter, bar = int(SAMPLES_PER_QUARTER), int(4 * SAMPLES_PER_QUARTER)

    # A VST2 host knows its parameters only by index.
    vst2 = session.plugin.endswith(".so")
    ids = ["0", "1", "2"] if vst2 else ["gain", "steps", "enabled"]
    params = [line.split("\t") for line in session.run("--list-params").stdout.splitlines()]
    expect([p[1:3] for p in params] == [[i, n] for i, n in zip(ids, ["Gain", "Steps", "Enabled"])],
           "parameter IDs and names not listed: %s" % params)
    # Both formats: VST2 has no call for defaults or ranges, the tool reads them all the same.
    expect([p[3] for p in params] == ["0.0000000", "4", "On"]
           and [round(float(p[4]), 6) for p in params] == [0.5, 0.2, 1.0], "defaults: %s" % params)
    expect([p[6:] for p in params] == [["-12.0000000", "12.0000000", "continuous", ""], ["1", "16", "1", ""],
                                       ["Off", "On", "choices", "Off|On"]], "ranges, steps, choices: %s" % params)
    expect(all(p[5] == "1" for p in params), "parameters should be automatable")
    expect("parameters: 3" in session.run("--info").stdout.splitlines(), "--info miscounts parameters")

    # Defaults, then values set by ID in the units the plug-in shows.
    lines, _ = session.render_to("defaults")
    output = parse_text(lines, bar)
    expect((0, bytes([0xB0, 20, 64])) in output and (0, bytes([0xB0, 21, 127])) in output,
           "default controller values missing: %s" % output[:4])
    expect(note_ons(output) == [(q * quarter, q, 4) for q in range(4)], "quarter notes: %s" % output)

    state_path = session.path("fixture.state")
    set_options = ["--set", ids[0] + "=6", "--set", ids[1] + "=9", "--set", ids[2] + "=0"]
    lines, _ = session.render_to("set", *(set_options + ["--save-state", state_path]))
    output = parse_text(lines, bar)
    expect((0, bytes([0xB0, 20, 70])) in output and (0, bytes([0xB0, 21, 0])) in output,
           "--set did not reach the plug-in: %s" % output[:4])
    expect({v for _, _, v in note_ons(output)} == {9}, "steps=9 not played: %s" % output)

    with open(state_path, "rb") as f:
        state = f.read()
    expect(state[:4] == STATE_MAGIC and b'gain="6.0" steps="9" enabled="0"' in state and state.endswith(b"\0"),
           "saved state is not the plug-in's own document: %r" % state[:80])
    lines, _ = session.render_to("restored", "--state", state_path, "--settle", 0)
    expect(parse_text(lines, bar) == output, "state round trip changed the output")

    # The same document as a text file, as presets are kept.
    (length,) = struct.unpack("<i", state[4:8])
    preset_path = session.path("fixture.preset")
    with open(preset_path, "wb") as f:
        f.write(state[8:8 + length].replace(b"> <", b">\r\n<"))
    lines, _ = session.render_to("preset", "--state", preset_path, "--settle", 0)
    expect(parse_text(lines, bar) == output, "a state given as XML text was not applied")

    clamped = session.run("--set", ids[1] + "=40", "--bars", 0.01, "--text", "-")
    expect("was set as 16" in clamped.stderr, "no warning for a clamped value: %r" % clamped.stderr)

    # Loop: quarters 2 and 3 over and over.
    lines, _ = session.render_to("loop", "--start-ppq", 2, "--loop", "2:4")
    expect(note_ons(parse_text(lines, bar)) == [(q * quarter, 2 + q % 2, 4) for q in range(4)],
           "loop 2:4 from 2 did not repeat quarters 2 and 3: %s" % lines)

    # Stop at bar 2, restart from the start position at bar 3; the same at any
    # block size. The fixture passes its input through: a VST3 host sends
    # controllers as parameters, and they too must come back at their sample.
    thru = [(333, bytes([0xB0, 7, 99])), (500, bytes([0x91, 50, 60])), (777, bytes([0xE0, 0, 64])),
            (1111, bytes([0x81, 50, 0])), (1200, bytes([0xD0, 33]))]
    write_input(session, "thru.mid", thru)
    session_options = ["--bars", 3, "--stop-at-bar", 2, "--restart-at-bar", 3, "--loop", "0:3",
                       "--midi-in", session.path("thru.mid")]
    reference = None
    for block in (1, 64, 441, 8192):
        lines, _ = session.render_to("stop%d" % block, "--block", block, *session_options)
        output = parse_text(lines, 3 * bar)
        expected = [(0, 0, 4), (quarter, 1, 4), (2 * quarter, 2, 4), (3 * quarter, 0, 4),
                    (2 * bar, 0, 4), (2 * bar + quarter, 1, 4), (2 * bar + 2 * quarter, 2, 4),
                    (2 * bar + 3 * quarter, 0, 4)]
        expect([n for n in note_ons(output) if n[0] % quarter == 0] == expected,
               "block %d: stop, restart and loop: %s" % (block, note_ons(output)))
        missing = [e for e in input_on_render_timeline(thru) if e not in output]
        expect(not missing, "block %d: input not passed through at its sample: %s" % (block, missing))
        reference = reference or output
        expect(output == reference, "block %d output differs from block 1" % block)


def check_render_refuses_unusable_state(session):
    """A state the plug-in could not take (another file type, random bytes, cut
    short, another root, nested or sized beyond any state, or one it ignores
    whole) stops the tool with
    exit status 2 and a message on standard error, and nothing is written."""
    saved = session.path("saved.state")
    session.run("--bars", 0.01, "--save-state", saved)
    with open(saved, "rb") as f:
        chunk = f.read()
    text, _ = read_state_document(saved)
    # Right after a complete attribute: a parser gives back the root read so far.
    after_attribute = text.index(b'"', text.index(b' seq_shuffle="') + 14) + 1
    write_input(session)
    cases = [
        ("input.mid", None, "neither a saved state"),
        ("random.bin", bytes(random.Random(13).randrange(256) for _ in range(4096)), "neither a saved state"),
        ("truncated.state", chunk[:len(chunk) // 2], "cut short"),
        ("cut.xml", text[:after_attribute], "cut short"),
        ("unclosed.xml", text[:text.rindex(b"</ZELQUINTARA2>")], "is closed"),
        ("other.xml", text.replace(b"ZELQUINTARA2", b"OTHERPLUGIN"), "root is <OTHERPLUGIN>"),
        ("deep.xml", b"<ZELQUINTARA2>" + b"<a>" * 30000 + b"</a>" * 30000 + b"</ZELQUINTARA2>", "nested deeper"),
        ("names.xml", b"<ZELQUINTARA2>" + b"".join(b"<a" + b"".join(b' a%d="0"' % i for i in range(k, k + 1000)) + b"/>"
                                                  for k in range(0, 20000, 1000)) + b"</ZELQUINTARA2>",
         "more than 16384 different names"),
        ("crowded.xml", b"<ZELQUINTARA2" + b' a="0"' * 9000 + b"/>", "more than 8192 attributes in <ZELQUINTARA2>"),
        ("huge.xml", b"<ZELQUINTARA2>" + (b"<a" + b' a="0"' * 8000 + b"/>") * 13 + b"</ZELQUINTARA2>",
         "more than 100000 attributes"),
        # Within the tool's limits, one level deeper than the plug-in takes: it ignores the whole.
        ("deep4.xml", b'<ZELQUINTARA2 seq_shuffle="0.25"><a><b><c/></b></a></ZELQUINTARA2>', "took nothing"),
        ("overlong.xml", text.replace(b'presetName="', b'presetName="\xc0\xaf', 1), "not UTF-8"),
    ]
    kept = session.path("kept.txt")
    for name, contents, message in cases:
        path = session.path(name)
        if contents is not None:
            with open(path, "wb") as f:
                f.write(contents)
        with open(kept, "w") as f:
            f.write("old\n")
        result = session.run("--state", path, "--text", kept, status=2)
        expect(("--state %s was not loaded" % path) in result.stderr and message in result.stderr,
               "%s: stderr does not say why: %r" % (name, result.stderr))
        with open(kept) as f:
            expect(f.read() == "old\n", "%s: output written although the state was refused" % name)

    # The same state whole, as saved and as a preset's text, is taken.
    with open(session.path("whole.xml"), "wb") as f:
        f.write(text)
    for path in (saved, session.path("whole.xml")):
        session.run("--state", path, "--bars", 0.01, "--text", kept)


# index, ID: default as shown, default normalised, minimum, maximum, step.
KNOWN_PARAMETERS = {
    (1, "seq_clock"): ["1/16", "0.777778", "8/1", "1/64", "choices"],
    (4, "seq_midich"): ["CH 1", "0.000000", "CH 1", "CH 16", "choices"],
    (15, "seq_shuffle"): ["0%", "0.500000", "-100%", "+100%", "1"],
    # Shown from 1, stored from 0: the units --set takes.
    (20, "seq_strt"): ["1", "0.000000", "1", "16", "1"],
    (2227, "snapshot_snap"): ["0", "0.000000", "0", "11", "1"],
    (2258, "fx_tp"): ["0 st", "0.500000", "-12 st", "+12 st", "1"],
}


def check_render_list_params(session):
    """--list-params shows every parameter's default, range and step, the same
    through a VST2 host (which has no call for them) as through a VST3 host."""
    vst2 = session.plugin.endswith(".so")
    rows = [line.split("\t") for line in session.run("--list-params").stdout.splitlines()]
    expect(len(rows) == 2567, "expected 2567 parameters, got %d" % len(rows))
    for row in rows:
        expect(len(row) == 10, "not ten columns: %s" % row)
        expect(0.0 <= float(row[4]) <= 1.0 and row[3] and row[6] and row[7] and row[8],
               "default, range or step missing: %s" % row)
        expect(row[8] in ("continuous", "fixed", "choices") or float(row[8]) > 0, "step: %s" % row)
    for (index, pid), expected in KNOWN_PARAMETERS.items():
        row = rows[index]
        expect(row[1] == (str(index) if vst2 else pid), "row %d is not %s: %s" % (index, pid, row))
        expect([row[3], row[4], row[6], row[7], row[8]] == expected, "%s: %s, expected %s" % (pid, row, expected))
    nonzero = sum(1 for row in rows if float(row[4]) != 0.0)
    expect(nonzero > 100, "only %d defaults are not 0" % nonzero)


# The parameters shown from 1 whose states store them from 0, and two shown
# in other units: (ID, --set value, value stored, warned).
SHOWN_VALUES = [("seq_strt", "14", 13.0, False), ("seq_size", "16", 15.0, False),
                ("euclid_trk1_steps", "12", 11.0, False), ("euclid_trk1_pulse", "5", 4.0, False),
                ("snapshot_chainer_size", "9", 8.0, False), ("mod1_slfo_start", "3", 2.0, False),
                ("mod1_slfo_size", "8", 7.0, False), ("seq_strt", "0", 0.0, True), ("seq_size", "17", 15.0, True),
                ("seq_velo", "89", 89 / 127.0, False), ("seq_velo", "0.7", 0.0, True)]


def check_render_set_values(session):
    """--set takes a value in the units --list-params shows (steps from 1,
    as render_list_params checks), and warns when the plug-in shows another;
    --set-normalised takes 0 to 1."""
    help_text = session.run("--help").stdout
    expect("seq_strt=14 is step 14" in help_text and "--set-normalised" in help_text, "the help does not say so")

    for pid, value, stored, warned in SHOWN_VALUES:
        state = session.path("set.state")
        result = session.run("--bars", 0.01, "--set", "%s=%s" % (pid, value), "--save-state", state)
        _, root = read_state_document(state)
        expect(abs(float(root.get(pid)) - stored) < 1e-6, "--set %s=%s stored %s, not %s" % (pid, value, root.get(pid), stored))
        said = ("%s=%s was set as" % (pid, value)) in result.stderr
        expect(said == warned, "--set %s=%s: %r" % (pid, value, result.stderr))

    for pid, normalised, stored in [("seq_strt", "1", 15.0), ("seq_strt", "0", 0.0), ("seq_size", "0.4", 6.0)]:
        state = session.path("normalised.state")
        session.run("--bars", 0.01, "--set-normalised", "%s=%s" % (pid, normalised), "--save-state", state)
        _, root = read_state_document(state)
        expect(float(root.get(pid)) == stored, "--set-normalised %s=%s stored %s" % (pid, normalised, root.get(pid)))


def check_render_midi_thru_option(session):
    """--help says MIDI thru is off unless set, how to set it and which keys
    the plug-in reads; --midi-thru on passes the input on, off keeps it back,
    whatever the loaded state says."""
    help_text = session.run("--help").stdout
    for phrase in ("--midi-thru on|off", "unless the state turns it on",
                   "transpose keys  60-84", "snapshot keys   36-47", "trigger key     48",
                   "fx_tp_midictrl=1", "snapshot_snapmidi=1", "miditrig_onoff=1"):
        expect(phrase in help_text, "--help does not say %r" % phrase)

    events = [(tick, bytes([message[0] | 0x0F]) + message[1:]) for tick, message in input_notes()]
    write_input(session, "input16.mid", events)
    total = int(4 * SAMPLES_PER_QUARTER)
    expected = [e for e in input_on_render_timeline(events) if e[0] < total]
    cases = [(["--midi-thru", "on"], True), (["--midi-thru", "off"], False), ([], False),
             (["--state", state_with_midi_thru(session, True), "--midi-thru", "off"], False),
             (["--state", state_with_midi_thru(session, False), "--midi-thru", "on"], True)]
    for options, passed in cases:
        lines, _ = session.render_to("option", "--midi-in", session.path("input16.mid"), *options)
        echoed = [e for e in parse_text(lines, total) if e in expected]
        expect(echoed == (expected if passed else []), "%s: input %s" % (options, "kept back" if passed else "passed"))


def check_render_dense_input(session):
    """300,000 input events in one host block are played and, with MIDI thru,
    every one comes back at its own sample; more input at one sample than fits
    a block is refused with a message."""
    notes = [(i * 1300 // 150000, key) for i, key in enumerate(range(150000))]
    events = []
    for tick, i in notes:
        events.append((tick, bytes([0x9F, 20 + i % 80, 100])))
        events.append((tick, bytes([0x8F, 20 + i % 80, 0])))
    write_input(session, "dense.mid", events)
    total = int(4 * SAMPLES_PER_QUARTER)
    lines, _ = session.render_to("dense", "--midi-in", session.path("dense.mid"), "--block", 65536, "--midi-thru", "on")
    output = parse_text(lines, total)
    # At one tick the MIDI file reader puts Note Offs first: compare each sample's events as a set.
    channel16 = [e for e in output if e[1][0] & 0x0F == 0x0F]
    expect(sorted(channel16) == sorted(input_on_render_timeline(events)),
           "input not back at its samples: %d of %d" % (len(channel16), len(events)))

    write_input(session, "pile.mid", [(0, bytes([0x9F, 60, 1]))] * 2049)
    result = session.run("--midi-in", session.path("pile.mid"), "--text", "-", status=2)
    expect("more than 2048 input events fall at sample 0" in result.stderr, "no message: %r" % result.stderr)


def check_render_outputs_checked_first(session):
    """Every output path is checked before anything is loaded or played, a
    render with no output says so, and stderr (not a terminal here) stays clean."""
    good_mid, good_txt = session.path("good.mid"), session.path("good.txt")
    for name in (good_mid, good_txt):
        if os.path.exists(name):
            os.remove(name)
    folder = session.path("folder")
    os.makedirs(folder, exist_ok=True)
    cases = [(["--out", good_mid, "--text", session.path("missing/out.txt")], "folder does not exist"),
             (["--text", good_txt, "--save-state", folder], "is a folder")]
    for options, message in cases:
        result = session.run("--bars", 2, *options, status=2)
        expect(message in result.stderr, "%s: %r" % (options, result.stderr))
        expect(not os.path.exists(good_mid) and not os.path.exists(good_txt),
               "%s: an output was written before the failing one was checked" % options)

    result = session.run("--bars", 1, status=1)
    expect("nothing to write" in result.stderr and "--out" in result.stderr, "no output: %r" % result.stderr)
    result = session.run("--out", good_mid, "--text", good_mid, status=1)
    expect("two outputs name one file" in result.stderr, "one file twice: %r" % result.stderr)

    result = session.run("--bars", 8, "--out", good_mid, "--text", good_txt)
    expect(result.stderr == "", "stderr not clean: %r" % result.stderr)


def balance_faults(output):
    """What breaks the rules a receiver relies on, whatever the format cut: a
    Note On of a key already sounding, and notes that never end. A Note Off
    of a key not sounding is left alone (the input's own strays pass)."""
    sounding, stacked = {}, []
    for sample, data in output:
        key = (data[0] & 0x0F, data[1])
        if is_note_on(data):
            if sounding.get(key):
                stacked.append((sample, list(data)))
            sounding[key] = sounding.get(key, 0) + 1
        elif is_note_off(data) and sounding.get(key):
            sounding[key] -= 1
    return stacked, sorted(key for key, count in sounding.items() if count)


def every_key(status, velocity, skip=()):
    return [bytes([status | channel, key, velocity]) for channel in range(16) for key in range(128)
            if (channel, key) not in skip]


def check_render_output_event_cap(session):
    """A VST3 host gets at most 2,048 events a block from JUCE's wrapper, which
    drops the rest unseen; a VST2 host gets them all. In both, with MIDI thru
    on: 2,048 played notes at one sample, and 2,048 stray Note Offs where the
    pattern's first note ends, lose no Note Off and start no key twice."""
    vst3 = session.plugin.endswith(".vst3")
    # The pattern's first note: channel 1, key 48, from sample 0 to 2993 (tick 29.93 of 480).
    cases = [
        ("every key pressed at one sample",
         [(0, m) for m in every_key(0x90, 100)] + [(240, m) for m in every_key(0x80, 0)]),
        ("stray Note Offs where the pattern's first note ends",
         [(None, m) for m in every_key(0x80, 0, skip={(0, 48)}) + [bytes([0x8F, 127, 0])]]),
    ]
    for name, events in cases:
        if events[0][0] is None:
            # At sample 2993 exactly: 24,000 ticks to the quarter note, one a sample.
            path = session.path("strays.mid")
            smf.write(path, 24000, [(2993, m) for _, m in events])
            options = ["--midi-in", path]
        else:
            options = ["--midi-in", write_input(session, "pressed.mid", events)]
        total = int(4 * SAMPLES_PER_QUARTER)
        # The transport stops after a bar, so every note has ended by the render's end.
        lines, _ = session.render_to("cap", "--midi-thru", "on", "--bars", 1.05, "--stop-at-bar", 2, *options)
        output = parse_text(lines, int(1.05 * total))
        # While the transport runs only the pattern's own note may sound: the
        # channel's silence after the stop would hide any other left behind.
        _, left_behind = balance_faults([e for e in output if e[0] < total])
        expect(set(left_behind) <= {(0, 48)}, "%s: %d notes never end: %s" % (name, len(left_behind), left_behind[:8]))
        stacked, hanging = balance_faults(output)
        expect(not stacked, "%s: Note On of a key already sounding: %s" % (name, stacked[:4]))
        expect(not hanging, "%s: %d notes never end: %s" % (name, len(hanging), hanging[:8]))
        expect(any(is_note_on(d) and d[0] & 0x0F == 0 and d[1] == 48 for _, d in output),
               "%s: the pattern did not play" % name)
        if vst3:
            # The block at a sample that holds 2,048 input events is that sample alone.
            busiest = max(sum(1 for sample, _ in output if sample == at) for at in {sample for sample, _ in output})
            expect(busiest <= 2048, "%s: %d events at one sample, more than a VST3 block passes" % (name, busiest))


def check_render_input_sysex(session):
    """Input system exclusive is read by its stored length: an empty one (F0 00)
    is F0 F7, never a note, and one left unfinished ends in F7; with MIDI thru
    both come back the same through either format."""
    events = [(0, b"\xf0\x00"), (0, bytes([0x91, 60, 100])), (240, b"\xf0\x02\x01\x02"),
              (240, bytes([0x81, 60, 0])), (480, b"\xf0\x03\x05\x06\xf7")]
    path = write_input(session, "sysex.mid", events)
    lines, _ = session.render_to("sysex", "--midi-in", path, "--midi-thru", "on", "--bars", 1)
    # All but the pattern's own notes on channel 1 (and the silence after the load).
    passed = [line for line in lines if line.split()[1] not in ("128", "144")]
    expect(passed == ["0 240 247", "0 145 60 100", "12000 240 1 2 247", "12000 129 60 0", "24000 240 5 6 247"],
           "input passed through: %s" % passed)


def long_render_command(session, output):
    """A render of days: 100,000 bars at 1 bpm and 768 kHz."""
    return [session.render, "--plugin", session.plugin, "--bars", "100000", "--tempo", "1", "--rate", "768000",
            "--text", output]


def check_render_long_render_notice(session):
    """A render estimated at over an hour says so before writing anything: it
    goes on without a terminal (or with --yes), and at a terminal it asks and
    stops, writing nothing, when the answer is not yes."""
    import pty
    import select
    output = session.path("long.txt")
    for extra in ([], ["--yes"]):
        process = subprocess.Popen(long_render_command(session, output) + extra, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            # The note comes after the first second of rendering; an old tool says nothing and renders on.
            ready, _, _ = select.select([process.stderr], [], [], 60)
            line = process.stderr.readline().decode() if ready else ""
        finally:
            process.kill()
            process.wait()
        expect(re.match(r"render: this render will take about \d+ (d|h)\b.* \(estimated from its first \d+ s\); "
                        r"going on$", line.strip()), "%s: no note of a long render: %r" % (extra, line))

    if os.path.exists(output):
        os.remove(output)
    controller, terminal = pty.openpty()
    process = subprocess.Popen(long_render_command(session, output), stdin=terminal, stdout=subprocess.DEVNULL,
                               stderr=terminal)
    os.close(terminal)
    seen = b""
    try:
        while b"Go on? [y/N] " not in seen:
            ready, _, _ = select.select([controller], [], [], 60)
            expect(ready, "no question at the terminal: %r" % seen)
            seen += os.read(controller, 4096)
        os.write(controller, b"n\n")
        status = process.wait(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
        os.close(controller)
    expect(status == 1, "answering no exited %d" % status)
    expect(not os.path.exists(output), "answering no still wrote %s" % output)


def check_render_arguments_and_messages(session):
    """Bad arguments exit 1 and say what is wrong; a file that cannot be used
    exits 2 and says why; help wins wherever it stands; --out - writes the
    MIDI file to standard output."""
    folder = session.path("a_folder")
    os.makedirs(folder, exist_ok=True)
    write_input(session)
    cases = [
        (["--set", "no_such_id=1", "--text", "-"], 1, "--set no_such_id=1: no parameter with ID \"no_such_id\""),
        (["--state", folder, "--text", "-"], 2, "--state %s: it is a folder" % folder),
        (["--midi-in", folder, "--text", "-"], 2, "--midi-in %s: it is a folder" % folder),
        (["--state", "a.state", "--state", "b.state", "--text", "-"], 1,
         "--state is given twice (a.state, then b.state)"),
        (["--midi-in", "a.mid", "--midi-in", "b.mid", "--text", "-"], 1, "--midi-in is given twice"),
        (["--bars", "0x10", "--text", "-"], 1, "--bars needs a number of bars"),
        (["--bars", 2, "--stop-at-bar", 3, "--text", "-"], 1, "--stop-at-bar 3 is past the end of the render"),
        (["--text", "-", "--out", "-"], 1, "only one output can go to standard output"),
    ]
    for options, status, message in cases:
        result = session.run(*options, status=status)
        expect(message in result.stderr, "%s: stderr does not say %r: %r" % (options, message, result.stderr))
    for options in (["--help", "--bogus"], ["--bogus", "--help"], ["--tempo", 0, "-h"]):
        result = session.run(*options)
        expect(result.stdout.startswith("render: play a plug-in") and result.stderr == "",
               "%s: help not shown alone" % options)

    midi = subprocess.run([session.render, "--plugin", session.plugin, "--bars", "1", "--out", "-"],
                          capture_output=True, timeout=240)
    expect(midi.returncode == 0 and midi.stdout[:4] == b"MThd", "--out - wrote no MIDI file: %r" % midi.stdout[:16])
    path = session.path("from_stdout.mid")
    with open(path, "wb") as f:
        f.write(midi.stdout)
    lines, _ = session.render_to("to_file", "--bars", 1)
    check_midi_file(smf.read(path), parse_text(lines, int(4 * SAMPLES_PER_QUARTER)))


def check_render_read_only_commands(session):
    """--info and --list-params create, change or remove nothing in the user's
    home, whether the plug-in's settings file is there or not."""
    # A home of this check's own: other checks load the plug-in meanwhile.
    home = session.path("own_home")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    settings = os.path.join(home, ".config", "Zelvane", "Zel-Quintara2.ini")
    os.makedirs(os.path.dirname(settings), exist_ok=True)

    def snapshot():
        files = {}
        for folder, _, names in os.walk(home):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    files[path] = (os.stat(path).st_mtime_ns, f.read())
        return files

    for present in (False, True):
        if os.path.exists(settings):
            os.remove(settings)
        if present:
            with open(settings, "w") as f:
                f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES/>\n')
        before = snapshot()
        for command in ("--info", "--list-params"):
            result = subprocess.run([session.render, "--plugin", session.plugin, command], env=environment,
                                    capture_output=True, text=True, timeout=240)
            expect(result.returncode == 0 and result.stdout, "%s failed: %s" % (command, result.stderr))
            after = snapshot()
            expect(after == before, "%s with%s a settings file changed %s" % (
                command, "" if present else "out",
                sorted(set(after) ^ set(before)) or [p for p in after if after[p] != before.get(p)]))

    # The same plug-in rendering in that home does keep its settings there.
    subprocess.run([session.render, "--plugin", session.plugin, "--bars", "0.01", "--text", "-"], env=environment,
                   capture_output=True, timeout=240, check=True)
    expect(snapshot() != before, "a render left the settings file alone: the check would see nothing")
def check_render_says_why_it_crashed(session):
    """A crash, in the tool or in the plug-in it hosts, is said on standard
    error before the process ends as a crash would: the tool never fails
    without a word. A long render is crashed from outside while it plays."""
    text_path = session.path("crashed.txt")
    # A crashed render leaves its temporary file: the last run's must not
    # pass for this one's progress.
    # Temporary files are hidden: ".crashed…".
    for name in os.listdir(session.scratch):
        if name.lstrip(".").startswith("crashed"):
            os.remove(session.path(name))
    command = [session.render, "--plugin", session.plugin, "--tempo", str(BPM), "--rate", str(RATE),
               "--bars", 2000, "--text", text_path]
    process = subprocess.Popen([str(c) for c in command], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    try:
        # The text goes to a temporary file beside its target while the render plays.
        deadline = time.monotonic() + 120
        while process.poll() is None and time.monotonic() < deadline and not any(
                name.lstrip(".").startswith("crashed") and os.path.getsize(session.path(name)) > 0
                for name in os.listdir(session.scratch)):
            time.sleep(0.1)
        expect(process.poll() is None, "the render ended before it could be crashed (%s)" % process.returncode)
        process.send_signal(signal.SIGSEGV)
        _, errors = process.communicate(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    expect(process.returncode == -signal.SIGSEGV, "the crashed render ended with %s" % process.returncode)
    expect("render: crashed (SIGSEGV)" in errors, "the crashed render said %r" % errors)


def file_type(path):
    return stat.S_IFMT(os.lstat(path).st_mode)


def hidden_or_temporary(folder, keep):
    """What a render left beside its outputs besides the names in keep."""
    return sorted(set(os.listdir(folder)) - set(keep))


def check_render_output_paths(session):
    """A regular output is replaced whole with its permissions kept; a link is
    written through and stays a link (also one that names no file yet); a FIFO
    is written in place and stays a FIFO; nothing else is left beside them."""
    folder = session.path("paths")
    if os.path.isdir(folder):
        subprocess.run(["rm", "-rf", folder], check=True)
    os.makedirs(os.path.join(folder, "real"))
    reference = session.path("reference.txt")
    session.run("--bars", 1, "--text", reference)
    with open(reference, "rb") as f:
        expected = f.read()
    expect(expected.count(b"\n") > 4, "the reference render wrote %d lines" % expected.count(b"\n"))

    def at(name):
        return os.path.join(folder, name)

    with open(at("plain.txt"), "w") as f:
        f.write("old\n")
    os.chmod(at("plain.txt"), 0o600)
    with open(at("real/target.txt"), "w") as f:
        f.write("old\n")
    os.symlink("real/target.txt", at("link.txt"))
    os.symlink("real/new.txt", at("dangling.txt"))
    os.mkfifo(at("real/fifo"))
    os.symlink("real/fifo", at("fifo-link"))

    cases = [("plain.txt", "plain.txt"), ("link.txt", "real/target.txt"), ("dangling.txt", "real/new.txt"),
             ("real/fifo", None), ("fifo-link", None)]
    for name, written in cases:
        received = []
        reader = None
        if written is None:
            def read_fifo():
                with open(at("real/fifo"), "rb") as fifo:
                    received.append(fifo.read())
            reader = threading.Thread(target=read_fifo, daemon=True)
            reader.start()
        session.run("--bars", 1, "--text", at(name))
        if reader is not None:
            reader.join(60)
            expect(received == [expected], "%s: the FIFO's reader got %r" % (name, received[:1]))
            expect(file_type(at("real/fifo")) == stat.S_IFIFO, "%s: the FIFO was replaced" % name)
        else:
            with open(at(written), "rb") as f:
                expect(f.read() == expected, "%s: %s does not hold the render" % (name, written))
        if name != "plain.txt" and written is not None:
            expect(file_type(at(name)) == stat.S_IFLNK, "%s: the link was replaced by a file" % name)

    expect(stat.S_IMODE(os.stat(at("plain.txt")).st_mode) == 0o600, "plain.txt lost its permissions")
    left = hidden_or_temporary(folder, ["plain.txt", "link.txt", "dangling.txt", "fifo-link", "real"])
    left += hidden_or_temporary(at("real"), ["target.txt", "new.txt", "fifo"])
    expect(not left, "left beside the outputs: %s" % left)

    # The MIDI file and the saved state through a link, in place into a FIFO.
    os.symlink("real/state.bin", at("state-link"))
    received = []
    reader = threading.Thread(target=lambda: received.append(open(at("real/fifo"), "rb").read()), daemon=True)
    reader.start()
    session.run("--bars", 1, "--out", at("fifo-link"), "--save-state", at("state-link"))
    reader.join(60)
    expect(received and received[0].startswith(b"MThd"), "the FIFO did not get a MIDI file: %r" % received[:1])
    expect(file_type(at("state-link")) == stat.S_IFLNK, "the state's link was replaced")
    with open(at("real/state.bin"), "rb") as f:
        expect(f.read().startswith(STATE_MAGIC), "the state did not go through its link")


def check_render_removes_temporary_files(session):
    """A render stopped by SIGTERM or SIGINT, or failing after its outputs were
    opened, leaves its outputs as they were and no temporary file."""
    folder = session.path("stopped")
    if os.path.isdir(folder):
        subprocess.run(["rm", "-rf", folder], check=True)
    os.makedirs(folder)
    out_txt, out_mid = os.path.join(folder, "out.txt"), os.path.join(folder, "out.mid")
    for name in (out_txt, out_mid):
        with open(name, "w") as f:
            f.write("old\n")

    def unchanged(what):
        for name in (out_txt, out_mid):
            with open(name) as f:
                expect(f.read() == "old\n", "%s: %s was changed" % (what, name))
        left = hidden_or_temporary(folder, ["out.txt", "out.mid"])
        expect(not left, "%s: left beside the outputs: %s" % (what, left))

    command = [session.render, "--plugin", session.plugin, "--tempo", str(BPM), "--rate", str(RATE),
               "--bars", "60000", "--text", out_txt, "--out", out_mid]
    for sig in (signal.SIGTERM, signal.SIGINT):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 120
        # Stopped once the render is under way: its text has reached the temporary file.
        while time.monotonic() < deadline and process.poll() is None:
            temporary = [os.path.join(folder, n) for n in hidden_or_temporary(folder, ["out.txt", "out.mid"])]
            if any(os.path.getsize(t) > 0 for t in temporary if os.path.exists(t)):
                break
            time.sleep(0.05)
        expect(process.poll() is None, "the render ended before it could be stopped")
        process.send_signal(sig)
        status = process.wait(60)
        expect(status == -sig, "stopped by %s: exited %d" % (sig.name, status))
        unchanged(sig.name)

    # An error after the outputs were opened: an input file that is no MIDI file.
    bad = os.path.join(session.scratch, "bad.mid")
    with open(bad, "w") as f:
        f.write("not MIDI")
    session.run("--bars", 1, "--text", out_txt, "--out", out_mid, "--midi-in", bad, status=2)
    unchanged("a failed input")


CHECKS = {
    "render_host_fixture": check_render_host_fixture,
    "render_thru": check_render_thru,
    "render_block_sizes": check_render_block_sizes,
    "render_thru_echo": check_render_thru_echo,
    "render_notes_end_on_stop": check_render_notes_end_on_stop,
    "render_acid_default": check_render_acid_default,
    "render_modes": check_render_modes,
    "render_state_round_trip": check_render_state_round_trip,
    "render_refuses_unusable_state": check_render_refuses_unusable_state,
    "render_list_params": check_render_list_params,
    "render_set_values": check_render_set_values,
    "render_midi_thru_option": check_render_midi_thru_option,
    "render_dense_input": check_render_dense_input,
    "render_outputs_checked_first": check_render_outputs_checked_first,
    "render_state_load_first_step": check_render_state_load_first_step,
    "render_save_state_after_keys": check_render_save_state_after_keys,
    "render_output_event_cap": check_render_output_event_cap,
    "render_input_sysex": check_render_input_sysex,
    "render_long_render_notice": check_render_long_render_notice,
    "render_arguments_and_messages": check_render_arguments_and_messages,
    "render_read_only_commands": check_render_read_only_commands,
    "render_output_paths": check_render_output_paths,
    "render_removes_temporary_files": check_render_removes_temporary_files,
    "render_says_why_it_crashed": check_render_says_why_it_crashed,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--render", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    return run_check(args.check, lambda: CHECKS[args.check](Session(args.render, args.plugin, args.scratch)))


def run_check(name, check):
    """Runs one check; a failure is printed under the check's name. The exit status."""
    try:
        check()
    except (CheckFailed, smf.MidiFileError) as failure:
        print("%s: %s" % (name, failure))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
