#!/usr/bin/env python3
"""The plug-in's cost in Ardour: Ardour 7's own per-plug-in DSP statistics
(the time each instance's run takes, in microseconds per period) for the
plug-in and JUCE's floors beside it, N instances each on a MIDI track of a
session on Ardour's "None (Dummy)" backend at 48 kHz, 64 samples (--period).

The floors: ZqFloorFixture (JUCE alone with the product's parameters) and
ZqBlankEditorFixture (no parameters); the first is built on request:
`cmake --build build --target zq_floor_fixture_VST3`. Each plug-in plays in a session of its
own, the sessions one after the other, rounds alternating; the figures are
the medians over instances and rounds of each instance's mean, maximum and
minimum, and each mean over the floor with 2,567 parameters' in the same
transport. Needs ardour7-lua; everything it writes stays in a temporary folder.

--transport stopped measures a session that never rolls: Ardour still runs
every plug-in each period, as a host does while the user edits; both
measures each plug-in rolling and stopped in every round.

--workers N runs Ardour's graph on N threads instead of one per core but
one: the fewer cores an instance moves between, the fewer of the lines it
touched last period come from another core's cache.

--peers also measures two free Linux MIDI sequencers in the same rounds,
as LV2 plug-ins in their default state (Debian: qmidiarp, x42-plugins):
QMidiArp's Seq, which syncs to the host's transport and plays its built-in
pattern while rolling, and x42's MIDI Step Sequencer 8x8 (the smallest
variant), whose grid starts empty: it plays no notes unless programmed.

--state heavy loads the heavy state into every instance of the plug-in
before the transport rolls (the floors keep theirs): every sequencer feature
on, the full rack of ten effects, the four units running and routed, macros
on several values, written by `build/bench/zq_heavy_state SEQ FILE` (build it
with `cmake --build build --target zq_heavy_state`; --heavy-seq picks the
sequencer that plays) and handed to Ardour as a VST3 preset file in the
temporary home, which each instance loads through Ardour's Lua preset calls.
--state both measures the default and the heavy state in each round and
prints heavy over default."""

import argparse
import contextlib
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile

PLUGINS = [
    ("plug-in", "Zel-Quintara2", "ZelQuintara2_artefacts/Release/VST3/Zel-Quintara2.vst3"),
    ("floor, 2,567 parameters", "ZqFloorFixture",
     "tools/editorhost/zq_floor_fixture_artefacts/Release/VST3/ZqFloorFixture.vst3"),
    ("floor, none", "ZqBlankEditorFixture",
     "tools/editorhost/zq_blank_editor_fixture_artefacts/Release/VST3/ZqBlankEditorFixture.vst3"),
]
FLOOR = PLUGINS[1][0]

# Other MIDI sequencers, by the name Ardour's LV2 scan gives them.
PEERS = [
    ("QMidiArp Seq (LV2)", "QMidiArp Seq"),
    ("x42 step seq 8x8 (LV2)", "MIDI Step Sequencer8x8"),
]

# A session on the dummy backend, and the function that adds N MIDI tracks
# with one instance of a plug-in each.
SESSION = r"""
if %(workers)d > 0 then ARDOUR.config ():set_processor_usage (%(workers)d) end
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_device_name ("Silence")
AudioEngine:set_sample_rate (48000)
AudioEngine:set_buffer_size (%(period)d)
AudioEngine:start (false)
local s = create_session ("%(session)s", "zq", 48000)
local pinfo = ARDOUR.LuaAPI.new_plugin_info ("%(name)s", ARDOUR.PluginType.%(kind)s)
if pinfo:isnil () then print ("ZQ missing") return end
local function add_tracks (n)
  return s:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
                           ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), true, pinfo, nil, nil,
                           n, "Z", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
end
"""

SCRIPT = SESSION + r"""
local tl = add_tracks (%(instances)d)
local preset = "%(preset)s"
if preset ~= "" then
  for t in tl:iter () do
    local plug = t:nth_plugin (0):to_insert ():plugin (0)
    local pr = plug:preset_by_label (preset)
    print ("ZQ preset", pr ~= nil and plug:load_preset (pr))
  end
  ARDOUR.LuaAPI.usleep (500000)
end
local roll = %(roll)s
if roll then s:request_roll (ARDOUR.TransportRequestSource.TRS_UI) end
ARDOUR.LuaAPI.usleep (%(settle)d)
local inserts = {}
for t in tl:iter () do
  local p = t:nth_plugin (0)
  if not p:isnil () then
    local pi = p:to_insert ()
    pi:clear_stats ()
    table.insert (inserts, pi)
  end
end
ARDOUR.LuaAPI.usleep (%(seconds)d)
print ("ZQ rolling", s:transport_rolling ())
for _, pi in ipairs (inserts) do
  local ok, st = pi:get_stats (0, 0, 0, 0)
  if ok then print ("ZQ stats", st[1], st[2], st[3], st[4]) end
end
print ("ZQ dsp", AudioEngine:get_dsp_load ())
if roll then s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI) end
ARDOUR.LuaAPI.usleep (200000)
"""


