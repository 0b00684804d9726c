#!/usr/bin/python3
"""Picture Plot's Graph Editor end to end through `qvprobe screen`: the
dialog opened as the graph window runs it (`grapheditor`), what its dump
shows after typing, templates, EXE, ticks, colours, the Edit menu and the
focus keys, what it hands over, and the variables "py1" to "py5" it leaves
in main memory, read here with struct.

Usage: graph_editor_script.py QVPROBE
"""

import os
import struct
import subprocess
import sys
import tempfile

PROBE = None
FAILURES = []
DEFAULTS = ("0x633F", "0xF986", "0x0660", "0xF99B", "0x0000")
EMPTY = ["line %d py%d: 0 %s " % (i + 1, i + 1, DEFAULTS[i]) for i in range(5)]


def screen(lines, state=None):
    args = [PROBE, "screen"] + (["--state", state] if state else []) + ["-"]
    out = subprocess.run(args, input="".join(line + "\n" for line in lines), capture_output=True, text=True,
                         timeout=60)
    check(out.returncode == 0, "the probe ends well: %s" % lines, out.stderr[-2000:])
    return out.stdout.splitlines()


def check(condition, what, got=None):
    if not condition:
        FAILURES.append(what + ("" if got is None else "\n    got: %r" % (got,)))


def dumps(out):
    """The Graph Editor dumps of a run, each a list of its lines."""
    found = []
    for line in out:
        if line.startswith("grapheditor focus="):
            found.append([line])
        elif found and line.startswith("line ") and len(found[-1]) < 6:
            found[-1].append(line)
    return found


def item(out, name):
    """The bytes of the last `item system NAME` line, or None when missing."""
    data = None
    for line in out:
        if line.startswith("item system %s " % name):
            data = None if line.endswith("missing") else bytes.fromhex(line.split()[-1])
    return data


def line_record(data):
    """A line's variable: its attribute record and its stored body (after the
    parameter text)."""
    kind, = struct.unpack_from("<I", data, 8)
    attributes = struct.unpack_from("<HBBHH", data, 12)
    rest = data[20:]
    params, _, rest = rest.partition(b"\0")
    body = rest.split(b"\0")[0]
    return kind, attributes, params, body


def fresh_dialog():
    # No stored variables: five empty, unticked lines; Close hands nothing
    # over and stores nothing.
    out = screen(["grapheditor", "dump", "press 1000", "item system py1"])
    d = dumps(out)
    check(d and d[0] == ["grapheditor focus=1"] + EMPTY, "a fresh editor shows five empty lines", d)
    check("grapheditor none" in out, "Close hands no functions over", out)
    check(item(out, "py1") is None, "Close stores no empty line", out)


def template_exe_draw_and_store():
    # Built-In(1)'s first template in the first line; EXE ticks it and
    # moves to the next line; Draw hands over its curve; a second run shows
    # the stored line again.
    out = screen(["launch MAIN", "grapheditor", "dump", "click 3143", "dump", "key 13", "dump", "press 2050",
                  "item system py1", "item system py2", "grapheditor", "dump", "press 1000"])
    d = dumps(out)
    check(len(d) == 4, "four dumps", out)
    if len(d) == 4:
        check(d[1][1] == "line 1 py1= 0 0x633F a·x+b", "the template and the label's '='", d[1])
        check(d[2][0] == "grapheditor focus=2" and d[2][1] == "line 1 py1= 1 0x633F a·x+b",
              "EXE ticks the line and moves on", d[2])
        check(d[3][1] == "line 1 py1= 1 0x633F a·x+b" and d[3][2:] == EMPTY[1:], "the next run shows the store", d[3])
    check("grapheditor state=0" in out and "function 1 a·x+b 0x633F" in out, "Draw hands over the ticked line", out)
    check(sum(1 for line in out if line.startswith("function ")) == 1, "only ticked lines carry curves", out)
    data = item(out, "py1")
    check(data is not None, "Draw stores py1", out)
    if data is not None:
        kind, attributes, params, body = line_record(data)
        check(kind == 4 and attributes == (3232, 0, 1, 0x633F, 0), "py1's attributes {3232, 0, tick, colour, 0}",
              (kind, attributes))
        check(params == b"x" and body == b"a*x+b", "py1's text in x", (params, body))
    check(item(out, "py2") is None, "an empty line stores nothing", out)


