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
    # Without a bus address of its own, so that only the desktop's keeps the
    # program from starting a bus daemon.
    env = dict(os.environ, ORVANA_TEST_RUN=mark)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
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


def probe_killed(build):
    """The start-up benchmark's probe starts the program itself; killed
    outright, it must not leave the program running."""
    probe = os.path.join(build, "bench", "bench_startprobe")
    if not os.path.exists(probe):
        print("probe killed: skipped, bench_startprobe is not built")
        return
    mark = uuid.uuid4().hex
    with Desktop(os.path.join(build, "artifacts", "e2e", "cleanup")) as desktop:
        # A program that never shows a window keeps the probe waiting.
        waiting = desktop.start([probe, "/bin/sleep", "60"], env={"ORVANA_TEST_RUN": mark})
        desktop.wait_for(lambda: len(subprocess.run(
            ["env", "-u", "ORVANA_TEST_RUN", LEFTOVERS, "--list", mark, str(waiting.pid)],
            capture_output=True, text=True).stdout.split()) > 0, "the probe to start the program")
        waiting.kill()
        waiting.wait()
        time.sleep(0.5)
        left = subprocess.run(["env", "-u", "ORVANA_TEST_RUN", LEFTOVERS, mark],
                              capture_output=True, text=True)
    assert left.returncode == 0, "probe killed: processes left behind:\n%s" % left.stderr
    print("probe killed: nothing left behind")


def main():
    build = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 3 and sys.argv[2] == "--child":
        child(build, sys.argv[3])
        return
    failures = []
    cases = [lambda case=case: run_case(build, case) for case in CASES]
    for case in cases + [lambda: probe_killed(build)]:
        try:
            case()
        except AssertionError as failure:
            failures.append(str(failure))
            print("FAIL:", failure)
    print("%d passed, %d failed" % (len(cases) + 1 - len(failures), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
