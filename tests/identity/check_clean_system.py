"""The Debian packages on a clean system, as a new user meets them: built
with cpack from the build tree, installed with apt (dependencies and
recommended packages from the archive) into a fresh minimal Debian 12 root,
each program started from its installed desktop entry's Exec line on a
virtual desktop, its captions read back from the screen as its script, Quit
ending it with status 0; then apt-get purge, after which no file of ours may
be left, nor any mention of us in what the packages' triggers rewrote (font
caches, icon caches, desktop databases).

The root is made with mmdebstrap from the archive the machine's apt uses and
kept in the cache (harness/debian_root.py), with the package files apt
downloads into it, so that a second run downloads only what changed.

usage: ORVANA_BUILD_DIR=<build dir> check_clean_system.py
       (as root: it installs into the root with apt and dpkg)"""

import collections
import configparser
import os
import shlex
import shutil
import subprocess
import sys
import time
import types
import unittest

from harness import caption_ocr, debian_root, editions
from harness.desktop import Desktop
from harness.editions import BUILD_DIR, SOURCE_DIR
from harness.main_window import MainWindowOnScreen
from harness.processes import end, end_tree, expect_exit, start
from harness.testing import TestCase

HERE = os.path.dirname(os.path.abspath(__file__))
ARTIFACTS = os.path.join(BUILD_DIR, "artifacts", "packaging", "clean-system")
# Where a tmpfs is mounted for the run's root; unmounted and removed when
# the run ends.
ROOTS = os.path.join(BUILD_DIR, "debian-root")
MAIN_TITLE = "Orvan 1.5"

# What the comparison of the root before and after leaves out: the kernel's
# and bubblewrap's file systems, and apt's and dpkg's own records, caches and
# logs, which tell what happened and are not files of a package.
NOT_COMPARED = (
    "proc", "sys", "dev", "tmp", "run", "var/cache/apt", "var/lib/apt", "var/log",
    "var/cache/debconf", "var/cache/ldconfig", "var/lib/dpkg/status", "var/lib/dpkg/status-old",
    "var/lib/dpkg/available", "var/lib/dpkg/lock", "var/lib/dpkg/lock-frontend",
    "var/lib/dpkg/triggers/Lock",
)
# Files larger than this are not searched for our names: no cache a trigger
# writes comes near it.
LARGEST_SEARCHED = 64 << 20


def listing(root):
    """{path relative to the root: (is a directory, mtime)} of everything
    compared."""
    found = {}
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        relative = "" if relative == "." else relative + "/"
        folders[:] = [name for name in folders if relative + name not in NOT_COMPARED]
        for name in folders + files:
            path = relative + name
            if path in NOT_COMPARED:
                continue
            status = os.lstat(os.path.join(folder, name))
            found[path] = (name in folders, status.st_mtime)
    return found


def merged_path(root, path):
    """The path as the walk of the root finds it: Debian 12 keeps /bin, /lib
    and /sbin as links into /usr, while dpkg lists many files under the
    old names."""
    first, _, rest = path.lstrip("/").partition("/")
    link = os.path.join(root, first)
    if rest and os.path.islink(link):
        target = os.readlink(link)
        if not target.startswith("/"):
            return "/" + target.rstrip("/") + "/" + rest
    return path


def held_by_packages(root):
    """Every path a package installed in the root holds, from dpkg's lists."""
    info = os.path.join(root, "var", "lib", "dpkg", "info")
    held = set()
    for name in os.listdir(info):
        if name.endswith(".list"):
            with open(os.path.join(info, name), encoding="utf-8", errors="replace") as listed:
                held.update(merged_path(root, line.rstrip("\n")) for line in listed)
    return held


# What the build packages besides one package per program.
SHARED_PACKAGES = ["fonts-orvana", "orvana-text"]


def our_packages(data):
    return [edition["package"] for edition in data] + SHARED_PACKAGES


def markers(data):
    """Lower-case names that only a file of ours, or a record of one, holds."""
    names = {"orvana", *SHARED_PACKAGES}
    for edition in data:
        names |= {edition["program"], edition["package"], edition["appId"],
                  edition["font"]["family"]}
    return sorted(name.lower().encode() for name in names)


def mentions_us(path, names):
    if any(name in path.lower().encode() for name in names):
        return True
    if not os.path.isfile(path) or os.path.islink(path) or os.path.getsize(path) > LARGEST_SEARCHED:
        return False
    with open(path, "rb") as file:
        content = file.read().lower()
    return any(name in content for name in names)


