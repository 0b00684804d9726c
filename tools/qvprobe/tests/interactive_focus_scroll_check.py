"""Main's Interactive dialogs whose fields do not all fit their field area,
in both orientations: each Down key moves the focus to the next field and
that field is scrolled wholly into the area's shown part (between the ends
of its scroll bar); digits typed then land in the field on show, and the
Down past the last field brings the first one back into sight. The first
field, scrolled partly away by the scroll bar's far arrow, comes back
whole with the digits typed into it, so that its caret is seen."""
import os
import subprocess
import sys
import tempfile

SETTLE = "tick 4"
DOWN = "key 607"
# Interactive > Distribution > hypergeoCDf and Financial > Amortization.
COMMANDS = {674: "hypergeoCDf", 689: "amortBal", 690: "amortInt", 691: "amortPrn", 692: "amortSumInt",
            693: "amortSumPrn"}


def run(qvprobe, orientation, lines, work):
    command = [qvprobe, "screen"] + orientation
    return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                          timeout=60, check=True).stdout.splitlines()


def pages(lines):
    """The `dump controls` outputs of a run, each a list of lines."""
    out = []
    for line in lines:
        if line.startswith("screen "):
            out.append([])
        elif out and line.startswith(("control ", "window ")):
            out[-1].append(line)
    return out


def field(page, ident):
    """(top, bottom, text) of the shown field ident, or None."""
    for line in page:
        parts = line.split(" ", 8)
        if parts[:3] == ["control", str(ident), "field"]:
            return int(parts[4]), int(parts[6]), parts[8] if len(parts) > 8 else ""
    return None


def area(page):
    """(top, bottom) of the field area: its vertical scroll bar's span."""
    for line in page:
        parts = line.split()
        if parts[:3] == ["control", "0", "scroll"]:
            return int(parts[4]), int(parts[6])
    return None


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for orientation in ([], ["--landscape"]):
            for command, title in COMMANDS.items():
                name = "%s %s" % (" ".join(orientation) or "portrait", title)
                opened = ["launch MAIN", SETTLE, "click %d" % command, SETTLE]
                fields = [line.split()[1] for line in run(qvprobe, orientation, opened + ["dump"], work)
                          if line.startswith("field ")]
                if len(fields) < 2:
                    failures.append(name + ": no fields")
                    continue
                script = opened + ["dump controls"]
                for _ in fields[1:]:
                    script += [DOWN, "dump controls"]
                script += ["type 12", "dump controls", DOWN, "dump controls"]
                shown = pages(run(qvprobe, orientation, script, work))
                if len(shown) != len(fields) + 2:
                    failures.append("%s: %d dumps" % (name, len(shown)))
                    continue
                span = area(shown[0])
                if span is None:
                    failures.append(name + ": the fields fit, no scroll bar")
                    continue
                # The focused field after each Down, then the last one after
                # typing, then the first one after wrapping round.
                order = fields + [fields[-1], fields[0]]
                for page, ident in zip(shown, order):
                    rect = field(page, ident)
                    if rect is None or rect[0] < span[0] or rect[1] > span[1]:
                        failures.append("%s: field %s not wholly shown in %s: %s" % (name, ident, span, rect))
                        break
                last = field(shown[len(fields)], fields[-1])
                if last is None or not last[2].endswith("12"):
                    failures.append("%s: 12 not shown in field %s: %s" % (name, fields[-1], last))
                # The bar's far arrow pressed three times, then digits typed
                # into the first field, which still holds the focus.
                bar = next(line.split() for line in shown[0] if line.startswith("control 0 scroll "))
                x, y = (int(bar[3]) + int(bar[5])) // 2, int(bar[6]) - 5
                whole = field(shown[0], fields[0])
                script = opened + ["down %d %d" % (x, y), "up %d %d" % (x, y), SETTLE] * 3 + ["type 34",
                                                                                              "dump controls"]
                typed = pages(run(qvprobe, orientation, script, work))
                rect = field(typed[-1], fields[0]) if typed else None
                if rect is None or rect[2] != "34" or rect[1] - rect[0] != whole[1] - whole[0] or rect[0] < span[0]:
                    failures.append("%s: field %s typed into after scrolling is not wholly shown: %s, whole %s"
                                    % (name, fields[0], rect, whole))
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
