#!/usr/bin/env python3
"""The CPU the open editor takes while the transport runs and every light and
level moves: the built VST3 in tools/editorhost's window under Xvfb with twm,
all four modulation units running, measured over a stretch of seconds. It
reports the message thread's share of one core (where the editor lives and
paints), the whole host process's (the plug-in's audio thread too) and the X
server's (what it does to show the painted frames). With --closed the editor
is closed before measuring: the same figures without it, for comparison.

    bench/editor_cpu.py --host build/tools/editorhost/editorhost \
        --plugin build/ZelQuintara2_artefacts/Release/VST3/Zel-Quintara2.vst3 [--seconds 10] [--runs 3]
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xwindow import EditorHost, XDisplay  # noqa: E402

GOAL_PERCENT = 1.5


def process_cpu_seconds(pid):
    """User plus system CPU seconds of a process, from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu(host):
    words = host.ask("cpu")[0].split()
    return float(words[1]), float(words[2])


def measure(args, home):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, home, extra=["--play"]) as host:
        for unit in range(1, 5):
            host.ask("set mod_unit%d_onoff 1" % unit)
        if args.closed:
            host.ask("editor 0")
        # Opening and the first paints are not what is measured.
        time.sleep(3.0)
        x_server = display.procs[0].pid
        thread0, process0, x0 = *cpu(host), process_cpu_seconds(x_server)
        started = time.monotonic()
        time.sleep(args.seconds)
        thread1, process1, x1 = *cpu(host), process_cpu_seconds(x_server)
        elapsed = time.monotonic() - started
        share = lambda a, b: 100.0 * (b - a) / elapsed  # noqa: E731
        return share(thread0, thread1), share(process0, process1), share(x0, x1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--closed", action="store_true",
                        help="close the editor first: what the plug-in and host take without it")
    parser.add_argument("--report-only", action="store_true", help="exit 0 whatever the figures")
    args = parser.parse_args()
    args.host, args.plugin = os.path.abspath(args.host), os.path.abspath(args.plugin)

    results = []
    for run in range(args.runs):
        home = tempfile.mkdtemp(prefix="zq-cpu-home-")
        try:
            results.append(measure(args, home))
        finally:
            shutil.rmtree(home, ignore_errors=True)
        print("run %d: editor (message thread) %.2f %%, host process %.2f %%, X server %.2f %% of one core"
              % (run + 1, *results[-1]))

    median = [statistics.median(r[i] for r in results) for i in range(3)]
    print("median over %d runs of %g s: editor %.2f %%, host process %.2f %%, X server %.2f %% (goal: editor < %g %%)"
          % (args.runs, args.seconds, *median, GOAL_PERCENT))
    return 0 if args.report_only or median[0] < GOAL_PERCENT else 1


if __name__ == "__main__":
    sys.exit(main())
