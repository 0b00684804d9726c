// The graph side of the Program's graph commands installed into the
// interpreter's graph services (after the interpreter's own, whose members
// it keeps): the sketch primitives, Text, DrawShade and the pixel and point
// tests on the graph window, its window commands (Cls, ClrGraph, ZAuto, the
// draw-command word), the windows opened and prepared for the table,
// recursion and table-graph commands with their hidden table builds and
// drawings, View Window memories and Graph & Table's graph
// memories, and the background picture (StoPict, RclPict, ClrPict, SetBG).
#pragma once

void InstallProgramGraphServices();
