#!/usr/bin/env python3
"""Counts the cache lines (64 bytes) and pages (4 KiB) one processBlock
touches, told by owner: code by function, data by the heap block that holds
it and the call that allocated it, the processor object by member offset,
the stack. Runs build/bench/zq_block_footprint under valgrind's lackey."""

import argparse
import bisect
import collections
import os
import re
import subprocess
import sys
import tempfile

def symbols(binary, demangle=True):
    out = subprocess.run(["nm"] + (["-C"] if demangle else []) + ["-n", "--defined-only", binary], check=True,
                         capture_output=True, text=True).stdout
    starts, names = [], []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "TtWwDdBbRrVv":
            starts.append(int(parts[0], 16))
            names.append(parts[2])
    return starts, names


def lookup(table, address):
    starts, names = table
    i = bisect.bisect_right(starts, address) - 1
    return names[i] if i >= 0 and address - starts[i] < (1 << 20) else "?"


def short(name, width=70):
    name = re.sub(r"\(.*", "", name)
    return name if len(name) <= width else name[:width - 1] + "~"


def owner_of_allocation(calls, table):
    return "heap: " + short(lookup(table, calls[0]) if calls else "?")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--config", type=int, default=4, help="the system benchmark's configuration (4: defaults)")
    parser.add_argument("--seq", type=int, default=0, help="the sequencer mode (0 Acid .. 5 Euclid)")
    parser.add_argument("--blocks", type=int, default=8)
    parser.add_argument("--size", type=int, default=64, help="samples a block")
    parser.add_argument("--stopped", action="store_true", help="the transport stopped after the warm-up")
    parser.add_argument("--functions", help="writes the functions a block runs to this file")
    parser.add_argument("--top", type=int, default=25)
    parser.add_argument("--written", action="store_true",
                        help="also lists each data line a block writes: its owner, where in it, and the code that wrote it")
    parser.add_argument("--order",
                        help="writes the link sections of the functions and tables a block reads to this file,"
                             " for the linker to lay them out together (see hot_order.py)")
    parser.add_argument("--pages", action="store_true",
                        help="also lists each page a block touches: its lines and their owners")
    parser.add_argument("--heap", action="store_true",
                        help="also lists each heap block a block touches: its size, lines and pages, and the call that allocated it")
    args = parser.parse_args()

    binary = os.path.join(args.build, "bench", "zq_block_footprint")
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, ".config"))
        ranges_file, lines_file = os.path.join(tmp, "ranges"), os.path.join(tmp, "lines")
        # lackey writes its trace to fd 9, piped into the filter.
        command = ("valgrind --tool=lackey --trace-mem=yes --log-fd=9 '%s' run %d %d %d %d %d '%s' 9>&1 1>/dev/null 2>/dev/null"
                   " | '%s' filter '%s'" % (binary, args.config, args.seq, args.blocks, args.size, int(args.stopped),
                                           ranges_file, binary, lines_file))
        subprocess.run(["bash", "-c", command], env=env, check=True)
        lines = open(lines_file).read().splitlines()
        ranges = open(ranges_file).read().splitlines()

    table = symbols(binary)
    header = lines[0].split()
    blocks = int(header[1])
    stack, explicit, heap = 0, [], []
    for r in ranges:
        f = r.split()
        if f[0] == "stack":
            stack = int(f[1], 16)
        elif f[0] == "range":
            explicit.append((int(f[1], 16), int(f[2]), f[3]))
        else:
            heap.append((int(f[1], 16), int(f[2]), [int(c, 16) for c in f[3:] if c != "(nil)"]))
    heap.sort()
    heap_starts = [h[0] for h in heap]

    def heap_block(address):
        """The index of the recorded heap block holding address, else None."""
        i = bisect.bisect_right(heap_starts, address) - 1
        return i if i >= 0 and address < heap[i][0] + max(heap[i][1], 1) else None

    def data_owner(address):
        if stack - (1 << 20) <= address <= stack + 4096:
            return "stack"
        for start, size, name in explicit:
            if start <= address < start + size:
                return "%s +%d" % (name, (address - start) // 64 * 64) if name == "processor" else name
        i = heap_block(address)
        if i is not None:
            return owner_of_allocation(heap[i][2], table)
        name = lookup(table, address)
        return "static: " + short(name) if name != "?" else "other (libraries, unrecorded heap)"

    def place_in_owner(address):
        i = heap_block(address)
        if i is not None:
            return "+%d of %d" % (address - heap[i][0], heap[i][1])
        for start, size, name in explicit:
            if start <= address < start + size:
                return "+%d of %d" % (address - start, size)
        return ""

    per_owner = collections.defaultdict(lambda: [0.0, set(), 0.0])
    totals = {"I": [0.0, set()], "D": [0.0, set()], "W": [0.0, set()]}
    written_rows = []
    # Per page (code or data): its lines and the owners of each.
    per_page = collections.defaultdict(lambda: collections.defaultdict(set))
    # Per heap block: lines touched (a mean per block), its pages, the offsets of its lines.
    per_heap_block = collections.defaultdict(lambda: [0.0, set(), set()])
    processor_lines = set()
    for line in lines[1:]:
        kind, address, count = line.split()[:3]
        address, count = int(address, 16), int(count)
        owner = ("code: " + short(lookup(table, address))) if kind == "I" else data_owner(address)
        if kind != "I" and owner.startswith("processor +"):
            processor_lines.add(int(owner.split("+")[1]))
            owner = "processor object"
        totals[kind][0] += count / blocks
        i = heap_block(address) if kind != "I" else None
        if i is not None:
            per_heap_block[i][0] += count / blocks
            per_heap_block[i][1].add(address >> 12)
            per_heap_block[i][2].add((address - heap[i][0]) // 64 * 64)
        totals[kind][1].add(address >> 12)
        per_page[("code" if kind == "I" else "data", address >> 12)][owner].add(address >> 6)
        if kind == "W":
            writer = int(line.split()[3], 16)
            written_rows.append((owner, place_in_owner(address), count / blocks,
                                 short(lookup(table, writer), 60) or hex(writer)))
            # A line written moves to the core that writes it: in a host whose
            # threads take the instances in turn, these are the misses.
            per_owner[("D", owner)][2] += count / blocks
            continue
        per_owner[(kind, owner)][0] += count / blocks
        per_owner[(kind, owner)][1].add(address >> 12)

    if args.order:
        mangled = symbols(binary, demangle=False)
        names = set()
        for line in lines[1:]:
            kind, address = line.split()[:2]
            address = int(address, 16)
            if kind == "I" or data_owner(address).startswith("static: "):
                names.add((lookup(mangled, address), kind == "I"))
        with open(args.order, "w") as f:
            for name, code in sorted(names):
                if name != "?":
                    f.write("%s %s\n" % ("code" if code else "data", name))

    if args.functions:
        with open(args.functions, "w") as f:
            f.writelines(sorted({lookup(table, int(l.split()[1], 16)) + "\n" for l in lines[1:] if l.startswith("I ")}))

    print("%d blocks; per block: %.0f code lines on %d pages, %.0f data lines on %d pages, %.0f of them written"
          " (on %d pages)" % (blocks, totals["I"][0], len(totals["I"][1]), totals["D"][0], len(totals["D"][1]),
                             totals["W"][0], len(totals["W"][1])))
    if args.written:
        print("\n%-50s %-16s %5s  %s" % ("written line's owner", "where", "share", "first written by"))
        for owner, place, share, writer in sorted(written_rows):
            if owner != "stack":
                print("%-50s %-16s %5.2f  %s" % (owner[:50], place, share, writer))
    if args.pages:
        print("\n%-5s %-14s %5s  %s" % ("", "page", "lines", "owners (lines)"))
        for (kind, page), owners in sorted(per_page.items()):
            total = len(set().union(*owners.values()))
            print("%-5s %-14x %5d  %s" % (kind, page, total, "; ".join(
                "%s (%d)" % (o[:60], len(l)) for o, l in sorted(owners.items(), key=lambda kv: -len(kv[1])))))
    if args.heap:
        print("\nprocessor object, lines at offsets: " + " ".join(str(o) for o in sorted(processor_lines)))
        print("\n%-60s %9s %6s %6s  %s" % ("heap block's allocator", "size", "lines", "pages", "page offset"))
        for i, (lines_, pages, offsets) in sorted(per_heap_block.items(), key=lambda kv: -kv[1][0]):
            start, size, calls = heap[i]
            print("%-60s %9d %6.1f %6d  %d" % (owner_of_allocation(calls, table)[6:][:60], size, lines_, len(pages),
                                              start & 4095))
            if size > 4096:
                print("    lines at offsets: " + " ".join(str(o) for o in sorted(offsets)))
    for kind, title in (("D", "data"), ("I", "code")):
        rows = sorted(((v[0], len(v[1]), v[2], o) for (k, o), v in per_owner.items() if k == kind), reverse=True)
        print("\n%-78s %8s %6s%s" % (title + " owner", "lines", "pages", " written" if kind == "D" else ""))
        for lines_, pages, written, owner in rows[:args.top]:
            print("%-78s %8.1f %6d%s" % (owner, lines_, pages, " %7.1f" % written if kind == "D" else ""))
        rest = rows[args.top:]
        if rest:
            print("%-78s %8.1f %6s" % ("(%d more)" % len(rest), sum(r[0] for r in rest), ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
