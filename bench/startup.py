"""Start-up time and peak memory of demo_hindi against three other Qt programs:

  floor          a plain Qt program that paints the same visible controls with
                 the same fonts, sizes and pictures, and nothing else
  bare window    an empty maximised window: no fonts, no text
  text window    one text control of each kind the program uses

usage: bench/startup [build dir] [rounds] [--no-build] [--installed]
                     [--baseline <build dir>]
       (defaults: build, 50)

All four run on one virtual desktop with the same fontconfig file, the one
scripts/run uses. With --installed they run as an installed program does
instead: with no FONTCONFIG_FILE, so that the system's fontconfig
configuration is read, and the display fonts in a font folder it reads (a
scratch user font folder, XDG_DATA_HOME/fonts, with its cache built first). Each round runs every program once, in an order that
rotates from round to round, after one warm-up round. "Painted" is the time
from start until the main window has drawn itself on the screen; "peak" is the
program's peak resident memory at that moment and "CPU" the processor time its
threads have used by then, which moves less than the clock on a busy machine.
The ratios are the medians of the ratios taken within each round, so that a
slow moment of a shared machine weighs on both sides of a ratio alike. Prints the machine's load average
before and after, since other work on the machine moves the figures.

--baseline runs a demo_hindi from another build (an earlier commit, say) in
the same rounds, as a fifth program, so that a change is measured against
what it changes rather than across runs at different moments."""

import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from harness.desktop import Desktop
from harness.editions import SOURCE_DIR as ROOT

args = [a for a in sys.argv[1:] if a not in ("--no-build", "--installed")]
installed = "--installed" in sys.argv
baseline = None
if "--baseline" in args:
    at = args.index("--baseline")
    if at + 1 >= len(args):
        sys.exit("--baseline needs a build dir")
    baseline = os.path.join(os.path.abspath(args[at + 1]), "demo_hindi")
    if not os.access(baseline, os.X_OK):
        sys.exit("no demo_hindi to run in " + os.path.dirname(baseline))
    del args[at:at + 2]
build = os.path.abspath(args[0] if args else os.path.join(ROOT, "build"))
rounds = int(args[1]) if len(args) > 1 else 50
if "--no-build" not in sys.argv:
    subprocess.run(["cmake", "--build", build, "--target", "demo_hindi", "bench_startup_floor",
                    "bench_startup_bare", "bench_startup_text", "bench_startup_probe", "orvana_fonts"],
                   check=True, stdout=subprocess.DEVNULL)

DEMO = "demo_hindi"
programs = {DEMO: os.path.join(build, "demo_hindi"),
            "floor": os.path.join(build, "bench", "bench_startup_floor"),
            "bare window": os.path.join(build, "bench", "bench_startup_bare"),
            "text window": os.path.join(build, "bench", "bench_startup_text")}
if baseline:
    programs["baseline"] = baseline
names = list(programs)


def load():
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def probe(path, env):
    out = subprocess.run([os.path.join(build, "bench", "bench_startup_probe"), path], env=env,
                         capture_output=True, text=True, check=True).stdout.split()
    mapped, painted, peak, cpu = (float(v) for v in out)
    return mapped, painted, peak, cpu


def installed_environment(base, scratch):
    """The environment of an installed program: the system's fontconfig
    configuration, and the display fonts in a user font folder it reads."""
    env = dict(base, XDG_DATA_HOME=os.path.join(scratch, "data"),
               XDG_CACHE_HOME=os.path.join(scratch, "cache"))
    env.pop("FONTCONFIG_FILE", None)
    fonts = os.path.join(env["XDG_DATA_HOME"], "fonts")
    os.makedirs(fonts)
    for font in glob.glob(os.path.join(build, "fonts", "*.ttf")):
        shutil.copy(font, fonts)
    subprocess.run(["fc-cache", fonts], env=env, check=True)
    return env


results = []  # one {name: (mapped, painted, peak, cpu)} per round
print("load average before: %s" % load())
print("configuration: %s" % ("installed (system fontconfig, fonts in a user font folder)"
                             if installed else "the build's fonts.conf"))
scratch = tempfile.mkdtemp(prefix="orvana-startup-")
with Desktop(os.path.join(build, "artifacts", "bench")) as desktop:
    if installed:
        env = installed_environment(desktop.env, scratch)
    else:
        env = dict(desktop.env, FONTCONFIG_FILE=os.path.join(build, "fonts", "fonts.conf"))
    for round_number in range(rounds + 1):
        shift = round_number % len(names)
        measured = {name: probe(programs[name], env) for name in names[shift:] + names[:shift]}
        if round_number > 0:
            results.append(measured)
shutil.rmtree(scratch, ignore_errors=True)
print("load average after:  %s" % load())

print("%d rounds, medians:" % rounds)
for name in names:
    mapped, painted, peak, cpu = (statistics.median(r[name][i] for r in results)
                                  for i in range(4))
    print("  %-12s mapped %6.1f ms   painted %6.1f ms   peak RSS %6.1f MiB   CPU %6.1f ms"
          % (name, mapped, painted, peak / 1024, cpu))
print("medians of the ratios within each round (demo_hindi / other):")
for name in names[1:]:
    time_ratio = statistics.median(r[DEMO][1] / r[name][1] for r in results)
    memory_ratio = statistics.median(r[DEMO][2] / r[name][2] for r in results)
    difference = statistics.median(r[DEMO][1] - r[name][1] for r in results)
    cpu_ratio = statistics.median(r[DEMO][3] / r[name][3] for r in results)
    cpu_difference = statistics.median(r[DEMO][3] - r[name][3] for r in results)
    print("  / %-12s painted %.3fx (%+.1f ms)   peak memory %.3fx   CPU %.3fx (%+.1f ms)"
          % (name, time_ratio, difference, memory_ratio, cpu_ratio, cpu_difference))
