#!/usr/bin/env python3
"""The Windows build's editor in a real window: editorhost.exe under Wine's
X11 driver on an Xvfb display with twm, held against the Linux build's
editor opened by the Linux editorhost on the same display.

Each editor is seen as it opens and again after a click on a page button
and a parameter set by the host. The pictures as opened go to the gallery
(editor-windows-wine.png, or --gallery-name, beside editor-linux-window.png). The check fails
when the Windows editor's window is not the editor's size at 100 %, or when
its colours where the Linux editor is flat are not the same: a blank editor,
one half painted, or one that never repaints after its first picture.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from render_checks import expect, run_check  # noqa: E402
from windows_checks import (WINE_START_ATTEMPTS, read_artefacts, wine_environment, wine_said_only_its_own,  # noqa: E402
                            windows_path)
from editor_tour import MODE_BUTTON, PAGES  # noqa: E402
from editor_window_checks import parameter, to_screen  # noqa: E402
from xwindow import EditorHost, HostEnded, XDisplay, wait_for  # noqa: E402

EDITOR_SIZE = (1140, 650)
WINDOW_TITLE = "Zel-Quintara2 editor host"

# Colours within this of each other, per channel, are the same: the two
# builds blend and round antialiased edges a little differently.
TOLERANCE = 6
# Share of the probe points of each colour that must agree. Text is drawn
# by each platform's own rasteriser, so a point beside a glyph may differ.
AGREEMENT = 0.9


def x11_prefix(shared, prefix):
    """A copy of the checks' Wine prefix that draws on the X display: its
    files hard-linked (the prefix is large and only read), its registry
    copied, with the graphics driver set to X11 in place of the null one."""
    expect(os.path.isdir(os.path.join(shared, "drive_c")), "no Wine prefix at %s (windows_prefix makes it)" % shared)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cp", "-al", shared, prefix], check=True)
    for name in os.listdir(prefix):
        if not name.endswith(".reg"):
            continue
        path = os.path.join(prefix, name)
        with open(path, "rb") as f:
            text = f.read()
        # A fresh file, so the shared prefix's registry stays as it was.
        os.remove(path)
        if name == "user.reg":
            text, count = re.subn(rb'^"Graphics"="null"$', b'"Graphics"="x11"', text, flags=re.M)
            expect(count == 1, "%s: the null graphics driver is not set where expected" % path)
        with open(path, "wb") as f:
            f.write(text)


class WineEditorHost(EditorHost):
    """editorhost.exe under Wine: it answers as the Linux host does, but its
    window handle is Wine's, so the X window is found by its title. Its
    prefix's server and programs start with it: minutes on a busy machine."""
    start_timeout = 300

    def __init__(self, wine, exe, plugin, display, home, prefix):
        environment = wine_environment(prefix)
        super().__init__(exe, plugin, display, home,
                         env={k: environment[k] for k in ("WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES")})
        self.args = [wine, exe, "--plugin", windows_path(plugin)]

    def __enter__(self):
        # A start that Wine itself failed is made again, as for every run
        # under Wine; the host's own failures end the check at once.
        for attempt in range(1, WINE_START_ATTEMPTS + 1):
            try:
                return super().__enter__()
            except HostEnded as ended:
                if attempt == WINE_START_ATTEMPTS or self.proc.wait() == 0 or not wine_said_only_its_own(ended.output):
                    raise
                print("%s ended with status %d (attempt %d of %d): Wine did not start it"
                      % (" ".join(self.args), self.proc.returncode, attempt, WINE_START_ATTEMPTS), flush=True)

    def window(self):
        words = self.ask("window")[0].split()
        width, height = int(words[2]), int(words[3])
        view = [int(w) for w in words[5:9]]
        found = self.display.xdotool("search", "--onlyvisible", "--name", "^%s$" % WINDOW_TITLE, check=False)
        ids = found.stdout.split()
        if not ids:
            return (0, 0, 0, 0), (0, 0, 0, 0)
        info = subprocess.run(["xwininfo", "-id", ids[-1]], env=self.display.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout
        field = lambda name: int(info.split(name)[1].split()[0])  # noqa: E731
        x, y = field("Absolute upper-left X:"), field("Absolute upper-left Y:")
        self.x_size = (field("Width:"), field("Height:"))
        return (x, y, width, height), (x + view[0], y + view[1], view[2], view[3])


def editor_screenshot(display, host):
    view = host.editor_view()
    expect(tuple(view[2:]) == EDITOR_SIZE, "the editor is %dx%d, expected %dx%d at 100 %%"
           % (view[2], view[3], *EDITOR_SIZE))
    return display.settled_screenshot().crop(*view)


def use_editor(display, host):
    """What the user does after the editor opens: the Dark page by its button,
    and a transposition set by the host, which the editor shows on its own."""
    display.click(*to_screen(host.editor_view(), MODE_BUTTON(PAGES.index("DARK"))))
    wait_for(lambda: abs(parameter(host, "SEQ Mode")[0] - 0.2) < 1e-6, what="the Dark page after its button was clicked")
    host.ask("set fx_tp 3")
    # Off the editor, so no hover shows in the pictures.
    display.move(5, 5)


def probe_points(image, step=4, reach=2):
    """Points on a grid where the image is one flat colour for reach pixels
    around, grouped by that colour."""
    groups = {}
    for y in range(reach, image.height - reach, step):
        for x in range(reach, image.width - reach, step):
            colour = image.pixel(x, y)
            if all(image.pixel(x + dx, y + dy) == colour for dx in (-reach, 0, reach) for dy in (-reach, 0, reach)):
                groups.setdefault(colour, []).append((x, y))
    return {colour: points for colour, points in groups.items() if len(points) >= 8}


def close(a, b):
    return all(abs(((a >> s) & 255) - ((b >> s) & 255)) <= TOLERANCE for s in (0, 8, 16))


def disagreements(linux, windows, groups):
    """The colours of the Linux editor that the Windows one shows at fewer
    than AGREEMENT of their probe points: (colour, share, a point it missed)."""
    found = []
    for colour, points in groups.items():
        missed = [p for p in points if not close(windows.pixel(*p), colour)]
        share = 1.0 - len(missed) / len(points)
        if share < AGREEMENT:
            found.append((colour, share, missed[0]))
    return found


def painted(display, host, linux, groups, timeout=20):
    """The Windows editor's settled picture once it agrees with the Linux
    one, or the last one after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        image = editor_screenshot(display, host)
        if not disagreements(linux, image, groups) or time.monotonic() > end:
            return image


def check_windows_editor_window(args):
    artefacts = read_artefacts(args.artefacts)
    os.makedirs(args.gallery, exist_ok=True)
    shutil.rmtree(args.scratch, ignore_errors=True)
    prefix = os.path.join(args.scratch, "wine-prefix")
    homes = [os.path.join(args.scratch, "home-" + name) for name in ("linux", "windows")]
    for home in homes:
        os.makedirs(home)
    x11_prefix(args.wine_prefix, prefix)
    wineserver = os.path.join(os.path.dirname(args.wine), "wineserver")

    try:
        with XDisplay(1280, 760) as display:
            with EditorHost(args.linux_editorhost, args.linux_vst3, display, homes[0]) as host:
                linux = [editor_screenshot(display, host)]
                use_editor(display, host)
                linux.append(editor_screenshot(display, host))
            linux[0].write_png(os.path.join(args.gallery, "editor-linux-window.png"))
            groups = [probe_points(image) for image in linux]
            expect(all(len(g) >= 4 for g in groups), "the Linux editor shows only %s flat colours"
                   % [len(g) for g in groups])

            started = time.monotonic()
            with WineEditorHost(args.wine, artefacts["editorhost"], artefacts["vst3_bundle"], display,
                                homes[1], prefix) as host:
                # Wine's window is the client area alone: twm draws no frame.
                wait_for(lambda: host.editor_view()[2] > 0 and host.x_size == EDITOR_SIZE, timeout=30,
                         what="Wine's X window of %dx%d" % EDITOR_SIZE)
                windows = [painted(display, host, linux[0], groups[0])]
                opened = time.monotonic() - started
                use_editor(display, host)
                windows.append(painted(display, host, linux[1], groups[1]))
            windows[0].write_png(os.path.join(args.gallery, args.gallery_name))
    finally:
        subprocess.run([wineserver if os.path.exists(wineserver) else "wineserver", "-k"],
                       env=dict(os.environ, WINEPREFIX=prefix), timeout=60)
        shutil.rmtree(prefix, ignore_errors=True)

    for stage, what in enumerate(("opened", "after the Dark page's button and a transposition")):
        missed = disagreements(linux[stage], windows[stage], groups[stage])
        expect(not missed, "the Windows editor %s differs from the Linux one; colour (share of its points that "
               "agree, a point that does not): %s" % (what, ", ".join(
                   "#%06x (%.0f %%, %s shows #%06x)" % (c, 100 * s, p, windows[stage].pixel(*p)) for c, s, p in missed)))
    same = sum(close(a, b) for a, b in zip(linux[0].pixels, windows[0].pixels)) / len(linux[0].pixels)
    print("Windows editor open and painted in %.1f s; %d flat colours agree; %.1f %% of all pixels agree"
          % (opened, len(groups[0]), 100 * same))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=["windows_editor_window"])
    parser.add_argument("--artefacts", required=True, help="windows-artefacts.txt of the Windows tree")
    parser.add_argument("--wine", required=True)
    parser.add_argument("--wine-prefix", required=True, help="the prefix windows_prefix makes")
    parser.add_argument("--linux-editorhost", required=True)
    parser.add_argument("--linux-vst3", required=True)
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--gallery", required=True)
    parser.add_argument("--gallery-name", default="editor-windows-wine.png", help="the Windows editor's picture")
    args = parser.parse_args()
    for name in ("wine_prefix", "linux_editorhost", "linux_vst3", "scratch", "gallery"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    return run_check(args.check, lambda: check_windows_editor_window(args))


if __name__ == "__main__":
    sys.exit(main())
