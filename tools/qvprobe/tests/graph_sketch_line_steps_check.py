"""Graph & Table > Sketch > Tangent and Normal show one line, at the cursor:
after the cursor steps right five times the screen is the same as after it
stepped left five times and then right ten times (a line left behind by
each step drew a fan). Both orientations; y1 = x^2,
where the lines near x = 0 leave the area through its top or bottom."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "testing"))
from screen_check import screen  # noqa: E402

RIGHT, LEFT = "key 609", "key 608"


def shown(qvprobe, work, command, steps, options):
    lines = ["launch GRAPH", "type x^2", "key 13", "click 3097", f"click {command}"] + steps + ["dump", "dump controls"]
    out = screen(qvprobe, lines, work, options=options)
    fields = [line for line in out if line.startswith("field ")]
    hashes = [line for line in out if line.startswith("screen ")]
    return fields, hashes


def main():
    qvprobe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for options in ((), ("--landscape",)):
            for command, name in ((3022, "Tangent"), (3023, "Normal")):
                direct = shown(qvprobe, work, command, [RIGHT] * 5, options)
                around = shown(qvprobe, work, command, [LEFT] * 5 + [RIGHT] * 10, options)
                if "field 1 xc=0.5" not in direct[0] or direct[0] != around[0]:
                    failures.append(f"{name} {options}: cursor {direct[0]} / {around[0]}")
                elif direct[1] != around[1] or not direct[1]:
                    failures.append(f"{name} {options}: the screens differ: {direct[1]} / {around[1]}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
