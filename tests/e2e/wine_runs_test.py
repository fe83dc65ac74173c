#!/usr/bin/env python3
"""How the Windows checks run a program under Wine, with a stand-in for Wine:
a run returns when its program ends, with what the program wrote, even when
the program leaves a background process behind holding its output open (as
Wine's services do when a run starts the prefix's server); a run that Wine
failed to start is made again, and only that."""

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

    def test_tells_wines_failures_to_start_from_the_programs_own(self):
        # (status, stdout, stderr, Wine did not start it), as Wine and render.exe wrote them.
        cases = [
            (1, "", "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018\n", True),
            (1, "", "0024:err:module:import_dll Library VCRUNTIME140.dll not found\n", True),
            (5, "", "wine: could not load kernel32.dll, status c0000135\n", True),
            (1, "", "wine client error:0: write: Bad file descriptor\n", True),
            (1, "", "", True),
            (0, "", "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018\n", False),
            (1, "", "render: no plug-in at Z:\\x.vst3\n", False),
            (2, "", "0024:fixme:ntdll:NtQuerySystemInformation info_class 0x99\nrender: unknown option --bar\n", False),
        ]
        for status, out, err, expected in cases:
            with self.subTest(err=err):
                result = windows_checks.subprocess.CompletedProcess([], status, out, err)
                self.assertEqual(windows_checks.wine_did_not_start(result), expected)

    def test_makes_again_a_run_that_wine_did_not_start(self):
        # Fails as Wine's loader does, as many times as $FAILURES says, then runs.
        flaky = """#!/bin/sh
n=$(cat "$COUNT" 2>/dev/null || echo 0)
echo $((n + 1)) > "$COUNT"
if [ "$n" -lt "$FAILURES" ]; then
  echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
  exit 1
fi
echo ran
"""
        for failures, status, runs in ((0, 0, 1), (2, 0, 3), (windows_checks.WINE_START_ATTEMPTS, 1,
                                                             windows_checks.WINE_START_ATTEMPTS)):
            with self.subTest(failures=failures), tempfile.TemporaryDirectory() as folder:
                wine = os.path.join(folder, "wine")
                with open(wine, "w") as f:
                    f.write(flaky)
                os.chmod(wine, stat.S_IRWXU)
                count = os.path.join(folder, "count")
                environment = dict(os.environ, COUNT=count, FAILURES=str(failures))
                result = windows_checks.run_under_wine([wine], environment, timeout=20)
                with open(count) as f:
                    self.assertEqual((result.returncode, int(f.read())), (status, runs))


if __name__ == "__main__":
    unittest.main()
