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
below which no editor can go. With --blank FILE (that fixture) each run
measures the plug-in and then the blank editor under the same conditions, and
the goal applies to the editor's own share: the plug-in's message thread less
the blank editor's, the median of the runs' differences. On this kind of
machine the floor is over 1 % of a core (JUCE's frame timers of the host's
window and of the plug-in's, each waking the message thread every frame) and
the host alone, its editor closed, is about 0.3 %: only the difference says
what the editor itself costs. The machine's load is printed with each run.

    bench/editor_cpu.py --host build/tools/editorhost/editorhost \
        --plugin build/ZelQuintara2_artefacts/Release/VST3/Zel-Quintara2.vst3 [--seconds 10] [--runs 3] [--stopped] \
        [--blank build/tools/editorhost/zq_blank_editor_fixture_artefacts/Release/VST3/ZqBlankEditorFixture.vst3]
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

# The editor's share of one core (of the message thread, less the blank
# editor's with --blank): playing, and stopped with nothing changing.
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


def measure(args, plugin, blank):
    extra = [] if args.stopped else ["--play"]
    home = tempfile.mkdtemp(prefix="zq-cpu-home-")
    try:
        with XDisplay() as display, EditorHost(args.host, plugin, display, home, extra=extra) as host:
            return measure_host(args, display, host, blank)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def measure_host(args, display, host, blank):
    if not args.stopped and not blank:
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


FIGURES = ("editor (message thread) %.2f %%, host process %.2f %%, X server %.2f %% of one core; "
           "wake-ups a second: message thread %.0f, host %.0f")


def medians(runs):
    """Each figure's median over the runs."""
    return [statistics.median(r[i] for r in runs) for i in range(5)]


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
    parser.add_argument("--blank", metavar="FILE",
                        help="the blank-editor fixture, measured after the plug-in in every run: "
                             "the goal then applies to the editor's share above it")
    parser.add_argument("--report-only", action="store_true", help="exit 0 whatever the figures")
    args = parser.parse_args()
    args.host, args.plugin = os.path.abspath(args.host), os.path.abspath(args.plugin)
    if args.blank:
        args.blank = os.path.abspath(args.blank)
    if args.blank and (args.floor or args.closed):
        parser.error("--blank measures an open editor beside the floor; it takes neither --floor nor --closed")

    mode = "stopped" if args.stopped else "playing"
    goal = GOAL_PERCENT[mode]
    results, floors = [], []
    for run in range(args.runs):
        results.append(measure(args, args.plugin, args.floor))
        print(("run %d (%s): " + FIGURES + " (load %.2f %.2f %.2f)") % (run + 1, mode, *results[-1], *os.getloadavg()))
        if args.blank:
            floors.append(measure(args, args.blank, True))
            print(("run %d (%s), blank editor: " + FIGURES + "; the editor's own share %.2f %%")
                  % (run + 1, mode, *floors[-1], results[-1][0] - floors[-1][0]))

    median = medians(results)
    what = (", editor closed" if args.closed else "") + (", blank editor: the floor" if args.floor else "")
    print("median over %d runs of %g s (%s%s): editor %.2f %%, host process %.2f %%, X server %.2f %%; "
          "wake-ups a second: message thread %.0f, host %.0f%s"
          % (args.runs, args.seconds, mode, what, *median, "" if args.blank else " (goal: editor < %g %%)" % goal))
    if not args.blank:
        return 0 if args.report_only or args.floor or median[0] < goal else 1

    own = statistics.median(r[0] - f[0] for r, f in zip(results, floors))
    print(("median of the blank editor beside it: " + FIGURES) % tuple(medians(floors)))
    print("the editor's own share (%s), median of %d differences: %.2f %% of one core (goal: < %g %%)"
          % (mode, args.runs, own, goal))
    return 0 if args.report_only or own < goal else 1


if __name__ == "__main__":
    sys.exit(main())
