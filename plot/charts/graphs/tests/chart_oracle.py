"""(Argument 2: `models` for the chart models and session, `summaries` for
the pies, box plots and histograms, `screens` for the demo's charts,
nothing for all.)

The drawable charts against a model in Python's decimal: on random sheets
(1 to 6 series, 1 to 12 points, negative and missing values, ranges split
into areas at the thresholds 1 and 2) every chart's automatic ranges, the
rectangles of the column and bar charts and the positions of their points,
as `qvprobe chart` prints them; pie fractions and the share a dragged slice
gets against exact fractions; two probe sessions. Then the demo's column
chart (one `bar` line a drawn column, each filled in its colour inside a
black outline) and its pie (sectors clockwise from twelve o'clock, each in
its colour)."""
import os
import random
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Context, Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "testing"))
from png_read import read_png  # noqa: E402

CTX = Context(prec=15, rounding=ROUND_HALF_UP)
ZERO, HALF, ONE = Decimal(0), Decimal("0.5"), Decimal(1)

KINDS = {"line": 12, "stackedline": 2, "line100": 3, "scatter": 4, "column": 12, "bar": 6, "stackedcolumn": 7,
         "column100": 8, "stackedbar": 9, "bar100": 10, "linecolumn": 12}
COLUMN_KINDS = {"column", "bar", "stackedcolumn", "column100", "stackedbar", "bar100", "line", "linecolumn"}


def text(d):
    """A decimal as the probe prints it: 1.875E+0, -1E+0, 0E+0."""
    if d == 0:
        return "0E+0"
    sign, digits, exp = d.normalize(CTX).as_tuple()
    ds = "".join(map(str, digits))
    e = exp + len(ds) - 1
    mantissa = ds[0] + ("." + ds[1:] if len(ds) > 1 else "")
    return ("-" if sign else "") + mantissa + "E" + ("+" if e >= 0 else "-") + str(abs(e))


def add(a, b):
    return CTX.add(a, b)


def mul(a, b):
    return CTX.multiply(a, b)


def div(a, b):
    return CTX.divide(a, b)


def make_range(lo, hi):
    if abs(lo) < Decimal("1E-10") and abs(hi) < Decimal("1E-10"):
        return Decimal(-1), ONE
    return lo, hi


