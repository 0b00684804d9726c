"""Geometry's Construct > Intersection by the menu, on objects drawn and
selected by the pen, in both orientations, on a fresh calculator and beside
a lived-in drawing. On two objects that do not meet (two circles apart in
either order of selection, one inside the other, a circle drawn after the
line it misses, a line that misses a circle in either order, two parallel
lines, two parallel segments) the drawing stays as it is and the new points
are undefined; on objects that meet the new points are defined at the
meetings (computed here), the drawing unchanged too. Edit > Undo takes the
new points away. A tap of the Point tool, or a segment's end tapped, on two
parallel lines close enough for the pen to take both makes a point on both
that is undefined, the lines staying where they were."""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

# The drawing's pixel of a world position, in the view the drawing shows
# (the Initial view: 31.2 pixels a unit in portrait, 52 in landscape; a
# kept view widened to the screen has fewer), the drawn objects lifted by
# the rise so as to keep clear of what the drawing holds already.
class Paper:
    def __init__(self, landscape, xmax, rise):
        self.centre = (263, 178) if landscape else (159, 282)
        self.scale = (52 if landscape else 31.2) * 5 / xmax
        self.rise = rise

    def tap(self, x, y):
        px = round(self.centre[0] + self.scale * x)
        py = round(self.centre[1] - self.scale * (y + self.rise))
        return ["down %d %d" % (px, py), "up %d %d" % (px, py)]

    def tap_pixels(self, dx, dy):
        """A tap dx, dy pixels from the origin (lifted by the rise)."""
        px = self.centre[0] + dx
        py = round(self.centre[1] - self.scale * self.rise) + dy
        return ["down %d %d" % (px, py), "up %d %d" % (px, py)]


def circle(o, cx, cy, r):
    return ["click 2028"] + o.tap(cx, cy) + o.tap(cx + r, cy)


def line(o, x1, y1, x2, y2, tool=2047):
    return ["click %d" % tool] + o.tap(x1, y1) + o.tap(x2, y2)


def segment(o, x1, y1, x2, y2):
    return line(o, x1, y1, x2, y2, 2049)


R3 = math.sqrt(3)
# (name, drawing, the two places tapped to select, the meetings: None when
# the objects do not meet, else the new points' places in some order).
CASES = [
    ("circles apart", lambda o: circle(o, -2, 0, 1) + circle(o, 2, 0, 1), [(-2, 1), (2, 1)], None),
    ("circles apart, the second selected first", lambda o: circle(o, -2, 0, 1) + circle(o, 2, 0, 1),
     [(2, 1), (-2, 1)], None),
    ("a circle inside the other", lambda o: circle(o, 0, 0, 1) + circle(o, 0, 0, 2), [(0, -1), (0, 2)], None),
    ("a circle drawn after the line it misses", lambda o: line(o, -3, 2, 3, 2) + circle(o, 0, 0, 1),
     [(0, -1), (1, 2)], None),
    ("a line that misses a circle", lambda o: circle(o, 0, 0, 1) + line(o, -3, 2, 3, 2), [(0, -1), (1, 2)], None),
    ("a line that misses a circle, the line selected first", lambda o: circle(o, 0, 0, 1) + line(o, -3, 2, 3, 2),
     [(1, 2), (0, -1)], None),
    ("parallel lines", lambda o: line(o, -3, 1, 3, 1) + line(o, -3, -1, 3, -1), [(1, 1), (1, -1)], None),
    ("parallel segments", lambda o: segment(o, -3, 1, 3, 1) + segment(o, -3, -1, 3, -1), [(1, 1), (1, -1)], None),
    ("circles that meet", lambda o: circle(o, -1, 0, 2) + circle(o, 1, 0, 2), [(-1, 2), (1, -2)],
     [(0, R3), (0, -R3)]),
    ("a line across a circle", lambda o: circle(o, 0, 0, 2) + line(o, -3, 1, 3, 1), [(0, -2), (1, 1)],
     [(R3, 1), (-R3, 1)]),
    ("a line tangent to a circle", lambda o: circle(o, 0, 0, 1) + line(o, -3, 1, 3, 1), [(0, -1), (2, 1)],
     [(0, 1), (0, 1)]),
    ("crossing lines", lambda o: line(o, -3, 1, 3, -1) + line(o, -3, -2, 3, 2), [(1.5, -0.5), (-1.5, -1)],
     [(0, 0)]),
]


