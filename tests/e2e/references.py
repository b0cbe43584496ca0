"""Screenshots compared with the pictures stored in tests/e2e/references/.

A picture differs from its reference when more than LIMIT of its pixels
differ by more than THRESHOLD in any colour channel. The programs draw the
same pixels on every run on the same system (a virtual display, no
animation, the focus on a button that shows no caret), so the tolerance is
there only for anti-aliasing that another FreeType or Qt patch release may
shade one step differently. It is far below what a lost caption line costs:
the smallest caption line on these windows has more than a thousand inked
pixels, LIMIT allows 0.05% of the client area (about 480 pixels).

To store new references after a change that is meant to change the pictures,
run the test with ORVANA_UPDATE_REFERENCES=1 and review the pictures.
"""

import os

from PIL import Image, ImageChops

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "references")
THRESHOLD = 48
LIMIT = 0.0005


def differing_pixels(picture, reference):
    difference = ImageChops.difference(picture, reference).convert("L")
    return sum(difference.point(lambda value: 255 if value > THRESHOLD else 0)
               .histogram()[255:]), difference


def compare(picture, name, artifacts):
    """Compares the picture with the stored reference of this name; keeps
    the picture and, when they differ, a picture of the difference."""
    path = os.path.join(FOLDER, name + ".png")
    picture = picture.convert("RGB")
    picture.save(os.path.join(artifacts, name + "-client.png"))
    if os.environ.get("ORVANA_UPDATE_REFERENCES") == "1":
        os.makedirs(FOLDER, exist_ok=True)
        picture.save(path, optimize=True)
        print("%s: reference stored in %s" % (name, path))
        return
    assert os.path.exists(path), "no reference picture %s" % path
    reference = Image.open(path).convert("RGB")
    assert picture.size == reference.size, \
        "%s: %r, the reference is %r" % (name, picture.size, reference.size)
    count, difference = differing_pixels(picture, reference)
    allowed = int(LIMIT * picture.size[0] * picture.size[1])
    if count > allowed:
        difference.save(os.path.join(artifacts, name + "-difference.png"))
    assert count <= allowed, "%s: %d pixels differ from the reference (at most %d may)" % (
        name, count, allowed)
    print("%s: %d pixels differ from the reference (at most %d may)" % (name, count, allowed))
