"""The editions a build adds, for scripts and tests.

The build writes its list of editions to editions.json in the build tree:
each entry is one edition's data file, editions/<edition>.json, in the order
the editions are added. The product's data, shared by every edition, is
editions/product.json beside this file. Standard library only.
"""

import json
import os

EDITIONS_DIR = os.path.dirname(os.path.abspath(__file__))


def editions(build_dir):
    """The editions the build in build_dir adds, as their data: a list of
    dicts with "edition", "program", "font" and the rest."""
    return read(os.path.join(build_dir, "editions.json"))


def read(path):
    """The editions of the list at path, as the build writes it."""
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except FileNotFoundError:
        raise SystemExit(f"{path} is missing: configure the build tree first") from None


def programs(build_dir):
    """The programs the build makes, one per edition, in order."""
    return [edition["program"] for edition in editions(build_dir)]


def by_program(build_dir):
    """Each edition's data under its program's name."""
    return {edition["program"]: edition for edition in editions(build_dir)}


def product():
    """The product, its release and its maker (editions/product.json)."""
    with open(os.path.join(EDITIONS_DIR, "product.json"), encoding="utf-8") as file:
        return json.load(file)
