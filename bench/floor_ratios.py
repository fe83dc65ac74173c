#!/usr/bin/env python3
"""Runs the instance and state benchmarks beside JUCE's floor in one process,
their rounds interleaved, and prints each figure's median and its ratio to
the floor's, with the cold block beside the hot one."""

import argparse
import json
import statistics
import subprocess
import sys

PAIRS = [
    # (what, product benchmark, floor benchmark, field)
    ("construction ms", "BM_ProcessorInstantiation/manual_time", "BM_FloorInstantiation/2567/manual_time", "construct_ms"),
    ("destruction ms", "BM_ProcessorInstantiation/manual_time", "BM_FloorInstantiation/2567/manual_time", "destroy_ms"),
    ("heap MiB", "BM_ProcessorInstantiation/manual_time", "BM_FloorInstantiation/2567/manual_time", "heap_bytes"),
    ("state save ms", "BM_StateSave", "BM_FloorStateSave", "real_time"),
    ("state load ms", "BM_StateLoad", "BM_FloorStateLoad", "real_time"),
]


def run(bench, filter_, repetitions, extra=()):
    out = subprocess.run([bench, "--benchmark_filter=" + filter_, "--benchmark_format=json",
                          "--benchmark_repetitions=%d" % repetitions, "--benchmark_enable_random_interleaving=true",
                          *extra], check=True, capture_output=True, text=True).stdout
    # Each round's figures; a benchmark that reports its aggregates only gives its median.
    samples, medians = {}, {}
    for b in json.loads(out)["benchmarks"]:
        name = b["run_name"].split("/repeats:")[0]
        if b.get("run_type") == "iteration":
            samples.setdefault(name, []).append(b)
        elif b.get("aggregate_name") == "median":
            medians[name] = [b]
    return {**medians, **samples}


def median(samples, field):
    values = [s[field] for s in samples]
    if field == "heap_bytes":
        values = [v / (1024 * 1024) for v in values]
    elif field == "real_time":
        unit = samples[0]["time_unit"]
        values = [v * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[unit] for v in values]
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench", default="build/bench/zq_bench")
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument("--cold", action="store_true", help="also the 64-sample block, hot and cold")
    args = parser.parse_args()

    samples = run(args.bench, "Instantiation|State(Save|Load)/", args.repetitions)
    print("%-16s %10s %10s %7s" % ("", "plug-in", "floor", "ratio"))
    for what, product, floor, field in PAIRS:
        mine, theirs = median(samples[product], field), median(samples[floor], field)
        print("%-16s %10.3f %10.3f %7.2f" % (what, mine, theirs, mine / theirs))

    if args.cold:
        blocks = run(args.bench, "BM_SystemProcessBlockCold", 3)
        configs = sorted({n.split("/cold:")[0] for n in blocks})
        print("\n%-40s %10s %10s %7s" % ("64-sample block, ns", "hot", "cold", "ratio"))
        for c in configs:
            hot = statistics.median(s["real_time"] for n, ss in blocks.items() if n.startswith(c + "/cold:0") for s in ss)
            cold = statistics.median(s["real_time"] for n, ss in blocks.items() if n.startswith(c + "/cold:1") for s in ss)
            print("%-40s %10.0f %10.0f %7.1f" % (c.replace("BM_SystemProcessBlockCold/", ""), hot, cold, cold / hot))
    return 0


if __name__ == "__main__":
    sys.exit(main())
