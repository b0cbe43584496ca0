"""What the Wine benchmarks share: a throw-away prefix set up as the Wine
tests set theirs up (tests/windows) at a given display scale, with
demo_hindi's folder from the Windows build copied into it, benchmark
programs beside it so that they load the same Qt libraries and plugin, and
the display font installed."""

import contextlib
import json
import os
import shutil
import tempfile

from harness.desktop import Desktop
from harness.wine_prefix import WinePrefix


def demo_hindi_entry(build):
    """demo_hindi's deliverables entry, or None without a Windows build."""
    deliverables = os.path.join(build, "deliverables", "deliverables.json")
    if not os.path.isfile(deliverables):
        return None
    with open(deliverables, encoding="utf-8") as file:
        return {entry["program"]: entry for entry in json.load(file)}["demo_hindi"]


@contextlib.contextmanager
def wine_desktop(name, dpi):
    """A virtual desktop and a new prefix at the given dots per inch, both
    gone afterwards."""
    with tempfile.TemporaryDirectory(prefix=name + "-") as work, \
            Desktop(os.path.join(work, "artifacts")) as desktop:
        prefix = WinePrefix(os.path.join(work, "prefix"), desktop.env)
        try:
            prefix.create()
            prefix.set_dpi(dpi)
            yield desktop, prefix
        finally:
            prefix.shutdown()


def demo_folder(prefix, build, entry, benchmarks):
    """Copies demo_hindi's folder into the prefix with the named benchmark
    programs of the build beside it, installs the display font, and
    returns the folder."""
    folder = os.path.join(prefix.drive_c, "demo_hindi")
    shutil.copytree(entry["folder"], folder)
    for program in benchmarks:
        shutil.copy(os.path.join(build, program + ".exe"), folder)
    prefix.install_display_fonts(folder, entry["family"])
    return folder
