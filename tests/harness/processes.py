"""Starting processes so that they end with us, and ending them by process
id: never by name, so that nothing of another test or user is touched."""

import ctypes
import os
import signal
import subprocess
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
GRACE = 3.0


def _die_with_parent():
    # A backstop for when we are killed outright and cannot end our children
    # ourselves: the kernel then ends them.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start(command, **options):
    """Popen that also ends the child when this process dies."""
    return subprocess.Popen(command, preexec_fn=_die_with_parent, **options)


def become_subreaper():
    """Orphans of our descendants become our children, so that ending our
    descendants also reaches what a daemon left running on its way out."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def end(process, grace=GRACE):
    """Ends a process we started (a Popen), by its id: SIGTERM, then SIGKILL
    after the grace period."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def _state(pid):
    with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
        return stat.read().rsplit(")", 1)[1].split()


def alive(pid):
    """Whether the process runs (a zombie does not)."""
    try:
        return _state(pid)[0] != "Z"
    except OSError:
        return False


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and int(_state(entry)[1]) == pid:
                found.append(int(entry))
        except OSError:
            continue
    return found


def descendants_of(pid):
    """Every process below pid, deepest first."""
    found = []
    for child in children_of(pid):
        found.extend(descendants_of(child))
        found.append(child)
    return found


def reap():
    """Collects the exit status of every child of ours that has ended."""
    while True:
        try:
            if os.waitpid(-1, os.WNOHANG)[0] == 0:
                return
        except ChildProcessError:
            return


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def end_pids(pids, what="left behind", grace=GRACE):
    """Ends processes by id, ours or not: SIGTERM, then SIGKILL for those
    still there after the grace period. Returns the ids that had to be
    killed."""
    pids = [pid for pid in pids if alive(pid)]
    for pid in pids:
        _signal(pid, signal.SIGTERM)
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline and any(alive(pid) for pid in pids):
        reap()
        time.sleep(0.05)
    killed = [pid for pid in pids if alive(pid)]
    for pid in killed:
        print(f"{what}: process {pid} did not end; killing it", flush=True)
        _signal(pid, signal.SIGKILL)
    reap()
    return killed


def end_tree(pid, what="started here"):
    """Ends a process and everything below it, the deepest first."""
    end_pids(descendants_of(pid), "left behind")
    end_pids([pid], what)


def wait_exit(process, timeout):
    """Waits for the process to end; returns (status, seconds waited)."""
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        status = process.poll()
        if status is not None:
            return status, time.monotonic() - started
        time.sleep(0.001)
    return None, time.monotonic() - started


def expect_exit(process, what, within=1.0):
    """Fails unless the process ends with status 0 within the time given."""
    status, seconds = wait_exit(process, within)
    assert status is not None, "%s: the process still runs after %.1f s" % (what, within)
    assert status == 0, "%s: exit status %s" % (what, status)
    print("%s: ended with status 0 after %.0f ms" % (what, seconds * 1000))


TICKS = os.sysconf("SC_CLK_TCK")


def processor_seconds(pid):
    """The processor time a process has used so far, in seconds."""
    fields = _state(pid)
    return (int(fields[11]) + int(fields[12])) / TICKS


def processor_shares(pids, seconds):
    """Each process's share of one processor over the next seconds."""
    before = [processor_seconds(pid) for pid in pids]
    started = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - started
    return [(processor_seconds(pid) - used) / elapsed for pid, used in zip(pids, before)]
