#!/usr/bin/env python3
"""The functions every audio block runs lie together in the built plug-in:
a block whose code a busy host has pushed out of the caches then reads it
from a few pages. Checks the span of a sample of them, one or more from each
owner of the block's work (processor, main engine, each sequencer, the rack,
modulation, the note lists), in the library's symbol table; and, tighter,
the span of those a default block runs, which the link order puts first,
between the two markers a long period's block asks for its code by."""

import argparse
import re
import subprocess
import sys

FUNCTIONS = [
    "ZelQuintara2AudioProcessor::processBlock(",
    "ZelQuin2_MainEngine::runBlock(",
    "ZelQuin2_MainEngine::runSubBlock(",
    "HostMidiOutput::deliver(",
    "NoteOutput::flush(",
    "PendingNoteList::addStepEvents(",
    "ZelMidiFX_MainEngine::processRack(",
    "ZelMidiFX_ScalerEngine::processNotes(",
    "ZelQuin2_ModHandler<float>::beginModulationBlock(",
    "ZelMod_LfoEngine<float>::processModulation(",
    "ZelQuin2_AcidEngine::processStep(",
    "ZelQuin2_DarkEngine::processStep(",
    "ZelQuin2_M5816Engine::processStep(",
    "ZelQuin2_Step16Engine::processStep(",
    "ZelQuin2_HexaEngine::processStep(",
    "ZelQuin2_EuclidEngine::processStep(",
    "ZelQuintara2AudioProcessor::prefetchBlockState(",
    "ZelQuin2_MainEngine::prefetchBlockState(",
    "ZelMidiFX_MainEngine::prefetchBlockState(",
    "prefetchBlockCode(",
]

# A default block's own functions: the processor, the engine, Acid, the
# rack's default effects, the modulation handler, the note lists, and what
# asks for the block's lines.
DEFAULT_BLOCK = FUNCTIONS[:9] + ["ZelQuin2_AcidEngine::processStep("] + FUNCTIONS[16:]

# All the block's own code (about 60 KiB of it) fits; spread over the
# library as it was, these lay some 6 MiB apart.
MAX_SPAN = 256 * 1024
# Laid out by the compiler alone, a default block's functions lay over
# some 118 KiB among the other sequencers' and effects'.
MAX_DEFAULT_SPAN = 64 * 1024
# The markers around the default block's code, and the most the block asks
# for between them (more, and it asks for none).
MARKERS = ("zq_block_code_begin", "zq_block_code_end")
MAX_MARKED = 128 * 1024


def span(where, functions):
    addresses = [a for f in functions for a in where[f]]
    return max(addresses) - min(addresses)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("library")
    args = parser.parse_args()

    out = subprocess.run(["nm", "-C", "--defined-only", args.library], check=True, capture_output=True,
                         text=True).stdout
    where, markers = {}, {}
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] not in "Tt" or "[clone .cold]" in parts[2]:
            continue
        if parts[2] in MARKERS:
            markers[parts[2]] = int(parts[0], 16)
        for f in FUNCTIONS:
            # The function itself, not a lambda or clone inside it.
            if parts[2].startswith(f) and not re.search(r"::\{lambda|\[clone", parts[2]):
                where.setdefault(f, []).append(int(parts[0], 16))

    missing = [f for f in FUNCTIONS + list(MARKERS) if f not in where and f not in markers]
    if missing:
        print("not found in %s: %s" % (args.library, ", ".join(missing)))
        return 1
    lowest = min(a for v in where.values() for a in v)
    for f in sorted(where, key=lambda f: min(where[f])):
        print("%10x %s" % (min(where[f]) - lowest, f))
    whole, default = span(where, FUNCTIONS), span(where, DEFAULT_BLOCK)
    print("span %d KiB (at most %d)" % (whole // 1024, MAX_SPAN // 1024))
    print("a default block's span %d KiB (at most %d)" % (default // 1024, MAX_DEFAULT_SPAN // 1024))
    begin, end = markers[MARKERS[0]], markers[MARKERS[1]]
    inside = [f for f in DEFAULT_BLOCK if all(begin < a < end for a in where[f])]
    outside = [f for f in DEFAULT_BLOCK if f not in inside]
    print("the marked code %d KiB (at most %d); outside it: %s" % ((end - begin) // 1024, MAX_MARKED // 1024,
                                                                   ", ".join(outside) or "none"))
    marked = 0 < end - begin <= MAX_MARKED and not outside
    return 0 if whole <= MAX_SPAN and default <= MAX_DEFAULT_SPAN and marked else 1


if __name__ == "__main__":
    sys.exit(main())
