#!/usr/bin/env python3
"""The real-time check of the audio callback: plays the built plug-in through
one scenario of tools/rtcheck's host with the interposer preloaded, and fails
when a marked callback of the plug-in allocated, freed, waited on a lock,
waited, slept or made a system call. The report's first events are printed
with their backtraces, symbolised from the build tree's objects.

    realtime_checks.py SCENARIO --host RTCHECK_HOST --interposer LIBRTCHECK
                       --plugin FILE --scratch DIR

"step-keys" shows the step recorder in the editor's window and drags across
its on-screen keys while the host plays.

"self-test" checks the check: an allocation of the host's and a system call
it makes straight, not through libc, inside its own marked callback must be
seen. Every run needs the kernel to show the callbacks' system calls (syscall
user dispatch, Linux 5.11 and later).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The parameters learned for controllers 1..16 (the host's), the two that
# select rows among them: the controllers scenario must move every one.
LEARNED = ["snapshot_snap", "seq_mode", "seq_velo", "seq_gate", "seq_shuffle", "seq_clock",
           "fx_oct", "fx_harm_pshift1", "fx_chance_tarhi", "fx_necho_delay_ftime", "fx_necho_repeat",
           "fx_necho_pitch", "fx_midictrl_pbmax", "fx_notegate_rnghi", "fx_ccctrl_val1", "seq_acc"]

# The editor's design width, the StepRec button and a row across the step
# recorder's white keys in it (tests/e2e/editor_window_checks.py).
DESIGN_WIDTH = 1140
STEPREC_BUTTON = (937, 13)
STEP_KEYS_ROW = ((182, 592), (958, 592))
STEP_KEYS_BLOCKS = 150000
STEP_KEYS_MOVES = 36
# Steps the keys pressed write (the default sequencer records): their octaves
# leave the middle one.
STEP_KEYS_RECORDED = ["seq_oct1", "seq_oct2", "seq_oct3"]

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
    # The file's key "midimapN" learns controller N - 1.
    values = "".join('  <VALUE name="midimap%d" val="%s"/>\n' % (controller + 1, pid)
                     for controller, pid in enumerate(LEARNED, start=1))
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
    # A VST2 plug-in's parameters have no IDs on the host's side: the VST3's run checks them.
    if args.scenario == "controllers" and os.path.isdir(args.plugin):
        command += ["--watch", ",".join(LEARNED)]
    # The blocks back to back: the keys meet as many as they can.
    if args.scenario == "step-keys":
        command += ["--pace-us", "0"]
    if args.scenario == "step-keys" and os.path.isdir(args.plugin):
        command += ["--watch", ",".join(STEP_KEYS_RECORDED)]

    if args.scenario == "editor":
        from xwindow import XDisplay
        with XDisplay() as display:
            env.update(display.env)
            done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    elif args.scenario == "step-keys":
        from xwindow import XDisplay
        with XDisplay() as display:
            env.update(display.env)
            done = press_step_keys(command, env, display)
    else:
        done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)

    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    if done.returncode != 0:
        sys.exit("the host failed with %d" % done.returncode)
    unmoved = re.search(r"^rtcheck_host: never moved: (.*)$", done.stdout, re.M)
    if unmoved and unmoved.group(1) != "none":
        sys.exit("the scenario never moved what it names: " + unmoved.group(1))
    if not os.path.exists(report):
        sys.exit("the interposer wrote no report (was it preloaded?)")
    with open(report) as f:
        text = f.read()
    return parse_report(text), text


def reversed_moves(moves):
    """The same sweep the other way."""
    steps = [moves[i:i + 5] for i in range(0, len(moves), 5)]
    return [word for step in reversed(steps) for word in step]


def press_step_keys(command, env, display):
    """Plays the host once the step recorder shows, dragging across its keys
    until the host has played every block."""
    import threading
    import time
    from xwindow import wait_for
    host = subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    lines, errors = [], []
    readers = [threading.Thread(target=lambda: lines.extend(host.stdout), daemon=True),
               threading.Thread(target=lambda: errors.extend(host.stderr), daemon=True)]
    for reader in readers:
        reader.start()
    try:
        def where():
            host.stdin.write("where\n")
            host.stdin.flush()
            time.sleep(0.5)
            found = [l for l in lines if l.startswith("rtcheck_host: editor at ")]
            view = [int(n) for n in found[-1].split()[3:]] if found else [0, 0, 0, 0]
            return view if view[2] > 0 else None
        wait_for(lambda: where() is not None and display.screenshot() is not None, 60, "the editor's window")
        view = where()
        on_screen = lambda p: (view[0] + p[0] * view[2] // DESIGN_WIDTH, view[1] + p[1] * view[2] // DESIGN_WIDTH)  # noqa: E731
        before = display.screenshot()
        keys = (view[0], on_screen(STEP_KEYS_ROW[0])[1] - 20, view[2], 40)
        display.click(*on_screen(STEPREC_BUTTON))
        wait_for(lambda: display.screenshot().changed_area(before, keys), 30, "the step recorder to show")
        host.stdin.write("go\n")
        host.stdin.flush()
        # Sweeps with the button held, a key a move: each key pressed and let go
        # on the message thread while the blocks run.
        (x0, y), (x1, _) = on_screen(STEP_KEYS_ROW[0]), on_screen(STEP_KEYS_ROW[1])
        moves = []
        for i in range(STEP_KEYS_MOVES + 1):
            moves += ["mousemove", x0 + (x1 - x0) * i // STEP_KEYS_MOVES, y, "sleep", "0.004"]
        display.move(x0, y)
        display.xdotool("mousedown", 1)
        while host.poll() is None:
            display.xdotool(*moves, check=False)
            moves = reversed_moves(moves)
        display.xdotool("mouseup", 1, check=False)
        host.wait(240)
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()
        for reader in readers:
            reader.join(10)
    return subprocess.CompletedProcess(command, host.returncode, "".join(lines), "".join(errors))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario")
    parser.add_argument("--host", required=True)
    parser.add_argument("--interposer", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--blocks", type=int, default=4000)
    args = parser.parse_args()

    blocks = {"self-test": 1000, "step-keys": STEP_KEYS_BLOCKS}.get(args.scenario, args.blocks)
    figures, text = run(args, blocks)
    summary = ", ".join("%s %d" % (k, figures.get(k, 0)) for k in ["callbacks"] + COUNTS)
    summary += ", longest lock wait %.1f us" % figures.get("longest_lock_wait_us", 0)
    # Reported, never a fault of the plug-in's: the loader's first allocation
    # of a thread's block of JUCE's thread-local state.
    summary += ", thread-local set-ups %d" % figures.get("thread_local_set_ups", 0)
    summary += ", locks taken at once %d" % figures.get("locks_taken", 0)
    print(args.scenario + ": " + summary)

    if figures.get("callbacks", 0) < 100:
        sys.exit("too few callbacks were marked: the host did not play")
    if figures.get("syscall_dispatch", 0) != 1:
        sys.exit("the kernel did not show the callbacks' system calls (syscall user dispatch needs Linux 5.11 or later)")

    named = symbolised(text)
    faults = sum(figures.get(k, 0) for k in COUNTS)
    print("the plug-in's faults: %d" % faults)

    if args.scenario == "self-test":
        if figures.get("allocations", 0) == 0:
            sys.exit("the check did not see the host's own allocations")
        if figures.get("system_calls", 0) == 0:
            sys.exit("the check did not see the host's own system calls")
        print("the check sees an allocation and a system call inside a marked callback")
        return

    if faults:
        print(named)
        sys.exit("the audio callback did what it must not")


if __name__ == "__main__":
    main()
