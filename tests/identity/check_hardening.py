"""Checks that each program and the command orvana-text, as installed, is a
hardened ELF executable: position-independent, with full RELRO (a read-only
relocation segment and every symbol bound at start-up), a stack that is not
executable, and built with the stack protector and with fortified C library
calls.

The properties are read with readelf from the installed files, so that a
build or install change that drops one fails here.

Usage (ORVANA_BUILD_DIR, ORVANA_CMAKE and ORVANA_CXX name the build tree,
cmake and the C++ compiler):
  check_hardening.py Installed   install the programs and check them
  check_hardening.py Checker     check the checker against two small programs,
                                 one built hardened, one not
"""

import os
import re
import subprocess
import unittest
import tempfile

from harness import editions
from harness.editions import BUILD_DIR
from harness.testing import TestCase


def readelf(path, *options):
    return subprocess.run(["readelf", "-W", *options, path], check=True, capture_output=True,
                          text=True).stdout


def properties(path):
    """What readelf shows of the hardening, as {property: held}."""
    header = readelf(path, "--file-header")
    segments = readelf(path, "--program-headers")
    dynamic = readelf(path, "--dynamic")
    symbols = readelf(path, "--dyn-syms")

    flags = " ".join(re.findall(r"\((?:FLAGS|FLAGS_1)\)\s+Flags:\s*(.*)", dynamic))
    stack = re.search(r"^\s*GNU_STACK\s.*\s([RWE ]{3})\s+0x[0-9a-f]+$", segments, re.MULTILINE)
    imported = set(re.findall(r"\sUND\s+([^\s@]+)", symbols))
    return {
        "position-independent": "DYN (" in header and "PIE" in flags.split(),
        "read-only relocations": re.search(r"^\s*GNU_RELRO\s", segments, re.MULTILINE) is not None,
        "bound at start-up": "BIND_NOW" in flags.split() or "NOW" in flags.split(),
        "non-executable stack": stack is not None and "E" not in stack.group(1),
        "stack protector": "__stack_chk_fail" in imported,
        "fortified calls": any(name.endswith("_chk") and name != "__stack_chk_fail"
                               for name in imported),
    }


def check_installed(checks, build_dir, cmake):
    editions.require_tools("readelf", package="binutils")
    with tempfile.TemporaryDirectory(prefix="orvana-hardening-") as prefix:
        # Each program in its component, and the command orvana-text in its own.
        installed = [(edition.program, edition.program)
                     for edition in editions.identities(build_dir)] + [("orvana-text", "text")]
        for program, component in installed:
            subprocess.run([cmake, "--install", build_dir, "--component", component,
                            "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
            binary = os.path.join(prefix, "bin", program)
            if not checks.expect(os.path.isfile(binary), f"{program}: not installed as {binary}"):
                continue
            held = properties(binary)
            for name, ok in held.items():
                checks.expect(ok, f"{program}: {name}")
            print(f"{program}: " + ", ".join(f"{name} {'yes' if ok else 'NO'}"
                                             for name, ok in held.items()))


# Reads a file name from the command line into a buffer whose size only the
# run knows, so that a fortified build checks the copy at run time.
SAMPLE = r"""
#include <cstdio>
#include <cstdlib>
#include <cstring>
int main(int argc, char **argv)
{
    char *buffer = static_cast<char *>(std::malloc(static_cast<std::size_t>(argc) * 8));
    char local[64];
    std::strcpy(buffer, argc > 1 ? argv[1] : "x");
    std::snprintf(local, sizeof local, "%s", argv[0]);
    std::printf("%s %s\n", buffer, local);
    std::free(buffer);
    return 0;
}
"""

HARDENED = ["-O2", "-fPIE", "-pie", "-fstack-protector-strong", "-U_FORTIFY_SOURCE",
            "-D_FORTIFY_SOURCE=2", "-Wl,-z,relro,-z,now", "-Wl,-z,noexecstack"]
BARE = ["-O0", "-fno-PIE", "-no-pie", "-fno-stack-protector", "-U_FORTIFY_SOURCE",
        "-Wl,-z,norelro,-z,lazy", "-Wl,-z,execstack"]


def self_test(checks, compiler):
    with tempfile.TemporaryDirectory(prefix="orvana-hardening-") as folder:
        source = os.path.join(folder, "sample.cpp")
        with open(source, "w", encoding="utf-8") as file:
            file.write(SAMPLE)
        for name, flags, expected in (("hardened", HARDENED, True), ("bare", BARE, False)):
            binary = os.path.join(folder, name)
            subprocess.run([compiler, *flags, source, "-o", binary], check=True)
            for property_name, held in properties(binary).items():
                checks.expect(held == expected,
                              f"{name} sample: {property_name} read as {held}, built {expected}")


class Installed(TestCase):
    def test_programs_are_hardened(self):
        check_installed(self, BUILD_DIR, os.environ["ORVANA_CMAKE"])


class Checker(TestCase):
    def test_hardened_and_bare_samples(self):
        self_test(self, os.environ["ORVANA_CXX"])


if __name__ == "__main__":
    unittest.main()
