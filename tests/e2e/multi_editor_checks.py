#!/usr/bin/env python3
"""Several instances' editors open in one host process, as a host has them:
tools/editorhost opens each instance's editor in a top-level window of its
own, all on one JUCE message loop, and real clicks (xdotool) go into each
editor in turn, with the windows apart, overlapping, hidden and shown again,
and after an instance has gone. Every click must change the mode of the
instance it landed on and no other instance's.

    multi_editor_checks.py CHECK --host editorhost --plugin X.vst3|X.so --scratch DIR
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_window_checks import to_screen  # noqa: E402
from xwindow import EditorHost, XDisplay, click_until, run_checks, wait_for  # noqa: E402

# The six mode buttons of the sequencer-mode selector (ModeButton3), three to
# a row, 46 by 21 and 47 apart, the first at (196 + 9, 24 + 352 + 5) of the
# design; button i sets "SEQ Mode" to i / 5.
MODES = 6


def mode_button(index):
    return (196 + 9 + 23 + 47 * (index % 3), 24 + 352 + 5 + 10 + 25 * (index // 3))


# Apart: a grid of four columns; overlapping: each window 30 right and 20 down
# from the one before, so every editor's mode buttons lie inside every other
# editor's rectangle; stacked: all in one place, as a host that opens its
# plug-in windows where the last one was.
EDITOR = (1140, 650)
APART = lambda n: (10 + (n % 4) * (EDITOR[0] + 10), 10 + (n // 4) * (EDITOR[1] + 10))  # noqa: E731
OVERLAPPING = lambda n: (10 + 30 * n, 10 + 20 * n)  # noqa: E731
STACKED = lambda n: (10, 10)  # noqa: E731
# A click that has not shown within this many seconds is made again (twice);
# a click lost for good fails the check in under half a minute.
CLICK_TIMEOUT = 4.0


class Editors:
    """The host's instances, their windows and the order the window manager
    stacks them in (the last on top)."""

    def __init__(self, display, host, count):
        self.display, self.host = display, host
        self.open = [0]
        for n in range(1, count):
            number = int(host.ask("open %d %d" % APART(n))[0].split()[1])
            assert number == n, "instance %d opened as %d" % (n, number)
            self.open.append(n)
        self.stack = list(self.open)

    def modes(self):
        words = self.host.ask("values SEQ Mode")[0].split()[1:]
        return [None if w == "-" else round(float(w) * (MODES - 1)) for w in words]

    def view(self, n):
        return self.host.window(n)[1]

    def place(self, layout):
        for n in self.open:
            self.host.ask("place %d %d %d" % ((n,) + layout(n)))
        wanted = {n: layout(n) for n in self.open}
        wait_for(lambda: all(self.view(n)[:2] == wanted[n] for n in self.open), what="the windows to move")

    def raise_window(self, n):
        # Through the window manager, as a click on a window's frame raises it.
        window_id = self.host.ask("window %d" % n)[0].split()[1]
        self.display.xdotool("windowraise", window_id)
        self.stack.remove(n)
        self.stack.append(n)

    def shown(self, n, shown):
        self.host.ask("shown %d %d" % (n, shown))
        if shown:
            # A window mapped again goes on top.
            self.stack.append(n)
            wait_for(lambda: self.mapped(n), what="instance %d's window to show" % n)
        else:
            self.stack.remove(n)
            wait_for(lambda: not self.mapped(n), what="instance %d's window to go" % n)

    def mapped(self, n):
        window_id = self.host.ask("window %d" % n)[0].split()[1]
        info = subprocess.run(["xwininfo", "-id", window_id], env=self.display.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout
        return "IsViewable" in info

    def close(self, n):
        self.host.ask("close %d" % n)
        self.open.remove(n)
        self.stack.remove(n)

    def click(self, n, what):
        """Clicks a mode button where instance n's editor shows it, the one
        it is not in; n's mode alone must follow."""
        before = self.modes()
        # A mode that as few other instances have as can be, so a click that
        # reaches another instance shows there.
        others = [mode for m, mode in enumerate(before) if m != n]
        index = min((i for i in range(MODES) if i != before[n]), key=lambda i: (others.count(i), (i - before[n]) % MODES))
        point = to_screen(self.view(n), mode_button(index))
        expected = list(before)
        expected[n] = index
        try:
            click_until(self.display, point, lambda: self.modes() != before, "a change", attempts=3,
                        untouched=lambda: self.modes() == before, timeout=CLICK_TIMEOUT)
        except TimeoutError:
            pass
        after = self.modes()
        assert after == expected, "%s: a click on instance %d's mode button %d at %r left the modes %r (from %r)" \
            % (what, n, index, point, after, before)
        self.clicked += 1

    clicked = 0


def check_editors(count):
    def check(args):
        with XDisplay(4 * (EDITOR[0] + 10) + 10, 2 * (EDITOR[1] + 10) + 10) as display, \
                EditorHost(args.host, args.plugin, display, args.home) as host:
            editors = Editors(display, host, count)
            editors.place(APART)
            for n in editors.open:
                editors.click(n, "apart")

            editors.place(OVERLAPPING)
            for n in editors.open:
                editors.raise_window(n)
                editors.click(n, "overlapping, instance %d raised" % n)
            # The oldest on top, over every newer one.
            for n in reversed(editors.open):
                editors.raise_window(n)
                editors.click(n, "overlapping, instance %d raised" % n)

            # Each window hidden in turn: a click where its editor was lands
            # on the editor now on top there; shown again, on its own.
            editors.place(STACKED)
            for n in list(editors.open):
                editors.raise_window(n)
                editors.shown(n, 0)
                editors.click(editors.stack[-1], "instance %d hidden over %d" % (n, editors.stack[-1]))
                editors.shown(n, 1)
                editors.click(n, "instance %d shown again" % n)

            # An instance removed, as a track is: the others still take their own.
            editors.close(editors.open[len(editors.open) // 2])
            editors.place(APART)
            for n in editors.open:
                editors.click(n, "apart, after an instance went")
        print("%d editors in one host: %d clicks, each changed its own instance alone" % (count, editors.clicked))
    return check


if __name__ == "__main__":
    run_checks({"%s_%s_editors" % (fmt, word): check_editors(count)
                for fmt in ("vst3", "vst2") for word, count in (("two", 2), ("eight", 8))})
