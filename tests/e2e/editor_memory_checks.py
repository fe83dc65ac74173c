#!/usr/bin/env python3
"""The editor closed and opened again, many times, in one host process (as a
user does in a session): the process keeps no more memory than it had.

    editor_memory_checks.py editor_window_memory --host editorhost --plugin X.vst3 --scratch DIR
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import EditorHost, XDisplay, run_checks, wait_for  # noqa: E402

CYCLES = 50
RESIDENT_GROWTH_LIMIT = 2 * 1024 * 1024
# A leaked editor (its panels, looks and images) holds far more than this;
# what is left is the allocator's and the caches' own bookkeeping.
HEAP_GROWTH_LIMIT = 256 * 1024


def memory(host):
    """(resident bytes, heap bytes in use) of the host process."""
    words = host.ask("memory")[0].split()
    return int(words[1]), int(words[2])


def open_and_painted(host):
    assert host.ask("editor 1")[0] == "editor 1"
    wait_for(lambda: host.editor_view()[2] > 0, what="the reopened editor's window")
    # The window's first paint runs on the message thread after it is shown.
    time.sleep(0.15)


def check_memory(args):
    with XDisplay() as display, EditorHost(args.host, args.plugin, display, args.home, extra=["--play"]) as host:
        time.sleep(1.0)
        start = memory(host)
        growth = lambda now, since: ((now[0] - since[0]) / 1024, (now[1] - since[1]) / 1024)  # noqa: E731
        for cycle in range(1, CYCLES + 1):
            assert host.ask("editor 0")[0] == "editor 0"
            time.sleep(0.05)
            open_and_painted(host)
            if cycle == 1:
                # The first reopening pays once for what a second window needs
                # (the window system's and the caches' first growth).
                first = memory(host)
                print("after the first cycle: resident %+.0f KB, heap in use %+.0f KB" % growth(first, start))
        time.sleep(1.0)
        after = memory(host)

        print("after %d cycles: resident %+.0f KB, heap in use %+.0f KB (from the first editor: %+.0f KB, %+.0f KB)"
              % ((CYCLES,) + growth(after, first) + growth(after, start)))
        resident, heap = after[0] - first[0], after[1] - first[1]
        assert resident < RESIDENT_GROWTH_LIMIT, "resident size grew by %.2f MB" % (resident / 1048576)
        if after[1] >= 0:
            assert heap < HEAP_GROWTH_LIMIT, "heap in use grew by %.0f KB: editors are kept" % (heap / 1024)


CHECKS = {"editor_window_memory": check_memory}

if __name__ == "__main__":
    run_checks(CHECKS)