def exec_argv(desktop_file):
    """The command of a desktop entry's Exec line, its field codes (%f, %U
    and the like) left out, as a launcher starting it with no files would."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    line = entry["Desktop Entry"]["Exec"]
    unescaped = line.replace("\\s", " ").replace("\\\\", "\\")
    argv = []
    for word in shlex.split(unescaped):
        if len(word) == 2 and word[0] == "%" and word[1] != "%":
            continue
        argv.append(word.replace("%%", "%"))
    return argv


class Phases:
    """How long each part of the run took, printed at the end."""

    def __init__(self):
        self.times = []
        self.last = self.first = time.monotonic()

    def done(self, what):
        now = time.monotonic()
        self.times.append((what, now - self.last))
        self.last = now

    def report(self):
        for what, seconds in self.times:
            print("%-40s %6.1f s" % (what, seconds))
        print("%-40s %6.1f s" % ("in all", time.monotonic() - self.first))


class CleanSystem(TestCase):
    def test_sources(self):
        """The archive's suites are read from both formats of apt's
        sources, a stanza with several suites giving one source per suite
        (a sources.list line takes one suite only)."""
        cases = (
            ("a.sources",
             "Types: deb deb-src\nURIs: http://a.example/debian\nSuites: bookworm bookworm-updates\n"
             "Components: main contrib\nSigned-By: /usr/share/keyrings/k.gpg\n\n"
             "Types: deb\nURIs: http://b.example/debian\nSuites: bookworm\nComponents: main\n"
             "Enabled: no\n\n"
             "Types: deb-src\nURIs: http://c.example/debian\nSuites: bookworm\nComponents: main\n",
             ["deb [signed-by=/usr/share/keyrings/k.gpg] http://a.example/debian bookworm main contrib",
              "deb [signed-by=/usr/share/keyrings/k.gpg] http://a.example/debian bookworm-updates "
              "main contrib"]),
            ("a.list",
             "# deb http://old.example/debian bookworm main\n"
             "deb [arch=amd64 signed-by=/k.gpg] http://a.example/debian/ bookworm-security main\n"
             "deb-src http://a.example/debian bookworm main\n",
             ["deb [signed-by=/k.gpg] http://a.example/debian bookworm-security main"]),
        )
        for path, text, lines in cases:
            with self.subTest(path):
                self.assertEqual([source.line() for source in debian_root.parse_sources(path, text)],
                                 lines)

    def test_unreachable_archive(self):
        """An archive that cannot be reached stops the run with a message
        that says so and names it."""
        source = debian_root.Source("http://127.0.0.1:9/debian", "bookworm", ["main"])
        with self.assertRaises(debian_root.ArchiveUnreachable) as caught:
            debian_root.check_archive([source])
        message = str(caught.exception)
        self.assertIn("http://127.0.0.1:9/debian", message)
        self.assertIn("cannot be reached", message)

    def test_packages(self):
        phases = Phases()
        data = editions.editions(BUILD_DIR)
        try:
            sources = debian_root.host_sources()
            debian_root.check_archive(sources)
        except debian_root.ArchiveUnreachable as error:
            self.fail("The Debian archive cannot be reached: %s" % error)
        # What an earlier run left for reading goes, so that every log is
        # this run's.
        shutil.rmtree(ARTIFACTS)
        os.makedirs(ARTIFACTS)
        log = os.path.join(ARTIFACTS, "apt.log")
        packaged = os.path.join(ARTIFACTS, "packages")

        debian_root.private_tmpfs(ROOTS)
        try:
            with Desktop(ARTIFACTS) as desktop, \
                    debian_root.RootCache(sources, debian_root.host_apt_options()) as cache, \
                    debian_root.DebianRoot(cache, ROOTS) as root:
                packages = self.prepare(cache, root, packaged, log, phases)
                self.assertEqual(len(packages), len(our_packages(data)), packages)
                self.install_run_and_purge(root, desktop, data, packages, packaged, log, phases)
        finally:
            debian_root.unmount(ROOTS)
        self.assertFalse(os.path.exists(ROOTS), "left in the build tree: " + ROOTS)
        phases.report()

    def prepare(self, cache, root, packaged, log, phases):
        """Makes the packages with cpack while the root is made or unpacked
        and apt's lists in it are brought up to date (which mostly waits on
        the network); returns the packages' paths."""
        cpack = start([os.path.join(HERE, "make_packages"), BUILD_DIR, packaged],
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            if not cache.fresh():
                cache.make(root.folder, log)
                phases.done("making the root (mmdebstrap)")
            root.unpack()
            root.run(["apt-get", "update", "--error-on=any"], log)
            phases.done("unpacking and updating the root")
            printed, said = cpack.communicate()
            phases.done("waiting for cpack")
        finally:
            if cpack.poll() is None:
                end_tree(cpack.pid, "cpack")
            end(cpack)
        self.assertEqual(cpack.returncode, 0, said)
        return printed.split()

    def install_run_and_purge(self, root, desktop, data, packages, packaged, log, phases):
        before = listing(root.path)
        installed_at = time.time()
        names = [debian_root.PACKAGES_INSIDE + "/" + os.path.basename(path) for path in packages]
        root.run(["apt-get", "install", "-y", "-o", "Dpkg::Options::=--force-unsafe-io"] + names,
                 log, packages=packaged)
        ours = self.files_of(root, our_packages(data))
        phases.done("installing the packages")

        for edition in data:
            with self.subTest(edition["program"]):
                self.start_from_desktop_entry(root, desktop, edition)
        phases.done("starting and quitting the programs")

        root.run(["apt-get", "purge", "-y"] + our_packages(data), log)
        self.check_nothing_left(root, before, ours, installed_at, markers(data))
        # Package files no longer in the archive leave the cache.
        root.run(["apt-get", "autoclean"], log)
        phases.done("purging and comparing")

    def files_of(self, root, packages):
        """Every path the installed packages hold, as the root's dpkg lists
        them."""
        paths = []
        for package in packages:
            printed, status = root.output(["dpkg-query", "-L", package])
            listed = [line for line in printed.splitlines() if line.startswith("/") and line != "/."]
            self.assertEqual(status, 0, "dpkg-query -L " + package)
            self.assertTrue(listed, package + " holds no file")
            paths += [merged_path(root.path, path) for path in listed]
        return paths

    def start_from_desktop_entry(self, root, desktop, edition):
        program = edition["program"]
        printed, _status = root.output(["dpkg-query", "-L", edition["package"]])
        entries = [line for line in printed.splitlines()
                   if line.startswith("/usr/share/applications/") and line.endswith(".desktop")]
        self.assertEqual(len(entries), 1, "desktop entries of %s: %s" % (edition["package"], entries))
        argv = exec_argv(root.inside(entries[0]))
        print("%s: Exec=%s" % (entries[0], " ".join(argv)))
        process = desktop.start(root.command(argv, display=desktop.env["DISPLAY"]),
                                log=program + ".log")
        try:
            try:
                main = MainWindowOnScreen(desktop, types.SimpleNamespace(pid=None), title=MAIN_TITLE)
            except AssertionError:
                if process.poll() is not None:
                    with open(os.path.join(ARTIFACTS, program + ".log"), encoding="utf-8",
                              errors="replace") as output:
                        said = output.read()[-3000:]
                    self.fail("%s ended with status %s before showing its window:\n%s"
                              % (program, process.returncode, said))
                raise
            desktop.wait_for(lambda: caption_ocr.read_captions(desktop, main, SOURCE_DIR, BUILD_DIR,
                                                               program),
                             "%s's captions to read as its script" % program, timeout=30,
                             interval=0.5)
            main.click("cmdQuit")
            expect_exit(process, program + " Quit", within=10)
        finally:
            end(process)

    def check_nothing_left(self, root, before, ours, installed_at, names):
        after = listing(root.path)
        held = held_by_packages(root.path)
        # Our own files: each one that was not there before must be gone,
        # unless a package still installed holds it (a shared folder).
        left = [path for path in ours if path.lstrip("/") not in before and path not in held
                and os.path.lexists(root.inside(path))]
        # What anything wrote since the install began (triggers rewrite
        # caches in place) or made new: nothing of it may name us.
        written = [path for path, (_folder, mtime) in after.items()
                   if path not in before or mtime >= installed_at]
        left += ["/" + path for path in written if mentions_us(os.path.join(root.path, path), names)]
        print("after purge: checked %d paths of our packages and %d paths new or rewritten "
              "since the install; of these, written by maintainer scripts and triggers, by "
              "folder:" % (len(ours), len(written)))
        by_folder = collections.Counter(
            os.path.dirname("/" + path) for path in written
            if "/" + path not in held and not path.startswith("var/lib/dpkg/"))
        for folder, count in sorted(by_folder.items()):
            print("  %s: %d" % (folder, count))
        self.assertEqual(sorted(set(left)), [], "left after apt-get purge")


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("check_clean_system: needs root, to install into the Debian root with apt and "
              "dpkg (run it as root or through sudo)")
        sys.exit(77)
    os.makedirs(ARTIFACTS, exist_ok=True)
    unittest.main()
