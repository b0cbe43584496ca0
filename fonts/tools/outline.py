"""Outline work for the display fonts: placing source glyphs, cutting contours.

An outline here is a list of TrueType contours, each a list of (x, y, onCurve)
points. Source glyphs are decomposed into that form so that every glyph of a
display font is a plain outline that no longer refers to the source font.
This module knows nothing about layouts or keys.
"""

from array import array

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates


def placed_outline(glyph_set, placements):
    """Draws source glyphs at the given (name, x, y) positions into one outline."""
    pen = TTGlyphPen(None)
    for name, x, y in placements:
        recording = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(recording)
        recording.replay(TransformPen(pen, (1, 0, 0, 1, x, y)))
    return contours_of(pen.glyph())


def contours_of(glyph):
    if glyph.numberOfContours <= 0:
        return []
    contours = []
    start = 0
    for end in glyph.endPtsOfContours:
        contours.append([(int(glyph.coordinates[i][0]), int(glyph.coordinates[i][1]),
                          bool(glyph.flags[i] & 1)) for i in range(start, end + 1)])
        start = end + 1
    return contours


def shifted(contours, dx, dy):
    return [[(x + dx, y + dy, on) for x, y, on in contour] for contour in contours]


def scaled(contours, factor):
    """The outline drawn smaller or larger about the origin, on whole units."""
    return [[(round(x * factor), round(y * factor), on) for x, y, on in contour]
            for contour in contours]


def _cyclicRuns(flags):
    """Index runs, wrapping around the end, where flags is True."""
    count = len(flags)
    if all(flags):
        return [list(range(count))]
    start = next(i for i in range(count) if not flags[i])
    runs, current = [], []
    for step in range(1, count + 1):
        index = (start + step) % count
        if flags[index]:
            current.append(index)
        elif current:
            runs.append(current)
            current = []
    if current:
        runs.append(current)
    return runs


def subtracted(contours, removed):
    """The parts of contours that removed does not have.

    A contour found unchanged in removed is dropped. A contour that shares
    some points with removed, because the source font merged an extra stroke
    into it, keeps only the runs of points that removed lacks, each closed
    into a contour of its own: that is the extra stroke. A contour sharing no
    point with removed is kept whole.
    """
    removed_contours = {tuple(contour) for contour in removed}
    removed_points = {(x, y) for contour in removed for x, y, _ in contour}
    result = []
    for contour in contours:
        if tuple(contour) in removed_contours:
            continue
        new = [(x, y) not in removed_points for x, y, _ in contour]
        if all(new):
            result.append(contour)
            continue
        for run in _cyclicRuns(new):
            if len(run) >= 3:
                result.append([contour[i] for i in run])
    return result


def bridged(contours, width):
    """Adds a bar reaching width units left of the outline's leftmost edge.

    The bar is as tall as that edge, so on a stem with a headline it extends
    the headline to meet the glyph before it.
    """
    box = bounds(contours)
    if box is None:
        return contours
    left = box[0]
    ys = [y for contour in contours for x, y, _ in contour if x == left]
    low, high = min(ys), max(ys)
    bar = [(left - width, low, True), (left - width, high, True),
           (left + 1, high, True), (left + 1, low, True)]
    return contours + [bar]


def to_glyph(contours):
    glyph = Glyph()
    points = [(x, y) for contour in contours for x, y, _ in contour]
    glyph.numberOfContours = len(contours)
    glyph.coordinates = GlyphCoordinates(points)
    glyph.flags = array("B", [1 if on else 0 for contour in contours for _, _, on in contour])
    ends, total = [], 0
    for contour in contours:
        total += len(contour)
        ends.append(total - 1)
    glyph.endPtsOfContours = ends
    glyph.program = ttProgram.Program()
    glyph.program.fromBytecode(b"")
    return glyph


def bounds(contours):
    if not contours:
        return None
    xs = [x for contour in contours for x, _, _ in contour]
    ys = [y for contour in contours for _, y, _ in contour]
    return min(xs), min(ys), max(xs), max(ys)
