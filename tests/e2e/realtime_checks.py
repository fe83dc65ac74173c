#!/usr/bin/env python3
"""The real-time check of the audio callback: plays the built plug-in through
one scenario of tools/rtcheck's host with the interposer preloaded, and fails
when a marked callback of the plug-in allocated, freed, waited on a lock,
waited, slept or made a system call. The report's first events are printed
with their backtraces, symbolised from the build tree's objects.

    realtime_checks.py SCENARIO --host RTCHECK_HOST --interposer LIBRTCHECK
                       --plugin FILE --scratch DIR

"self-test" checks the check: an allocation of the host's inside its own
marked callback must be seen.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# Controllers 1..16, learned in the settings file: the two that select rows
# among them.
LEARNED = ["snapshot_snap", "seq_mode", "seq_velo", "seq_gate", "seq_shuffle", "seq_clock_mul",
           "fx_oct", "fx_harm_pshift", "fx_chance_tarhi", "fx_necho_delay", "fx_necho_repeat",
           "fx_necho_pitch", "fx_midictrl_pbmax", "fx_notegate_rnghi", "fx_ccctrl_val", "seq_acc"]

COUNTS = ["allocations", "frees", "lock_waits", "waits", "sleeps", "system_calls"]

def module_file(plugin):
    """The shared object a VST3 bundle or a VST2 file loads."""
    if os.path.isdir(plugin):
        name = os.path.splitext(os.path.basename(os.path.normpath(plugin)))[0]
        return os.path.join(plugin, "Contents", "x86_64-linux", name + ".so")
    return plugin


def write_settings(home):
    folder = os.path.join(home, ".config", "Zelvane")
    os.makedirs(folder, exist_ok=True)
    values = "".join('  <VALUE name="midimap%d" val="%s"/>\n' % (i + 1, pid) for i, pid in enumerate(LEARNED))
    with open(os.path.join(folder, "Zel-Quintara2.ini"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n%s</PROPERTIES>\n' % values)


def parse_report(text):
    figures = {}
    for line in text.splitlines():
        m = re.match(r"^([a-z_]+) ([0-9.]+)$", line)
        if m:
            figures[m.group(1)] = float(m.group(2))
    return figures


def symbolised(report):
    """The report with each "object(+offset)" frame named by addr2line."""
    frame = re.compile(r"^(?P<obj>[^(\s]+)\((?P<sym>[^)]*)\)\s*\[(?P<addr>0x[0-9a-f]+)\]$")
    lines = report.splitlines()
    wanted = {}
    for line in lines:
        m = frame.match(line)
        if m and m.group("sym").startswith("+"):
            wanted.setdefault(m.group("obj"), set()).add(m.group("sym")[1:])
    names = {}
    if shutil.which("addr2line"):
        for obj, offsets in wanted.items():
            offsets = sorted(offsets)
            try:
                out = subprocess.run(["addr2line", "-f", "-C", "-e", obj] + offsets, capture_output=True,
                                     text=True, timeout=60).stdout.splitlines()
            except (OSError, subprocess.TimeoutExpired):
                continue
            for i, offset in enumerate(offsets):
                if 2 * i + 1 < len(out):
                    names[(obj, offset)] = out[2 * i] + " at " + out[2 * i + 1]
    result = []
    for line in lines:
        m = frame.match(line)
        key = (m.group("obj"), m.group("sym")[1:]) if m and m.group("sym").startswith("+") else None
        result.append("    " + names[key] if key in names else line)
    return "\n".join(result)


def run(args, blocks):
    scratch = os.path.abspath(args.scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    write_settings(home)
    report = os.path.join(scratch, "report.txt")
    watched = "rtcheck_host" if args.scenario == "self-test" else os.path.basename(module_file(args.plugin))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LD_PRELOAD=os.path.abspath(args.interposer), ZQ_RTCHECK_REPORT=report, ZQ_RTCHECK_MODULE=watched)
    command = [args.host, "--plugin", args.plugin, "--scenario", args.scenario, "--blocks", str(blocks)]
    # JUCE's VST3 wrapper allocates for each system exclusive message in:
    # only the VST2 plug-in's flood carries them.
    if args.scenario == "midi-flood" and not os.path.isdir(args.plugin):
        command += ["--sysex", "1"]

    if args.scenario == "editor":
        from xwindow import XDisplay
        with XDisplay() as display:
            env.update(display.env)
            done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    else:
        done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)

    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    if done.returncode != 0:
        sys.exit("the host failed with %d" % done.returncode)
    if not os.path.exists(report):
        sys.exit("the interposer wrote no report (was it preloaded?)")
    with open(report) as f:
        text = f.read()
    return parse_report(text), text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario")
    parser.add_argument("--host", required=True)
    parser.add_argument("--interposer", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--blocks", type=int, default=4000)
    args = parser.parse_args()

    figures, text = run(args, 1000 if args.scenario == "self-test" else args.blocks)
    summary = ", ".join("%s %d" % (k, figures.get(k, 0)) for k in ["callbacks"] + COUNTS)
    summary += ", longest lock wait %.1f us" % figures.get("longest_lock_wait_us", 0)
    # Reported, never a fault of the plug-in's: the loader's first allocation
    # of a thread's block of JUCE's thread-local state.
    summary += ", thread-local set-ups %d" % figures.get("thread_local_set_ups", 0)
    summary += ", locks taken at once %d" % figures.get("locks_taken", 0)
    print(args.scenario + ": " + summary)

    if figures.get("callbacks", 0) < 100:
        sys.exit("too few callbacks were marked: the host did not play")

    named = symbolised(text)
    faults = sum(figures.get(k, 0) for k in COUNTS)
    print("the plug-in's faults: %d" % faults)

    if args.scenario == "self-test":
        if figures.get("allocations", 0) == 0:
            sys.exit("the check did not see the host's own allocations")
        print("the check sees an allocation inside a marked callback")
        return

    if faults:
        print(named)
        sys.exit("the audio callback did what it must not")


if __name__ == "__main__":
    main()
