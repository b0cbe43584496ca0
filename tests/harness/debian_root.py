"""A fresh minimal Debian 12 root to install the packages into, as a new
user's system would be: made with mmdebstrap from the Debian archive the
machine's own apt uses, kept packed in the cache between runs, and unpacked
into a scratch folder for each run. Commands run inside it through
bubblewrap, in their own mount and process namespaces, so that every mount
made for them goes when they end, however they end, and nothing inside
outlives them.

It does not decide what is installed or checked: that is the caller's."""

import ctypes
import fcntl
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from harness.processes import end, start

SUITE = "bookworm"
# Essential packages and apt: the smallest root apt can install into, so that
# everything the programs need has to come through their dependencies.
VARIANT = "apt"
# A root older than this is made afresh, so that its packages stay close to
# what a new user installs today. apt's own lists are brought up to date on
# every run.
MAX_AGE = 7 * 24 * 3600
# Options of the host's apt that the archive may need (a mirror whose
# Release files are past their Valid-Until, a proxy); the root gets the
# host's values.
ACQUIRE_OPTIONS = re.compile(
    r"^Acquire::(Check-Valid-Until|Check-Date|Retries|(https?|ftp)::(Proxy|Timeout)(::.*)?)$")
SOURCES_LIST = "/etc/apt/sources.list"
SOURCES_PARTS = "/etc/apt/sources.list.d"
PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
# Where the packages to install are shown inside the root: under /run, a
# fresh tmpfs, so that the mount point is not a file of the root.
PACKAGES_INSIDE = "/run/packages"
USER_ID = 1000
CLONE_NEWNS = 0x00020000


class ArchiveUnreachable(Exception):
    """The Debian archive could not be reached, so no root can be made."""


