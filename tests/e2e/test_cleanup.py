"""Nothing is left behind: a test that uses the virtual desktop and is
interrupted by a signal, killed outright, or fails with an exception, still
ends the display, the window manager and the program it started, and no
session-bus daemon was started on the way.

Each case runs a small test in a child process whose environment carries a
mark of its own; once the child has ended, no process with that mark may be
left (scripts/check-leftovers finds them, ends them and says so).

usage: ORVANA_BUILD_DIR=<build dir> test_cleanup.py             (the cases)
       ORVANA_BUILD_DIR=<build dir> test_cleanup.py --child <case>  (one case's child)"""

import os
import signal
import subprocess
import sys
import time
import unittest
import uuid

from harness.desktop import Desktop
from harness.editions import SOURCE_DIR
from harness.main_window import MainWindowOnScreen

BUILD = os.environ["ORVANA_BUILD_DIR"]
LEFTOVERS = os.path.join(SOURCE_DIR, "scripts", "check-leftovers")

# How each child ends: by a signal from outside, or by failing itself.
CASES = {
    "terminated": signal.SIGTERM,
    "interrupted": signal.SIGINT,
    "hung up": signal.SIGHUP,
    "killed": signal.SIGKILL,
    "failed": None,
}


def child(build, case):
    artifacts = os.path.join(build, "artifacts", "e2e", "cleanup")
    with Desktop(artifacts) as desktop:
        process = desktop.start(os.path.join(build, "demo_hindi"),
                                os.path.join(build, "fonts", "fonts.conf"))
        MainWindowOnScreen(desktop, process)
        print("ready", flush=True)
        if CASES[case] is None:
            raise AssertionError("a failing test")
        time.sleep(120)


def leftovers(mark, *arguments):
    """Runs scripts/check-leftovers on the mark, without the mark itself."""
    return subprocess.run(["env", "-u", "ORVANA_TEST_RUN", LEFTOVERS, *arguments, mark],
                          capture_output=True, text=True)


def run_case(build, case):
    mark = uuid.uuid4().hex
    # Without a bus address of its own, so that only the desktop's keeps the
    # program from starting a bus daemon.
    env = dict(os.environ, ORVANA_TEST_RUN=mark)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    test = subprocess.Popen([sys.executable, "-B", __file__, "--child", case], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        line = test.stdout.readline().strip()
        assert line == "ready", "%s: the child did not start its desktop (%r)" % (case, line)
        if CASES[case] is not None:
            test.send_signal(CASES[case])
        test.wait(timeout=30)
    finally:
        if test.poll() is None:
            test.kill()
            test.wait()
    # The kernel ends what was started with a dying parent a moment later.
    time.sleep(0.5)
    left = leftovers(mark)
    assert left.returncode == 0, "%s: processes left behind:\n%s" % (case, left.stderr)
    print("%s: nothing left behind" % case)


def probe_killed(build):
    """The start-up benchmark's probe starts the program itself; killed
    outright, it must not leave the program running."""
    probe = os.path.join(build, "bench", "bench_startup_probe")
    if not os.path.exists(probe):
        print("probe killed: skipped, bench_startup_probe is not built")
        return
    mark = uuid.uuid4().hex
    with Desktop(os.path.join(build, "artifacts", "e2e", "cleanup")) as desktop:
        # A program that never shows a window keeps the probe waiting.
        waiting = desktop.start([probe, "/bin/sleep", "60"], env={"ORVANA_TEST_RUN": mark})
        desktop.wait_for(lambda: len(leftovers(mark, "--list").stdout.split()) > 1,
                         "the probe to start the program")
        waiting.kill()
        waiting.wait()
        time.sleep(0.5)
        left = leftovers(mark)
    assert left.returncode == 0, "probe killed: processes left behind:\n%s" % left.stderr
    print("probe killed: nothing left behind")


class Cleanup(unittest.TestCase):
    def test_ended_by_signal_or_failure(self):
        for case in CASES:
            with self.subTest(case):
                run_case(BUILD, case)

    def test_probe_killed(self):
        probe_killed(BUILD)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--child":
        child(BUILD, sys.argv[2])
    else:
        unittest.main()
