#!/usr/bin/env python3
"""The CPU the open editor takes while the transport runs and every light and
level moves: the built VST3 in tools/editorhost's window under Xvfb with twm,
all four modulation units running, measured over a stretch of seconds. It
reports the message thread's share of one core (where the editor lives and
paints), the whole host process's (the plug-in's audio thread too) and the X
server's (what it does to show the painted frames), and how often the
message thread and the whole host wake up (context switches a second). With
--stopped the transport stays stopped and the modulation units off: nothing
on the screen changes, so an editor at rest should take next to nothing.
With --closed the editor is closed before measuring: the same figures
without it, for comparison. With --floor the plug-in is the blank-editor
fixture (an editor of the same size that draws one colour and nothing else):
what the host, its window and the window system take for any open editor,
below which no editor can go. The machine's load is printed with each run.

    bench/editor_cpu.py --host build/tools/editorhost/editorhost \
        --plugin build/ZelQuintara2_artefacts/Release/VST3/Zel-Quintara2.vst3 [--seconds 10] [--runs 3] [--stopped]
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

# The message thread's share of one core: playing, and stopped with nothing changing.
GOAL_PERCENT = {"playing": 1.5, "stopped": 0.3}


def process_cpu_seconds(pid):
    """User plus system CPU seconds of a process, from /proc."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    """Voluntary context switches so far of the process's main thread (the
    message thread) and of all its threads: each is a sleep that ended."""
    def switches(status_path):
        with open(status_path) as f:
            return sum(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches:"))
    main = switches("/proc/%d/status" % pid)
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            total += switches("/proc/%d/task/%s/status" % (pid, task))
        except FileNotFoundError:
            pass
    return main, total


def cpu(host):
    words = host.ask("cpu")[0].split()
    return float(words[1]), float(words[2])


def measure(args, home):
    extra = [] if args.stopped else ["--play"]
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, home, extra=extra) as host:
        if not args.stopped and not args.floor:
            for unit in range(1, 5):
                host.ask("set mod_unit%d_onoff 1" % unit)
        if args.closed:
            host.ask("editor 0")
        # Opening and the first paints are not what is measured.
        time.sleep(3.0)
        x_server, pid = display.procs[0].pid, host.proc.pid
        thread0, process0, x0 = *cpu(host), process_cpu_seconds(x_server)
        woken0 = wakeups(pid)
        started = time.monotonic()
        time.sleep(args.seconds)
        thread1, process1, x1 = *cpu(host), process_cpu_seconds(x_server)
        woken1 = wakeups(pid)
        elapsed = time.monotonic() - started
        share = lambda a, b: 100.0 * (b - a) / elapsed  # noqa: E731
        rate = lambda i: (woken1[i] - woken0[i]) / elapsed  # noqa: E731
        return share(thread0, thread1), share(process0, process1), share(x0, x1), rate(0), rate(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--stopped", action="store_true",
                        help="transport stopped, modulation units off: an editor with nothing to show changing")
    parser.add_argument("--closed", action="store_true",
                        help="close the editor first: what the plug-in and host take without it")
    parser.add_argument("--floor", action="store_true",
                        help="the plug-in is the blank-editor fixture: the floor, measured without a goal")
    parser.add_argument("--report-only", action="store_true", help="exit 0 whatever the figures")
    args = parser.parse_args()
    args.host, args.plugin = os.path.abspath(args.host), os.path.abspath(args.plugin)

    mode = "stopped" if args.stopped else "playing"
    goal = GOAL_PERCENT[mode]
    results = []
    for run in range(args.runs):
        home = tempfile.mkdtemp(prefix="zq-cpu-home-")
        try:
            results.append(measure(args, home))
        finally:
            shutil.rmtree(home, ignore_errors=True)
        print("run %d (%s): editor (message thread) %.2f %%, host process %.2f %%, X server %.2f %% of one core; "
              "wake-ups a second: message thread %.0f, host %.0f (load %.2f %.2f %.2f)"
              % (run + 1, mode, *results[-1], *os.getloadavg()))

    median = [statistics.median(r[i] for r in results) for i in range(5)]
    what = (", editor closed" if args.closed else "") + (", blank editor: the floor" if args.floor else "")
    print("median over %d runs of %g s (%s%s): editor %.2f %%, host process %.2f %%, X server %.2f %%; "
          "wake-ups a second: message thread %.0f, host %.0f (goal: editor < %g %%)"
          % (args.runs, args.seconds, mode, what, *median, goal))
    return 0 if args.report_only or args.floor or median[0] < goal else 1


if __name__ == "__main__":
    sys.exit(main())
