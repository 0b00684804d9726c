#!/usr/bin/python3
"""Generates the menu description tables of the algebra menus from their data
files, one header each:

  matheditor/data/action_menu.tsv      -> matheditor/generated/action_menu.h
  apps/main/data/interactive_menu.tsv  -> apps/main/generated/interactive_menu.h
  apps/main/data/edit_menu.tsv         -> apps/main/generated/edit_menu.h
  apps/statistics/listeditor/data/list_editor_menus.tsv
                                       -> apps/statistics/listeditor/generated/list_editor_menus.h
  apps/statistics/listeditor/data/hex_editor_menus.tsv
                                       -> apps/statistics/listeditor/generated/hex_editor_menus.h
  apps/more/bitmapeditor/data/menus.tsv -> apps/more/bitmapeditor/generated/menus.h
  apps/program/data/loader_menu.tsv    -> apps/program/generated/loader_menu.h
  apps/program/data/editor_menu.tsv    -> apps/program/generated/editor_menu.h
  apps/statistics/numsolve/data/numsolve_menus.tsv
                                       -> apps/statistics/numsolve/generated/numsolve_menus.h
  apps/statistics/probability/data/probability_menus.tsv
                                       -> apps/statistics/probability/generated/probability_menus.h
  apps/graphtable/data/editor_menus.tsv -> apps/graphtable/editor/generated/editor_menus.h
  apps/graphtable/data/stat_editor_menus.tsv
                                       -> apps/graphtable/editor/generated/stat_editor_menus.h
  apps/graphtable/data/summary_menus.tsv -> apps/graphtable/summary/generated/summary_menus.h
  plot/table/data/table_menus.tsv      -> plot/table/generated/table_menus.h
  apps/graphtable/data/recursion_table_menus.tsv
                                       -> apps/graphtable/sequence/generated/recursion_table_menus.h
  apps/graphtable/data/sequence_editor_menus.tsv
                                       -> apps/graphtable/sequence/generated/sequence_editor_menus.h
  apps/graphtable/data/sequence_run_menus.tsv
                                       -> apps/graphtable/sequence/generated/sequence_run_menus.h
  system/data/system_menus.tsv         -> system/generated/system_menus.h
  apps/graphtable/data/view_window_menus.tsv
                                       -> apps/graphtable/dialogs/generated/view_window_menus.h
  apps/graphtable/data/view_window_landscape_menus.tsv
                                       -> apps/graphtable/dialogs/generated/view_window_landscape_menus.h
  apps/graphtable/data/view_window_3d_menus.tsv
                                       -> apps/graphtable/dialogs/generated/view_window_3d_menus.h
  apps/graphtable/data/editor3d_menus.tsv
                                       -> apps/graphtable/graph3d/generated/editor3d_menus.h
  apps/graphtable/data/graph3d_menus.tsv
                                       -> apps/graphtable/graph3d/generated/graph3d_menus.h
  plot/graphwindow/data/graph_window_menus.tsv
                                       -> plot/graphwindow/generated/graph_window_menus.h
  plot/graphwindow/data/stat_graph_window_menus.tsv
                                       -> plot/graphwindow/generated/stat_graph_window_menus.h
  plot/graphwindow/data/sequence_graph_window_menus.tsv
                                       -> plot/graphwindow/generated/sequence_graph_window_menus.h
  plot/graphwindow/data/conics_graph_window_menus.tsv
                                       -> plot/graphwindow/generated/conics_graph_window_menus.h
  plot/graphwindow/data/conics_graph_window_numeric_menus.tsv
                                       -> plot/graphwindow/generated/conics_graph_window_numeric_menus.h
  apps/graphtable/data/conics_editor_menus.tsv
                                       -> apps/graphtable/conics/generated/conics_editor_menus.h
  apps/diffeq/calculus/data/equation_module_menus.tsv
                                       -> apps/diffeq/calculus/generated/equation_module_menus.h
  apps/diffeq/calculus/data/tangent_module_menus.tsv
                                       -> apps/diffeq/calculus/generated/tangent_module_menus.h
  apps/diffeq/calculus/data/derivative_module_menus.tsv
                                       -> apps/diffeq/calculus/generated/derivative_module_menus.h
  apps/diffeq/calculus/data/derivative_graph_menus.tsv
                                       -> apps/diffeq/calculus/generated/derivative_graph_menus.h
  apps/diffeq/calculus/data/trace_module_menus.tsv
                                       -> apps/diffeq/calculus/generated/trace_module_menus.h
  apps/diffeq/fieldgraph/data/field_module_menus.tsv
                                       -> apps/diffeq/fieldgraph/generated/field_module_menus.h
  apps/diffeq/fieldgraph/data/field_editor_menus.tsv
                                       -> apps/diffeq/fieldgraph/generated/field_editor_menus.h
  apps/diffeq/fieldgraph/data/ic_editor_menus.tsv
                                       -> apps/diffeq/fieldgraph/generated/ic_editor_menus.h
  apps/diffeq/fieldgraph/data/graph_editor_menus.tsv
                                       -> apps/diffeq/fieldgraph/generated/graph_editor_menus.h
  apps/geometry/window/data/geometry_menus.tsv
                                       -> apps/geometry/window/generated/geometry_menus.h
  apps/spreadsheet/app/data/spreadsheet_menus.tsv
                                       -> apps/spreadsheet/app/generated/spreadsheet_menus.h
  apps/spreadsheet/charts/data/chart_window_menus.tsv
                                       -> apps/spreadsheet/charts/generated/chart_window_menus.h
  sheet/edit/data/cell_viewer_menus.tsv -> sheet/edit/generated/cell_viewer_menus.h
  apps/pictureplot/data/picture_plot_menus.tsv
                                       -> apps/pictureplot/generated/picture_plot_menus.h
  apps/pictureplot/data/picture_plot_graph_menus.tsv
                                       -> apps/pictureplot/generated/picture_plot_graph_menus.h
  apps/pictureplot/txty/data/picture_plot_txty_menus.tsv
                                       -> apps/pictureplot/txty/generated/picture_plot_txty_menus.h
  apps/pictureplot/data/graph_editor_menus.tsv
                                       -> apps/pictureplot/grapheditor/generated/graph_editor_menus.h

A data file lists a menu tree depth first, top line first, one row an entry:
depth (0 for the menu's own list), kind (menu, item or separator), label (the
message id of the text, empty for items shown by their text), text (the
item's keyword as calculator text, written as table_io describes) and id (the
item's id; empty for sub-menus and separators). A sub-menu is named by its
label, or by its text when no message holds its name. Besides plain items, kind
check is an item with a check mark, radio one of a group of radio items and
radio-on the group's item that starts selected. A sub-menu's entries follow
it one level deeper.

Each header defines PegMenuDescription arrays (guikit/widgets/menus/
menu_description.h): every list ends with the entry whose id and style are
both 0; sub-menu lists come before the list that points at them, and the
menu's own list is kNAMEDescription.

Usage: gen_menu_descriptions.py [--check]

--check compares the generated texts with the files and exits 1 when one
differs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import table_io  # noqa: E402

COLUMNS = ("depth", "kind", "label", "text", "id")
MENUS = (
    ("ActionMenu", ("matheditor", "data", "action_menu.tsv"), ("matheditor", "generated", "action_menu.h"),
     "The Action menu: the algebra commands the math editors type at the caret."),
    ("InteractiveMenu", ("apps", "main", "data", "interactive_menu.tsv"),
     ("apps", "main", "generated", "interactive_menu.h"),
     "The Interactive menu of the Main work area: the commands that edit the focused entry line."),
    ("EditMenu", ("apps", "main", "data", "edit_menu.tsv"), ("apps", "main", "generated", "edit_menu.h"),
     "The Edit menu of the Main work area."),
    ("ListEditorMenus", ("apps", "statistics", "listeditor", "data", "list_editor_menus.tsv"),
     ("apps", "statistics", "listeditor", "generated", "list_editor_menus.h"),
     "The list editor's menu bar: Edit, Calc, SetGraph and the settings menu."),
    ("HexEditorMenus", ("apps", "statistics", "listeditor", "data", "hex_editor_menus.tsv"),
     ("apps", "statistics", "listeditor", "generated", "hex_editor_menus.h"),
     "The hidden converter's menu bar: Figure (Auto, 1 to 13 figures) and Space (none, groups of 2 to 6)."),
    ("BitmapEditorMenu", ("apps", "more", "bitmapeditor", "data", "menus.tsv"),
     ("apps", "more", "bitmapeditor", "generated", "menus.h"),
     "The bitmap editor's menu bar: Draw, View, Edit and File."),
    ("LoaderMenu", ("apps", "program", "data", "loader_menu.tsv"),
     ("apps", "program", "generated", "loader_menu.h"),
     "The menu bar of the Program loader: Run and Edit."),
    ("EditorMenu", ("apps", "program", "data", "editor_menu.tsv"),
     ("apps", "program", "generated", "editor_menu.h"),
     "The menu bar of the Program editor: the Misc, I/O and Ctrl keyword menus and Edit."),
    ("NumSolveMenus", ("apps", "statistics", "numsolve", "data", "numsolve_menus.tsv"),
     ("apps", "statistics", "numsolve", "generated", "numsolve_menus.h"),
     "The Numeric Solver's menu bar: Edit, Solve and the tools menu."),
    ("ProbabilityMenus", ("apps", "statistics", "probability", "data", "probability_menus.tsv"),
     ("apps", "statistics", "probability", "generated", "probability_menus.h"),
     "The Probability window's menu bar: Display, Edit and File."),
    ("GraphEditorMenus", ("apps", "graphtable", "data", "editor_menus.tsv"),
     ("apps", "graphtable", "editor", "generated", "editor_menus.h"),
     "The Graph & Table editor's menu bar: the tools menu with Sheet and Built-In, Type, Edit and File."),
    ("StatEditorMenus", ("apps", "graphtable", "data", "stat_editor_menus.tsv"),
     ("apps", "graphtable", "editor", "generated", "stat_editor_menus.h"),
     "The Statistics graph editor's menu bar: Type, Edit and File."),
    ("SummaryTableMenus", ("apps", "graphtable", "data", "summary_menus.tsv"),
     ("apps", "graphtable", "summary", "generated", "summary_menus.h"),
     "The summary table's menu bar: Edit, Graph (G-Connect, G-Plot) and the tools menu (ReTable, Delete Table, Link)."),
    ("TableWindowMenus", ("plot", "table", "data", "table_menus.tsv"),
     ("plot", "table", "generated", "table_menus.h"),
     "The table window's menu bar: the tools menu (Link, Delete Table, ReTable, Table to List), Graph, T-Fact and Edit."),
    ("RecursionTableMenus", ("apps", "graphtable", "data", "recursion_table_menus.tsv"),
     ("apps", "graphtable", "sequence", "generated", "recursion_table_menus.h"),
     "The recursion table's menu bar: the tools menu (Link, Delete Table, ReTable, Table to List), Graph and Edit."),
    ("SequenceEditorMenus", ("apps", "graphtable", "data", "sequence_editor_menus.tsv"),
     ("apps", "graphtable", "sequence", "generated", "sequence_editor_menus.h"),
     "The Sequence editor's menu bar: the tools menu (Clear Sheet, Set Sequence, the Σ display), the sequence names, Type and Edit."),
    ("SequenceRunMenus", ("apps", "graphtable", "data", "sequence_run_menus.tsv"),
     ("apps", "graphtable", "sequence", "generated", "sequence_run_menus.h"),
     "The Sequence RUN window's menu bar: Calc (Σ, rSolve), the start-value names, the sequence names and Edit."),
    ("SystemMenus", ("system", "data", "system_menus.tsv"), ("system", "generated", "system_menus.h"),
     "The System application's menu bar: Memory (the two lists, Clear, Clear All, Import, Export), Reset (Setup, Main Memory) and System (Language, Keyboard, Shift Keys)."),
    ("ViewWindowMenus", ("apps", "graphtable", "data", "view_window_menus.tsv"),
     ("apps", "graphtable", "dialogs", "generated", "view_window_menus.h"),
     "The View Window dialog's menu bar on a portrait screen: Memory and File."),
    ("ViewWindowLandscapeMenus", ("apps", "graphtable", "data", "view_window_landscape_menus.tsv"),
     ("apps", "graphtable", "dialogs", "generated", "view_window_landscape_menus.h"),
     "The View Window dialog's menu bar on a landscape screen: Scale (the log switches), Memory and File."),
    ("ViewWindow3DMenus", ("apps", "graphtable", "data", "view_window_3d_menus.tsv"),
     ("apps", "graphtable", "dialogs", "generated", "view_window_3d_menus.h"),
     "The 3D View Window dialog's menu bar: Memory with Initial."),
    ("Editor3DMenus", ("apps", "graphtable", "data", "editor3d_menus.tsv"),
     ("apps", "graphtable", "graph3d", "generated", "editor3d_menus.h"),
     "The 3D Graph editor's menu bar: Sheet (Clear Sheet, Default Name) and Edit."),
    ("Graph3DMenus", ("apps", "graphtable", "data", "graph3d_menus.tsv"),
     ("apps", "graphtable", "graph3d", "generated", "graph3d_menus.h"),
     "The 3D graph window's menu bar: the tools menu (ReDraw, Rotating), Analysis, Zoom and Edit."),
    ("GraphWindowMenus", ("plot", "graphwindow", "data", "graph_window_menus.tsv"),
     ("plot", "graphwindow", "generated", "graph_window_menus.h"),
     "The graph window's menu bar: the tools menu (ReDraw, Draw Shade, Dynamic Graph, Fade I/O, the pictures), Analysis, Zoom and Edit."),
    ("StatGraphWindowMenus", ("plot", "graphwindow", "data", "stat_graph_window_menus.tsv"),
     ("plot", "graphwindow", "generated", "stat_graph_window_menus.h"),
     "The statistics graph window's menu bar: the tools menu (Clear All, ReDraw, Graph Function, Fade I/O, the pictures), Calc, Analysis and Zoom."),
    ("SequenceGraphWindowMenus", ("plot", "graphwindow", "data", "sequence_graph_window_menus.tsv"),
     ("plot", "graphwindow", "generated", "sequence_graph_window_menus.h"),
     "The sequence graph window's menu bar: the tools menu (ReDraw, Fade I/O, the pictures), Analysis, Zoom and Edit."),
    ("ConicsGraphWindowMenus", ("plot", "graphwindow", "data", "conics_graph_window_menus.tsv"),
     ("plot", "graphwindow", "generated", "conics_graph_window_menus.h"),
     "The conics graph window's menu bar: the tools menu (ReDraw, Dynamic Graph, Fade I/O, the pictures), Analysis with the conic G-Solve items, Zoom and Edit."),
    ("ConicsGraphWindowNumericMenus", ("plot", "graphwindow", "data", "conics_graph_window_numeric_menus.tsv"),
     ("plot", "graphwindow", "generated", "conics_graph_window_numeric_menus.h"),
     "The conics graph window's menu bar without symbolic algebra: its Zoom menu holds Previous, Original, Auto, Zoom Out, Zoom In, Factor and Box."),
    ("ConicsEditorMenus", ("apps", "graphtable", "data", "conics_editor_menus.tsv"),
     ("apps", "graphtable", "conics", "generated", "conics_editor_menus.h"),
     "The conics editor's menu bar: the tools menu (Dynamic Graph), Fit, Form and Edit."),
    ("DiffCalcEquationMenus", ("apps", "diffeq", "calculus", "data", "equation_module_menus.tsv"),
     ("apps", "diffeq", "calculus", "generated", "equation_module_menus.h"),
     "The differential calculus's Function page menu bar: Edit with Clear All."),
    ("DiffCalcTangentMenus", ("apps", "diffeq", "calculus", "data", "tangent_module_menus.tsv"),
     ("apps", "diffeq", "calculus", "generated", "tangent_module_menus.h"),
     "The differential calculus's Tangent page menu bar: Edit and Options (the mode of E, the tangent)."),
    ("DiffCalcDerivativeMenus", ("apps", "diffeq", "calculus", "data", "derivative_module_menus.tsv"),
     ("apps", "diffeq", "calculus", "generated", "derivative_module_menus.h"),
     "The differential calculus's Deriv page menu bar: Edit (the table rows, Clear All) and Calc (the predicted and the regression function)."),
    ("DiffCalcDerivativeGraphMenus", ("apps", "diffeq", "calculus", "data", "derivative_graph_menus.tsv"),
     ("apps", "diffeq", "calculus", "generated", "derivative_graph_menus.h"),
     "The Deriv page's graph view menu bar: Calc (the regression and the predicted function) and Edit."),
    ("DiffCalcTraceMenus", ("apps", "diffeq", "calculus", "data", "trace_module_menus.tsv"),
     ("apps", "diffeq", "calculus", "generated", "trace_module_menus.h"),
     "The D Trace page's menu bar (its module and its graph view): Edit with Cut, Copy and Paste."),
    ("FieldModuleMenus", ("apps", "diffeq", "fieldgraph", "data", "field_module_menus.tsv"),
     ("apps", "diffeq", "fieldgraph", "generated", "field_module_menus.h"),
     "The Differential Equation Graph's menu bar: Edit (Arrows, Unit Vectors, the editors, Clear All, ReDraw), Zoom and Analysis."),
    ("FieldEditorMenus", ("apps", "diffeq", "fieldgraph", "data", "field_editor_menus.tsv"),
     ("apps", "diffeq", "fieldgraph", "generated", "field_editor_menus.h"),
     "The Differential Equation Graph's equation editor menu bar: Edit (Delete Line, Clear All) and Type (1st, 2nd, Nth)."),
    ("ICEditorMenus", ("apps", "diffeq", "fieldgraph", "data", "ic_editor_menus.tsv"),
     ("apps", "diffeq", "fieldgraph", "generated", "ic_editor_menus.h"),
     "The Differential Equation Graph's initial-condition editor menu bar: Edit (Delete Line, Clear All)."),
    ("GraphObjectEditorMenus", ("apps", "diffeq", "fieldgraph", "data", "graph_editor_menus.tsv"),
     ("apps", "diffeq", "fieldgraph", "generated", "graph_editor_menus.h"),
     "The Differential Equation Graph's graph editor menu bar: Edit (Delete Line, Clear All) and Type (f(x), Parametric)."),
    ("GeometryMenus", ("apps", "geometry", "window", "data", "geometry_menus.tsv"),
     ("apps", "geometry", "window", "generated", "geometry_menus.h"),
     "The Geometry drawing's menu bar: File, Edit, View and Draw."),
    ("SpreadsheetMenus", ("apps", "spreadsheet", "app", "data", "spreadsheet_menus.tsv"),
     ("apps", "spreadsheet", "app", "generated", "spreadsheet_menus.h"),
     "The Spreadsheet's menu bar: File, Edit, Graph and Calc (its function submenus by the functions' names)."),
    ("ChartWindowMenus", ("apps", "spreadsheet", "charts", "data", "chart_window_menus.tsv"),
     ("apps", "spreadsheet", "charts", "generated", "chart_window_menus.h"),
     "The Spreadsheet chart window's menu bar: Edit, View, Type and Calc."),
    ("CellViewerMenus", ("sheet", "edit", "data", "cell_viewer_menus.tsv"),
     ("sheet", "edit", "generated", "cell_viewer_menus.h"),
     "The cell viewer's menu bar: Edit with Select All and Copy."),
    ("PicturePlotMenus", ("apps", "pictureplot", "data", "picture_plot_menus.tsv"),
     ("apps", "pictureplot", "generated", "picture_plot_menus.h"),
     "Picture Plot's menu bar: Graph (Time Setting, Transform Axes), Edit (Clear All) and File (Export, Import)."),
    ("PicturePlotGraphMenus", ("apps", "pictureplot", "data", "picture_plot_graph_menus.tsv"),
     ("apps", "pictureplot", "generated", "picture_plot_graph_menus.h"),
     "Picture Plot's graph window menu bar: File, Edit, View and Graph."),
    ("PicturePlotTxtyMenus", ("apps", "pictureplot", "txty", "data", "picture_plot_txty_menus.tsv"),
     ("apps", "pictureplot", "txty", "generated", "picture_plot_txty_menus.h"),
     "Picture Plot's t-x/t-y window menu bar: Edit, View and Graph."),
    ("PPGraphEditorMenus", ("apps", "pictureplot", "data", "graph_editor_menus.tsv"),
     ("apps", "pictureplot", "grapheditor", "generated", "graph_editor_menus.h"),
     "The Picture Plot Graph Editor's menu bar: Edit with the function templates (Built-In(1), Built-In(2)), the clipboard, Select All and Clear All."),
)
STYLE_ENTRY = 0x8000
STYLE_SEPARATOR = 0x0100
ITEM_STYLES = {"item": STYLE_ENTRY, "check": STYLE_ENTRY | 0x0200, "radio": STYLE_ENTRY | 0x0800,
               "radio-on": STYLE_ENTRY | 0x0800 | 0x1000}


def parse(path):
    """The tree of the data file: a list of entries, each a dict with the row
    and, for a sub-menu, its 'children'."""
    rows = table_io.read_table(path, COLUMNS)
    root = []
    stack = [root]
    for number, row in enumerate(rows, start=2):
        depth = int(row["depth"])
        if depth < 0 or depth >= len(stack):
            sys.exit("%s:%d: depth %d does not follow the entry above" % (path, number, depth))
        del stack[depth + 1:]
        kind = row["kind"]
        if kind == "menu":
            if not (row["label"] or row["text"]) or (row["label"] and row["text"]) or row["id"]:
                sys.exit("%s:%d: a sub-menu has a label or a text, and no id" % (path, number))
        elif kind in ITEM_STYLES:
            if not row["id"] or not (row["text"] or row["label"]) or not 0 < int(row["id"]) < 65536:
                sys.exit("%s:%d: an item has an id and a text or a label" % (path, number))
        elif kind == "separator":
            if row["label"] or row["text"] or row["id"]:
                sys.exit("%s:%d: a separator has no label, text or id" % (path, number))
        else:
            sys.exit("%s:%d: unknown kind %r" % (path, number, kind))
        entry = dict(row, children=[])
        stack[depth].append(entry)
        if kind == "menu":
            stack.append(entry["children"])
    return root


def generate_one(name, data_parts, comment):
    tree = parse(table_io.data_path(*data_parts))
    arrays = []
    counter = [0]

    def emit_list(entries, array_name):
        lines = []
        for e in entries:
            label = int(e["label"]) if e["label"] else -1
            text = table_io.c_literal(table_io.decode(e["text"])) if e["text"] else '""'
            if e["kind"] == "menu":
                counter[0] += 1
                sub = "k%s%d" % (name, counter[0])
                emit_list(e["children"], sub)
                name_text = text if e["text"] else "nullptr"
                lines.append("    {%s, %d, 0, 0x%04X, %s}," % (name_text, label, STYLE_ENTRY, sub))
            elif e["kind"] == "separator":
                lines.append('    {"", -1, 0, 0x%04X, nullptr},' % STYLE_SEPARATOR)
            else:
                lines.append("    {%s, %d, %d, 0x%04X, nullptr}," % (text, label, int(e["id"]), ITEM_STYLES[e["kind"]]))
        lines.append("    {nullptr, -1, 0, 0, nullptr},")
        arrays.append("inline constexpr PegMenuDescription %s[] = {\n%s\n};\n" % (array_name, "\n".join(lines)))

    emit_list(tree, "k%sDescription" % name)
    head = [
        "// Generated by tools/gen/gen_menu_descriptions.py from %s; do not edit." % "/".join(data_parts),
        "// " + comment,
        "#pragma once",
        "",
        '#include "guikit/widgets/menus/menu_description.h"',
        "",
        "",
    ]
    return "\n".join(head) + "\n".join(arrays)


def main():
    check = "--check" in sys.argv[1:]
    if any(a != "--check" for a in sys.argv[1:]):
        sys.exit(__doc__)
    status = 0
    for name, data_parts, out_parts, comment in MENUS:
        status |= table_io.emit(generate_one(name, data_parts, comment), table_io.data_path(*out_parts), check)
    return status


if __name__ == "__main__":
    sys.exit(main())