def emptying_a_line():
    # Deleting the last character: ':' again, unticked, the variable gone
    # at once (before the dialog closes).
    out = screen(["launch MAIN", "grapheditor", "type 2x", "key 13", "press 2050", "grapheditor", "dump", "key 8",
                  "key 8", "dump", "key 8", "dump", "item system py1", "press 1000", "grapheditor", "dump",
                  "press 1000"])
    d = dumps(out)
    check(len(d) == 4, "four dumps", out)
    if len(d) == 4:
        # "2x" is stored as 2 times x: three characters.
        check(d[0][1] == "line 1 py1= 1 0x633F 2·x", "the stored, ticked line", d[0])
        check(d[1][1] == "line 1 py1= 1 0x633F 2", "one character left", d[1])
        check(d[2][1] == EMPTY[0], "emptied: ':' and unticked", d[2])
        check(d[3][1] == EMPTY[0], "the next run shows it empty", d[3])
    check(item(out, "py1") is None, "emptying deletes py1 at once", out)


def parse_error_and_ticks():
    # EXE on a text that does not parse: the error is shown, the line stays
    # unticked and typing goes in at the error. Ticking an empty line or one
    # that does not parse is taken back (the first touch of another line's
    # box gives that line the focus, the second ticks it).
    out = screen(["launch MAIN", "grapheditor", "type 2x+)+3", "key 13", "dump", "key 13", "type 1", "dump",
                  "press 2252", "press 2252", "dump", "press 2251", "press 2251", "dump", "key 13", "dump",
                  "press 1000"])
    d = dumps(out)
    check(out.count("box ERROR!: Incorrect Number of Parenthesis") == 2, "the parse errors are shown", out)
    # The dumps while a box is up show the box.
    check(len(d) == 3, "three dumps", out)
    if len(d) == 3:
        check(d[0][0] == "grapheditor focus=1" and d[0][1] == "line 1 py1= 0 0x633F 2x+1)+3",
              "EXE on a bad text leaves it unticked, the caret at the error", d[0])
        check(d[1][0] == "grapheditor focus=2" and d[1][2] == EMPTY[1], "an empty line is not ticked", d[1])
        check(d[2][1] == "line 1 py1= 0 0x633F 2x+1)+3", "a tick on a bad line is taken back", d[2])


def colour_pick():
    # The pen on the line icon opens the colour dialog; Red goes into the
    # line, its variable and the curve Draw hands over.
    # White, Auto and Clear (3308 to 3310) are not offered.
    out = screen(["launch MAIN", "grapheditor", "click 3143", "key 13", "down 265 75", "up 265 75", "press 3308",
                  "press 3310", "dump", "press 3303", "signal 1002", "dump", "item system py1", "press 2050"])
    check("dialog Color Settings" in out and "radio 3302 on" in out, "the dialog starts on the line's Blue", out)
    check("radio 3308 on" not in out and "radio 3310 on" not in out, "White and Clear cannot be chosen", out)
    d = dumps(out)
    check(d and d[-1][1] == "line 1 py1= 1 0xF986 a·x+b", "the line takes Red", d)
    data = item(out, "py1")
    check(data is not None and line_record(data)[1][3] == 0xF986, "py1 keeps Red", data)
    check("function 1 a·x+b 0xF986" in out, "the curve is drawn in Red", out)


def edit_menu():
    # Select All and Copy in line 1, Paste in line 2; Select All and Cut
    # empty line 1 (and delete py1); Clear All asks first, then empties all.
    out = screen(["launch MAIN", "grapheditor", "click 3143", "key 13", "press 2050", "grapheditor", "click 1030",
                  "click 1027", "key 607", "click 1028", "dump", "key 606", "click 1030", "click 1026", "dump",
                  "item system py1", "click 1031", "dump", "signal 1002", "dump", "press 1000"])
    d = dumps(out)
    check(len(d) == 3, "three dumps", out)
    if len(d) == 3:
        check(d[0][0] == "grapheditor focus=2" and d[0][2] == "line 2 py2= 0 0xF986 a·x+b", "pasted into line 2", d[0])
        check(d[1][1] == EMPTY[0] and d[1][2] == "line 2 py2= 0 0xF986 a·x+b", "line 1 cut", d[1])
        check(d[2][1:] == EMPTY, "Clear All empties every line", d[2])
    check("box Clear All: Are you sure?" in out, "Clear All asks", out)
    check(item(out, "py1") is None, "the cut line's variable is gone", out)