class Chart:
    def __init__(self, values, kind, threshold, areas):
        self.v, self.kind, self.threshold = values, kind, threshold
        self.points, self.series = len(values), len(values[0])
        count, mode = areas
        reaches = count >= threshold
        self.edge_points = reaches and mode == 1
        self.edge_series = reaches and mode == 2
        self.has = [[values[p][s] is not None and (not self.edge_points or p in (0, self.points - 1)) and
                     (not self.edge_series or s in (0, self.series - 1)) for s in range(self.series)]
                    for p in range(self.points)]
        self.stacked = self.make_stacked()
        self.columns = []
        if kind == "column":
            self.columns = list(range(self.series))
        if kind in ("line", "linecolumn", "column"):
            n = len(self.columns)
            self.type_of = 1 if n == 0 or n < self.series // 2 else 5
        else:
            self.type_of = KINDS[kind]

    def raw(self, p, s):
        return self.v[p][s] if self.has[p][s] else ZERO

    def make_stacked(self):
        k = self.kind
        out = {}
        for p in range(self.points):
            if k in ("stackedline", "line100"):
                run = ZERO
                sums = []
                for s in range(self.series):
                    if self.has[p][s]:
                        run = add(run, self.raw(p, s))
                    sums.append(run)
                total = sums[-1]
                for s in range(self.series):
                    if k == "line100":
                        out[p, s] = ZERO if abs(total) < Decimal("1E-10") else div(mul(sums[s], 100), total)
                    else:
                        out[p, s] = sums[s]
            elif k in ("stackedcolumn", "column100", "stackedbar", "bar100"):
                up = down = ZERO
                total = ZERO
                for s in range(self.series):
                    v = self.raw(p, s)
                    if v < 0:
                        out[p, s] = (down, add(down, v))
                        down = add(down, v)
                    else:
                        out[p, s] = (up, add(up, v))
                        up = add(up, v)
                    if self.has[p][s]:
                        total = add(total, abs(v))
                if k in ("column100", "bar100") and abs(total) >= Decimal("1E-10"):
                    f = div(Decimal(100), total)
                    for s in range(self.series):
                        out[p, s] = (mul(out[p, s][0], f), mul(out[p, s][1], f))
        return out

    def value(self, p, s):
        """The chart data's value (plain, or as the stacked data gives it)."""
        if self.kind in ("stackedline", "line100"):
            return self.stacked[p, s]
        if self.kind in ("stackedcolumn", "column100", "stackedbar", "bar100"):
            return self.stacked[p, s][1]
        return self.v[p][s]

    def extremes(self, first):
        hi = self.value(0, first) if self.has[0][first] else ZERO
        lo = hi
        for s in range(first, self.series):
            smax = smin = ZERO
            for p in range(self.points):
                if self.has[p][s]:
                    smax, smin = max(smax, self.value(p, s)), min(smin, self.value(p, s))
            hi, lo = max(hi, smax), min(lo, smin)
        return lo, hi

    def ranges(self):
        if self.kind == "scatter" and self.series >= 2:
            xs = [self.v[p][0] for p in range(self.points) if self.has[p][0]]
            x = make_range(min(xs, default=ZERO), max(xs, default=ZERO))
            return x, make_range(*self.extremes(1))
        n = self.threshold if self.edge_points else self.points
        x = (ZERO, add(Decimal(n), HALF))
        if self.kind in COLUMN_KINDS:
            x = (ZERO, add(x[1], HALF))
        y = make_range(*self.extremes(0))
        if self.kind in ("bar", "stackedbar", "bar100"):
            return y, x
        return x, y

    def layout(self):
        stacked = self.kind in ("stackedcolumn", "column100", "stackedbar", "bar100")
        k = 1 if stacked else len(self.columns) if self.kind in ("line", "linecolumn", "column") else self.series
        if self.edge_series:
            if self.type_of in (5, 6):
                k = 2
            elif 7 <= self.type_of <= 10:
                k = 1
        w = div(ONE, Decimal(1 + k))
        return w, mul(w, HALF)

    def start(self, p):
        if self.edge_points:
            return HALF if p == 0 else Decimal("1.5")
        return add(Decimal(p), HALF)

    def slot(self, s):
        if self.edge_series:
            return 0 if s == 0 else 1
        if self.kind in ("line", "linecolumn", "column"):
            return self.columns.index(s) if s in self.columns else 0
        return s

    def bar(self, p, s):
        w, h = self.layout()
        if self.kind in ("stackedcolumn", "column100", "stackedbar", "bar100"):
            left = add(self.start(p), h)
            bottom, top = self.stacked[p, s]
        else:
            left = add(add(self.start(p), h), mul(w, Decimal(self.slot(s))))
            bottom, top = ZERO, self.v[p][s]
        x0, x1, y0, y1 = left, add(left, w), min(bottom, top), max(bottom, top)
        if self.kind in ("bar", "stackedbar", "bar100"):
            x0, x1, y0, y1 = y0, y1, x0, x1
        return x0, x1, y0, y1

    def position(self, p, s):
        if self.kind == "scatter" and self.series >= 2:
            return self.v[p][0], self.v[p][s]
        is_column = (self.kind in COLUMN_KINDS and self.kind not in ("line", "linecolumn", "column")) or \
            s in self.columns
        if not is_column:
            x = 2 if self.edge_points and p != 0 and p == self.points - 1 else p + 1
            return Decimal(x), self.value(p, s)
        w, h = self.layout()
        if self.kind in ("stackedcolumn", "column100", "stackedbar", "bar100"):
            x = add(add(self.start(p), mul(w, HALF)), h)
        else:
            x = add(add(add(self.start(p), h), mul(w, Decimal(self.slot(s)))), mul(w, HALF))
        y = self.value(p, s)
        if self.kind in ("bar", "stackedbar", "bar100"):
            return y, x
        return x, y

    def valid(self, p, s):
        if self.kind == "scatter" and self.series >= 2:
            return self.has[p][s] and self.has[p][0]
        return self.has[p][s]


