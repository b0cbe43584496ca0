"""The launch loop on a real display.

First bench_flight_window, in the real main window: passes per second against
the screen's refresh rate, passes per painted frame of the rocket and the
program's processor share at speeds 0, 50 and 1000, paced as the program
paces the loop and unpaced as it was before. Then the real demo_hindi on a
virtual desktop with a window manager, driven as a user drives it: the
processor share of the program and of the X server while the rocket flies
(also with the window minimised, the Version window open), and how long a click on Quit takes to end
the program while the rocket flies.

usage: bench/flight [build dir] [--runs N] [--seconds S] [--baseline PROGRAM]

--baseline names another demo_hindi (say, one built from an earlier commit)
to measure on the same desktop, after this build's."""

import argparse
import os
import statistics
import subprocess
import time

from harness.desktop import Desktop
from harness.editions import SOURCE_DIR as ROOT
from harness.main_window import MainWindowOnScreen
from harness.processes import processor_shares, wait_exit


def fly(desktop, program, fonts, speed):
    process = desktop.start(program, fonts)
    main = MainWindowOnScreen(desktop, process)
    main.launch(speed)
    time.sleep(0.5)
    return process, main


def processor_use(desktop, program, fonts, seconds):
    xvfb = desktop.processes[0].pid
    print("%s while flying (share of one processor over %g s):" % (program, seconds))
    for speed, minimised in (("0", False), ("50", False), ("1000", False), ("50", True)):
        process, main = fly(desktop, program, fonts, speed)
        if minimised:
            # Minimised alone, the main window comes straight back, since it
            # has no taskbar entry; with the Version window open it stays.
            main.click_menu(12)
            desktop.window("Version", pid=process.pid)
            desktop.minimise(main.window, "the window")
            time.sleep(0.3)
        program_share, server_share = processor_shares([process.pid, xvfb], seconds)
        print("  speed %5s%s: program %5.1f %%, X server %5.1f %%"
              % (speed, " minimised" if minimised else "          ",
                 100 * program_share, 100 * server_share))
        process.kill()
        process.wait()


def quit_latency(desktop, program, fonts, runs):
    latencies = []
    for run in range(runs):
        process, main = fly(desktop, program, fonts, "100")
        desktop.run(["xdotool", "mousemove", "--sync"] + [str(v) for v in main.centre("cmdQuit")])
        # A button acts on release; "xdotool click" sleeps after it, so press
        # and release separately and time from the release.
        desktop.run(["xdotool", "mousedown", "1"])
        started = time.monotonic()
        desktop.run(["xdotool", "mouseup", "1"])
        status, _ = wait_exit(process, 5)
        if status != 0:
            raise SystemExit("run %d: Quit did not end the program (status %s)" % (run, status))
        latencies.append((time.monotonic() - started) * 1000)
    print("%s: Quit while flying, %d runs: median %.1f ms, min %.1f ms, max %.1f ms"
          % (program, runs, statistics.median(latencies), min(latencies), max(latencies)))


def main():
    parser = argparse.ArgumentParser(usage=__doc__.rsplit("usage: ", 1)[1])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--seconds", type=float, default=3.0)
    parser.add_argument("--baseline")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "demo_hindi", "bench_flight_window",
                    "orvana_fonts"], check=True, stdout=subprocess.DEVNULL)
    fonts = os.path.join(build, "fonts", "fonts.conf")
    programs = [os.path.join(build, "demo_hindi")]
    if args.baseline:
        programs.append(os.path.abspath(args.baseline))

    with Desktop(os.path.join(build, "artifacts", "bench")) as desktop:
        env = dict(desktop.env, FONTCONFIG_FILE=fonts)
        window = os.path.join(build, "bench", "bench_flight_window")
        for mode in ([], ["--unpaced"]):
            print(subprocess.run([window, str(args.seconds)] + mode, env=env,
                                 capture_output=True, text=True, check=True).stdout)
        for program in programs:
            processor_use(desktop, program, fonts, args.seconds)
        for program in programs:
            quit_latency(desktop, program, fonts, args.runs)
    print("(Quit is timed from starting the button-release command; it includes starting xdotool)")


if __name__ == "__main__":
    main()
