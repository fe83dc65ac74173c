#!/usr/bin/env python3
"""The memory each instance of the plug-in adds to Ardour's process, beside
JUCE's floors (see ardour_dsp.py; ZqFloorFixture is built on request:
`cmake --build build --target zq_floor_fixture_VST3`).

Each run is one ardour7-lua process: a session on the dummy backend reads its
own /proc/self/smaps_rollup, adds N MIDI tracks with one instance each, rolls
for a while and reads it again. The figure per instance is the growth divided
by N, and for each further instance the slope between the two largest
counts (a track without a plug-in is the same in every column, so the floors'
columns hold it too); the product's own share is the difference from the
floor with the same parameters. Private dirty memory is what the process
alone holds; RSS and PSS also count the library's pages once loaded. Medians
over rounds, the plug-ins alternating."""

import argparse
import statistics
import sys

from ardour_dsp import PLUGINS, SESSION, run_lua_until, scanned_home

FIELDS = ("Rss", "Pss", "Private_Dirty")

SCRIPT = SESSION + r"""
local function memory (when)
  collectgarbage ()
  local f = io.open ("/proc/self/smaps_rollup", "r")
  local text = f:read ("*a")
  f:close ()
  local line = "ZQ mem " .. when
  for _, k in ipairs ({ %(fields)s }) do
    line = line .. " " .. text:match (k .. ":%%s+(%%d+) kB")
  end
  print (line)
end
memory ("before")
add_tracks (%(instances)d)
s:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (%(settle)d)
print ("ZQ rolling", s:transport_rolling ())
memory ("after")
s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (200000)
"""


def growth(home, name, instances, args):
    """KiB the process grew by, for each of FIELDS."""
    def read(out):
        return {l.split()[2]: [int(v) for v in l.split()[3:]] for l in out.splitlines() if l.startswith("ZQ mem ")}

    def complete(out):
        return set(read(out)) == {"before", "after"} and "ZQ rolling true" in out

    out = run_lua_until(home, SCRIPT, complete, period=args.period, workers=0, name=name, kind="VST3",
                        instances=instances, settle=int(args.settle * 1e6),
                        fields=", ".join('"%s"' % f for f in FIELDS))
    mem = read(out)
    if not complete(out):
        raise SystemExit("%s with %d instances did not report\n%s" % (name, instances, out))
    return [a - b for a, b in zip(mem["after"], mem["before"])]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--instances", type=int, nargs="+", default=[1, 4, 16])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=3.0, help="seconds rolling before the second reading")
    parser.add_argument("--period", type=int, default=64)
    args = parser.parse_args()
    counts = sorted(set(args.instances))

    with scanned_home(args.build) as home:
        runs = {}
        for r in range(args.rounds):
            order = PLUGINS if r % 2 == 0 else list(reversed(PLUGINS))
            for n in counts:
                for what, name, _ in order:
                    runs.setdefault((what, n), []).append(growth(home, name, n, args))

    # Per instance: the growth over N, in MiB. Each further instance: the
    # slope between the two largest counts within a round, without what the
    # first instance loads once (the library, JUCE's shared objects).
    def per_instance(what, n):
        return [[v / n / 1024 for v in run] for run in runs[(what, n)]]

    rows = [("each of %d" % n, {what: per_instance(what, n) for what, _, _ in PLUGINS}) for n in counts]
    if len(counts) > 1:
        a, b = counts[-2], counts[-1]
        rows.append(("further, %d to %d" % (a, b),
                     {what: [[(y - x) / (b - a) / 1024 for x, y in zip(ra, rb)]
                             for ra, rb in zip(runs[(what, a)], runs[(what, b)])] for what, _, _ in PLUGINS}))
    own, floor = PLUGINS[0][0], PLUGINS[1][0]
    for _, table in rows:
        table["plug-in less its floor"] = [[x - y for x, y in zip(p, f)] for p, f in zip(table[own], table[floor])]

    print("Ardour 7, %d rounds: MiB each instance adds to the process, median (range)" % args.rounds)
    print("%-24s %-18s" % ("", "instances") + "".join(" %-21s" % f for f in FIELDS))
    for label, table in rows:
        for what, values in table.items():
            print("%-24s %-18s" % (what, label) + "".join(
                " %7.2f %-13s" % (statistics.median(v), "(%.2f-%.2f)" % (min(v), max(v)))
                for v in zip(*values)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