def cache_root():
    return os.environ.get("ORVANA_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "orvana")


class Source:
    """One suite of one archive, as one line of a sources.list."""

    def __init__(self, uri, suite, components, signed_by=None):
        self.uri = uri.rstrip("/")
        self.suite = suite
        self.components = components
        self.signed_by = signed_by

    def line(self):
        options = " [signed-by=%s]" % self.signed_by if self.signed_by else ""
        return "deb%s %s %s %s" % (options, self.uri, self.suite, " ".join(self.components))


def _deb822_stanzas(text):
    stanza, key = {}, None
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
        elif line[0] in " \t" and key:
            stanza[key] += "\n" + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip().lower()
            stanza[key] = value.strip()


def _signed_by(value):
    # A key written into the stanza itself cannot be handed on as a path;
    # the root's own keyring then checks the archive.
    return value if value and "\n" not in value else None


def parse_sources(path, text):
    """The binary-package sources of one file of apt's, in either format."""
    found = []
    if path.endswith(".sources"):
        for stanza in _deb822_stanzas(text):
            if stanza.get("enabled", "yes").lower() == "no":
                continue
            if "deb" not in stanza.get("types", "").split():
                continue
            for uri in stanza.get("uris", "").split():
                for suite in stanza.get("suites", "").split():
                    found.append(Source(uri, suite, stanza.get("components", "").split(),
                                        _signed_by(stanza.get("signed-by"))))
        return found
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        options = re.search(r"\[([^]]*)\]", line)
        words = re.sub(r"\[[^]]*\]", " ", line).split()
        if len(words) < 3 or words[0] != "deb":
            continue
        signed_by = None
        if options:
            for option in options.group(1).split():
                if option.startswith("signed-by="):
                    signed_by = option.split("=", 1)[1]
        found.append(Source(words[1], words[2], words[3:], signed_by))
    return found


def host_sources():
    """The Debian 12 suites the machine's apt installs from (bookworm,
    bookworm-updates, bookworm-security and the like)."""
    paths = [SOURCES_LIST] if os.path.exists(SOURCES_LIST) else []
    if os.path.isdir(SOURCES_PARTS):
        paths += [os.path.join(SOURCES_PARTS, name) for name in sorted(os.listdir(SOURCES_PARTS))
                  if name.endswith((".list", ".sources"))]
    found = []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            found += [source for source in parse_sources(path, file.read())
                      if source.suite == SUITE or source.suite.startswith(SUITE + "-")]
    if not found:
        raise ArchiveUnreachable(
            "the machine's apt has no Debian 12 (%s) source in %s or %s, so there is no "
            "archive to make a Debian 12 root from" % (SUITE, SOURCES_LIST, SOURCES_PARTS))
    return found


def host_apt_options():
    """The host's apt options from ACQUIRE_OPTIONS, as 'Name "value";'."""
    dump = subprocess.run(["apt-config", "dump"], capture_output=True, text=True,
                          check=True).stdout
    options = []
    for line in dump.splitlines():
        found = re.match(r'^(\S+) "(.*)";$', line)
        if found and found.group(2) and ACQUIRE_OPTIONS.match(found.group(1)):
            options.append('%s "%s";' % found.groups())
    return options


def check_archive(sources):
    """Fetches each suite's InRelease with the host's apt (its proxy and
    options); raises ArchiveUnreachable, with what apt said, if one fails."""
    for source in sources:
        url = "%s/dists/%s/InRelease" % (source.uri, source.suite)
        with tempfile.TemporaryDirectory() as scratch:
            try:
                result = subprocess.run(
                    ["/usr/lib/apt/apt-helper", "-o", "APT::Sandbox::User=root", "-o",
                     "Acquire::Retries=0", "download-file", url,
                     os.path.join(scratch, "InRelease")],
                    capture_output=True, text=True, timeout=300)
            except subprocess.TimeoutExpired:
                raise ArchiveUnreachable("the Debian archive %s (suite %s) did not answer in "
                                         "300 s" % (source.uri, source.suite)) from None
        if result.returncode != 0:
            said = [line for line in (result.stdout + result.stderr).splitlines()
                    if line.startswith(("E:", "Err:", " "))]
            raise ArchiveUnreachable(
                "the Debian archive %s (suite %s) cannot be reached, so no Debian 12 root can "
                "be made and the packages' dependencies cannot be installed. apt said:\n%s"
                % (source.uri, source.suite, "\n".join(said) or result.stderr.strip()))


def _wait(command, **options):
    """Runs a command started so that it dies with us, and ends it by its
    process id if we are interrupted while it runs. Returns its Popen."""
    process = start(command, **options)
    try:
        process.communicate()
    finally:
        end(process)
    return process


def _architecture():
    return subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()


def _mmdebstrap_version():
    return subprocess.run(["mmdebstrap", "--version"], capture_output=True, text=True,
                          check=True).stdout.strip()


class RootCache:
    """The packed roots and the package files apt downloaded, in
    <cache>/debian-root/. A root is kept under a key of everything it is made
    from (the sources, the host's apt options, the architecture, the variant
    and mmdebstrap's version), so that a change of any of them makes a new
    one. Hold it as a context manager: it locks the folder, since apt's
    download folder is shared with the root while it installs."""

    def __init__(self, sources, apt_options):
        self.sources = sources
        self.apt_options = apt_options
        self.folder = os.path.join(cache_root(), "debian-root")
        self.archives = os.path.join(self.folder, "archives")
        made_from = [_mmdebstrap_version(), VARIANT, _architecture(),
                     [source.line() for source in sources], apt_options]
        key = hashlib.sha256(json.dumps(made_from).encode()).hexdigest()[:16]
        self.tarball = os.path.join(self.folder, "%s-%s-%s.tar" % (SUITE, VARIANT, key))

    def __enter__(self):
        os.makedirs(os.path.join(self.archives, "partial"), exist_ok=True)
        self._lock = open(os.path.join(self.folder, "lock"), "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        return self

    def __exit__(self, *exc):
        self._lock.close()

    def fresh(self):
        try:
            return time.time() - os.stat(self.tarball).st_mtime < MAX_AGE
        except FileNotFoundError:
            return False

    def make(self, scratch, log):
        """Makes the root with mmdebstrap, in a mount namespace of its own
        (its mounts go with it) and with its temporary folder in scratch,
        then puts it in place of any older root."""
        partial = self.tarball + ".partial"
        command = ["unshare", "--mount", "--propagation", "private", "--",
                   "mmdebstrap", "--mode=root", "--format=tar", "--variant=" + VARIANT,
                   "--architectures=" + _architecture(), "--skip=cleanup/apt/lists"]
        command += ["--aptopt=" + option for option in self.apt_options]
        command += [SUITE, partial] + [source.line() for source in self.sources]
        env = dict(os.environ, TMPDIR=scratch)
        try:
            with open(log, "ab") as output:
                process = _wait(command, env=env, stdout=output, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)
            if process.returncode != 0:
                raise AssertionError("mmdebstrap failed with status %d; its output is in %s"
                                     % (process.returncode, log))
            for name in os.listdir(self.folder):
                if name.endswith(".tar") and name != os.path.basename(self.tarball):
                    os.remove(os.path.join(self.folder, name))
            os.replace(partial, self.tarball)
        finally:
            if os.path.isdir(partial):
                shutil.rmtree(partial)
            elif os.path.lexists(partial):
                os.remove(partial)


def private_tmpfs(folder):
    """Gives this process a mount namespace of its own and mounts a tmpfs at
    folder in it. A root unpacked and installed there is in memory (dpkg
    writes some 450 MB into it), and the mount, with everything in it, goes
    when this process and its children end, however they end: nothing can be
    left of it but the empty folder. Undo with unmount()."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNS) != 0:
        raise OSError(ctypes.get_errno(), "unshare of the mount namespace failed")
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755", "orvana-debian-root", folder],
                   check=True)


def unmount(folder):
    """Unmounts what private_tmpfs mounted and removes the folder."""
    subprocess.run(["umount", folder], check=True)
    os.rmdir(folder)


def mounts_under(folder):
    """The mount points at or below folder in our mount namespace."""
    folder = os.path.realpath(folder)
    with open("/proc/self/mountinfo", encoding="utf-8") as mountinfo:
        points = [line.split()[4].replace("\\040", " ") for line in mountinfo]
    return [point for point in points if point == folder or point.startswith(folder + "/")]


class DebianRoot:
    """One unpacked copy of a cached root, in a folder made for it (inside
    parent) and removed with everything in it when the context is left, and
    parent with it once empty."""

    def __init__(self, cache, parent):
        self.cache = cache
        self.parent = parent
        os.makedirs(parent, exist_ok=True)
        self.folder = tempfile.mkdtemp(prefix="run-", dir=parent)
        self.path = os.path.join(self.folder, "root")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        # Commands run in the root only with mounts of bubblewrap's own
        # namespaces; a mount here would mean removing through it into the
        # host.
        left = mounts_under(self.folder)
        if left:
            raise AssertionError("not removing %s: still mounted at %s" % (self.folder, left))
        shutil.rmtree(self.folder)
        try:
            os.rmdir(self.parent)
        except OSError:
            pass  # another run's root is there

    def unpack(self):
        os.makedirs(self.path)
        process = _wait(["tar", "-C", self.path, "-xf", self.cache.tarball])
        if process.returncode != 0:
            raise AssertionError("could not unpack %s" % self.cache.tarball)

    def inside(self, path):
        """The host path of a path of the root."""
        return os.path.join(self.path, path.lstrip("/"))

    def command(self, argv, packages=None, display=None):
        """The bubblewrap command that runs argv in the root: as root with
        apt's download folder shared with the cache and the package folder at
        PACKAGES_INSIDE; or, given a display, as an ordinary user with a home
        and runtime folder of its own (on tmpfs, so that nothing the program
        writes there stays in the root) and only that display's socket."""
        command = ["bwrap", "--bind", self.path, "/", "--proc", "/proc", "--dev", "/dev",
                   "--perms", "1777", "--tmpfs", "/tmp", "--tmpfs", "/run",
                   "--ro-bind", "/etc/resolv.conf", "/etc/resolv.conf",
                   "--unshare-pid", "--unshare-uts", "--die-with-parent", "--clearenv",
                   "--setenv", "PATH", PATH, "--setenv", "LANG", "C.UTF-8",
                   "--setenv", "DBUS_SESSION_BUS_ADDRESS", "disabled:"]
        if display is None:
            command += ["--bind", self.cache.archives, "/var/cache/apt/archives",
                        "--setenv", "DEBIAN_FRONTEND", "noninteractive",
                        "--setenv", "HOME", "/root"]
            if packages:
                command += ["--ro-bind", packages, PACKAGES_INSIDE]
        else:
            home, runtime = "/home/user", "/run/user/%d" % USER_ID
            socket = "/tmp/.X11-unix/X" + display.lstrip(":")
            command += ["--unshare-user", "--uid", str(USER_ID), "--gid", str(USER_ID),
                        "--tmpfs", "/home", "--dir", home, "--dir", "/run/user",
                        "--perms", "0700", "--dir", runtime, "--ro-bind", socket, socket,
                        "--setenv", "HOME", home, "--setenv", "XDG_RUNTIME_DIR", runtime,
                        "--setenv", "DISPLAY", display, "--chdir", home]
        return command + ["--"] + argv

    def run(self, argv, log, packages=None):
        """Runs argv as root in the root, its output added to log; fails with
        the end of that output if it fails."""
        with open(log, "ab") as output:
            output.write(("\n$ %s\n" % " ".join(argv)).encode())
            output.flush()
            process = _wait(self.command(argv, packages), stdout=output,
                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        if process.returncode != 0:
            with open(log, encoding="utf-8", errors="replace") as output:
                tail = output.read().splitlines()[-25:]
            raise AssertionError("%s failed in the root with status %d:\n%s"
                                 % (" ".join(argv), process.returncode, "\n".join(tail)))

    def output(self, argv):
        """What argv prints in the root (as root), and its status."""
        process = start(self.command(argv), stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, text=True)
        try:
            printed, _ = process.communicate()
        finally:
            end(process)
        return printed, process.returncode