def column_name(s):
    return "ABCDEFG"[s]


def random_value(rng):
    if rng.random() < 0.15:
        return None
    v = Decimal(rng.randint(-99, 99)) / 10
    return v if rng.random() < 0.8 or v == 0 else Decimal(rng.randint(-9, 9))


def main():
    probe = os.path.abspath(sys.argv[1])
    part = sys.argv[2] if len(sys.argv) > 2 else "all"
    if part in ("screens", "all"):
        check_demo(probe)
        check_demo_pie(probe)
        check_demo_boxes(probe)
        if part == "screens":
            print("chart screens agree")
            return
    if part == "summaries":
        rng = random.Random(215)
        check_session(probe, PIE_SESSION)
        check_pies(probe, rng)
        check_pie_angles(probe, rng)
        check_session(probe, BOX_SESSION)
        check_quartiles(probe, rng)
        check_session(probe, HIST_SESSION)
        check_binning(probe, rng)
        check_bin_frequencies(probe, rng)
        print("chart summaries agree")
        return
    rng = random.Random(211)
    lines, expected = [], []
    grid = [[None] * 7 for _ in range(12)]

    def expect(line, result):
        lines.append(line)
        expected.append(result)

    for _ in range(200):
        kind = rng.choice(sorted(KINDS))
        points, series = rng.randint(1, 12), rng.randint(1, 6)
        threshold = rng.choice((1, 2))
        areas = rng.choice(((0, 0), (0, 0), (1, 1), (1, 2), (2, 1), (2, 2)))
        values = [[random_value(rng) for _ in range(series)] for _ in range(points)]
        expect("pictureplot " + ("on" if threshold == 1 else "off"), "code=0")
        for p in range(12):
            for s in range(7):
                v = values[p][s] if p < points and s < series else None
                if grid[p][s] != v:
                    name = column_name(s) + str(p + 1)
                    expect("cell " + name + ("" if v is None else " " + str(v)), "code=0")
                    grid[p][s] = v
        rng_line = "data A1:%s%d" % (column_name(series - 1), points)
        if areas != (0, 0):
            rng_line += " areas %d %d" % areas
        expect(rng_line, None)
        chart = Chart(values, kind, threshold, areas)
        scatter = kind == "scatter" and series >= 2
        expect("chart " + kind, "type=%d of=%d" % (KINDS[kind], chart.type_of))
        (x0, x1), (y0, y1) = chart.ranges()
        expect("ranges", "x=%s %s y=%s %s" % (text(x0), text(x1), text(y0), text(y1)))
        for p in range(points):
            for s in range(1 if scatter else 0, series):
                if not chart.valid(p, s):
                    continue
                if kind in COLUMN_KINDS:
                    expect("bar %d %d" % (p, s), "rect=" + " ".join(text(d) for d in chart.bar(p, s)))
                px, py = chart.position(p, s)
                expect("position %d %d" % (p, s), "x=%s y=%s" % (text(px), text(py)))
    expect("pictureplot off", "code=0")
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         timeout=120)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines), run.stderr[-2000:])
    failures = 0
    for i, (line, want, have) in enumerate(zip(lines, expected, got)):
        if line.startswith("data "):
            assert have.endswith("xscale=0 yscale=0"), (line, have)
            continue
        if want != have:
            failures += 1
            if failures <= 10:
                start = max(j for j in range(i + 1) if lines[j].startswith("pictureplot"))
                print("MISMATCH", line, "want", want, "got", have, "after", lines[start:i])
    assert failures == 0, "%d mismatches" % failures
    check_session(probe, SESSION)
    print("chart oracle: %d lines agree" % len(lines))
    if part == "all":
        main_summaries = [sys.argv[0], sys.argv[1], "summaries"]
        sys.argv = main_summaries
        main()


