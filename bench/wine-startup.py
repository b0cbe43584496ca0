"""Start-up of demo_hindi.exe under Wine against two Qt programs cross-built
the same way, each started beside it in its folder:

  floor          the plain Qt program that paints the same visible controls
                 with the same fonts, sizes and pictures, and nothing else
                 (bench/startup_floor.cpp)
  bare window    an empty maximised window (bench/startup_bare.cpp)

usage: bench/wine-startup [windows build dir] [--linux-build DIR] [--rounds N]
                          [--dpi N] [--cold]

Each start is timed by the Linux build's bench_startup_probe, from starting
the wine command until a window is on the screen and the screen's centre has
changed, in a throw-away prefix set up as the Wine tests set theirs up. By
default the prefix's wineserver and Wine's own processes keep running
between starts, as on a machine already in use; with --cold the prefix is
shut down before every start. Each round starts every program once, in an
order that rotates from round to round, after one warm-up round; the ratios
are the medians of the ratios within each round."""

import argparse
import os
import statistics
import subprocess
import tempfile

from harness.editions import SOURCE_DIR as ROOT
from harness.wine_prefix import WINE, WINESERVER
from wine_bench import demo_folder, demo_hindi_entry, wine_desktop

PROGRAMS = {"demo_hindi": "demo_hindi", "floor": "bench_startup_floor",
            "bare window": "bench_startup_bare"}


def load():
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def main():
    parser = argparse.ArgumentParser(usage=__doc__.split("usage: ", 1)[1].split("\n\n")[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build-windows"))
    parser.add_argument("--linux-build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--dpi", type=int, default=96)
    parser.add_argument("--cold", action="store_true")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    hindi = demo_hindi_entry(build)
    if hindi is None:
        raise SystemExit("no Windows build in %s: run scripts/test-windows first" % build)
    probe = os.path.join(os.path.abspath(args.linux_build), "bench", "bench_startup_probe")
    subprocess.run(["cmake", "--build", args.linux_build, "--target", "bench_startup_probe"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "bench_startup_floor", "bench_startup_bare"],
                   check=True, stdout=subprocess.DEVNULL)

    names = list(PROGRAMS)
    results = []  # one {name: (mapped, painted, peak, cpu)} per round
    print("load average before: %s" % load())
    with wine_desktop("wine-startup", args.dpi) as (desktop, prefix):
        folder = demo_folder(prefix, build, hindi, [p for p in PROGRAMS.values() if p != "demo_hindi"])
        if not args.cold:
            subprocess.run([WINESERVER, "-p"], env=prefix.env, check=True)

        def start(name):
            if args.cold:
                prefix.shutdown()
            # Through a file: Wine's own processes, which a first start
            # leaves running, would hold a pipe open.
            with tempfile.TemporaryFile(mode="w+") as out:
                subprocess.run([probe, "--any-owner", WINE, os.path.join(folder, PROGRAMS[name] + ".exe")],
                               env=prefix.env, stdout=out, stderr=subprocess.DEVNULL, check=True)
                out.seek(0)
                return tuple(float(v) for v in out.read().split())

        for round_number in range(args.rounds + 1):
            shift = round_number % len(names)
            measured = {name: start(name) for name in names[shift:] + names[:shift]}
            if round_number > 0:
                results.append(measured)
    print("load average after:  %s" % load())

    print("%s starts at %d dpi, %d rounds, medians:" % ("cold" if args.cold else "warm", args.dpi, args.rounds))
    for name in names:
        mapped, painted, peak, cpu = (statistics.median(r[name][i] for r in results) for i in range(4))
        print("  %-12s mapped %7.1f ms   painted %7.1f ms   peak RSS %6.1f MiB   CPU %7.1f ms"
              % (name, mapped, painted, peak / 1024, cpu))
    print("medians of the ratios within each round (demo_hindi / other):")
    for name in names[1:]:
        ratio = statistics.median(r["demo_hindi"][1] / r[name][1] for r in results)
        difference = statistics.median(r["demo_hindi"][1] - r[name][1] for r in results)
        cpu_ratio = statistics.median(r["demo_hindi"][3] / r[name][3] for r in results)
        print("  / %-12s painted %.3fx (%+.1f ms)   CPU %.3fx" % (name, ratio, difference, cpu_ratio))


if __name__ == "__main__":
    main()
