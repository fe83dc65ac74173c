#!/usr/bin/env python3
"""Runs a command on a display of its own (Xvfb with twm, as the window
checks use), for the unit tests that open windows:

    on_a_display.py COMMAND [ARGS...]

ZQ_TEST_DISPLAY tells those tests that the display is theirs to use.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import XDisplay  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with XDisplay() as display:
        env = dict(display.env, ZQ_TEST_DISPLAY="1")
        sys.exit(subprocess.call(sys.argv[1:], env=env))


if __name__ == "__main__":
    main()