HEAVY_PRESET = "zq-heavy"


@contextlib.contextmanager
def scanned_home(build):
    """A temporary home whose ~/.vst3 holds this build's plug-in and floors,
    scanned into Ardour's cache; removed afterwards."""
    home = tempfile.mkdtemp(prefix="zq-ardour-")
    try:
        os.makedirs(os.path.join(home, ".vst3"))
        scanner_env = dict(os.environ, HOME=home, LD_LIBRARY_PATH="/usr/lib/ardour7")
        for _, name, path in PLUGINS:
            bundle = os.path.join(home, ".vst3", name + ".vst3")
            os.symlink(os.path.abspath(os.path.join(build, path)), bundle)
            # Ardour reads the plug-ins from its scanner's cache.
            subprocess.run(["/usr/lib/ardour7/ardour-vst3-scanner", "-q", "-f", bundle], env=scanner_env, check=True)
        yield home
    finally:
        shutil.rmtree(home, ignore_errors=True)


def scanned_info(home, name):
    """The class ID and vendor the scanner's cache holds for a plug-in."""
    for root, _, files in os.walk(home):
        for f in files:
            if f.endswith(".v3i"):
                text = open(os.path.join(root, f), errors="replace").read()
                m = re.search(r'<VST3Info[^>]*uid="([0-9A-Fa-f]{32})"[^>]*', text)
                if m and ('name="%s"' % name) in m.group(0):
                    vendor = re.search(r'vendor="([^"]*)"', m.group(0))
                    return m.group(1), vendor.group(1) if vendor else ""
    raise SystemExit("%s: not in the scanner's cache" % name)


def vst3_preset(class_id, component_state):
    """A VST3 preset file: the header, the component's state as its one
    chunk, and the chunk list."""
    header_size = 4 + 4 + 32 + 8
    list_offset = header_size + len(component_state)
    return (b"VST3" + struct.pack("<i", 1) + class_id.encode("ascii") + struct.pack("<q", list_offset)
            + component_state + b"List" + struct.pack("<i", 1) + b"Comp"
            + struct.pack("<qq", header_size, len(component_state)))


def install_heavy_preset(home, build, seq):
    """Writes the heavy state as a preset Ardour finds for the plug-in's
    instances; returns the preset's label."""
    state = os.path.join(home, "heavy.state")
    subprocess.run([os.path.join(build, "bench", "zq_heavy_state"), str(seq), state], check=True,
                   env=dict(os.environ, HOME=home))
    class_id, vendor = scanned_info(home, "Zel-Quintara2")
    folder = os.path.join(home, ".vst3", "presets", vendor, "Zel-Quintara2")
    os.makedirs(folder, exist_ok=True)
    with open(state, "rb") as f, open(os.path.join(folder, HEAVY_PRESET + ".vstpreset"), "wb") as out:
        out.write(vst3_preset(class_id, f.read()))
    return HEAVY_PRESET


def run_lua(home, text, **values):
    """Runs SCRIPT-like text in ardour7-lua with a fresh session folder as
    %(session)s; returns what it printed."""
    session = tempfile.mkdtemp(dir=home, prefix="session-")
    shutil.rmtree(session)
    script = os.path.join(home, "run.lua")
    with open(script, "w") as f:
        f.write(text % dict(values, session=session))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    out = subprocess.run(["ardour7-lua", script], env=env, capture_output=True, text=True, timeout=600).stdout
    shutil.rmtree(session, ignore_errors=True)
    return out


# Now and then Ardour leaves a session's transport where it was or reports
# none of its instances; such a session is made again rather than ending
# the whole run, and one that fails every time still ends it.
SESSION_ATTEMPTS = 3


def run_lua_until(home, text, complete, **values):
    """run_lua, made again while complete(what it printed) is false; returns
    what the last session printed."""
    for attempt in range(1, SESSION_ATTEMPTS + 1):
        out = run_lua(home, text, **values)
        if complete(out) or attempt == SESSION_ATTEMPTS:
            return out
        print("%s: Ardour's session did not complete (attempt %d of %d), made again"
              % (values.get("name", "?"), attempt, SESSION_ATTEMPTS), file=sys.stderr, flush=True)


