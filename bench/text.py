"""Throughput of orvana-text on the dictionaries' word lists, against iconv.

usage: bench/text [build dir] [--rounds N] [--scales 1,10,100] [--baseline PROGRAM]

For each script, the words of its aspell dictionaries (harness.dictionaries:
Hindi and Marathi for Devanagari, Punjabi, Gujarati), one a line, are the
UTF-8 input of type; what type --keep makes of them is the display-font
input of read. Each input is repeated 1, 10 and 100 times, so that the time
per megabyte shows whether the time is linear in the input. The floor is
iconv -f latin1 -t utf-8 on the same bytes: a pure byte transcoder, which
does what read does minus the reading. Every run writes a file in the same
scratch folder (orvana-text with -o, iconv through its standard output), and
is measured by the processor time it used (user and system), steadier than
the clock on a busy machine; the median of the rounds, which interleave the
three programs. With --baseline, another orvana-text (an older build's) runs
in each round too, on the same inputs, so that the two compare at the same
load: its figures follow in columns of their own.
"""

import argparse
import collections
import os
import statistics
import subprocess
import tempfile

from harness.dictionaries import DICTIONARIES, words_of


def cpu_seconds(command, output):
    """The processor time a command used, its standard output to a file."""
    with open(output, "wb") as sink:
        process = subprocess.Popen(command, stdout=sink, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit(f"{' '.join(command)}: status {process.returncode}")
    return usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scales", default="1,10,100")
    parser.add_argument("--baseline", help="another orvana-text to run in the same rounds")
    args = parser.parse_args()
    command = os.path.join(os.path.abspath(args.build), "text", "orvana-text")
    scales = [int(scale) for scale in args.scales.split(",")]

    words = collections.defaultdict(list)
    for dictionary, package, script in DICTIONARIES:
        words[script] += words_of(dictionary, package)

    print(f"load average at the start: {os.getloadavg()[0]:.1f}, orvana-text: {command}")
    programs = {"": command}
    if args.baseline:
        programs["baseline "] = os.path.abspath(args.baseline)
        print(f"baseline: {programs['baseline ']}")
    baseline_header = ("| baseline type | baseline read | baseline read / iconv "
                       if args.baseline else "")
    print("| Script | Scale | Input | type | read | iconv on type's input | iconv on read's input "
          "| type, s/MB | read, s/MB | read / iconv " + baseline_header + "|")
    print("|---|---|---|---|---|---|---|---|---|---|" + ("---|" * 3 if args.baseline else ""))
    with tempfile.TemporaryDirectory(prefix="orvana-bench-text-") as scratch:
        for script, script_words in words.items():
            unicode = "".join(word + "\n" for word in script_words).encode("utf-8")
            typed = subprocess.run([command, "type", "--keep", "--script", script], input=unicode,
                                   capture_output=True, check=True).stdout
            for scale in scales:
                given = os.path.join(scratch, "unicode.txt")
                stored = os.path.join(scratch, "display.txt")
                with open(given, "wb") as file:
                    file.write(unicode * scale)
                with open(stored, "wb") as file:
                    file.write(typed * scale)
                out = os.path.join(scratch, "out.txt")
                runs = collections.defaultdict(list)
                for _ in range(args.rounds):
                    for prefix, program in programs.items():
                        runs[prefix + "type"].append(cpu_seconds(
                            [program, "type", "--keep", "--script", script, given, "-o", out],
                            os.devnull))
                        runs[prefix + "read"].append(cpu_seconds(
                            [program, "read", "--script", script, stored, "-o", out], os.devnull))
                    runs["iconv type"].append(cpu_seconds(
                        ["iconv", "-f", "latin1", "-t", "utf-8", given], out))
                    runs["iconv read"].append(cpu_seconds(
                        ["iconv", "-f", "latin1", "-t", "utf-8", stored], out))
                median = {name: statistics.median(times) for name, times in runs.items()}
                megabytes = {"type": len(unicode) * scale / 1e6, "read": len(typed) * scale / 1e6}

                def rate(name, size):
                    return f"{size / median[name]:.1f} MB/s" if median[name] > 0 else "too fast"

                def ratio(name):
                    return (f"{median[name] / median['iconv read']:.1f}x"
                            if median["iconv read"] > 0 else "-")

                baseline = (f"| {rate('baseline type', megabytes['type'])} "
                            f"| {rate('baseline read', megabytes['read'])} "
                            f"| {ratio('baseline read')} " if args.baseline else "")
                print(f"| {script} | {scale}x | {megabytes['type']:.1f} MB UTF-8, "
                      f"{megabytes['read']:.1f} MB bytes | {rate('type', megabytes['type'])} "
                      f"| {rate('read', megabytes['read'])} "
                      f"| {rate('iconv type', megabytes['type'])} "
                      f"| {rate('iconv read', megabytes['read'])} "
                      f"| {median['type'] / megabytes['type']:.4f} "
                      f"| {median['read'] / megabytes['read']:.4f} | {ratio('read')} {baseline}|",
                      flush=True)


if __name__ == "__main__":
    main()
