#!/usr/bin/env python3
"""Counts, under valgrind's callgrind, the instructions one construction, one
destruction and one state load take, for the plug-in and for JUCE's floor
(the same parameters in a value-tree state), from the benchmarks that time
them. Unlike their times, the counts do not move with the machine's load.

Only the named functions are counted (callgrind's --toggle-collect), each
divided by how many times a function called once per instance or load ran.
Construction and destruction are taken from two runs of different lengths,
so what the first instance builds for every later one is left out."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

PRODUCT_LIFETIME = ["*lifetime<BM_ProcessorInstantiation*"]
FLOOR_LIFETIME = ["*lifetime<BM_FloorInstantiation*"]
PRODUCT_DESTROY = ["*ZelQuintara2AudioProcessor::~ZelQuintara2AudioProcessor*"]
# The floor's destructor is inlined into the benchmark; these are what it runs.
FLOOR_DESTROY = ["juce::AudioProcessorValueTreeState::~AudioProcessorValueTreeState()",
                 "juce::UndoManager::~UndoManager()", "juce::AudioProcessor::~AudioProcessor()"]
# Run once per instance by both (the state's constructor delegates to this one).
PER_INSTANCE = "juce::AudioProcessorValueTreeState::AudioProcessorValueTreeState(juce::AudioProcessor&, juce::UndoManager*)"
PER_DESTRUCTION = "juce::AudioProcessorValueTreeState::~AudioProcessorValueTreeState()"

PRODUCT_LOAD = ["ZelQuintara2AudioProcessor::setStateInformation(void const*, int)"]
# The floor's load, inlined into its benchmark: parse, tree, state, and the parsed document freed.
FLOOR_LOAD = ["juce::AudioProcessor::getXmlFromBinary(void const*, int)",
              "juce::ValueTree::fromXml(juce::XmlElement const&)",
              "juce::AudioProcessorValueTreeState::replaceState(juce::ValueTree const&)",
              "juce::XmlElement::~XmlElement()"]


def callgrind(bench, filter_, toggles, repetitions):
    """The instructions counted and each function's number of calls."""
    fd, out = tempfile.mkstemp(prefix="zq-callgrind-", suffix=".out")
    os.close(fd)
    try:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        *["--toggle-collect=" + t for t in toggles],
                        bench, "--benchmark_filter=" + filter_, "--benchmark_min_time=0.001",
                        "--benchmark_repetitions=%d" % repetitions],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return parse(out)
    finally:
        os.unlink(out)


def parse(path):
    names, calls, total, callee = {}, {}, 0, None
    for line in open(path, errors="replace"):
        m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
        if m:
            kind, key, name = m.groups()
            if name:
                names[key] = name.strip()
            callee = key if kind == "cfn" else None
        elif line.startswith("calls=") and callee is not None:
            name = names.get(callee, "?")
            calls[name] = calls.get(name, 0) + int(line.split("=")[1].split()[0])
        elif line.startswith(("summary:", "totals:")):
            total = int(line.split()[1])
    return total, calls


def count(calls, name):
    return calls.get(name, 0)


def per_instance(bench, filter_, toggles, counted):
    # The difference of a short and a longer run: every instance after the first.
    short, long = (callgrind(bench, filter_, toggles, r) for r in (1, 3))
    return (long[0] - short[0]) / max(1, count(long[1], counted) - count(short[1], counted))


def per_call(bench, filter_, toggles, counted):
    total, calls = callgrind(bench, filter_, toggles, 1)
    return total / max(1, count(calls, counted))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench", default="build/bench/zq_bench")
    args = parser.parse_args()
    b = args.bench

    lifetime = (per_instance(b, "BM_ProcessorInstantiation", PRODUCT_LIFETIME, PER_INSTANCE),
                per_instance(b, "BM_FloorInstantiation/2567", FLOOR_LIFETIME, PER_INSTANCE))
    destroy = (per_instance(b, "BM_ProcessorInstantiation", PRODUCT_DESTROY, PER_DESTRUCTION),
               per_instance(b, "BM_FloorInstantiation/2567", FLOOR_DESTROY, PER_DESTRUCTION))
    load = (per_call(b, "BM_StateLoad/", PRODUCT_LOAD, PRODUCT_LOAD[0]),
            per_call(b, "BM_FloorStateLoad", FLOOR_LOAD, FLOOR_LOAD[0]))

    rows = [("construction", lifetime[0] - destroy[0], lifetime[1] - destroy[1]),
            ("destruction", *destroy), ("both", *lifetime), ("state load", *load)]
    print("%-14s %12s %12s %7s" % ("M instructions", "plug-in", "floor", "ratio"))
    for what, mine, theirs in rows:
        print("%-14s %12.2f %12.2f %7.2f" % (what, mine / 1e6, theirs / 1e6, mine / theirs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
