#!/usr/bin/env python3
"""Writes cmake/hot-path.order: the link sections of every function and table
a block reads in the configurations below, for the linker to lay out
together. A block that runs cold in a host (its instance handed to another
core, or the caches evicted between periods) pays per page it touches more
than per line; laid out as the compiler leaves it, a default block's code
spreads over some thirty pages.

Run it after a change to the audio path (it takes a few minutes under
valgrind); a stale list costs only speed: a function it misses is linked
where it would have been, a name no longer built is ignored."""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (configuration, sequencer mode, samples a block, stopped): the default
# state playing and stopped at both host periods, each sequencer alone, and
# the heavy state with each sequencer.
DEFAULT_CONFIG = 4
# The functions that begin and end the default block's code.
MARKERS = ("zq_block_code_begin", "zq_block_code_end")
CASES = ([(DEFAULT_CONFIG, 0, size, stopped) for size in (64, 1024) for stopped in (False, True)]
         + [(0, mode, 64, False) for mode in range(6)]
         + [(5, mode, 1024, False) for mode in range(6)])
# Blocks traced per case: at 1024 samples and 120 BPM a step comes every six
# blocks, and only the blocks that play one run the effects' note paths.
BLOCKS = 16


def run(build, case, out):
    config, mode, size, stopped = case
    command = [sys.executable, os.path.join(HERE, "block_footprint.py"), "--build", build, "--config", str(config),
               "--seq", str(mode), "--size", str(size), "--blocks", str(BLOCKS), "--order", out]
    if stopped:
        command.append("--stopped")
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return [line.split() for line in open(out).read().splitlines()]


def previous(path):
    """The function and table names an earlier list holds, in its order."""
    code, data = [], []
    if os.path.exists(path):
        for line in open(path).read().splitlines():
            if line.startswith(".text.hot."):
                code.append(line[len(".text.hot."):])
            elif line.startswith(".data.rel.ro.local."):
                data.append(line[len(".data.rel.ro.local."):])
    return code, data


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--output", default=os.path.join(HERE, "..", "..", "cmake", "hot-path.order"))
    args = parser.parse_args()

    # Each name goes with the first case that reads it, the cases in the order
    # above: the default block's code lies together at the front, what only
    # the heavy state runs after it.
    first = {}
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = [pool.submit(run, args.build, case, os.path.join(tmp, "order%d" % i)) for i, case in enumerate(CASES)]
        for index, r in enumerate(runs):
            for kind, name in r.result():
                first.setdefault((kind, name), index)
    ordered = sorted(first, key=lambda k: (first[k], k[1]))
    code = [name for kind, name in ordered if kind == "code"]
    # The default block's code between two markers, which the block asks for
    # at once in a long period.
    default_cases = sum(1 for config, _, _, _ in CASES if config == DEFAULT_CONFIG)
    default_code = sum(1 for kind, name in ordered if kind == "code" and first[(kind, name)] < default_cases)
    data = [name for kind, name in ordered if kind == "data"]
    # What the list held and these cases did not read (a path they miss, such
    # as the levels an open editor asks for) stays, after what they read.
    kept_code, kept_data = previous(args.output)
    code += [name for name in kept_code if name not in set(code)]
    data += [name for name in kept_data if name not in set(data)]
    code = [name for name in code if name not in MARKERS]
    code = [MARKERS[0]] + code[:default_code] + [MARKERS[1]] + code[default_code:]

    with open(args.output, "w") as f:
        f.write("# Written by bench/footprint/hot_order.py: the sections a block reads, laid out first.\n")
        for name in code:
            f.write(".text.%s\n.text.hot.%s\n" % (name, name))
        # A function's jump tables.
        for name in code:
            f.write(".rodata.%s\n" % name)
        for name in data:
            for prefix in (".data.rel.ro.local.", ".data.rel.ro.", ".rodata.", ".data.", ".bss."):
                f.write("%s%s\n" % (prefix, name))
    print("%d functions, %d tables written to %s" % (len(code), len(data), args.output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
