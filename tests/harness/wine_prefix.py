"""A throw-away Wine prefix set up as a Windows 10 machine would be for the
programs: Wine's own fonts as the system fonts, with a stand-in for the one
Windows font the programs name that Wine lacks, and no other, a display font
installed the way a user or the installer installs it. Every Wine process of
the prefix, wineserver included, is ended through the prefix when it is shut
down, and nothing is written outside the prefix."""

import glob
import os
import re
import shutil
import subprocess

from harness import english_outline, processes

WINE = shutil.which("wine") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
FONTS_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"


# A fontconfig configuration that lists no fonts. Wine adds every font
# fontconfig knows to the system fonts; a Windows machine has only the fonts
# in its Fonts folder, so a font the installer failed to install must be
# missing, and the English captions must be drawn with Windows' fonts.
NO_HOST_FONTS = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>%s</cachedir>
</fontconfig>
"""


class WinePrefix:
    def __init__(self, path, display_env):
        self.path = path
        env = dict(display_env)
        # The Linux programs' platform choice would send Qt for Windows
        # looking for a plugin it does not have.
        env.pop("QT_QPA_PLATFORM", None)
        fonts_conf = os.path.join(path, "no-host-fonts.conf")
        env.update(WINEPREFIX=path, WINEARCH="win64", WINEDEBUG="-all",
                   FONTCONFIG_FILE=fonts_conf,
                   # An offline prefix must not ask for Mono or Gecko, and
                   # Wine's menu builder would write the Start-menu entries
                   # into this user's desktop menus.
                   WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.env = env
        self._fonts_conf = fonts_conf

    def _write_fonts_conf(self):
        os.makedirs(self.path, exist_ok=True)
        with open(self._fonts_conf, "w", encoding="utf-8") as file:
            file.write(NO_HOST_FONTS % os.path.join(self.path, "fontconfig-cache"))

    @property
    def drive_c(self):
        return os.path.join(self.path, "drive_c")

    @property
    def fonts_folder(self):
        return os.path.join(self.drive_c, "windows", "Fonts")

    def run(self, *args, timeout=120):
        self._write_fonts_conf()
        return subprocess.run([WINE] + list(args), env=self.env, capture_output=True,
                              text=True, errors="replace", timeout=timeout)

    def start(self, desktop, *args):
        """Starts a Windows program on the desktop, which ends it by pid."""
        self._write_fonts_conf()
        process = processes.start([WINE] + list(args), env=dict(self.env),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        desktop.processes.append(process)
        return process

    def create(self):
        """A new prefix reporting Windows 10, which Qt 6 needs (Wine's
        default, Windows 7, is too old for it)."""
        shutil.rmtree(self.path, ignore_errors=True)
        result = self.run("wineboot", "--init", timeout=300)
        if result.returncode != 0:
            raise RuntimeError("wineboot failed: " + result.stderr[-2000:])
        self.shutdown()
        result = self.run("reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/d", "win10", "/f")
        if result.returncode != 0:
            raise RuntimeError("could not set the Windows version: " + result.stderr[-2000:])
        # This Wine does not list its own fonts to programs unless they lie
        # in the Fonts folder, and without them there is no dialog font. The
        # bitmap fonts are among them: "MS Sans Serif" is one.
        os.makedirs(self.fonts_folder, exist_ok=True)
        for font in glob.glob("/usr/share/wine/fonts/*.ttf") + glob.glob("/usr/share/wine/fonts/*.fon"):
            shutil.copy(font, self.fonts_folder)
        # Windows' outline "Microsoft Sans Serif", which Wine lacks, drawn
        # from Wine's bitmap "MS Sans Serif".
        for bold, (file_name, name) in english_outline.FACES.items():
            english = os.path.join(self.path, file_name)
            english_outline.build(english, bold)
            self.install_font(english, name)
            os.remove(english)
        self.shutdown()

    def set_dpi(self, dpi):
        """The display scale a user picks in Windows' settings: 96 dots per
        inch is 100 %, 120 is 125 % and 144 is 150 %. Programs started
        afterwards see it."""
        result = self.run("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                          "/t", "REG_DWORD", "/d", str(dpi), "/f")
        if result.returncode != 0:
            raise RuntimeError("could not set the display scale: " + result.stderr[-2000:])
        self.shutdown()

    def install_font(self, path, name):
        """What a user does to load a font: copy it to the Fonts folder and
        register it under its name."""
        shutil.copy(path, self.fonts_folder)
        result = self.run("reg", "add", FONTS_KEY, "/v", name + " (TrueType)",
                          "/d", os.path.basename(path), "/f")
        if result.returncode != 0:
            raise RuntimeError("could not register " + path + ": " + result.stderr[-2000:])

    def install_display_fonts(self, folder, family):
        """Installs both weights of an edition's display font from the
        font folder its program folder and zip carry."""
        for weight, suffix in (("Regular", ""), ("Bold", " Bold")):
            self.install_font(os.path.join(folder, "font", "%s-%s.ttf" % (family, weight)), family + suffix)

    def registry_value(self, key, name):
        result = self.run("reg", "query", key, "/v", name)
        for line in result.stdout.splitlines():
            match = re.match(r"\s+(.*?)\s+REG_\w+\s+(.*)$", line)
            if match and match.group(1) == name:
                return match.group(2).strip()
        return None

    def windows_path(self, unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def wineserver(self):
        """The process id of the prefix's wineserver, found by the prefix
        in its environment."""
        wanted = ("WINEPREFIX=" + self.path).encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/comm" % entry, encoding="utf-8") as comm:
                    if not comm.read().startswith("wineserver"):
                        continue
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if wanted in environ.read().split(b"\0"):
                        return int(entry)
            except OSError:
                continue
        raise RuntimeError("no wineserver runs for " + self.path)

    def wait_until_idle(self, timeout=60):
        """Waits until every process of the prefix has ended, as an
        uninstaller's last steps may outlast the process that was started."""
        subprocess.run([WINESERVER, "-w"], env=self.env, capture_output=True, timeout=timeout)

    def shutdown(self):
        """Ends every process of the prefix, wineserver last, and waits."""
        subprocess.run([WINESERVER, "-k"], env=self.env, capture_output=True, timeout=60)
        subprocess.run([WINESERVER, "-w"], env=self.env, capture_output=True, timeout=60)
