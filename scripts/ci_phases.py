#!/usr/bin/env python3
"""Where a CI run's work goes, from the trees it left behind.

    python3 scripts/ci_phases.py [--cores N] [--top K] TREE...

For each build tree: the summed compile and link durations of its
.ninja_log (CPU-seconds of work, one entry per edge, the last build of each
output), grouped by CMake target, and for a tree with tests the summed test
durations of Testing/Temporary/CTestCostData.txt (every run counted). Each
phase's time on N cores is estimated as work / N, or the longest single step
when that is longer. Wall times of a shared or cache-warm machine say little;
these sums are what a cold machine has to do again.
"""
import argparse
import collections
import os
import re
import sys


def ninja_edges(tree):
    """(seconds, output) per edge of the last build of each output."""
    path = os.path.join(tree, ".ninja_log")
    last = {}
    with open(path) as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 5:
                continue
            start, end, _, output, command_hash = parts[:5]
            last[output] = (int(start), int(end), command_hash)
    # One edge with several outputs is logged once per output.
    edges = {}
    for output, (start, end, command_hash) in last.items():
        edges.setdefault((start, end, command_hash), output)
    return [((end - start) / 1000.0, output) for (start, end, _), output in edges.items()]


def target_of(tree, output):
    rel = os.path.relpath(output, tree) if os.path.isabs(output) else output
    m = re.search(r"([^/]+)\.dir/", rel)
    if m:
        return m.group(1)
    return "link/other: " + os.path.basename(rel)


def kind_of(output):
    if "juce_audio_plugin_client" in output:
        return "JUCE plug-in client"
    if "/juce/modules/" in output or "juce_binarydata" in output:
        return "JUCE modules"
    if output.endswith((".gch", ".pch")):
        return "precompiled headers"
    if output.endswith((".o", ".obj")):
        return "project sources"
    return "links and other"


def test_work(tree):
    path = os.path.join(tree, "Testing", "Temporary", "CTestCostData.txt")
    if not os.path.exists(path):
        return None
    tests = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if line.startswith("---"):
                break
            if len(parts) == 3:
                name, runs, cost = parts[0], int(parts[1]), float(parts[2])
                tests.append((runs * cost, name))
    return tests


def on_cores(work, longest, cores):
    return max(work / cores, longest)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--cores", type=int, default=2)
    ap.add_argument("--top", type=int, default=12, help="targets and tests listed per tree")
    ap.add_argument("trees", nargs="+")
    args = ap.parse_args()

    total = 0.0
    rows = []
    for tree in args.trees:
        name = os.path.basename(os.path.normpath(tree))
        if os.path.exists(os.path.join(tree, ".ninja_log")):
            edges = ninja_edges(tree)
            work = sum(s for s, _ in edges)
            by_target = collections.Counter()
            by_kind = collections.Counter()
            for s, out in edges:
                by_target[target_of(tree, out)] += s
                by_kind[kind_of(out)] += s
            est = on_cores(work, max((s for s, _ in edges), default=0), args.cores)
            rows.append((name + " build", work, est))
            total += est
            print(f"== {name}: build {work:.0f} CPU-s in {len(edges)} steps, ~{est / 60:.1f} min on {args.cores} cores")
            for k, s in by_kind.most_common():
                print(f"   {s:8.1f}  {k}")
            print("   by target:")
            for t, s in by_target.most_common(args.top):
                print(f"   {s:8.1f}  {t}")
        tests = test_work(tree)
        if tests:
            work = sum(s for s, _ in tests)
            est = on_cores(work, max(s for s, _ in tests), args.cores)
            rows.append((name + " tests", work, est))
            total += est
            print(f"== {name}: tests {work:.0f} s summed over {len(tests)} tests, ~{est / 60:.1f} min on {args.cores} cores")
            for s, t in sorted(tests, reverse=True)[: args.top]:
                print(f"   {s:8.1f}  {t}")
        print()
    print(f"Phase estimates on {args.cores} cores (work / cores; setup, configure and fuzz runs not included):")
    for label, work, est in rows:
        print(f"   {label:28s} {work:8.0f} s of work  ~{est / 60:5.1f} min")
    print(f"   {'total':28s} {'':8s}            ~{total / 60:5.1f} min")


if __name__ == "__main__":
    sys.exit(main())