def run_session(home, name, instances, args, preset="", kind="VST3", transport="playing"):
    roll = transport == "playing"

    def read(out):
        stats = [tuple(float(v) for v in l.split()[2:6]) for l in out.splitlines() if l.startswith("ZQ stats")]
        rolling = any(l.strip() == "ZQ rolling true" for l in out.splitlines())
        # Stopped, a plug-in that ran no period would report nothing but zeros.
        ran = all(s[2] > 0 for s in stats)
        return stats, rolling, ran, len(stats) == instances and rolling == roll and ran

    out = run_lua_until(home, SCRIPT, lambda out: read(out)[3], period=args.period, workers=args.workers, name=name,
                        instances=instances, preset=preset, kind=kind, roll="true" if roll else "false",
                        settle=int(args.settle * 1e6), seconds=int(args.seconds * 1e6))
    stats, rolling, ran, complete = read(out)
    if not complete:
        raise SystemExit("%s %s: %d of %d instances reported, rolling %s, every one ran %s\n%s"
                         % (name, transport, len(stats), instances, rolling, ran, out))
    loaded = sum(1 for l in out.splitlines() if l.strip() == "ZQ preset true")
    if preset and loaded != instances:
        raise SystemExit("%s: the preset %s loaded in %d of %d instances\n%s" % (name, preset, loaded, instances, out))
    return stats


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--instances", type=int, nargs="+", default=[1, 16])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0, help="measured per session")
    parser.add_argument("--settle", type=float, default=2.0, help="running before the statistics are cleared")
    parser.add_argument("--period", type=int, default=64)
    parser.add_argument("--workers", type=int, default=0,
                        help="Ardour's DSP threads (0: Ardour's own choice, one per core but one)")
    parser.add_argument("--transport", choices=["playing", "stopped", "both"], default="playing",
                        help="the session rolls, never rolls, or each in turn")
    parser.add_argument("--peers", action="store_true", help="also measure two other LV2 MIDI sequencers")
    parser.add_argument("--state", choices=["default", "heavy", "both"], default="default",
                        help="the plug-in's state: a new instance's, the heavy state, or both side by side")
    parser.add_argument("--heavy-seq", type=int, default=0, help="the sequencer the heavy state plays (0-5)")
    args = parser.parse_args()
    transports = ["playing", "stopped"] if args.transport == "both" else [args.transport]

    with scanned_home(args.build) as home:
        # (label, name, plug-in type, preset)
        rows = [(what, name, "VST3", "") for what, name, _ in PLUGINS]
        if args.state != "default":
            preset = install_heavy_preset(home, args.build, args.heavy_seq)
            heavy = ("plug-in, heavy state", PLUGINS[0][1], "VST3", preset)
            rows = [heavy] + rows[1:] if args.state == "heavy" else [rows[0], heavy] + rows[1:]
        if args.peers:
            rows += [(what, name, "LV2", "") for what, name in PEERS]
        results = {}
        for r in range(args.rounds):
            order = rows if r % 2 == 0 else list(reversed(rows))
            for n in args.instances:
                for transport in transports if r % 2 == 0 else list(reversed(transports)):
                    for what, name, kind, preset in order:
                        results.setdefault((n, transport, what), []).extend(
                            run_session(home, name, n, args, preset, kind, transport))

        print("Ardour 7, %d-sample periods at 48 kHz, %d rounds of %.0f s, %s; us per period (run)"
              % (args.period, args.rounds, args.seconds,
                 "%d DSP threads" % args.workers if args.workers > 0 else "Ardour's DSP threads"))
        print("%-26s %-9s %9s %9s %9s %9s %9s" % ("", "transport", "instances", "mean", "max", "min", "/ floor"))
        mean = lambda key: statistics.median(x[2] for x in results[key])
        for n in args.instances:
            for transport in transports:
                floor = mean((n, transport, FLOOR))
                for what, _, _, _ in rows:
                    s = results[(n, transport, what)]
                    print("%-26s %-9s %9d %9.2f %9.1f %9.2f %9.2f"
                          % (what, transport, n, mean((n, transport, what)), statistics.median(x[1] for x in s),
                             statistics.median(x[0] for x in s), mean((n, transport, what)) / floor))
                if args.state == "both":
                    print("%-26s %-9s %9d %9.2f" % ("heavy / default (mean)", transport, n,
                                                   mean((n, transport, "plug-in, heavy state"))
                                                   / mean((n, transport, "plug-in"))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
