// The graph window's side of the Program's graph commands: the sketch
// primitives, Text and the pixel and point tests installed into the
// interpreter's graph services (after the interpreter's own, whose members
// it keeps).
#pragma once

void InstallProgramGraphServices();