SESSION = [
    ("cell A1 1", "code=0"), ("cell A2 2", "code=0"), ("cell B1 3", "code=0"), ("cell B2 -1", "code=0"),
    ("cell C1 2", "code=0"), ("cell C2 4", "code=0"), ("data A1:C2", "points=2 series=3 xscale=0 yscale=0"),
    ("chart column", "type=12 of=5"), ("ranges", "x=0E+0 3E+0 y=-1E+0 4E+0"),
    ("bar 1 1", "rect=1.875E+0 2.125E+0 -1E+0 0E+0"), ("position 1 1", "x=2E+0 y=-1E+0"),
    ("chart stackedcolumn", "type=7 of=7"), ("bar 0 2", "rect=7.5E-1 1.25E+0 4E+0 6E+0"),
    ("chart line", "type=12 of=1"), ("pick 1 2 0.1 0.1", "hit 0 2 same=0"), ("pick 1 2 0.1 0.1", "hit 0 2 same=1"),
    ("postext 1 2.5", "text=2.5"), ("drag 0 0.5", "cell=2.5"), ("undo", "cell=2"), ("undo", "cell=2.5"),
    # A fit of the selected series, drawn and kept in the saved settings.
    ("regression 1", "defined=1 visible=1 text=1.5·x+1"), ("regression 13", "none"),
    # The fit passed, and the sheet's data marks no value as ignored.
    ("check", "code=0"),
    ("save", "type=1 view=0E+0 1E+1 0E+0 1E+1 flags=11 regressions=1 columns=0 bins=0E+0 0E+0 size=120"),
    # A bar chart: picked, its x shown, dragged by the horizontal offset, no regressions.
    ("cell D1 1", "code=0"), ("data A1:D2", "points=2 series=4 xscale=0 yscale=0"), ("chart bar", "type=6 of=6"),
    ("pick 3 0.875 0.1 0.1", "hit 0 1 same=0"), ("postext 3 0.875", "text=3"), ("drag 0.5 7", "cell=3.5"),
    ("regression 1", "none"),
]


PIE_SESSION = [
    ("cell A1 1", "code=0"), ("cell A2 2", "code=0"), ("cell A3 1", "code=0"),
    ("data A1:A3", "points=3 series=1 xscale=0 yscale=0"), ("stack pie", "kind=5"),
    ("value 0 0", "value=2.5E-1 data=2.5E+1 has=1 text=1  25%"), ("value 1 0", "value=7.5E-1 data=5E+1 has=1 text=2  50%"),
    ("setvalue 0 0 0.5", "cell=3"),
    ("cell D1 1", "code=0"), ("cell D2 3", "code=0"), ("data D1:D2", "points=2 series=1 xscale=0 yscale=0"),
    ("chart pie", "type=11 of=11"), ("pievalue 0 1 0 0.01", "value=1E+0"), ("pievalue 0 0 0 0.01", "fail"),
    ("ranges", "x=-1E+0 1E+0 y=-1E+0 1E+0"), ("position 0 0", "x=1E+0 y=0E+0"),
    ("pick 0 0 0.01 0.01", "none"), ("pick 1 0 0.05 0.05", "hit 0 0 same=0"), ("postext 1 -1", "text=1.8  38%"),
    ("drag 0 -1", "cell=1.8"), ("undo", "cell=1"),
]


