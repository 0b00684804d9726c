"""Windows on the landscape screen, used by the pen: Main's Interactive
dialogs stand where the kit places a dialog on that screen and answer the
pen there; a Save form of the Files screen shows as much of its list as an
Open; 3D Graph is refused from the icon menu with "Change to vertical view"
and the icon menu stays (on the portrait screen it starts); and a Geometry
drawing kept on the portrait screen opens on the landscape one with its
view widened about its centre to the window's aspect."""
import os
import sys
import tempfile

from pen_runs import last_screen, tap

OK, FIRST_FIELD = 1002, 810
# Interactive ▸ dms, Geometry's File ▸ Open and File ▸ Save.
DMS, GEOMETRY_OPEN, GEOMETRY_SAVE = 501, 1040, 1041
LANDSCAPE_WIDTH = 528


def run(probe, lines, landscape=True, state=None):
    return last_screen(probe, lines, landscape, state)




def check_interactive(probe, failures):
    start = ["launch MAIN", "click %d" % DMS]
    screen, out = run(probe, start)
    box = screen.front_modal()
    middle = (box.left + box.right) // 2 if box else 0
    if box is None or abs(middle - LANDSCAPE_WIDTH // 2) > 8:
        failures.append("Interactive dms: the dialog is not centred on the landscape screen\n%s" % out)
        return
    by_id = {c.id: c for c in screen.controls}
    _, out = run(probe, start + tap(*by_id[FIRST_FIELD].centre()) + ["type 47"] + tap(*by_id[OK].centre()))
    if "dms(47,0,0)" not in out:
        failures.append("Interactive dms: the pen on its field and OK inserts nothing\n%s" % out)


def check_save_form(probe, failures):
    lists = {}
    for command in (GEOMETRY_OPEN, GEOMETRY_SAVE):
        screen, out = run(probe, ["launch GEOM", "click %d" % command])
        shown = [c for c in screen.controls if c.kind == "list"]
        if not shown:
            failures.append("Files screen %d: no list\n%s" % (command, out))
            return
        lists[command] = shown[0]
    opened, saved = lists[GEOMETRY_OPEN], lists[GEOMETRY_SAVE]
    if saved.bottom - saved.top < opened.bottom - opened.top:
        failures.append("Save shows its list %d pixels high, Open %d" %
                        (saved.bottom - saved.top, opened.bottom - opened.top))


def check_3d_graph(probe, failures):
    for landscape in (True, False):
        screen, out = run(probe, [], landscape)
        icon = [line.split() for line in out.splitlines() if line.startswith("icon ") and "3D Graph" in line]
        if not icon:
            failures.append("no 3D Graph icon\n%s" % out)
            return
        x, y = (int(icon[0][2]) + int(icon[0][4])) // 2, (int(icon[0][3]) + int(icon[0][5])) // 2
        _, out = run(probe, tap(x, y), landscape)
        if landscape:
            if "box ERROR!: Change to vertical view" not in out:
                failures.append("landscape: 3D Graph is not refused\n%s" % out)
            _, out = run(probe, tap(x, y) + ["key 13"], landscape)
            if "iconmenu " not in out:
                failures.append("landscape: the icon menu goes after the refusal\n%s" % out)
        elif "editor3d " not in out:
            failures.append("portrait: 3D Graph does not start\n%s" % out)


def view_of(out):
    words = [line.split() for line in out.splitlines() if line.startswith("view x ")][0]
    return [float(words[i]) for i in (2, 3, 5, 6)]


def check_geometry_view(probe, failures):
    # A fresh drawing's view has the drawing window's aspect (its scales
    # are equal).
    _, out = run(probe, ["launch GEOM"])
    x0, x1, y0, y1 = view_of(out)
    window = (y1 - y0) / (x1 - x0)
    with tempfile.TemporaryDirectory() as work:
        state = os.path.join(work, "s.qvz")
        # A segment drawn by the pen on the portrait screen, kept in the state.
        _, out = run(probe, ["launch GEOM", "click 2049"] + tap(100, 200) + tap(200, 250), False, state)
        kept = view_of(out)
        _, out = run(probe, ["launch GEOM"], True, state)
    x0, x1, y0, y1 = view_of(out)
    aspect = (y1 - y0) / (x1 - x0)
    centre = ((x0 + x1) / 2, (y0 + y1) / 2)
    kept_centre = ((kept[0] + kept[1]) / 2, (kept[2] + kept[3]) / 2)
    holds = x0 <= kept[0] + 1e-9 and x1 >= kept[1] - 1e-9 and y0 <= kept[2] + 1e-9 and y1 >= kept[3] - 1e-9
    # The drawing's area is laid out to the pixel after it opens: the
    # aspect within half a percent.
    if abs(aspect / window - 1) > 5e-3 or max(abs(a - b) for a, b in zip(centre, kept_centre)) > 1e-6 or not holds:
        failures.append("landscape: the kept view %s is shown as %s (aspect %.4f, the window's %.4f)\n%s" %
                        (kept, [x0, x1, y0, y1], aspect, window, out))


def main():
    probe = sys.argv[1]
    failures = []
    check_interactive(probe, failures)
    check_save_form(probe, failures)
    check_3d_graph(probe, failures)
    check_geometry_view(probe, failures)
    if failures:
        sys.exit("\n".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
