"""The launch loop of the Windows programs under Wine, on a virtual desktop
with a window manager, in a throw-away Wine prefix set up as the Wine tests
set theirs up (tests/windows), at a given display scale.

First bench_frame_waits.exe, which this builds with MinGW from
bench/windows/frame_waits.cpp (no Qt): the processor share of three ways of
waiting for the next frame at 60 Hz. Then, from the Windows build, the floor
(bench_flight_floor.exe: a plain Qt window moving one picture once per
frame) and the real demo_hindi.exe with the rocket flying at speeds 0, 50,
200 and 1000; with --baseline, also another demo_hindi.exe (of an earlier
commit, say) run from the same folder. Each share is the process's
processor time from /proc over the measured seconds, for the Windows
process and for the prefix's wineserver.

usage: bench/wine-flight [windows build dir] [--seconds S] [--dpi N]
                         [--baseline demo_hindi.exe]

Without a Windows build (scripts/test-windows makes build-windows/), only
the first part runs."""

import argparse
import os
import shutil
import subprocess
import tempfile
import time

from harness.editions import SOURCE_DIR as ROOT
from harness.main_window import settled_wine_window
from harness import processes
from harness.processes import end, processor_shares
from harness.wine_prefix import WINE
from wine_bench import demo_folder, demo_hindi_entry, wine_desktop

WAYS = ("timer-per-frame", "periodic-timer", "wait-timeout")
SETTLE = 1.5  # seconds after a start before measuring


def report(what, process, prefix, seconds):
    program, server = processor_shares([process.pid, prefix.wineserver()], seconds)
    print("  %-28s program %5.1f %%, wineserver %5.1f %%" % (what, 100 * program, 100 * server))


def build_frame_waits(work):
    exe = os.path.join(work, "bench_frame_waits.exe")
    subprocess.run(["x86_64-w64-mingw32-g++-posix", "-std=c++20", "-O2", "-static", "-o", exe,
                    os.path.join(ROOT, "bench", "windows", "frame_waits.cpp"), "-lwinmm"],
                   check=True)
    return exe


def frame_waits(desktop, prefix, exe, seconds):
    print("Ways of waiting for the next frame at 60 Hz (bench_frame_waits.exe, no Qt):")
    for way in WAYS:
        process = processes.start([WINE, exe, way, str(SETTLE + seconds + 1)], env=prefix.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        desktop.processes.append(process)
        time.sleep(SETTLE)
        report(way, process, prefix, seconds)
        print("    (%s)" % process.communicate(timeout=30)[0].strip())


def floor(desktop, prefix, folder, seconds):
    print("The floor (bench_flight_floor.exe, one picture moved once per frame):")
    for step in ("0", "3", "67"):
        process = prefix.start(desktop, os.path.join(folder, "bench_flight_floor.exe"), step)
        desktop.wait_for(lambda: desktop.is_visible("Flight floor"), "the floor's window", timeout=60)
        time.sleep(SETTLE)
        report("%s px a frame" % step, process, prefix, seconds)
        end(process)
        prefix.wait_until_idle()


def program(desktop, prefix, exe, seconds, scale):
    print("%s while the rocket flies:" % os.path.basename(exe))
    for speed in ("idle", "0", "50", "200", "1000"):
        process = prefix.start(desktop, exe)
        main = settled_wine_window(desktop, scale)
        if speed != "idle":
            main.launch(speed)
        if speed not in ("idle", "0"):
            # A click that missed Launch would measure an idle program.
            main.wait_for_flight("flight-%s" % speed, "the rocket to move", timeout=10, interval=0.1)
        time.sleep(SETTLE)
        report("before Launch" if speed == "idle" else "speed %s" % speed, process, prefix, seconds)
        end(process)
        prefix.wait_until_idle()


def main():
    parser = argparse.ArgumentParser(usage=__doc__.rsplit("usage: ", 1)[1])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build-windows"))
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--baseline")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    hindi = demo_hindi_entry(build)

    with wine_desktop("wine-flight", args.dpi) as (desktop, prefix):
        print("Wine at %d dpi, %g s per figure, share of one processor" % (args.dpi, args.seconds))
        with tempfile.TemporaryDirectory(prefix="frame-waits-") as work:
            frame_waits(desktop, prefix, build_frame_waits(work), args.seconds)
        if hindi is None:
            print("(no Windows build in %s: the floor and demo_hindi.exe were not measured)" % build)
            return
        folder = demo_folder(prefix, build, hindi, ["bench_flight_floor"])
        floor(desktop, prefix, folder, args.seconds)
        program(desktop, prefix, os.path.join(folder, "demo_hindi.exe"), args.seconds, args.dpi / 96)
        if args.baseline:
            baseline = os.path.join(folder, "baseline_demo_hindi.exe")
            shutil.copy(args.baseline, baseline)
            program(desktop, prefix, baseline, args.seconds, args.dpi / 96)


if __name__ == "__main__":
    main()
