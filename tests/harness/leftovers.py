"""Ends and reports every process still carrying a test run's mark.

scripts/test puts ORVANA_TEST_RUN=<mark> into its environment; every program,
display, window manager and bus daemon a test starts inherits it. When the
run ends, none of them may be left. This lists those that are (other than
the process ids given, the run's own script), ends each by its id and exits
non-zero if there were any.

usage: env -u ORVANA_TEST_RUN scripts/check-leftovers [--list] <mark> [pid to spare...]
(run without the mark itself, so that it does not find itself; --list only
prints the process ids and ends nothing)"""

import os
import sys

from harness.processes import end_pids


def marked(mark, spared):
    wanted = ("ORVANA_TEST_RUN=" + mark).encode()
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in spared:
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if wanted not in environ.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
            with open("/proc/%s/stat" % entry) as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
        except OSError:
            continue
        found[int(entry)] = command
    return found


def main(arguments):
    listing = arguments[0] == "--list"
    if listing:
        arguments = arguments[1:]
    mark = arguments[0]
    spared = {int(pid) for pid in arguments[1:]} | {os.getpid()}
    found = marked(mark, spared)
    if listing:
        print("\n".join(str(pid) for pid in sorted(found)))
        return 0
    for pid, command in sorted(found.items()):
        print("left running: process %d: %s" % (pid, command), file=sys.stderr)
    end_pids(found, "left running")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