# Two lines 8 pixels apart, without the grid's snap (the Point tool's pick
# takes both from halfway between them), and what is tapped there.
def close_lines(o):
    return (["click 2144", "click 2047"] + o.tap_pixels(-90, 0) + o.tap_pixels(90, 0) + ["click 2047"] +
            o.tap_pixels(-90, -8) + o.tap_pixels(90, -8))


TAPS = [
    ("a Point tap between close parallel lines", lambda o: ["click 2048"] + o.tap_pixels(0, -4)),
    ("a segment's end tapped between close parallel lines",
     lambda o: ["click 2049"] + o.tap_pixels(0, -4) + o.tap_pixels(40, 40)),
]


def check_tap(qvprobe, work, options, paper, name, tapped):
    lines = screen(qvprobe, ["launch GEOM"] + close_lines(paper) + ["dump"] + tapped(paper) + ["dump"], work,
                   options=options)
    second = [i for i, line in enumerate(lines) if line.startswith("geometry ")][1]
    before, after = objects(lines[:second]), objects(lines[second:])
    where = "%s, %s" % (name, " ".join(options))
    old, made = after[:len(before)], after[len(before):]
    if [(o[0], o[1], o[3]) for o in old] != [(o[0], o[1], o[3]) for o in before] or any(o[2] == "u" for o in old):
        return ["%s: the drawing changed:\n  %s\n  %s" % (where, before, old)]
    if not made or made[0][1] != "7" or made[0][2] != "u":
        return ["%s: the point on both lines is not undefined: %s" % (where, made)]
    return []


def objects(lines):
    """{name or index: (flag, numbers)} of each listed object, in order."""
    found = []
    for line in lines:
        parts = line.split(" ")
        if parts[0] == "object":
            found.append((parts[1], parts[2], parts[3], [float(v) for v in parts[4:]]))
    return found


def check(qvprobe, work, options, paper, name, drawing, picks, meetings):
    script = ["launch GEOM", "click 2143"] + drawing(paper) + ["click 2114"]
    for x, y in picks:
        script += paper.tap(x, y)
    lines = screen(qvprobe, script + ["dump", "click 2021", "dump", "click 3846", "dump"], work, options=options)
    second, third = [i for i, line in enumerate(lines) if line.startswith("geometry ")][1:3]
    before, after, undone = objects(lines[:second]), objects(lines[second:third]), objects(lines[third:])
    status = [line for line in lines[second:third] if line.startswith("status ")]
    where = "%s, %s" % (name, " ".join(options))
    if status != ["status "]:
        return ["%s: %s" % (where, status)]
    failures = []
    if [(o[0], o[3]) for o in undone] != [(o[0], o[3]) for o in before]:
        failures.append("%s: Undo gives %s" % (where, undone))
    old = after[:len(before)]
    if [(o[0], o[1], o[3]) for o in old] != [(o[0], o[1], o[3]) for o in before] or any(o[2] == "u" for o in old):
        failures.append("%s: the drawing changed:\n  %s\n  %s" % (where, before, old))
    made = after[len(before):]
    if meetings is None:
        if len(made) not in (1, 2) or any(o[1] != "7" or o[2] != "u" for o in made):
            failures.append("%s: the new points are not undefined: %s" % (where, made))
        return failures
    places = sorted(tuple(o[3]) for o in made)
    wanted = sorted((x, y + paper.rise) for x, y in meetings)
    if len(made) != len(meetings) or any(o[2] == "u" for o in made) or any(
            abs(a - b) > 1e-13 for p, q in zip(places, wanted) for a, b in zip(p, q)):
        failures.append("%s: the new points are %s, not at %s" % (where, made, meetings))
    return failures


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    lived_in = os.path.normpath(os.path.join(os.path.dirname(qvprobe), "..", "uiwalk", "states", "lived_in.qvz"))
    if not os.path.exists(lived_in):
        sys.exit("no lived-in state at " + lived_in)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        # A fresh calculator, and one with data present: the lived-in
        # drawing's segments and animated point about the x axis stay too.
        for start, rise in ((None, 0), (lived_in, 4)):
            for landscape in (False, True):
                options = (["--landscape"] if landscape else []) + (["--start", start] if start else [])
                view = [line for line in screen(qvprobe, ["launch GEOM", "dump"], work, options=options)
                        if line.startswith("view ")]
                paper = Paper(landscape, float(view[0].split(" ")[3]), rise)
                for name, drawing, picks, meetings in CASES:
                    failures += check(qvprobe, work, options, paper, name, drawing, picks, meetings)
                for name, tapped in TAPS:
                    failures += check_tap(qvprobe, work, options, paper, name, tapped)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