BOX_SESSION = [("cell B%d %d" % (i, 100 if i == 10 else i), "code=0") for i in range(1, 11)] + [
    ("data B1:B10", "points=10 series=1 xscale=0 yscale=0"),
    ("box 0", "box n=10 min=1E+0 q1=3E+0 median=5.5E+0 q3=8E+0 max=1E+2 low=1E+0 high=9E+0 outliers=0 1"),
    ("outlier 0 0", "value=1E+2 far=1"), ("chart box", "type=13 of=13"), ("ranges", "x=1E+0 1E+2 y=0E+0 1.5E+0"),
    ("position 5 0", "x=1E+2 y=5E-1"), ("pick 100 0.5 1 0.1", "hit 5 0 same=0"), ("postext 1 1", "text="),
]


HIST_SESSION = [
    ("cell C1 0.5", "code=0"), ("cell C2 1.7", "code=0"), ("cell C3 2.2", "code=0"),
    ("data C1:C3", "points=3 series=1 xscale=0 yscale=0"), ("hist", "start=4E-1 width=2E-1 count=10 auto=1"),
    ("bins", "bins 0:1 6:1 9:1"), ("setbins 1 0", "refused"), ("setbins 100 1", "start=2.2E+0 width=1E+0 count=1 auto=0"),
    ("bins", "bins -2:1 -1:1 0:1"), ("chart histogram", "type=14 of=14"), ("ranges", "x=4E-1 2.4E+0 y=0E+0 1E+0"),
    ("bar 1 0", "rect=1.6E+0 1.8E+0 0E+0 1E+0"), ("position 2 0", "x=2.3E+0 y=1E+0"),
    ("cell D1 3", "code=0"), ("cell D2 3", "code=0"), ("data D1:D2", "points=2 series=1 xscale=0 yscale=0"),
    ("hist", "start=2.5E+0 width=1E+0 count=1 auto=1"),
    ("cell E1 20", "code=0"), ("cell E2 20", "code=0"), ("data E1:E2", "points=2 series=1 xscale=0 yscale=0"),
    ("hist", "start=1.5E+1 width=1E+1 count=1 auto=1"),
]


def binning_model(values):
    """Automatic bins in exact decimals: start, width, count and the
    frequency of every non-empty bin."""
    lo, hi = min(values), max(values)
    d = hi - lo
    w = Decimal(10) if d == 0 else Decimal(10) ** d.adjusted()
    if any(v - (v / w).to_integral_value(rounding="ROUND_FLOOR") * w != 0 for v in values):
        r = d / w
        w = w / 10 if r < Decimal("1.1") else w / 5 if r < Decimal("2.1") else w / 2 if r < Decimal("5.1") else w
    half = w / 2
    s = lo - half
    if s < 0 and lo > 0:
        s = Decimal(0)
    start = (s / half).to_integral_value(rounding="ROUND_FLOOR") * half
    count = int(((hi + half - s) / w).to_integral_value(rounding="ROUND_CEILING"))
    bins = {}
    for v in values:
        k = int(((v - start) / w).to_integral_value(rounding="ROUND_FLOOR"))
        bins[k] = bins.get(k, 0) + 1
    return start, w, count, bins


def check_binning(probe, rng):
    """The automatic bins of 500 random data sets against the model."""
    lines, models = [], []
    for _ in range(500):
        n = rng.randint(1, 15)
        scale = rng.choice((1, 10, 100))
        values = [Decimal(rng.randint(-300, 900)) / scale for _ in range(n)]
        for p in range(15):
            lines.append("cell J%d" % (p + 1) + (" " + str(values[p]) if p < n else ""))
            models.append(None)
        lines += ["data J1:J%d" % n, "hist", "bins"]
        start, w, count, bins = binning_model(values)
        models += [None, "start=%s width=%s count=%d auto=1" % (text(start), text(w), count),
                   "bins" + "".join(" %d:%d" % (k, bins[k]) for k in sorted(bins))]
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines))
    bad = [(line, want, have) for line, want, have in zip(lines, models, got) if want is not None and want != have]
    assert not bad, bad[:5]


