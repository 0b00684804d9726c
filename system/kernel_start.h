// The start of the algebra kernel that every application which evaluates
// needs, once per run: the arena, the heap and the output buffer, and the
// work folder "@APLWORK".
#pragma once

namespace shell {

// False when the kernel cannot run.
bool StartCalculatorKernel();

}  // namespace shell
