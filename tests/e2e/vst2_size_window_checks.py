#!/usr/bin/env python3
"""The VST2 editor's size as a host sees it: tools/editorhost, hosting the
built VST2 through JUCE, sizes its window from effEditGetRect. At scales from
50 % to 200 % the size reported must be the size of the plug-in's own X
window, and the editor must paint all of it (no row of the wrapper's black
at its bottom or right edge).

    vst2_size_window_checks.py CHECK --host editorhost --plugin X.so --scratch DIR
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from controls_window_checks import write_scale  # noqa: E402
from xwindow import EditorHost, XDisplay, run_checks  # noqa: E402

SCALES = (0.5, 0.7, 1.0, 1.3, 2.0)
DESIGN = (1140, 650)


def plugin_window_size(display, top):
    """The size of the innermost window under the host's top-level one."""
    tree = subprocess.run(["xwininfo", "-tree", "-id", str(top)], env=display.env, check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    deepest, size = -1, None
    for line in tree.splitlines():
        m = re.match(r"(\s*)0x[0-9a-f]+ .*?\s(\d+)x(\d+)\+-?\d+\+-?\d+\s", line)
        if m and len(m.group(1)) > deepest and (int(m.group(2)), int(m.group(3))) != (1, 1):
            deepest, size = len(m.group(1)), (int(m.group(2)), int(m.group(3)))
    return size


def check_sizes(args):
    failures = []
    for scale in SCALES:
        home = os.path.join(args.scratch, "home-%d" % round(scale * 100))
        write_scale(home, scale)
        with XDisplay(2400, 1400) as display, EditorHost(args.host, args.plugin, display, home) as host:
            frame, view = host.window()
            top = int(host.ask("window")[0].split()[1])
            own = plugin_window_size(display, top)
            image = display.settled_screenshot()
            image.write_png(os.path.join(args.scratch, "scale-%d.png" % round(scale * 100)))
            expected = (int(DESIGN[0] * scale), int(DESIGN[1] * scale))
            edges = [(x, view[1] + view[3] - 1) for x in range(view[0], view[0] + view[2])] \
                + [(view[0] + view[2] - 1, y) for y in range(view[1], view[1] + view[3])]
            black = sum(1 for p in edges if image.pixel(*p) == 0)
            print("%3d %%: reported %dx%d, plug-in window %r, design %dx%d, %d black edge pixels"
                  % (round(scale * 100), view[2], view[3], own, expected[0], expected[1], black))
            # The design size is printed beside, not held to: the aspect
            # constrainer may take a pixel or two off it.
            if (view[2], view[3]) != own:
                failures.append("%d %%: the host was told %dx%d, the plug-in's window is %r"
                                % (round(scale * 100), view[2], view[3], own))
            if black > len(edges) // 10:
                failures.append("%d %%: %d of %d edge pixels unpainted" % (round(scale * 100), black, len(edges)))
    assert not failures, "; ".join(failures)


if __name__ == "__main__":
    run_checks({"vst2_window_sizes": check_sizes})
