// Connects the interpreter to the layers below: the kernel's line runner
// and function runner, and the argument services of the statistics
// commands. The host and the probe call it before a run.
#pragma once

struct ProgServices;

namespace prog {

void InstallProgramInterpreter();
// The argument services over token text that the interpreter installs.
const ProgServices& ProgTokenTextServices();

}  // namespace prog
