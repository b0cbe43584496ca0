"""The launch loop of the Windows programs under Wine, on a virtual desktop
with a window manager, in a throw-away Wine prefix set up as the Wine tests
set theirs up (tests/windows), at a given display scale.

First bench_frame_waits.exe, which this builds with MinGW from
bench/windows/frame_waits.cpp (no Qt): the processor share of three ways of
waiting for the next frame at 60 Hz. Then, from the Windows build, the floor
(bench_flight_floor.exe: a plain Qt window moving one picture once per
frame) and the real demo_hindi.exe with the rocket flying at speeds 0, 50
and 1000. Each share is the process's processor time from /proc over the
measured seconds, for the Windows process and for the prefix's wineserver.

usage: bench/wine-flight [windows build dir] [--seconds S] [--dpi N]

Without a Windows build (scripts/test-windows makes build-windows/), only
the first part runs."""

import argparse
import json
import os
import shutil
import subprocess
import tempfile
import time
import types

from harness.desktop import Desktop
from harness.editions import SOURCE_DIR as ROOT
from harness.main_window import MainWindowOnScreen
from harness import processes
from harness.processes import end, processor_shares
from harness.wine_prefix import WINE, WinePrefix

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


def program(desktop, prefix, folder, seconds):
    print("demo_hindi.exe while the rocket flies:")
    exe = os.path.join(folder, "demo_hindi.exe")
    for speed in ("idle", "0", "50", "1000"):
        process = prefix.start(desktop, exe)
        main = MainWindowOnScreen(desktop, types.SimpleNamespace(pid=None), title="Orvan 1.5")
        if speed != "idle":
            main.launch(speed)
        time.sleep(SETTLE)
        report("before Launch" if speed == "idle" else "speed %s" % speed, process, prefix, seconds)
        end(process)
        prefix.wait_until_idle()


def main():
    parser = argparse.ArgumentParser(usage=__doc__.rsplit("usage: ", 1)[1])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build-windows"))
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("--dpi", type=int, default=96)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    deliverables = os.path.join(build, "deliverables", "deliverables.json")
    hindi = None
    if os.path.isfile(deliverables):
        with open(deliverables, encoding="utf-8") as file:
            hindi = {entry["program"]: entry for entry in json.load(file)}["demo_hindi"]

    with tempfile.TemporaryDirectory(prefix="wine-flight-") as work, \
            Desktop(os.path.join(work, "artifacts")) as desktop:
        prefix = WinePrefix(os.path.join(work, "prefix"), desktop.env)
        try:
            prefix.create()
            prefix.set_dpi(args.dpi)
            print("Wine at %d dpi, %g s per figure, share of one processor" % (args.dpi, args.seconds))
            frame_waits(desktop, prefix, build_frame_waits(work), args.seconds)
            if hindi is None:
                print("(no Windows build in %s: the floor and demo_hindi.exe were not measured)" % build)
                return
            # The floor runs beside the program, so that it loads the same
            # Qt libraries and plugin.
            folder = os.path.join(prefix.drive_c, "demo_hindi")
            shutil.copytree(hindi["folder"], folder)
            shutil.copy(os.path.join(build, "bench", "windows", "bench_flight_floor.exe"), folder)
            for weight, suffix in (("Regular", ""), ("Bold", " Bold")):
                prefix.install_font(os.path.join(folder, "font", "%s-%s.ttf" % (hindi["family"], weight)),
                                    hindi["family"] + suffix)
            floor(desktop, prefix, folder, args.seconds)
            program(desktop, prefix, folder, args.seconds)
        finally:
            prefix.shutdown()


if __name__ == "__main__":
    main()
