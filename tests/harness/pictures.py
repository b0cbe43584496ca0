"""Screenshots compared: with each other, and with the reference pictures
kept in tests/e2e/references/."""

import os
import time

from PIL import Image, ImageChops

REFERENCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                          "e2e", "references")


def region_changed(before, after, box):
    """Whether two screenshots differ inside the box."""
    return ImageChops.difference(before.crop(box), after.crop(box)).getbbox() is not None


def differing_pixels(before, after, box, threshold=48):
    """How many pixels inside the box differ between two screenshots by more
    than the threshold in some colour channel: what a change drew there, not
    a shade that anti-aliasing moved."""
    red, green, blue = ImageChops.difference(before.crop(box), after.crop(box)).split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return largest.point(lambda value: 255 if value > threshold else 0).histogram()[255]


def settled(desktop, name):
    """The screen once two screenshots taken a moment apart are the same."""
    previous = desktop.screenshot(name)
    for _ in range(50):
        time.sleep(0.2)
        current = desktop.screenshot(name)
        if ImageChops.difference(previous, current).getbbox() is None:
            return current
        previous = current
    raise AssertionError(name + ": the screen keeps changing")


def compare_with_reference(picture, name, artifacts):
    """None when the picture equals the reference of this name in every
    pixel; otherwise what differs, with the picture and a picture of the
    difference kept among the artifacts. With ORVANA_UPDATE_REFERENCES=1 the
    picture becomes the reference instead."""
    path = os.path.join(REFERENCES, name + ".png")
    picture = picture.convert("RGB")
    if os.environ.get("ORVANA_UPDATE_REFERENCES") == "1":
        os.makedirs(REFERENCES, exist_ok=True)
        picture.save(path, optimize=True)
        print("%s: reference stored in %s" % (name, path))
        return None
    if not os.path.exists(path):
        picture.save(os.path.join(artifacts, name + ".png"))
        return "%s: no reference picture %s" % (name, path)
    reference = Image.open(path).convert("RGB")
    if picture.size != reference.size:
        picture.save(os.path.join(artifacts, name + ".png"))
        return "%s: %r, the reference is %r" % (name, picture.size, reference.size)
    difference = ImageChops.difference(picture, reference)
    box = difference.getbbox()
    if box is None:
        return None
    picture.save(os.path.join(artifacts, name + ".png"))
    # Every differing pixel in full white, so that a one-step shade shows.
    red, green, blue = difference.split()
    mask = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(
        lambda value: 255 if value else 0)
    mask.save(os.path.join(artifacts, name + "-difference.png"))
    count = mask.histogram()[255]
    return "%s: %d pixels differ from the reference, within %r" % (name, count, box)
