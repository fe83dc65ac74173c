#!/usr/bin/env python3
"""How the Windows checks run a program under Wine, with a stand-in for Wine:
a run returns when its program ends, with what the program wrote, even when
the program leaves a background process behind holding its output open (as
Wine's services do when a run starts the prefix's server)."""

import os
import stat
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import windows_checks  # noqa: E402

# Writes to both outputs, then leaves a child that keeps them open and
# outlives the program by far; its pid goes to the file named by $PID_FILE.
STAND_IN = """#!/bin/sh
echo "out $*"
echo "err" >&2
sleep 600 &
echo $! > "$PID_FILE"
exit 3
"""


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


class RunUnderWine(unittest.TestCase):
    def test_returns_when_the_program_ends_with_its_output(self):
        with tempfile.TemporaryDirectory() as folder:
            wine = os.path.join(folder, "wine")
            with open(wine, "w") as f:
                f.write(STAND_IN)
            os.chmod(wine, stat.S_IRWXU)
            pid_file = os.path.join(folder, "pid")
            environment = dict(os.environ, PID_FILE=pid_file)
            # Far less than the child lives: a run that waited for the end of
            # its output would be stopped here and raise.
            result = windows_checks.run_captured([wine, "program.exe"], environment, timeout=20)
            with open(pid_file) as f:
                child = int(f.read())
            try:
                self.assertTrue(alive(child), "the run waited for the background process to end")
                self.assertEqual((result.returncode, result.stdout, result.stderr), (3, "out program.exe\n", "err\n"))
            finally:
                os.kill(child, 9)


if __name__ == "__main__":
    unittest.main()