def check_bin_frequencies(probe, rng):
    """The frequencies of the automatic bins against numpy.histogram over
    the bins' own edges, in units of 1E-4 so that every value and edge is
    a whole number."""
    import numpy
    lines, sets = [], []
    for _ in range(200):
        n = rng.randint(1, 15)
        values = [Decimal(rng.randint(-300, 900)) / rng.choice((1, 10, 100)) for _ in range(n)]
        for p in range(15):
            lines.append("cell K%d" % (p + 1) + (" " + str(values[p]) if p < n else ""))
        lines += ["data K1:K%d" % n, "hist", "bins"]
        sets.append(values)
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines))
    for i, values in enumerate(sets):
        hist, shown = got[18 * i + 16].split(), got[18 * i + 17]
        f = dict(w.split("=", 1) for w in hist)
        start, width = Decimal(f["start"]), Decimal(f["width"])
        last = max(int((v - start) // width) for v in values)
        edges = [int((start + k * width) * 10000) for k in range(last + 3)]
        counts, _ = numpy.histogram([int(v * 10000) for v in values], bins=edges)
        want = "bins" + "".join(" %d:%d" % (k, c) for k, c in enumerate(counts) if c)
        assert shown == want, (values, hist, shown, want)


def check_pie_angles(probe, rng):
    """The value a pie's sector end takes when dragged to a pointer,
    against mpmath.atan2: the fraction of the turn clockwise from twelve
    o'clock, widened by half a pixel at the pointer's radius, and the value
    read back must lie between the values of the two bounds."""
    import mpmath
    mpmath.mp.dps = 40
    lines, checks = [], []
    for _ in range(200):
        n = rng.randint(2, 6)
        values = [Decimal(rng.choice((-1, 1)) * rng.randint(1, 999)) / 10 for _ in range(n)]
        for p in range(6):
            lines.append("cell L%d" % (p + 1) + (" " + str(values[p]) if p < n else ""))
            checks.append(None)
        lines += ["data L1:L%d" % n, "chart pie"]
        checks += [None, None]
        x, y = rng.uniform(-2, 2), rng.uniform(-2, 2)
        x, y = Decimal(x).quantize(Decimal("0.001")), Decimal(y).quantize(Decimal("0.001"))
        if x == 0 and y == 0:
            continue
        p, precision = rng.randrange(n), Decimal("0.0001")
        lines.append("pievalue %d %s %s %s" % (p, x, y, precision))
        checks.append((values, p, x, y, precision))
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines))
    mpf = mpmath.mpf
    for check, have in zip(checks, got):
        if check is None:
            continue
        values, p, x, y, precision = check
        total = sum(abs(mpf(str(v))) for v in values)
        st = sum(abs(mpf(str(v))) for v in values[:p]) / total
        e = st + abs(mpf(str(values[p]))) / total
        turn = 2 * mpmath.pi
        f = mpmath.atan2(mpf(str(x)), mpf(str(y))) / turn
        if f <= 0:
            f += 1
        d = mpmath.sqrt(mpf(str(x)) ** 2 + mpf(str(y)) ** 2) * mpf(str(precision)) / 2 / turn
        bounds = []
        for b in (max(f - d, 0), min(f + d, 1)):
            while b < st:
                b += 1
            o, m = e - st, b - st
            bounds.append(None if abs(1 - m) < mpf("1E-9") else mpf(str(values[p])) * m * (1 - o) / (o * (1 - m)))
        if None in bounds:
            assert have == "fail" or abs(1 - (f - st) % 1) < mpf("1E-6"), (check, have)
            continue
        lo, hi = min(bounds), max(bounds)
        value = mpf(have.split("=", 1)[1])
        slack = mpf("1E-12") * max(abs(lo), abs(hi))
        assert lo - slack <= value <= hi + slack, (check, have, lo, hi)


