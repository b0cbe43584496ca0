"""Nothing is left behind: a test that uses the virtual desktop and is
interrupted by a signal, killed outright, or fails with an exception, still
ends the display, the window manager and the program it started, and no
session-bus daemon was started on the way.

Each case runs a small test in a child process whose environment carries a
mark of its own; once the child has ended, no process with that mark may be
left (scripts/check-leftovers finds them, ends them and says so).

usage: test_cleanup.py <build dir>            (the cases)
       test_cleanup.py <build dir> --child C  (one case's child, internal)"""

import os
import signal
import subprocess
import sys
import time
import uuid

from desktop import Desktop
from orvana_screen import MainWindowOnScreen

HERE = os.path.dirname(os.path.abspath(__file__))
LEFTOVERS = os.path.join(HERE, "..", "..", "scripts", "check-leftovers")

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


def run_case(build, case):
    mark = uuid.uuid4().hex
    env = dict(os.environ, ORVANA_TEST_RUN=mark, DBUS_SESSION_BUS_ADDRESS="disabled:")
    test = subprocess.Popen([sys.executable, "-B", __file__, build, "--child", case], env=env,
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
    left = subprocess.run(["env", "-u", "ORVANA_TEST_RUN", LEFTOVERS, mark],
                          capture_output=True, text=True)
    assert left.returncode == 0, "%s: processes left behind:\n%s" % (case, left.stderr)
    print("%s: nothing left behind" % case)


def main():
    build = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 3 and sys.argv[2] == "--child":
        child(build, sys.argv[3])
        return
    failures = []
    for case in CASES:
        try:
            run_case(build, case)
        except AssertionError as failure:
            failures.append(str(failure))
            print("FAIL:", failure)
    print("%d passed, %d failed" % (len(CASES) - len(failures), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