def focus_keys():
    # Down and Tab go to the next line, Up to the one before; beyond the
    # first and the last line the focus stays.
    out = screen(["launch MAIN", "grapheditor", "key 606", "dump", "key 607", "key 9", "dump", "key 607", "key 607",
                  "key 607", "dump", "key 606", "dump", "press 1000"])
    focus = [d[0] for d in dumps(out)]
    check(focus == ["grapheditor focus=1", "grapheditor focus=3", "grapheditor focus=5", "grapheditor focus=4"],
          "the focus moves line by line", focus)
    # EXE selects the whole of the next line: what is typed replaces it.
    out = screen(["launch MAIN", "grapheditor", "key 607", "type x", "key 606", "click 3143", "key 13", "type 5",
                  "dump", "press 1000"])
    d = dumps(out)
    check(d and d[0][0] == "grapheditor focus=2" and d[0][2] == "line 2 py2= 0 0xF986 5",
          "the next line's content is selected", d)


def kept_with_the_document():
    # Leaving Picture Plot keeps the lines with its document; a new start of
    # the application brings them back.
    out = screen(["launch PICTPLOT", "grapheditor", "click 3143", "key 13", "press 1000", "menu", "launch PICTPLOT",
                  "grapheditor", "dump", "press 1000"])
    d = dumps(out)
    check(d and d[0][1] == "line 1 py1= 1 0x633F a·x+b", "the line comes back with the document", d)


def box_keeps_the_line_and_dynamic():
    # After the error box of line 3 the focus and the caret stay in line 3;
    # Dynamic hands the functions over with the slider state 38.
    out = screen(["launch MAIN", "grapheditor", "key 607", "key 607", "type 2x+)", "key 13", "key 13", "type 1",
                  "dump", "key 606", "click 3147", "key 13", "press 2051"])
    d = dumps(out)
    check(d and d[0][0] == "grapheditor focus=3" and d[0][3] == "line 3 py3= 0 0x0660 2x+1)", "line 3 keeps the focus",
          d)
    check("grapheditor state=38" in out and "function 2 a·cos(b·x+c)+d 0xF986" in out,
          "Dynamic hands over the ticked line and sets the slider state", out)
    check(not any(line.startswith("function 3 ") for line in out), "the bad line gives no curve", out)


def long_and_damaged_variables():
    # A stored text of 600 characters shows its first 500; a damaged
    # variable (cut off inside its attributes) shows as an empty line in
    # its default colour.
    text = b"x+" * 300
    body = b"x\0" + text + b"\0"
    attributes = struct.pack("<HBBHH", 3232, 0, 0, 0x0660, 0)
    good = struct.pack("<III", 0, len(body), 4) + attributes + body
    good += b"\0" * (-len(good) % 4)
    damaged = struct.pack("<III", 0, 8, 4) + attributes[:4]
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "s.qvz")
        subprocess.run([PROBE, "state", "new", state], check=True, capture_output=True)
        for name, data in (("py1", good), ("py2", damaged)):
            subprocess.run([PROBE, "state", "put", state, "system", name, "72", data.hex()], check=True,
                           capture_output=True)
        out = screen(["launch MAIN", "grapheditor", "dump", "press 1000"], state)
    d = dumps(out)
    check(d and d[0][1] == "line 1 py1= 0 0x0660 " + "x+" * 250, "the first 500 characters", d and d[0][1][:40])
    check(d and d[0][2] == EMPTY[1], "a damaged variable shows an empty line", d and d[0][2])


def main():
    global PROBE
    PROBE = sys.argv[1]
    for case in (fresh_dialog, template_exe_draw_and_store, emptying_a_line, parse_error_and_ticks, colour_pick,
                 edit_menu, focus_keys, kept_with_the_document, box_keeps_the_line_and_dynamic,
                 long_and_damaged_variables):
        case()
    for failure in FAILURES:
        print("FAIL", failure)
    print("graph editor: %d failures" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