def quartile_model(values, on_data):
    """The summary in exact fractions: (q1, median, q3, low, high, lows, highs)."""
    from fractions import Fraction
    v = sorted(values)
    n = len(v)

    def median(lo, hi):
        m = hi - lo + 1
        mid = lo + m // 2
        return v[mid] if m % 2 else (v[mid - 1] + v[mid]) / 2

    if n == 1:
        q1 = q3 = med = v[0]
    else:
        med = median(0, n - 1)
        h, odd = n // 2, n % 2
        if on_data:
            q1 = v[-(-n // 4) - 1]
            q3 = v[-(-3 * n // 4) - 1]
        else:
            q1 = median(0, h - 1)
            q3 = median(h, n - 1) if odd == 0 else median(h + 1, n - 1)
    t = (q3 - q1) * 3 / 2
    lows = sum(1 for x in v if x < q1 - t)
    highs = sum(1 for x in v if x > q3 + t)
    return q1, med, q3, v[lows], v[n - 1 - highs], lows, highs, Fraction(0)


def check_quartiles(probe, rng):
    """Quartiles, whiskers and outlier counts of 300 random series under
    both settings of "Q1, Q3 on Data" (setup byte 34) against exact
    fractions."""
    from fractions import Fraction
    lines, models = [], []
    for i in range(300):
        on_data = i % 2 == 1
        n = rng.randint(1, 30)
        values = [Decimal(rng.randint(-999, 999)) / 10 for _ in range(n)]
        if rng.random() < 0.3:
            values[rng.randrange(n)] = Decimal(rng.choice((-1, 1)) * rng.randint(200, 900))
        for p in range(30):
            lines.append("cell H%d" % (p + 1) + (" " + str(values[p]) if p < n else ""))
            models.append(None)
        lines += ["setup 34 %d" % (1 if on_data else 0), "data H1:H%d" % n, "box 0"]
        models += [None, None, quartile_model([Fraction(str(v)) for v in values], on_data)]
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines))
    for line, model, have in zip(lines, models, got):
        if model is None:
            continue
        f = dict(w.split("=", 1) for w in have.split()[1:] if "=" in w)
        q1, med, q3, low, high, lows, highs, _ = model
        for key, want in (("q1", q1), ("median", med), ("q3", q3), ("low", low), ("high", high)):
            assert abs(Fraction(Decimal(f[key])) - want) < Fraction(1, 10**12), (key, have, float(want))
        assert have.endswith("outliers=%d %d" % (lows, highs)), (have, lows, highs)


def check_session(probe, session):
    run = subprocess.run([probe, "chart"], input="".join(line + "\n" for line, _ in session), capture_output=True,
                         text=True, timeout=60)
    got = run.stdout.splitlines()
    for (line, want), have in zip(session, got):
        assert want == have, (line, want, have)
    assert len(got) == len(session), got


def check_pies(probe, rng):
    """Pie fractions and the drag inverse against exact fractions: every
    end fraction, and a slice's share after its end is written."""
    from fractions import Fraction
    lines, checks = [], []
    for _ in range(200):
        n = rng.randint(1, 8)
        values = [random_value(rng) for _ in range(n)]
        for p in range(12):
            v = values[p] if p < n else None
            lines.append("cell G%d" % (p + 1) + ("" if v is None else " " + str(v)))
            checks.append(None)
        lines.append("data G1:G%d" % n)
        checks.append(None)
        lines.append("stack pie")
        checks.append(None)
        total = sum(abs(Fraction(str(v))) for v in values if v is not None)
        run_sum = Fraction(0)
        for p, v in enumerate(values):
            if v is not None:
                run_sum += abs(Fraction(str(v)))
            lines.append("value %d 0" % p)
            checks.append(("end", run_sum / total if total else None, p == n - 1))
        p = rng.randrange(n)
        if values[p] is not None and total and abs(Fraction(str(values[p]))) != total:
            start = sum(abs(Fraction(str(v))) for v in values[:p] if v is not None) / total
            share = Fraction(rng.randint(5, 60), 100)
            end = Decimal(start.numerator) / Decimal(start.denominator) + Decimal(share.numerator) / share.denominator
            lines.append("setvalue %d 0 %s" % (p, format(CTX.plus(end), "f")))
            checks.append(None)
            # The sheet read again under a new pie.
            lines += ["data G1:G%d" % n, "stack pie"]
            checks += [None, None]
            lines.append("value %d 0" % p)
            checks.append(("share", share, p))
    run = subprocess.run([probe, "chart"], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=60)
    got = run.stdout.splitlines()
    assert len(got) == len(lines), (len(got), len(lines))
    for line, check, have in zip(lines, checks, got):
        if check is None:
            continue
        fields = dict(f.split("=", 1) for f in have.split(" ")[:3])
        if check[0] == "end":
            if check[1] is None:
                continue
            value = Fraction(Decimal(fields["value"]))
            if check[2]:
                assert value == 1, (line, have)
            assert abs(value - check[1]) < Fraction(1, 10**13), (line, have, float(check[1]))
        else:
            percent = Fraction(Decimal(fields["data"]))
            # The cell keeps the value to its display digits.
            assert abs(percent - 100 * check[1]) < Fraction(1, 10**6), (line, have, float(check[1]))


def rgb(colour):
    r, g, b = colour >> 11, (colour >> 5) & 63, colour & 31
    return ((r * 255 + 15) // 31, (g * 255 + 31) // 63, (b * 255 + 15) // 31)


def check_demo(probe):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "chart.png")
        run = subprocess.run([probe, "screen", "--demo"], input="command 2107\ndump\nsnapshot %s\n" % png,
                             capture_output=True, text=True, timeout=60, cwd=tmp)
        bars = [line.split() for line in run.stdout.splitlines() if line.startswith("bar ")]
        assert len(bars) == 11, run.stdout
        _, _, rows = read_png(png)
    for _, p, s, left, top, right, bottom, colour in bars:
        left, top, right, bottom = int(left), int(top), int(right), int(bottom)
        fill = rgb(int(colour, 16))
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                edge = x in (left, right) or y in (top, bottom)
                want = (0, 0, 0) if edge else fill
                assert rows[y][x] == want, ("bar", p, s, x, y, rows[y][x], want)


def check_demo_pie(probe):
    """Each sector in its colour at its middle angle, clockwise from twelve."""
    import math
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "pie.png")
        run = subprocess.run([probe, "screen", "--demo"], input="command 2108\ndump\nsnapshot %s\n" % png,
                             capture_output=True, text=True, timeout=60, cwd=tmp)
        sectors = [line.split() for line in run.stdout.splitlines() if line.startswith("sector ")]
        _, _, rows = read_png(png)
    # From twelve o'clock (90°) clockwise: each sector ends where the next starts.
    assert [int(s[3]) for s in sectors] == [90] + [int(s[2]) for s in sectors[:-1]], sectors
    colours = {rgb(int(s[4], 16)) for s in sectors}
    xs = [x for y, row in enumerate(rows) for x, c in enumerate(row) if c in colours]
    ys = [y for y, row in enumerate(rows) for x, c in enumerate(row) if c in colours]
    cx, cy, r = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, (max(xs) - min(xs)) / 2
    for _, p, start, end, colour in sectors:
        middle = math.radians((int(start) + int(end)) / 2)
        x, y = int(cx + r / 2 * math.cos(middle)), int(cy - r / 2 * math.sin(middle))
        assert rows[y][x] == rgb(int(colour, 16)), ("sector", p, x, y, rows[y][x])


def check_demo_boxes(probe):
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run([probe, "screen", "--demo"], input="command 2109\ndump\n", capture_output=True,
                             text=True, timeout=60, cwd=tmp)
    boxes = [line for line in run.stdout.splitlines() if line.startswith("box ")]
    outliers = [line.split() for line in run.stdout.splitlines() if line.startswith("outlier ")]
    assert len(boxes) == 2 and [o[5] for o in outliers] == ["open"], run.stdout


if __name__ == "__main__":
    main()
